#pragma once
// The quantity popup of a shop purchase.
#include <functional>
#include <string>

#include "framework/FeatureLayer.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace alliance {

// The quantity popup of a purchase, capped at the chosen goods' stock; the
// quantity is kept when the popup closes, and set back once it confirms.
class LianMengShopBuyPage final : public fl::Module {
 public:
  static constexpr const char* kName = "LianMengShopBuyPage";
  static constexpr const char* kLayout = "lianmengjsjuanxian.ccbi";

  explicit LianMengShopBuyPage(fl::FeatureLayer& layer);

  // What the shop opens the popup with (fl::pages::open): the stock of the
  // goods it is for, as the shop holds it when asked, and the purchase its
  // confirm hands the quantity to. Opened again while it stands, the newer
  // goods take the popup.
  struct Opening {
    std::function<int()> stock;
    std::function<void(int quantity)> buy;
  };
  void onOpen(const Opening& opening, host::PageContainer* shown);

 private:
  fl::LifeCycle lifeCycle();
  void redraw(host::PageContainer& c);
  void add(int step);
  void onConfirm();
  int max();

  fl::FeatureLayer& layer_;
  fl::Presses presses_;
  int quantity_ = 0;
  Opening opening_;
  fl::Guard guard_;
};

}  // namespace alliance
