#pragma once
// Small helpers the island-war pages share: grade names, point numbers,
// transient messages and the data tables.
#include <string>

#include "framework/FeatureLayer.h"
#include "framework/runtime/ConfigManager.h"

namespace modes::kit {

// "@NewSnatchMineLevel<id>" in the player's language.
std::string gradeName(fl::FeatureLayer& layer, int mineId);
// The point's number within its mine (resource id - 100000 x mine id).
long long pointNumber(int resourceId, int mineId);
// The grade's name followed by the point's number.
std::string pointName(fl::FeatureLayer& layer, int mineId, int resourceId);
void say(fl::FeatureLayer& layer, const std::string& key);
// nullptr when the table module is not built.
fl::ConfigManager* configManager(fl::FeatureLayer& layer);

}  // namespace modes::kit
