#include "pets/Register.h"

#include "pets/PetAgentExchangePage.h"
#include "pets/PetAwakeConsumeInfo.h"
#include "pets/PetAwakePage.h"
#include "pets/PetAwakeSelect.h"
#include "pets/PetAwakenIncreProPage.h"
#include "pets/PetCard.h"
#include "pets/PetChoosePage.h"
#include "pets/PetChooseSkillPage.h"
#include "pets/PetChooseUtility.h"
#include "pets/PetEvolutionChoose.h"
#include "pets/PetEvolutionPage.h"
#include "pets/PetHelpPage.h"
#include "pets/PetInstructionSys.h"
#include "pets/PetInfoPage.h"
#include "pets/PetInheritPage.h"
#include "pets/PetListPage.h"
#include "pets/PetRecruitResultPage.h"
#include "pets/PetSellPage.h"
#include "pets/PetShopBuyPage.h"
#include "pets/PetShopDecompChoosePage.h"
#include "pets/PetShopDecompUtility.h"
#include "pets/PetShopGoodsUtility.h"
#include "pets/PetShopPage.h"
#include "pets/PetSkillPage.h"
#include "pets/PetSkillScrapBuild.h"
#include "pets/PetSkillUpChoosePage.h"
#include "pets/PetSkillUpGradeResultPage.h"
#include "pets/PetSkillUpgradePage.h"
#include "pets/PetSkillScrapInfoPage.h"
#include "pets/PetSkillSellPage.h"
#include "pets/PetSkillEvolution.h"
#include "pets/PetSkillInfoPage.h"
#include "pets/PetSkillSelect.h"
#include "pets/PetSoulInfoPage.h"
#include "pets/PetSoulSkillInfoPage.h"
#include "pets/PetTables.h"
#include "pets/PetTeamInfoPages.h"
#include "pets/PetTeamPage.h"
#include "pets/PetTeamPageUtility.h"
#include "pets/PetTrainPage.h"
#include "pets/PetTrialPage.h"
#include "pets/PetTreBoxOpenMultiPage.h"
#include "pets/PetTreBoxOpenOnePage.h"
#include "pets/PetTreasureBoxAnimation.h"
#include "pets/PetTreasureBoxPage.h"
#include "pets/ShowSPetInfoPage.h"

namespace fl {

void registerPetModules(ModuleRegistry& registry) {
  registry.add<pets::PetTables>();
  registry.add<pets::PetCard>();
  registry.add<pets::PetTeamPageUtility>();
  registry.add<pets::PetInfoPage>();
  registry.add<pets::PetSoulInfoPage>();
  registry.add<pets::PetSkillInfoPage>();
  registry.add<pets::PetSoulSkillInfoPage>();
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
  registry.add<pets::PetSkillEvolution>();
  registry.add<pets::PetTrainResult>();
  registry.add<pets::TrainPet>();
  registry.add<pets::PetTrainPage>();
  registry.add<pets::PetAgentExchangePage>();
  registry.add<pets::PetAwakeConsumeInfo>();
  registry.add<pets::PetAwakeSelect>();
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
