#pragma once
#include "framework/FeatureLayer.h"

namespace fl {

// The modules of the lucky draws, reward events and paid offers.
void registerEventModules(ModuleRegistry& registry);

}  // namespace fl
