#pragma once
// The animated title of the promotion hub: the current tab's name flies in
// and out with the tabs.
#include <memory>
#include <string>

#include "framework/FeatureLayer.h"

namespace fl::equip {

class EquipQuenchTitle final : public Module {
 public:
  static constexpr const char* kName = "EquipQuenchTitle";
  static constexpr const char* kLayout = "EquipQuenchTitle.ccbi";
  explicit EquipQuenchTitle(FeatureLayer& layer) : layer_(layer) {}

  // EquipQuenchTitleTabs: the title picture of tab n (1 to 4).
  static std::string titlePicture(int tab);

  host::PageContainer& getNode();
  // Tab n's picture on both sprites, then "Timeline1".
  void comeIn(int tab);
  // "Timeline2"; its end is reported to the hub.
  void getOut(int tab);

  // EquipQuenchTitleStatus.curTimeline
  std::string curTimeline = "Timeline1";

 private:
  FeatureLayer& layer_;
  std::shared_ptr<host::PageContainer> node_;
};

}  // namespace fl::equip
