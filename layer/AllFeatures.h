#pragma once
#include "framework/FeatureLayer.h"

namespace fl {

// Adds the module factories of the framework and of every feature folder.
void registerAllFeatures(ModuleRegistry& registry);

// The registry of the whole product, built once.
const ModuleRegistry& productRegistry();

}  // namespace fl
