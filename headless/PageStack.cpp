/*
 * Keeps one main page, a stack of pushed pages and a stack of covers, and runs each page's script
 * events as it comes and goes. Openings go through openPage and closings through closePage; the
 * callers record the change first and take a leaving container off its stack before its exit
 * events run. findPage searches these stacks, then the main frame and the tutorial node, and menu
 * items are fired at what it finds. A native team page can also hold the ship slot, which is
 * entered after the page's own enter event and left before its exit event. The HeadlessHost
 * methods at the end forward to this stack and to the visit records.
 */
#include "headless/PageStack.h"


#include "headless/Impl.h"

namespace headless {

HPageStack::~HPageStack() { releaseAll(); }

// Drops the references without closePage, so no exit event or ship hook runs and the containers
// are not marked as gone.
void HPageStack::releaseAll() {
  pushed_.clear();
  covers_.clear();
  main_.reset();
}

// --- opening and closing

std::shared_ptr<HContainer> HPageStack::openPage(const std::string& name, std::optional<int> tag) {
  // The visit, the tag and the registration are in place before the creation hook, so script code
  // sees them from its first call. The container joins main_, pushed_ or covers_ only after this
  // method returns, so findPage does not yet find it there during the load and enter events.
  auto c = HeadlessHostImpl::makeWeaklyListed<HContainer>(host_, name);
  c->setVisit(host_.visits.open(name));
  if (tag) c->setTag(*tag);
  host_.registerContainer(c);
  bool made = host_.runtime && host_.runtime->callCreationHook(name, *c);
  // A page counts as native when there is no runtime, when the creation hook reports failure, or
  // when the hook leaves the container without a handler.
  c->native = !made || !c->hasHandler();
  c->fire("luaInit");
  c->fire("luaLoad");
  c->fire("luaEnter");
  if (c->native && name == "TeamPage") enterShipSlot(c);
  return c;
}

// Expects the caller to have taken the container off its stack already, so a lookup made from an
// exit event no longer finds it there. A null container or one already closed is ignored.
void HPageStack::closePage(const std::shared_ptr<HContainer>& c) {
  if (!c || !c->live) return;
  // The ship view is told to exit while the team page is still live and before the page's own
  // luaExit.
  if (c == shipSlotPage_) leaveShipSlot();
  c->fire("luaExit");
  // What the page still holds once its own exit has run, before the host's
  // clean-up below lets go of it: a page that left must hold nothing.
  host_.visits.exited(c->visit(), host_.heldBy(*c));
  c->fire("luaUnLoad");
  // Whatever of the visit acts from now on is a stray.
  host_.visits.left(c->visit());
  // The page's layout is unloaded with it.
  c->retireControls();
  // Cleared after both leaving events, which therefore still run on a live container. From here on
  // a second closePage on it does nothing.
  c->live = false;
  c->forgetRegistrations();
  host_.pageLeft();
}

// Called before the page is opened or closed, so the change stands in the recording ahead of
// whatever the page's events add.
void HPageStack::changed(const std::string& line) {
  host_.rec.add(host_.rec.pageChanges, Recording::Kind::Page, line);
  host_.visits.did(line);
}


void HPageStack::showPage(const std::string& name, std::optional<int> tag) {
  HeadlessHostImpl::Scope scope(host_);
  // The page already shown stays as it is, entered once.
  if (main_ && main_->live && main_->pageName() == name) return;
  changed("show " + name);
  auto old = main_;
  // The old page leaves fully before the new one opens: going from A to B records "show B", runs
  // A's exit and unload, then B's init, load and enter. During A's exit there is no main page, and
  // the local reference keeps A alive. Pushed pages and covers stay where they are.
  main_.reset();
  closePage(old);
  main_ = openPage(name, tag);
}

void HPageStack::pushPage(const std::string& name, std::optional<int> tag) {
  HeadlessHostImpl::Scope scope(host_);
  changed("push " + name);
  auto c = openPage(name, tag);
  pushed_.push_back(c);
}

// Shared by popPage and hideCover. A name that is not in the layer changes nothing and records
// nothing.
void HPageStack::closeTopmost(std::vector<std::shared_ptr<HContainer>>& layer, const std::string& name,
                              const std::string& verb) {
  HeadlessHostImpl::Scope scope(host_);
  // The topmost container of that page leaves.
  for (auto it = layer.rbegin(); it != layer.rend(); ++it) {
    if ((*it)->pageName() != name) continue;
    auto c = *it;
    // A reverse iterator's base lies one place past its element, hence the step. For A, B, A and
    // the name A, the match is index 2, its base is 3, and the next one's base is 2, the element
    // to erase. The erase invalidates the iterator, so the container is copied out first and the
    // loop ends here.
    layer.erase(std::next(it).base());
    changed(verb + " " + name);
    closePage(c);
    return;
  }
}

void HPageStack::popPage(const std::string& name) { closeTopmost(pushed_, name, "pop"); }

void HPageStack::popAllPage() {
  HeadlessHostImpl::Scope scope(host_);
  // The stack is tested again after each close, so a page pushed by an exit event is popped too.
  // With A below B the record reads "pop B", then "pop A".
  while (!pushed_.empty()) {
    auto c = pushed_.back();
    pushed_.pop_back();
    changed("pop " + c->pageName());
    closePage(c);
  }
}

void HPageStack::showCover(const std::string& name) {
  HeadlessHostImpl::Scope scope(host_);
  changed("cover " + name);
  covers_.push_back(openPage(name, std::nullopt));
}

void HPageStack::hideCover(const std::string& name) { closeTopmost(covers_, name, "uncover"); }

// --- what is showing

std::string HPageStack::getCurShowPageName() const { return main_ ? main_->pageName() : std::string{}; }

std::string HPageStack::getTopPageName() const { return pushed_.empty() ? std::string{} : pushed_.back()->pageName(); }

bool HPageStack::isPageShowing(const std::string& name) const { return findPage(name) != nullptr; }

host::PageContainer* HPageStack::getPageContainer(const std::string& page) { return findPage(page).get(); }

// Returns shared references in a fresh vector, so a caller can walk it while events change the
// stacks.
std::vector<std::shared_ptr<HContainer>> HPageStack::shownPages() const {
  std::vector<std::shared_ptr<HContainer>> out;
  if (main_) out.push_back(main_);
  out.insert(out.end(), pushed_.begin(), pushed_.end());
  out.insert(out.end(), covers_.begin(), covers_.end());
  return out;
}

std::vector<std::string> HPageStack::pushedNames() const {
  std::vector<std::string> out;
  for (const auto& c : pushed_) out.push_back(c->pageName());
  return out;
}

std::vector<std::string> HPageStack::coverNames() const {
  std::vector<std::string> out;
  for (const auto& c : covers_) out.push_back(c->pageName());
  return out;
}

// Needs no live check on the three stacks, because a container is taken off them before it is
// closed. If a page is both main and pushed, the pushed container is returned.
std::shared_ptr<HContainer> HPageStack::findPage(const std::string& name) const {
  for (auto it = pushed_.rbegin(); it != pushed_.rend(); ++it)
    if ((*it)->pageName() == name) return *it;
  if (main_ && main_->pageName() == name) return main_;
  for (auto it = covers_.rbegin(); it != covers_.rend(); ++it)
    if ((*it)->pageName() == name) return *it;
  // The main frame's container is found only once getMainFrameContainer has made it; a lookup does
  // not create it.
  if (name == "MainFrame" && mainFrameContainer_) return mainFrameContainer_;
  return findInstruction(name);
}

// --- the main frame's own nodes, menu items and the ship slot

host::Node& HPageStack::getInstructionNode() {
  if (!instructionNode_) instructionNode_ = std::make_shared<HNode>(host_, "instructionNode", host::NodeKind::Node);
  return *instructionNode_;
}

host::PageContainer* HPageStack::getMainFrameContainer() {
  // Made on first use; scenarios reach it as the page "MainFrame".
  if (!mainFrameContainer_) {
    mainFrameContainer_ = std::make_shared<HContainer>(host_, "MainFrame");
    mainFrameContainer_->loadCcbiFile("MainFrame.ccbi");
    host_.registerContainer(mainFrameContainer_);
  }
  return mainFrameContainer_.get();
}

void HPageStack::enterShipSlot(const std::shared_ptr<HContainer>& teamPage) {
  const host::Value slot = host_.board.getField("TeamShowIndex");
  const host::Value ship = host_.board.getField("mainPageShipEnhanceTag");
  const bool same = (slot.isNumber() && ship.isNumber() && slot.asNumber() == ship.asNumber()) ||
                    (slot.isString() && ship.isString() && slot.asString() == ship.asString());
  host::ScriptRuntime* runtime = host_.runtime;
  // Returning before shipSlotPage_ is set means closePage will not send an exit hook for a slot
  // that was never entered.
  if (!runtime || !same) return;
  shipSlotPage_ = teamPage;
  // The ship view's holder lives in the team page's own layout.
  if (teamPage->loadedLayout().empty()) teamPage->loadCcbiFile("TeamPage.ccbi");
  runtime->callGlobal("Global_NotifyEnterShipEnhancePage", {host::Value(static_cast<host::PageContainer*>(teamPage.get()))});
  runtime->callGlobal("Global_NotifyRefreshShipEnhancePage", {host::Value(static_cast<host::PageContainer*>(teamPage.get()))});
}

void HPageStack::leaveShipSlot() {
  // Cleared before the hook, so the slot already counts as left while the script runs.
  shipSlotPage_.reset();
  if (host_.runtime) host_.runtime->callGlobal("Global_NotifyExitShipEnhancePage", {});
}

void HPageStack::onMenuItemAction(const std::string& callback, host::PageContainer& container, std::optional<int> tag) {
  host_.log("onMenuItemAction " + container.pageName() + " " + callback +
            (tag ? " " + std::to_string(*tag) : std::string{}));
  auto* c = dynamic_cast<HContainer*>(&container);
  if (!c) return;
  auto keep = c->shared_from_this();
  // Set before the callback fires, so the handler can read which item was pressed.
  if (tag) c->setTag(*tag);
  // The native main page's frame buttons open the team page at that slot.
  if (c->native && c->pageName() == "MainPage" && callback == "onFrameButton" && tag) {
    // Must precede showPage: opening a native team page runs enterShipSlot, which reads this
    // field.
    host_.board.setField("TeamShowIndex", host::Value(*tag));
    showPage("TeamPage", std::nullopt);
    return;
  }
  c->fire(callback);
}

std::shared_ptr<HContainer> HPageStack::findInstruction(const std::string& layout) const {
  if (!instructionNode_) return nullptr;
  for (const auto& child : instructionNode_->getChildren())
    if (auto* h = dynamic_cast<HNode*>(child.get()))
      if (HContainer* owner = h->owner(); owner && owner->live && owner->asNode().get() == h && owner->pageName() == layout)
        return owner->shared_from_this();
  return nullptr;
}

void HPageStack::callPageMenuItem(const std::string& page, const std::string& item) {
  host_.log("MsgCallPageMenuItem " + page + " " + item);
  // Handled before findPage, so a main frame item goes to the global function even when the main
  // frame's container exists.
  if (page == "MainFrame") {
    if (host_.runtime) host_.runtime->callGlobal("MainFrame_" + item, {});
    return;
  }
  std::shared_ptr<HContainer> c = findPage(page);
  if (!c) {
    host_.log("MsgCallPageMenuItem: " + page + " is not showing");
    return;
  }
  c->fire(item);
}

// --- the driver's side

host::MainFrame& HeadlessHost::mainFrame() { return impl_->pages; }

// The hub tags its sub-pages before they see their first event.
void HeadlessHost::showPage(const std::string& name, std::optional<int> tag) { impl_->pages.showPage(name, tag); }
void HeadlessHost::pushPage(const std::string& name, std::optional<int> tag) { impl_->pages.pushPage(name, tag); }
void HeadlessHost::popPage(const std::string& name) { impl_->pages.popPage(name); }
void HeadlessHost::coverPage(const std::string& name) { impl_->pages.showCover(name); }
void HeadlessHost::uncoverPage(const std::string& name) { impl_->pages.hideCover(name); }

host::PageContainer* HeadlessHost::findPage(const std::string& name) { return impl_->pages.findPage(name).get(); }
// False means either that the page has a script handler or that no such page is found.
bool HeadlessHost::isNativePage(const std::string& name) const {
  auto c = impl_->pages.findPage(name);
  return c && c->native;
}
std::string HeadlessHost::mainPageName() const { return impl_->pages.getCurShowPageName(); }
std::string HeadlessHost::topPageName() const { return impl_->pages.getTopPageName(); }
std::vector<std::string> HeadlessHost::coverPages() const { return impl_->pages.coverNames(); }
std::vector<std::string> HeadlessHost::pushedPages() const { return impl_->pages.pushedNames(); }
std::vector<int> HeadlessHost::heldAtExit(const std::string& pageName) const {
  return impl_->visits.leftovers(pageName).opcodes;
}
std::vector<std::string> HeadlessHost::leftovers(const std::string& pageName) const {
  return impl_->visits.leftovers(pageName).all;
}
const std::vector<Stray>& HeadlessHost::strays() const { return impl_->visits.strays(); }
void HeadlessHost::clearStrays() { impl_->visits.clearStrays(); }
bool HeadlessHost::noTouchShown() const { return impl_->pages.isNoTouchShown(); }

}  // namespace headless
