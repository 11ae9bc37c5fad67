#pragma once
// Engine pieces a page builds itself beside its layout: a layer that takes
// the touches over an area, skeletal animation figures, and the blend mode of
// a sprite drawn as a flashing copy of another.
#include <functional>
#include <memory>
#include <string>

#include "Geometry.h"
#include "Nodes.h"

namespace host {

enum class TouchEvent { Began, Moved, Ended, Cancelled };

// A skeletal animation figure (SpineContainer) made from a file path and a
// skeleton name.
class SpineContainer : public virtual Node {
 public:
  // Plays an animation on a track; loop -1 repeats it forever.
  virtual void runAnimation(int track, const std::string& animation, int loop) = 0;
};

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
  virtual std::shared_ptr<SpineContainer> createSpineContainer(const std::string& path, const std::string& name) = 0;
  virtual void setBlendFunc(Sprite& sprite, int source, int destination) = 0;
};

}  // namespace host
