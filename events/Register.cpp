#include "events/Register.h"

#include "events/AccumulationConsume.h"
#include "events/AccumulationLogin.h"
#include "events/AddPowerPage.h"
#include "events/AdventureRank.h"
#include "events/DailyConsumptionPage.h"
#include "events/GoddessFeedback.h"
#include "events/RechargeEveryDay.h"
#include "events/RegressOwe.h"
#include "events/ShareFriendPage.h"
#include "events/SocialPages.h"
#include "events/RankFeedback.h"
#include "events/RechargeFeedback.h"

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
}

}  // namespace fl
