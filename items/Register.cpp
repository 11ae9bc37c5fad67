/*
 * Adds the fruit and technique pages to the module registry by type, then wraps the registry's
 * "main" entry so that two of those pages are loaded together with it. The wrapping needs "main"
 * to be registered before this function runs; without it that step is skipped.
 */
#include "items/Register.h"

#include "items/noxpod/ExchangeNoxpodPage.h"
#include "items/noxpod/NoxpodAdvancePage.h"
#include "items/noxpod/NoxpodAwake.h"
#include "items/noxpod/NoxpodAwakeSelect.h"
#include "items/noxpod/NoxpodUnitl.h"
#include "items/noxpod/NoxpodSelectPage.h"
#include "items/noxpod/PickFruitPopPage.h"
#include "items/noxpod/PickNoxpodPage.h"
#include "items/noxpod/PickedMultiNoxpod.h"
#include "items/noxpod/PickedOneNoxpod.h"
#include "items/vantaform/VantaformDecmposePage.h"
#include "items/vantaform/VantaformPracticePage.h"
#include "items/vantaform/VantaformSelectPage.h"
#include "items/vantaform/VantaformUpgradePage.h"
#include "items/vantaform/VantaformUntil.h"
#include "items/vantaform/VantaformknapsackPage.h"

namespace fl {

void registerItemModules(ModuleRegistry& registry) {
  registry.add<items::PickedOneNoxpod>();
  registry.add<items::PickedMultiNoxpod>();
  registry.add<items::PickFruitPopPage>();
  registry.add<items::PickNoxpodPage>();
  registry.add<items::ExchangeNoxpodPage>();
  registry.add<items::NoxpodSelectPage>();
  registry.add<items::NoxpodAdvancePage>();
  registry.add<items::NoxpodUnitl>();
  registry.add<items::NoxpodAwakeSelect>();
  registry.add<items::NoxpodAwake>();
  registry.add<items::VantaformManager>();
  registry.add<items::VantaformknapsackPage>();
  registry.add<items::VantaformSelectPage>();
  registry.add<items::VantaformPracticePage>();
  registry.add<items::VantaformUpgradePage>();
  registry.add<items::VantaformDecmposePage>();
  // The hub's activity page and the awakening page, which the host opens
  // itself, are loaded when the layer starts, not by any registration.
  if (const ModuleRegistry::Factory* entry = registry.find("main")) {
    // The factory is copied out before the entry is replaced: find gives only a pointer to what
    // the registry holds, while the wrapper must keep calling the earlier factory afterwards.
    ModuleRegistry::Factory productEntry = *entry;
    registry.add("main", [productEntry](FeatureLayer& layer) {
      std::unique_ptr<Module> made = productEntry(layer);
      // The main module is made first, so it exists when the constructors of these pages run,
      // though the layer has not yet got it back from this factory.
      for (const char* page : {items::PickNoxpodPage::kName, items::NoxpodAwake::kName}) layer.require(page);
      return made;
    });
  }
}

}  // namespace fl
