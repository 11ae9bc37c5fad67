#pragma once
// The turn table's points shop: items bought with the event's shop points,
// one or more units at a time. The turn table page beneath fetches the list,
// takes the exchange answers and hands the shop its new content.
#include <optional>
#include <string>
#include <vector>

#include "TurnPlate_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"
#include "host/Geometry.h"

namespace events {

class TurnTableShop final : public fl::Module {
 public:
  static constexpr const char* kName = "TurnTableShop";

  explicit TurnTableShop(fl::FeatureLayer& layer);

  // What the turn table opens the shop with: the items, and the points when
  // given; the activity and the exchange's request opcode; `answers`, when
  // given, is the table of the page that reads the exchange's answer
  // (`answerOpcode`): an item's exchange is asked there, once at a time until
  // that answer.
  struct Opening {
    std::vector<TurnPlate_pb::ShopItem> shopItems;
    std::optional<int> point;
    int adventureId = 0;
    int exchangeOpcode = 337;
    const fl::Answers* answers = nullptr;
    int answerOpcode = 0;
  };
  void onOpen(const Opening& opening, host::PageContainer* shown);

  // TurnTableShopVar: the items, and the points when given.
  void set(std::vector<TurnPlate_pb::ShopItem> shopItems, std::optional<int> point = {});

  const std::vector<TurnPlate_pb::ShopItem>& shopItems() const { return ShopItems_; }
  int point() const { return point_; }

  // The most units of an item the player may take with these points.
  static std::int64_t exchangeLimit(const TurnPlate_pb::ShopItem& item, std::int64_t points);

 private:
  fl::LifeCycle lifeCycle();
  void rebuild(host::PageContainer& c);
  void onCell(const std::string& event, host::PageContainer& cell);
  // The place (from 1) of the row a cell shows, when the shop holds it.
  std::optional<int> rowOf(const host::PageContainer& cell) const;
  void onExchange(int row);
  // The place (from 1) of the item with that id in the list held now.
  std::optional<int> placeOf(int id) const;

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  std::vector<TurnPlate_pb::ShopItem> ShopItems_;
  int point_ = 0;
  int adventureId_ = 0;
  int exchangeOpcode_ = 337;
  const fl::Answers* exchangeAnswers_ = nullptr;
  int exchangeAnswer_ = 0;
  std::optional<host::Point> offset_;
  host::PageContainer* page_ = nullptr;
  fl::Guard guard_;
};

}  // namespace events
