#pragma once
// The lucky compass (ContLoginTwoInfoPage): a login-streak draw of the hub.
// The server keeps the streak and the draws left and decides where a draw
// lands; the page shows the slots, plays the landing slot's timeline under the
// touch block and lists the prize once it ends.
#include <map>
#include <optional>
#include <string>

#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/common/Common.h"
#include "framework/pages/TouchBlock.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace events {

class LuckyCompassPage final : public fl::Module {
 public:
  static constexpr const char* kName = "ContLoginTwoInfoPage";
  static constexpr int SOUL_TYPE = 32;
  // The compass's slots ("mFace1" to "mFace12") as the layout binds them.
  static constexpr int kSlots = 12;

  struct Slot {
    int rewardId = 0;
    int rewardType = 0;
    std::optional<int> rewardCount, dayCount;
  };
  // ContLoginTwoInfo: kept while the module is loaded, across visits.
  struct State {
    int version = 1;
    bool isInAnimation = false;
    fl::RewardItem rewardItem;
    std::map<int, Slot> itemInfo;
    int loginDayCount = 0;
    int surplusExtractCount = 0;
  };

  explicit LuckyCompassPage(fl::FeatureLayer& layer);
  const State& state() const { return state_; }

  // The timeline of a slot: two digits at least ("07", "12").
  static std::string timelineOf(int slot);

 private:
  fl::LifeCycle lifeCycle();
  void declareAnswers();
  void draw(host::PageContainer& c);
  void showStatus(int status);
  void showSlot(int n);

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  State state_;
  // Up while the needle turns.
  fl::pages::TouchBlock touch_;
  fl::Guard guard_;
};

}  // namespace events
