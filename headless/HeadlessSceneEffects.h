#pragma once
// The headless host's touch layers and blend modes: a touch layer keeps its
// handler so that a test can swipe across it, and a blend mode is kept on the
// sprite.
#include <map>
#include <memory>
#include <string>

#include "host/SceneEffects.h"

namespace headless {

class HeadlessHostImpl;

class HSceneEffects final : public host::SceneEffects {
 public:
  explicit HSceneEffects(HeadlessHostImpl& host) : host_(host) {}

  std::shared_ptr<host::Layer> createTouchLayer(host::Size size, TouchHandler handler) override;
  void setBlendFunc(host::Sprite& sprite, int source, int destination) override;

  // A touch from the middle of the first touch layer under root, moved dx
  // units sideways and lifted there; false when root holds no touch layer.
  bool swipe(host::Node& root, float dx);
  // Lets go of the handlers of touch layers that are gone.
  void dropFreed();

 private:
  HeadlessHostImpl& host_;
  std::map<const host::Node*, std::pair<std::weak_ptr<host::Node>, TouchHandler>> layers_;
};

}  // namespace headless
