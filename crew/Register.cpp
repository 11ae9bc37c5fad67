#include "crew/Register.h"

#include "crew/ConversionDisciple.h"
#include "crew/CrewAwakening.h"
#include "crew/CrewEvolution.h"
#include "crew/CrewRebirth.h"
#include "crew/CrewUpgradeSelect.h"
#include "crew/UpgradeAnimation.h"
#include "crew/UpgradeFlows.h"
#include "crew/DiscipleSelect.h"
#include "crew/DiscipleSoulImprint.h"
#include "crew/InbornSkillReplace.h"
#include "crew/MultipleDiscipleSelect.h"
#include "crew/PotentialTrain.h"
#include "crew/PotentialTrainFlag.h"
#include "crew/RecruitPoint.h"
#include "crew/ResonanceQuickPage.h"
#include "crew/SkillEcolutionResultAnim.h"
#include "crew/SkillEvolution.h"
#include "crew/SkillEvolutionFlags.h"
#include "crew/SkillSelect.h"
#include "crew/SoulResonancePage.h"
#include "crew/SoulResonanceSelectPage.h"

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
    ModuleRegistry::Factory productEntry = *entry;
    registry.add("main", [productEntry](FeatureLayer& layer) {
      std::unique_ptr<Module> made = productEntry(layer);
      for (const char* page : {crew::ConversionDisciple::kName, crew::PotentialTrain::kName,
                               crew::InbornSkillReplace::kName, crew::SkillEvolution::kName,
                               crew::CrewEvolution::kName, crew::CrewRebirth::kName,
                               crew::CrewAwakening::kName})
        layer.require(page);
      return made;
    });
  }
}

}  // namespace fl
