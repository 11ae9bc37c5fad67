#pragma once
// The alliance's members ranked by this week's contribution, and the place
// where a member of grade 1 or 2 asks for promotion under the weekly rule:
// while he stands in the rank and his week's contribution reaches the
// threshold. Its back button returns to the page that opened it.
#include <optional>
#include <string>

#include "LeagueStruct_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/pages/RowList.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace alliance {

class LianMeng;

// The rank drawn for entry k (from 1) of the weekly list, when it has one.
std::optional<int> weekRankOf(int memNumber, int k);

class LianMengMemberWeekRank final : public fl::Module {
 public:
  static constexpr const char* kName = "LianMengMemberWeekRank";
  static constexpr const char* kLayout = "LianMengWeekRank.ccbi";
  static constexpr const char* kCell = "LianMengWeekRankContent.ccbi";
  static constexpr const char* kLimitTable = "WeekRankLimit.txt";

  explicit LianMengMemberWeekRank(fl::FeatureLayer& layer);

 private:
  fl::LifeCycle lifeCycle();
  void onCell(const std::string& event, host::PageContainer& cell);
  void enterSteps(host::PageContainer& c);
  void onPromote(host::PageContainer& c);
  void onBack();
  void onAnswer(host::PageContainer& c, const LeagueStruct_pb::OPUpgradeLeaguaMemberRet& answer);
  // The promotion threshold: row 0, column 0 of the limit table.
  std::optional<int> threshold();
  LianMeng* model();

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  host::PageContainer* page_ = nullptr;
  int rows_ = 0;
  fl::pages::RowList list_;
  fl::Guard guard_;
};

}  // namespace alliance
