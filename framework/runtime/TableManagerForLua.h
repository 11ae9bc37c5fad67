#pragma once
// Loads the shared helper library, copies the tools table into ToolsList and
// holds the configuration cache, which the host's checkConfigFiles fills.
#include <optional>
#include <string>
#include <vector>

#include "framework/FeatureLayer.h"
#include "framework/runtime/ConfigManager.h"

namespace fl {

// One row of Tools.txt; a number cell that is no number is absent.
struct ToolItem {
  std::optional<double> itemID;
  std::string name, describe;
  std::optional<double> price, priceType, operationType;
  std::string jumpPage, buttonString, iconPic, bodyPic;
  std::optional<double> originPrice, pageID, buyCountLimit;
  std::string includeStr;
  std::optional<double> isStone, showInBag;
};

class TableManagerForLua final : public Module {
 public:
  static constexpr const char* kName = "TableManagerForLua";

  explicit TableManagerForLua(FeatureLayer& layer);

  // The rows of Tools.txt in file order (position 1 is element 0).
  const std::vector<ToolItem>& ToolsList() const { return toolsList_; }
  // By position from 1; nullptr outside the list.
  const ToolItem* tool(int position) const;

  ConfigManager& configManager() { return configManager_; }

 private:
  void readTools();

  FeatureLayer& layer_;
  std::vector<ToolItem> toolsList_;
  ConfigManager configManager_;
};

}  // namespace fl
