/*
 * Implements the part of the host that hands out services, creates nodes and containers, and lets
 * a driver play the player and the device. Nearly everything is forwarded to the shared
 * HeadlessHostImpl, which holds the layouts, containers, bus and recording. Driver events follow
 * one pattern: cast the container to HContainer, put the event's data on it, then fire a named
 * callback. Layouts must be declared before the containers that load them are created.
 */
#include "headless/HeadlessHost.h"

#include "headless/views/HeadlessAdventureTable.h"
#include "headless/views/HeadlessEnergyCoreViews.h"
#include "headless/views/HeadlessNoxpod.h"
#include "headless/HeadlessRandom.h"
#include "headless/views/HeadlessShipViews.h"
#include "headless/HeadlessSocial.h"
#include "headless/views/HeadlessTeamBattleView.h"
#include "headless/views/HeadlessVantaform.h"
#include "headless/Impl.h"

namespace headless {

// Members are built in the order the header declares them, whatever the order here: impl_ has to
// come first because other services take it, and random_ before noxpod_. The members not listed
// start out null.
HeadlessHost::HeadlessHost()
    : impl_(std::make_unique<HeadlessHostImpl>()),
      social_(std::make_unique<HSocial>(*impl_)),
      clock_(std::make_unique<HDeviceClock>(*impl_)),
      random_(std::make_unique<HRandom>()),
      noxpod_(std::make_unique<HNoxpodServices>(*impl_, *random_)),
      vantaform_(std::make_unique<HVantaformServices>(*impl_)) {}
// Defined here because the header only forward-declares the classes its unique pointers hold, and
// deleting them needs the full types. Members go in reverse order, so the services are destroyed
// before impl_.
HeadlessHost::~HeadlessHost() = default;

// The runtime is borrowed and may be null; registerScriptPage then does nothing and callHook
// returns nullopt.
void HeadlessHost::attachRuntime(host::ScriptRuntime* runtime) { impl_->runtime = runtime; }

void HeadlessHost::registerScriptPage(std::string_view name) {
  if (impl_->runtime) impl_->runtime->loadModule(name);
}

host::CrewViews& HeadlessHost::crewViews() { return impl_->crewViews; }
// This and skillHandInfoPage return the same crewGrowth object, so they share its state.
host::ParasiticManager& HeadlessHost::parasiticManager() { return impl_->crewGrowth; }
host::SkillHandInfoPage& HeadlessHost::skillHandInfoPage() { return impl_->crewGrowth; }
host::TextCheck& HeadlessHost::textCheck() { return impl_->textCheck; }
host::LocalClock& HeadlessHost::localClock() { return impl_->localClock; }
host::Log& HeadlessHost::log() { return *impl_; }
host::Social& HeadlessHost::social() { return *social_; }
host::DeviceClock& HeadlessHost::deviceClock() { return *clock_; }
host::RandomSource& HeadlessHost::random() { return *random_; }

void HeadlessHost::clearRebuildPages() { impl_->log("SceneMgr clearRebuildPages"); }
host::NoxpodServices& HeadlessHost::noxpodServices() { return *noxpod_; }
// noxpod_ was built on this same source, so a queued value goes to whichever user draws next.
void HeadlessHost::queueRandom(int value) { random_->queue(value); }
host::VantaformServices& HeadlessHost::vantaformServices() { return *vantaform_; }
void HeadlessHost::setChatAppInstalled(bool installed) { social_->chatAppInstalled = installed; }

std::shared_ptr<host::PageContainer> HeadlessHost::createContainer(const std::string& layout) {
  auto c = HeadlessHostImpl::makeWeaklyListed<HContainer>(*impl_, layout);
  // Registered and marked as made by a page before the layout loads, so the load already works on
  // a listed container.
  impl_->registerContainer(c);
  c->madeByPage = true;
  c->loadCcbiFile(layout);
  return c;
}

std::shared_ptr<host::CCReViScrollViewFacade> HeadlessHost::createScrollViewFacade(host::ScrollView& view) {
  auto* node = dynamic_cast<HNode*>(&view);
  // A view that is not one of this host's own nodes gets no facade, so callers must expect
  // nullptr.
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

void HeadlessHost::declareLayout(const std::string& name, std::vector<ControlDecl> controls) {
  std::string key = name;
  // Both spellings share one key: "Shop.ccbi" has 9 characters and is cut to the 4 of "Shop". A
  // name that is just ".ccbi" has 5 and stays whole instead of becoming empty.
  if (key.size() > 5 && key.ends_with(".ccbi")) key.resize(key.size() - 5);
  // Declaring a layout again replaces its whole control list; nothing is merged.
  impl_->layouts_[key] = std::move(controls);
}
void HeadlessHost::setLayoutSize(const std::string& name, host::Size size) {
  std::string key = name;
  // Must trim exactly as declareLayout does, or a layout's size and its controls would end up
  // under different keys.
  if (key.size() > 5 && key.ends_with(".ccbi")) key.resize(key.size() - 5);
  impl_->layoutSizes_[key] = size;
}
void HeadlessHost::setListCells(int n) { impl_->listCells_ = n < 0 ? 0 : n; }
void HeadlessHost::addRestrictedWord(const std::string& word) { impl_->textCheck.addRestrictedWord(word); }
void HeadlessHost::setUtcOffset(std::int64_t seconds) { impl_->localClock.setUtcOffset(seconds); }

// --- host events

std::optional<host::Value> HeadlessHost::callHook(const std::string& name, const host::Args& args) {
  if (!impl_->runtime) return std::nullopt;
  HeadlessHostImpl::Scope scope(*impl_);
  return impl_->runtime->callGlobal(name, args);
}

void HeadlessHost::press(host::PageContainer& container, const std::string& callback, std::optional<int> tag) {
  auto* c = dynamic_cast<HContainer*>(&container);
  if (!c) return;
  HeadlessHostImpl::Scope scope(*impl_);
  // A button that pops its own page must not free the container under us.
  auto keep = c->shared_from_this();
  // Set before the callback fires, so a handler that reads the container's tag sees the pressed
  // one. Without a tag the container keeps the one it had.
  if (tag) c->setTag(*tag);
  c->fire(callback);
  // Filled in after the handler has run, so the layout and tag are those the handler left behind;
  // a handler that changes the tag changes the message too.
  host::MsgButtonPressed m;
  m.set_ccb(c->loadedLayout());
  m.set_func(callback);
  m.set_tag(c->getTag());
  impl_->bus.post(host::GameMessage::make(m));
}

std::uint64_t HeadlessHost::writeMark() const { return impl_->writeMark(); }

void HeadlessHost::playerScroll(host::ScrollView& view, host::Point offset) {
  HeadlessHostImpl::HostWrites own(*impl_);
  view.setContentOffset(offset);
}

void HeadlessHost::sendEvent(host::PageContainer& container, const std::string& event) {
  if (auto* c = dynamic_cast<HContainer*>(&container)) c->fire(event);
}

void HeadlessHost::input(host::PageContainer& container, const std::string& text) {
  auto* c = dynamic_cast<HContainer*>(&container);
  if (!c) return;
  // A missing connection is only logged; the text is delivered all the same.
  if (!social_->connected(container))
    impl_->log("libOS input to " + impl_->describe(c) + ", which has not connected to libOS (registerLibOS)");
  // The event carries only its name, so the text has to be on the container before it fires. share
  // and animationDone pass their data the same way.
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

std::size_t HeadlessHost::endTimelines(std::size_t from) {
  std::size_t ended = 0;
  // By index: an end may run another timeline, which the recording appends.
  const std::size_t to = impl_->rec.animations.size();
  for (std::size_t i = from; i < to; ++i) {
    // Copied, because the handler may record another timeline and the growing vector would
    // invalidate a reference.
    const AnimationRun run = impl_->rec.animations[i];
    for (const std::weak_ptr<HContainer>& w : impl_->containers())
      if (std::shared_ptr<HContainer> c = w.lock(); c && c->serial() == run.container) {
        // A page that has left plays nothing more.
        if (c->visit() && c->visit()->left) break;
        // The locked pointer c keeps the container alive even if the handler closes its page. The
        // break that follows matters too, as the handler may have changed the list of containers.
        animationDone(*c, run.name);
        ++ended;
        break;
      }
  }
  return ended;
}

double HeadlessHost::timeToLastActionEnd() const { return impl_->actions.timeToLastEnd(); }

std::map<std::string, int> HeadlessHost::delayedCallsOf(const std::string& page) const {
  std::map<std::string, int> out;
  impl_->actions.delayedCallsOf(page, out);
  return out;
}

// --- inspection

host::Node* HeadlessHost::findControl(host::PageContainer& container, const std::string& name) {
  auto* c = dynamic_cast<HContainer*>(&container);
  return c ? c->existingControl(name) : nullptr;
}

bool HeadlessHost::lacksControl(host::PageContainer& container, const std::string& name) {
  auto* c = dynamic_cast<HContainer*>(&container);
  // Also false for a foreign container or a layout that is not strict, so false does not prove
  // that the control is there.
  return c && c->strict() && !c->existingControl(name);
}

HeadlessHost::Counts HeadlessHost::counts() const { return impl_->madeCounts; }

std::string HeadlessHost::dump(host::PageContainer& container) const {
  auto* c = dynamic_cast<HContainer*>(&container);
  return c ? c->dump(0) : std::string{};
}
std::string HeadlessHost::describe(const host::PageContainer* c) const { return impl_->describe(c); }
std::uint64_t HeadlessHost::serialOf(const host::PageContainer& c) const {
  const auto* own = dynamic_cast<const HContainer*>(&c);
  return own ? own->serial() : 0;
}
// This is the live recording, not a copy: its lists grow as the host runs, so hold indices rather
// than references to their elements across events.
Recording& HeadlessHost::recording() { return impl_->rec; }

}  // namespace headless
