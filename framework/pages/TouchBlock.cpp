/*
 * Shows and hides the main frame's no-touch layer; up_ makes a repeated block or lift do nothing,
 * while freeTouches ignores that flag.
 */
#include "framework/pages/TouchBlock.h"

#include "framework/FeatureLayer.h"

namespace fl::pages {

void TouchBlock::block(FeatureLayer& layer) {
  if (up_) return;
  up_ = true;
  layer.host().mainFrame().showNoTouch();
}

void TouchBlock::lift(FeatureLayer& layer) {
  if (!up_) return;
  up_ = false;
  layer.host().mainFrame().hideNoTouch();
}

void freeTouches(FeatureLayer& layer) { layer.host().mainFrame().hideNoTouch(); }

}  // namespace fl::pages
