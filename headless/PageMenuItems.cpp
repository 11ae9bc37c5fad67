// The host pressing a page's menu item for the feature layer, and the
// tutorial node above every page.
#include "headless/Impl.h"
#include "headless/Nodes.h"

namespace headless {

host::Node& HeadlessHostImpl::getInstructionNode() {
  if (!instructionNode_) instructionNode_ = std::make_shared<HNode>(*this, "instructionNode", host::NodeKind::Node);
  return *instructionNode_;
}

host::PageContainer* HeadlessHostImpl::getMainFrameContainer() {
  // Made on first use; scenarios reach it as the page "MainFrame".
  if (!mainFrameContainer_) {
    mainFrameContainer_ = std::make_shared<HContainer>(*this, "MainFrame");
    mainFrameContainer_->loadCcbiFile("MainFrame.ccbi");
    registerContainer(mainFrameContainer_);
  }
  return mainFrameContainer_.get();
}

// Runs the script's ship hooks for the team page, but only when the team page's slot field and the
// main page's ship tag name the same slot. Otherwise it returns before shipSlotPage_ or the layout
// is touched.
void HeadlessHostImpl::enterShipSlot(const std::shared_ptr<HContainer>& teamPage) {
  const host::Value slot = getField("TeamShowIndex");
  const host::Value ship = getField("mainPageShipEnhanceTag");
  // Both fields must be numbers or both strings to match: 2 and 2 agree, while 2 and the text "2"
  // do not.
  const bool same = (slot.isNumber() && ship.isNumber() && slot.asNumber() == ship.asNumber()) ||
                    (slot.isString() && ship.isString() && slot.asString() == ship.asString());
  if (!runtime || !same) return;
  shipSlotPage_ = teamPage;
  // The ship view's holder lives in the team page's own layout.
  if (teamPage->loadedLayout().empty()) teamPage->loadCcbiFile("TeamPage.ccbi");
  runtime->callGlobal("Global_NotifyEnterShipEnhancePage", {host::Value(static_cast<host::PageContainer*>(teamPage.get()))});
  runtime->callGlobal("Global_NotifyRefreshShipEnhancePage", {host::Value(static_cast<host::PageContainer*>(teamPage.get()))});
}

void HeadlessHostImpl::leaveShipSlot() {
  shipSlotPage_.reset();
  if (runtime) runtime->callGlobal("Global_NotifyExitShipEnhancePage", {});
}

void HeadlessHostImpl::onMenuItemAction(const std::string& callback, host::PageContainer& container,
                                         std::optional<int> tag) {
  log("onMenuItemAction " + container.pageName() + " " + callback + (tag ? " " + std::to_string(*tag) : std::string{}));
  auto* c = dynamic_cast<HContainer*>(&container);
  if (!c) return;
  // The callback may make the host drop this page, so a shared reference keeps the container alive
  // until the call returns.
  auto keep = c->shared_from_this();
  if (tag) c->setTag(*tag);
  // The native main page's frame buttons open the team page at that slot.
  if (c->native && c->pageName() == "MainPage" && callback == "onFrameButton" && tag) {
    // Stored before the page opens, because enterShipSlot compares this field with the ship tag.
    setField("TeamShowIndex", host::Value(*tag));
    showPage("TeamPage", std::nullopt);
    return;
  }
  c->fire(callback);
}

// Searches the direct children of the tutorial node. A child counts when it is the root node of a
// container that is still live and has the wanted page name; the first such child wins.
std::shared_ptr<HContainer> HeadlessHostImpl::findInstruction(const std::string& layout) const {
  if (!instructionNode_) return nullptr;
  for (const auto& child : instructionNode_->getChildren())
    if (auto* h = dynamic_cast<HNode*>(child.get()))
      if (HContainer* owner = h->owner(); owner && owner->live && owner->asNode().get() == h && owner->pageName() == layout)
        return owner->shared_from_this();
  return nullptr;
}

void HeadlessHostImpl::callPageMenuItem(const std::string& page, const std::string& item) {
  log("MsgCallPageMenuItem " + page + " " + item);
  // The main frame answers through a global function, so item "onX" calls "MainFrame_onX" and no
  // container is looked up. Without a runtime the press is just logged.
  if (page == "MainFrame") {
    if (runtime) runtime->callGlobal("MainFrame_" + item, {});
    return;
  }
  std::shared_ptr<HContainer> c = findPage(page);
  if (!c) {
    log("MsgCallPageMenuItem: " + page + " is not showing");
    return;
  }
  c->fire(item);
}

}  // namespace headless
