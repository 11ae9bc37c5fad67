#pragma once
// The server's alliances by rank, as the alliance model last heard of them:
// badge, rank, name, level, leader, win rate and members.
#include <string>
#include <vector>

#include "alliance/LianMeng.h"
#include "framework/FeatureLayer.h"
#include "framework/pages/RowList.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace alliance {

class LianMengRankingPage final : public fl::Module {
 public:
  static constexpr const char* kName = "LianMengRankingPage";
  static constexpr const char* kLayout = "LianMengRanking.ccbi";
  static constexpr const char* kCell = "LianMengRankingContent.ccbi";

  explicit LianMengRankingPage(fl::FeatureLayer& layer);

 private:
  fl::LifeCycle lifeCycle();
  void onCell(const std::string& event, host::PageContainer& cell);
  LianMeng* model();

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  // The ranking as it stood when the page was entered, rank 1 first.
  std::vector<RankEntry> shown_;
  fl::pages::RowList list_;
  fl::Guard guard_;
};

}  // namespace alliance
