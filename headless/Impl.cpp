#include "headless/Impl.h"

#include "headless/HeadlessHandBuiltNodes.h"
#include "headless/HeadlessSceneEffects.h"

namespace headless {

HeadlessHostImpl::HeadlessHostImpl() = default;

HeadlessHostImpl::~HeadlessHostImpl() {
  // Containers first: their handlers may refer to the feature layer's pages.
  pages.releaseAll();
}

void HeadlessHostImpl::dropWhatLeftPagesHeld() {
  pageLeft_ = false;
  prune(containers_, containersPruneAt_);
  packets.dropFreed();
  if (handBuilt_) handBuilt_->dropFreed();
  if (sceneEffects_) sceneEffects_->dropFreed();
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

}  // namespace headless
