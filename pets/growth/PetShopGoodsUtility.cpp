/*
 * Shows the shop's goods as a sorted column of rows and routes their presses. The page hands over
 * goods and a buy callback through initParameters, then calls buildItem; each row carries a
 * position in goodsItems, counted from 1, as its id. Drawing, buying and the detail card all go
 * back from that id to the goods now kept, so replacing goodsItems changes what existing rows show
 * once redrawRows runs.
 */
#include "pets/growth/PetShopGoodsUtility.h"

#include <algorithm>

#include "framework/pages/PageKit.h"
#include "framework/pages/PetUtility.h"
#include "framework/pages/RowList.h"
#include "host/ResourceSummaries.h"
#include "pets/PetInfoPage.h"
#include "pets/PetSkillInfoPage.h"
#include "pets/PetSoulInfoPage.h"
#include "pets/growth/PetShopBuyPage.h"

namespace pets {

namespace fp = fl::pages;

namespace {
constexpr int kPetType = 62;
constexpr int kPetSoulType = 63;
constexpr int kPetSkillType = 64;
}  // namespace

PetShopGoodsUtility::PetShopGoodsUtility(fl::FeatureLayer& layer) : layer_(layer), presses_(layer, kName) {
  // positionOf returns a position only if goods stand there, which is why onClick can dereference
  // goodsAt without a test of its own. A buy press does nothing until a callback has been set.
  presses_
      .row(kCellLayout, "onBuy",
           [this](host::PageContainer& cell) {
             if (auto position = positionOf(cell); position && buy_) buy_(*position);
           })
      .row(kCellLayout, "onClick", [this](host::PageContainer& cell) {
        if (auto position = positionOf(cell)) showCard(*goodsAt(*position));
      });
}

void PetShopGoodsUtility::initParameters(std::vector<ShopItem> goods, std::function<void(std::size_t)> callBack) {
  goodsItems = std::move(goods);
  buy_ = std::move(callBack);
}

// Position 0 and anything past the end give nullptr. The pointer leads into goodsItems and stops
// being valid when that list is replaced.
const PetShopGoodsUtility::ShopItem* PetShopGoodsUtility::goodsAt(std::size_t position) const {
  return position >= 1 && position <= goodsItems.size() ? &goodsItems[position - 1] : nullptr;
}

int PetShopGoodsUtility::qualityOf(const ShopItem& goods) const {
  auto res = layer_.host().resources().getResInfoByTypeAndId(goods.goods().itemtype(), goods.goods().itemid(),
                                                            goods.goods().count());
  return res ? res->quality() : 0;
}

// A missing entry sorts after a present one, and two missing ones compare as equal. Goods equal in
// quality and item id also compare as equal, so the ordering stays strict as stable_sort requires,
// and such goods keep the server's order.
bool PetShopGoodsUtility::sortShopListfunction(std::size_t e1, std::size_t e2) const {
  const ShopItem* a = goodsAt(e1);
  const ShopItem* b = goodsAt(e2);
  if (!a || !b) return a != nullptr;
  const int order = fl::PetUtility::sortQuality(qualityOf(*a), qualityOf(*b));
  if (order != 0) return order > 0;
  return a->goods().itemid() > b->goods().itemid();
}

// The positions are sorted, not the goods, so goodsItems keeps the order it was handed in with. If
// the second of three goods sorts first, the top row gets id 2.
void PetShopGoodsUtility::buildItem(host::CCReViScrollViewFacade& facade) {
  std::vector<std::size_t> order;
  for (std::size_t i = 1; i <= goodsItems.size(); ++i) order.push_back(i);
  std::stable_sort(order.begin(), order.end(),
                   [this](std::size_t a, std::size_t b) { return sortShopListfunction(a, b); });
  std::vector<std::int64_t> ids(order.begin(), order.end());
  const fl::lists::Cells made = fl::pages::buildIdColumn(
      layer_, "pet list", facade, ids, kCellLayout,
      guard_.wrap(presses_.rows(kCellLayout, [this](const std::string& ev, host::PageContainer& cell) {
        if (ev != "luaRefreshItemView") return;
        if (auto position = positionOf(cell)) drawRow(cell, *goodsAt(*position));
      })));
  // The cells are held weakly, so this list does not keep a row alive after the view has dropped
  // it.
  cells_.assign(made.begin(), made.end());
}

// Rows are refilled where they stand and not sorted again. A negative id turns into a huge
// position in the cast, which goodsAt answers with nullptr.
void PetShopGoodsUtility::redrawRows() {
  for (auto& weak : cells_)
    if (auto cell = weak.lock())
      if (auto id = fl::pages::shownId(*cell))
        if (const ShopItem* goods = goodsAt(static_cast<std::size_t>(*id))) drawRow(*cell, *goods);
}

std::optional<std::size_t> PetShopGoodsUtility::positionOf(const host::PageContainer& cell) const {
  auto id = fl::pages::shownId(cell);
  // Ids below 1 are refused before the cast to an unsigned type.
  if (!id || *id < 1) return std::nullopt;
  const auto position = static_cast<std::size_t>(*id);
  if (!goodsAt(position)) return std::nullopt;
  return position;
}

// Goods without a resource summary are still drawn, with an empty icon and name and the frames for
// quality 0. A count of 0 keeps the row but disables its buy button.
void PetShopGoodsUtility::drawRow(host::PageContainer& cell, const ShopItem& goods) {
  const auto& g = goods.goods();
  auto res = layer_.host().resources().getResInfoByTypeAndId(g.itemtype(), g.itemid(), g.count());
  fp::setSprite(layer_, cell, "mPic", res ? res->icon() : "");
  if (host::Node* pic = cell.getVarNode("mPic")) pic->setScale(1.0f);
  const int quality = res ? res->quality() : 0;
  host::Frames& frames = layer_.host().frames();
  fp::setMenuImages(cell, "mClick", frames.getFrameNormalSpirte(quality), frames.getFrameSelectedSpirte(quality));
  fp::setLabel(layer_, cell, "mPicName", res ? res->name() : "");
  fp::setLabel(layer_, cell, "mNumText", std::to_string(g.count()));
  fp::setEnabled(layer_, cell, "mBuyBtn", g.count() > 0);
  fp::setSprite(layer_, cell, "mBanner", petShopTokenIcon(layer_));
  fp::setLabel(layer_, cell, "mBannerText", std::to_string(goods.cost().count()));
}

void PetShopGoodsUtility::showCard(const ShopItem& goods) {
  const int itemId = goods.goods().itemid();
  // The item type is first mapped to its main type, and the constants are compared with that.
  // Goods of other main types open no card.
  switch (layer_.host().resources().getResMainType(goods.goods().itemtype())) {
    case kPetType:
      fl::pages::openNow<PetInfoPage>(layer_, PetInfoPage::showing(itemId, true));
      break;
    case kPetSoulType:
      fl::pages::openNow<PetSoulInfoPage>(layer_, {.petID = itemId});
      break;
    case kPetSkillType:
      fl::pages::openNow<PetSkillInfoPage>(layer_, PetSkillInfoPage::showing(itemId, true, "PetSkillPage"));
      break;
    default:
      break;
  }
}

}  // namespace pets
