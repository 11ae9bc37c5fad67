#include "alliance/Register.h"

#include "alliance/LianMeng.h"
#include "alliance/LianMengAccedePage.h"
#include "alliance/LianMengAddPage.h"
#include "alliance/LianMengCreatePage.h"
#include "alliance/LianMengHelpPage.h"
#include "alliance/LianMengMemberPage.h"
#include "alliance/LianMengMemberWeekRank.h"
#include "alliance/LianMengPage.h"
#include "alliance/LianMengRankingPage.h"
#include "alliance/lianmenghuizhang.h"

namespace fl {

void registerAllianceModules(ModuleRegistry& registry) {
  registry.add<alliance::LianMeng>();
  registry.add<alliance::LianMengPage>();
  registry.add<alliance::LianMengAddPage>();
  registry.add<alliance::LianMengCreatePage>();
  registry.add<alliance::LianMengAccedePage>();
  registry.add<alliance::LianMengMemberPage>();
  registry.add<alliance::LianMengMemberWeekRank>();
  registry.add<alliance::LianMengRankingPage>();
  registry.add<alliance::LianMengHelpPage>();
  registry.add<alliance::lianmenghuizhang>();
}

}  // namespace fl
