#pragma once
// The auction's popups: the rank of the three top spenders with their
// rewards and claims, and the player's own deal records.
#include <string>

#include "events/sales/AuctionLogic.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace events {

class AuctionRankPage final : public fl::Module {
 public:
  static constexpr const char* kName = "AuctionRankPage";
  static constexpr int kRanks = 3;
  static constexpr int kRewardSlots = 3;

  enum RewardStatus {
    RANK_ITEM_STATUS_GET = 1,
    ARANK_ITEM_STAUTS_GOT = 2,
    RANK_ITEM_STAUTS_NOGET = 3,
    RANK_ITEM_STAUTS_NORESULT = 4,
  };

  explicit AuctionRankPage(fl::FeatureLayer& layer);

 private:
  fl::LifeCycle lifeCycle();
  void declareAnswers();
  void drawRanks(host::PageContainer& c);
  void showStatus(host::PageContainer& c, int row, int status);
  void onReWardClick(int row);
  // The row that shows the rank, by its id; 0 when none does.
  int rowOfRank(int rankId) const;
  // The reward in slot k of rank row r, shown in its detail view.
  void onRewardFace(int row, int slot);

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  UndergroundAuction_pb::OPGetAuctionRankInfoRet AuctionRankData_;
  fl::Guard guard_;
};

class AuctionTransationRecords final : public fl::Module {
 public:
  static constexpr const char* kName = "AuctionTransationRecords";

  explicit AuctionTransationRecords(fl::FeatureLayer& layer);

 private:
  fl::LifeCycle lifeCycle();
  const UndergroundAuction_pb::OPGetTransactionRecordsRet::RecordsInfo* recordOf(const host::PageContainer& cell) const;

  void takeRecords(host::PageContainer& c, const UndergroundAuction_pb::OPGetTransactionRecordsRet& m);

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  UndergroundAuction_pb::OPGetTransactionRecordsRet AuctionReportInfos_;
  fl::Guard guard_;
};

}  // namespace events
