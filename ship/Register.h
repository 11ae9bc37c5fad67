#pragma once
#include "framework/FeatureLayer.h"

namespace fl {

// The modules of the ship at sea and the power extras.
void registerShipModules(ModuleRegistry& registry);

}  // namespace fl
