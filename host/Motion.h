#pragma once
// Motions the engine offers besides plain actions: a scroll view's content
// offset moved over a time and whether the player is dragging it, and a
// node moved with eased progress. A host node offers them by also being one
// of these; a page asks with dynamic_cast and falls back to a jump or a
// plain move when the host lacks them.
#include <functional>

#include "Geometry.h"

namespace host {

class ScrollMotion {
 public:
  virtual ~ScrollMotion() = default;
  // Moves the content offset to the point over the time.
  virtual void setContentOffsetInDuration(Point p, float seconds) = 0;
  // True while the player's finger drags the view.
  virtual bool isDragging() const = 0;
};

class EasedMotion {
 public:
  virtual ~EasedMotion() = default;
  // Moves the node by the offset over the time, its progress eased by the
  // rate: a slow start (easeIn: t^rate) or a slow end (t^(1/rate)); then
  // calls done. Stopping the node's actions drops the move and done.
  virtual void runEasedMoveBy(double seconds, Point by, float rate, bool easeIn, std::function<void()> done) = 0;
};

}  // namespace host
