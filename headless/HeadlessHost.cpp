#include "headless/HeadlessHost.h"

#include <cmath>
#include <functional>

#include "headless/Impl.h"
#include "headless/Social.h"
#include "headless/Noxpod.h"
#include "headless/Vantaform.h"
#include "headless/Random.h"
#include "headless/ShipViews.h"
#include "headless/AdventureTable.h"
#include "headless/TeamBattleView.h"
#include "headless/EnergyCoreViews.h"

namespace headless {

HeadlessHost::HeadlessHost()
    : impl_(std::make_unique<HeadlessHostImpl>()),
      social_(std::make_unique<HSocial>(*impl_)),
      clock_(std::make_unique<HDeviceClock>(*impl_)),
      random_(std::make_unique<HRandom>()),
      noxpod_(std::make_unique<HNoxpodServices>(*impl_, *random_)),
      vantaform_(std::make_unique<HVantaformServices>(*impl_)) {}
HeadlessHost::~HeadlessHost() = default;

void HeadlessHost::attachRuntime(host::ScriptRuntime* runtime) { impl_->runtime = runtime; }

void HeadlessHost::registerScriptPage(std::string_view name) {
  if (impl_->runtime) impl_->runtime->loadModule(name);
}

host::PacketManager& HeadlessHost::packetManager() { return *impl_; }
std::shared_ptr<host::PacketScriptHandler> HeadlessHost::newPacketScriptHandler(int opcode,
                                                                                host::PacketScriptHandler::Handler h) {
  return impl_->makeScriptHandler(opcode, std::move(h));
}
host::LuaPacketHandler& HeadlessHost::luaPacketHandler() { return impl_->sharedLuaHandler(); }
std::shared_ptr<host::LuaPacketHandler> HeadlessHost::newLuaPacketHandler() { return impl_->makeLuaHandler(); }
host::MessageManager& HeadlessHost::messageManager() { return *impl_; }
host::MainFrame& HeadlessHost::mainFrame() { return *impl_; }
host::ServerDateManager& HeadlessHost::serverData() { return *impl_; }
host::Language& HeadlessHost::language() { return *impl_; }
host::VaribleManager& HeadlessHost::settings() { return *impl_; }
host::TableReaderManager& HeadlessHost::tables() { return *impl_; }
host::TableManagers& HeadlessHost::tableManagers() { return *impl_; }
host::PetViews& HeadlessHost::petViews() { return *impl_; }
host::BlackBoard& HeadlessHost::board() { return *impl_; }
host::TimeCalculator& HeadlessHost::timers() { return *impl_; }
host::GamePrecedure& HeadlessHost::gamePrecedure() { return *impl_; }
host::MessageBoxPage& HeadlessHost::messageBox() { return *impl_; }
host::ResManager& HeadlessHost::resources() { return *impl_; }
host::libOS& HeadlessHost::os() { return *impl_; }
host::FightPage& HeadlessHost::fightPage() { return *impl_; }
host::PropInfoPage& HeadlessHost::propInfoPage() { return *impl_; }
host::PopupPageManager& HeadlessHost::popupPageManager() { return *impl_; }
host::CostWarningPage& HeadlessHost::costWarning() { return *impl_; }
host::CrewViews& HeadlessHost::crewViews() { return impl_->crewViews; }
host::ParasiticManager& HeadlessHost::parasiticManager() { return impl_->crewGrowth; }
host::SkillHandInfoPage& HeadlessHost::skillHandInfoPage() { return impl_->crewGrowth; }
host::PopupPage& HeadlessHost::popupPage() { return *impl_; }
host::GiftPreviewPage& HeadlessHost::giftPreview() { return impl_->giftPreview; }
host::StringConverter& HeadlessHost::strings() { return *impl_; }
host::GameMaths& HeadlessHost::maths() { return *impl_; }
host::TextCheck& HeadlessHost::textCheck() { return impl_->textCheck; }
host::LocalClock& HeadlessHost::localClock() { return impl_->localClock; }
host::ScriptMathToLua& HeadlessHost::scriptMath() { return *impl_; }
host::UserDefaults& HeadlessHost::userDefaults() { return *impl_; }
host::Scheduler& HeadlessHost::scheduler() { return *impl_; }
host::GuideManager& HeadlessHost::guides() { return *impl_; }
host::Frames& HeadlessHost::frames() { return *impl_; }
host::Log& HeadlessHost::log() { return *impl_; }
host::Social& HeadlessHost::social() { return *social_; }
host::DeviceClock& HeadlessHost::deviceClock() { return *clock_; }
host::RandomSource& HeadlessHost::random() { return *random_; }

void HeadlessHost::clearRebuildPages() { impl_->log("SceneMgr clearRebuildPages"); }
host::NoxpodServices& HeadlessHost::noxpodServices() { return *noxpod_; }
void HeadlessHost::queueRandom(int value) { random_->queue(value); }
host::VantaformServices& HeadlessHost::vantaformServices() { return *vantaform_; }
void HeadlessHost::setChatAppInstalled(bool installed) { social_->chatAppInstalled = installed; }

std::shared_ptr<host::PageContainer> HeadlessHost::createContainer(const std::string& layout) {
  auto c = HeadlessHostImpl::makeWeaklyListed<HContainer>(*impl_, layout);
  impl_->registerContainer(c);
  c->madeByPage = true;
  c->loadCcbiFile(layout);
  return c;
}

std::shared_ptr<host::CCReViScrollViewFacade> HeadlessHost::createScrollViewFacade(host::ScrollView& view) {
  auto* node = dynamic_cast<HNode*>(&view);
  if (!node) return nullptr;
  auto f = HeadlessHostImpl::makeWeaklyListed<HFacade>(*impl_, *node);
  node->setFacade(f);
  return f;
}

std::shared_ptr<host::Node> HeadlessHost::createNode() {
  return std::make_shared<HNode>(*impl_, "", host::NodeKind::Node);
}
// What a node is made with is how it was made, not a write of the page's.
std::shared_ptr<host::Sprite> HeadlessHost::createSprite(const std::string& file) {
  HeadlessHostImpl::HostWrites own(*impl_);
  auto n = std::make_shared<HNode>(*impl_, "", host::NodeKind::Sprite);
  n->setTexture(file);
  return n;
}
std::shared_ptr<host::FightCardSprite> HeadlessHost::createFightCardSprite(const std::string& icon) {
  HeadlessHostImpl::HostWrites own(*impl_);
  auto n = std::make_shared<HNode>(*impl_, "", host::NodeKind::Sprite);
  n->setTexture(icon);
  n->markCard();
  return n;
}
std::shared_ptr<host::Label> HeadlessHost::createLabel(const std::string& text) {
  HeadlessHostImpl::HostWrites own(*impl_);
  auto n = std::make_shared<HNode>(*impl_, "", host::NodeKind::Label);
  n->setString(text);
  return n;
}

// --- set-up

void HeadlessHost::setTime(std::int64_t t) { impl_->setTime(t); }
void HeadlessHost::setSetting(const std::string& k, const std::string& v) { impl_->settings_[k] = v; }
void HeadlessHost::setLanguage(const std::string& k, const std::string& t) { impl_->strings_[k] = t; }
void HeadlessHost::setUserDefault(const std::string& k, const std::string& v) { impl_->userDefaults_[k] = v; }
std::optional<std::string> HeadlessHost::userDefault(const std::string& k) const { return impl_->get(k); }
void HeadlessHost::setTable(const std::string& name, std::vector<std::vector<std::string>> rows) {
  auto t = std::make_shared<HTable>();
  t->rows = std::move(rows);
  impl_->tables_[name] = std::move(t);
}
host::TableItem& HeadlessHost::tableItem(const std::string& manager, int id) {
  auto& item = impl_->tableItems_[manager][id];
  item.set_id(id);
  return item;
}
host::ResInfo& HeadlessHost::resInfo(int type, int id) {
  auto& r = impl_->res_[{type, id}];
  r.set_type(type);
  r.set_itemid(id);
  return r;
}
void HeadlessHost::declareLayout(const std::string& name, std::vector<ControlDecl> controls) {
  std::string key = name;
  if (key.size() > 5 && key.ends_with(".ccbi")) key.resize(key.size() - 5);
  impl_->layouts_[key] = std::move(controls);
}
void HeadlessHost::setLayoutSize(const std::string& name, host::Size size) {
  std::string key = name;
  if (key.size() > 5 && key.ends_with(".ccbi")) key.resize(key.size() - 5);
  impl_->layoutSizes_[key] = size;
}
void HeadlessHost::setCostWarning(bool on) { impl_->costWarning_ = on; }
void HeadlessHost::journalDataAccess(bool on) { impl_->journalData = on; }

void HeadlessHost::setHostileData(std::function<std::string(const std::string& where)> source) {
  impl_->hostile_ = std::move(source);
  impl_->hostileTables_.clear();
  impl_->hostileReads_.clear();
}

std::vector<std::string> HeadlessHost::hostileReads() const {
  return {impl_->hostileReads_.begin(), impl_->hostileReads_.end()};
}
void HeadlessHost::setSuitEffect(int itemId, bool active) {
  if (active) impl_->suitEffects.insert(itemId); else impl_->suitEffects.erase(itemId);
}
void HeadlessHost::setListCells(int n) { impl_->listCells_ = n < 0 ? 0 : n; }
void HeadlessHost::addRestrictedWord(const std::string& word) { impl_->textCheck.addRestrictedWord(word); }
void HeadlessHost::setUtcOffset(std::int64_t seconds) { impl_->localClock.setUtcOffset(seconds); }
bool HeadlessHost::isNativePage(const std::string& name) const {
  auto c = impl_->findPage(name);
  return c && c->native;
}

// --- host events

void HeadlessHost::tick(int frames) {
  for (int i = 0; i < frames; ++i) impl_->frame(0);
}
void HeadlessHost::advance(double seconds) { impl_->advance(seconds); }

std::optional<host::Value> HeadlessHost::callHook(const std::string& name, const host::Args& args) {
  if (!impl_->runtime) return std::nullopt;
  HeadlessHostImpl::Scope scope(*impl_);
  return impl_->runtime->callGlobal(name, args);
}

// The hub tags its sub-pages before they see their first event.
void HeadlessHost::showPage(const std::string& name, std::optional<int> tag) { impl_->showPage(name, tag); }
void HeadlessHost::pushPage(const std::string& name, std::optional<int> tag) { impl_->pushPage(name, tag); }
void HeadlessHost::popPage(const std::string& name) { impl_->popPage(name); }
void HeadlessHost::coverPage(const std::string& name) { impl_->showCover(name); }
void HeadlessHost::uncoverPage(const std::string& name) { impl_->hideCover(name); }

void HeadlessHost::press(host::PageContainer& container, const std::string& callback, std::optional<int> tag) {
  auto* c = dynamic_cast<HContainer*>(&container);
  if (!c) return;
  HeadlessHostImpl::Scope scope(*impl_);
  // A button that pops its own page must not free the container under us.
  auto keep = c->shared_from_this();
  if (tag) c->setTag(*tag);
  c->fire(callback);
  host::MsgButtonPressed m;
  m.set_ccb(c->loadedLayout());
  m.set_func(callback);
  m.set_tag(c->getTag());
  impl_->postHostMessage(host::GameMessage::make(m));
}

namespace {
// A list named by its scroll view, or else the first (in layout order)
// whose view is still in the page's scene: a list whose view the page took
// out is stale.
HFacade* pickFacade(HContainer& page, const std::string& listName) {
  for (HFacade* f : page.facades()) {
    if (!listName.empty() ? f->view()->name() == listName : HeadlessHost::inSceneOf(page, *f->view())) return f;
  }
  return nullptr;
}

// Cells top row first, then left to right; cells at one position keep their order.
void sortAsSeen(std::vector<HContainer*>& cells) {
  std::stable_sort(cells.begin(), cells.end(), [](HContainer* a, HContainer* b) {
    host::Point pa = a->asNode()->getPosition(), pb = b->asNode()->getPosition();
    return pa.y != pb.y ? pa.y > pb.y : pa.x < pb.x;
  });
}

// The cells a page added itself under one scroll view, as a player sees them.
std::vector<HContainer*> cellsUnder(HContainer& page, HNode& view) {
  std::vector<HContainer*> cells;
  for (const auto& child : view.getContainer()->getChildren()) {
    auto* n = dynamic_cast<HNode*>(child.get());
    HContainer* c = n ? n->owner() : nullptr;
    if (c && c != &page && c->asNode().get() == child.get()) cells.push_back(c);
  }
  sortAsSeen(cells);
  return cells;
}

// The cells a page added itself under a scroll view that has no recycling
// list, top row first (then left to right): row N is the N-th of them.
// Without a list name, the first scroll view in the page's scene.
std::vector<HContainer*> plainCells(HContainer& page, const std::string& listName) {
  for (HNode* view : page.scrollViews()) {
    if (!listName.empty() ? view->name() != listName : !HeadlessHost::inSceneOf(page, *view)) continue;
    if (view->facade()) return {};
    return cellsUnder(page, *view);
  }
  return {};
}

// Whether a label the player could see under the cell shows the text: the
// label and every node from it up to the cell visible.
bool showsText(host::Node& n, const std::string& text, bool shown) {
  shown = shown && n.isVisible();
  if (!shown) return false;
  if (n.kind() == host::NodeKind::Label || n.kind() == host::NodeKind::Ttf)
    if (auto* label = dynamic_cast<host::Label*>(&n); label && label->getString() == text) return true;
  for (const auto& child : n.getChildren())
    if (showsText(*child, text, shown)) return true;
  if (n.kind() == host::NodeKind::ScrollView)
    if (auto* view = dynamic_cast<host::ScrollView*>(&n); view && view->getContainer())
      return showsText(*view->getContainer(), text, shown);
  return false;
}
}  // namespace

bool HeadlessHost::inSceneOf(host::PageContainer& container, const host::Node& node) {
  const host::Node* root = container.asNode().get();
  for (const host::Node* n = &node; n; n = n->getParent())
    if (n == root) return true;
  return false;
}

host::PageContainer* HeadlessHost::findCellShowing(host::PageContainer& page, const std::string& text,
                                                   const std::string& listName) {
  auto* c = dynamic_cast<HContainer*>(&page);
  if (!c) return nullptr;
  for (HNode* view : c->scrollViews()) {
    if (!listName.empty() ? view->name() != listName : !inSceneOf(page, *view)) continue;
    std::vector<HContainer*> cells;
    if (HFacade* f = view->facade()) {
      cells = f->showingCells();
      sortAsSeen(cells);
    } else {
      cells = cellsUnder(*c, *view);
    }
    for (HContainer* cell : cells)
      if (showsText(*cell->asNode(), text, true)) return cell;
  }
  return nullptr;
}

std::optional<std::pair<int, int>> HeadlessHost::listSizes(host::PageContainer& page, const std::string& listName) {
  auto* c = dynamic_cast<HContainer*>(&page);
  HFacade* f = c ? pickFacade(*c, listName) : nullptr;
  return f ? f->sizes() : std::nullopt;
}

std::uint64_t HeadlessHost::writeMark() const { return impl_->writeMark(); }

void HeadlessHost::playerScroll(host::ScrollView& view, host::Point offset) {
  HeadlessHostImpl::HostWrites own(*impl_);
  view.setContentOffset(offset);
}

bool HeadlessHost::refreshRow(host::PageContainer& page, int row, const std::string& listName) {
  auto* c = dynamic_cast<HContainer*>(&page);
  if (!c) return false;
  HFacade* f = pickFacade(*c, listName);
  if (!f) return false;
  HeadlessHostImpl::Scope scope(*impl_);
  return f->cellFor(row, true) != nullptr;
}

void HeadlessHost::sendEvent(host::PageContainer& container, const std::string& event) {
  if (auto* c = dynamic_cast<HContainer*>(&container)) c->fire(event);
}

void HeadlessHost::input(host::PageContainer& container, const std::string& text) {
  auto* c = dynamic_cast<HContainer*>(&container);
  if (!c) return;
  if (!social_->connected(container))
    impl_->log("libOS input to " + impl_->describe(c) + ", which has not connected to libOS (registerLibOS)");
  c->setField("inputText", host::Value(text));
  c->fire("luaInputboxEnter");
}
void HeadlessHost::inputCancel(host::PageContainer& container) {
  if (!social_->connected(container))
    impl_->log("libOS input-cancel to " + impl_->describe(&container) + ", which has not connected to libOS (registerLibOS)");
  sendEvent(container, "luaInputboxCancel");
}
void HeadlessHost::share(host::PageContainer& container, const std::string& result) {
  auto* c = dynamic_cast<HContainer*>(&container);
  if (!c) return;
  c->setField("shareResult", host::Value(result));
  c->fire("luaShareEngineMessage");
}
void HeadlessHost::animationDone(host::PageContainer& container, const std::string& timeline) {
  auto* c = dynamic_cast<HContainer*>(&container);
  if (!c) return;
  c->setField("animationName", host::Value(timeline));
  c->fire("luaOnAnimationDone");
}

void HeadlessHost::failPacket(int opcode, const std::string& event) { impl_->deliverPacket(opcode, "", event); }

void HeadlessHost::postMessage(const host::GameMessage& message) {
  impl_->postHostMessage(message);
  HeadlessHostImpl::Scope scope(*impl_);
}

bool HeadlessHost::answerCostConfirm(bool yes) {
  if (!impl_->pendingCost_) return false;
  auto cb = std::move(*impl_->pendingCost_);
  impl_->pendingCost_.reset();
  HeadlessHostImpl::Scope scope(*impl_);
  if (cb) cb(yes);
  return true;
}

// --- inspection

host::PageContainer* HeadlessHost::findPage(const std::string& name) { return impl_->findPage(name).get(); }

host::PageContainer* HeadlessHost::findCell(host::PageContainer& page, int row, const std::string& listName) {
  auto* c = dynamic_cast<HContainer*>(&page);
  if (!c) return nullptr;
  if (HFacade* f = pickFacade(*c, listName)) return f->liveCellShowing(row).get();
  auto cells = plainCells(*c, listName);
  return row >= 1 && row <= static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(row - 1)] : nullptr;
}

