/*
 * Constructing this module requires eight named modules from the layer, one after another in list
 * order.
 */
#include "framework/common/IncPbCommon.h"

namespace fl {

IncPbCommon::IncPbCommon(FeatureLayer& layer) {
  for (const char* name : {"ResType", "common", "DropManager", "PageManager", "UserDiscipleManager", "UserSoulManager",
                           "UserEnergyCoreManager", "UserDataManager"})
    layer.require(name);
}

}  // namespace fl
