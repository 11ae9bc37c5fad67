#include "pets/Register.h"

namespace fl {

void registerPetModules(ModuleRegistry& registry) {
  (void)registry;
}

}  // namespace fl
