#pragma once
// Declares to the host the feature pages that exist before the main menu;
// each registration has the host load the module of that name.
#include <span>
#include <string_view>

#include "framework/FeatureLayer.h"

namespace fl {

class IncScriptPage final : public Module {
 public:
  static constexpr const char* kName = "IncScriptPage";
  // In registration order: a module loaded later wins over an earlier one
  // defining the same global (EquipQuenchTitle after EquipPromotion).
  static std::span<const std::string_view> pages();

  explicit IncScriptPage(FeatureLayer& layer);
};

}  // namespace fl
