#pragma once
#include "framework/FeatureLayer.h"

namespace fl {

// The modules of the Noxpod fruit and Vantaform technique pages.
void registerItemModules(ModuleRegistry& registry);

}  // namespace fl
