/*
 * Lists the common pages and helpers that go into the module registry, in one function called with
 * that registry.
 */
#include "framework/pages/Register.h"

#include "framework/pages/AddCountPage.h"
#include "framework/pages/BuyCountPage.h"
#include "framework/pages/CommPopupPage.h"
#include "framework/pages/CommonHelpPage.h"
#include "framework/pages/CommonRankPage.h"
#include "framework/pages/DecisionPage.h"
#include "framework/pages/DecisionPageSmall.h"
#include "framework/pages/ForgeEquipHelpPage.h"
#include "framework/pages/GoodsShowListPage.h"
#include "framework/pages/GoodsShowSinglePage.h"
#include "framework/pages/MessageBoxPopupPage.h"
#include "framework/pages/PetUtility.h"
#include "framework/pages/QuickCommonPage.h"
#include "framework/pages/RefreshTitleInfo.h"
#include "framework/pages/SimpleMessagePage.h"

namespace fl {

// Each type is passed as a template argument, so its header has to be included above. A new common
// page needs both its include and its line here; with the include alone it compiles but is not
// added to the registry by this function.
void registerCommonPages(ModuleRegistry& registry) {
  registry.add<DecisionPage>();
  registry.add<DecisionPageSmall>();
  registry.add<SimpleMessagePage>();
  registry.add<MessageBoxPopupPage>();
  registry.add<CommPopupPage>();
  registry.add<QuickCommonPage>();
  registry.add<AddCountPage>();
  registry.add<BuyCountPage>();
  registry.add<GoodsShowListPage>();
  registry.add<GoodsShowSinglePage>();
  registry.add<CommonHelpPage>();
  registry.add<ForgeEquipHelpPage>();
  registry.add<CommonRankPage>();
  registry.add<RefreshTitleInfo>();
  registry.add<PetUtility>();
}

}  // namespace fl
