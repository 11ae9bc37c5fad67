#pragma once
// The help list page: the rows of LibraryHelpPage from 1 up to the first gap,
// row 1 on top; its return goes back to the team page.
#include "framework/FeatureLayer.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace ship {

class LibraryHelpPage;

class LibraryHelpInfoPage final : public fl::Module {
 public:
  static constexpr const char* kName = "LibraryHelpInfoPage";
  static constexpr const char* kLayout = "duanzaoHelp.ccbi";

  explicit LibraryHelpInfoPage(fl::FeatureLayer& layer);

  // The rows shown: ids 1, 2, ... up to the first missing one.
  int rowCount() const;

 private:
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void refreshCell(host::PageContainer& cell);

  fl::FeatureLayer& layer_;
  LibraryHelpPage& rows_;
  fl::Presses presses_;
  fl::Guard guard_;
};

}  // namespace ship
