#pragma once
// The share-for-gold page and the two follow pages: sharing a text with the
// player's invitation code for gold with a cool-down, following the game's
// social page for a reward, and opening the chat app at the game's account.
#include <string>

#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace events {

class WeChatShare final : public fl::Module {
 public:
  static constexpr const char* kName = "WeChatShare";
  static constexpr int USER_PROPERTY_TYPE = 10;
  static constexpr int USER_PROPERTY_GOLD_COINS = 1001;
  static constexpr const char* kCountdown = "WeChatShareLeftTime";

  explicit WeChatShare(fl::FeatureLayer& layer);

  // The cool-down of the latest answer that carried one.
  struct Data {
    double leftTime = 0;
  } WeChatShareData;
  std::string inviteCode;
  bool hasData = false;

 private:
  fl::LifeCycle lifeCycle();
  void onExecute(host::PageContainer& c);
  void declareAnswers();
  void restartCountdown(double seconds);
  void onShare();
  void analytics(const char* what);

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  fl::Guard guard_;
};

class FollowFBPage final : public fl::Module {
 public:
  static constexpr const char* kName = "FollowFBPage";
  enum EnumButtonState {
    FOLLOWFB_STATE_NONE = 0,
    FOLLOWFB_STATE_TOUCH = 1,
    FOLLOWFB_STATE_GETREWARD = 2,
    FOLLOWFB_STATE_FINISH = 3,
  };
  // The setting that holds the web address of the game's social page.
  static constexpr const char* kAddressSetting = "FollowFBPageUrl";
  // What a state request on its way is kept under.
  static constexpr const char* kStateKey = "the follow state";

  explicit FollowFBPage(fl::FeatureLayer& layer);

  int state = FOLLOWFB_STATE_NONE;

 private:
  fl::LifeCycle lifeCycle();
  void requestButtonState();
  void declareAnswers();
  void openSocialPage();

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  fl::Guard guard_;
};

class AttentionWXPage final : public fl::Module {
 public:
  static constexpr const char* kName = "AttentionWXPage";
  explicit AttentionWXPage(fl::FeatureLayer& layer);

 private:
  fl::LifeCycle lifeCycle();

  fl::FeatureLayer& layer_;
  fl::Presses presses_;
  fl::Guard guard_;
};

}  // namespace events
