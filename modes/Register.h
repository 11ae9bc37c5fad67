#pragma once
#include "framework/FeatureLayer.h"

namespace fl {

// The modules of the resource raids, the relic maze, the ultimate trial and the voyage events.
void registerModeModules(ModuleRegistry& registry);

}  // namespace fl
