/*
 * Asks how many of the chosen goods to buy and hands that number to the function the shop
 * supplied. onOpen receives an Opening with a stock function and a buy function, the steps move
 * quantity_ against that stock, and onConfirm calls buy. The Opening is dropped on exit, whereas
 * quantity_ lives in the module until a confirmation sets it back to 0.
 */
#include "alliance/buildings/LianMengShopBuyPage.h"

#include <algorithm>

#include "framework/pages/PageKit.h"

namespace alliance {

LianMengShopBuyPage::LianMengShopBuyPage(fl::FeatureLayer& layer) : layer_(layer), presses_(layer, kName) {
  // A step of the quantity, then the quantity drawn.
  auto stepped = [this](auto change) {
    return [this, change](host::PageContainer& c) {
      change();
      redraw(c);
    };
  };
  // Steps down stop at 0: 7 less 10 gives 0.
  presses_.on("onReduceNum", stepped([this] { quantity_ = quantity_ <= 0 ? 0 : quantity_ - 1; }))
      .on("onReduceNum10", stepped([this] { quantity_ = quantity_ <= 10 ? 0 : quantity_ - 10; }))
      .on("onAddNum", stepped([this] { add(1); }))
      .on("onAddNum10", stepped([this] { add(10); }))
      .confirm("onConfirm", [this] { onConfirm(); })
      .close("onClose", [this] { fl::pages::postPopPage(layer_, kName); });
  fl::pages::defineCreationHook(
      layer_, kName, "OnCreat_LianMengShopBuyPage",
      guard_.wrap(presses_.routed(lifeCycle())));
}

void LianMengShopBuyPage::onOpen(const Opening& opening, host::PageContainer* shown) {
  // Both functions are replaced together, so the stock and the purchase belong to the same goods.
  // When nothing is shown yet, the enter handler does the drawing.
  opening_ = opening;
  if (shown) redraw(*shown);
}

// Asks for the stock at each call, so a list renewed meanwhile counts. Without an opening, or with
// a negative stock, the cap is 0.
int LianMengShopBuyPage::max() { return opening_.stock ? std::max(0, opening_.stock()) : 0; }

fl::LifeCycle LianMengShopBuyPage::lifeCycle() {
  return fl::LifeCycle()
      .load([this](host::PageContainer& c) {
        c.loadCcbiFile(kLayout);
        redraw(c);
      })
      .enter([this](host::PageContainer& c) {
        // The popup shows the kept quantity each time it opens.
        redraw(c);
      })
      .exit([this] {
        // The goods go with the showing; the quantity stays.
        opening_ = {};
      });
}

void LianMengShopBuyPage::onConfirm() {
  if (quantity_ == 0) {
    layer_.host().messageBox().Msg_Box_Lan("@LianMengShopBuy_InputBuyNum");
  } else if (opening_.buy) {
    // A copy: an exit while it runs clears the opening.
    const auto buy = opening_.buy;
    buy(quantity_);
  }
  // Reached for a quantity of 0 as well, so a confirmation closes the popup in either case.
  quantity_ = 0;
  fl::pages::postPopPage(layer_, kName);
}

void LianMengShopBuyPage::add(int step) {
  const int cap = max();
  quantity_ += step;
  // Reaching the stock exactly also shows the message: with a stock of 5, going from 4 to 5 does.
  // A quantity kept from goods with more stock is cut here on the next step up.
  if (quantity_ >= cap) {
    quantity_ = cap;
    layer_.host().messageBox().Msg_Box_Lan("@LianMengShopBuy_Max");
  }
}

void LianMengShopBuyPage::redraw(host::PageContainer& c) {
  fl::pages::setLabel(layer_, c, "mNum", std::to_string(quantity_));
  fl::pages::setLabel(layer_, c, "mlmjsjuanxiantitle", fl::pages::str(layer_, "@mlmjsjuanxiantitle"));
  fl::pages::setLabel(layer_, c, "mjuanxianNote", fl::pages::str(layer_, "@Not Enough Gold"));
}

}  // namespace alliance
