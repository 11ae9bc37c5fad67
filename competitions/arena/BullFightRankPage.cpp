/*
 * Draws a two-tab page from one kept state, page_info, which server answers fill and both tabs
 * read. Entering opens the rank tab, which first draws what is already kept and then asks for the
 * board; the answer is recorded into page_info and the page redrawn from it. The list is rebuilt
 * on each redraw with row numbers counted from 1, and a row's drawing and its presses turn that
 * number back into a player or a reward through page_info. The per-frame step runs the countdown
 * and, when it ends on the reward tab, asks for the board again.
 */
#include "competitions/arena/BullFightRankPage.h"

#include "OP_pb.pb.h"
#include "ShowUserBattle_pb.pb.h"
#include "competitions/arena/BullFight.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/TableManagerForLua.h"
#include "host/ServerDateManager.h"
#include "host/TableRows.h"

namespace competitions {

namespace {

namespace pb = BullFight_pb;

// Terms run from 1 to 4 and wrap round, so the term before term 1 is term 4.
constexpr int kTerms = 4;
constexpr const char* kList = "mContent";

using fl::pages::numbered;

// The rows of the rewards table in file order.
std::vector<const fl::ConfigRow*> rowsOf(const fl::ConfigTable* table) {
  // The pointers lead into the table itself, so they hold only while the table stays loaded and
  // unchanged. Callers build the vector afresh and drop it when they return. A null table gives an
  // empty vector.
  std::vector<const fl::ConfigRow*> rows;
  if (table)
    for (const auto& [key, row] : *table) rows.push_back(&row);
  return rows;
}

// A missing column reads as an empty string, the same as an empty cell, so callers cannot tell the
// two apart.
std::string cell(const fl::ConfigRow& row, const std::string& field) {
  auto it = row.find(field);
  return it == row.end() ? std::string() : it->second;
}

}  // namespace

// The handlers registered here capture this, so the module must stay at one address for as long as
// they can be called. Answers and presses are declared before the creation hook, which hands out
// the life cycle routed through presses_ and wrapped by guard_.
BullFightRankPage::BullFightRankPage(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  rewardConfig();
  declareAnswers();
  declarePresses();
  fl::pages::defineCreationHook(
      layer_, answers_, std::string("OnCreate__") + kName,
      guard_.wrap(presses_.routed(lifeCycle())));
}

void BullFightRankPage::declarePresses() {
  presses_.close("onBack", [this] { fl::pages::postPopPage(layer_, kName); })
      .on("onArena", [this](host::PageContainer& c) { onRankTab(c); })
      .on("onReward", [this](host::PageContainer& c) { onRewardTab(c); })
      .on("onAwardBtn",
          [this] {
            // The claim sends only the version and changes nothing here: reward_status moves when
            // the answer comes, and the redraw that follows sets the button and the extra reward
            // row anew.
            fl::pages::ask<pb::OPBullFightRankReward>(
                layer_, answers_, OP_pb::OPCODE_BULL_FIGHT_RANK_REWARD_S, OP_pb::OPCODE_BULL_FIGHT_RANK_REWARD_C, true,
                [&](pb::OPBullFightRankReward& m) { m.set_version(page_info.version); });
          })
      .on("onHelp", [this] { onHelp(); })
      .row(kList, "onFunciton", [this](host::PageContainer& cell) { onViewLineUp(cell); })
      .numberedRow(kList, "onPicBtn", 1, 4, [this](host::PageContainer& cell, int i) { onRewardItem(cell, i); });
}

// The table is looked up on each call and not kept. Null means the table manager module is not
// there; users of the result treat that as a table without rows.
const fl::ConfigTable* BullFightRankPage::rewardConfig() {
  auto* tables = layer_.module<fl::TableManagerForLua>();
  return tables ? tables->configManager().getBullFightRewardConfig() : nullptr;
}

std::optional<std::string> BullFightRankPage::bandReward(const fl::ConfigTable* rows, int term, int rank) {
  if (!rows) return std::nullopt;
  // The first match wins, so the rows must stand in ascending rank order with "x" last. With bands
  // 1, 2, 3, 10, x, rank 5 passes over 1, 2 and 3 and takes the row of 10, while rank 50 falls
  // through to x. A band that is neither a number nor "x" is skipped.
  for (const fl::ConfigRow* row : rowsOf(rows)) {
    const std::string band = cell(*row, "rank_str");
    const std::optional<double> top = fl::toNumber(band);
    // The column name is built from the term, so term 2 reads "reward2". If the matching row lacks
    // that column the result is an empty string and not nullopt, so callers have to check for
    // both.
    if (band == "x" || (top && *top >= rank)) return cell(*row, "reward" + std::to_string(term));
  }
  return std::nullopt;
}

fl::LifeCycle BullFightRankPage::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .execute([this](host::PageContainer& c) { onExecute(c); });
}

