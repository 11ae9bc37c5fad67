#pragma once
// A page that exists only for the scenarios: a title whose point size a
// press sets, as the feature pages will set theirs, and a feed of unnamed
// lines in the fonts a page can make them in. "onBigTitle" sets the title
// (mTitle) to the board value "TestFontPage.size" (30 without one);
// "onFeed" puts three lines in mFeed from the top down: "Gold" in the bitmap
// font "Lang/heiOutline24.fnt" in 255,215,0, "Note" in Helvetica 18,
// hidden, and "Plain", a plain label given the size 16.
#include "framework/FeatureLayer.h"
#include "framework/runtime/Guard.h"

namespace testpages {

class TestFontPage final : public fl::Module {
 public:
  static constexpr const char* kName = "TestFontPage";
  explicit TestFontPage(fl::FeatureLayer& layer);

 private:
  void onFunction(const std::string& event, host::PageContainer& c);
  void feed(host::PageContainer& c);

  fl::FeatureLayer& layer_;
  fl::Guard guard_;
};

}  // namespace testpages
