#pragma once
// The grade view: the held cargo grade, what a full cargo of each grade
// carries, the paid grade refresh and the escort start. It keeps nothing of
// its own; it reads and writes the home page's state.
#include <string>

#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace modes {

class TransportMinePage;

class TransportMineViewPage final : public fl::Module {
 public:
  static constexpr const char* kName = "TransportMineViewPage";
  static constexpr const char* kLayout = "yunbaoview.ccbi";

  // The reward slot of a grade: D and S share slot 1, A to C take 2 to 4; 0 outside 1 to 5.
  static int slotOf(int quality) {
    if (quality < 1 || quality > 5) return 0;
    return quality >= 4 ? 1 : quality + 1;
  }
  // Seconds left cut down to a whole multiple of 10.
  static std::int64_t tens(std::int64_t seconds) { return seconds - seconds % 10; }

  explicit TransportMineViewPage(fl::FeatureLayer& layer);

 private:
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void onRefreshQualityView(host::PageContainer& c);
  void onRefreshQuality(host::PageContainer& c);
  void declareAnswers();
  void close(host::PageContainer& c);

  fl::FeatureLayer& layer_;
  // The home page owns the state this view reads and writes.
  TransportMinePage& home_;
  // The escort quality before the refresh answer being taken (its records
  // replace it; the message compares the two).
  int qualityBefore_ = 0;
  fl::Answers answers_{layer_, kName};
  fl::Presses presses_{layer_, kName};
  fl::Guard guard_;
};

}  // namespace modes
