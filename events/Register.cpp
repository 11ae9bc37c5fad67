#include "events/Register.h"

#include "events/AccumulationConsume.h"
#include "events/AccumulationLogin.h"
#include "events/AddPowerPage.h"
#include "events/AdventureRank.h"
#include "events/DailyConsumptionPage.h"
#include "events/FortuneWheelLists.h"
#include "events/FortuneWheelPage.h"
#include "events/GoddessFeedback.h"
#include "events/MonthCards.h"
#include "events/WeekCard.h"
#include "events/BrenlowStore.h"
#include "events/AutumnPurchase.h"
#include "events/CallOfTavik.h"
#include "events/NewYearPurchase.h"
#include "events/AdventureConvert.h"
#include "events/AuctionLogic.h"
#include "events/AuctionPage.h"
#include "events/AuctionRankPage.h"
#include "events/RechargeEveryDay.h"
#include "events/RegressOwe.h"
#include "events/ShareFriendPage.h"
#include "events/SocialPages.h"
#include "events/RankFeedback.h"
#include "events/RechargeFeedback.h"
#include "events/LuckyCompass.h"
#include "events/WishingTree.h"
#include "events/LuckyEgg.h"
#include "events/Lotto.h"
#include "events/TurnTable.h"
#include "events/TurnTableShop.h"
#include "events/LuckyPrize.h"
#include "events/LuckyPrizeRank.h"
#include "events/OceanTrainTable.h"
#include "events/OceanTrainPopups.h"
#include "events/OceanTrainPage.h"
#include "events/DeepMerePage.h"
#include "events/DeepMereTreasureRoom.h"
#include "events/SeaGodData.h"
#include "events/SeaGodPage.h"
#include "events/SeaGodPopups.h"
#include "events/SeaShellRank.h"
#include "events/WexloTreasure.h"
#include "events/DeepSeaTreasure.h"
#include "events/LostTreasure.h"
#include "events/LostTreasureReward.h"
#include "events/HitBeastPage.h"
#include "events/HitBeastShopPage.h"
#include "events/SeaGodRankPopup.h"
#include "events/SeaGodHelpPage.h"
#include "events/SeaGodHelpDetailPage.h"
#include "events/SeaShellPage.h"

namespace fl {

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
  registry.add<events::OceanTrainPopups>();
  registry.add<events::OceanTrainPage>();
  registry.add<events::DeepMerePage>();
  registry.add<events::DeepMereTreasureRoom>();
  registry.add<events::DeepMereRewardDetailPage>();
  registry.markHostCreated(events::DeepMerePage::kName);
  registry.add<events::SeaGodDataManager>();
  registry.add<events::SeaGodPage>();
  registry.add<events::SeaGodSystemPopup>();
  registry.add<events::SeaShellRankPage>();
  registry.add<events::WexloTreasure>();
  registry.markHostCreated(events::WexloTreasure::kName);
  registry.add<events::DeepSeaTreasure>();
  registry.markHostCreated(events::DeepSeaTreasure::kName);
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
