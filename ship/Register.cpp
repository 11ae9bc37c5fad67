#include "ship/Register.h"

#include "ship/LibraryHelpInfoPage.h"
#include "ship/LibraryHelpPage.h"
#include "ship/ShadowTransform.h"

namespace fl {

void registerShipModules(ModuleRegistry& registry) {
  registry.add<ship::LibraryHelpPage>();
  registry.add<ship::LibraryHelpInfoPage>();
  registry.add<ship::ShadowTransform>();
  // The hub's shadow panel is created by the host by name, with no
  // registration to load it, so the entry module loads it.
  if (const ModuleRegistry::Factory* entry = registry.find("main")) {
    ModuleRegistry::Factory productEntry = *entry;
    registry.add("main", [productEntry](FeatureLayer& layer) {
      std::unique_ptr<Module> made = productEntry(layer);
      layer.require(ship::ShadowTransform::kName);
      return made;
    });
  }
}

}  // namespace fl