host::PageContainer* HeadlessHost::findSub(host::PageContainer& page, const std::string& module) {
  // A container a page made from its own layout serves the module the layout
  // is named after ("EquipQuenchPage.ccbi" for EquipQuenchPage).
  const std::string layout = module + ".ccbi";
  // Sub-containers are nodes of the page's tree whose content is a container.
  std::vector<host::Node*> todo{page.asNode().get()};
  while (!todo.empty()) {
    host::Node* n = todo.back();
    todo.pop_back();
    if (auto* h = dynamic_cast<HNode*>(n)) {
      if (auto sub = h->content(); sub && sub->live && (sub->module == module || sub->pageName() == module))
        return sub.get();
      // A container made by the page and added under one of its nodes.
      HContainer* owner = h->owner();
      if (owner && owner != &page && owner->asNode().get() == n && owner->live &&
          (owner->module == module || owner->pageName() == module || owner->pageName() == layout))
        return owner;
    }
    for (auto& child : n->getChildren()) todo.push_back(child.get());
    // What a page put inside a list (the empty list's button) is reached too.
    if (auto* view = dynamic_cast<HNode*>(n); view && view->kind() == host::NodeKind::ScrollView)
      todo.push_back(view->getContainer());
  }
  return nullptr;
}

host::PageContainer* HeadlessHost::findUnder(host::PageContainer& page, const std::string& node) {
  host::PageContainer* best = nullptr;
  float nearest = 0;
  std::vector<host::Node*> todo{page.asNode().get()};
  while (!todo.empty()) {
    host::Node* n = todo.back();
    todo.pop_back();
    auto* h = dynamic_cast<HNode*>(n);
    HContainer* holder = h ? h->owner() : nullptr;
    if (h && holder && h->name() == node && holder->asNode().get() != n && h->kind() == host::NodeKind::ScrollView) {
      // A scroll view's pages lie side by side in its inner container: the
      // one in view is the one nearest the view's origin.
      host::Node* inner = h->getContainer();
      const host::Point shift = inner->getPosition();
      for (auto& child : inner->getChildren()) {
        auto* c = dynamic_cast<HNode*>(child.get());
        HContainer* sub = c ? c->owner() : nullptr;
        if (!sub || !sub->live || sub->asNode().get() != c) continue;
        const host::Point at = c->getPosition();
        const float distance = std::abs(at.x + shift.x) + std::abs(at.y + shift.y);
        if (!best || distance < nearest) {
          best = sub;
          nearest = distance;
        }
      }
    } else if (h && holder && h->name() == node && holder->asNode().get() != n) {
      for (auto& child : n->getChildren()) {
        auto* c = dynamic_cast<HNode*>(child.get());
        HContainer* sub = c ? c->owner() : nullptr;
        if (!sub || !sub->live || sub->asNode().get() != c) continue;
        const host::Point at = holder->asNode()->getPosition();
        const float distance = std::abs(at.x) + std::abs(at.y);
        if (!best || distance < nearest) {
          best = sub;
          nearest = distance;
        }
        break;
      }
    }
    for (auto& child : n->getChildren()) todo.push_back(child.get());
    if (h && h->kind() == host::NodeKind::ScrollView) todo.push_back(h->getContainer());
  }
  return best;
}

