#pragma once
#include "framework/FeatureLayer.h"

namespace fl {

// The modules of the alliance, its totems and its battle.
void registerAllianceModules(ModuleRegistry& registry);

}  // namespace fl
