/*
 * Names the runtime's module types to a ModuleRegistry, one add per type, and holds no state of
 * its own.
 */
#include "framework/Modules.h"
#include "framework/runtime/AnalyticsManager.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/GeneralPacketHandler.h"
#include "framework/runtime/GoddessAutoReceive.h"
#include "framework/runtime/IncScriptPage.h"
#include "framework/runtime/ListenMessage.h"
#include "framework/runtime/Main.h"
#include "framework/runtime/Notification.h"
#include "framework/runtime/Presses.h"
#include "framework/runtime/TableManagerForLua.h"
#include "framework/runtime/fightbugRepair.h"

namespace fl {

// Only types are passed here, not instances: TableManagerForLua and fightbugRepair, for example,
// can be constructed only with a FeatureLayer, and none is at hand at this point.
void registerRuntimeModules(ModuleRegistry& registry) {
  registry.add<Main>();
  registry.add<AnswerCatalogue>();
  registry.add<PressCatalogue>();
  registry.add<GoddessAutoReceive>();
  registry.add<TableManagerForLua>();
  registry.add<IncScriptPage>();
  registry.add<ListenMessage>();
  registry.add<AnalyticsManager>();
  registry.add<GeneralPacketHandler>();
  registry.add<GameNotification>();
  registry.add<fightbugRepair>();
}

}  // namespace fl
