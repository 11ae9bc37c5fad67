#pragma once
// The pet shop's goods list: rows by goods position in the kept list, best
// quality first, then the higher item id.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "PetShop_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace pets {

class PetShopGoodsUtility final : public fl::Module {
 public:
  static constexpr const char* kName = "PetShopGoodsUtility";
  static constexpr const char* kCellLayout = "PetShopExchangeContent.ccbi";
  using ShopItem = PetShop_pb::OPPetShopListRet::ShopItem;
  explicit PetShopGoodsUtility(fl::FeatureLayer& layer);

  void initParameters(std::vector<ShopItem> goods, std::function<void(std::size_t)> buyGoodsCallBack);
  // Builds the rows in order and keeps the live cells.
  void buildItem(host::CCReViScrollViewFacade& facade);
  // Draws every live row again from the goods now kept, each at its position.
  void redrawRows();
  // sortShopListfunction over positions counted from 1.
  bool sortShopListfunction(std::size_t e1, std::size_t e2) const;
  const ShopItem* goodsAt(std::size_t position) const;

  std::vector<ShopItem> goodsItems;

 private:
  // The goods position a cell shows, when it shows goods.
  std::optional<std::size_t> positionOf(const host::PageContainer& cell) const;
  void drawRow(host::PageContainer& cell, const ShopItem& goods);
  void showCard(const ShopItem& goods);
  int qualityOf(const ShopItem& goods) const;

  fl::FeatureLayer& layer_;
  // The rows' presses, by the rows' cell layout.
  fl::Presses presses_;
  std::function<void(std::size_t)> buy_;
  std::vector<std::weak_ptr<host::PageContainer>> cells_;
  fl::Guard guard_;
};

}  // namespace pets
