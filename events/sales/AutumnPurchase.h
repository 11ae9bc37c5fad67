#pragma once
// The limited sale (activity 31): goods for gold or silver within a
// server-wide stock and a personal limit, under a countdown.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "LimitSale_pb.pb.h"
#include "events/ActivityPage.h"
#include "framework/pages/PendingRequests.h"
#include "framework/runtime/Guard.h"

namespace events {

// The sale's opcodes, shared with the New Year group buy.
struct LimitSaleOpcodes {
  static constexpr int OPCODE_LIMIT_SALE_GET_INFO_C = 353;
  static constexpr int OPCODE_LIMIT_SALE_GET_INFO_S = 354;
  static constexpr int OPCODE_LIMIT_SALE_GET_REWARD_C = 355;
  static constexpr int OPCODE_LIMIT_SALE_GET_REWARD_S = 356;
};

// The most pieces of a row the picker offers. A row without a personal
// limit (-1) is capped by its stock, else by kUnlimitedPieces.
inline constexpr int kUnlimitedPieces = 99;
int saleMaximum(int serverLimitCount, int personalLimitCount, int personalLimitCounts);

// The text of a refused purchase of the sales' messages: the language table
// words codes 1 to 6; any other code shows the general reward error, with a
// line naming the page and the code, rather than a key the table lacks.
std::string purchaseFailureText(fl::FeatureLayer& layer, std::int64_t code, const std::string& page);

// The two sales share their opcodes and no answer names its activity: an
// answer that no request of the page awaits is the other sale's, and is left
// to it. True, with the request's mark ended, when the page awaits the
// answer; false, with a line naming the page, when it does not.
bool takeSaleAnswer(fl::FeatureLayer& layer, fl::pages::PendingRequests& asked, const std::string& page, int answerOpcode);

class AutumnPurchase final : public fl::Module, public LimitSaleOpcodes {
 public:
  static constexpr const char* kName = "AutumnPurchase";
  static constexpr int kAdventureId = 31;

  struct Row {
    int id = 0;
    std::string desc;
    int canGet = 0, realCost = 0, fakeCost = 0, cointype = 0;
    int serverLimitCount = 0, personalLimitCount = 0, personalLimitCounts = 0;
    RewardTriple reward;
  };

  explicit AutumnPurchase(fl::FeatureLayer& layer);

  const std::vector<Row>& rows() const { return content_; }

 private:
  void onFunction(const std::string& event, host::PageContainer& c);
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void onReceivePacket(host::PageContainer& c);
  void takeInfo(const LimitSale_pb::OPLimitShopInfoRet& info);
  void drawHeader(host::PageContainer& c);
  void rebuild(host::PageContainer& c);
  void tick();
  void onCell(const std::string& event, host::PageContainer& cell);
  void drawRow(host::PageContainer& cell, const Row& row);

  fl::FeatureLayer& layer_;
  struct {
    std::int64_t gold = 0;
    std::int64_t silver = 0;
    double endTime = 0;
    std::string title;
    std::vector<fl::HelpRecord> help;
  } info_;
  std::vector<Row> content_;
  std::string timer_ = "AutumnPurchase_" + std::to_string(kAdventureId);
  host::PageContainer* label_ = nullptr;  // the page whose "mMAPNum1" the countdown writes
  std::optional<double> iconScale_;
  fl::pages::PendingRequests asked_;
  fl::Guard guard_;
};

}  // namespace events
