/*
 * Runs a reward page with three tabs: round-match tiers, knockout tiers in two groups, and the
 * player's bets. Tier contents come from a table read by readTable, while standing, claims and
 * bets come from server answers. Recorders store those answers in rewardState and BetInfo, and
 * page handlers draw from them. showList makes the list for the chosen tab, and ContainerTable
 * remembers which cell shows which row so that a claim can update its button in place.
 * PageInfo.currentState names the tab chosen and PageInfo.list the list really built; the two
 * differ while a bets answer is awaited.
 */
#include "competitions/peak-war/PeakWarRewardPage.h"

#include <algorithm>

#include "OP_pb.pb.h"
#include "competitions/CSBattleRewardPage.h"
#include "competitions/peak-war/PeakWarTools.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/RowList.h"
#include "host/ResourceSummaries.h"

namespace competitions {

namespace {

namespace pb = CSSuperBattle_pb;

// The rank rewards' list and the bets' list.
constexpr const char* kRankList = "mRewardSV";
// The two names serve both as scroll views in the layout and as keys for row presses, so a row's
// button reaches the handler registered for its own list.
constexpr const char* kBetList = "mBPRewardSV";

// The number in each round tier's title picture, by row less one: row 3 takes 32. Rows 5 and 6
// share 300 and are told apart by their background. It needs an element for each round column that
// readTable takes.
constexpr int RoundIndex[] = {1, 16, 32, 100, 300, 300};
// The same for the knockout tiers, where row 3 takes 4 and row 5 takes 16. Rows 1 and 2 have
// pictures of their own and do not look here.
constexpr int EliminateIndex[] = {1, 2, 4, 8, 16, 32};

const char* tabButton(int tab) { return tab == 1 ? "mLocalWOTK" : tab == 2 ? "mCrossWOTK" : "mBPReward"; }
const char* groupButton(int group) { return group == PeakWarRewardPage::Skyreign ? "mSkyreign" : "mTheBrightling"; }

// One reward of a tier. The count is kept as a number for lookups and also as the table wrote it,
// which is the text put on the label.
struct Entry {
  int type = 0, id = 0;
  std::int64_t count = 0;
  std::string written;
};
// Reads an entry of the form type:id:count. For example 3:1001:50 gives type 3, id 1001, count 50
// and the text 50. Fewer than three parts, or one of the three that is not an integer, gives
// nothing; parts after the third are ignored.
std::optional<Entry> entryOf(const std::string& text) {
  const auto parts = fl::Split(fl::trim(text), ":");
  if (parts.size() < 3) return std::nullopt;
  const auto type = fl::toInteger<int>(fl::trim(parts[0])), id = fl::toInteger<int>(fl::trim(parts[1]));
  const auto count = fl::toInteger<std::int64_t>(fl::trim(parts[2]));
  if (!type || !id || !count) return std::nullopt;
  return Entry{*type, *id, *count, fl::trim(parts[2])};
}

}  // namespace

PeakWarRewardPage::PeakWarRewardPage(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  // What the server says of the player's standing, bets and claims is kept
  // for later openings too: it is taken whenever its answer comes, the page
  // open or not; what an answer shows shows on the opening that asked.
  answers_
      .on<pb::OPCSSBRewardInfoRet>(OP_pb::OPCODE_CSSB_REWARD_INFO_S,
                                   [this](host::PageContainer& c, const pb::OPCSSBRewardInfoRet&) { onRewardInfo(c); })
      .records([this](const pb::OPCSSBRewardInfoRet& m) { recordRewardInfo(m); });
  // The recorder marks the reward as taken and updates its button, while the page handler shows
  // the message. The handler gets the request as a pointer because there may be none to go with
  // the answer.
  answers_
      .on<pb::OPCSSBGetRankRewardRet>(
          OP_pb::OPCODE_CSSB_GET_RANK_REWARD_S,
          [this](host::PageContainer&, const pb::OPCSSBGetRankRewardRet& m, const pb::OPCSSBGetRankReward* asked) {
            onRankClaim(m, asked);
          })
      .records([this](const pb::OPCSSBGetRankRewardRet& m, const pb::OPCSSBGetRankReward& asked) {
        recordRankClaim(m, asked);
      });
  // The bet popup's answer: the page holds it and leaves it be.
  answers_.onReceiver<pb::OPCSSBBetRet>(OP_pb::OPCODE_CSSB_BET_S, [](host::PageContainer&) {});
  answers_
      .on<pb::OPCSSBBetRewardRet>(OP_pb::OPCODE_CSSB_BET_REWARD_S,
                                  [this](host::PageContainer& c, const pb::OPCSSBBetRewardRet&) {
                                    // The bets list is shown unless the player has moved to another tab meanwhile.
                                    if (PageInfo.currentState == BettingReward) showList(c, ListKind::Bets);
                                  })
      .records([this](const pb::OPCSSBBetRewardRet& m) {
        // Kept in stage order, the order the list draws its rows in.
        BetInfo.assign(m.betrewardinfos().begin(), m.betrewardinfos().end());
        std::stable_sort(BetInfo.begin(), BetInfo.end(), [](const auto& a, const auto& b) { return a.stage() < b.stage(); });
      });
  // Split in the same way as the rank claim: recordBetClaim changes the bet and its row,
  // onBetClaim speaks to the player.
  answers_
      .on<pb::OPCSSBGetBetRewardRet>(
          OP_pb::OPCODE_CSSB_GET_BET_REWARD_S,
          [this](host::PageContainer&, const pb::OPCSSBGetBetRewardRet& m, const pb::OPCSSBGetBetReward* asked) {
            onBetClaim(m, asked);
          })
      .records([this](const pb::OPCSSBGetBetRewardRet& m, const pb::OPCSSBGetBetReward& asked) {
        recordBetClaim(m, asked);
      });
  // Reward frames are numbered 1 to 4, matching the four item nodes that drawRankRow fills in a
  // cell.
  presses_.on("onLocalWOTK", [this](host::PageContainer& c) { onIntegralReward(c); })
      .on("onCrossWOTK", [this](host::PageContainer& c) { onEliminateReward(c); })
      .on("onBPReward", [this](host::PageContainer& c) { onBettingReward(c); })
      .on("onSkyreign", [this](host::PageContainer& c) { onGroup(c, true); })
      .on("onTheBrightling", [this](host::PageContainer& c) { onGroup(c, false); })
      .close("onBack", [this] { fl::pages::postPopPage(layer_, kName); })
      .row(kRankList, "onDrawBtn", [this](host::PageContainer& cell) { onRankDraw(cell); })
      .numberedRow(kRankList, "onRewardFrame", 1, 4, [this](host::PageContainer& cell, int k) { onRewardFrame(cell, k); })
      .row(kBetList, "onDrawBtn", [this](host::PageContainer& cell) { onBetDraw(cell); });
  fl::pages::defineCreationHook(
      layer_, answers_, std::string("OnCreate__") + kName,
      guard_.wrap(presses_.routed(lifeCycle())));
  // Arguments that do not read as integers become term 0, stage 0 and tab 1.
  layer_.setHook("initRewardInfoPageData", [this](const host::Args& args) -> host::Value {
    initRewardInfoPageData(fl::toInteger<int>(fl::pages::arg(args, 0)).value_or(0),
                           fl::toInteger<int>(fl::pages::arg(args, 1)).value_or(0),
                           fl::toInteger<int>(fl::pages::arg(args, 2)).value_or(1));
    return {};
  });
}

void PeakWarRewardPage::initRewardInfoPageData(int curTerm, int stage, int state) {
  PageInfo.currentTerm = curTerm;
  PageInfo.stage = stage;
  // A tab outside 1 to 3 falls back to the round rewards, so a caller passing 0 or 7 still gets a
  // valid page.
  PageInfo.currentState = state >= 1 && state <= 3 ? state : IntegralReward;
}

void PeakWarRewardPage::onOpen(const Opening& o, host::PageContainer* shown) {
  initRewardInfoPageData(o.currentTerm, o.stage, o.state);
  // A page not yet on show needs no drawing now, since onEnter picks the tab from the state just
  // stored. One already standing switches through the same handlers as its tab buttons.
  if (!shown) return;
  if (PageInfo.currentState == EliminateReward) return onEliminateReward(*shown);
  if (PageInfo.currentState == BettingReward) return onBettingReward(*shown);
  onIntegralReward(*shown);
}

void PeakWarRewardPage::readTable() {
  // The table is read once and kept for later visits. If reading failed or gave no rows, the lists
  // are still empty and the next entry tries again.
  if (!RewardList1.empty() && !RewardList2.empty() && !RewardList3.empty()) return;
  host::TableReaderManager& tables = layer_.host().tables();
  if (const host::TableReader* reader = tables.getTableReader(kTable)) {
    for (int r = 1; r < reader->getLineCount(); ++r) {
      const auto id = fl::toInteger<int>(fl::trim(reader->getData(r, 0)));
      if (!id) {
        layer_.log("PeakWarRewardPage: reward row " + std::to_string(r) + " has no id");
        continue;
      }
      // Column 0 is the id, 1 to 6 are the round tiers, 7 to 11 the Skyreign tiers and 12 to 16
      // the Brightling tiers. Each column becomes one row of a list, so the five columns for each
      // knockout group must agree with the shift of 5 used in claim ids.
      std::vector<std::string> round, sky, bright;
      for (int c = 1; c <= 6; ++c) round.push_back(reader->getData(r, c));
      for (int c = 7; c <= 11; ++c) sky.push_back(reader->getData(r, c));
      for (int c = 12; c <= 16; ++c) bright.push_back(reader->getData(r, c));
      RewardList1[*id] = std::move(round);
      RewardList2[*id] = std::move(sky);
      RewardList3[*id] = std::move(bright);
      RewardListAll[*id] = reader->getData(r, 17);
    }
  } else {
    layer_.log(std::string("PeakWarRewardPage: cannot read ") + kTable);
  }
  // The reader is handed back whether or not it could be used, as the strings needed have been
  // stored by now.
  tables.removeTableReader(kTable);
}

// --- events

fl::LifeCycle PeakWarRewardPage::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this] {
        list_.destroy();
        // ContainerTable holds bare pointers to cells of the list just destroyed, so it is emptied
        // with it. Clearing page_ makes answers that arrive later change the records without
        // drawing.
        ContainerTable.clear();
        page_ = nullptr;
      });
}

