#include "items/Register.h"

namespace fl {

void registerItemModules(ModuleRegistry& registry) {
  (void)registry;
}

}  // namespace fl