void BullFightRankPage::onEnter(host::PageContainer& c) {
  page_ = &c;
  if (EnteredPages* entered = layer_.module<EnteredPages>()) entered->enter(kName);
  // The list must exist before onRankTab, because that call leads to refreshPage, which clears and
  // fills it.
  if (!list_.exists()) list_.make(layer_.host(), c, kList, 4, 4);
  onRankTab(c);
}

void BullFightRankPage::onExit(host::PageContainer&) {
  // Only the list and the page pointer go; page_info stays, so the next visit can draw at once
  // from the last known board.
  list_.destroy();
  if (EnteredPages* entered = layer_.module<EnteredPages>()) entered->exit(kName);
  page_ = nullptr;
}

void BullFightRankPage::requestBoard() {
  fl::pages::ask<pb::OPBullFightOpponentList>(
      layer_, answers_, OP_pb::OPCODE_BULL_FIGHT_OPPONENT_LIST_S, OP_pb::OPCODE_BULL_FIGHT_OPPONENT_LIST_C, true,
      [&](pb::OPBullFightOpponentList& m) { m.set_version(page_info.version); });
}

void BullFightRankPage::onRankTab(host::PageContainer& c) {
  // The tab is set before refreshPage, which reads it to choose the labels, the row count and the
  // row layout. The open tab's button is selected and disabled, the other one is the reverse.
  page_info.current_tab = RankTab;
  fl::pages::setEnabled(layer_, c, "mTab1", false);
  fl::pages::setSelected(layer_, c, "mTab1", true);
  fl::pages::setEnabled(layer_, c, "mTab2", true);
  fl::pages::setSelected(layer_, c, "mTab2", false);
  // The kept board is drawn first so that the page is filled while the request is on its way; the
  // answer draws it again.
  refreshPage(c);
  requestBoard();
}

void BullFightRankPage::onRewardTab(host::PageContainer& c) {
  // The board and the claim redraw the tab that shows when they come: while
  // a tap's request for either is on its way, the tab stays as that tap left it.
  if (answers_.tapsRequestOnItsWay(OP_pb::OPCODE_BULL_FIGHT_OPPONENT_LIST_S) ||
      answers_.tapsRequestOnItsWay(OP_pb::OPCODE_BULL_FIGHT_RANK_REWARD_S))
    return layer_.log("BullFightRankPage: a tap's request is on its way; the tab stays");
  // Unlike the rank tab, this one sends no request: it shows the term, status and ranks that the
  // last board answer left in page_info.
  page_info.current_tab = RewardTab;
  fl::pages::setEnabled(layer_, c, "mTab1", true);
  fl::pages::setSelected(layer_, c, "mTab1", false);
  fl::pages::setEnabled(layer_, c, "mTab2", false);
  fl::pages::setSelected(layer_, c, "mTab2", true);
  refreshPage(c);
}

