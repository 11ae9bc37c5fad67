/*
 * Asks the server for the team ranking on entering, keeps the answer in rankInfo_ and redraws the
 * popup from it. Drawing and face taps both find their team through rowOf, which gives a 1-based
 * row of the current items, and that row minus one indexes the list. A tap on a member's face
 * sends a line-up request for that player; here its answer only matters when it reports a failure.
 * A failed ranking answer empties rankInfo_, and from then on rowOf counts no rows until a good
 * answer fills it again.
 */
#include "competitions/three-vs-three/PK3v3TeamRankPage.h"

#include "OP_pb.pb.h"
#include "competitions/three-vs-three/PK3v3Common.h"
#include "competitions/three-vs-three/PK3v3Page.h"
#include "framework/common/Common.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/RowList.h"

namespace competitions {

namespace pb = PK3v3_pb;

namespace {
constexpr const char* kList = "mSV";
}  // namespace

PK3v3TeamRankPage::PK3v3TeamRankPage(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  answers_
      .on<pb::OPTeamRankInfoRet>(OP_pb::OPCODE_3V3_TEAM_RANK_RET_S,
                                 [this](host::PageContainer& c, const pb::OPTeamRankInfoRet& m) { onRank(c, m); })
      .on<pb::OPBattleInfoRet>(
          OP_pb::OPCODE_3V3_BATTLE_INFO_RET_S,
          [this](host::PageContainer&, const pb::OPBattleInfoRet& m, const pb::OPBattleInfo* asked) {
            // Other pages of the mode ask for line-ups too: only the asker shows a failure.
            if (asked) fl::competitions::showPK3v3Failure(layer_, m);
          });
  // The member number runs from 1 to 3. A cell that shows no ranked team drops the tap here, since
  // showTeamInfo does not check the row itself.
  presses_.close("onClose", [this] { fl::pages::postPopPage(layer_, kName); })
      .numberedRow(kList, "onFace", 1, 3, [this](host::PageContainer& cell, int member) {
        if (std::optional<int> row = rowOf(cell)) showTeamInfo(*row, member);
      });
  fl::pages::defineCreationHook(
      layer_, answers_, std::string("OnCreate__") + kName,
      guard_.wrap(presses_.routed(lifeCycle())));
}

std::string PK3v3TeamRankPage::ownRankText(fl::FeatureLayer& layer, std::optional<int> rank) {
  // A missing rank and -1 read alike. At the cut, 500 still shows its own number, while 501 gets
  // the other text with 500 in it.
  if (!rank || *rank == -1) return fl::pages::str(layer, "@NoRankList");
  if (*rank <= kRankCut) return fl::pages::langString(layer, "@RankNum", {host::Value(*rank)});
  return fl::pages::langString(layer, "@RankNumAfter", {host::Value(kRankCut)});
}

fl::LifeCycle PK3v3TeamRankPage::lifeCycle() {
  return fl::LifeCycle()
      .load([this](host::PageContainer& c) {
        c.loadCcbiFile(kLayout);
        fl::pages::setVisible(layer_, c, "mNodeTop", true);
        fl::pages::setVisible(layer_, c, "mNodeAword", false);
        fl::pages::setVisible(layer_, c, "mNodeRecord", false);
        fl::pages::setLabel(layer_, c, "mText1", fl::pages::str(layer_, "@TeamRank"));
      })
      .enter([this](host::PageContainer& c) {
        list_.make(layer_.host(), c, kList, 100, 6);
        PK3v3Page* page = layer_.module<PK3v3Page>();
        // The request carries the main page's data version, or 0 when that module is not there.
        const int version = page ? page->PK33Data.version : 0;
        fl::pages::ask<pb::OPTeamRankInfo>(layer_, answers_, OP_pb::OPCODE_3V3_TEAM_RANK_RET_S, OP_pb::OPCODE_3V3_TEAM_RANK_C, true,
                                           [&](pb::OPTeamRankInfo& m) { m.set_version(version); });
        // A setting that is absent or no number gives the first look again.
        name_ = fl::competitions::NameLook{};
        fl::competitions::readNameLook(layer_, name_, "Pk3v3_TeamRank_Name_FontSize", "Pk3v3_TeamRank_Name_Length");
      })
      .exit([this] { list_.destroy(); });
}

void PK3v3TeamRankPage::onRank(host::PageContainer& c, const pb::OPTeamRankInfoRet& m) {
  if (fl::competitions::showPK3v3Failure(layer_, m)) {
    rankInfo_.reset();
  } else {
    RankInfo info;
    // An absent field stays empty instead of turning into the protobuf default, so ownRankText can
    // tell no rank from a number.
    if (m.has_myteamrank()) info.myTeamRank = m.myteamrank();
    info.items.assign(m.rankinfos().begin(), m.rankinfos().end());
    rankInfo_ = std::move(info);
  }
  refreshPage(c);
}

void PK3v3TeamRankPage::refreshPage(host::PageContainer& c) {
  // Must come before the lines below, which dereference rankInfo_. Until the first answer it holds
  // an empty RankInfo, so this branch is taken only after a failure.
  if (!rankInfo_) return fl::pages::setLabel(layer_, c, "mTopNum", fl::pages::str(layer_, "@NoRankList"));
  fl::pages::setLabel(layer_, c, "mTopNum", ownRankText(layer_, rankInfo_->myTeamRank));
  list_.clear();
  std::vector<int> ids;
  // Rows count from 1, as rowOf does: three teams give 1, 2, 3.
  for (int i = 1; i <= static_cast<int>(rankInfo_->items.size()); ++i) ids.push_back(i);
  list_.buildTopFirst(layer_.host(), ids, kRow,
                      guard_.wrap(presses_.rows(kList, [this](const std::string& e, host::PageContainer& cell) {
                        if (e != "luaRefreshItemView") return;
                        if (std::optional<int> row = rowOf(cell))
                          drawRow(cell, rankInfo_->items[static_cast<std::size_t>(*row - 1)]);
                      })));
}

std::optional<int> PK3v3TeamRankPage::rowOf(const host::PageContainer& cell) const {
  return fl::pages::shownRow(cell, rankInfo_ ? static_cast<int>(rankInfo_->items.size()) : 0);
}

void PK3v3TeamRankPage::drawRow(host::PageContainer& cell, const pb::OPTeamInfo& t) {
  // Cells are recycled across rows: every control is set on every draw.
  fl::pages::setLabel(layer_, cell, "mIntegral", fl::pages::str(layer_, "@Integral") + ":");
  fl::pages::setLabel(layer_, cell, "mIntegralNum", std::to_string(t.score()));
  fl::pages::setTTFLabel(layer_, cell, "mTeamName", t.name());
  // Rank 2 shows just the second of the three top marks; rank 7 hides all three and shows the
  // label with "7". A rank of 0 shows neither.
  const bool numbered = t.rank() > 3;
  for (int i = 1; i <= 3; ++i) fl::pages::setVisible(layer_, cell, fl::pages::numbered("mTopNum", i), !numbered && t.rank() == i);
  fl::pages::setVisible(layer_, cell, "mTopNum", numbered);
  if (numbered) fl::pages::setLabel(layer_, cell, "mTopNum", std::to_string(t.rank()));
  for (int k = 1; k <= 3; ++k) {
    // For a team of two, k = 3 finds no member and draws an empty name and icon 0, replacing what
    // the cell's earlier team left there.
    const pb::OPTeamMember* m = k <= t.teammembers_size() ? &t.teammembers(k - 1) : nullptr;
    fl::competitions::drawName(layer_, cell, fl::pages::numbered("mPlayerName", k), m ? m->name() : "", name_);
    drawCrew(layer_, cell, fl::pages::numbered("mPic", k), fl::pages::numbered("mFace", k), m ? m->iconid() : 0);
  }
}

void PK3v3TeamRankPage::showTeamInfo(int row, int member) {
  const pb::OPTeamInfo& t = rankInfo_->items[static_cast<std::size_t>(row - 1)];
  // Tapping the third face of a two-member team ends here, before the blackboard is touched or a
  // request is sent.
  if (member < 1 || member > t.teammembers_size()) return;
  if (fl::Common* common = layer_.module<fl::Common>())
    common->setBlackBoardVariable(host::Value("ViewTeamPageKey"), host::Value("ViewTeamPage"));
  const std::int32_t id = t.teammembers(member - 1).playerid();
  fl::pages::ask<pb::OPBattleInfo>(layer_, answers_, OP_pb::OPCODE_3V3_BATTLE_INFO_RET_S, OP_pb::OPCODE_3V3_BATTLE_INFO_C, true,
                                   [&](pb::OPBattleInfo& m) { m.set_playerid(id); });
}

}  // namespace competitions