host::PageContainer* HeadlessHost::findUnder(host::PageContainer& page, const std::string& node, int copy) {
  struct Found {
    HContainer* sub;
    host::Point at;  // in the page's scene
  };
  std::vector<Found> found;
  // Depth first in the order of the scene, so that copies at one position
  // keep that order.
  // `held`: n was put under a control named `node` (or in the content of a
  // scroll view so named).
  std::function<void(host::Node&, host::Point, bool)> walk = [&](host::Node& n, host::Point at, bool held) {
    auto* h = dynamic_cast<HNode*>(&n);
    HContainer* owner = h ? h->owner() : nullptr;
    if (held && owner && owner->live && owner != &page && owner->asNode().get() == &n) found.push_back({owner, at});
    const bool holds = owner && h->name() == node && owner->asNode().get() != &n;
    for (auto& child : n.getChildren()) {
      const host::Point p = child->getPosition();
      walk(*child, {at.x + p.x, at.y + p.y}, holds);
    }
    if (h && h->kind() == host::NodeKind::ScrollView) {
      host::Node* inner = h->getContainer();
      const host::Point shift = inner->getPosition();
      for (auto& child : inner->getChildren()) {
        const host::Point p = child->getPosition();
        walk(*child, {at.x + shift.x + p.x, at.y + shift.y + p.y}, holds);
      }
    }
  };
  walk(*page.asNode(), {0, 0}, false);
  std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return a.at.y != b.at.y ? a.at.y > b.at.y : a.at.x < b.at.x;
  });
  if (copy < 1 || copy > static_cast<int>(found.size())) return nullptr;
  return found[static_cast<std::size_t>(copy - 1)].sub;
}

