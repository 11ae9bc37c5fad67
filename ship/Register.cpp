/*
 * Adds this folder's modules to the registry and wraps the entry module's factory, so that
 * starting it also loads two modules nothing else would. The wrapping happens only if "main" is
 * already registered when this runs.
 */
#include "ship/Register.h"

#include "ship/auren-trial/AurenTrial.h"
#include "ship/energy-cores/AutoExplorePage.h"
#include "ship/energy-cores/EnergyCorePage.h"
#include "ship/LibraryHelpInfoPage.h"
#include "ship/LibraryHelpPage.h"
#include "ship/quobble/QuobbleDataManager.h"
#include "ship/quobble/QuobbleDiscipleSelect.h"
#include "ship/quobble/QuobblePage.h"
#include "ship/shadows/ShadowTransform.h"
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
  registry.add<ship::EnergyCorePage>();
  registry.add<ship::AutoExplorePage>();
  registry.add<ship::QuobbleDataManager>();
  registry.add<ship::QuobbleDiscipleSelect>();
  registry.add<ship::QuobblePage>();
  registry.add<ship::AurenTrial>();
  registry.add<ship::TidepathPopupPage>();
  registry.add<ship::Tidereach>();
  registry.add<ship::ShipEnhancePage>();
  registry.add<ship::ShipEnhanceSuitSkin>();
  registry.add<ship::ShipInstructionCfg>();
  registry.add<ship::ShipInstructionSys>();
  // The hub's shadow and Quobble panels are created by the host by name,
  // with no registration to load them, so the entry module loads them.
  if (const ModuleRegistry::Factory* entry = registry.find("main")) {
    // Copied by value because the add below reuses the name "main", so the found pointer should
    // not be relied on after it; the lambda also outlives this function and needs its own factory.
    ModuleRegistry::Factory productEntry = *entry;
    registry.add("main", [productEntry](FeatureLayer& layer) {
      // The wrapped factory runs first and its module is what the registry receives; the two
      // required modules load before it is returned.
      std::unique_ptr<Module> made = productEntry(layer);
      layer.require(ship::ShadowTransform::kName);
      layer.require(ship::QuobblePage::kName);
      return made;
    });
  }
}

}  // namespace fl
