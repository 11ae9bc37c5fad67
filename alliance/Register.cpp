#include "alliance/Register.h"

namespace fl {

void registerAllianceModules(ModuleRegistry& registry) {
  (void)registry;
}

}  // namespace fl