// Prepares the controls, asks for the player's standing and then opens the chosen tab at once from
// what is already held. The reward table must be read first, because the tab's list takes its rows
// from it.
void PeakWarRewardPage::onEnter(host::PageContainer& c) {
  page_ = &c;
  readTable();
  fl::pages::setVisible(layer_, c, "mMidReward", false);
  fl::pages::setVisible(layer_, c, "mMidRewardText", false);
  // chooseTab clears the old tab's button when the tab changes, so the button of the remembered
  // tab is marked first.
  fl::pages::setSelected(layer_, c, tabButton(rewardType), true);
  fl::pages::setSelected(layer_, c, groupButton(groupId == Skyreign ? TheBrightling : Skyreign), true);
  const std::pair<const char*, const char*> captions[] = {{"mLocalWOTKText", "@PeakwarRoundStage"},
                                                          {"mCrossWOTKText", "@PeakwarRiichiStage"},
                                                          {"mBPRewardText", "@PeakwarMyBet"},
                                                          {"mSkyreignText", "@PeakwarSuccStage"},
                                                          {"mTheBrightlingText", "@PeakwarSuperStage"}};
  for (const auto& [control, key] : captions) fl::pages::setLabel(layer_, c, control, fl::pages::str(layer_, key));
  fl::pages::ask<pb::OPCSSBRewardInfo>(layer_, answers_, OP_pb::OPCODE_CSSB_REWARD_INFO_S, OP_pb::OPCODE_CSSB_REWARD_INFO_C,
                                       true, [](pb::OPCSSBRewardInfo& m) { m.set_version(1); });
  if (PageInfo.currentState == EliminateReward) return onEliminateReward(c);
  if (PageInfo.currentState == BettingReward) return onBettingReward(c);
  onIntegralReward(c);
}

