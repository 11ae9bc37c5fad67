#include "modes/Register.h"

#include "modes/NewSnatchDataManager.h"
#include "modes/NewSnatchWarPage.h"
#include "modes/NewSnatchWarPreparePage.h"
#include "modes/NewSnatchWarUtility.h"

namespace fl {

void registerModeModules(ModuleRegistry& registry) {
  registry.add<modes::NewSnatchWarUtility>();
  registry.add<modes::NewSnatchDataManager>();
  registry.add<modes::NewSnatchWarPreparePage>();
  registry.add<modes::NewSnatchWarPage>();
}

}  // namespace fl
