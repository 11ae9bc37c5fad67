#pragma once
// One group of the alliance's help rows, each with a title, a wrapped text
// and perhaps a picture. Its back button returns by group: the battle help
// to the battle, the others to the weekly rank while it is open, else to the
// alliance's main page.
#include <string>
#include <vector>

#include "alliance/LianMeng.h"
#include "framework/FeatureLayer.h"
#include "framework/pages/RowList.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace alliance {

// The ids of the rows of one help group in id order, from id 1 up to the
// first gap in the ids.
std::vector<int> helpRowsOf(const std::map<int, HelpRow>& rows, int group);

class LianMengHelpPage final : public fl::Module {
 public:
  static constexpr const char* kName = "LianMengHelpPage";
  static constexpr const char* kLayout = "LianMengHelp.ccbi";
  static constexpr const char* kCell = "LianMengHelpContent.ccbi";
  static constexpr int kBattleGroup = 4;

  explicit LianMengHelpPage(fl::FeatureLayer& layer);

 private:
  fl::LifeCycle lifeCycle();
  void onCell(const std::string& event, host::PageContainer& cell);
  void onRevert();
  int helpType();

  fl::FeatureLayer& layer_;
  fl::Presses presses_;
  std::vector<int> shown_;
  fl::pages::RowList list_;
  fl::Guard guard_;
};

}  // namespace alliance
