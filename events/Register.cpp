/*
 * Enters the event modules into the registry, one add call per module type. Besides the plain
 * adds, the sea train popups get extra names for one module, and three pages are marked as host
 * created. The function keeps no state and passes no feature layer, so what a module needs from
 * other modules has to be found elsewhere than here. It sits in namespace fl while the modules
 * live in events, hence the qualified names.
 */
#include "events/Register.h"

#include "events/rewards/AccumulationConsume.h"
#include "events/rewards/AccumulationLogin.h"
#include "events/rewards/AddPowerPage.h"
#include "events/rewards/AdventureRank.h"
#include "events/rewards/DailyConsumptionPage.h"
#include "events/draws/FortuneWheelLists.h"
#include "events/draws/FortuneWheelPage.h"
#include "events/rewards/GoddessFeedback.h"
#include "events/sales/MonthCards.h"
#include "events/sales/WeekCard.h"
#include "events/sales/BrenlowStore.h"
#include "events/sales/AutumnPurchase.h"
#include "events/sales/CallOfTavik.h"
#include "events/sales/NewYearPurchase.h"
#include "events/sales/AdventureConvert.h"
#include "events/sales/AuctionLogic.h"
#include "events/sales/AuctionPage.h"
#include "events/sales/AuctionRankPage.h"
#include "events/rewards/RechargeEveryDay.h"
#include "events/rewards/RegressOwe.h"
#include "events/rewards/ShareFriendPage.h"
#include "events/rewards/SocialPages.h"
#include "events/rewards/RankFeedback.h"
#include "events/rewards/RechargeFeedback.h"
#include "events/draws/LuckyCompass.h"
#include "events/draws/WishingTree.h"
#include "events/draws/LuckyEgg.h"
#include "events/draws/Lotto.h"
#include "events/draws/TurnTable.h"
#include "events/draws/TurnTableShop.h"
#include "events/draws/LuckyPrize.h"
#include "events/draws/LuckyPrizeRank.h"
#include "events/voyage/OceanTrainTable.h"
#include "events/voyage/OceanTrainPopups.h"
#include "events/voyage/OceanTrainPage.h"
#include "events/voyage/DeepMerePage.h"
#include "events/voyage/DeepMereTreasureRoom.h"
#include "events/voyage/SeaGodData.h"
#include "events/voyage/SeaGodPage.h"
#include "events/voyage/SeaGodPopups.h"
#include "events/voyage/SeaShellRank.h"
#include "events/voyage/WexloTreasure.h"
#include "events/voyage/DeepSeaTreasure.h"
#include "events/voyage/LostTreasure.h"
#include "events/voyage/LostTreasureReward.h"
#include "events/voyage/HitBeastPage.h"
#include "events/voyage/HitBeastShopPage.h"
#include "events/voyage/SeaGodRankPopup.h"
#include "events/voyage/SeaGodHelpPage.h"
#include "events/voyage/SeaGodHelpDetailPage.h"
#include "events/voyage/SeaShellPage.h"

namespace fl {

// A new event module needs both its header among the includes and its own add call here; the
// include alone registers nothing. The two lists do not match one to one, as several types, such
// as LevelRank, ArenaRank and VipRebate, have no include under their own name and come in through
// another header.
void registerEventModules(ModuleRegistry& registry) {
  registry.add<events::RankFeedback>();
  registry.add<events::LevelRank>();
  registry.add<events::ArenaRank>();
  registry.add<events::VipRebate>();
  registry.add<events::AdventureRank>();
  registry.add<events::RechargeFeedback>();
  registry.add<events::AccumulationConsume>();
  registry.add<events::AccumulationLogin>();
  registry.add<events::DailyConsumptionPage>();
  registry.add<events::RechargeEveryDay>();
  registry.add<events::GoddessFeedback>();
  registry.add<events::GoddessFeedbackHelpPage>();
  registry.add<events::RegressOwe>();
  registry.add<events::AddPowerPage>();
  registry.add<events::ShareFriendPage>();
  registry.add<events::WeChatShare>();
  registry.add<events::FollowFBPage>();
  registry.add<events::AttentionWXPage>();
  registry.add<events::SuperMonthCard>();
  registry.add<events::MonthCard>();
  registry.add<events::WeekCard>();
  registry.add<events::BrenlowStore>();
  registry.add<events::AutumnPurchase>();
  registry.add<events::CallOfTavik>();
  registry.add<events::CallOfTavikHelpPage>();
  registry.add<events::NewYearPurchase>();
  registry.add<events::AdventureConvert>();
  registry.add<events::AuctionLogic>();
  registry.add<events::AuctionRankPage>();
  registry.add<events::AuctionTransationRecords>();
  registry.add<events::AuctionPage>();
  // The exchange popup sends its claims through FortuneWheelPage, which is added two lines later.
  // That order does no harm, because the popup looks the wheel up by type only when a row is
  // claimed, not while it is constructed.
  registry.add<events::FortuneWheelExchangePage>();
  registry.add<events::FortuneWheelAllRewardPage>();
  registry.add<events::FortuneWheelPage>();
  registry.add<events::LuckyCompassPage>();
  registry.add<events::WishingTreePopReward>();
  registry.add<events::WishingTree>();
  registry.add<events::LuckyEggPage>();
  registry.add<events::LottoPastPage>();
  registry.add<events::LottoPage>();
  registry.add<events::TurnTableShop>();
  registry.add<events::TurnTable>();
  registry.add<events::LuckyPrizeRank>();
  registry.add<events::LuckyPrize>();
  registry.add<events::OceanTrainTable>();
  // One module stands behind several popups. It is added once, and the loop that follows ties each
  // of the five page names to the module's own kName, so a popup added to the module also needs
  // its name in that loop.
  registry.add<events::OceanTrainPopups>();
  // The sea train registers its five popups by their page names.
  for (const char* page : {events::OceanTrainPopups::kChooser, events::OceanTrainPopups::kConsume,
                           events::OceanTrainPopups::kDice, events::OceanTrainPopups::kCircle,
                           events::OceanTrainPopups::kRod})
    registry.alias(page, events::OceanTrainPopups::kName);
  registry.add<events::OceanTrainPage>();
  registry.add<events::DeepMerePage>();
  registry.add<events::DeepMereTreasureRoom>();
  registry.add<events::DeepMereRewardDetailPage>();
  // The mark goes by page name, not by type, so it uses the same kName constant as the page
  // itself. It has to be given for each page separately: the treasure room and the reward detail
  // page added just above are not marked.
  registry.markHostCreated(events::DeepMerePage::kName);
  registry.add<events::SeaGodDataManager>();
  registry.add<events::SeaGodPage>();
  registry.add<events::SeaGodSystemPopup>();
  registry.add<events::SeaShellRankPage>();
  registry.add<events::WexloTreasure>();
  // Marked like DeepMerePage, directly after its add call, which keeps the pair together when
  // entries are moved.
  registry.markHostCreated(events::WexloTreasure::kName);
  registry.add<events::DeepSeaTreasure>();
  registry.markHostCreated(events::DeepSeaTreasure::kName);
  // LostTreasure and the modules after it are added without a mark or an alias.
  registry.add<events::LostTreasure>();
  registry.add<events::LostTreasureReward>();
  registry.add<events::HitBeastPage>();
  registry.add<events::HitBeastShopPage>();
  registry.add<events::SeaGodRankPopup>();
  registry.add<events::SeaGodHelpPage>();
  registry.add<events::SeaGodHelpDetailPage>();
  registry.add<events::SeaShellPage>();
}

}  // namespace fl
