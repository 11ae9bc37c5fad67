#pragma once
// Quobble feeding, a panel of the activity hub: the player chooses a crew
// member, sees the ten attributes it has gained from balls, and feeds it
// balls one at a time within its limits.
#include <cstdint>
#include <memory>
#include <optional>

#include "Quobble_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/pages/RowList.h"
#include "framework/runtime/CommonPage.h"
#include "framework/runtime/Guard.h"
#include "framework/pages/TouchBlock.h"

namespace ship {

class QuobbleDataManager;
class QuobbleDiscipleSelect;

class QuobblePage final : public fl::Module {
 public:
  static constexpr const char* kName = "QuobblePage";
  static constexpr const char* kLayout = "QuobblePage.ccbi";
  static constexpr const char* kRowLayout = "QuobblePageContent.ccbi";
  static constexpr const char* kAnimLayout = "QuobblePageAnim.ccbi";

  explicit QuobblePage(fl::FeatureLayer& layer);

 private:
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void onTab(host::PageContainer& c, int tab);
  void chooseDisciple();
  void onAllCrew(const Quobble_pb::OPAllDiscipleQuobbleInfoRet& m);
  void onCrewInfo(host::PageContainer& c, const Quobble_pb::OPDiscipleQuobbleInfoRet& m);
  void onUsed(host::PageContainer& c, const Quobble_pb::OPUseQuobbleInfoRet& m, const Quobble_pb::OPUseQuobble* asked);
  void store(const Quobble_pb::OPDiscipleQuobbleInfoRet& m);
  void drawAttributes(host::PageContainer& c);
  void buildList(host::PageContainer& c);
  void drawRow(host::PageContainer& cell);
  void onUseQuobbel(host::PageContainer& cell);
  void playEating();
  // Lifts the touch block and the tap guard of a use request.
  void releaseUse();
  int chosenItemId() const;

  fl::FeatureLayer& layer_;
  QuobbleDataManager& data_;
  QuobbleDiscipleSelect& picker_;
  std::shared_ptr<fl::CommonPage> page_;
  fl::pages::RowList list_;
  host::PageContainer* page_container_ = nullptr;

  // QuobblePageInfo.selectItem: the cell whose take button sent the pending
  // request, with the ball it drew then.
  host::PageContainer* selectItem = nullptr;
  int selectBall = 0;
  fl::pages::TouchBlock touch_;
  std::shared_ptr<host::PageContainer> anim_;
  std::shared_ptr<host::SpineContainer> spine_;
  fl::Guard guard_;
};

}  // namespace ship