// Moves the selection from the remembered tab to the new one. The early return matters: for an
// unchanged tab the lines after it would clear the very button just selected.
void PeakWarRewardPage::chooseTab(host::PageContainer& c, int tab) {
  fl::pages::setSelected(layer_, c, tabButton(tab), true);
  if (tab == rewardType) return;
  fl::pages::setSelected(layer_, c, tabButton(rewardType), false);
  rewardType = tab;
}

// Group buttons work the other way round from tab buttons: the chosen group's button is unselected
// and the other one selected. onEnter sets them up by the same rule.
void PeakWarRewardPage::chooseGroup(host::PageContainer& c, int group) {
  fl::pages::setSelected(layer_, c, groupButton(group == Skyreign ? TheBrightling : Skyreign), true);
  if (group == groupId) return;
  fl::pages::setSelected(layer_, c, groupButton(group), false);
  groupId = group;
}

// The group buttons belong to the knockout tab, so they are hidden here, and onEliminateReward
// brings them back.
void PeakWarRewardPage::onIntegralReward(host::PageContainer& c) {
  PageInfo.currentState = IntegralReward;
  isSkyreign = false;
  fl::pages::setVisible(layer_, c, "mMainBtnNode", true);
  for (const char* n : {"mSkyreign", "mTheBrightling", "mSkyreignText", "mTheBrightlingText"}) fl::pages::setVisible(layer_, c, n, false);
  fl::pages::setLabel(layer_, c, "mYourRankingNum", roundRankText());
  chooseTab(c, IntegralReward);
  showList(c, ListKind::Round);
}

void PeakWarRewardPage::onEliminateReward(host::PageContainer& c) {
  PageInfo.currentState = EliminateReward;
  fl::pages::setLabel(layer_, c, "mYourRankingNum", eliminateRankText());
  fl::pages::setVisible(layer_, c, "mMainBtnNode", true);
  for (const char* n : {"mSkyreign", "mTheBrightling", "mSkyreignText", "mTheBrightlingText"}) fl::pages::setVisible(layer_, c, n, true);
  chooseTab(c, EliminateReward);
  // The knockout tab opens on the Skyreign group, and onGroup also builds the list, so showList is
  // not called here.
  onGroup(c, true);
}

// Changes the group within the knockout tab. The state is set here too, as the group buttons lead
// straight to this method.
void PeakWarRewardPage::onGroup(host::PageContainer& c, bool skyreign) {
  chooseGroup(c, skyreign ? Skyreign : TheBrightling);
  isSkyreign = skyreign;
  PageInfo.currentState = EliminateReward;
  showList(c, skyreign ? ListKind::Skyreign : ListKind::Brightling);
}

void PeakWarRewardPage::onBettingReward(host::PageContainer& c) {
  fl::pages::setVisible(layer_, c, "mMainBtnNode", false);
  // The state must be set before the request goes out, because the answer's handler shows the bets
  // only while this tab is the chosen one. Until then the list built before stays in place and
  // PageInfo.list still names it.
  PageInfo.currentState = BettingReward;
  chooseTab(c, BettingReward);
  fl::pages::ask<pb::OPCSSBBetReward>(layer_, answers_, OP_pb::OPCODE_CSSB_BET_REWARD_S, OP_pb::OPCODE_CSSB_BET_REWARD_C,
                                      true, [](pb::OPCSSBBetReward& m) { m.set_version(1); });
}

