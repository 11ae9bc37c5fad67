#pragma once
#include "framework/FeatureLayer.h"

namespace fl {

// The runtime's own modules: the entry module, page base and registration,
// packet handling, listeners, notifications, tables.
void registerRuntimeModules(ModuleRegistry& registry);
// The shared helper library: common, DropManager, PageManager, ResType and
// the player-data views.
void registerCommonModules(ModuleRegistry& registry);
// The common pages: dialogs, pickers, previews, help and rank pages.
void registerCommonPages(ModuleRegistry& registry);

inline void registerFrameworkModules(ModuleRegistry& registry) {
  registerRuntimeModules(registry);
  registerCommonModules(registry);
  registerCommonPages(registry);
}

}  // namespace fl
