#include "alliance/LianMengMemberWeekRank.h"

#include "OP_League_pb.pb.h"
#include "alliance/AllianceList.h"
#include "alliance/LianMeng.h"
#include "alliance/LianMengPage.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"

namespace alliance {

namespace op = OP_League_pb;

std::optional<int> weekRankOf(int memNumber, int k) {
  if (k < 1 || k > memNumber) return std::nullopt;
  return memNumber - k + 1;
}

LianMengMemberWeekRank::LianMengMemberWeekRank(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  layer_.require(LianMeng::kName);
  answers_.onceAsked<LeagueStruct_pb::OPUpgradeLeaguaMemberRet>(
      op::OPCODE_UPGRADE_LEAGUA_MEMBERRET_S, [this](host::PageContainer& c, const auto& m) { onAnswer(c, m); })
      // The grade and the ranking are kept whether or not the page still stands.
      .records([this](const LeagueStruct_pb::OPUpgradeLeaguaMemberRet& a) {
        LianMeng* m = model();
        if (!m) return;
        if (a.has_playergrade()) m->LeaguaBaseInfo.playerGrade = a.playergrade();
        if (a.status() != 1) return;
        m->LeagueWeekRankInfoList = LianMeng::weekRankListOf(a._memberinfolist());
      });
  // The way back asks the main page's receivers; the table keeps what a tap
  // has on its way.
  readsBuildingList(answers_);
  readsMemberList(answers_);
  presses_.close("onBack", [this] { onBack(); })
      .on("onPromote", [this](host::PageContainer& c) { onPromote(c); })
      .on("onHelp", [this] {
        layer_.host().board().setField("LianMengHelpType", host::Value(5));
        fl::pages::changePageNow(layer_, "LianMengHelpPage");
      });
  fl::pages::defineQuietCreationHook(
      layer_, answers_,
      guard_.wrap(presses_.routed(lifeCycle())));
}

LianMeng* LianMengMemberWeekRank::model() {
  return fl::pages::need<LianMeng>(layer_, kName);
}

fl::LifeCycle LianMengMemberWeekRank::lifeCycle() {
  // The events the page takes without a word; any other gets its own line.
  return fl::LifeCycle()
      .init([] {})
      .execute([] {})
      .unload([] {})
      .load([this](host::PageContainer& c) {
        c.loadCcbiFile(kLayout);
        list_.make(layer_, c, "mRankSV", 6, 6);
      })
      .enter([this](host::PageContainer& c) {
        page_ = &c;
        enterSteps(c);
      })
      .exit([this] {
        list_.destroy();
        rows_ = 0;
        page_ = nullptr;
      })
      // The page's answers go to its table.
      .packet([] {})
      .unexpected(layer_, "unExpected event Name : ");
}

void LianMengMemberWeekRank::enterSteps(host::PageContainer& c) {
  LianMeng* m = model();
  if (!m) return;
  list_.clear();
  rows_ = static_cast<int>(m->LeagueWeekRankInfoList.size());
  list_.buildNumbered(layer_.host(), rows_, kCell, guard_.wrap([this](const std::string& ev, host::PageContainer& cell) {
    onCell(ev, cell);
  }));
  const int grade = m->LeaguaBaseInfo.playerGrade;
  if (grade == 3 || grade == 4) fl::pages::setEnabled(layer_, c, "mPromote", false);
}

void LianMengMemberWeekRank::onCell(const std::string& event, host::PageContainer& cell) {
  if (event != "luaRefreshItemView") return;
  LianMeng* m = model();
  auto row = fl::pages::shownRow(cell, rows_);
  if (!m || !row || rows_ != static_cast<int>(m->LeagueWeekRankInfoList.size())) return;
  // Row 1 is the top: the last entry.
  const int k = rows_ - *row + 1;
  const WeekRankEntry& e = m->LeagueWeekRankInfoList[static_cast<std::size_t>(k - 1)];
  fl::pages::setTTFLabel(layer_, cell, "mPlayerName", e.playerName);
  fl::pages::setLabel(layer_, cell, "mLVNum", std::to_string(e.playerLevel));
  if (auto rank = weekRankOf(m->LianMengMemberWeekRankData.MemNumber, k)) {
    drawRank(layer_, cell, *rank, "mRank1", "mRankNums");
  } else {
    // No rank: nothing of the row this cell showed before stays.
    fl::pages::setVisible(layer_, cell, "mRank1", false);
    fl::pages::setVisible(layer_, cell, "mRankNums", false);
  }
  drawGradeBanner(layer_, cell, "mLMBanner", e.playerGrade);
  fl::pages::setLabel(layer_, cell, "mWeekRankNum", std::to_string(e.playerWeekContribution));
  fl::pages::setLabel(layer_, cell, "mRankNum", std::to_string(e.playerContribution));
}

std::optional<int> LianMengMemberWeekRank::threshold() {
  const host::TableReader* t = layer_.host().tables().getTableReader(kLimitTable);
  if (!t || t->getLineCount() < 1) return std::nullopt;
  return fl::toInteger<int>(t->getData(0, 0));
}

void LianMengMemberWeekRank::onPromote(host::PageContainer&) {
  LianMeng* m = model();
  if (!m) return;
  host::MessageBoxPage& box = layer_.host().messageBox();
  const LeaguaBase& b = m->LeaguaBaseInfo;
  const std::optional<int> limit = threshold();
  if (b.playerGrade == 3 || b.playerGrade == 4) {
    box.Msg_Box_Lan("@PromoteEnough");
    return;
  }
  if (b.inRank == 0) {
    box.Msg_Box_Lan("@NotInTheWeekRank");
    return;
  }
  // Without a threshold there is nothing to compare with: no promotion.
  if (!limit) {
    layer_.log("LianMengMemberWeekRank: WeekRankLimit.txt has no number in its first cell; no promotion");
    return;
  }
  if (!b.weekContrubition) {
    layer_.log("LianMengMemberWeekRank: the alliance info carried no weekly contribution; no promotion");
    return;
  }
  if (*b.weekContrubition < *limit) {
    box.Msg_Box_Lan("@WeekContributionNotEnough");
    return;
  }
  auto onAnswer = guard_.wrap([this](bool yes) {
    if (!yes) return;
    LeagueStruct_pb::OPUpgradeLeaguaMember request;
    request.set_version(1);
    // A dialog answered after the page left is owed all the same: its
    // answer's records come whichever page stands.
    fl::pages::ask(layer_, answers_, page_, op::OPCODE_UPGRADE_LEAGUA_MEMBERRET_S, op::OPCODE_UPGRADE_LEAGUA_MEMBER_C,
                   std::make_shared<const LeagueStruct_pb::OPUpgradeLeaguaMember>(request), true);
  });
  host::Function callback = [onAnswer](const host::Args& a) -> host::Value {
    onAnswer(fl::pages::arg(a, 0).truthy());
    return {};
  };
  if (!layer_.callHook("ShowDecisionPage", {host::Value("@LianMengMember_Promote"), host::Value(callback)}))
    layer_.log("LianMengMemberWeekRank: ShowDecisionPage is not built");
}

void LianMengMemberWeekRank::onAnswer(host::PageContainer& c, const LeagueStruct_pb::OPUpgradeLeaguaMemberRet& a) {
  if (!model()) return;
  host::MessageBoxPage& box = layer_.host().messageBox();
  switch (a.status()) {
    case 1: box.Msg_Box_Lan("@LianMengMember_UpgradeSuccess"); break;
    case 2: box.Msg_Box_Lan("@LianMengInformationError"); break;
    case 3: box.Msg_Box_Lan("@PromoteEnough"); break;
    case 4: box.Msg_Box_Lan("@LianMengUpgradeTimeFrozen"); break;
    case 5: box.Msg_Box_Lan("@NotInTheWeekRank"); break;
    case 6: box.Msg_Box_Lan("@LianMengMemberLimit"); break;
    default: box.Msg_Box_Lan("@LianMengMember_UpgradeFaild"); break;
  }
  enterSteps(c);
}

void LianMengMemberWeekRank::onBack() {
  LianMeng* m = model();
  if (!m) return;
  // A second tap while the first one's list is on its way changes nothing.
  if (heldBack(layer_, answers_, {op::OPCODE_GET_LEAGUABUILDINGRET_S, op::OPCODE_GET_LEAGUAMEMBER_S})) return;
  m->isLeagueWeekRank = false;
  if (m->isFromLeagueBuilding) {
    // The building answer is to open the building page whatever opened the
    // alliance pages this run (a task jump into the shop enters no main page).
    if (LianMengPage* main = fl::pages::need<LianMengPage>(layer_, kName)) main->buildingsOpenPage();
    fl::pages::ask<LeagueStruct_pb::OPGetLeaguaBuilding>(layer_, answers_, op::OPCODE_GET_LEAGUABUILDINGRET_S,
                                                         op::OPCODE_GET_LEAGUABUILDING_C, true,
                                                         [](auto& msg) { msg.set_version(1); });
  } else {
    fl::pages::ask<LeagueStruct_pb::OPGetLeaguaMember>(layer_, answers_, op::OPCODE_GET_LEAGUAMEMBER_S,
                                                       op::OPCODE_GET_LEAGUAMEMBER_C, true,
                                                       [](auto& msg) { msg.set_version(1); });
  }
  // The page the answer shows is the way back.
  fl::pages::leavesOnItsAnswer(layer_);
}

}  // namespace alliance
