/*
 * Adds the module types of this directory to the registry, one call per type. Other code then asks
 * the layer for them by type, as UserDataManager does for UserSoulManager, where it also allows
 * for a null answer.
 */
#include "framework/Modules.h"
#include "framework/common/Common.h"
#include "framework/common/DropManager.h"
#include "framework/common/IncPbCommon.h"
#include "framework/common/LuaHelper.h"
#include "framework/common/PageManager.h"
#include "framework/common/PlayerDataViews.h"
#include "framework/common/ResType.h"

namespace fl {

void registerCommonModules(ModuleRegistry& registry) {
  registry.add<IncPbCommon>();
  registry.add<ResType>();
  registry.add<Common>();
  registry.add<DropManager>();
  registry.add<PageManager>();
  registry.add<UserDiscipleManager>();
  registry.add<UserSoulManager>();
  registry.add<UserEnergyCoreManager>();
  registry.add<UserDataManager>();
  registry.add<LuaHelper>();
  registry.add<MathHelper>();
  registry.add<bit>();
}

}  // namespace fl
