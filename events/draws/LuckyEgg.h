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
#include "framework/FeatureLayer.h"
#include "framework/runtime/Guard.h"

namespace events {

class LuckyEggPage final : public fl::Module {
 public:
  static constexpr const char* kName = "LuckyEggPage";
  static constexpr int OPCODE_LUCKY_EGG_INFO_C = 437;
  static constexpr int OPCODE_LUCKY_EGG_INFO_RET_S = 438;
  static constexpr int OPCODE_LUCKY_EGG_START_POUND_C = 439;
  static constexpr int OPCODE_LUCKT_EGG_START_POUND_RET_S = 440;
  static constexpr int OPCODE_LUCKY_EGG_POUND_C = 441;
  static constexpr int OPCODE_LUCKY_EGG_POUND_RET_S = 442;
  static constexpr int OPCODE_LUCKY_EGG_POUND_REWARD_RET_S = 444;
  static constexpr int OPCODE_LUCKY_EGG_REFRESH_C = 445;
  static constexpr int OPCODE_LUCKY_EGG_REFRESH_RET_S = 446;
  static constexpr int OPCODE_LUCKY_EGG_GET_LEVEL_BOX_C = 447;
  static constexpr int OPCODE_LUCKY_EGG_GET_LEVEL_BOX_RET_S = 448;
  static constexpr int OPCODE_LUCKY_EGG_GET_LEVEL_BOX_REWARD_RET_S = 450;
  static constexpr int OPCODE_LUCKY_EGG_ONE_KEY_C = 2127;
  static constexpr int OPCODE_LUCKY_EGG_ONE_KEY_RET_S = 2128;
  static constexpr int USER_PROPERTY = 11001;
  static constexpr int GOLD_ID = 1001;
  // Shared with the lottery, whose help text lives under the same key.
  static constexpr int kAdventureId = 40;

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
  void onFunction(const std::string& event, host::PageContainer& c);
  void onReceivePacket(host::PageContainer& c);
  void takeIn(const LuckyEgg_pb::OPLuckyEggRet& record);
  void draw(host::PageContainer& c);
  void tick();
  void onEgg(host::PageContainer& c, int k);
  void onBox(host::PageContainer& c, int k);
  void showPrizes(const std::vector<const LuckyEgg_pb::OPLuckyEggRet::RewardItem*>& prizes);
  void showBoxPrizes(int box);
  void takeRewardPush(host::PageContainer& c);
  bool roundOn() const { return info.record.ongoing(); }
  bool allSmashed() const { return info.alreadyBrokePositionNum >= info.record.rewarditemlist_size(); }
  void startAnimation(host::PageContainer& c, const char* timeline);

  fl::FeatureLayer& layer_;
  std::string helpKey_, coolTimeKey_;
  host::PageContainer* timeContainer_ = nullptr;
  fl::Guard guard_;
};

}  // namespace events
