#pragma once
#include "framework/FeatureLayer.h"

namespace fl {

// The modules of the cross-server wars, team battles, three-versus-three and the arena.
void registerCompetitionModules(ModuleRegistry& registry);

}  // namespace fl
