#pragma once
// The full-page help list: rows of the helper table's ForgeEquipHelpInfo on
// the recycling list. Leaving it changes back to HelpPageName.
#include <functional>
#include <vector>

#include "framework/FeatureLayer.h"
#include "framework/runtime/Guard.h"

namespace fl {

class Common;

class ForgeEquipHelpPage final : public Module {
 public:
  static constexpr const char* kName = "ForgeEquipHelpPage";
  static constexpr const char* kLayout = "duanzaoHelp.ccbi";
  static constexpr const char* kCellLayout = "duanzaoHelpcontent.ccbi";

  explicit ForgeEquipHelpPage(FeatureLayer& layer);

  // The rows shown: ForgeEquipHelpInfo from 1 up to its first gap.
  int rowCount() const;

  // What leaving the page does besides changing back: the pet pages that
  // open this help add the setting of their keep-selection flags
  // (confirmExit) when they load, so that they keep the player's choice.
  void addReturnAction(std::function<void()> action) { returnActions_.push_back(std::move(action)); }

 private:
  void onFunction(const std::string& event, host::PageContainer& c);
  void onEnter(host::PageContainer& c);
  void refreshCell(host::PageContainer& cell);
  void onReturn();

  FeatureLayer& layer_;
  Common& common_;
  Guard guard_;
  std::vector<std::function<void()>> returnActions_;
};

}  // namespace fl
