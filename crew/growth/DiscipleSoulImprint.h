#pragma once
// Soul imprint, a timed activity of the hub: imprint tools spent on an owned
// crew member of quality A or S bring souls of that crew member (5 a tool for
// A, 3 for S). The souls come in the reward push, which the runtime applies;
// the page only shows them.
#include <cstdint>
#include <memory>

#include "DiscipleSoulImprint_pb.pb.h"
#include "UserRewards_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"

namespace crew {

class DiscipleSoulImprint final : public fl::Module {
 public:
  static constexpr const char* kName = "DiscipleSoulImprint";
  static constexpr const char* kLayout = "ShadowImprintPage.ccbi";
  static constexpr int ImprintToolItemID = 4006001;
  static constexpr int discipleA = 5;
  static constexpr int discipleS = 3;
  static constexpr int toolTYPE = 60;
  static constexpr int soulTYPE = 32;
  // The host's names of the activity's two timers.
  static constexpr const char* SoulImprintLeftTimeKey = "SoulImprintLeftTime";
  static constexpr const char* SoulImprintLeftShowTimeKey = "SoulImprintLeftShowTime";

  explicit DiscipleSoulImprint(fl::FeatureLayer& layer);

  // pageInfo: kept for the whole run.
  struct PageInfo {
    bool isSelecting = false;
    std::int64_t userImprintCount = 0;
    int discipleId = 0;  // crew table item id of the choice; 0 = none
    int discipleQuality = 0;
  } pageInfo;

  // Souls one tool brings for the chosen crew member.
  int toSoulNum() const;

 private:
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void onExecute(host::PageContainer& c);
  void onInfo(host::PageContainer& c, const DiscipleSoulImprint_pb::OPDiscipleSoulImprintInfoRet& answer);
  void onImprinted(host::PageContainer& c, const DiscipleSoulImprint_pb::OPImprintDiscipleSoulRet& m);
  void onRewards(const UserRewards_pb::OPUserRewardRet& answer);

  void onChooseDisciple();
  void onImprint(host::PageContainer& c);
  void imprintNum(host::PageContainer& c, int step);
  void showDiscipleAndSoul(host::PageContainer& c);
  void showImprintTool(host::PageContainer& c);
  void refreshPage(host::PageContainer& c);
  std::int64_t getImprintToolCount();
  void sendInfoRequest(host::PageContainer& c);

  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  int pickerTicket_ = 0;
};

}  // namespace crew
