#include "events/Register.h"

#include "events/AdventureRank.h"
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
}

}  // namespace fl
