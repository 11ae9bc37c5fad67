#include "modes/Register.h"

#include "modes/NewSnatchAllRewardsPage.h"
#include "modes/NewSnatchBuyFightCountPage.h"
#include "modes/NewSnatchDataManager.h"
#include "modes/NewSnatchDonationPage.h"
#include "modes/NewSnatchEmptyResourcePage.h"
#include "modes/NewSnatchEnemyInfoPage.h"
#include "modes/NewSnatchIslandPage.h"
#include "modes/NewSnatchRankPage.h"
#include "modes/NewSnatchResourcePage.h"
#include "modes/NewSnatchShopPage.h"
#include "modes/NewSnatchWarPage.h"
#include "modes/NewSnatchWarPreparePage.h"
#include "modes/NewSnatchWarUtility.h"
#include "modes/SnatchSilver.h"
#include "modes/SnatchSilverPage.h"
#include "modes/TransportMinePage.h"
#include "modes/TransportMineViewPage.h"
#include "modes/UltimateTest.h"
#include "modes/UltimateTestBossNoTimes.h"
#include "modes/UltimateTestLottery.h"
#include "modes/UltimateTestQuickBattle.h"
#include "modes/TransportMineSnatchPage.h"
#include "modes/TransportMineSnatchResultPage.h"
#include "modes/TransportMineResultPage.h"
#include "modes/LiteratureSearching.h"
#include "modes/LiterMazePopups.h"
#include "modes/LiterMazeAutoSearching.h"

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
