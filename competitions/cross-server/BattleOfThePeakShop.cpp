/*
 * Runs the event's points shop on top of PointsShopPage, turning shop answers into the base page's
 * items and taps into exchange requests. A tapped offer is exchanged once straight away or, when
 * its server-wide count is negative, through a count picker whose limit comes from pickerBound. An
 * exchange answer may bring a fresh list and points, which are taken over before the rewards are
 * shown; the gain itself is booked by a separate records handler.
 */
#include "competitions/cross-server/BattleOfThePeakShop.h"

#include <algorithm>

#include "OP_pb.pb.h"
#include "PeakWar_pb.pb.h"
#include "framework/common/DropManager.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/AddCountPage.h"
#include "framework/pages/PageKit.h"

namespace competitions {

using namespace PeakWar_pb;

namespace {

std::vector<PointsShopPage::Item> itemsOf(const OPPointShopInfoRet& shop) {
  std::vector<PointsShopPage::Item> out;
  for (const ShopItem& s : shop.item()) {
    PointsShopPage::Item i;
    i.id = s.id();
    i.reward = s.shopitem();
    i.itemDesc = s.itemdesc();
    i.canGet = s.canget();
    i.needPoint = s.needpoint();
    i.isDefinitive = s.isdefinitive();
    // Counts the message leaves out stay unset: onRecieve treats an unset server count as limited
    // and an unset player count as 0 left.
    if (s.has_serverleftcount()) i.serverLeftCount = s.serverleftcount();
    if (s.has_leftcount()) i.playerLeftCount = s.leftcount();
    out.push_back(std::move(i));
  }
  return out;
}

}  // namespace

BattleOfThePeakShop::BattleOfThePeakShop(fl::FeatureLayer& layer)
    : PointsShopPage(layer, {kName, "@BattlePeakShopScore", "@BattlePeakExchangeNeedScore", false, false}) {
  answers_.on<OPPointShopInfoRet>(OP_pb::OPCODE_PEAK_WAR_QUERY_SHOP_INFO_RET_S,
                                  [this](const OPPointShopInfoRet& m) { takeList(itemsOf(m), pointsOf(m)); });
  // What an exchange gives reaches the player once, whenever its answer
  // comes; the list and the reward list show on the visit that asked.
  answers_
      .on<OPExchangeScoreRet>(OP_pb::OPCODE_PEAK_WAR_EXCHANGE_SCORE_INFO_RET_S,
                              [this](const OPExchangeScoreRet& m) {
                                if (m.errorcode() != 0) return showError(m.errorcode());
                                if (m.has_pointshopinfo()) takeList(itemsOf(m.pointshopinfo()), pointsOf(m.pointshopinfo()));
                                showRewardList(m.reward());
                              })
      .records([this](const OPExchangeScoreRet& m) {
        // The same test as in the handler that shows the answer, so a refused exchange books
        // nothing.
        if (m.errorcode() != 0) return;
        if (fl::DropManager* drops = layer_.module<fl::DropManager>()) drops->gotRewards(m);
      });
}

// With 250 points at 100 each, 2 can be paid for; a limit of 1 lowers that to 1, and a negative
// limit means none, so 2 stands. An offer that costs nothing skips the division and gives its
// limit, or 999 without one. Negative points give 0.
int BattleOfThePeakShop::pickerBound(int points, int needPoint, int leftCount) {
  if (needPoint <= 0) return leftCount < 0 ? kUnboundedPickerCap : leftCount;
  const int affordable = std::max(0, points / needPoint);
  if (leftCount < 0) return affordable;
  return std::min(affordable, leftCount);
}

void BattleOfThePeakShop::sendListRequest() {
  const int id = BattleOfThePeakShopVar.adventureId;
  fl::pages::ask<OPPeakWarShopInfo>(layer_, answers_, OP_pb::OPCODE_PEAK_WAR_QUERY_SHOP_INFO_RET_S,
                                    OP_pb::OPCODE_PEAK_WAR_QUERY_SHOP_INFO_C, true,
                                    [id](OPPeakWarShopInfo& m) { m.set_adventureid(id); });
}

void BattleOfThePeakShop::sendInfo(int itemId, int count) {
  // An exchange of nothing is no exchange.
  if (count <= 0) return;
  OPExchangeScore m;
  m.set_exchangeconfigid(itemId);
  m.set_exchangecount(count);
  // The request opcode comes from the settable shop variables, while the answer is awaited under a
  // fixed opcode.
  fl::pages::ask(layer_, answers_, OP_pb::OPCODE_PEAK_WAR_EXCHANGE_SCORE_INFO_RET_S, BattleOfThePeakShopVar.exchangeOpcode, m,
                 true);
}

void BattleOfThePeakShop::onRecieve(const Item& item) {
  if (items.empty()) return;
  rememberPosition();
  selectedItemId = item.id;
  // Only a negative server count leads on to the picker; unset, 0 or more asks for a single
  // exchange.
  if (!item.serverLeftCount || *item.serverLeftCount >= 0) return sendInfo(item.id, 1);
  fl::AddCountPage* picker = fl::pages::need<fl::AddCountPage>(layer_, kName);
  if (!picker) return;
  const int bound = pickerBound(points, item.needPoint, item.playerLeftCount.value_or(0));
  // The picker's count goes to the offer it was opened for, whichever was tapped since.
  picker->popup(host::Value(bound), guard_.wrap([this, id = item.id](double n) {
                  // A count that does not convert to an int sends nothing.
                  if (const std::optional<int> count = fl::toInteger<int>(n)) sendInfo(id, *count);
                }),
                fl::pages::str(layer_, "@PeakwarRewardTitle"), fl::pages::str(layer_, "@Not Enough Gold"), host::Value(1),
                host::Value(10));
}

}  // namespace competitions
