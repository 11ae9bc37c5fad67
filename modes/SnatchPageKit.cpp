#include "modes/SnatchPageKit.h"

#include "framework/pages/PageKit.h"
#include "framework/runtime/TableManagerForLua.h"

namespace modes::kit {

std::string gradeName(fl::FeatureLayer& layer, int mineId) {
  return fl::pages::str(layer, "@NewSnatchMineLevel" + std::to_string(mineId));
}

long long pointNumber(int resourceId, int mineId) {
  return static_cast<long long>(resourceId) - 100000LL * mineId;
}

std::string pointName(fl::FeatureLayer& layer, int mineId, int resourceId) {
  return gradeName(layer, mineId) + std::to_string(pointNumber(resourceId, mineId));
}

void say(fl::FeatureLayer& layer, const std::string& key) { layer.host().messageBox().Msg_Box_Lan(key); }

fl::ConfigManager* configManager(fl::FeatureLayer& layer) {
  auto* tables = layer.module<fl::TableManagerForLua>();
  return tables ? &tables->configManager() : nullptr;
}

}  // namespace modes::kit
