#pragma once
// Rank pages that exist only for the scenarios: two small feature rank pages
// built on the shared rank page, each its own data delegate. Their data are
// data tables and board values named after the page, so that a scenario can
// say what an answer holds:
//   <Page>Rank.txt     rank | nick | score
//   <Page>Reward.txt   id | title | canGet | reward (a reward string)
//   board <Page>.myRank, <Page>.myRankData, <Page>.rankSize (when set)
// A claim logs "<Page> claim <row>" and previews that row's rewards.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/FeatureLayer.h"
#include "framework/pages/CommonRankPage.h"

namespace testpages {

class TestRankPages final : public fl::Module {
 public:
  static constexpr const char* kName = "TestRankPages";
  static constexpr const char* kPage = "TestRankPage";
  // A second event's rank page, sharing the data blocks with the first.
  static constexpr const char* kOtherPage = "OtherRankPage";

  explicit TestRankPages(fl::FeatureLayer& layer);

 private:
  std::shared_ptr<fl::CommonRankPage::RankPage> makePage(const std::string& name);
  void readRankList(const std::string& name);
  void readRewardList(const std::string& name);
  void readOwnRank(const std::string& name, double& myRankData, std::int64_t& myRank);

  fl::FeatureLayer& layer_;
  fl::CommonRankPage& shared_;
  std::shared_ptr<fl::CommonRankPage::RankPage> page_, otherPage_;
};

}  // namespace testpages
