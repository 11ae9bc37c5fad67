#include "competitions/Register.h"

#include "competitions/CSBattleListPage.h"
#include "competitions/CSBattleRewardPage.h"
#include "competitions/CSTools.h"
#include "competitions/CrossServerWar.h"
#include "competitions/CrossServerWarDisplay.h"
#include "competitions/CrossServerWarDisplayBet.h"
#include "competitions/WarKit.h"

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
}

}  // namespace fl
