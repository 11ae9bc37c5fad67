#pragma once
// The limited sale (activity 31): goods for gold or silver within a
// server-wide stock and a personal limit, under a countdown.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "LimitSale_pb.pb.h"
#include "events/ActivityPage.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Packets.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace events {

// The most pieces of a row the picker offers. A row without a personal
// limit (-1) is capped by its stock, else by kUnlimitedPieces.
inline constexpr int kUnlimitedPieces = 99;
int saleMaximum(int serverLimitCount, int personalLimitCount, int personalLimitCounts);

// The text of a refused purchase of the sales' messages: the language table
// words codes 1 to 6; any other code shows the general reward error, with a
// line naming the page and the code, rather than a key the table lacks.
std::string purchaseFailureText(fl::FeatureLayer& layer, std::int64_t code, const std::string& page);

// The two sales share their opcodes and no answer names its activity: an
// answer that answers no request of the page (`asked` is null) is the other
// sale's, and is left to it. True when the page asked for the answer; false,
// with a line naming the page, when it did not.
bool takeSaleAnswer(fl::FeatureLayer& layer, const google::protobuf::Message* asked, const std::string& page,
                    int answerOpcode);

// Declares a sale answer of type M to the page's requests of type Request:
// one that pays none of the page's requests (the other sale's, or one no one
// asked for) is left to the other sale (takeSaleAnswer), and the handler
// reads the rest. What the answer gives the player is declared after it
// with `.records`, taking the request it pays by reference, so that it
// reaches the player once for the page's own requests alone.
template <class M, class Request, class Handler>
fl::Answers& onSaleAnswer(fl::Answers& answers, fl::FeatureLayer& layer, const char* page, int opcode, Handler handler) {
  return answers.on<M>(opcode, [&layer, page, opcode, handler](host::PageContainer& c, const M& m, const Request* asked) {
    if (takeSaleAnswer(layer, asked, page, opcode)) handler(c, m);
  });
}

class AutumnPurchase final : public fl::Module {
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
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void declareAnswers();
  void takeInfo(const LimitSale_pb::OPLimitShopInfoRet& info);
  // What a purchase the server made gives the player, and the sale after it.
  void takePurchase(const LimitSale_pb::OPGetShopItemRet& m);
  void drawHeader(host::PageContainer& c);
  void rebuild(host::PageContainer& c);
  void tick();
  // The row a cell shows, when it is one of the held rows.
  std::optional<Row> rowOf(const host::PageContainer& cell) const;
  void onBuy(const Row& row);
  void onFace(const Row& row);
  void drawRow(host::PageContainer& cell, const Row& row);

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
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
  fl::Guard guard_;
};

}  // namespace events
