#pragma once
// Exchanging forge-map pieces for forge maps. The server lists the exchanges;
// an exchange is answered twice: the exchange answer updates the entry, and the
// reward push brings the map. The list is redrawn once the reward list closes.
#include <memory>
#include <optional>
#include <vector>

#include "ForgeEquipPiece_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"

namespace fl::equip {

class EquipMapPieceExchangePage final : public Module {
 public:
  static constexpr const char* kName = "EquipMapPieceExchangePage";
  static constexpr const char* kLayout = "duanzaoSynthesis.ccbi";
  static constexpr const char* kRowLayout = "duanzaoSynthesisContent.ccbi";
  static constexpr const char* kScrollView = "mSlotsScrollView";

  explicit EquipMapPieceExchangePage(FeatureLayer& layer);

  // mInfos: the entries in the server's order, kept from the last good list answer.
  std::vector<ForgeEquipPiece_pb::MapItemInfo> itemInfos;
  // The first entry of the answer's piece and map; none when no entry matches.
  static std::optional<std::size_t> entryOf(const std::vector<ForgeEquipPiece_pb::MapItemInfo>& list,
                                            const ForgeEquipPiece_pb::MapItemInfo& answer);
  static bool canExchange(const ForgeEquipPiece_pb::MapItemInfo& e);

 private:
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void onReceiveMessage(host::PageContainer& c);
  void onRow(const std::string& event, host::PageContainer& cell);
  void drawRow(host::PageContainer& cell, const ForgeEquipPiece_pb::MapItemInfo& e);
  void drawTool(host::PageContainer& cell, int itemId, const char* pic, const char* name, const char* frame);
  void refreshPage();
  void errorMessage(int status);
  const ForgeEquipPiece_pb::MapItemInfo* entryAt(const host::PageContainer& cell) const;
  const ForgeEquipPiece_pb::MapItemInfo* drawnEntry(const host::PageContainer& cell) const;

  FeatureLayer& layer_;
  std::shared_ptr<CommonPage> page_;
  host::PageContainer* container_ = nullptr;
  host::ScrollView* view_ = nullptr;
  std::optional<host::Point> pieceScrollViewOffset_;
  bool hasItemDeleted_ = false;
};

}  // namespace fl::equip
