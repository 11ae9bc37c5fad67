/*
 * Sends a name to the message-module check or to the layer's registry by its ending; loadAll goes
 * on past names that fail.
 */
#include "framework/runtime/Loader.h"

#include "framework/runtime/Messages.h"

namespace fl {

bool loadByName(FeatureLayer& layer, std::string_view name) {
  // A bare "_pb" goes to the registry.
  if (name.size() > 3 && name.ends_with("_pb")) {
    if (msg::moduleBuilt(name)) return true;
    layer.log("message module " + std::string(name) + " is not built; skipped");
    return false;
  }
  return layer.require(name) != nullptr;
}

void loadAll(FeatureLayer& layer, std::span<const std::string_view> names) {
  for (std::string_view name : names) loadByName(layer, name);
}

}  // namespace fl
