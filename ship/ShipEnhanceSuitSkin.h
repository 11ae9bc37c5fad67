#pragma once
// The ship skin gallery: every skin of the skin table, four to a page, with
// its animated ship, its condition and a button that wears it, or takes off
// the one worn. A skin can be worn once its set bonus is held.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"

namespace ship {

class ShipEnhanceSuitSkin final : public fl::Module {
 public:
  static constexpr const char* kName = "ShipEnhanceSuitSkin";
  static constexpr const char* kLayout = "TranslationSkin.ccbi";
  static constexpr const char* kPageLayout = "TranslationSkinContent.ccbi";
  // The scroll view the gallery pages stand in.
  static constexpr const char* kList = "mSV";
  static constexpr float kPageWidth = 590;

  explicit ShipEnhanceSuitSkin(fl::FeatureLayer& layer);

  // The gallery page (from 1) and the cell (1 to 4) of skin i (from 0).
  static std::pair<int, int> placeOf(int index) { return {index / 4 + 1, index % 4 + 1}; }

  std::map<std::pair<int, int>, host::ShipSkinRow> skins;
  int maxPage = 0;
  int curPage = 1;

  // The activation button of a cell on a gallery page; the tutorial presses it too.
  void onActivationBtn(int cellNo, int page);
  void onClose();

 private:
  void onEnter(host::PageContainer& c);
  void loadAllSkinCCB(host::PageContainer& c);
  void refreshPage();
  void turn(host::PageContainer& c, int step);
  void showPageNum(host::PageContainer& c);

  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  std::vector<std::shared_ptr<host::PageContainer>> contents_;
  host::PageContainer* container_ = nullptr;
};

}  // namespace ship
