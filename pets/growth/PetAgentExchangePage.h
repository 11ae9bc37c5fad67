#pragma once
// The growth item exchange: owned tool items turned into other tool items at
// the fixed rates of the table the opening panel names. Confirm returns to
// the activity hub, which shows the opening panel with its choice kept.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PetToolsExchange_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/pages/RowList.h"
#include "framework/runtime/CommonPage.h"
#include "framework/runtime/Guard.h"
#include "pets/PetGrowthData.h"

namespace pets {

struct PetExchangeRow {
  int curToolId = 0;     // obtained
  int needExToolId = 0;  // given
  double proportion = 0;     // given tools one batch costs
  double exchangeCount = 0;  // obtained tools one batch gives
};

class PetAgentExchangePage final : public fl::Module, public PetAgentExchangeDataOwner {
 public:
  static constexpr const char* kName = "PetAgentExchangePage";
  static constexpr const char* kLayout = "MemberReplace.ccbi";
  static constexpr const char* kCellLayout = "MidAutumnExchangeContent.ccbi";
  static constexpr const char* kCountKey = "ExchangeNum";
  explicit PetAgentExchangePage(fl::FeatureLayer& layer);

  PetAgentExchangeData& exchangeData() override { return data_; }
  const std::vector<PetExchangeRow>& exchangeConfig() const { return config_; }

  // Given tools one obtained tool costs; nullopt for a row without a usable rate.
  static std::optional<double> price(const PetExchangeRow& row);
  // How many obtained tools `owned` given tools pay for.
  static std::int64_t maxCount(const PetExchangeRow& row, std::int64_t owned);
  // Whether `owned` given tools pay for `count` obtained ones (a part tool costs a whole one).
  static bool affordable(const PetExchangeRow& row, std::int64_t count, std::int64_t owned);

 private:
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void readTable();
  void rebuild();
  void showTool(host::PageContainer& cell, bool obtained);
  void drawRow(host::PageContainer& cell, const PetExchangeRow& row);
  void onExchange(std::size_t index);
  void onPicked();
  void onExchanged(const PetToolsExchange_pb::OPPetToolsExchangeRet& m);
  void onConfirm();
  std::int64_t owned(int itemId);
  std::optional<std::size_t> rowOf(const host::PageContainer& cell) const;

  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  host::PageContainer* container_ = nullptr;
  PetAgentExchangeData data_;
  std::string preFileName_;
  std::vector<PetExchangeRow> config_;
  std::size_t pressed_ = 0;
  fl::pages::RowList list_;
  fl::Guard guard_;
};

}  // namespace pets
