#include "headless/Impl.h"

#include "headless/HeadlessHandBuiltNodes.h"
#include "headless/HeadlessSceneEffects.h"

#include <memory>
#include <set>
#include <vector>

namespace headless {

HeadlessHostImpl::HeadlessHostImpl() = default;

namespace {
// Stops, unplayed, what runs on a node and on every node under it.
void stopActionsUnder(host::Node& node) {
  node.stopAllActions();
  for (const auto& child : node.getChildren())
    if (child) stopActionsUnder(*child);
}
}  // namespace

HeadlessHostImpl::~HeadlessHostImpl() {
  // A run may end while a page's action is under way, and an action whose
  // callback holds its node (or one above it) would keep that node and all
  // under it for ever once the pages let go. The layer is gone by now, so
  // nothing is played: what runs on the scenes still alive just stops.
  {
    std::vector<std::shared_ptr<HContainer>> alive;
    for (const auto& w : containers_)
      if (auto c = w.lock()) alive.push_back(std::move(c));
    for (const auto& c : alive)
      if (auto root = c->asNode()) stopActionsUnder(*root);
    stopActionsUnder(pages.getInstructionNode());
    // And the nodes in no scene, kept by nothing but what they run.
    actions.stopAll();
  }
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

Leftovers HeadlessHostImpl::heldBy(HContainer& page) const {
  Leftovers held;
  std::vector<std::string>& out = held.all;
  const Visit* visit = page.visit().get();
  if (!visit) return held;
  for (const auto& w : containers_) {
    auto c = w.lock();
    if (!c || !c->live || c->visit().get() != visit) continue;
    const std::string where = c.get() == &page ? "" : " on " + describe(c.get());
    std::set<int> opcodes, messages;
    c->collectPackets(opcodes);
    c->collectMessages(messages);
    for (int op : opcodes) out.push_back("opcode " + std::to_string(op) + where);
    if (c.get() == &page) held.opcodes.assign(opcodes.begin(), opcodes.end());
    for (int type : messages) out.push_back("message " + std::to_string(type) + where);
  }
  clocks.collectMadeBy(*visit, out);
  packets.collectMadeBy(*visit, out);
  bus.collectMadeBy(*visit, out);
  actions.collectMadeBy(*visit, page, out);
  return held;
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
