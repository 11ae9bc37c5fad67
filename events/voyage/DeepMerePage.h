#pragma once
// The DeepMere event on the activity hub: explores that draw from four
// islands' pools for diamonds or for free, the term's bonus and rare items,
// a ticker of players' awards, a preview of each island's pool, and the
// score shop (the treasure room).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DeepMere_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"
#include "framework/runtime/Guard.h"
#include "framework/pages/TouchBlock.h"

namespace events {

// The score and shop rows every shop record replaces, and the islands' pools
// of the last successful init answer; shared with the room and the preview.
struct DeepMereShared {
  int score = 0;
  std::optional<std::vector<DeepMere_pb::ShopItem>> items;
  std::vector<DeepMere_pb::RewardPool> pools;
  void takeShop(const DeepMere_pb::OPDeepMereShopInfoRet& m) {
    // A record without a score leaves the held one.
    if (m.has_score()) score = m.score();
    items.emplace(m.shopinfo().begin(), m.shopinfo().end());
  }
};

class DeepMerePage final : public fl::Module {
 public:
  static constexpr const char* kName = "DeepMerePage";
  static constexpr const char* kLeftTime = "DEEP_MERE_LEFT_TIME";
  static constexpr const char* kLeftShowTime = "DEEP_MERE_LEFT_SHOW_TIME";
  // Island picture to pool position; its own inverse, so it also names the
  // island timeline of a drawn pool.
  static constexpr int treasureMap[5] = {0, 2, 1, 3, 4};
  enum RefreshType { All = 0, Withou_ScrollView = 1 };

  explicit DeepMerePage(fl::FeatureLayer& layer);

  DeepMereShared& shared() { return shared_; }
  // "@DeepMereError" followed by the negated status.
  static std::string errorKey(int status) { return "@DeepMereError" + std::to_string(-static_cast<long long>(status)); }

 private:
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void onExecute(host::PageContainer& c);
  void declareAnswers();
  void onReceiveMessage(host::PageContainer& c);
  void onAnimationDone(host::PageContainer& c);
  void onPacketError(host::PageContainer& c);
  void requestInitInfo();
  void explore(bool best);
  // What the init and explore answers say of the player and the event, kept
  // by the module, and what they show.
  void recordInitInfo(const DeepMere_pb::OPDeepMereInitRet& m);
  void recordExplore(const DeepMere_pb::OPDeepMereExploreRet& m);
  // Whether an explore of the page's is still owed an answer.
  bool exploreOwed() const;
  void onReceiveInitInfo(host::PageContainer& c, const DeepMere_pb::OPDeepMereInitRet& m);
  void onReceiveExplore(host::PageContainer& c, const DeepMere_pb::OPDeepMereExploreRet& m, bool best);
  void onReceiveReward(const google::protobuf::Message& bytesOwner, const std::string& bytes);
  void endExplore(host::PageContainer& c);
  void refreshPage(host::PageContainer& c, RefreshType type);
  void rebuildAllItem(host::PageContainer& c);
  void drawTickerCell(host::PageContainer& cell);
  void showRewardDetail(int n);
  void onHelp();

  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  DeepMereShared shared_;
  int version_ = 0;
  std::optional<std::string> help_;
  int tag_ = 0;
  std::optional<int> buff_, leftFree_, explorePrice_, exploreBestPrice_, poolId_;
  std::vector<DeepMere_pb::PlayerAwardInfo> awards_;
  std::vector<UserRewardInfo_pb::OPRewardInfoRet::RewardInfo> rareTools_;
  bool broadcastSeen_ = false;
  bool rewardTimeline_ = false;
  bool unblockNextTick_ = false;
  // Touches this page blocked for an explore and has not freed yet.
  fl::pages::TouchBlock touch_;
  // This explore: its answer has come with a success, and its reward push
  // has come (before or after the answer); the list opens only when both
  // hold and the timeline has ended.
  bool exploreSucceeded_ = false;
  bool rewardPrepared_ = false;
  bool timelineOver_ = false;
  float startOffset_ = 0, currentOffset_ = 0;
  fl::Guard guard_;
};

}  // namespace events