// A list is made from the table row with id 1, and its strings are the tiers, so the round list
// has six rows. Null means that row is absent. Bets have no table here and would fall through to
// the Brightling one, so callers rule them out first.
const std::vector<std::string>* PeakWarRewardPage::rewardsOf(ListKind list) const {
  const auto& table = list == ListKind::Round ? RewardList1 : list == ListKind::Skyreign ? RewardList2 : RewardList3;
  auto it = table.find(1);
  return it == table.end() ? nullptr : &it->second;
}

// Replaces whatever list stands with the one asked for. The scroll view has to be shown or hidden
// and the list made again, since bets and tiers use different views and cell layouts.
void PeakWarRewardPage::showList(host::PageContainer& c, ListKind list) {
  PageInfo.list = list;
  // Both maps are keyed by row or cell of the old list. They are emptied before it is destroyed so
  // that no pointer to its cells is used afterwards.
  ContainerTable.clear();
  layoutCaption_.clear();
  const bool bets = list == ListKind::Bets;
  list_.destroy();
  fl::pages::setVisible(layer_, c, kRankList, !bets);
  fl::pages::setVisible(layer_, c, kBetList, bets);
  if (!list_.make(layer_.host(), c, bets ? kBetList : kRankList, 10, 10)) {
    layer_.log("PeakWarRewardPage: no reward list view");
    return;
  }
  // The count stays 0 when the table has no usable row, which gives an empty list and a log line.
  int rows = 0;
  if (bets) {
    rows = static_cast<int>(BetInfo.size());
  } else if (const auto* rewards = rewardsOf(list)) {
    rows = static_cast<int>(rewards->size());
  } else {
    layer_.log("PeakWarRewardPage: the reward table has no row 1");
  }
  std::vector<int> ids;
  for (int i = 1; i <= rows; ++i) ids.push_back(i);
  if (bets)
    list_.buildTopFirst(layer_.host(), ids, kBetCell,
                        guard_.wrap(presses_.rows(kBetList, [this](const std::string& e, host::PageContainer& cell) {
                          onBetRow(e, cell);
                        })));
  else
    list_.buildTopFirst(layer_.host(), ids, kRankCell,
                        guard_.wrap(presses_.rows(kRankList, [this, list](const std::string& e, host::PageContainer& cell) {
                          // The list kind is captured by value, so a cell is drawn for the list it
                          // was built for and does not depend on what PageInfo.list says by then.
                          onRankRow(e, cell, list);
                        })));
}

// --- rank texts and tiers

std::string PeakWarRewardPage::roundRankText() const {
  // Finds the first of five rising bounds that the rank does not exceed. With bounds 1, 16, 32,
  // 100, 300, rank 20 passes 16 and stops at 32, so the text is built with 32; rank 301 passes
  // them all and is shown as more than 300. Unreadable bounds give an empty text.
  const Standing& s = rewardState.roundMatch;
  const std::string setting = layer_.host().settings().getSetting("PeakWarRoundRewardPart");
  const auto bounds = roundBoundsOf(setting);
  if (!bounds) {
    layer_.log("PeakWarRewardPage: setting PeakWarRoundRewardPart is not five numbers");
    return {};
  }
  // The setting is split again to show a bound as it is written there. Reading the fifth part
  // relies on the check above having found five numbers.
  const auto written = fl::Split(fl::trim(setting), ",");
  const std::int64_t rank = s.playerRankId;
  if (rank <= (*bounds)[0]) {
    // Rank 0 stands for no rank and also falls under the first bound, so it is sorted out before
    // the first-place text is given.
    if (rank == 0) return fl::pages::str(layer_, s.isInMatch ? "@PeakWarRankIsNil" : "@PeakWarNotInMatch");
    return fl::pages::str(layer_, "@PeakWarRankFirstPlayer");
  }
  for (std::size_t i = 1; i < 5; ++i)
    if (rank <= (*bounds)[i]) return fl::pages::langString(layer_, "@PeakWarRankLessThan", {host::Value(fl::trim(written[i]))});
  return fl::pages::langString(layer_, "@PeakWarRankMoreThan", {host::Value(fl::trim(written[4]))});
}

// Gives the exact place for 1 to 32. A rank of 0 means none yet or not taking part, depending on
// isInMatch, and anything above 32 gets one common text.
std::string PeakWarRewardPage::eliminateRankText() const {
  const Standing& s = rewardState.elimiMatch;
  if (s.playerRankId == 0) return fl::pages::str(layer_, s.isInMatch ? "@PeakWarRankIsNil" : "@PeakWarNotInMatch");
  if (s.playerRankId > 32) return fl::pages::str(layer_, "@PeakWarRankMoreThan32");
  return std::to_string(s.playerRankId);
}

int PeakWarRewardPage::rowTier(ListKind list, int) const {
  if (list == ListKind::Round) {
    PeakWarTools* tools = layer_.module<PeakWarTools>();
    const auto tier = tools ? tools->getRoundRewardPart(rewardState.roundMatch.playerRankId) : std::nullopt;
    // Rows start at 1, so a tier of 0 matches no row and leaves every claim button of the round
    // list disabled.
    return tier.value_or(0);
  }
  // The Skyreign group counts its places from 17, so 16 is taken off first: rank 20 is looked up
  // as 4. The Brightling group uses the rank as it is. The row argument plays no part; callers
  // compare the tier returned with their row.
  const std::int64_t rank = rewardState.elimiMatch.playerRankId;
  return PeakWarTools::getEliminateRewardPart(list == ListKind::Skyreign ? rank - 16 : rank);
}