void BullFightRankPage::declareAnswers() {
  // The rank and the claim's state outlive the page: they are kept whenever
  // their answer comes, and the page redraws on the visit that asked.
  answers_
      .on<pb::OPBullFightOpponentListRet>(
          OP_pb::OPCODE_BULL_FIGHT_OPPONENT_LIST_S,
          [this](host::PageContainer& c, const pb::OPBullFightOpponentListRet&) { refreshPage(c); })
      .records([this](const pb::OPBullFightOpponentListRet& m) {
        PageInfo& p = page_info;
        // The ranking is replaced as a whole, so an answer without players empties it. The single
        // fields below change only when the answer carries them; otherwise the earlier value
        // stays.
        p.rank_data.assign(m.bullfightrankinfo().begin(), m.bullfightrankinfo().end());
        if (m.has_mywinpoint()) p.win_point = m.mywinpoint();
        if (m.has_myrankcurrent()) p.current_rank = m.myrankcurrent();
        if (m.has_myranklast()) p.last_rank = m.myranklast();
        if (m.has_termid()) p.term_id = m.termid();
        if (m.has_lefttime()) {
          layer_.host().timers().createTimeCalcultor(p.left_time_key, m.lefttime());
          // Only a positive time arms the countdown in onExecute. A time of 0 still writes the
          // timer, but does not set the flag, so it does not by itself start the end-of-term step
          // and another request.
          if (m.lefttime() > 0) p.has_inited = true;
        }
        if (m.has_rewardstatus()) p.reward_status = m.rewardstatus();
      });
  // The line-up answer is the host's to show: the page reads nothing of it,
  // and its arrival (or a transport failure for it) frees the line-up buttons.
  answers_.onBytes(OP_pb::OPCODE_BULL_FIGHT_RANK_BATTLE_INFO_S, [](host::PageContainer&) {});
  // The new status is recorded even if the page has been left. It also decides whether the reward
  // list has its extra first row, so the redraw must follow for row numbers and rewardStatus to
  // agree again.
  answers_
      .on<pb::OPBullFightRankRewardRet>(OP_pb::OPCODE_BULL_FIGHT_RANK_REWARD_S,
                                        [this](host::PageContainer& c, const pb::OPBullFightRankRewardRet&) { refreshPage(c); })
      .records([this](const pb::OPBullFightRankRewardRet& m) { page_info.reward_status = m.rewardstatus(); });
  answers_.on<UserRewards_pb::OPUserRewardRet>(
      OP_pb::OPCODE_GOT_REWARDS,
      [this](const UserRewards_pb::OPUserRewardRet& m) { takeRewardPush(layer_, kName, m, RewardPushLook::Arena); });
}

void BullFightRankPage::refreshPage(host::PageContainer& c) {
  const PageInfo& p = page_info;
  const bool rewardTab = p.current_tab == RewardTab;
  if (rewardTab) {
    fl::pages::setLabel(layer_, c, "mText",
                        fl::pages::str(layer_, p.term_id == kTerms ? "@BullFightLastTermCD" : "@BullFRSText"));
    fl::pages::setLabel(
        layer_, c, "mRankNum",
        p.last_rank == 0 ? fl::pages::str(layer_, "@BullFightLastTermRankNo") : std::to_string(p.last_rank));
    fl::pages::setLabel(layer_, c, "mReceiveReward",
                        fl::pages::str(layer_, p.reward_status == 2 ? "@AlreadyGetReward" : "@ReceiveReward"));
    // Status 1 means a reward is waiting to be claimed and 2 that it has been taken; with any
    // value but 1 the button is disabled.
    fl::pages::setEnabled(layer_, c, "mAwardBtn", p.reward_status == 1);
  } else {
    fl::pages::setLabel(layer_, c, "mRanking", std::to_string(p.current_rank));
    fl::pages::setLabel(layer_, c, "mRemainedTimes", std::to_string(p.win_point));
  }
  fl::pages::setVisible(layer_, c, "mArenaScore", rewardTab);

  list_.clear();
  int rows = 0;
  if (rewardTab) {
    const fl::ConfigTable* config = rewardConfig();
    // A waiting claim adds one row above the bands. With 10 bands and status 1 there are 11 rows:
    // row 1 is last term's reward and row 2 the first band. rowReward undoes this shift and must
    // be changed together with it.
    rows = static_cast<int>(config ? config->size() : 0) + (p.reward_status == 1 ? 1 : 0);
  } else {
    rows = static_cast<int>(p.rank_data.size());
  }
  std::vector<int> ids;
  // Row ids start at 1; drawRankRow and rowReward subtract 1 when they index their vectors.
  for (int i = 1; i <= rows; ++i) ids.push_back(i);
  list_.buildTopFirst(
      layer_.host(), ids, rewardTab ? kRewardRow : kRankRow,
      guard_.wrap(presses_.rows(kList, [this](const std::string& e, host::PageContainer& cell) { onRow(e, cell); })));
}

