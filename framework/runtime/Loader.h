#pragma once
// Loading by name, as start-up and the modules it loads do: a code module
// through the layer's registry, a message module ("<Feature>_pb") by finding
// it in this program. Either kind that is not built is skipped with a log line.
#include <initializer_list>
#include <span>
#include <string_view>

#include "framework/FeatureLayer.h"

namespace fl {

bool loadByName(FeatureLayer& layer, std::string_view name);
void loadAll(FeatureLayer& layer, std::span<const std::string_view> names);
inline void loadAll(FeatureLayer& layer, std::initializer_list<std::string_view> names) {
  loadAll(layer, std::span<const std::string_view>(names.begin(), names.size()));
}

}  // namespace fl
