#pragma once
// The goddess feedback event: the player gives flowers earned by recharging
// to four goddesses; each give raises her intimacy and brings a gift, shown
// once the give animation has played. And its static help popup.
#include <map>

#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/pages/TouchBlock.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace events {

class GoddessFeedback final : public fl::Module {
 public:
  static constexpr const char* kName = "GoddessFeedback";
  // The layout has slots for four goddesses.
  static constexpr int kSlots = 4;
  // The give buttons a tap may name: the layout's four, and those of the ids
  // past them that the answer's records may carry (kept but not drawn).
  static constexpr int kGiveButtons = 9;

  explicit GoddessFeedback(fl::FeatureLayer& layer);

  struct Goddess {
    std::int64_t count = 0;
    std::int64_t needInit = 0;
    std::int64_t consume = 0;
  };
  std::map<int, Goddess> mIntimate{{1, {0, 1, 1}}, {2, {0, 20, 5}}, {3, {0, 30, 20}}, {4, {0, 100, 50}}};

  bool mIsInitData = false;
  bool mIsFirstIn = true;
  int mLastInitDay = 0;
  std::int64_t mCurrFlower = 0;
  int mCurrGiveId = 1;
  bool mHasReq = false;
  bool mShowAni = false;
  bool mShowGiftPop = false;

 private:
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void onExit();
  void declareAnswers();
  void onGive(int id);
  void onAnimationDone();
  void showContent(host::PageContainer& c);
  int highestId() const { return mIntimate.empty() ? 0 : mIntimate.rbegin()->first; }

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  // Up while a give animation plays.
  fl::pages::TouchBlock touch_;
  fl::Guard guard_;
};

class GoddessFeedbackHelpPage final : public fl::Module {
 public:
  static constexpr const char* kName = "GoddessFeedbackHelpPage";
  explicit GoddessFeedbackHelpPage(fl::FeatureLayer& layer);

 private:
  fl::LifeCycle lifeCycle();

  fl::FeatureLayer& layer_;
  fl::Presses presses_;
  fl::Guard guard_;
};

}  // namespace events