// The one rule for whether a row may be claimed, used both to enable the button and to check a
// press. The player must have a rank, must not have claimed in this match kind, and must be in
// this row's tier. The last condition is time: isNormalReceiveTime opens the Skyreign rows alone.
bool PeakWarRewardPage::claimable(ListKind list, int r) const {
  const Standing& s = list == ListKind::Round ? rewardState.roundMatch : rewardState.elimiMatch;
  if (s.playerRankId == 0 || s.receiveAlready || rowTier(list, r) != r) return false;
  if (list == ListKind::Round) return s.receiveTime;
  return s.receiveTime || (s.isNormalReceiveTime && list == ListKind::Skyreign);
}

// Marks the single row of the player's own tier. receiveAlready covers a whole match kind, so
// without the tier test all rows would read as claimed.
bool PeakWarRewardPage::claimed(ListKind list, int r) const {
  const Standing& s = list == ListKind::Round ? rewardState.roundMatch : rewardState.elimiMatch;
  return s.receiveAlready && rowTier(list, r) == r;
}

// --- rank rows

std::optional<int> PeakWarRewardPage::rankRowOf(const host::PageContainer& cell, ListKind list) const {
  // A row is returned only when the reward list exists, which is why callers may dereference
  // rewardsOf without testing it again.
  const auto* rewards = rewardsOf(list);
  return rewards ? fl::pages::shownRow(cell, static_cast<int>(rewards->size())) : std::nullopt;
}

void PeakWarRewardPage::onRankRow(const std::string& event, host::PageContainer& cell, ListKind list) {
  if (event != "luaRefreshItemView") return;
  if (std::optional<int> r = rankRowOf(cell, list)) drawRankRow(cell, list, *r);
}

// The rank list's cells are those of the list shown last.
void PeakWarRewardPage::onRankDraw(host::PageContainer& cell) {
  const ListKind list = PageInfo.list;
  if (list == ListKind::Bets) return;
  const std::optional<int> row = rankRowOf(cell, list);
  // The claim rule is applied again at the press, because the standing may have changed since the
  // button was drawn.
  if (!row || !claimable(list, *row)) return;
  const int r = *row;
  PageInfo.selectGetRewardIndex = r;
  const int type = list == ListKind::Round ? 1 : 2;
  // Both knockout groups share type 2, so their ids must not overlap: Brightling rows go as 1 to 5
  // and Skyreign rows are moved up by 5, which sends row 2 as 7.
  const int id = list == ListKind::Skyreign ? r + 5 : r;
  fl::pages::askFor<pb::OPCSSBGetRankReward>(layer_, answers_, rankKey(type, id), OP_pb::OPCODE_CSSB_GET_RANK_REWARD_S,
                                             OP_pb::OPCODE_CSSB_GET_RANK_REWARD_C, true, [&](pb::OPCSSBGetRankReward& m) {
                                               m.set_rewardtype(type);
                                               m.set_rewardid(id);
                                             });
}

std::string PeakWarRewardPage::rankKey(int type, int id) {
  return "rank reward " + std::to_string(type) + " " + std::to_string(id);
}

// Reads list and row back from a request, undoing the numbering of onRankDraw: type 2 with id 7 is
// Skyreign row 2, type 2 with id 3 is Brightling row 3. Another type gives nothing.
std::optional<PeakWarRewardPage::Claim> PeakWarRewardPage::claimOf(const pb::OPCSSBGetRankReward& asked) {
  // The knockout tiers of the Skyreign group go as 6 to 10.
  if (asked.rewardtype() == 1) return Claim{ListKind::Round, asked.rewardid()};
  if (asked.rewardtype() != 2) return std::nullopt;
  if (asked.rewardid() > 5) return Claim{ListKind::Skyreign, asked.rewardid() - 5};
  return Claim{ListKind::Brightling, asked.rewardid()};
}

// Opens the details of the k-th reward in the row. A frame beyond the tier's entries, or one whose
// entry cannot be read, does nothing.
void PeakWarRewardPage::onRewardFrame(host::PageContainer& cell, int k) {
  const ListKind list = PageInfo.list;
  if (list == ListKind::Bets) return;
  const std::optional<int> r = rankRowOf(cell, list);
  if (!r) return;
  const auto entries = fl::Split(fl::trim((*rewardsOf(list))[static_cast<std::size_t>(*r - 1)]), ",");
  if (k > static_cast<int>(entries.size())) return;
  const auto e = entryOf(entries[static_cast<std::size_t>(k - 1)]);
  if (!e) return;
  if (fl::Common* common = layer_.module<fl::Common>()) common->showResInfo(e->type, e->id);
}

