#pragma once
// The lucky eggs (LuckyEggPage): a round hides the board's prizes under eggs,
// which the player smashes one by one or all at once for lucky dots; a
// refresh brings new prizes for a price; level boxes open as the event's
// lucky dots pass their thresholds. The server owns every rule.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "LuckyEgg_pb.pb.h"
#include "UserRewards_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/pages/TouchBlock.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace events {

class LuckyEggPage final : public fl::Module {
 public:
  static constexpr const char* kName = "LuckyEggPage";
  static constexpr int USER_PROPERTY = 11001;
  static constexpr int GOLD_ID = 1001;
  // Shared with the lottery, whose help text lives under the same key.
  static constexpr int kAdventureId = 40;
  // The egg positions ("onFrame1" ...) and level boxes ("onEncBox1" ...) the
  // layout can bind: one digit each names its position, so at most nine of
  // each; the round's record says how many are in play.
  static constexpr int kEggs = 9;
  static constexpr int kBoxes = 9;

  // AdventureInfo.
  struct AdventureInfo {
    int version = 1;
    int bNeedUpdate = 1;
    bool isLuckyEggShowAni = false;
  } adventureInfo;

  // LuckyEggInfo: the last state record taken in, with its sets.
  struct Info {
    LuckyEgg_pb::OPLuckyEggRet record;
    std::string helpContent;
    std::set<int> claimedBoxes;
    std::set<int> smashed;
    int alreadyBrokePositionNum = 0;
  } info;

  explicit LuckyEggPage(fl::FeatureLayer& layer);

  // The bar's horizontal scale, 14 for full: each box owns an equal share
  // that fills linearly between two thresholds; 0 without thresholds.
  static double barScale(const std::vector<int>& thresholds, std::int64_t luckyDot);

 private:
  fl::LifeCycle lifeCycle();
  void declareAnswers();
  void declarePresses();
  void takeIn(const LuckyEgg_pb::OPLuckyEggRet& record);
  void draw(host::PageContainer& c);
  void tick();
  // Whether a tap's request that changes the round (a start, a smash-all, a
  // refresh; with `eggsToo` an egg's smash as well) is on its way: a tap that
  // reads the round then sends and shows nothing, as it would have waited.
  bool roundChanging(bool eggsToo) const;
  void onEgg(int k);
  void onBox(int k);
  void showPrizes(const std::vector<const LuckyEgg_pb::OPLuckyEggRet::RewardItem*>& prizes);
  void showBoxPrizes(int box);
  // A reward push: what it gives reaches the player's data; its list shows
  // on the page that stands.
  void applyRewardPush(const UserRewards_pb::OPUserRewardRet& m);
  void listRewardPush(const UserRewards_pb::OPUserRewardRet& m);
  // What a refresh the server took gives and takes: its price, the round's
  // end, the new prizes and the next price.
  void takeRefresh(const LuckyEgg_pb::OPRefreshRet& m);
  // The page drawn again from the held record, while it stands.
  void redraw();
  static bool smashFailed(const LuckyEgg_pb::OPGetRewardRet& m);
  static int boxOf(const LuckyEgg_pb::OPBoxRet& m, const LuckyEgg_pb::OPBox* asked);
  bool roundOn() const { return info.record.ongoing(); }
  bool allSmashed() const { return info.alreadyBrokePositionNum >= info.record.rewarditemlist_size(); }
  void startAnimation(host::PageContainer& c, const char* timeline);

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  std::string helpKey_, coolTimeKey_;
  host::PageContainer* timeContainer_ = nullptr;
  // Up while a smashing timeline plays.
  fl::pages::TouchBlock touch_;
  fl::Guard guard_;
};

}  // namespace events
