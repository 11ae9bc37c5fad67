#include "modes/Register.h"

namespace fl {

void registerModeModules(ModuleRegistry& registry) {
  (void)registry;
}

}  // namespace fl
