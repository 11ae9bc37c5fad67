#pragma once
// The main frame's no-touch layer as one page holds it. A page puts it up for
// a request or a timeline and must lift it on every path (answer, failure,
// leaving); lifting only what this page put up keeps those paths safe to
// take twice.
namespace fl {
class FeatureLayer;
}

namespace fl::pages {

class TouchBlock {
 public:
  // Puts the block up unless this page already has.
  void block(FeatureLayer& layer);
  // Lifts the block if this page put it up.
  void lift(FeatureLayer& layer);
  bool up() const { return up_; }

 private:
  bool up_ = false;
};

// Lifts the no-touch layer whoever put it up: for a page that opens on a
// frame an earlier page may have left blocked, and frees its player first.
void freeTouches(FeatureLayer& layer);

}  // namespace fl::pages
