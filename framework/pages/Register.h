#pragma once
#include "framework/FeatureLayer.h"

namespace fl {

// The common pages (dialogs, pickers, previews, help and rank pages) and
// their helpers, each a module under its page name.
void registerCommonPages(ModuleRegistry& registry);

}  // namespace fl
