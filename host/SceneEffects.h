#pragma once
// Engine pieces a page builds itself beside its layout: a layer that takes
// the touches over an area and the blend mode of a sprite drawn as a flashing
// copy of another (skeletal figures: SpineFactory).
#include <functional>
#include <memory>
#include <string>

#include "Geometry.h"
#include "Nodes.h"

namespace host {

enum class TouchEvent { Began, Moved, Ended, Cancelled };

// OpenGL blend factors that pages name.
enum BlendFactor { GL_ONE = 1, GL_DST_ALPHA = 0x0304 };

class SceneEffects {
 public:
  // The handler gets every touch with its location in view coordinates; on
  // Began it says whether it takes the touch (the later events follow only
  // then).
  using TouchHandler = std::function<bool(TouchEvent, Point)>;
  virtual ~SceneEffects() = default;
  virtual std::shared_ptr<Layer> createTouchLayer(Size size, TouchHandler handler) = 0;
  virtual void setBlendFunc(Sprite& sprite, int source, int destination) = 0;
};

}  // namespace host
