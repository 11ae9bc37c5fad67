#include "layer/AllFeatures.h"

#include "framework/Modules.h"
#include "tasks/Register.h"

namespace fl {

void registerAllFeatures(ModuleRegistry& registry) {
  registerFrameworkModules(registry);
  registerTaskModules(registry);
  // Each feature folder adds its registration function here as it lands.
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
