/*
 * Runs a popup in which the player sets a quantity. onOpen takes the bounds, step, price and
 * callback, the step presses move the count, and a confirm hands it to the callback and closes the
 * popup.
 */
#include "pets/growth/PetShopBuyPage.h"

#include "framework/common/LuaCompat.h"
#include "framework/pages/BuyCountPage.h"
#include "framework/pages/PageKit.h"
#include "host/ServerDateManager.h"
#include "host/TableRows.h"

namespace pets {

namespace fp = fl::pages;

// A token without a table row gives an empty icon name.
std::string petShopTokenIcon(fl::FeatureLayer& layer) {
  const host::TableItem* row = layer.host().tableManagers().find("ToolTableManager", PetShopBuyPage::kTokenItem);
  return row ? row->iconpic() : "";
}

PetShopBuyPage::PetShopBuyPage(fl::FeatureLayer& layer) : layer_(layer) {
  page_ = fl::CommonPage::create(layer_, kName, fp::countPickerOptions(kLayout));
  page_->lifeCycle().enter([this](host::PageContainer& c) { onEnter(c); });
  page_->presses()
      .on("onAddNum", [this](host::PageContainer& c) { change(c, count < maxNum, 1); })
      .on("onAddNum10", [this](host::PageContainer& c) { change(c, count + step <= maxNum, step); })
      .on("onReduceNum", [this](host::PageContainer& c) { change(c, count > minNum, -1); })
      .on("onReduceNum10", [this](host::PageContainer& c) { change(c, count - step >= minNum, -step); })
      .confirm("onConfirm",
               [this] {
                 // The callback is copied first, so it can open the popup again and replace
                 // callback_ without destroying the function that is running.
                 if (Callback cb = callback_) cb(count);
                 fp::postPopPage(layer_, kName);
               })
      .close("onClose", [this] { fp::postPopPage(layer_, kName); });
}

void PetShopBuyPage::onOpen(const Opening& o, host::PageContainer* shown) {
  // Values that do not convert fall back to 0 for the bounds and 10 for the step.
  maxNum = fl::toNumber(o.maxNum).value_or(0);
  minNum = fl::toNumber(o.minNum).value_or(0);
  step = fl::toNumber(o.step).value_or(10);
  name = o.name;
  price = o.price;
  callback_ = o.callback;
  count = maxNum > 0 ? 1 : 0;
  // Without a container there is nothing to draw yet; the enter handler draws later.
  if (shown) onEnter(*shown);
}

void PetShopBuyPage::onEnter(host::PageContainer& c) {
  fp::setLabel(layer_, c, "mPropNote", fp::langString(layer_, "@BuyPropCountMsg", {host::Value(name)}));
  fp::setSprite(layer_, c, "mBanner", petShopTokenIcon(layer_));
  draw(c);
}

void PetShopBuyPage::draw(host::PageContainer& c) {
  fp::setLabel(layer_, c, "mNum", fl::numberToText(count));
  fp::setLabel(layer_, c, "mTotalNum", fl::numberToText(fl::BuyCountPage::total(count, price)));
  fp::setEnabled(layer_, c, "mAddButton", count < maxNum);
  // Uses the same test as its press: with a maximum of 25 and a step of 10, it is enabled at 15
  // and disabled at 16.
  fp::setEnabled(layer_, c, "mAddButton10", count + step <= maxNum);
  fp::setEnabled(layer_, c, "mReduceButton", count > minNum);
  fp::setEnabled(layer_, c, "mReduceButton10", count - step >= minNum);
}

void PetShopBuyPage::change(host::PageContainer& c, bool allowed, double delta) {
  // The caller tests the bounds before the step is added; a refused press only redraws.
  if (allowed) count += delta;
  draw(c);
}

}  // namespace pets