// Fills a cell for one tier. Cells are reused for other rows, so nodes that some rows lack are
// switched off explicitly and not just left unset.
void PeakWarRewardPage::drawRankRow(host::PageContainer& cell, ListKind list, int r) {
  // The cell may still be listed under the row it showed before. If it moved from row 2 to row 5
  // and the old entry stayed, an update for row 2 would repaint row 5.
  std::erase_if(ContainerTable, [&](const auto& e) { return e.second == &cell; });
  ContainerTable[r] = &cell;
  // The layout's caption is kept the first time a cell is seen, before drawClaimButton can
  // overwrite it; a later reading could pick up the claimed text.
  if (!layoutCaption_.count(&cell)) {
    const host::Label* caption = cell.getVarLabelBMFont("mDrawTex");
    layoutCaption_[&cell] = caption ? caption->getString() : std::string();
  }
  const std::string rewards = (*rewardsOf(list))[static_cast<std::size_t>(r - 1)];
  host::VaribleManager& settings = layer_.host().settings();
  const bool round = list == ListKind::Round;
  // Row 1 of the round list and rows 1 and 2 of the knockout lists use the second reward node. The
  // others use the first, with a number from the tables above put into the picture name.
  const bool top = round ? r == 1 : r <= 2;
  fl::pages::setVisible(layer_, cell, "mRewardNode2", top);
  fl::pages::setVisible(layer_, cell, "mRewardNode1", !top);
  const std::string pattern = settings.getSetting("CS_Reward_Title_Num");
  if (round && !top) {
    fl::pages::setSprite(layer_, cell, "mRewardNumPic", fillIntegerPlaceholder(pattern, RoundIndex[r - 1]));
    fl::pages::setSprite(layer_, cell, "mRewardNumBG",
                         r == 6 ? "mainScene/u_CrossServerWarRewardBG05.png" : "mainScene/u_CrossServerWarRewardBG04.png");
  } else if (!round && top) {
    fl::pages::setSprite(layer_, cell, "mWarRewardPic", settings.getSetting("CS_Reward_Title_Num_" + std::to_string(r)));
  } else if (!round) {
    fl::pages::setSprite(layer_, cell, "mRewardNumPic", fillIntegerPlaceholder(pattern, EliminateIndex[r - 1]));
  }
  fl::Common* common = layer_.module<fl::Common>();
  const std::string trimmed = fl::trim(rewards);
  // A blank tier counts as having no entries, so its four nodes are hidden without a log line
  // about a malformed one.
  const auto entries = trimmed.empty() ? std::vector<std::string>{} : fl::Split(trimmed, ",");
  for (int k = 1; k <= 4; ++k) {
    const std::string n = std::to_string(k);
    const bool exists = k <= static_cast<int>(entries.size());
    const auto e = exists ? entryOf(entries[static_cast<std::size_t>(k - 1)]) : std::nullopt;
    if (exists && !e) layer_.log("PeakWarRewardPage: reward entry \"" + entries[static_cast<std::size_t>(k - 1)] + "\" is malformed");
    // Hidden both when the tier has fewer entries than nodes and when an entry is malformed; the
    // second case has been logged just before.
    fl::pages::setVisible(layer_, cell, "mItemNode" + n, e.has_value());
    if (!e) continue;
    if (auto info = layer_.host().resources().getResInfoByTypeAndId(e->type, e->id, e->count)) {
      fl::pages::setSprite(layer_, cell, "mRewardItem" + n, info->icon());
      if (common)
        if (host::MenuItemImage* f = cell.getVarMenuItemImage("mRewardFrame" + n)) common->setFrameQuality(f, host::Value(info->quality()));
    }
    const int main = layer_.host().resources().getResMainType(e->type);
    const bool card = main == 31 || main == 32 || main == 62 || main == 63 || main == 64;
    // The scale is set for either kind, since the same sprite may have held the other one before.
    if (host::Sprite* icon = cell.getVarSprite("mRewardItem" + n)) icon->setScale(card ? 0.9f : 0.30f);
    const bool silver = e->type == USER_PROPERTY && e->id == USER_PROPERTY_SILVER_COINS;
    // Silver coins go through silverInTenThousands, while other counts keep the table's own text.
    fl::pages::setLabel(layer_, cell, "mRewardItemNum" + n, silver ? silverInTenThousands(e->count) : e->written);
  }
  drawClaimButton(cell, list, r);
  const bool bright = list == ListKind::Brightling;
  // The extras belong to the top Brightling rows: the first row alone has the additional reward
  // text, and rows 1 to 3 have the title and a banner, where rows 2 and 3 share one picture.
  fl::pages::setVisible(layer_, cell, "mBugReward", bright && r == 1);
  if (bright && r == 1) fl::pages::setLabel(layer_, cell, "mBugReward", fl::pages::str(layer_, "@PeakWarBugReward"));
  fl::pages::setVisible(layer_, cell, "mTitleReward", bright && r <= 3);
  fl::pages::setVisible(layer_, cell, "mBanner", bright && r <= 3);
  if (bright && r <= 3) {
    fl::pages::setLabel(layer_, cell, "mTitleReward", fl::pages::str(layer_, "@PeakWarTitleReward"));
    fl::pages::setSprite(layer_, cell, "mBanner", r == 1 ? "mainScene/u_bannerChampion.png" : "mainScene/u_bannerSecond.png");
  }
}

