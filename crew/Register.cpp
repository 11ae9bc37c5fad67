#include "crew/Register.h"

#include "crew/ConversionDisciple.h"
#include "crew/DiscipleSelect.h"
#include "crew/MultipleDiscipleSelect.h"
#include "crew/PotentialTrain.h"
#include "crew/PotentialTrainFlag.h"
#include "crew/SkillSelect.h"

namespace fl {

void registerCrewModules(ModuleRegistry& registry) {
  registry.add<crew::DiscipleSelect>();
  registry.add<crew::MultipleDiscipleSelect>();
  registry.add<crew::SkillSelect>();
  registry.add<crew::PotentialTrainFlag>();
  registry.add<crew::ConversionDisciple>();
  registry.add<crew::ConversionPopPage>();
  registry.add<crew::PotentialTrain>();
  // The hub's activity pages are loaded by the host when it starts the layer,
  // not by any registration, so that the hub can create them.
  if (const ModuleRegistry::Factory* entry = registry.find("main")) {
    ModuleRegistry::Factory productEntry = *entry;
    registry.add("main", [productEntry](FeatureLayer& layer) {
      std::unique_ptr<Module> made = productEntry(layer);
      for (const char* page : {crew::ConversionDisciple::kName, crew::PotentialTrain::kName}) layer.require(page);
      return made;
    });
  }
}

}  // namespace fl
