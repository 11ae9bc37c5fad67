#include "layer/AllFeatures.h"

#include "framework/Modules.h"
#include "alliance/Register.h"
#include "competitions/Register.h"
#include "crew/Register.h"
#include "equipment/Register.h"
#include "events/Register.h"
#include "items/Register.h"
#include "modes/Register.h"
#include "pets/Register.h"
#include "ship/Register.h"
#include "tasks/Register.h"

namespace fl {

void registerAllFeatures(ModuleRegistry& registry) {
  registerFrameworkModules(registry);
  registerTaskModules(registry);
  registerCrewModules(registry);
  registerItemModules(registry);
  registerEquipmentModules(registry);
  registerPetModules(registry);
  registerShipModules(registry);
  registerAllianceModules(registry);
  registerCompetitionModules(registry);
  registerModeModules(registry);
  registerEventModules(registry);
}

const ModuleRegistry& productRegistry() {
  static const ModuleRegistry registry = [] {
    ModuleRegistry r;
    registerAllFeatures(r);
    return r;
  }();
  return registry;
}

}  // namespace fl