// Sets just the button and its caption, so an answer can update a cell on show without drawing the
// whole row again.
void PeakWarRewardPage::drawClaimButton(host::PageContainer& cell, ListKind list, int r) {
  fl::pages::setEnabled(layer_, cell, "mDrawBtn", claimable(list, r));
  // A reused cell that showed the claimed row shows the layout's caption again.
  auto kept = layoutCaption_.find(&cell);
  if (claimed(list, r))
    fl::pages::setLabel(layer_, cell, "mDrawTex", fl::pages::str(layer_, "@AlreadyGetReward"));
  else if (kept != layoutCaption_.end())
    fl::pages::setLabel(layer_, cell, "mDrawTex", kept->second);
}

// --- bet rows

void PeakWarRewardPage::onBetRow(const std::string& event, host::PageContainer& cell) {
  if (event != "luaRefreshItemView") return;
  // The row is checked against the present number of bets, so a cell that has no bet to show is
  // left as it is.
  const std::optional<int> row = fl::pages::shownRow(cell, static_cast<int>(BetInfo.size()));
  if (!row) return;
  // As with rank rows, a reused cell gives up its old row first, or a claim would disable the
  // button of the wrong bet.
  std::erase_if(ContainerTable, [&](const auto& e) { return e.second == &cell; });
  ContainerTable[*row] = &cell;
  drawBetRow(cell, BetInfo[static_cast<std::size_t>(*row - 1)]);
}

void PeakWarRewardPage::onBetDraw(host::PageContainer& cell) {
  const std::optional<int> row = fl::pages::shownRow(cell, static_cast<int>(BetInfo.size()));
  if (!row) return;
  const auto& b = BetInfo[static_cast<std::size_t>(*row - 1)];
  // States 1 and 3 can be claimed, the same two for which drawBetRow enables the button.
  if (b.betstate() != 1 && b.betstate() != 3) return;
  PageInfo.selectBetIndex = *row;
  // A bet is one a stage: its stage names the row.
  fl::pages::askFor<pb::OPCSSBGetBetReward>(layer_, answers_, fl::pages::rowKey(b.stage()),
                                            OP_pb::OPCODE_CSSB_GET_BET_REWARD_S, OP_pb::OPCODE_CSSB_GET_BET_REWARD_C, true,
                                            [&](pb::OPCSSBGetBetReward& m) { m.set_battlestage(b.stage()); });
}

// Draws one bet from its state and two identities, the winner W and the player backed B. State 0
// is still under way, 1 and 3 are open to claim, and 2 is claimed.
void PeakWarRewardPage::drawBetRow(host::PageContainer& cell, const pb::OPCSSBBetRewardRet::BetRewardInfo& b) {
  const pb::CSSBPlayerInfo& left = b.player1info();
  const pb::CSSBPlayerInfo& right = b.player2info();
  const std::string& W = b.winplayeridentify();
  const std::string& B = b.betplayeridentify();
  fl::pages::setLabel(layer_, cell, "mBPRewardTitle", fl::pages::str(layer_, "@PeakWarBattleName_" + std::to_string(b.stage())));
  fl::pages::setLabel(layer_, cell, "mLeftServer", left.servername());
  fl::pages::setLabel(layer_, cell, "mRightServer", right.servername());
  fl::pages::setTTFLabel(layer_, cell, "mLeftPlayerName", left.playername());
  fl::pages::setTTFLabel(layer_, cell, "mRightPlayerName", right.playername());
  // State 2 is the same after either kind of claim, so the winner decides which amount to show. A
  // claimed bet with W equal to B shows the reward count; with W different from B it shows the
  // stake, as state 3 does.
  const bool stake = b.betstate() == 3 || (b.betstate() == 2 && W != B);
  fl::pages::setLabel(layer_, cell, "mRewardNum", std::to_string(stake ? b.betcount() : b.rewardcount()));
  drawCrew(layer_, cell, "mLeftMemPic", "mLeftFrame", left.playeritemid());
  host::VaribleManager& settings = layer_.host().settings();
  // An item id of 0 on the right means there is no crew to draw, so the empty icon is used and the
  // frame gets an empty quality in place of one left by an earlier row.
  if (right.playeritemid() != 0) {
    drawCrew(layer_, cell, "mRightMemPic", "mRightFrame", right.playeritemid());
  } else {
    fl::pages::setSprite(layer_, cell, "mRightMemPic", settings.getSetting("CSBattleEmpty_Icon"));
    if (fl::Common* common = layer_.module<fl::Common>())
      if (host::MenuItemImage* f = cell.getVarMenuItemImage("mRightFrame")) common->setFrameQuality(f, host::Value());
  }
  for (const auto& [pos, id] : {std::pair<std::string, std::string>{"Left", left.playeridentify()},
                                std::pair<std::string, std::string>{"Right", right.playeridentify()}}) {
    // While no winner is known both sides use the winning background; afterwards the side whose
    // identity differs from the winner gets the losing one.
    const std::string state = W.empty() || W == id ? "Win" : "Lose";
    fl::pages::setSprite(layer_, cell, "m" + pos + "Pic", settings.getSetting("CSBattlePlayerBg_" + pos + "_" + state));
    fl::pages::setVisible(layer_, cell, "m" + pos + "ChargePic", B == id);
  }
  fl::pages::setVisible(layer_, cell, "mUnderwayNode", b.betstate() == 0);
  fl::pages::setVisible(layer_, cell, "mEndedNode", b.betstate() != 0);
  const bool open = b.betstate() == 1 || b.betstate() == 3;
  fl::pages::setEnabled(layer_, cell, "mDrawBtn", open);
  std::string caption = "@Draw";
  // The result captions need both identities; a claimable bet lacking one keeps the plain caption.
  // The claimed caption belongs to state 2, which is not open, so the two choices cannot clash.
  if (open && !W.empty() && !B.empty()) caption = W == B ? "@PeakWarBetSuccessReward" : "@PeakWarBetFailedReward";
  if (b.betstate() == 2) caption = "@AlreadyGetReward";
  fl::pages::setLabel(layer_, cell, "mDrawTex", fl::pages::str(layer_, caption));
}

