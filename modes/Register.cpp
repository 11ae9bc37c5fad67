#include "modes/Register.h"

#include "modes/NewSnatchAllRewardsPage.h"
#include "modes/NewSnatchDataManager.h"
#include "modes/NewSnatchDonationPage.h"
#include "modes/NewSnatchEnemyInfoPage.h"
#include "modes/NewSnatchRankPage.h"
#include "modes/NewSnatchShopPage.h"
#include "modes/NewSnatchWarPage.h"
#include "modes/NewSnatchWarPreparePage.h"
#include "modes/NewSnatchWarUtility.h"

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
}

}  // namespace fl
