#include "competitions/Register.h"

namespace fl {

void registerCompetitionModules(ModuleRegistry& registry) {
  (void)registry;
}

}  // namespace fl
