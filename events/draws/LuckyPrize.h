#pragma once
// The lucky prize: ten prize slots of a plain or a high pool, a draw that
// spins to the won slot, the lucky points against what a draw takes, the
// countdowns to the end of drawing and of the event, and the ranking.
#include <optional>
#include <string>
#include <vector>

#include "LuckyDraw_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"
#include "framework/pages/TouchBlock.h"

namespace events {

class LuckyPrize final : public fl::Module {
 public:
  static constexpr const char* kName = "LuckyPrize";
  static constexpr int kPoolSize = 10;
  static constexpr int kAdventureId = 36;
  static constexpr int kPlain = 1;
  static constexpr int kHigh = 2;
  static constexpr const char* kLastTimeKey = "LuckyPrizeLastTime";
  static constexpr const char* kShowTimeKey = "LuckyPrizeShowTime";

  struct AdventureInfo {
    int adventureId = kAdventureId;
    int version = 1;
    int drawType = kPlain;
    std::vector<LuckyDraw_pb::ItemInfo> pool;
    int tag = 0;
    std::optional<int> lastTime, lastShowTime;
    int luckyPoint = 0;
    int needPoint = 0;
    std::optional<std::string> help, contentHeadTitle, contentTailTitle;
  };
  enum class Animation { none, drawDone };
  struct Status {
    bool btnClicked = false;
    Animation animation = Animation::none;
    bool canShowAni = false;
    int rewardIndex = 0;
    bool isFirstEnter = true;
  };

  explicit LuckyPrize(fl::FeatureLayer& layer);

  const AdventureInfo& adventureInfo() const { return info_; }
  const Status& status() const { return status_; }

  // The first of the ten slots holding the same prize as the one won; 1
  // when none does.
  static int winningSlot(const std::vector<LuckyDraw_pb::ItemInfo>& pool,
                         const UserRewardInfo_pb::OPRewardInfoRet::RewardInfo* won);

 private:
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void onExecute(host::PageContainer& c);
  void onAnimationDone(host::PageContainer& c);
  void declareAnswers();
  void declarePresses();
  void sendPoolRequest(int type);
  void takePool(const LuckyDraw_pb::OPluckyDrawInfoRet& m);
  // What a draw gives the player (taken once, whichever visit asked), and
  // the spin that shows it on the visit that asked.
  void takeDraw(const LuckyDraw_pb::OPLuckyDrawRet& m);
  void showDraw(const LuckyDraw_pb::OPLuckyDrawRet& m);
  void redraw(host::PageContainer& c);
  void setTabs(host::PageContainer& c);
  void chooseType(host::PageContainer& c, int type);
  void openRank(host::PageContainer& c);
  void onDraw(host::PageContainer& c);
  void showPrizeItemInfo(int slot);
  void analytics(const std::string& description, int tag);

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  AdventureInfo info_;
  Status status_;
  fl::pages::TouchBlock touch_;
  fl::Guard guard_;
};

}  // namespace events
