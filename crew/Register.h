#pragma once
#include "framework/FeatureLayer.h"

namespace fl {

// The modules of the crew upgrade flows, crew growth systems and the crew pickers.
void registerCrewModules(ModuleRegistry& registry);

}  // namespace fl
