#pragma once
// The badges a plunder target holds; a row's button sends the badge plunder
// to the row's owner. The list closes after each fight and on a refusal.
#include <string>

#include "LeagueStruct_ext_pb.pb.h"
#include "LeagueStruct_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/pages/RowList.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace alliance {

class LianMengTotemRob;

class LianMengTotemFlagsListPage final : public fl::Module {
 public:
  static constexpr const char* kName = "LianMengTotemFlagsListPage";
  static constexpr const char* kLayout = "LianMengTotemRobFlags.ccbi";
  static constexpr const char* kCell = "LianMengTotemRobFlagsContent.ccbi";
  static constexpr const char* kPopup = "LianMengTotemRobFlagsPopPage";

  explicit LianMengTotemFlagsListPage(fl::FeatureLayer& layer);

 private:
  fl::LifeCycle lifeCycle();
  void onCell(const std::string& event, host::PageContainer& cell);
  // The badge a cell shows, when it is one of the held rows.
  const LeagueStruct_pb::LeaguaMedalInfo* rowBadge(const host::PageContainer& cell) const;
  void onRob(const LeagueStruct_pb::LeaguaMedalInfo& e);
  void onAnswer(host::PageContainer& c, const LeagueStruct_ext_pb::OPRobLeaguaMedalRet& answer);
  void onFightExit(host::PageContainer& c);
  void showPopup();

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  LianMengTotemRob& rob_;
  int rows_ = 0;
  fl::pages::RowList list_;
  fl::Guard guard_;
};

}  // namespace alliance
