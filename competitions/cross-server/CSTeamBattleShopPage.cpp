#include "competitions/cross-server/CSTeamBattleShopPage.h"

#include "CSTeamBattle_pb.pb.h"
#include "UserRewards_pb.pb.h"
#include "OP_pb.pb.h"
#include "framework/pages/PageKit.h"

namespace competitions {

namespace {

namespace tb = CSTeamBattle_pb;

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
    : PointsShopPage(layer, {kName, "@TeamBattleShopScore", "@TeamBattleExchangeNeedScore", true, true}) {
  // Drawn whatever its status.
  answers_.on<tb::OPCstbShopInfoRet>(OP_pb::OPCODE_CSTB_SHOP_LIST_S,
                                     [this](const tb::OPCstbShopInfoRet& m) { takeList(itemsOf(m), pointsOf(m)); });
  // The exchange's answer ends it, as does a transport failure for it.
  answers_.on<tb::OPCstbChangeRet>(OP_pb::OPCODE_CSTB_CHANGE_S, [this](const tb::OPCstbChangeRet& m) {
    if (m.status() != 0) return showError(m.status());
    if (m.has_shopinfo()) takeList(itemsOf(m.shopinfo()), pointsOf(m.shopinfo()));
  });
  // What an exchange gives comes here. The page-independent reward handling
  // applies the push to the player's data; applying it here too would add
  // skill-book parts twice.
  answers_.on<UserRewards_pb::OPUserRewardRet>(OP_pb::OPCODE_GOT_REWARDS, [this](const UserRewards_pb::OPUserRewardRet& m) {
    if (m.has_errorcode()) return layer_.host().messageBox().Msg_Box_Lan("@GetRewardError");
    showRewardList(m.reward());
  });
}

void CSTeamBattleShopPage::sendListRequest() {
  fl::pages::ask<tb::OPCstbShopInfo>(layer_, answers_, OP_pb::OPCODE_CSTB_SHOP_LIST_S, OP_pb::OPCODE_CSTB_SHOP_LIST_C, true,
                                     [](tb::OPCstbShopInfo& m) { m.set_version(2); });
}

void CSTeamBattleShopPage::onRecieve(const Item& item) {
  // The exchange goes without the wait flag: a second tap before its answer
  // sends nothing, or it would exchange again.
  tb::OPCstbChange m;
  m.set_id(item.id);
  m.set_count(1);
  if (!fl::pages::ask(layer_, answers_, OP_pb::OPCODE_CSTB_CHANGE_S, OP_pb::OPCODE_CSTB_CHANGE_C, m, false)) return;
  rememberPosition();
}

}  // namespace competitions
