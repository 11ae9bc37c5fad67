#pragma once
// The island war's two rank boards (line-ups under eight, and of eight) with
// the player's own totals on the board his line-up counts for, a link to the
// reward preview and to the merit shop, and each ranked player's line-up.
#include <memory>
#include <vector>

#include "NewSnatchWar_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"
#include "framework/runtime/Guard.h"

namespace modes {

class NewSnatchDataManager;

// The two boards and their tabs, on the rank page and the reward preview.
enum PageType { kPeople7 = 0, kPeople8 = 1 };

class NewSnatchRankPage final : public fl::Module {
 public:
  static constexpr const char* kName = "NewSnatchRankPage";
  static constexpr const char* kLayout = "LootRankPage.ccbi";
  static constexpr const char* kCellLayout = "LootWeekRankContent.ccbi";

  explicit NewSnatchRankPage(fl::FeatureLayer& layer);

 private:
  void onEnter(host::PageContainer& c);
  void showBoard(host::PageContainer& c, PageType board);
  // The line-up of the ranked player a row shows.
  void showLineUp(host::PageContainer& cell);
  void drawRow(host::PageContainer& cell);
  // "name" + separator + count of a reward; empty when the host has no record.
  std::string rewardText(const UserRewardInfo_pb::OPRewardInfoRet::RewardInfo& r, const std::string& separator) const;

  fl::FeatureLayer& layer_;
  NewSnatchDataManager& manager_;
  std::shared_ptr<fl::CommonPage> page_;
  PageType shown_ = kPeople8;
  std::vector<NewSnatchWar_pb::SnatchRankItem> rows_;
  fl::Guard guard_;
};

}  // namespace modes
