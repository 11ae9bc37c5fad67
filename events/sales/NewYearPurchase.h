#pragma once
// The New Year group buy (activity 53): each row opens once enough players
// of the server have recharged, and then only from its VIP level. One tap on
// a row buys one piece.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "LimitSale_pb.pb.h"
#include "events/ActivityPage.h"
#include "events/sales/AutumnPurchase.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace events {

class NewYearPurchase final : public fl::Module {
 public:
  static constexpr const char* kName = "NewYearPurchase";
  static constexpr int kAdventureId = 53;

  // The page's state; it outlives the page.
  struct AdventureInfo {
    int adventureId = kAdventureId;
    int version = 1;
    bool needUpdate = true;
    std::string endTimeLeftKey = "NewYearPurchaseLeftTime";
    std::vector<LimitSale_pb::LimitShopItem> shopItems;
    std::optional<int> tag;
    std::optional<std::string> help;
    std::optional<double> lastTime;
    std::optional<int> totalChargeNum;
  };

  explicit NewYearPurchase(fl::FeatureLayer& layer);

  // "ok", or the text that tells why the row at that place (from 1) cannot be bought.
  std::string checkBuyCondition(int index);

  const AdventureInfo& adventureInfo() const { return info_; }

 private:
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void sendInfo();
  void declareAnswers();
  void onReceiveMessage(host::PageContainer& c);
  void takeInfo(const LimitSale_pb::OPLimitShopInfoRet& m);
  void redraw(host::PageContainer& c);
  void onExecute(host::PageContainer& c);
  // A tap on a row buys one piece of it, when the row may be bought.
  void onBuy(int index);
  void onFace(int index);
  void drawRow(host::PageContainer& cell, const LimitSale_pb::LimitShopItem& item);

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  AdventureInfo info_;
  fl::Guard guard_;
};

}  // namespace events
