/*
 * Adds the alliance's model, pages and popups to the module registry, one entry for each module
 * class. The modules refer to one another largely by name, through require and page changes, so
 * the entries here have to cover those names.
 */
#include "alliance/Register.h"

#include "alliance/LianMeng.h"
#include "alliance/LianMengAccedePage.h"
#include "alliance/LianMengAddPage.h"
#include "alliance/buildings/LianMengBuildingPage.h"
#include "alliance/buildings/LianMengJinGongPage.h"
#include "alliance/buildings/LianMengJuanXianPage.h"
#include "alliance/LianMengCreatePage.h"
#include "alliance/LianMengHelpPage.h"
#include "alliance/LianMengMemberPage.h"
#include "alliance/LianMengMemberWeekRank.h"
#include "alliance/LianMengPage.h"
#include "alliance/LianMengRankingPage.h"
#include "alliance/buildings/LianMengShopBuyPage.h"
#include "alliance/buildings/LianMengShopPage.h"
#include "alliance/totems/LianMengTotem.h"
#include "alliance/totems/LianMengTotemPopUp.h"
#include "alliance/totems/LianMengRobRank.h"
#include "alliance/totems/LianMengTotemRob.h"
#include "alliance/totems/LianMengBitResault.h"
#include "alliance/totems/LianMengBitResault2.h"
#include "alliance/totems/LianMengTotemAddCountPage.h"
#include "alliance/totems/LianMengTotemFlagsListPage.h"
#include "alliance/totems/LianMengTotemRobFlagsPopPage.h"
#include "alliance/totems/lianmenghuizhang.h"
#include "alliance/battle/LianMengBattlePage.h"
#include "alliance/battle/LianMengBattleBidPage.h"
#include "alliance/battle/LianMengBattleBidEnterPage.h"
#include "alliance/battle/LianMengBattleConfirmPage.h"
#include "alliance/battle/LianMengBattleResaultNewPage.h"
#include "alliance/battle/LianMengBattleMSGPage.h"
#include "alliance/battle/LianMengBattleTotemUsePage.h"
#include "alliance/battle/LianMengBattleDistributionPage.h"
#include "alliance/battle/LianMengReceiveDispatchPage.h"
#include "alliance/battle/LianMengBattleResaultPage.h"

namespace fl {

void registerAllianceModules(ModuleRegistry& registry) {
  // The model the pages share. LianMengPage and LianMengRankingPage require it by its kName in
  // their constructors and read it through their model() methods.
  registry.add<alliance::LianMeng>();
  registry.add<alliance::LianMengPage>();
  registry.add<alliance::LianMengAddPage>();
  registry.add<alliance::LianMengCreatePage>();
  registry.add<alliance::LianMengAccedePage>();
  registry.add<alliance::LianMengMemberPage>();
  // LianMengPage opens this page in place of the plain member page when the model's
  // isLeagueWeekRank is set.
  registry.add<alliance::LianMengMemberWeekRank>();
  // Opened through the string "LianMengRankingPage", not through the type. Taking out this line or
  // changing that kName would still compile, and the ranking button would then name a page that is
  // not registered.
  registry.add<alliance::LianMengRankingPage>();
  registry.add<alliance::LianMengHelpPage>();
  // LianMengPage requires this module by the same literal name and opens it on the badge answer.
  registry.add<alliance::lianmenghuizhang>();
  registry.add<alliance::LianMengBuildingPage>();
  registry.add<alliance::LianMengJinGongPage>();
  registry.add<alliance::LianMengJuanXianPage>();
  registry.add<alliance::LianMengShopPage>();
  registry.add<alliance::LianMengShopBuyPage>();
  registry.add<alliance::LianMengTotemPopUp>();
  // Opened by onOwnTotems in LianMengPage, once an own-totem answer has been stored in the model.
  registry.add<alliance::LianMengTotem>();
  registry.add<alliance::LianMengRobRank>();
  registry.add<alliance::LianMengTotemRob>();
  registry.add<alliance::LianMengBitResault>();
  registry.add<alliance::LianMengBitResault2>();
  registry.add<alliance::LianMengTotemAddCountPage>();
  registry.add<alliance::LianMengTotemFlagsListPage>();
  registry.add<alliance::LianMengTotemRobFlagsPopPage>();
  registry.add<alliance::LianMengBattlePage>();
  registry.add<alliance::LianMengBattleBidPage>();
  registry.add<alliance::LianMengBattleBidEnterPage>();
  registry.add<alliance::LianMengBattleConfirmPage>();
  registry.add<alliance::LianMengBattleResaultNewPage>();
  registry.add<alliance::LianMengBattleMSGPage>();
  registry.add<alliance::LianMengBattleTotemUsePage>();
  // No include above bears this class's name, nor that of LianMengBattleDistributionPopup below.
  // Their declarations arrive through the other headers, so check both before removing an include
  // that looks unneeded.
  registry.add<alliance::LianMengBattleTotemUsePopupPage>();
  registry.add<alliance::LianMengBattleDistributionPage>();
  registry.add<alliance::LianMengBattleDistributionPopup>();
  registry.add<alliance::LianMengReceiveDispatchPage>();
  registry.add<alliance::LianMengBattleResaultPage>();
}

}  // namespace fl
