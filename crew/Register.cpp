/*
 * Puts the crew modules into the registry and then ties some of their pages to the hub. Each
 * module is added by its type; afterwards the factory stored under "main" is replaced by one that
 * calls the old factory and then requires seven activity pages from the same layer. The "main"
 * entry therefore has to be registered before this runs: without it the modules are still added,
 * but nothing here makes the hub's layer load the pages.
 */
#include "crew/Register.h"

#include "crew/growth/ConversionDisciple.h"
#include "crew/upgrades/CrewAwakening.h"
#include "crew/upgrades/CrewEvolution.h"
#include "crew/upgrades/CrewRebirth.h"
#include "crew/upgrades/CrewUpgradeSelect.h"
#include "crew/upgrades/UpgradeAnimation.h"
#include "crew/upgrades/UpgradeFlows.h"
#include "crew/growth/DiscipleSelect.h"
#include "crew/growth/DiscipleSoulImprint.h"
#include "crew/growth/InbornSkillReplace.h"
#include "crew/growth/MultipleDiscipleSelect.h"
#include "crew/growth/PotentialTrain.h"
#include "crew/growth/PotentialTrainFlag.h"
#include "crew/growth/RecruitPoint.h"
#include "crew/growth/ResonanceQuickPage.h"
#include "crew/growth/SkillEcolutionResultAnim.h"
#include "crew/growth/SkillEvolution.h"
#include "crew/growth/SkillEvolutionFlags.h"
#include "crew/growth/SkillSelect.h"
#include "crew/growth/SoulResonancePage.h"
#include "crew/growth/SoulResonanceSelectPage.h"

namespace fl {

void registerCrewModules(ModuleRegistry& registry) {
  registry.add<crew::DiscipleSelect>();
  registry.add<crew::MultipleDiscipleSelect>();
  registry.add<crew::SkillSelect>();
  registry.add<crew::PotentialTrainFlag>();
  registry.add<crew::ConversionDisciple>();
  registry.add<crew::ConversionPopPage>();
  registry.add<crew::PotentialTrain>();
  registry.add<crew::DiscipleSoulImprint>();
  registry.add<crew::InbornSkillFlags>();
  registry.add<crew::InbornSkillReplace>();
  registry.add<crew::SkillEvolutionFlags>();
  registry.add<crew::SkillEvolution>();
  registry.add<crew::SkillEcolutionResultAnim>();
  registry.add<crew::SoulResonancePage>();
  registry.add<crew::ResonanceQuickPage>();
  registry.add<crew::SoulResonanceSelectPage>();
  registry.add<crew::RecruitPointPop>();
  registry.add<crew::RecruitPoint>();
  registry.add<crew::UpgradeFlows>();
  registry.add<crew::CrewEvolution>();
  registry.add<crew::CrewSuperEvolution>();
  registry.add<crew::CrewRebirth>();
  registry.add<crew::CrewEvolutionSelect>();
  registry.add<crew::CrewSuperEvolutionSelect>();
  registry.add<crew::CrewRebirthSelect>();
  registry.add<crew::CrewEvolutionAnimation>();
  registry.add<crew::CrewSuperEvolutionAnimation>();
  registry.add<crew::CrewRebirthAnimation>();
  registry.add<crew::CrewAwakeningAnimation>();
  registry.add<crew::CrewAwakening>();
  registry.add<crew::CrewAwakeningDiscipleSelect>();
  // The hub's activity pages are loaded by the host when it starts the layer,
  // not by any registration, so that the hub can create them.
  if (const ModuleRegistry::Factory* entry = registry.find("main")) {
    // The factory is copied out because entry points at what the registry holds under "main", and
    // the next line adds under that same name.
    ModuleRegistry::Factory productEntry = *entry;
    // The copy is captured by value, since the lambda runs long after this function has returned.
    // Calling the registration twice on one registry would wrap the wrapper and require the pages
    // twice.
    registry.add("main", [productEntry](FeatureLayer& layer) {
      std::unique_ptr<Module> made = productEntry(layer);
      for (const char* page : {crew::ConversionDisciple::kName, crew::PotentialTrain::kName,
                               crew::InbornSkillReplace::kName, crew::SkillEvolution::kName,
                               crew::CrewEvolution::kName, crew::CrewRebirth::kName,
                               crew::CrewAwakening::kName})
        layer.require(page);
      // The module is handed back as the old factory made it; the wrapper adds the page
      // requirements and changes nothing else.
      return made;
    });
  }
}

}  // namespace fl
