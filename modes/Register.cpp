#include "modes/Register.h"

#include "modes/raids/NewSnatchAllRewardsPage.h"
#include "modes/raids/NewSnatchBuyFightCountPage.h"
#include "modes/raids/NewSnatchDataManager.h"
#include "modes/raids/NewSnatchDonationPage.h"
#include "modes/raids/NewSnatchEmptyResourcePage.h"
#include "modes/raids/NewSnatchEnemyInfoPage.h"
#include "modes/raids/NewSnatchIslandPage.h"
#include "modes/raids/NewSnatchRankPage.h"
#include "modes/raids/NewSnatchResourcePage.h"
#include "modes/raids/NewSnatchShopPage.h"
#include "modes/raids/NewSnatchWarPage.h"
#include "modes/raids/NewSnatchWarPreparePage.h"
#include "modes/raids/NewSnatchWarUtility.h"
#include "modes/raids/SnatchSilver.h"
#include "modes/raids/SnatchSilverPage.h"
#include "modes/raids/TransportMinePage.h"
#include "modes/raids/TransportMineViewPage.h"
#include "modes/trial/UltimateTest.h"
#include "modes/trial/UltimateTestBossNoTimes.h"
#include "modes/trial/UltimateTestLottery.h"
#include "modes/trial/UltimateTestQuickBattle.h"
#include "modes/raids/TransportMineSnatchPage.h"
#include "modes/raids/TransportMineSnatchResultPage.h"
#include "modes/raids/TransportMineResultPage.h"
#include "modes/maze/LiteratureSearching.h"
#include "modes/maze/LiterMazePopups.h"
#include "modes/maze/LiterMazeAutoSearching.h"

namespace fl {

void registerModeModules(ModuleRegistry& registry) {
  registry.add<modes::NewSnatchWarUtility>();
  registry.add<modes::NewSnatchDataManager>();
  registry.add<modes::NewSnatchWarPreparePage>();
  registry.add<modes::NewSnatchWarPage>();
  registry.add<modes::NewSnatchEnemyInfoPage>();
  registry.add<modes::NewSnatchDonationPage>();
  registry.add<modes::NewSnatchShopPage>();
  registry.add<modes::NewSnatchRankPage>();
  registry.add<modes::NewSnatchAllRewardsPage>();
  registry.add<modes::NewSnatchBuyFightCountPage>();
  registry.add<modes::NewSnatchIslandPage>();
  registry.add<modes::NewSnatchEmptyResourcePage>();
  registry.add<modes::NewSnatchResourcePage>();
  registry.add<modes::UltimateTest>();
  registry.markHostCreated(modes::UltimateTest::kName);
  registry.add<modes::UltimateTestLottery>();
  registry.add<modes::UltimateTestBossNoTimes>();
  registry.add<modes::UltimateTestQuickBattle>();
  registry.add<modes::SnatchSilver>();
  registry.add<modes::SnatchSilverPage>();
  registry.add<modes::TransportMinePage>();
  registry.add<modes::TransportMineViewPage>();
  registry.add<modes::TransportMineSnatchPage>();
  registry.add<modes::TransportMineSnatchResultPage>();
  registry.add<modes::TransportMineResultPage>();
  registry.add<modes::LiteratureSearching>();
  registry.markHostCreated(modes::LiteratureSearching::kName);
  registry.add<modes::LiterMazeLockPopPage>();
  registry.add<modes::LiterSearchMapMazeEntryInfoPage>();
  registry.add<modes::LiterMazeGoodsPopPage>();
  registry.add<modes::LiterMazeFailedPopPage>();
  registry.add<modes::LiterMazePurchasePopPage>();
  registry.add<modes::LiterMazeQuitPopPage>();
  registry.add<modes::LiterMazeAutoSearchingPage>();
  registry.add<modes::LiterMazeAutoSearchingResultPage>();
  registry.add<modes::LiterMazeAutoSearchingRewardsPage>();
}

}  // namespace fl
