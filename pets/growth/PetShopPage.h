#pragma once
// The pet shop: an exchange tab of server goods bought with pet-shop tokens,
// with a refresh countdown and refreshes, and a decomposition tab that turns
// up to four pets and pet skills into tokens. The page always opens on the
// decomposition tab.
#include <memory>
#include <optional>

#include "PetShop_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/pages/RowList.h"
#include "framework/runtime/CommonPage.h"
#include "framework/runtime/Guard.h"
#include "pets/growth/PetShopDecompUtility.h"

namespace pets {

class PetShopPage final : public fl::Module {
 public:
  static constexpr const char* kName = "PetShopPage";
  static constexpr const char* kLayout = "PetShop.ccbi";
  static constexpr const char* kRefreshTimer = "PET_SHOPPAGE_REFRESH_TIME";
  static constexpr int kTokenItem = 1513001;
  explicit PetShopPage(fl::FeatureLayer& layer);

  bool selectBuyTab = false;
  std::optional<PetShop_pb::OPPetShopListRet> shopListRet;
  // The decomposition slots: pets, then skills, in the order chosen.
  DecomposeSelection DecomposeData;

 private:
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void onExecute(host::PageContainer& c);
  void onTab(bool buyTab);
  void rebuild();
  void drawState(host::PageContainer& c);
  void drawTabLook(host::PageContainer& c);
  void onBuy(std::size_t position);
  void onRefresh();
  void sendRefresh();
  // The goods list after a purchase, redrawn in place when the page stands.
  void onBought(const PetShop_pb::OPPetShopBuyRet& m);
  void takeList(const PetShop_pb::OPPetShopListRet& list);
  // --- decomposition tab
  void takeDecomposeChoice();
  void drawSlots(host::PageContainer& c);
  void onSelectIcon();
  void onQuickPet();
  void onQuickSkill();
  void onDelete();
  void onDecompose();
  void sendDecompose();
  // The token stack a decomposition leaves, once; the gain it made is kept
  // for the message of the visit that asked.
  void recordDecomposed(const PetShop_pb::OPPetShopDecomposeRet& m, const PetShop_pb::OPPetShopDecompose* asked);
  void onDecomposeRet(host::PageContainer& c, const PetShop_pb::OPPetShopDecompose* asked);

  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  host::PageContainer* container_ = nullptr;
  fl::pages::RowList list_;
  // What the last decomposition's records gained, and the request they
  // answered (nullptr for an answer that paid none).
  struct Gain {
    const void* request = nullptr;
    std::int64_t gained = 0;
  };
  Gain lastGain_;
  fl::Guard guard_;
};

}  // namespace pets
