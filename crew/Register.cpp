#include "crew/Register.h"

namespace fl {

void registerCrewModules(ModuleRegistry& registry) {
  (void)registry;
}

}  // namespace fl