std::optional<int> HeadlessHost::rowCount(host::PageContainer& page, const std::string& listName) {
  auto* c = dynamic_cast<HContainer*>(&page);
  if (!c) return std::nullopt;
  if (HFacade* f = pickFacade(*c, listName)) return f->rowCount();
  auto cells = plainCells(*c, listName);
  if (cells.empty()) return std::nullopt;
  return static_cast<int>(cells.size());
}

std::string HeadlessHost::mainPageName() const { return impl_->getCurShowPageName(); }
std::string HeadlessHost::topPageName() const { return impl_->getTopPageName(); }
std::vector<std::string> HeadlessHost::coverPages() const { return impl_->coverNames(); }

host::Node* HeadlessHost::findControl(host::PageContainer& container, const std::string& name) {
  auto* c = dynamic_cast<HContainer*>(&container);
  return c ? c->existingControl(name) : nullptr;
}

bool HeadlessHost::lacksControl(host::PageContainer& container, const std::string& name) {
  auto* c = dynamic_cast<HContainer*>(&container);
  return c && c->strict() && !c->existingControl(name);
}

HeadlessHost::Counts HeadlessHost::counts() const { return impl_->madeCounts; }

void HeadlessHost::pump() { HeadlessHostImpl::Scope scope(*impl_); }

