// The host pressing a page's menu item for the feature layer, and the
// tutorial node above every page.
#include "headless/Impl.h"
#include "headless/Nodes.h"

namespace headless {

host::Node& HeadlessHostImpl::getInstructionNode() {
  if (!instructionNode_) instructionNode_ = std::make_shared<HNode>(*this, "instructionNode", host::NodeKind::Node);
  return *instructionNode_;
}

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