void BullFightRankPage::onRow(const std::string& event, host::PageContainer& cell) {
  const host::CCReViSvItemData* data = cell.getItemDate();
  if (!data) return;
  const bool rewardTab = page_info.current_tab == RewardTab;
  // The tab is read when the row is drawn, so it must match the tab the list was built for; the
  // tab switches keep to this by calling refreshPage right after changing it. Other events are
  // ignored here.
  if (event == "luaRefreshItemView") return rewardTab ? drawRewardRow(cell, data->mID) : drawRankRow(cell, data->mID);
}

void BullFightRankPage::onViewLineUp(host::PageContainer& cell) {
  // Reward rows have no player behind them, and their numbers would point at unrelated entries of
  // rank_data.
  if (page_info.current_tab == RewardTab) return;
  const auto* row = fl::pages::shownIn(cell, page_info.rank_data);
  if (!row) return;
  const std::string id = row->playerinfo().playeridentify();
  // The host shows a line-up for every answer: one is asked at a time.
  fl::pages::ask<pb::OPRankBattleInfo>(layer_, answers_, OP_pb::OPCODE_BULL_FIGHT_RANK_BATTLE_INFO_S,
                                       OP_pb::OPCODE_BULL_FIGHT_RANK_BATTLE_INFO_C, false,
                                       [&](pb::OPRankBattleInfo& m) { m.set_playeridentify(id); });
}

void BullFightRankPage::onRewardItem(host::PageContainer& cell, int i) {
  const host::CCReViSvItemData* data = cell.getItemDate();
  if (!data || page_info.current_tab != RewardTab) return;
  // The reward is worked out again from the row number by the same function that drew the row, so
  // the item shown is the one drawn. The null pointers say that caption, picture flag and band are
  // not wanted.
  const std::optional<std::string> reward = rowReward(data->mID, nullptr, nullptr, nullptr);
  if (!reward) return;
  const std::vector<fl::ParsedReward> items = fl::Common::parseRewardConfig(*reward);
  // Buttons count from 1 and a reward may hold fewer items than there are buttons; a press past
  // the last item does nothing.
  if (i > static_cast<int>(items.size())) return;
  const fl::ParsedReward& item = items[static_cast<std::size_t>(i - 1)];
  // A type or id past an int would name another item: none is shown.
  const std::optional<int> type = fl::toInteger<int>(item.itemType), id = fl::toInteger<int>(item.itemId);
  if (!type || !id) return layer_.log("BullFightRankPage: reward without a type or id that fits");
  if (fl::Common* common = layer_.module<fl::Common>()) common->showResInfo(*type, *id);
}

void BullFightRankPage::drawRankRow(host::PageContainer& cell, int r) {
  // The row number is checked against the current ranking, since rank_data can be replaced by an
  // answer after the list was built.
  if (r < 1 || r > static_cast<int>(page_info.rank_data.size()))
    return layer_.host().messageBox().Msg_Box_Lan("@InvalidData");
  const auto& entry = page_info.rank_data[static_cast<std::size_t>(r - 1)];
  const CsCommon_pb::CSPlayBasicInfo& player = entry.playerinfo();
  fl::pages::setTTFLabel(layer_, cell, "mPlayerName", player.playername());
  fl::pages::setTTFLabel(layer_, cell, "mPlayerName2", player.servername());
  fl::pages::setLabel(layer_, cell, "mFunctionLable", fl::pages::str(layer_, "@arena_view"));
  fl::pages::setLabel(layer_, cell, "mRank", std::to_string(entry.bullfightrank()));
  fl::pages::setLabel(layer_, cell, "mScoreReward",
                      std::to_string(entry.winpoint()) + fl::pages::str(layer_, "@BullFightWinPoint"));
  fl::pages::setLabel(layer_, cell, "mPlayerLV", std::to_string(player.playerlevel()));
  fl::pages::setVisible(layer_, cell, "mOnceDefeatU", false);
  host::Host& h = layer_.host();
  for (int i = 1; i <= 3; ++i) {
    // A line-up may have fewer than three members. The size is checked before the repeated field
    // is read, as reading past its end is not allowed; i counts from 1 and the field from 0.
    const int itemId = i <= entry.dicipleitemid_size() ? entry.dicipleitemid(i - 1) : 0;
    const host::TableItem* row =
        i <= entry.dicipleitemid_size() ? h.tableManagers().find("DiscipleTableManager", itemId) : nullptr;
    // An empty place, or an id the table does not know, gets no head and a hidden frame; the
    // branch below shows the frame again explicitly.
    if (!row) {
      fl::pages::setSprite(layer_, cell, numbered("mHead", i), "");
      fl::pages::setVisible(layer_, cell, numbered("mFrame", i), false);
      continue;
    }
    fl::pages::setSprite(layer_, cell, numbered("mHead", i), row->iconpic());
    fl::pages::setVisible(layer_, cell, numbered("mFrame", i), true);
    if (auto view = h.crewViews().disciple(itemId, true)) {
      fl::pages::setSprite(layer_, cell, numbered("mFrame", i), view->frameNormal);
      if (host::Node* frame = cell.getVarNode(numbered("mFrame", i))) frame->setColor(view->frameColor);
    }
  }
}

