/*
 * Enters the competition modules into the registry they are handed, one add call per type, and
 * marks four of them as created by the host. The types live in the competitions namespace while
 * the function belongs to fl, whose registry it fills. A mark takes the module's kName, whereas
 * add takes the type itself, and here each mark directly follows the add of its type.
 */
#include "competitions/Register.h"

#include "competitions/arena/BullFight.h"
#include "competitions/arena/BullFightRankPage.h"
#include "competitions/arena/BullFightViewPage.h"
#include "competitions/cross-server/CSBattleListPage.h"
#include "competitions/CSBattleRewardPage.h"
#include "competitions/CSTools.h"
#include "competitions/cross-server/CrossServerWar.h"
#include "competitions/cross-server/CrossServerWarDisplay.h"
#include "competitions/cross-server/CrossServerWarDisplayBet.h"
#include "competitions/three-vs-three/PK3v3ApplyInfoPage.h"
#include "competitions/three-vs-three/PK3v3ChangePositionPopPage.h"
#include "competitions/three-vs-three/PK3v3CreateTeamPage.h"
#include "competitions/three-vs-three/PK3v3MatchRecordPage.h"
#include "competitions/three-vs-three/PK3v3Page.h"
#include "competitions/three-vs-three/PK3v3QuickJoinTeamPage.h"
#include "competitions/three-vs-three/PK3v3RewardPreviewPage.h"
#include "competitions/three-vs-three/PK3v3SearchTeamPage.h"
#include "competitions/three-vs-three/PK3v3TeamMessagePage.h"
#include "competitions/three-vs-three/PK3v3TeamRankPage.h"
#include "competitions/WarKit.h"
#include "competitions/card-level/LimitCardServicePage.h"
#include "competitions/card-level/LimitCardTools.h"
#include "competitions/card-level/LimitCardIntegralRankPage.h"
#include "competitions/card-level/LimitCardHallOfFamePage.h"
#include "competitions/card-level/LimitCardShopPage.h"
#include "competitions/card-level/LimitCardChampionShipPage.h"
#include "competitions/card-level/LimitCardBattleListPage.h"
#include "competitions/peak-war/PeakWarTools.h"
#include "competitions/peak-war/PeakSpanServicePage.h"
#include "competitions/peak-war/PeakWarBattlePage.h"
#include "competitions/peak-war/PeakWarBetPage.h"
#include "competitions/peak-war/PeakWarBattleListPage.h"
#include "competitions/peak-war/PeakWarHallOfFamePage.h"
#include "competitions/peak-war/PeakWarIntegralViewPage.h"
#include "competitions/peak-war/PeakWarRewardPage.h"
#include "competitions/cross-server/CSTeamBattleMainPage.h"
#include "competitions/cross-server/CSTeamBattleRankPage.h"
#include "competitions/cross-server/CSTeamBattleReportPage.h"
#include "competitions/cross-server/CSTeamBattleRewardPage.h"
#include "competitions/cross-server/CSTeamBattleShopPage.h"
#include "competitions/cross-server/BattleOfThePeak.h"
#include "competitions/cross-server/BattleOfThePeakRank.h"
#include "competitions/cross-server/BattleOfThePeakRewardPage.h"
#include "competitions/cross-server/BattleOfThePeakShop.h"
#include "competitions/cross-server/QuickBattleCountPage.h"

namespace fl {

// A new module needs two edits: its header among the includes, because add is instantiated with
// the complete type, and its add line here. One that the host creates by itself also gets a
// markHostCreated line. Each type is added once.
void registerCompetitionModules(ModuleRegistry& registry) {
  // CSBattleRewardPage keeps a reference to this module, so it has to stay registered as long as
  // that page is. The leading :: makes the lookup start at the global namespace, so a competitions
  // namespace nested in fl could not take its place.
  registry.add<::competitions::CSTools>();
  registry.add<::competitions::EnteredPages>();
  registry.add<::competitions::CrossServerWar>();
  // A sub-page of the activity hub, which the host creates by itself.
  registry.markHostCreated(::competitions::CrossServerWar::kName);
  registry.add<::competitions::CrossServerWarDisplay>();
  registry.add<::competitions::CrossServerWarDisplayBet>();
  registry.add<::competitions::CSBattleListPage>();
  // Only the type is passed, with no instance and no arguments. Like CSTools, this page is built
  // from the fl::FeatureLayer& alone, so a further constructor parameter could not be supplied
  // from this line.
  registry.add<::competitions::CSBattleRewardPage>();
  // This type gets both calls: the add enters it like the other pages, and the mark below
  // additionally tells the registry that the host creates it. Using kName instead of a written-out
  // text keeps the mark in step when the name changes.
  registry.add<::competitions::PK3v3Page>();
  // Opened from a native menu: the host creates it without a registration.
  registry.markHostCreated(::competitions::PK3v3Page::kName);
  registry.add<::competitions::PK3v3ChangePositionPopPage>();
  registry.add<::competitions::PK3v3CreateTeamPage>();
  registry.add<::competitions::PK3v3ApplyInfoPage>();
  registry.add<::competitions::PK3v3MatchRecordPage>();
  registry.add<::competitions::PK3v3QuickJoinTeamPage>();
  registry.add<::competitions::PK3v3SearchTeamPage>();
  registry.add<::competitions::PK3v3TeamRankPage>();
  registry.add<::competitions::PK3v3RewardPreviewPage>();
  registry.add<::competitions::PK3v3TeamMessagePage>();
  registry.add<::competitions::BullFight>();
  registry.add<::competitions::BullFightViewPage>();
  registry.add<::competitions::BullFightRankPage>();
  registry.add<::competitions::LimitCardTools>();
  registry.add<::competitions::LimitCardServicePage>();
  registry.add<::competitions::LimitCardIntegralRankPage>();
  registry.add<::competitions::LimitCardHallOfFamePage>();
  registry.add<::competitions::LimitCardShopPage>();
  registry.add<::competitions::LimitCardChampionShipPage>();
  registry.add<::competitions::LimitCardBattleListPage>();
  registry.add<::competitions::PeakWarTools>();
  registry.add<::competitions::PeakSpanServicePage>();
  registry.add<::competitions::PeakWarBattlePage>();
  registry.add<::competitions::PeakWarBetPage>();
  registry.add<::competitions::PeakWarBattleListPage>();
  registry.add<::competitions::PeakWarHallOfFamePage>();
  registry.add<::competitions::PeakWarIntegralViewPage>();
  registry.add<::competitions::PeakWarRewardPage>();
  // The mark that follows covers this main page alone; the rank, report, shop and reward pages
  // after it are added without one.
  registry.add<::competitions::CSTeamBattleMainPage>();
  // Opened by the host by itself: nothing registers it.
  registry.markHostCreated(::competitions::CSTeamBattleMainPage::kName);
  registry.add<::competitions::CSTeamBattleRankPage>();
  registry.add<::competitions::CSTeamBattleReportPage>();
  registry.add<::competitions::CSTeamBattleShopPage>();
  registry.add<::competitions::CSTeamBattleRewardPage>();
  // Here too the mark belongs to the first type of its group, and the pages added after it carry
  // none.
  registry.add<::competitions::BattleOfThePeak>();
  // A sub-page of the activity hub, which the host creates by itself.
  registry.markHostCreated(::competitions::BattleOfThePeak::kName);
  registry.add<::competitions::BattleOfThePeakRank>();
  registry.add<::competitions::BattleOfThePeakShop>();
  registry.add<::competitions::QuickBattleCountPage>();
  registry.add<::competitions::BattleOfThePeakRewardPage>();
}

}  // namespace fl
