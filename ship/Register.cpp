#include "ship/Register.h"

#include "ship/LibraryHelpInfoPage.h"
#include "ship/LibraryHelpPage.h"
#include "ship/ShadowTransform.h"
#include "ship/ShipEnhancePage.h"
#include "ship/ShipEnhanceSuitSkin.h"
#include "ship/ShipInstructionCfg.h"
#include "ship/ShipInstructionSys.h"
#include "ship/TidepathPopupPage.h"
#include "ship/Tidereach.h"

namespace fl {

void registerShipModules(ModuleRegistry& registry) {
  registry.add<ship::LibraryHelpPage>();
  registry.add<ship::LibraryHelpInfoPage>();
  registry.add<ship::ShadowTransform>();
  registry.add<ship::TidepathPopupPage>();
  registry.add<ship::Tidereach>();
  registry.add<ship::ShipEnhancePage>();
  registry.add<ship::ShipEnhanceSuitSkin>();
  registry.add<ship::ShipInstructionCfg>();
  registry.add<ship::ShipInstructionSys>();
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
