#include "competitions/cross-server/CSTeamBattleShopPage.h"

#include "CSTeamBattle_pb.pb.h"
#include "UserRewards_pb.pb.h"
#include "framework/runtime/Packets.h"

namespace competitions {

namespace {

namespace tb = CSTeamBattle_pb;
constexpr int kList = 3039, kListRet = 3040;
constexpr int kChange = 3041, kChangeRet = 3042;
constexpr int kRewardPush = 1002;

std::vector<PointsShopPage::Item> itemsOf(const tb::OPCstbShopInfoRet& shop) {
  std::vector<PointsShopPage::Item> out;
  for (const tb::CstbShopItem& s : shop.shopinfo()) {
    PointsShopPage::Item i;
    i.id = s.id();
    i.reward = s.rewarditem();
    i.itemDesc = s.itemdesc();
    i.canGet = s.canget();
    i.needPoint = s.needpoint();
    i.isDefinitive = s.isdefinitive();
    if (s.has_leftcount()) i.serverLeftCount = s.leftcount();
    if (s.has_personallimitcount()) i.playerLeftCount = s.personallimitcount();
    if (s.has_winlosetype()) i.winLoseType = s.winlosetype();
    out.push_back(std::move(i));
  }
  return out;
}

}  // namespace

CSTeamBattleShopPage::CSTeamBattleShopPage(fl::FeatureLayer& layer)
    : PointsShopPage(layer, {kName, "@TeamBattleShopScore", "@TeamBattleExchangeNeedScore", true, true,
                             {kListRet, kChangeRet, kRewardPush}}) {}

void CSTeamBattleShopPage::sendListRequest() {
  fl::Global_OnSendPacket<tb::OPCstbShopInfo>(layer_, nullptr, kList, true, [](tb::OPCstbShopInfo& m) { m.set_version(2); });
}

void CSTeamBattleShopPage::onRecieve(const Item& item) {
  // The exchange goes without the wait flag: a second tap before its answer
  // would exchange again.
  if (!pending_.begin(layer_, kName, fl::pages::PendingRequests::answer(kChangeRet))) return;
  fl::Global_OnSendPacket<tb::OPCstbChange>(layer_, nullptr, kChange, false, [&](tb::OPCstbChange& m) {
    m.set_id(item.id);
    m.set_count(1);
  });
  rememberPosition();
}

void CSTeamBattleShopPage::onAnswer(host::PageContainer& c, int opcode) {
  if (opcode == kListRet) {
    // Drawn whatever its status.
    fl::Global_OnReceivePacketRet<tb::OPCstbShopInfoRet>(layer_, c, [&](const auto&, const tb::OPCstbShopInfoRet& m) {
      takeList(itemsOf(m), pointsOf(m));
    });
  } else if (opcode == kChangeRet) {
    pending_.end(fl::pages::PendingRequests::answer(kChangeRet));
    fl::Global_OnReceivePacketRet<tb::OPCstbChangeRet>(layer_, c, [&](const auto&, const tb::OPCstbChangeRet& m) {
      if (m.status() != 0) return showError(m.status());
      if (m.has_shopinfo()) takeList(itemsOf(m.shopinfo()), pointsOf(m.shopinfo()));
    });
  } else if (opcode == kRewardPush) {
    // What an exchange gives comes here: the exchange is over either way.
    pending_.end(fl::pages::PendingRequests::answer(kChangeRet));
    // The page-independent reward handling applies the push to the player's
    // data; applying it here too would add skill-book parts twice.
    fl::Global_OnReceivePacketRet<UserRewards_pb::OPUserRewardRet>(layer_, c, [&](const auto&, const UserRewards_pb::OPUserRewardRet& m) {
      if (m.has_errorcode()) return layer_.host().messageBox().Msg_Box_Lan("@GetRewardError");
      showRewardList(m.reward());
    });
  }
}

}  // namespace competitions
