#pragma once
// Skeletal animations: a skeleton made from its file and name, whose node a
// page places like any other, and which runs one named animation per track.
#include <functional>
#include <memory>
#include <string>

#include "Nodes.h"

namespace host {

class SpineContainer {
 public:
  // Gets the track whose animation is reported.
  using TrackListener = std::function<void(int track)>;

  virtual ~SpineContainer() = default;
  // The node that shows the skeleton; the page adds it where it belongs.
  virtual std::shared_ptr<Node> node() = 0;
  // loopCount -1 runs the animation for ever.
  virtual void runAnimation(int track, const std::string& animation, int loopCount) = 0;
  // Every running track ends, and its end is reported before this returns.
  virtual void stopAllAnimations() = 0;
  // The end of a track's animation, run out or stopped; an empty listener
  // drops the one set before.
  virtual void setAnimationEndListener(TrackListener listener) = 0;
  // One pass of a looping track's animation completed.
  virtual void setLoopCompleteListener(TrackListener listener) = 0;
};

class SpineFactory {
 public:
  virtual ~SpineFactory() = default;
  // nullptr when the host cannot make the skeleton.
  virtual std::shared_ptr<SpineContainer> create(const std::string& path, const std::string& name) = 0;
};

}  // namespace host