std::vector<int> HeadlessHost::heldOpcodes() const { return impl_->heldOpcodes(); }
bool HeadlessHost::noTouchShown() const { return impl_->isNoTouchShown(); }

std::string HeadlessHost::dump(host::PageContainer& container) const {
  auto* c = dynamic_cast<HContainer*>(&container);
  return c ? c->dump(0) : std::string{};
}
std::string HeadlessHost::describe(const host::PageContainer* c) const { return impl_->describe(c); }
std::uint64_t HeadlessHost::serialOf(const host::PageContainer& c) const {
  const auto* own = dynamic_cast<const HContainer*>(&c);
  return own ? own->serial() : 0;
}
Recording& HeadlessHost::recording() { return impl_->rec; }
std::uint64_t HeadlessHost::lastArrival() const { return impl_->arrival_; }

google::protobuf::Message* HeadlessHost::dataRecord(const std::string& kind, std::int64_t id, bool create) {
  return impl_->dataRecord(kind, id, create);
}
bool HeadlessHost::deleteData(const std::string& kind, std::int64_t id) { return impl_->deleteData(kind, id); }
std::vector<std::string> HeadlessHost::dataKinds() {
  return {"basic", "AdventureData", "Disciple", "Soul", "Tool", "UserEquip", "Skill", "Pet", "PetSkill", "PetSoul",
          "PetSkillScrap", "PetBattle", "Vantaform", "Noxpod", "EnergyCore", "AdventureItem", "SkillBook",
          "UserBattle", "Friend", "Cabin"};
}

}  // namespace headless
