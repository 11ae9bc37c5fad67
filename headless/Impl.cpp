#include "headless/Impl.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <sstream>

#include "headless/HandBuiltNodes.h"
#include "headless/SceneEffects.h"

namespace headless {

// --- packet receivers

// A receiver's view of the packet it is handed: what the handler reads back.
template <class Receiver>
class Received : public Receiver {
 public:
  int getRecPacketOpcode() const override { return recOpcode_; }
  const std::string& getRecPacketBuffer() const override { return bytes_; }
  std::uint64_t getRecPacketArrival() const override { return arrival_; }

 protected:
  void take(int opcode, const std::string& bytes, std::uint64_t arrival) {
    recOpcode_ = opcode;
    bytes_ = bytes;
    arrival_ = arrival;
  }

 private:
  int recOpcode_ = 0;
  std::string bytes_;
  std::uint64_t arrival_ = 0;
};

class HScriptHandler final : public Received<host::PacketScriptHandler> {
 public:
  HScriptHandler(int opcode, Handler h) : opcode_(opcode), handler_(std::move(h)) {}
  int opcode() const override { return opcode_; }
  void deliver(int opcode, const std::string& bytes, std::uint64_t arrival, const std::string& event) {
    take(opcode, bytes, arrival);
    if (handler_) handler_(event, *this);
  }

 private:
  int opcode_;
  Handler handler_;
};

class HLuaHandler final : public Received<host::LuaPacketHandler> {
 public:
  void registerPacket(int opcode) override { opcodes_.insert(opcode); }
  void removePacket(int opcode) override { opcodes_.erase(opcode); }
  bool holds(int opcode) const override { return opcodes_.count(opcode) != 0; }
  void collect(std::set<int>& into) const { into.insert(opcodes_.begin(), opcodes_.end()); }
  void registerFunctionHandler(Handler h) override { handler_ = std::move(h); }
  void deliver(int opcode, const std::string& bytes, std::uint64_t arrival, const std::string& event) {
    take(opcode, bytes, arrival);
    if (handler_) {
      auto h = handler_;
      h(event);
    }
  }

