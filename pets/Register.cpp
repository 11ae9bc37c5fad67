/*
 * Adds the pet modules to the framework's registry in one call. Modules find each other through
 * the feature layer, by class or by name, so a class left out of this list is not there for the
 * modules that ask for it. The includes supply the full class definitions that the add calls name.
 */
#include "pets/Register.h"

#include "pets/growth/PetAgentExchangePage.h"
#include "pets/growth/PetAwakeConsumeInfo.h"
#include "pets/growth/PetAwakePage.h"
#include "pets/growth/PetAwakeSelect.h"
#include "pets/growth/PetAwakenIncreProPage.h"
#include "pets/PetCard.h"
#include "pets/PetChoosePage.h"
#include "pets/PetChooseSkillPage.h"
#include "pets/PetChooseUtility.h"
#include "pets/growth/PetEvolutionChoose.h"
#include "pets/growth/PetEvolutionPage.h"
#include "pets/PetHelpPage.h"
#include "pets/roster/PetInstructionSys.h"
#include "pets/PetInfoPage.h"
#include "pets/growth/PetInheritPage.h"
#include "pets/roster/PetListPage.h"
#include "pets/roster/PetRecruitResultPage.h"
#include "pets/roster/PetSellPage.h"
#include "pets/growth/PetShopBuyPage.h"
#include "pets/growth/PetShopDecompChoosePage.h"
#include "pets/growth/PetShopDecompUtility.h"
#include "pets/growth/PetShopGoodsUtility.h"
#include "pets/growth/PetShopPage.h"
#include "pets/roster/PetSkillPage.h"
#include "pets/roster/PetSkillScrapBuild.h"
#include "pets/growth/PetSkillUpChoosePage.h"
#include "pets/growth/PetSkillUpGradeResultPage.h"
#include "pets/growth/PetSkillUpgradePage.h"
#include "pets/roster/PetSkillScrapInfoPage.h"
#include "pets/roster/PetSkillSellPage.h"
#include "pets/growth/PetSkillEvolution.h"
#include "pets/PetSkillInfoPage.h"
#include "pets/growth/PetSkillSelect.h"
#include "pets/PetSoulInfoPage.h"
#include "pets/PetSoulSkillInfoPage.h"
#include "pets/PetTables.h"
#include "pets/roster/PetTeamInfoPages.h"
#include "pets/roster/PetTeamPage.h"
#include "pets/PetTeamPageUtility.h"
#include "pets/growth/PetTrainPage.h"
#include "pets/roster/PetTrialPage.h"
#include "pets/growth/PetTreBoxOpenMultiPage.h"
#include "pets/growth/PetTreBoxOpenOnePage.h"
#include "pets/growth/PetTreasureBoxAnimation.h"
#include "pets/growth/PetTreasureBoxPage.h"
#include "pets/growth/ShowSPetInfoPage.h"

namespace fl {

// A new pet module needs both its include above and an add line here. Several headers bring in
// more than one module, so the two lists do not match line by line.
void registerPetModules(ModuleRegistry& registry) {
  // PetTeamPageUtility requires this module by name in its constructor and reads the skill slot
  // levels from it.
  registry.add<pets::PetTables>();
  registry.add<pets::PetCard>();
  registry.add<pets::PetTeamPageUtility>();
  registry.add<pets::PetInfoPage>();
  registry.add<pets::PetSoulInfoPage>();
  registry.add<pets::PetSkillInfoPage>();
  registry.add<pets::PetSoulSkillInfoPage>();
  // This class and PetChooseSkillUtility have no include under their own names, so a search for
  // them has to go by class name.
  registry.add<pets::PetChoosePetUtility>();
  registry.add<pets::PetChooseSkillUtility>();
  registry.add<pets::PetChoosePage>();
  registry.add<pets::PetChooseSkillPage>();
  registry.add<pets::PetHelpPage>();
  registry.add<pets::PetListPage>();
  registry.add<pets::PetRecruitResultPage>();
  registry.add<pets::PetSkillScrapBuild>();
  registry.add<pets::PetSkillScrapInfoPage>();
  registry.add<pets::PetSellPage>();
  registry.add<pets::PetSkillSellPage>();
  registry.add<pets::PetSkillPage>();
  registry.add<pets::PetTeamPage>();
  registry.add<pets::PetTeamInfoSingle>();
  registry.add<pets::PetTeamInfoTotal>();
  registry.add<pets::PetTeamProperties>();
  registry.add<pets::PetTrialModePage>();
  registry.add<pets::PetTrialPage>();
  registry.add<pets::PetInstructionSys>();
  registry.add<pets::PetEvolutionChooseUtility>();
  registry.add<pets::PetEvolutionChoosePage>();
  registry.add<pets::PetEvolutionPage>();
  registry.add<pets::PetInheritPage>();
  registry.add<pets::PetSkillUpgradePage>();
  registry.add<pets::PetSkillUpChoosePage>();
  registry.add<pets::PetSkillUpGradeResultPage>();
  registry.add<pets::PetSkillSelect>();
  // PetAgentExchangePage reaches this module by its class and sets data.confirmExit on it when the
  // exchange page is confirmed.
  registry.add<pets::PetSkillEvolution>();
  registry.add<pets::PetTrainResult>();
  registry.add<pets::TrainPet>();
  registry.add<pets::PetTrainPage>();
  // Its constructor requires BuyCountPage, a framework module that this list does not add, so that
  // one has to be registered elsewhere.
  registry.add<pets::PetAgentExchangePage>();
  registry.add<pets::PetAwakeConsumeInfo>();
  registry.add<pets::PetAwakeSelect>();
  // PetAgentExchangePage requires this module by the literal name "PetAwakePage" and casts it to
  // PetAwakeInfoOwner. If the name or that base class changes, the exchange page no longer reaches
  // its confirmExit flag, and the compiler does not notice.
  registry.add<pets::PetAwakePage>();
  registry.add<pets::PetAwakenIncreProPage>();
  registry.add<pets::ShowSPetInfoPage>();
  registry.add<pets::PetShopGoodsUtility>();
  registry.add<pets::PetShopBuyPage>();
  registry.add<pets::PetShopDecompUtility>();
  registry.add<pets::PetShopDecompChoosePage>();
  registry.add<pets::PetShopPage>();
  registry.add<pets::PetTreasureBoxAnimation>();
  registry.add<pets::PetTreasureBoxPage>();
  registry.add<pets::PetTreBoxOpenOnePage>();
  registry.add<pets::PetTreBoxOpenMultiPage>();
}

}  // namespace fl
