#pragma once
#include "framework/FeatureLayer.h"

namespace fl {

// The modules of the pet roster, team, trial, growth and shop.
void registerPetModules(ModuleRegistry& registry);

}  // namespace fl