 private:
  std::set<int> opcodes_;
  Handler handler_;
};

HeadlessHostImpl::HeadlessHostImpl() : sharedLua_(std::make_shared<HLuaHandler>()) { luaHandlers_.push_back(sharedLua_); }

HeadlessHostImpl::~HeadlessHostImpl() {
  // Containers first: their handlers may refer to the feature layer's pages.
  pushed_.clear();
  covers_.clear();
  main_.reset();
}

host::LuaPacketHandler& HeadlessHostImpl::sharedLuaHandler() { return *sharedLua_; }

std::shared_ptr<host::PacketScriptHandler> HeadlessHostImpl::makeScriptHandler(int opcode,
                                                                               host::PacketScriptHandler::Handler h) {
  auto made = std::make_shared<HScriptHandler>(opcode, std::move(h));
  scriptHandlers_.push_back(made);
  return made;
}

std::shared_ptr<host::LuaPacketHandler> HeadlessHostImpl::makeLuaHandler() {
  auto made = makeWeaklyListed<HLuaHandler>();
  pruneExpired(luaHandlers_, luaHandlersPruneAt_);
  luaHandlers_.push_back(made);
  return made;
}

void HeadlessHostImpl::sendPakcet(int opcode, const std::string& bytes, bool wait) {
  rec.add(rec.sent, Recording::Kind::Sent, SentPacket{opcode, bytes, wait});
}

void HeadlessHostImpl::deliverPacket(int opcode, const std::string& bytes, const std::string& event) {
  Scope scope(*this);
  std::uint64_t arrival = event == "luaReceivePacket" ? ++arrival_ : 0;
  // Nested deliveries (a handler that makes the server answer at once) keep
  // their own identity and restore the outer one afterwards.
  std::uint64_t outer = delivering_;
  delivering_ = arrival;
  struct Restore {
    std::uint64_t& slot;
    std::uint64_t value;
    ~Restore() { slot = value; }
  } restore{delivering_, outer};
  // Everyone holding the opcode now; a receiver that lets go of it before its
  // turn comes is skipped.
  std::vector<std::weak_ptr<HContainer>> pages;
  for (auto& w : containers_)
    if (auto c = w.lock(); c && c->holdsPacket(opcode)) pages.push_back(c);
  std::vector<std::shared_ptr<HScriptHandler>> scripts;
  for (auto& h : scriptHandlers_)
    if (h->opcode() == opcode) scripts.push_back(h);
  std::vector<std::weak_ptr<HLuaHandler>> luas;
  for (auto& w : luaHandlers_)
    if (auto h = w.lock(); h && h->holds(opcode)) luas.push_back(h);
  for (auto& w : pages)
    if (auto c = w.lock(); c && c->holdsPacket(opcode)) c->deliver(opcode, bytes, arrival, event);
  for (auto& h : scripts) h->deliver(opcode, bytes, arrival, event);
  for (auto& w : luas)
    if (auto h = w.lock(); h && h->holds(opcode)) h->deliver(opcode, bytes, arrival, event);
}

// --- message bus

void HeadlessHostImpl::sendMessageForScript(const host::GameMessage& m) {
  rec.add(rec.posted, Recording::Kind::Posted, m);
  queue_.push_back(m);
  if (depth_ == 0) pump();
}

void HeadlessHostImpl::pump() {
  if (pumping_) return;
  pumping_ = true;
  while (!queue_.empty()) {
    host::GameMessage m = queue_.front();
    queue_.pop_front();
    ++depth_;
    // The main frame acts on its own messages.
    if (const auto* c = m.getTrueType<host::MsgMainFrameChangePage>()) {
      if (c->needpopallpage()) popAllPage();
      showPage(c->pagename());
    } else if (const auto* p = m.getTrueType<host::MsgMainFramePushPage>()) {
      pushPage(p->pagename());
    } else if (const auto* q = m.getTrueType<host::MsgMainFramePopPage>()) {
      if (q->pagename() == "popAllPage") popAllPage(); else popPage(q->pagename());
    } else if (const auto* s = m.getTrueType<host::MsgMainFrameCoverShow>()) {
      showCover(s->pagename());
    } else if (const auto* h = m.getTrueType<host::MsgMainFrameCoverHide>()) {
      hideCover(h->pagename());
    } else if (const auto* k = m.getTrueType<host::MsgCallPageMenuItem>()) {
      callPageMenuItem(k->pagename(), k->itemname());
    }
    // A handler may make containers (list cells), which grows the list: walk
    // it by index, up to the containers that were there when the message came.
    {
      struct Walking {
        int& count;
        explicit Walking(int& c) : count(c) { ++count; }
        ~Walking() { --count; }
      } walking{walkingContainers_};
      for (std::size_t i = 0, n = containers_.size(); i < n && i < containers_.size(); ++i)
        if (auto c = containers_[i].lock(); c && c->holdsMessage(m.getTypeId())) c->deliverMessage(m);
    }
    auto subs = subscribers_;
    for (auto& [type, listener] : subs) {
      if (type != m.getTypeId()) continue;
      bool still = std::any_of(subscribers_.begin(), subscribers_.end(),
                               [&](const auto& s) { return s.first == type && s.second == listener; });
      if (still) listener->handle(m);
    }
    --depth_;
  }
  pumping_ = false;
  if (pageLeft_ && walkingContainers_ == 0) dropWhatLeftPagesHeld();
}

// --- page stack

std::shared_ptr<HContainer> HeadlessHostImpl::openPage(const std::string& name, std::optional<int> tag) {
  auto c = makeWeaklyListed<HContainer>(*this, name);
  if (tag) c->setTag(*tag);
  registerContainer(c);
  bool made = runtime && runtime->callCreationHook(name, *c);
  c->native = !made || !c->hasHandler();
  c->fire("luaInit");
  c->fire("luaLoad");
  c->fire("luaEnter");
  if (c->native && name == "TeamPage") enterShipSlot(c);
  return c;
}

void HeadlessHostImpl::closePage(const std::shared_ptr<HContainer>& c) {
  if (!c || !c->live) return;
  if (c == shipSlotPage_) leaveShipSlot();
  c->fire("luaExit");
  c->fire("luaUnLoad");
  // The page's layout is unloaded with it.
  c->retireControls();
  c->live = false;
  c->forgetRegistrations();
  pageLeft_ = true;
}

void HeadlessHostImpl::dropWhatLeftPagesHeld() {
  pageLeft_ = false;
  prune(containers_, containersPruneAt_);
  prune(luaHandlers_, luaHandlersPruneAt_);
  if (handBuilt_) handBuilt_->dropFreed();
  if (sceneEffects_) sceneEffects_->dropFreed();
}

void HeadlessHostImpl::showPage(const std::string& name, std::optional<int> tag) {
  Scope scope(*this);
  // The page already shown stays as it is, entered once.
  if (main_ && main_->live && main_->pageName() == name) return;
  rec.add(rec.pageChanges, Recording::Kind::Page, "show " + name);
  auto old = main_;
  main_.reset();
  closePage(old);
  main_ = openPage(name, tag);
}

void HeadlessHostImpl::pushPage(const std::string& name, std::optional<int> tag) {
  Scope scope(*this);
  rec.add(rec.pageChanges, Recording::Kind::Page, "push " + name);
  auto c = openPage(name, tag);
  pushed_.push_back(c);
}

void HeadlessHostImpl::closeTopmost(std::vector<std::shared_ptr<HContainer>>& layer, const std::string& name,
                                    const std::string& verb) {
  Scope scope(*this);
  // The topmost container of that page leaves.
  for (auto it = layer.rbegin(); it != layer.rend(); ++it) {
    if ((*it)->pageName() != name) continue;
    auto c = *it;
    layer.erase(std::next(it).base());
    rec.add(rec.pageChanges, Recording::Kind::Page, verb + " " + name);
    closePage(c);
    return;
  }
}

void HeadlessHostImpl::popPage(const std::string& name) { closeTopmost(pushed_, name, "pop"); }

void HeadlessHostImpl::popAllPage() {
  Scope scope(*this);
  while (!pushed_.empty()) {
    auto c = pushed_.back();
    pushed_.pop_back();
    rec.add(rec.pageChanges, Recording::Kind::Page, "pop " + c->pageName());
    closePage(c);
  }
}

void HeadlessHostImpl::showCover(const std::string& name) {
  Scope scope(*this);
  rec.add(rec.pageChanges, Recording::Kind::Page, "cover " + name);
  covers_.push_back(openPage(name, std::nullopt));
}

void HeadlessHostImpl::hideCover(const std::string& name) { closeTopmost(covers_, name, "uncover"); }

std::string HeadlessHostImpl::getCurShowPageName() const { return main_ ? main_->pageName() : std::string{}; }

std::string HeadlessHostImpl::getTopPageName() const { return pushed_.empty() ? std::string{} : pushed_.back()->pageName(); }

bool HeadlessHostImpl::isPageShowing(const std::string& name) const { return findPage(name) != nullptr; }

std::vector<std::shared_ptr<HContainer>> HeadlessHostImpl::shownPages() const {
  std::vector<std::shared_ptr<HContainer>> out;
  if (main_) out.push_back(main_);
  out.insert(out.end(), pushed_.begin(), pushed_.end());
  out.insert(out.end(), covers_.begin(), covers_.end());
  return out;
}

std::vector<int> HeadlessHostImpl::heldOpcodes() const {
  std::set<int> held;
  for (const auto& h : scriptHandlers_) held.insert(h->opcode());
  for (const auto& w : luaHandlers_)
    if (auto h = w.lock()) h->collect(held);
  for (const auto& w : containers_)
    if (auto c = w.lock(); c && c->live) c->collectPackets(held);
  return {held.begin(), held.end()};
}

std::vector<std::string> HeadlessHostImpl::coverNames() const {
  std::vector<std::string> out;
  for (const auto& c : covers_) out.push_back(c->pageName());
  return out;
}

std::shared_ptr<HContainer> HeadlessHostImpl::findPage(const std::string& name) const {
  for (auto it = pushed_.rbegin(); it != pushed_.rend(); ++it)
    if ((*it)->pageName() == name) return *it;
  if (main_ && main_->pageName() == name) return main_;
  for (auto it = covers_.rbegin(); it != covers_.rend(); ++it)
    if ((*it)->pageName() == name) return *it;
  if (name == "MainFrame" && mainFrameContainer_) return mainFrameContainer_;
  return findInstruction(name);
}

std::string HeadlessHostImpl::describe(const host::PageContainer* c) const {
  if (!c) return "(none)";
  std::string s = c->pageName();
  if (const auto* r = c->getItemDate()) {
    // A list cell is named after the page whose list holds it.
    for (host::Node* n = const_cast<host::PageContainer*>(c)->asNode()->getParent(); n; n = n->getParent()) {
      auto* h = dynamic_cast<HNode*>(n);
      if (h && h->owner() && h->owner() != c) {
        s = h->owner()->pageName();
        break;
      }
    }
    s += "#" + std::to_string(r->mID);
  }
  return s;
}

// --- clocks, frames, actions, scheduler

void HeadlessHostImpl::stepActions(double dt) {
  if (animated_.empty()) return;
  auto nodes = animated_;
  for (auto& w : nodes)
    if (auto n = w.lock()) n->stepActions(dt);
  std::erase_if(animated_, [](auto& w) {
    auto n = w.lock();
    return !n || n->numberOfRunningActions() == 0;
  });
  // A node listed twice steps twice: keep one entry per node.
  std::vector<std::weak_ptr<HNode>> unique;
  for (auto& w : animated_) {
    auto n = w.lock();
    bool seen = std::any_of(unique.begin(), unique.end(), [&](auto& u) { return u.lock() == n; });
    if (!seen) unique.push_back(w);
  }
  animated_ = std::move(unique);
}

// A due time this close to the end of a step counts as reached (as for the
// nodes' actions).
constexpr double kReached = 1e-9;

void HeadlessHostImpl::runScheduled(double dt, bool frame) {
  if (scheduled_.empty()) return;
  std::vector<int> ids;
  for (auto& [id, e] : scheduled_) ids.push_back(id);
  for (int id : ids) {
    auto it = scheduled_.find(id);
    if (it == scheduled_.end() || it->second.paused) continue;
    Entry& e = it->second;
    if (e.interval <= 0) {
      // Every frame, and every step of the clock that moves it.
      if (frame || dt > 0) {
        auto f = e.f;
        f(dt);
      }
      continue;
    }
    e.acc += dt;
    if (e.acc < e.interval - kReached) continue;
    // One call a step: the clock stops at every due time, so a missed
    // interval is the next step's.
    e.acc = std::max(0.0, e.acc - e.interval);
    auto f = e.f;
    double interval = e.interval;
    f(interval);
  }
}

double HeadlessHostImpl::timeToNextDue(bool skipDueNow) const {
  double soonest = std::numeric_limits<double>::infinity();
  auto consider = [&](double t) {
    if (!(skipDueNow && t <= kReached / 2)) soonest = std::min(soonest, t);
  };
  for (const auto& [id, e] : scheduled_)
    if (!e.paused && e.interval > 0) consider(std::max(0.0, e.interval - e.acc));
  for (const auto& w : animated_)
    if (auto n = w.lock()) consider(n->timeToNextBoundary());
  return soonest;
}

void HeadlessHostImpl::frame(double dt) {
  Scope scope(*this);
  frameTime_ = dt;
  if (runtime) runtime->callGlobal(kUpdateHook, {});
  for (auto& c : shownPages())
    if (c->live) c->fire("luaExecute");
  runScheduled(0, true);
  stepActions(0);
}

void HeadlessHostImpl::advance(double seconds) {
  if (!(seconds > 0)) seconds = 0;
  // The clocks stop at every moment something comes due (a scheduled
  // function, an action's part, a move's end), so that what runs there runs
  // at its own time and what it begins starts from it. Between those
  // moments they move at most a second at a time, as frames pass for the
  // functions that run every frame. The clocks are set from where they
  // started, so that many short steps leave them where one long one would.
  // Each step is a scope of its own: what its functions post is handled at
  // its moment, before the clock moves on.
  const double server = serverTime_, device = deviceTime_, total = totalTime_;
  constexpr double kLongestStep = 1.0;
  // Things that come due at one moment and make more due at that moment
  // (an instant that starts an instant) get this many turns before the
  // clock moves on.
  constexpr int kTurnsAtOneMoment = 1000;
  double moved = 0;
  int turns = 0;
  while (true) {
    const bool stuck = turns >= kTurnsAtOneMoment;
    const double due = timeToNextDue(stuck);
    double step = 0;
    // Due now: begun and not started, or a hair short of its time.
    if (stuck || due > kReached / 2) {
      const double left = seconds - moved;
      if (left <= 0) break;
      step = std::min({due, left, kLongestStep});
      moved = step == left ? seconds : moved + step;
      turns = 0;
    } else if (++turns == kTurnsAtOneMoment) {
      log("HeadlessHost: " + std::to_string(kTurnsAtOneMoment) +
          " turns of actions and scheduled functions at one moment; the clock moves on");
    }
    serverTime_ = server + moved;
    deviceTime_ = device + moved;
    totalTime_ = total + moved;
    Scope scope(*this);
    runScheduled(step, false);
    stepActions(step);
  }
  frame(seconds);
}

int HeadlessHostImpl::scheduleScriptFunc(Func f, double interval, bool paused) {
  int id = nextEntry_++;
  scheduled_[id] = Entry{std::move(f), interval, paused, 0};
  return id;
}

double HeadlessHostImpl::getTimeLeft(const std::string& key) const {
  auto it = timers_.find(key);
  return it == timers_.end() ? 0 : it->second - deviceTime_;
}

// --- player data

// Experience as a fraction of the level's requirement (uncapped, as a host
// may report more than the requirement), and its text "exp/next".
double HeadlessHostImpl::getUserExpPercent() {
  const host::UserBasicInfo& b = getUserBasicInfo();
  return b.nextlevelexp() > 0 ? static_cast<double>(b.exp()) / static_cast<double>(b.nextlevelexp()) : 0.0;
}

std::string HeadlessHostImpl::getUserExpPercentStr() {
  const host::UserBasicInfo& b = getUserBasicInfo();
  return std::to_string(b.exp()) + "/" + std::to_string(b.nextlevelexp());
}

// Qualities come from the pet tables' rows (PetTableManager,
// PetSkillTableManager); a pet stands in the team when a line-up slot holds it.
std::optional<host::PetView> HeadlessHostImpl::getPetView(std::int64_t petId) {
  const host::PetInfo* pet = pets().byId(petId);
  if (!pet) return std::nullopt;
  host::PetView v;
  if (const host::TableItem* row = find("PetTableManager", pet->itemid())) v.quality = row->quality();
  v.level = pet->level();
  v.itemID = pet->itemid();
  for (int i = 0; i < petBattles().count(); ++i)
    if (const host::PetBattleInfo* slot = petBattles().byIndex(i); slot && slot->petid() == petId) v.isInBattle = true;
  v.levelExp = pet->has_levelexp() ? pet->levelexp() : pet->exp();
  v.levelupNeededExp = pet->levelupneededexp();
  v.evolutionLevel = pet->evolutionlevel();
  v.expNextEvolution = pet->expnextevolution();
  v.evolutionExp = pet->evolutionexp();
  // The evolution level as the Pet view derives it from the evolution exp.
  if (auto full = this->pet(petId, false)) {
    v.evolutionLevel = full->evolutionLevel;
    v.expNextEvolution = full->expNextEvolution;
  }
  return v;
}

std::optional<host::PetSkillView> HeadlessHostImpl::getPetSkillView(std::int64_t petSkillId) {
  const host::PetSkillInfo* skill = petSkills().byId(petSkillId);
  if (!skill) return std::nullopt;
  host::PetSkillView v;
  if (const host::TableItem* row = find("PetSkillTableManager", skill->itemid())) v.quality = row->quality();
  v.level = skill->level();
  v.itemID = skill->itemid();
  v.isPetSkillCarriedBy = skill->inbattle() != 0 || skill->carriedby() > 0;
  return v;
}

host::ToolInfo* HeadlessHostImpl::getUserToolInfoByItemId(int itemId) {
  for (int i = 0; i < tools_.count(); ++i) {
    host::ToolInfo* t = tools_.byIndex(i);
    if (t->itemid() == itemId && keyedTools_.contains(t->id())) return t;
  }
  return nullptr;
}

void HeadlessHostImpl::addSkillBookPieceChanceBySkillId(std::int64_t skillId, std::int64_t count) {
  touchData("SkillBook");
  auto* b = skillBooks_.getAndCreate(skillId);
  b->set_piecechance(b->piecechance() + count);
}

void HeadlessHostImpl::addSkillBookPartBySkillIdAndPartId(std::int64_t skillId, int partId, std::int64_t count) {
  touchData("SkillBook");
  auto* b = skillBooks_.getAndCreate(skillId);
  for (auto& p : *b->mutable_parts()) {
    if (p.partid() == partId) {
      p.set_count(p.count() + count);
      return;
    }
  }
  auto* p = b->add_parts();
  p->set_partid(partId);
  p->set_count(count);
}

namespace {
template <class Store>
google::protobuf::Message* record(Store& store, std::int64_t id, bool create) {
  return create ? store.getAndCreate(id) : store.byId(id);
}
}  // namespace

google::protobuf::Message* HeadlessHostImpl::dataRecord(const std::string& kind, std::int64_t id, bool create) {
  if (kind == "basic") return &basic_;
  if (kind == "AdventureData") return &adventureData_;
  if (kind == "Disciple") return record(disciples_, id, create);
  if (kind == "Soul") return record(souls_, id, create);
  if (kind == "Tool") {
    auto* t = record(tools_, id, create);
    // Tools the host loads itself are found by item id.
    if (t && create) keyedTools_.insert(id, true);
    return t;
  }
  if (kind == "UserEquip") return record(equips_, id, create);
  if (kind == "Skill") return record(skills_, id, create);
  if (kind == "Pet") return record(pets_, id, create);
  if (kind == "PetSkill") return record(petSkills_, id, create);
  if (kind == "PetSoul") return record(petSouls_, id, create);
  if (kind == "PetSkillScrap") return record(petSkillScraps_, id, create);
  if (kind == "PetBattle") return record(petBattles_, id, create);
  if (kind == "Vantaform") return record(vantaforms_, id, create);
  if (kind == "Noxpod") return record(noxpods_, id, create);
  if (kind == "EnergyCore") return record(energyCores_, id, create);
  if (kind == "AdventureItem") return record(adventureItems_, id, create);
  if (kind == "SkillBook") return record(skillBooks_, id, create);
  if (kind == "UserBattle") return record(userBattles_, id, create);
  if (kind == "Friend") return record(friends_, id, create);
  if (kind == "Cabin") return record(crewViews.cabins, id, create);
  return nullptr;
}

bool HeadlessHostImpl::deleteData(const std::string& kind, std::int64_t id) {
  if (kind == "Disciple") return disciples_.remove(id);
  if (kind == "Soul") return souls_.remove(id);
  if (kind == "Tool") { keyedTools_.erase(id); return tools_.remove(id); }
  if (kind == "UserEquip") return equips_.remove(id);
  if (kind == "Skill") return skills_.remove(id);
  if (kind == "Pet") return pets_.remove(id);
  if (kind == "PetSkill") return petSkills_.remove(id);
  if (kind == "PetSoul") return petSouls_.remove(id);
  if (kind == "PetSkillScrap") return petSkillScraps_.remove(id);
  if (kind == "PetBattle") return petBattles_.remove(id);
  if (kind == "Vantaform") return vantaforms_.remove(id);
  if (kind == "Noxpod") return noxpods_.remove(id);
  if (kind == "EnergyCore") return energyCores_.remove(id);
  if (kind == "AdventureItem") return adventureItems_.remove(id);
  if (kind == "SkillBook") return skillBooks_.remove(id);
  if (kind == "UserBattle") return userBattles_.remove(id);
  if (kind == "Friend") return friends_.remove(id);
  if (kind == "Cabin") return crewViews.cabins.remove(id);
  return false;
}

// --- strings, settings, tables, board

std::string HeadlessHostImpl::hostileValue(const std::string& where) const {
  std::string v = hostile_(where);
  hostileReads_.push_back(where + " = \"" + v.substr(0, 40) + "\"");
  if (hostileReads_.size() > 12) hostileReads_.pop_front();
  return v;
}

// A hostile copy of a table: the header the host has (so columns found by name
// are found), a few rows of hostile cells, the later ones cut short. Kept, so
// the reader handed out stays valid while the source is set.
const host::TableReader* HeadlessHostImpl::hostileTable(const std::string& file) const {
  auto& made = hostileTables_[file];
  if (made) return made.get();
  made = std::make_shared<HTable>();
  auto own = tables_.find(file);
  std::vector<std::string> header;
  if (own != tables_.end() && !own->second->rows.empty()) header = own->second->rows.front();
  if (header.size() < 8) header.resize(8);
  made->rows.push_back(header);
  for (int row = 1; row <= 4; ++row) {
    const std::size_t width = row <= 2 ? header.size() : header.size() / static_cast<std::size_t>(row);
    std::vector<std::string> cells;
    for (std::size_t column = 0; column < width; ++column)
      cells.push_back(hostileValue("table " + file + " row " + std::to_string(row) + " column " + std::to_string(column)));
    made->rows.push_back(std::move(cells));
  }
  return made.get();
}

std::string HeadlessHostImpl::getString(const std::string& key) const {
  if (hostile_) return hostileValue("language " + key);
  auto it = strings_.find(key);
  return it == strings_.end() ? key : it->second;
}

std::optional<std::string> HeadlessHostImpl::find(const std::string& key) const {
  if (hostile_) return hostileValue("setting " + key);
  auto it = settings_.find(key);
  if (it == settings_.end()) return std::nullopt;
  return it->second;
}

const host::TableReader* HeadlessHostImpl::getTableReader(const std::string& file) const {
  if (hostile_) return hostileTable(file);
  auto it = tables_.find(file);
  return it == tables_.end() ? nullptr : it->second.get();
}

const host::TableItem* HeadlessHostImpl::find(const std::string& manager, int id) const {
  auto m = tableItems_.find(manager);
  if (m == tableItems_.end()) return nullptr;
  auto it = m->second.find(id);
  return it == m->second.end() ? nullptr : &it->second;
}

std::string HeadlessHostImpl::getVarible(const std::string& key) const {
  if (hostile_) return hostileValue("board " + key);
  auto it = board_.find(key);
  return it == board_.end() ? std::string{} : it->second;
}

host::Value HeadlessHostImpl::getField(const std::string& name) const {
  auto it = boardFields_.find(name);
  return it == boardFields_.end() ? host::Value{} : it->second;
}

std::optional<std::string> HeadlessHostImpl::get(const std::string& key) const {
  auto it = userDefaults_.find(key);
  if (it == userDefaults_.end()) return std::nullopt;
  return it->second;
}

// --- device services

void HeadlessHostImpl::Msg_Box(const std::string& text) { rec.add(rec.msgboxes, Recording::Kind::Msgbox, text); }

std::optional<host::ResInfo> HeadlessHostImpl::getResInfoByTypeAndId(int type, int id, std::int64_t count) const {
  auto it = res_.find({type, id});
  if (it == res_.end()) return std::nullopt;
  host::ResInfo r = it->second;
  r.set_type(type);
  r.set_itemid(id);
  r.set_count(count);
  return r;
}

void HeadlessHostImpl::addNotification(const std::string& text, std::int64_t seconds, bool repeat) {
  rec.add(rec.notifications, Recording::Kind::Notification, Notification{text, seconds, repeat});
}

void HeadlessHostImpl::analyticsLogEvent(const std::string& event) { rec.add(rec.analytics, Recording::Kind::Analytics, event); }

void HeadlessHostImpl::showInputbox(host::PageContainer& c, int, const std::string&) {
  if (auto* hc = dynamic_cast<HContainer*>(&c)) inputTarget_ = hc->weak_from_this();
}

void HeadlessHostImpl::share(host::PageContainer& c, const std::string& channel, const std::string& text) {
  log("libOS share " + channel + " " + text + " from " + c.pageName());
}

void HeadlessHostImpl::setMessage(const std::string& bytes) {
  lastFight_ = bytes;
  log("FightPage setMessage " + std::to_string(bytes.size()) + " bytes");
}

void HeadlessHostImpl::setFightType(FightType type) {
  fightType_ = type;
  log("FightPage setFightType " + std::to_string(static_cast<int>(type)));
}

void HeadlessHostImpl::showPropInfoPage(int itemId, int mode, bool flag) {
  log("PropInfoPage showPropInfoPage " + std::to_string(itemId) + " " + std::to_string(mode) + " " +
      (flag ? "true" : "false"));
}

void HeadlessHostImpl::showSkillPieceInfo(int kind, bool flag) {
  log("PopupPageManager showSkillPieceInfo " + std::to_string(kind) + (flag ? " true" : " false"));
}

void HeadlessHostImpl::showResInfo(int type, int itemId) {
  log("PopupPageManager showResInfo " + std::to_string(type) + " " + std::to_string(itemId));
}

void HeadlessHostImpl::showPage(const std::string& text, std::function<void(bool)> onAnswer) {
  pendingCostText_ = text;
  pendingCost_ = std::move(onAnswer);
  log("CostWarningPage " + text);
}

std::string HeadlessHostImpl::toString(double n) const {
  if (std::isfinite(n) && n == std::floor(n) && std::fabs(n) < 1e18) return std::to_string(static_cast<long long>(n));
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14g", n);
  return buf;
}

double HeadlessHostImpl::parseInt(const std::string& s) const {
  try {
    std::size_t used = 0;
    long long v = std::stoll(s, &used);
    return static_cast<double>(v);
  } catch (...) {
    return 0;
  }
}

host::Color3B HeadlessHostImpl::parseColor3B(const std::string& s) const {
  int r = 0, g = 0, b = 0;
  char tail = 0;
  if (std::sscanf(s.c_str(), "%d,%d,%d%c", &r, &g, &b, &tail) == 3 && r >= 0 && r <= 255 && g >= 0 && g <= 255 &&
      b >= 0 && b <= 255)
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)};
  return {};
}

