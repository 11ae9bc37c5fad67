#pragma once
// The alliance shop: the goods the server offers for contribution, the shop
// level, the time to the next renewal, the paid clearing of the buy
// cool-down, and the quantity popup that sends a purchase. The shop fetches
// its goods on every entry and the buildings while none is known, since a
// task jump may open it directly.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "LeagueStruct_ext_pb.pb.h"
#include "LeagueStruct_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/pages/RowList.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace alliance {

class LianMeng;

// The text naming the lowest grade that may buy: empty for grades without one.
std::string shopGradeKey(int permission);

class LianMengShopPage final : public fl::Module {
 public:
  static constexpr const char* kName = "LianMengShopPage";
  static constexpr const char* kLayout = "LianMengjsshop.ccbi";
  static constexpr const char* kCell = "lianmengjsshopcontent.ccbi";
  static constexpr const char* kTimer = "LianMengShopRefreshTime";
  static constexpr int DISCIPLE_TYPE = 31;
  static constexpr int SOUL_TYPE = 32;
  static constexpr int TOOLS_TYPE = 60;

  explicit LianMengShopPage(fl::FeatureLayer& layer);

 private:
  // Sends the purchase of `count` of the goods `goodsId` as the shop's
  // request: its answer reaches the player's data, and a second purchase of
  // the same goods waits for it. False when the tap sent nothing.
  bool askPurchase(int goodsId, int count);
  // The stock of the goods `goodsId` as the shop holds it now; 0 when gone.
  int stockOf(int goodsId);
  fl::LifeCycle lifeCycle();
  void onCell(const std::string& event, host::PageContainer& cell);
  // The goods a cell shows, when it is one of the built rows.
  std::optional<int> rowGoods(const host::PageContainer& cell) const;
  void enter(host::PageContainer& c);
  void askGoods();
  void onGoods(host::PageContainer& c, const LeagueStruct_ext_pb::OPGetLeaguaShopInfoRet& answer);
  void onBuildings(host::PageContainer& c, const LeagueStruct_pb::OPGetLeaguaBuildingRet& answer);
  // What the shop's answers change of the player's data and the kept shop,
  // whichever page stands when they come.
  void recordGoods(const LeagueStruct_ext_pb::OPGetLeaguaShopInfoRet& answer);
  void recordBuildings(const LeagueStruct_pb::OPGetLeaguaBuildingRet& answer);
  void recordPurchase(const LeagueStruct_ext_pb::OPLeaguaShopBuyRet& answer);
  void recordClearCd(const LeagueStruct_ext_pb::OPClearShopBuyCdRet& answer);
  void onPurchase(host::PageContainer& c, const LeagueStruct_ext_pb::OPLeaguaShopBuyRet& answer);
  void onClearCd(const LeagueStruct_ext_pb::OPClearShopBuyCdRet& answer);
  void rebuild(host::PageContainer& c);
  void header(host::PageContainer& c);
  void tick(host::PageContainer& c);
  void buy(int goodsId);
  void askClearCd();
  void setGoods(const google::protobuf::RepeatedPtrField<LeagueStruct_ext_pb::LeaguaShopGoodInfo>& goods);
  LianMeng* model();

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  std::int64_t lastShown_ = 0;
  // Whether the countdown still has a renewal to ask for.
  bool renewDue_ = false;
  // The goods last chosen, as getShopBuyGoodIndex gives them.
  int chosen_ = 0;
  // The shop's container while it is entered.
  host::PageContainer* container_ = nullptr;
  std::vector<int> rows_;
  fl::pages::RowList list_;
  fl::Guard guard_;
};

}  // namespace alliance