std::optional<std::string> BullFightRankPage::rowReward(int r, std::string* caption, bool* topThree,
                                                        std::string* rankStr) {
  const PageInfo& p = page_info;
  const fl::ConfigTable* config = rewardConfig();
  // Turns the list row into a band number. With a claim waiting, row 1 gives k = 0, the last
  // term's reward, and row 2 gives k = 1; without one, row 1 is already k = 1. As rows start at 1,
  // k = 0 occurs only with a claim waiting.
  const int k = p.reward_status == 1 ? r - 1 : r;
  if (k == 0) {
    if (caption) *caption = fl::pages::str(layer_, "@BullFightLastTermReward");
    if (topThree) *topThree = false;
    // Term 3 gives 2, while term 1 gives 0, which the return below wraps to term 4. This row is
    // looked up with last_rank, as the reward belongs to the finished term. rankStr is left
    // untouched, which is fine because topThree is false.
    const std::optional<int> before = idPlus(layer_, "term", p.term_id, -1);
    if (!before) return std::nullopt;
    return bandReward(config, *before == 0 ? kTerms : *before, p.last_rank);
  }
  const std::vector<const fl::ConfigRow*> rows = rowsOf(config);
  if (k < 1 || k > static_cast<int>(rows.size())) return std::nullopt;
  const fl::ConfigRow& row = *rows[static_cast<std::size_t>(k - 1)];
  const std::string band = cell(row, "rank_str");
  if (rankStr) *rankStr = band;
  if (band == "x") {
    // The "x" row has no number of its own, so its caption names the band above it: after a band
    // of 50 it speaks of ranks after 50. As the first row it has none above and passes an empty
    // string.
    const std::string above = k > 1 ? cell(*rows[static_cast<std::size_t>(k - 2)], "rank_str") : std::string();
    if (caption) *caption = fl::pages::langString(layer_, "@LPRankOrderAfterN", {host::Value(above)});
    if (topThree) *topThree = false;
  } else if (const std::optional<int> top = fl::toInteger<int>(band); top && *top >= 1 && *top <= 3) {
    // Bands 1 to 3 set no caption, because drawRewardRow shows a picture chosen by the band
    // instead.
    if (topThree) *topThree = true;
  } else {
    if (caption) *caption = fl::pages::langString(layer_, "@CanGetWhenRankBefore", {host::Value(band)});
    if (topThree) *topThree = false;
  }
  const std::string reward = cell(row, "reward" + std::to_string(p.term_id));
  // An empty cell counts as no reward, so the caller reports invalid data for the row and a press
  // on it does nothing.
  if (reward.empty()) return std::nullopt;
  return reward;
}

