#include "items/Register.h"

#include "items/ExchangeNoxpodPage.h"
#include "items/NoxpodAdvancePage.h"
#include "items/NoxpodAwake.h"
#include "items/NoxpodAwakeSelect.h"
#include "items/NoxpodUnitl.h"
#include "items/NoxpodSelectPage.h"
#include "items/PickFruitPopPage.h"
#include "items/PickNoxpodPage.h"
#include "items/PickedMultiNoxpod.h"
#include "items/PickedOneNoxpod.h"
#include "items/VantaformDecmposePage.h"
#include "items/VantaformPracticePage.h"
#include "items/VantaformSelectPage.h"
#include "items/VantaformUpgradePage.h"
#include "items/VantaformUntil.h"
#include "items/VantaformknapsackPage.h"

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
    ModuleRegistry::Factory productEntry = *entry;
    registry.add("main", [productEntry](FeatureLayer& layer) {
      std::unique_ptr<Module> made = productEntry(layer);
      for (const char* page : {items::PickNoxpodPage::kName, items::NoxpodAwake::kName}) layer.require(page);
      return made;
    });
  }
}

}  // namespace fl
