#pragma once
// The decomposition picker of the pet shop: the pets and pet skills the shop
// may decompose, on two tabs, up to four together. Its confirm returns to the
// shop, which takes the choice on its next entry; a picker left by the host's
// navigation returns nothing.
#include <memory>
#include <string_view>

#include "framework/FeatureLayer.h"
#include "framework/pages/RowList.h"
#include "framework/runtime/CommonPage.h"
#include "framework/runtime/Guard.h"
#include "pets/PetChooseUtility.h"
#include "pets/growth/PetShopDecompUtility.h"

namespace pets {

// DecomposeChooseData: what the shop hands the picker and takes back.
struct DecomposeChooseData {
  DecomposeSelection lists;
  bool flag = false;  // a choice waits for the shop's next entry
  void initParameters(DecomposeSelection s, bool f) {
    lists = std::move(s);
    flag = f;
  }
  bool isEnterPageFromChoose() const { return flag; }
  const DecomposeSelection& getChooseData() const { return lists; }
};

class PetShopDecompChoosePage final : public fl::Module {
 public:
  static constexpr const char* kName = "PetShopDecompChoosePage";
  static constexpr const char* kLayout = "MembersPage.ccbi";
  explicit PetShopDecompChoosePage(fl::FeatureLayer& layer);

  DecomposeChooseData data;
  bool selectPetChooseTag = true;
  // True once when the picker's last visit was left through its confirm,
  // back to this page.
  bool takeReturn(std::string_view page) { return return_.take(page); }

 private:
  void onEnter(host::PageContainer& c);
  void onTab(bool petTab);
  void rebuild();
  void drawTabs(host::PageContainer& c);
  void onPetCell(host::PageContainer& cell);
  void onSkillCell(host::PageContainer& cell);
  // Toggles the id in the list, within the limit; false when refused.
  bool toggle(std::optional<PetIds>& list, std::int64_t id, bool marked);

  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  host::PageContainer* container_ = nullptr;
  fl::pages::RowList list_;
  ChooserReturn return_;
  fl::Guard guard_;
};

}  // namespace pets
