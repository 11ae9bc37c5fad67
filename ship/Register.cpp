#include "ship/Register.h"

namespace fl {

void registerShipModules(ModuleRegistry& registry) {
  (void)registry;
}

}  // namespace fl
