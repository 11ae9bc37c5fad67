/*
 * Lists the turns of a team battle and lets the player open the fight of one. Entering builds an
 * empty list and asks for the turns; the answer is kept in CSTBReportInfo and the rows are built
 * from it. A row carries only its number, which turnOf resolves against the kept answer both when
 * the row is drawn and when its button is tapped. The fight itself comes in a second answer, whose
 * raw bytes go straight to the host's view.
 */
#include "competitions/cross-server/CSTeamBattleReportPage.h"

#include "OP_pb.pb.h"
#include "framework/pages/PageKit.h"

namespace competitions {

namespace {

namespace tb = CSTeamBattle_pb;
constexpr const char* kList = "mSV";

}  // namespace

CSTeamBattleReportPage::CSTeamBattleReportPage(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  // The turns are kept whenever their answer comes; the list is drawn on the
  // visit that asked.
  answers_
      .on<tb::OPCstbListRet>(OP_pb::OPCODE_CSTB_BATTLE_LIST_S,
                             [this](host::PageContainer& c, const tb::OPCstbListRet& m) {
                               // A status of -3 shows "@PK3v3Error3". Widening before the negation
                               // keeps the smallest 32-bit value from overflowing. Drawing still
                               // follows the message, and then finds no kept report and shows the
                               // empty text.
                               if (m.status() != 0)
                                 layer_.host().messageBox().Msg_Box_Lan("@PK3v3Error" +
                                                                        std::to_string(-static_cast<long long>(m.status())));
                               refreshPage(c);
                             })
      .records([this](const tb::OPCstbListRet& m) {
        // Dropping the old report on failure keeps turns of an earlier answer from being drawn or
        // replayed after the error.
        if (m.status() != 0)
          CSTBReportInfo.reset();
        else
          CSTBReportInfo = m;
      });
  // The fight is the host's to read: the bytes go on whole.
  answers_.onBytes(OP_pb::OPCODE_CSTB_BATTLE_LIST_VIEW_S, [this](host::PageContainer& c) {
    // The message is binary and may contain zero bytes, so its length is handed over with it.
    const std::string& bytes = c.getRecPacketBuffer();
    layer_.host().teamBattleView().csTeamBattle_ShowPage(bytes, static_cast<int>(bytes.size()), true);
  });
  presses_.close("onClose", [this] { fl::pages::postPopPage(layer_, kName); })
      .row(kList, "onSee", [this](host::PageContainer& cell) {
        // A row whose number no longer fits the kept report gives no turn, and the tap is ignored.
        const tb::OPCstbListRet::TurnReport* turn = turnOf(cell);
        if (!turn) return;
        const std::int64_t vs = turn->turnvsidentify();
        // Sent without the wait flag: a turn's fight is asked for once until it comes.
        fl::pages::askFor<tb::OPViewTeamBattle>(layer_, answers_, fl::pages::rowKey(vs), OP_pb::OPCODE_CSTB_BATTLE_LIST_VIEW_S,
                                                OP_pb::OPCODE_CSTB_BATTLE_LIST_VIEW_C, false, [vs](tb::OPViewTeamBattle& m) {
                                                  m.set_vsidentify(vs);
                                                  m.set_playeridentify(" ");
                                                });
      });
  fl::pages::defineCreationHook(
      layer_, answers_, "OnCreate__CSTeamBattleReportPage",
      guard_.wrap(presses_.routed(lifeCycle())));
}

// The list is made on entry and destroyed on exit, while CSTBReportInfo stays with the module.
fl::LifeCycle CSTeamBattleReportPage::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this] { list_.destroy(); });
}

void CSTeamBattleReportPage::onEnter(host::PageContainer& c) {
  // Without the list control the page still opens and asks; only the rows are lost. The list is
  // made before the request so that the answer finds it ready.
  if (!list_.make(layer_.host(), c, kList, 100, 6)) layer_.log("CSTeamBattleReportPage: no mSV; the turns are not listed");
  fl::pages::setVisible(layer_, c, "mNodeAword", false);
  fl::pages::setVisible(layer_, c, "mNodeRecord", false);
  fl::pages::setVisible(layer_, c, "mNodeTop", true);
  fl::pages::setLabel(layer_, c, "mResult", fl::pages::str(layer_, "@CSTBReport"));
  fl::pages::ask<tb::OPCstbList>(layer_, answers_, OP_pb::OPCODE_CSTB_BATTLE_LIST_S, OP_pb::OPCODE_CSTB_BATTLE_LIST_C, false,
                                 [](tb::OPCstbList& m) { m.set_version(1); });
}

// Draws the kept report. With no report or no turns the empty text appears; with no report the
// work ends there, while a report with zero turns still clears the list.
void CSTeamBattleReportPage::refreshPage(host::PageContainer& c) {
  if (!CSTBReportInfo || CSTBReportInfo->turnlist_size() == 0)
    fl::pages::setLabel(layer_, c, "mTopNum", fl::pages::str(layer_, "@NoRankList"));
  if (!CSTBReportInfo) return;
  list_.clear();
  std::vector<int> ids;
  // Row numbers start at 1, so three turns give 1, 2, 3; turnOf takes the 1 off again.
  for (int i = 1; i <= CSTBReportInfo->turnlist_size(); ++i) ids.push_back(i);
  if (!ids.empty())
    list_.buildTopFirst(layer_.host(), ids, kCell,
                        guard_.wrap(presses_.rows(kList, [this](const std::string& e, host::PageContainer& cell) {
                          onCell(e, cell);
                        })));
}

// Returns a pointer into CSTBReportInfo, valid only until the next list answer replaces or drops
// the report, so callers use it at once and do not store it. Null means the cell has no data or
// its number lies outside 1 to the turn count.
const tb::OPCstbListRet::TurnReport* CSTeamBattleReportPage::turnOf(const host::PageContainer& cell) const {
  const host::CCReViSvItemData* data = cell.getItemDate();
  if (!data || !CSTBReportInfo || data->mID < 1 || data->mID > CSTBReportInfo->turnlist_size()) return nullptr;
  return &CSTBReportInfo->turnlist(data->mID - 1);
}

void CSTeamBattleReportPage::onCell(const std::string& event, host::PageContainer& cell) {
  // Other cell events need no drawing here.
  if (event != "luaRefreshItemView") return;
  const tb::OPCstbListRet::TurnReport* turn = turnOf(cell);
  if (!turn) return;
  fl::pages::setLabel(layer_, cell, "mRound", fl::pages::langString(layer_, "@CSTBRound", {host::Value(turn->turnid())}));
  fl::pages::setTTFLabel(layer_, cell, "mServer1", CSTBReportInfo->server1name());
  fl::pages::setTTFLabel(layer_, cell, "mServer2", CSTBReportInfo->server2name());
  // Only server1's id is compared, so exactly one picture shows a win: a winner id other than
  // server1's gives the win to server2.
  const bool firstWon = turn->turnwinnerserverid() == CSTBReportInfo->server1id();
  fl::pages::setSprite(layer_, cell, "mPic1", firstWon ? kWinImage : kLoseImage);
  fl::pages::setSprite(layer_, cell, "mPic2", firstWon ? kLoseImage : kWinImage);
}

}  // namespace competitions
