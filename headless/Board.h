#pragma once
// The blackboard: text variables and plain fields pages leave for each other,
// and the set of pet skills chosen as upgrade material.
#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/Services.h"
#include "host/Value.h"

namespace headless {

class HHostileData;

class HBoard final : public host::BlackBoard {
 public:
  HBoard(const HHostileData& hostile, host::Log& log) : hostile_(hostile), log_(log) {}

  bool hasVarible(const std::string& key) const override;
  std::string getVarible(const std::string& key) const override;
  void setVarible(const std::string& key, const std::string& value) override { board_[key] = value; }
  void addVarible(const std::string& key, const std::string& value) override { board_.try_emplace(key, value); }
  void delVarible(const std::string& key) override { board_.erase(key); }
  host::Value getField(const std::string& name) const override;
  void setField(const std::string& name, host::Value v) override { fields_[name] = std::move(v); }
  void setAdventureMainType(int mainType) override;
  void resetPetSkillConsume() override;
  void addPetSkillConsume(std::int64_t id) override;
  int getPetSkillConsumeNum() const override { return static_cast<int>(petSkillConsume_.size()); }
  std::int64_t getPetSkillConsume(int i) const override {
    return i >= 0 && i < getPetSkillConsumeNum() ? petSkillConsume_[static_cast<std::size_t>(i)] : 0;
  }
  bool isPetConsumedSkill(std::int64_t id) const override {
    return std::find(petSkillConsume_.begin(), petSkillConsume_.end(), id) != petSkillConsume_.end();
  }
  // The text variables on the board, by name.
  std::vector<std::string> keys() const {
    std::vector<std::string> out;
    for (const auto& [key, value] : board_) out.push_back(key);
    return out;
  }
  // The keys read while the board did not hold them, since the last clear:
  // what a page looks for on entry that nobody left for it.
  const std::set<std::string>& readAbsent() const { return readAbsent_; }
  void clearReadAbsent() { readAbsent_.clear(); }
  // The pet-skill material set, in the order it was chosen.
  const std::vector<std::int64_t>& petSkillConsume() const { return petSkillConsume_; }

 private:
  const HHostileData& hostile_;
  host::Log& log_;
  std::map<std::string, std::string> board_;
  mutable std::set<std::string> readAbsent_;
  std::map<std::string, host::Value> fields_;
  std::vector<std::int64_t> petSkillConsume_;
};

}  // namespace headless
