#include "competitions/cross-server/CSTeamBattleRankPage.h"

#include "framework/pages/PageKit.h"
#include "framework/runtime/Packets.h"

namespace competitions {

namespace {

namespace tb = CSTeamBattle_pb;
constexpr int kRank = 3035, kRankRet = 3036;
constexpr int kLineUp = 3043, kLineUpRet = 3044;
constexpr int kAnswers[] = {kRankRet, kLineUpRet};
constexpr int kRows = 3;

}  // namespace

CSTeamBattleRankPage::CSTeamBattleRankPage(fl::FeatureLayer& layer) : layer_(layer) {
  fl::pages::defineCreationHook(layer_, kName, "OnCreate__CSTeamBattleRankPage",
                                guard_.wrap([this](const std::string& e, host::PageContainer& c) { onFunction(e, c); }));
}

void CSTeamBattleRankPage::onFunction(const std::string& event, host::PageContainer& c) {
  if (event == "luaLoad") return c.loadCcbiFile(kLayout);
  if (event == "luaEnter") {
    for (int o : kAnswers) c.registerPacket(o);
    fl::Global_OnSendPacket<tb::OPCstbRank>(layer_, nullptr, kRank, true, [](tb::OPCstbRank& m) { m.set_version(2); });
    return;
  }
  if (event == "luaExit") {
    for (int o : kAnswers) c.removePacket(o);
    return;
  }
  if (event == "luaReceivePacket") {
    const int op = c.getRecPacketOpcode();
    if (op == kRankRet) {
      fl::Global_OnReceivePacketRet<tb::OPCstbRankRet>(layer_, c, [&](const auto&, const tb::OPCstbRankRet& m) {
        CSTBRankInfo = m;
        refreshRankPage(c);
      });
    } else if (op == kLineUpRet) {
      // The answer carries only a status; nothing is shown for any value.
      fl::Global_OnReceivePacketRet<tb::OPViewUserBattleRet>(layer_, c, [](const auto&, const auto&) {});
    }
    return;
  }
  if (event == "onBack") return fl::pages::popPage(layer_, kName);
  for (int i = 1; i <= kRows; ++i) {
    if (event == "onSeeWe" + std::to_string(i)) return showEmbatlleInfo(true, i);
    if (event == "onSeeEnemy" + std::to_string(i)) return showEmbatlleInfo(false, i);
  }
  // onBtn reaches onCommonHandle, which has no behaviour.
}

void CSTeamBattleRankPage::refreshRankPage(host::PageContainer& c) {
  const tb::OPCstbRankRet& r = *CSTBRankInfo;
  fl::pages::setTTFLabel(layer_, c, "mWeServer", r.server1().servername());
  fl::pages::setTTFLabel(layer_, c, "mEnemyServer", r.server2().servername());
  const bool won = r.server1().serverid() == r.winserverid();
  fl::pages::setVisible(layer_, c, won ? "mWinNode" : "mLoseNode", true);
  fl::pages::setTTFLabel(layer_, c, "mWinServerName", won ? r.server1().servername() : r.server2().servername());
  fl::pages::setLabel(layer_, c, "mScore",
                      std::to_string(r.server1().serverscore()) + ":" + std::to_string(r.server2().serverscore()));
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
  if (!CSTBRankInfo) return;
  const auto& side = ownSide ? CSTBRankInfo->server1() : CSTBRankInfo->server2();
  if (row < 1 || row > side.playerlist_size()) return;
  const std::string id = side.playerlist(row - 1).playeridentify();
  fl::Global_OnSendPacket<tb::OPViewUserBattle>(layer_, nullptr, kLineUp, true, [&](tb::OPViewUserBattle& m) {
    m.set_version(1);
    m.set_viewplayeridentify(id);
  });
}

}  // namespace competitions
