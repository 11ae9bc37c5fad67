#include "framework/Modules.h"
#include "framework/common/Common.h"
#include "framework/common/DropManager.h"
#include "framework/common/IncPbCommon.h"
#include "framework/common/LuaHelper.h"
#include "framework/common/PageManager.h"
#include "framework/common/PlayerDataViews.h"
#include "framework/common/ResType.h"

namespace fl {

namespace {
template <class M>
void add(ModuleRegistry& registry) {
  registry.add(M::kName, [](FeatureLayer& l) { return std::make_unique<M>(l); });
}
}  // namespace

void registerCommonModules(ModuleRegistry& registry) {
  add<IncPbCommon>(registry);
  add<ResType>(registry);
  add<Common>(registry);
  add<DropManager>(registry);
  add<PageManager>(registry);
  add<UserDiscipleManager>(registry);
  add<UserSoulManager>(registry);
  add<UserEnergyCoreManager>(registry);
  add<UserDataManager>(registry);
  add<LuaHelper>(registry);
  add<MathHelper>(registry);
  add<bit>(registry);
}

}  // namespace fl
