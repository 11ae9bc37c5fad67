#pragma once
#include "framework/FeatureLayer.h"

namespace fl {

// The modules of equipment promotion, smelting, pickers, forging and map-piece exchange.
void registerEquipmentModules(ModuleRegistry& registry);

}  // namespace fl
