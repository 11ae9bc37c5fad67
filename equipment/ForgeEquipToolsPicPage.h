#pragma once
// The forge-map picker: the forge maps the player owns, in the tools table's
// order, one of which may be chosen and put into the forge page's map slot.
#include <optional>
#include <string>
#include <vector>

#include "framework/FeatureLayer.h"
#include "framework/runtime/Presses.h"

namespace fl::equip {

class ForgeEquipToolsPicPage final : public Module {
 public:
  static constexpr const char* kName = "ForgeEquipToolsPicPage";
  static constexpr const char* kLayout = "duanzaoAdd.ccbi";
  static constexpr const char* kRowLayout = "duanzaoAddcontent.ccbi";
  static constexpr const char* kScrollView = "mDZtuview";

  explicit ForgeEquipToolsPicPage(FeatureLayer& layer);

  // Positions (from 1) in the tools list of the owned forge maps, top row first.
  std::vector<int> rows;
  // mCurSellectedContent: the tools-list position of the chosen row, if any.
  std::optional<int> mCurSellectedContent;

 private:
  fl::LifeCycle lifeCycle();
  void buildItem(host::PageContainer& c);
  // A tap on a row: its map becomes the choice, or, chosen already, none.
  void toggleRow(host::PageContainer& cell);
  void drawRow(host::PageContainer& cell);
  void drawMark(host::PageContainer& cell);
  void onSure();

  FeatureLayer& layer_;
  Presses presses_{layer_, kName};
  std::vector<host::PageContainer*> cells_;
};

}  // namespace fl::equip
