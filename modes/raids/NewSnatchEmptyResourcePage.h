#pragma once
// The popup over the island view for an empty point: the player occupies it
// with one of the three battle forces, seeing what the force would earn there.
#include <memory>

#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"
#include "modes/raids/SnatchPointPage.h"

namespace modes {

class NewSnatchEmptyResourcePage final : public fl::Module, private SnatchPointPage {
 public:
  static constexpr const char* kName = "NewSnatchEmptyResourcePage";
  static constexpr const char* kLayout = "LootOccupyModeInfo.ccbi";
  explicit NewSnatchEmptyResourcePage(fl::FeatureLayer& layer);

 private:
  void onEnter(host::PageContainer& c);
  void onOccupy();
  void onReceiveMessage(host::PageContainer& c);

  std::shared_ptr<fl::CommonPage> page_;
};

}  // namespace modes
