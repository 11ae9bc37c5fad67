#pragma once
#include "framework/FeatureLayer.h"

namespace fl {

// The task system's modules: task state, task page, help popup, page jumps
// and tutorial guides.
void registerTaskModules(ModuleRegistry& registry);

}  // namespace fl
