#include "competitions/Register.h"

#include "competitions/BullFight.h"
#include "competitions/BullFightRankPage.h"
#include "competitions/BullFightViewPage.h"
#include "competitions/CSBattleListPage.h"
#include "competitions/CSBattleRewardPage.h"
#include "competitions/CSTools.h"
#include "competitions/CrossServerWar.h"
#include "competitions/CrossServerWarDisplay.h"
#include "competitions/CrossServerWarDisplayBet.h"
#include "competitions/PK3v3ApplyInfoPage.h"
#include "competitions/PK3v3ChangePositionPopPage.h"
#include "competitions/PK3v3CreateTeamPage.h"
#include "competitions/PK3v3MatchRecordPage.h"
#include "competitions/PK3v3Page.h"
#include "competitions/PK3v3QuickJoinTeamPage.h"
#include "competitions/PK3v3RewardPreviewPage.h"
#include "competitions/PK3v3SearchTeamPage.h"
#include "competitions/PK3v3TeamMessagePage.h"
#include "competitions/PK3v3TeamRankPage.h"
#include "competitions/WarKit.h"
#include "competitions/LimitCardServicePage.h"
#include "competitions/LimitCardTools.h"
#include "competitions/LimitCardIntegralRankPage.h"
#include "competitions/LimitCardHallOfFamePage.h"
#include "competitions/LimitCardShopPage.h"
#include "competitions/LimitCardChampionShipPage.h"
#include "competitions/LimitCardBattleListPage.h"
#include "competitions/PeakWarTools.h"
#include "competitions/PeakSpanServicePage.h"
#include "competitions/PeakWarBattlePage.h"
#include "competitions/PeakWarBetPage.h"
#include "competitions/PeakWarBattleListPage.h"
#include "competitions/PeakWarHallOfFamePage.h"
#include "competitions/PeakWarIntegralViewPage.h"
#include "competitions/PeakWarRewardPage.h"
#include "competitions/CSTeamBattleMainPage.h"
#include "competitions/CSTeamBattleRankPage.h"
#include "competitions/CSTeamBattleReportPage.h"
#include "competitions/CSTeamBattleRewardPage.h"
#include "competitions/CSTeamBattleShopPage.h"
#include "competitions/BattleOfThePeak.h"
#include "competitions/BattleOfThePeakRank.h"
#include "competitions/BattleOfThePeakRewardPage.h"
#include "competitions/BattleOfThePeakShop.h"
#include "competitions/QuickBattleCountPage.h"

namespace fl {

void registerCompetitionModules(ModuleRegistry& registry) {
  registry.add<competitions::CSTools>();
  registry.add<competitions::EnteredPages>();
  registry.add<competitions::CrossServerWar>();
  // A sub-page of the activity hub, which the host creates by itself.
  registry.markHostCreated(competitions::CrossServerWar::kName);
  registry.add<competitions::CrossServerWarDisplay>();
  registry.add<competitions::CrossServerWarDisplayBet>();
  registry.add<competitions::CSBattleListPage>();
  registry.add<competitions::CSBattleRewardPage>();
  registry.add<competitions::PK3v3Page>();
  // Opened from a native menu: the host creates it without a registration.
  registry.markHostCreated(competitions::PK3v3Page::kName);
  registry.add<competitions::PK3v3ChangePositionPopPage>();
  registry.add<competitions::PK3v3CreateTeamPage>();
  registry.add<competitions::PK3v3ApplyInfoPage>();
  registry.add<competitions::PK3v3MatchRecordPage>();
  registry.add<competitions::PK3v3QuickJoinTeamPage>();
  registry.add<competitions::PK3v3SearchTeamPage>();
  registry.add<competitions::PK3v3TeamRankPage>();
  registry.add<competitions::PK3v3RewardPreviewPage>();
  registry.add<competitions::PK3v3TeamMessagePage>();
  registry.add<competitions::BullFight>();
  registry.add<competitions::BullFightViewPage>();
  registry.add<competitions::BullFightRankPage>();
  registry.add<competitions::LimitCardTools>();
  registry.add<competitions::LimitCardServicePage>();
  registry.add<competitions::LimitCardIntegralRankPage>();
  registry.add<competitions::LimitCardHallOfFamePage>();
  registry.add<competitions::LimitCardShopPage>();
  registry.add<competitions::LimitCardChampionShipPage>();
  registry.add<competitions::LimitCardBattleListPage>();
  registry.add<competitions::PeakWarTools>();
  registry.add<competitions::PeakSpanServicePage>();
  registry.add<competitions::PeakWarBattlePage>();
  registry.add<competitions::PeakWarBetPage>();
  registry.add<competitions::PeakWarBattleListPage>();
  registry.add<competitions::PeakWarHallOfFamePage>();
  registry.add<competitions::PeakWarIntegralViewPage>();
  registry.add<competitions::PeakWarRewardPage>();
  registry.add<competitions::CSTeamBattleMainPage>();
  // Opened by the host by itself: nothing registers it.
  registry.markHostCreated(competitions::CSTeamBattleMainPage::kName);
  registry.add<competitions::CSTeamBattleRankPage>();
  registry.add<competitions::CSTeamBattleReportPage>();
  registry.add<competitions::CSTeamBattleShopPage>();
  registry.add<competitions::CSTeamBattleRewardPage>();
  registry.add<competitions::BattleOfThePeak>();
  // A sub-page of the activity hub, which the host creates by itself.
  registry.markHostCreated(competitions::BattleOfThePeak::kName);
  registry.add<competitions::BattleOfThePeakRank>();
  registry.add<competitions::BattleOfThePeakShop>();
  registry.add<competitions::QuickBattleCountPage>();
  registry.add<competitions::BattleOfThePeakRewardPage>();
}

}  // namespace fl
