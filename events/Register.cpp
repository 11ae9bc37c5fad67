#include "events/Register.h"

namespace fl {

void registerEventModules(ModuleRegistry& registry) {
  (void)registry;
}

}  // namespace fl