void BullFightRankPage::drawRewardRow(host::PageContainer& cell, int r) {
  std::string caption, band;
  bool topThree = false;
  const std::optional<std::string> reward = rowReward(r, &caption, &topThree, &band);
  fl::pages::setVisible(layer_, cell, "mRank", false);
  // bandReward can hand back an empty string for the claim row, so emptiness is checked as well as
  // nullopt.
  if (!reward || reward->empty()) return layer_.host().messageBox().Msg_Box_Lan("@InvalidData");
  fl::pages::setVisible(layer_, cell, "mTopThreePic", topThree);
  fl::pages::setVisible(layer_, cell, "mLast", !topThree);
  if (topThree)
    fl::pages::setSprite(layer_, cell, "mTopThreePic", "mainScene/u_LootNum" + band + ".png");
  else
    fl::pages::setLabel(layer_, cell, "mLast", caption);
  const std::vector<fl::ParsedReward> items = fl::Common::parseRewardConfig(*reward);
  host::Host& h = layer_.host();
  fl::Common* common = layer_.module<fl::Common>();
  for (int i = 1; i <= 3; ++i) {
    const fl::ParsedReward* item =
        i <= static_cast<int>(items.size()) ? &items[static_cast<std::size_t>(i - 1)] : nullptr;
    // A missing type or id counts as 0 and is looked up like any other; only a value that does not
    // fit an int gives nullopt. With no item at this place both are nullopt, so the node is hidden
    // without a log line.
    const std::optional<int> typeOf = item ? fl::toInteger<int>(item->itemType.value_or(0)) : std::nullopt;
    const std::optional<int> idOf = item ? fl::toInteger<int>(item->itemId.value_or(0)) : std::nullopt;
    if (item && (!typeOf || !idOf))
      layer_.log("BullFightRankPage: reward " + std::to_string(i) + " names no type or id that fits");
    fl::pages::setVisible(layer_, cell, numbered("mPicNode", i), typeOf && idOf);
    if (!typeOf || !idOf) continue;
    const int type = *typeOf, id = *idOf;
    const std::int64_t count = fl::toIntegerClamped<std::int64_t>(item->count.value_or(0), 0);
    const std::optional<host::ResInfo> info = h.resources().getResInfoByTypeAndId(type, id, count);
    if (!info) {
      layer_.log("BullFightRankPage: no resource " + std::to_string(type) + ":" + std::to_string(id));
      continue;
    }
    fl::pages::setSprite(layer_, cell, numbered("mPic", i), info->icon());
    const bool whole = fl::Common::checkRewardScale(h.resources().getResMainType(type));
    // Types that checkRewardScale accepts keep their full size; icons of the others are drawn at
    // 0.35.
    if (host::Node* pic = cell.getVarNode(numbered("mPic", i))) pic->setScale(whole ? 1.0f : 0.35f);
    if (common)
      if (host::MenuItemImage* frame = cell.getVarMenuItemImage(numbered("mPicBtn", i)))
        common->setFrameQuality(frame, host::Value(info->has_quality() ? info->quality() : 4));
    fl::pages::setLabel(layer_, cell, numbered("mName", i), info->name() + "X" + std::to_string(count));
  }
}

void BullFightRankPage::onExecute(host::PageContainer& c) {
  // Frame time is summed in milliseconds, so the label is updated about once a second and not on
  // each frame. While no countdown is armed the sum keeps growing, so the first update after
  // arming comes on the next frame.
  counterMs_ += layer_.host().gamePrecedure().getFrameTime() * 1000;
  if (counterMs_ <= 1000 || !page_info.has_inited) return;
  counterMs_ = 0;
  host::TimeCalculator& timers = layer_.host().timers();
  // A timer that is not there counts as run out and leads to the same end step as one that reached
  // 0.
  const double left = timers.hasKey(page_info.left_time_key) ? timers.getTimeLeft(page_info.left_time_key) : 0;
  if (left > 0) {
    if (fl::Common* common = layer_.module<fl::Common>())
      common->updateTimeWithKeyAndFormatFunc(&c, page_info.left_time_key, "mTime",
                                             [common](double s) { return common->secondToDateXXYY(s); });
    return;
  }
  // Clearing the flag makes the end step run once; a board answer with a positive time arms it
  // again.
  page_info.has_inited = false;
  fl::pages::setLabel(layer_, c, "mTime", "0");
  // A new term: its number and the claim are asked for again.
  if (page_info.current_tab == RewardTab) requestBoard();
}

void BullFightRankPage::onHelp() {
  if (page_info.current_tab == RewardTab) return;
  fl::Common* common = layer_.module<fl::Common>();
  auto* tables = layer_.module<fl::TableManagerForLua>();
  if (!common || !tables) return;
  std::vector<fl::HelpRecord> rows;
  if (const fl::ConfigTable* help = tables->configManager().getHelpInfo("BullFightRankHelp"))
    for (const auto& [key, row] : *help) rows.push_back({cell(row, "title"), cell(row, "content")});
  // The texts are stored before the help page is pushed. A missing help table leaves the rows
  // empty, and the page still opens.
  common->CommonHelpPageVar.set(layer_.host().language(), std::move(rows), "@Explanation");
  fl::pages::pushPageNow(layer_, "CommonHelpPage");
}

}  // namespace competitions
