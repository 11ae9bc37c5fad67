#include "equipment/Register.h"

namespace fl {

void registerEquipmentModules(ModuleRegistry& registry) {
  (void)registry;
}

}  // namespace fl
