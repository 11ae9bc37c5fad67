/*
 * Shows the outcome of a team battle from a single rank answer. Entering the page asks for that
 * answer; it is kept in CSTBRankInfo and then drawn. The line-up buttons read the same kept copy,
 * so a tapped row leads to the player listed at that position. Only the request for a line-up is
 * sent from here; its answer draws nothing.
 */
#include "competitions/cross-server/CSTeamBattleRankPage.h"

#include "OP_pb.pb.h"
#include "framework/pages/PageKit.h"

namespace competitions {

namespace {

namespace tb = CSTeamBattle_pb;
// Bounds both the drawn rows and the numbered buttons, so the two stay in step.
constexpr int kRows = 3;

}  // namespace

CSTeamBattleRankPage::CSTeamBattleRankPage(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  // The rank is kept for the page's line-up views whenever it comes.
  answers_
      .on<tb::OPCstbRankRet>(OP_pb::OPCODE_CSTB_RANK_S,
                             [this](host::PageContainer& c, const tb::OPCstbRankRet&) { refreshRankPage(c); })
      .records([this](const tb::OPCstbRankRet& m) { CSTBRankInfo = m; });
  // The answer carries only a status; nothing is shown for any value.
  answers_.on<tb::OPViewUserBattleRet>(OP_pb::OPCODE_CSTB_VIEW_USERBATTLE_S, [](const tb::OPViewUserBattleRet&) {});
  presses_.close("onBack", [this] { fl::pages::postPopPage(layer_, kName); })
      .numbered("onSeeWe", 1, kRows, [this](int i) { showEmbatlleInfo(true, i); })
      .numbered("onSeeEnemy", 1, kRows, [this](int i) { showEmbatlleInfo(false, i); })
      // Buttons of the layout that do nothing here.
      .on("onBtn", [] {});
  fl::pages::defineCreationHook(
      layer_, answers_, "OnCreate__CSTeamBattleRankPage",
      guard_.wrap(presses_.routed(lifeCycle())));
}

fl::LifeCycle CSTeamBattleRankPage::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this] {
        fl::pages::ask<tb::OPCstbRank>(layer_, answers_, OP_pb::OPCODE_CSTB_RANK_S, OP_pb::OPCODE_CSTB_RANK_C, true,
                                       [](tb::OPCstbRank& m) { m.set_version(2); });
      });
}

// Reads CSTBRankInfo without testing it, so the answer must be recorded before this runs; the
// records step of the same answer does that.
void CSTeamBattleRankPage::refreshRankPage(host::PageContainer& c) {
  const tb::OPCstbRankRet& r = *CSTBRankInfo;
  fl::pages::setTTFLabel(layer_, c, "mWeServer", r.server1().servername());
  fl::pages::setTTFLabel(layer_, c, "mEnemyServer", r.server2().servername());
  // The winner is decided by id, not by score. With server1 as 5 and server2 as 8, a winner id of
  // 5 shows mWinNode and server1's name; any id other than 5 shows mLoseNode and server2's name.
  const bool won = r.server1().serverid() == r.winserverid();
  fl::pages::setVisible(layer_, c, won ? "mWinNode" : "mLoseNode", true);
  fl::pages::setTTFLabel(layer_, c, "mWinServerName", won ? r.server1().servername() : r.server2().servername());
  fl::pages::setLabel(layer_, c, "mScore",
                      std::to_string(r.server1().serverscore()) + ":" + std::to_string(r.server2().serverscore()));
  // Rows count from 1 in the layout and from 0 in the list: enemy row 2 fills mEnemyName2 and
  // mEnemyKill2 from playerlist(1). A side with two players leaves its third row untouched.
  auto rows = [&](const tb::OPCstbRankRet::ServerRank& side, const std::string& prefix) {
    for (int i = 1; i <= kRows && i <= side.playerlist_size(); ++i) {
      const auto& p = side.playerlist(i - 1);
      fl::pages::setTTFLabel(layer_, c, "m" + prefix + "Name" + std::to_string(i), p.playername());
      fl::pages::setLabel(layer_, c, "m" + prefix + "Kill" + std::to_string(i), std::to_string(p.playerscore()));
    }
  };
  rows(r.server1(), "We");
  rows(r.server2(), "Enemy");
}

void CSTeamBattleRankPage::showEmbatlleInfo(bool ownSide, int row) {
  // The buttons can be tapped before the first answer has come.
  if (!CSTBRankInfo) return;
  const auto& side = ownSide ? CSTBRankInfo->server1() : CSTBRankInfo->server2();
  // A side may have fewer players than the layout has buttons: with two players, button 3 sends
  // nothing.
  if (row < 1 || row > side.playerlist_size()) return;
  const std::string id = side.playerlist(row - 1).playeridentify();
  fl::pages::ask<tb::OPViewUserBattle>(layer_, answers_, OP_pb::OPCODE_CSTB_VIEW_USERBATTLE_S,
                                       OP_pb::OPCODE_CSTB_VIEW_USERBATTLE_C, true, [&](tb::OPViewUserBattle& m) {
                                         m.set_version(1);
                                         m.set_viewplayeridentify(id);
                                       });
}

}  // namespace competitions