namespace {
// Splits UTF-8 into code points (a malformed byte counts as one).
std::vector<std::string> codePoints(const std::string& s) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    if (i + n > s.size()) n = 1;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) { n = 1; break; }
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}
}  // namespace

std::string HeadlessHostImpl::stringAutoReturnForLua(const std::string& text, int width, int) const {
  if (width <= 0) return text;
  std::string out;
  int col = 0;
  auto cps = codePoints(text);
  for (std::size_t i = 0; i < cps.size(); ++i) {
    if (cps[i] == "\n") {
      out += "\n";
      col = 0;
      continue;
    }
    if (col == width) {
      out += "\n";
      col = 0;
    }
    out += cps[i];
    ++col;
  }
  return out;
}

int HeadlessHostImpl::calculateStringCharacters(const std::string& text) const {
  return static_cast<int>(codePoints(text).size());
}

std::string HeadlessHostImpl::getStringSubCharacters(const std::string& text, int from, int count) const {
  auto cps = codePoints(text);
  std::string out;
  if (from < 0) from = 0;
  for (int i = from; i < static_cast<int>(cps.size()) && i < from + count; ++i) out += cps[static_cast<std::size_t>(i)];
  return out;
}

std::string HeadlessHostImpl::formatTimeToDate(std::int64_t seconds) const {
  std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

std::string HeadlessHostImpl::formatSecondsToTime(std::int64_t seconds) const {
  if (seconds < 0) seconds = 0;
  char buf[48];
  std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return buf;
}

bool HeadlessHostImpl::compaerSilverCoinsOrEquals(const std::string& amount) const {
  // Decimal texts of any length; an amount that is no number is never affordable.
  struct Big {
    bool ok = false, negative = false;
    std::string digits;
  };
  auto parse = [](std::string s) {
    Big b;
    s.erase(0, std::min(s.find_first_not_of(" \t"), s.size()));
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
      b.negative = s[0] == '-';
      s.erase(0, 1);
    }
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) return b;
    s.erase(0, std::min(s.find_first_not_of('0'), s.size() - 1));
    b.ok = true;
    b.negative = b.negative && s != "0";
    b.digits = s;
    return b;
  };
  auto compareAbs = [](const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b) < 0 ? -1 : a.compare(b) > 0 ? 1 : 0;
  };
  Big have = parse(basic_.silvercoins()), want = parse(amount);
  if (!want.ok) return false;
  if (!have.ok) have = Big{true, false, "0"};
  if (have.negative != want.negative) return want.negative;
  int c = compareAbs(have.digits, want.digits);
  return have.negative ? c <= 0 : c >= 0;
}

void HeadlessHostImpl::setSwallowsTouches(host::Node* node) {
  if (auto* h = dynamic_cast<HNode*>(node)) h->swallowsTouches = true;
}

void HeadlessHostImpl::beginGuide(int id) {
  guideActive_ = true;
  rec.add(rec.guides, Recording::Kind::Guide, GuideCall{true, id});
}

void HeadlessHostImpl::endGuide(int id) {
  guideActive_ = false;
  rec.add(rec.guides, Recording::Kind::Guide, GuideCall{false, id});
}

const std::vector<ControlDecl>* HeadlessHostImpl::layoutDecl(const std::string& layout) const {
  auto it = layouts_.find(layout);
  return it == layouts_.end() ? nullptr : &it->second;
}

}  // namespace headless
