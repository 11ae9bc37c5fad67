#pragma once
// The island war's merit shop: items bought with war merit, each with its
// price, limits and rank note, exchanged in a chosen number through the
// quantity picker and previewed through the reward list.
#include <memory>
#include <optional>
#include <vector>

#include "NewSnatchWar_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"
#include "framework/runtime/Guard.h"

namespace modes {

class NewSnatchDataManager;

class NewSnatchShopPage final : public fl::Module {
 public:
  static constexpr const char* kName = "NewSnatchShopPage";
  static constexpr const char* kLayout = "LootShopPage.ccbi";
  static constexpr const char* kCellLayout = "SlotsShopContent.ccbi";
  static constexpr const char* kList = "mSlotsScrollView";
  static constexpr const char* kBuyKey = "NewSnatchBuyItem";
  static constexpr int kMostPerExchange = 999;

  explicit NewSnatchShopPage(fl::FeatureLayer& layer);

  // The most one exchange of the item may take at this merit.
  static int exchangeMaximum(const NewSnatchWar_pb::SnatchShopItem& item, double merit);

 private:
  void onLoad(host::PageContainer& c);
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void declareAnswers();
  void onReceiveMessage(host::PageContainer& c);
  void draw(host::PageContainer& c);
  void drawCell(host::PageContainer& cell);
  void exchange(host::PageContainer& cell);
  void preview(host::PageContainer& cell);
  // The item a cell drew, looked up again by its id.
  const NewSnatchWar_pb::SnatchShopItem* drawnItem(host::PageContainer& cell) const;

  fl::FeatureLayer& layer_;
  NewSnatchDataManager& manager_;
  std::shared_ptr<fl::CommonPage> page_;
  // Outlive the page's exit: the items shown and the remembered offset.
  std::vector<NewSnatchWar_pb::SnatchShopItem> items_;
  std::optional<host::Point> offset_;
  host::PageContainer* shown_ = nullptr;
  fl::Guard guard_;
};

}  // namespace modes
