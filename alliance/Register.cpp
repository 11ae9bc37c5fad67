#include "alliance/Register.h"

#include "alliance/LianMeng.h"
#include "alliance/LianMengAccedePage.h"
#include "alliance/LianMengAddPage.h"
#include "alliance/LianMengBuildingPage.h"
#include "alliance/LianMengJinGongPage.h"
#include "alliance/LianMengJuanXianPage.h"
#include "alliance/LianMengCreatePage.h"
#include "alliance/LianMengHelpPage.h"
#include "alliance/LianMengMemberPage.h"
#include "alliance/LianMengMemberWeekRank.h"
#include "alliance/LianMengPage.h"
#include "alliance/LianMengRankingPage.h"
#include "alliance/LianMengShopBuyPage.h"
#include "alliance/LianMengShopPage.h"
#include "alliance/LianMengTotem.h"
#include "alliance/LianMengTotemPopUp.h"
#include "alliance/LianMengRobRank.h"
#include "alliance/LianMengTotemRob.h"
#include "alliance/LianMengBitResault.h"
#include "alliance/LianMengBitResault2.h"
#include "alliance/LianMengTotemAddCountPage.h"
#include "alliance/LianMengTotemFlagsListPage.h"
#include "alliance/LianMengTotemRobFlagsPopPage.h"
#include "alliance/lianmenghuizhang.h"
#include "alliance/LianMengBattlePage.h"
#include "alliance/LianMengBattleBidPage.h"
#include "alliance/LianMengBattleBidEnterPage.h"
#include "alliance/LianMengBattleConfirmPage.h"
#include "alliance/LianMengBattleResaultNewPage.h"
#include "alliance/LianMengBattleMSGPage.h"
#include "alliance/LianMengBattleTotemUsePage.h"
#include "alliance/LianMengBattleDistributionPage.h"
#include "alliance/LianMengReceiveDispatchPage.h"
#include "alliance/LianMengBattleResaultPage.h"

namespace fl {

void registerAllianceModules(ModuleRegistry& registry) {
  registry.add<alliance::LianMeng>();
  registry.add<alliance::LianMengPage>();
  registry.add<alliance::LianMengAddPage>();
  registry.add<alliance::LianMengCreatePage>();
  registry.add<alliance::LianMengAccedePage>();
  registry.add<alliance::LianMengMemberPage>();
  registry.add<alliance::LianMengMemberWeekRank>();
  registry.add<alliance::LianMengRankingPage>();
  registry.add<alliance::LianMengHelpPage>();
  registry.add<alliance::lianmenghuizhang>();
  registry.add<alliance::LianMengBuildingPage>();
  registry.add<alliance::LianMengJinGongPage>();
  registry.add<alliance::LianMengJuanXianPage>();
  registry.add<alliance::LianMengShopPage>();
  registry.add<alliance::LianMengShopBuyPage>();
  registry.add<alliance::LianMengTotemPopUp>();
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
  registry.add<alliance::LianMengBattleTotemUsePopupPage>();
  registry.add<alliance::LianMengBattleDistributionPage>();
  registry.add<alliance::LianMengBattleDistributionPopup>();
  registry.add<alliance::LianMengReceiveDispatchPage>();
  registry.add<alliance::LianMengBattleResaultPage>();
}

}  // namespace fl
