#include "alliance/Register.h"

#include "alliance/LianMeng.h"
#include "alliance/LianMengPage.h"

namespace fl {

void registerAllianceModules(ModuleRegistry& registry) {
  registry.add<alliance::LianMeng>();
  registry.add<alliance::LianMengPage>();
}

}  // namespace fl
