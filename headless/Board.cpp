/*
 * Answers blackboard reads and notes in a set the text keys looked up but not held. While hostile_
 * tests true, text reads bypass both the stored variables and that set, whereas plain fields never
 * consult it. The driver reaches all this through HeadlessHost.
 */
#include "headless/Board.h"

#include "headless/Impl.h"

namespace headless {

bool HBoard::hasVarible(const std::string& key) const {
  if (hostile_) return true;
  if (board_.count(key)) return true;
  readAbsent_.insert(key);
  return false;
}

std::string HBoard::getVarible(const std::string& key) const {
  if (hostile_) return hostile_.value("board " + key);
  auto it = board_.find(key);
  if (it != board_.end()) return it->second;
  // An absent key and a stored empty text both come back empty; hasVarible tells them apart.
  readAbsent_.insert(key);
  return {};
}

host::Value HBoard::getField(const std::string& name) const {
  auto it = fields_.find(name);
  return it == fields_.end() ? host::Value{} : it->second;
}

// The hub reads the tab from the plain field when it opens.
void HBoard::setAdventureMainType(int mainType) {
  log_.log("BlackBoard setAdventureMainType " + std::to_string(mainType));
  setField("AdventureMainType", host::Value(mainType));
}

void HBoard::resetPetSkillConsume() {
  petSkillConsume_.clear();
  log_.log("BlackBoard resetPetSkillConsume");
}

void HBoard::addPetSkillConsume(std::int64_t id) {
  petSkillConsume_.push_back(id);
  log_.log("BlackBoard addPetSkillConsume " + std::to_string(id));
}

host::BlackBoard& HeadlessHost::board() { return impl_->board; }
std::vector<std::string> HeadlessHost::boardKeys() const { return impl_->board.keys(); }
std::vector<std::string> HeadlessHost::boardKeysReadAbsent() const {
  // Copied out in key order, so a later clearBoardReads leaves the caller's list as it was.
  const std::set<std::string>& keys = impl_->board.readAbsent();
  return {keys.begin(), keys.end()};
}
void HeadlessHost::clearBoardReads() { impl_->board.clearReadAbsent(); }

}  // namespace headless
