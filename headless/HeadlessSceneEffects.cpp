/*
 * Keeps a handler for each touch layer it makes and plays a three-step touch on one of them. A
 * swipe searches the tree under a node for a registered layer and calls its handler directly, with
 * points worked out from the layer's size. Both host entry points reach the one service, made on
 * first use.
 */
#include "headless/HeadlessSceneEffects.h"

#include <vector>

#include "headless/HeadlessHost.h"
#include "headless/Impl.h"

namespace headless {

std::shared_ptr<host::Layer> HSceneEffects::createTouchLayer(host::Size size, TouchHandler handler) {
  dropFreed();
  auto n = std::make_shared<HNode>(host_, "", host::NodeKind::Layer);
  n->setContentSize(size);
  n->setAnchorPoint({0, 0});
  n->setTouchEnabled(true);
  layers_[n.get()] = {n, std::move(handler)};
  return n;
}

void HSceneEffects::dropFreed() { HeadlessHostImpl::dropExpiredEntries(layers_); }

void HSceneEffects::setBlendFunc(host::Sprite& sprite, int source, int destination) {
  if (auto* n = dynamic_cast<HNode*>(&sprite)) n->blendFunc = {source, destination};
}

bool HSceneEffects::swipe(host::Node& root, float dx) {
  std::vector<host::Node*> todo{&root};
  while (!todo.empty()) {
    host::Node* n = todo.back();
    todo.pop_back();
    auto it = layers_.find(n);
    // The map is keyed by bare address, which a new node may reuse, so an entry counts only while
    // its own layer lives.
    if (it != layers_.end() && !it->second.first.expired()) {
      // The handler may rebuild the page and free the layer: keep both.
      std::shared_ptr<host::Node> keep = it->second.first.lock();
      TouchHandler handler = it->second.second;
      const host::Size size = n->getContentSize();
      const host::Point from{size.width / 2, size.height / 2};
      // On a 200 by 100 layer with dx -60 the points are (100,50), (70,50) and (40,50); a refused
      // Began ends the touch, yet swipe still returns true.
      if (handler && handler(host::TouchEvent::Began, from)) {
        handler(host::TouchEvent::Moved, {from.x + dx / 2, from.y});
        handler(host::TouchEvent::Ended, {from.x + dx, from.y});
      }
      return true;
    }
    // Taken from the back, so the last child's subtree is searched first.
    for (auto& child : n->getChildren()) todo.push_back(child.get());
  }
  return false;
}

// --- the host's accessor and the driver surface

namespace {

HSceneEffects& effects(HeadlessHostImpl& impl) {
  if (!impl.sceneEffects_) impl.sceneEffects_ = std::make_shared<HSceneEffects>(impl);
  return *impl.sceneEffects_;
}

}  // namespace

host::SceneEffects& HeadlessHost::sceneEffects() { return effects(*impl_); }

bool HeadlessHost::swipe(host::PageContainer& page, float dx) {
  HeadlessHostImpl::Scope scope(*impl_);
  return effects(*impl_).swipe(*page.asNode(), dx);
}

}  // namespace headless
