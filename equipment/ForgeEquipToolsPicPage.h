#pragma once
// The forge-map picker: the forge maps the player owns, in the tools table's
// order, one of which may be chosen and put into the forge page's map slot.
#include <optional>
#include <string>
#include <vector>

#include "framework/FeatureLayer.h"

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
  void onEvent(const std::string& event, host::PageContainer& c);
  void buildItem(host::PageContainer& c);
  void onRow(const std::string& event, host::PageContainer& cell);
  void drawRow(host::PageContainer& cell);
  void drawMark(host::PageContainer& cell);
  void onSure();

  FeatureLayer& layer_;
  std::vector<host::PageContainer*> cells_;
};

}  // namespace fl::equip
