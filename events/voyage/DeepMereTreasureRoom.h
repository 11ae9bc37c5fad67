#pragma once
// Two popups of the DeepMere event: the treasure room, its score shop, where
// the player exchanges event score for items in a chosen count; and the
// preview of one island's pool, at most four items.
#include <memory>
#include <optional>
#include <string>

#include "DeepMere_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"
#include "framework/runtime/Guard.h"
#include "host/Geometry.h"

namespace events {

struct DeepMereShared;

class DeepMereTreasureRoom final : public fl::Module {
 public:
  static constexpr const char* kName = "DeepMereTreasureRoom";

  explicit DeepMereTreasureRoom(fl::FeatureLayer& layer);

  // How many of a row one may take: the score over the cost, within the
  // personal limit and the stock when they are present and not negative.
  static long long maximumOf(int score, const DeepMere_pb::ShopItem& item);

 private:
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void takeExchange(const DeepMere_pb::OPDeepMereChangeRet& m);
  void refreshPage(host::PageContainer& c);
  void onRecieve(host::PageContainer& cell);
  void drawRow(host::PageContainer& cell);
  const DeepMere_pb::ShopItem* drawnItem(const host::PageContainer& cell) const;
  void onExchange(const DeepMere_pb::ShopItem& item);
  DeepMereShared* shared() const;

  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  host::PageContainer* shown_ = nullptr;
  std::optional<host::Point> savedOffset_;
  bool registered_ = false;
  fl::Guard guard_;
};

class DeepMereRewardDetailPage final : public fl::Module {
 public:
  static constexpr const char* kName = "DeepMereRewardDetailPage";
  explicit DeepMereRewardDetailPage(fl::FeatureLayer& layer);

 private:
  void refreshPage(host::PageContainer& c);
  const DeepMere_pb::RewardPool* pool() const;
  void showRewardInfo(int n);

  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  std::optional<int> position_;
};

}  // namespace events