// --- answers

void PeakWarRewardPage::recordRewardInfo(const pb::OPCSSBRewardInfoRet& m) {
  // The rank is overwritten only when the answer carries one, so an earlier rank survives an
  // answer without it. The flags are taken as they read, and an unset one falls to its protobuf
  // default.
  const auto take = [](Standing& s, const pb::OPCSSBRewardInfoRet::RankRewardInfo& r) {
    s.receiveTime = r.receivetime();
    if (r.has_playerrankid()) s.playerRankId = r.playerrankid();
    s.receiveAlready = r.receivealready();
    s.isInMatch = r.isinmatch();
    s.isNormalReceiveTime = r.isnormalreceivetime();
  };
  take(rewardState.roundMatch, m.roundmatch());
  take(rewardState.elimiMatch, m.elimimatch());
}

void PeakWarRewardPage::onRewardInfo(host::PageContainer& c) {
  // Only the claim buttons of cells on record are redrawn, as the reward contents do not depend on
  // the standing. On the bets list the same table holds bet rows, so it is skipped.
  if (PageInfo.list != ListKind::Bets)
    for (auto& [row, cell] : ContainerTable) drawClaimButton(*cell, PageInfo.list, row);
  fl::pages::setLabel(layer_, c, "mYourRankingNum", roundRankText());
}

void PeakWarRewardPage::recordRankClaim(const pb::OPCSSBGetRankRewardRet& m, const pb::OPCSSBGetRankReward& asked) {
  if (!m.receivesucc()) return;
  const std::optional<Claim> claim = claimOf(asked);
  if (!claim) return;
  // The answer belongs to the claim sent, whatever tab is shown now.
  (claim->list == ListKind::Round ? rewardState.roundMatch : rewardState.elimiMatch).receiveAlready = true;
  if (!page_ || PageInfo.list != claim->list) return;
  // The claimed row may have no cell at the moment. Nothing is drawn then; the row reads the
  // stored state when it is next refreshed.
  auto it = ContainerTable.find(claim->row);
  if (it != ContainerTable.end()) drawClaimButton(*it->second, claim->list, claim->row);
}

// Only tells the player the outcome, since recordRankClaim handles the stored state. An answer
// that cannot be matched to a known claim is also logged.
void PeakWarRewardPage::onRankClaim(const pb::OPCSSBGetRankRewardRet& m, const pb::OPCSSBGetRankReward* asked) {
  if (!m.receivesucc()) return showMessage(layer_, "@PeakWarGetRewardFailed");
  showMessage(layer_, "@PeakWarGetRewardSucc");
  if (!asked || !claimOf(*asked)) layer_.log("PeakWarRewardPage: a claim answer without a claim sent");
}

void PeakWarRewardPage::recordBetClaim(const pb::OPCSSBGetBetRewardRet& m, const pb::OPCSSBGetBetReward& asked) {
  if (!m.receivesucc()) return;
  const int stage = asked.battlestage();
  for (auto& b : BetInfo)
    if (b.stage() == stage) b.set_betstate(2);
  // The row of the bet claimed, wherever the list shows it now.
  if (!page_ || PageInfo.list != ListKind::Bets) return;
  // The row is found by stage, since BetInfo may have been replaced and sorted again after the
  // press. A match at index 2 is row 3. The button and caption are changed in place, and the rest
  // of the row stays.
  for (std::size_t i = 0; i < BetInfo.size(); ++i) {
    if (BetInfo[i].stage() != stage) continue;
    auto it = ContainerTable.find(static_cast<int>(i) + 1);
    if (it == ContainerTable.end()) continue;
    fl::pages::setEnabled(layer_, *it->second, "mDrawBtn", false);
    fl::pages::setLabel(layer_, *it->second, "mDrawTex", fl::pages::str(layer_, "@AlreadyGetReward"));
  }
}

void PeakWarRewardPage::onBetClaim(const pb::OPCSSBGetBetRewardRet& m, const pb::OPCSSBGetBetReward* asked) {
  if (!m.receivesucc()) return showMessage(layer_, "@PeakWarGetBetRewardFailed");
  showMessage(layer_, "@PeakWarGetBetRewardSucc");
  // The remembered row is dropped after a successful claim that has its request; a failed one
  // returns earlier and keeps it.
  if (asked) PageInfo.selectBetIndex = 0;
}

}  // namespace competitions
