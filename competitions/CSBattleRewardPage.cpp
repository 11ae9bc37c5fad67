/*
 * Shows the rewards of one battle edition on four tabs, two of ranks, one of bets and one of
 * exchanges, and sends the claims and exchanges pressed on their rows. The constructor declares
 * the answers and presses before it hands out the life cycle; entering the page then asks for the
 * awards, and the answer, not the entry, builds the list. Answers are recorded into the status
 * maps and the exchange entries, and rebuildAllItem draws from these and from rewardInfo, which
 * holds the edition, tab and group. A list row carries just an integer key, looked up again in
 * that state whenever the row is drawn or pressed.
 */
#include "competitions/CSBattleRewardPage.h"

#include "OP_pb.pb.h"
#include "framework/common/Common.h"
#include "framework/common/DropManager.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "host/ResourceSummaries.h"
#include "host/ServerDateManager.h"

namespace competitions {

namespace {

namespace pb = CsBattle_pb;

// The ranks a reward column is looked up for. A rank missing here gets no row, whatever the table
// holds.
constexpr int kRanks[] = {1, 2, 4, 8, 16};
// An entry with this type and the id kSilverId is silver: "11001:1002:5000" is 5000 of it. Both
// numbers must match, as other types may use the id 1002 too.
constexpr int kUserProperty = 11001;
constexpr int kSilverId = 1002;
// The rank tabs' list, and the list the bet and exchange tabs share.
constexpr const char* kRankList = "mRewardSV";
constexpr const char* kBetList = "mBPRewardSV";

// Gives the layout variable of a tab's button, so that selecting and unselecting go through the
// same names.
const char* tabButton(CSBattleRewardPage::RewardType t) {
  switch (t) {
    case CSBattleRewardPage::LocalServer: return "mLocalWOTK";
    case CSBattleRewardPage::CrossServer: return "mCrossWOTK";
    case CSBattleRewardPage::Bet: return "mBPReward";
    case CSBattleRewardPage::Exchange: return "mMidReward";
  }
  return "";
}

const char* groupButton(CSBattleRewardPage::GroupId g) {
  return g == CSBattleRewardPage::Winner ? "mSkyreign" : "mTheBrightling";
}

CSBattleRewardPage::GroupId other(CSBattleRewardPage::GroupId g) {
  return g == CSBattleRewardPage::Winner ? CSBattleRewardPage::Loser : CSBattleRewardPage::Winner;
}

// One parsed reward. The count is 64 bits wide, unlike the type and id.
struct Entry {
  int type = 0, id = 0;
  std::int64_t count = 0;
};
// A reward entry "type:itemId:count"; nullopt when it is malformed.
std::optional<Entry> entryOf(const std::string& text) {
  const auto parts = fl::Split(fl::trim(text), ":");
  // Fewer than three parts is malformed, while parts after the third are ignored: "31:3001:1"
  // parses, "31:3001" does not.
  if (parts.size() < 3) return std::nullopt;
  auto type = fl::toInteger<int>(fl::trim(parts[0])), id = fl::toInteger<int>(fl::trim(parts[1]));
  auto count = fl::toInteger<std::int64_t>(fl::trim(parts[2]));
  // One part that is no integer rejects the whole entry, so a caller gets no half-filled reward. A
  // zero is a value here and passes.
  if (!type || !id || !count) return std::nullopt;
  return Entry{*type, *id, *count};
}

// Splits a reward text into its entries without checking them. A malformed entry keeps its place,
// so the k-th entry still belongs to the k-th frame of a row. Blank text gives no entries.
std::vector<std::string> entriesOf(const std::string& rewards) {
  const std::string t = fl::trim(rewards);
  if (t.empty()) return {};
  return fl::Split(t, ",");
}

}  // namespace

// Puts n in place of the first %d or %i and turns %% into one percent sign. With n = 8,
// "rank%d_%d%%" becomes "rank8_%d%". Other forms such as %02d, and a lone % at the end, are copied
// as they stand. The pattern comes from the settings, and reading it by hand keeps a stray
// placeholder from reaching a printf call.
std::string fillIntegerPlaceholder(const std::string& pattern, long long n) {
  std::string out;
  bool filled = false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size()) {
      const char next = pattern[i + 1];
      // An escaped percent is taken as a pair before placeholders are looked for, so "%%d" gives
      // the text "%d" and not a number.
      if (next == '%') {
        out += '%';
        ++i;
        continue;
      }
      if (!filled && (next == 'd' || next == 'i')) {
        out += std::to_string(n);
        filled = true;
        ++i;
        continue;
      }
    }
    out += pattern[i];
  }
  return out;
}

CSBattleRewardPage::CSBattleRewardPage(fl::FeatureLayer& layer)
    : layer_(layer), tools_(layer.required<CSTools>()), answers_(layer, kName), presses_(layer, kName) {
  declareAnswers();
  declarePresses();
  // The answers and presses are declared above, before this hook can start the page: the life
  // cycle it hands out is routed through presses_.
  fl::pages::defineCreationHook(
      layer_, answers_, std::string("OnCreate__") + kName,
      guard_.wrap(presses_.routed(lifeCycle())));
  // This hook changes the edition without opening the page. A first argument that is no integer
  // leaves everything as it was, and the hook returns an empty value either way.
  layer_.setHook("CSBattleReward_SetBattleId", [this](const host::Args& args) -> host::Value {
    if (auto id = fl::toInteger<int>(fl::pages::arg(args, 0))) CSBattleReward_SetBattleId(*id);
    return {};
  });
  layer_.setHook("CSBattle_ShowMyBet", [this](const host::Args& args) -> host::Value {
    if (auto id = fl::toInteger<int>(fl::pages::arg(args, 0))) CSBattle_ShowMyBet(*id);
    return {};
  });
}

// Turns the page to an edition. The same id again keeps the statuses. The exchanges stay in both
// cases, because they are asked for by kExchangeActivity and not by edition.
void CSBattleRewardPage::setEdition(int battleId) {
  // Statuses belong to one edition: another edition starts from none.
  if (battleId != rewardInfo.battleId) {
    rankStatus.clear();
    betStatus.clear();
  }
  rewardInfo.battleId = battleId;
}

// Page buttons are handed the page's container and row buttons the container of their cell. The
// list names given here must be those rebuildAllItem passes to presses_.rows, or a row's presses
// find no handler. The exchange button differs from the other tabs: it sends a request, and the
// answer changes the tab.
void CSBattleRewardPage::declarePresses() {
  presses_.on("onLocalWOTK", [this](host::PageContainer& c) { switchRewardType(c, LocalServer); })
      .on("onCrossWOTK", [this](host::PageContainer& c) { switchRewardType(c, CrossServer); })
      .on("onBPReward", [this](host::PageContainer& c) { switchRewardType(c, Bet); })
      .on("onMidReward", [this] { goExchange(); })
      .on("onSkyreign", [this](host::PageContainer& c) { switchGroupId(c, Winner); })
      .on("onTheBrightling", [this](host::PageContainer& c) { switchGroupId(c, Loser); })
      .close("onBack", [this] { fl::pages::postPopPage(layer_, kName); })
      .row(kRankList, "onDrawBtn",
           [this](host::PageContainer& cell) {
             // The row's key serves just to check that the row still belongs to the shown list.
             // The request names the edition and the tab's rank type, not the row's rank;
             // drawRankRow ties the button to the right row by enabling it there alone.
             if (!shownKey(cell, RowKind::Rank)) return;
             const int type = rankType();
             fl::pages::ask<pb::OPCSBattleFetchAward>(layer_, answers_, OP_pb::OPCODE_CS_GET_REWARD_RANK_S,
                                                      OP_pb::OPCODE_CS_GET_REWARD_RANK_C, true,
                                                      [&](pb::OPCSBattleFetchAward& m) {
                                                        m.set_battleid(rewardInfo.battleId);
                                                        m.set_ranktype(type);
                                                      });
           })
      .numberedRow(kRankList, "onRewardFrame", 1, 4, [this](host::PageContainer& cell, int k) { onRankFrame(cell, k); })
      .row(kBetList, "onDrawBtn", [this](host::PageContainer& cell) { onBetDraw(cell); })
      .row(kBetList, "onMAECButton", [this](host::PageContainer& cell) { onExchange(cell); })
      .row(kBetList, "MAECFaceTarget", [this](host::PageContainer& cell) { onExchangeTarget(cell); });
}

void CSBattleRewardPage::CSBattleReward_SetBattleId(int battleId) { setEdition(battleId); }

void CSBattleRewardPage::CSBattle_ShowMyBet(int battleId) { fl::pages::open<CSBattleRewardPage>(layer_, {battleId, Bet}); }

// Applies an opening request. With no shown container it just stores the edition and tab, which
// onEnter reads. On a shown page a new edition also asks for its awards and redraws, since onEnter
// is not what brings it up to date.
void CSBattleRewardPage::onOpen(const Opening& o, host::PageContainer* shown) {
  // Read before setEdition overwrites it; the two comparisons below need the edition the page was
  // showing.
  const int before = rewardInfo.battleId;
  setEdition(o.battleId);
  if (!shown) {
    if (o.rewardType) rewardInfo.rewardType = *o.rewardType;
    return;
  }
  if (before != o.battleId) askAwards();
  if (o.rewardType) switchRewardType(*shown, *o.rewardType);
  // Needed besides the tab switch, which returns early when the tab is unchanged. Going from
  // edition 3 to 4 on the bet tab, this line is what takes edition 3's rows away.
  if (before != o.battleId) rebuildAllItem(*shown);
}

fl::LifeCycle CSBattleRewardPage::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); });
}

// Restores the buttons from rewardInfo, so the last tab and group come back on a new visit. No
// rows are built here: they come when the answer to askAwards calls rebuildAllItem, which also
// shows the node hidden here if a rank tab is up.
void CSBattleRewardPage::onEnter(host::PageContainer& c) {
  if (EnteredPages* entered = layer_.module<EnteredPages>()) entered->enter(kName);
  askAwards();
  fl::pages::setVisible(layer_, c, "mMainBtnNode", false);
  fl::pages::setSelected(layer_, c, tabButton(rewardInfo.rewardType), true);
  fl::pages::setSelected(layer_, c, groupButton(other(rewardInfo.groupId)), true);
}

void CSBattleRewardPage::askAwards() {
  fl::pages::ask<pb::OPCSBattleRequestAwardInfo>(layer_, answers_, OP_pb::OPCODE_CS_SHOW_REWARDS_S,
                                                 OP_pb::OPCODE_CS_SHOW_REWARDS_C, true,
                                                 [&](pb::OPCSBattleRequestAwardInfo& m) { m.set_battleid(rewardInfo.battleId); });
}

// Drops the rows and balances the enter call of onEnter. The statuses, tab and group are kept for
// the next visit.
void CSBattleRewardPage::onExit(host::PageContainer&) {
  list_.destroy();
  if (EnteredPages* entered = layer_.module<EnteredPages>()) entered->exit(kName);
}

// The button is selected before the early return, so pressing the tab already shown leaves its
// button selected.
void CSBattleRewardPage::switchRewardType(host::PageContainer& c, RewardType tab) {
  fl::pages::setSelected(layer_, c, tabButton(tab), true);
  if (tab == rewardInfo.rewardType) return;
  // Must come before the assignment below, while rewardInfo still names the old tab; after it, the
  // new tab's button would be unselected.
  fl::pages::setSelected(layer_, c, tabButton(rewardInfo.rewardType), false);
  rewardInfo.rewardType = tab;
  rebuildAllItem(c);
}

// Going from Winner to Loser selects "mSkyreign" and unselects "mTheBrightling". As with the tabs,
// the first selection is made even if the group does not change.
void CSBattleRewardPage::switchGroupId(host::PageContainer& c, GroupId group) {
  // The group buttons work in reverse: the shown group's button is unselected.
  fl::pages::setSelected(layer_, c, groupButton(other(group)), true);
  if (group == rewardInfo.groupId) return;
  fl::pages::setSelected(layer_, c, groupButton(group), false);
  rewardInfo.groupId = group;
  rebuildAllItem(c);
}

// Asks for the exchange entries and leaves the tab alone. The tab turns to Exchange in the handler
// of the answer, so without an answer the page stays where it is.
void CSBattleRewardPage::goExchange() {
  fl::pages::ask<Convert_pb::OPConvertInfo>(layer_, answers_, OP_pb::OPCODE_CONVERT_INFO_S, OP_pb::OPCODE_CONVERT_INFO_C,
                                            true, [](Convert_pb::OPConvertInfo& m) {
                                              m.set_adventureid(kExchangeActivity);
                                              m.set_bneedupdate(0);
                                              m.set_version(1);
                                            });
}

// --- answers

void CSBattleRewardPage::takeExchangeInfo(const google::protobuf::Message& msg) {
  // The cast is not checked: a caller must pass an OPConvertInfoRet.
  const auto& info = static_cast<const Convert_pb::OPConvertInfoRet&>(msg);
  // The list is replaced as a whole and keeps the answer's order. That order matters, because a
  // row's key is the entry's position counted from 1 and onExchange sends the key as the id.
  rewardInfo.exchanges.clear();
  for (const auto& item : info.item()) {
    ExchangeEntry e;
    // The last value is the owned count, which is filled for consumed items; a target's label
    // shows just its quantity, so it stays 0.
    e.target = {item.target().targetstype(), item.target().targetsid(), item.target().targetsquantity(), 0};
    for (const auto& c : item.consume())
      e.consumes.push_back({c.consumestype(), c.consumesid(), c.consumesquantity(), c.itemcount()});
    rewardInfo.exchanges.push_back(std::move(e));
  }
}

void CSBattleRewardPage::declareAnswers() {
  // The statuses, the exchanges and what a claim or an exchange gives are
  // kept whenever their answer comes, the page open or not; the rows are
  // redrawn on the visit that asked.
  answers_
      .on<pb::OPCSBattleRequestAwardInfoRet>(
          OP_pb::OPCODE_CS_SHOW_REWARDS_S,
          [this](host::PageContainer& c, const pb::OPCSBattleRequestAwardInfoRet&) { rebuildAllItem(c); })
      .records([this](const pb::OPCSBattleRequestAwardInfoRet& m, const pb::OPCSBattleRequestAwardInfo* asked) {
        recordAwardInfo(m, asked);
      });
  // A claim's answer names what it claimed; one that does not names what its
  // request asked for.
  answers_
      .on<pb::OPCSBattleFetchAwardRet>(
          OP_pb::OPCODE_CS_GET_REWARD_RANK_S,
          [this](host::PageContainer& c, const pb::OPCSBattleFetchAwardRet& m, const pb::OPCSBattleFetchAward*) {
            // A failed claim changes no status, as the recording half below drops it too, so there
            // is nothing to redraw.
            if (!m.fetchsucc()) return showMessage(layer_, "@FetchRewardFailed");
            rebuildAllItem(c);
          })
      .records([this](const pb::OPCSBattleFetchAwardRet& m, const pb::OPCSBattleFetchAward* asked) {
        // With no request at hand the edition is unknown, and sameEdition then lets the answer
        // through.
        if (!m.fetchsucc() || !sameEdition(asked ? std::optional(asked->battleid()) : std::nullopt)) return;
        // An answer without a rank type to a request for type 3 is recorded under 3. Without a
        // request the answer's own field is used, even if it is unset.
        const int type = m.has_ranktype() || !asked ? m.ranktype() : asked->ranktype();
        // The flag for types 1 and 2 must match the one in recordAwardInfo, or a claim could turn
        // the same final stage into another rank.
        rankStatus[type] = {stageToRank(m.finalstage(), type == 1 || type == 2), m.drawed()};
      });
  answers_
      .on<pb::OPCSBattleFetchBetAwardRet>(
          OP_pb::OPCODE_CS_GET_REWARD_BET_S,
          [this](host::PageContainer& c, const pb::OPCSBattleFetchBetAwardRet& m, const pb::OPCSBattleFetchBetAward*) {
            if (!m.fetchsucc()) return showMessage(layer_, "@FetchBetRewardFailed");
            rebuildAllItem(c);
          })
      .records([this](const pb::OPCSBattleFetchBetAwardRet& m, const pb::OPCSBattleFetchBetAward* asked) {
        if (!m.fetchsucc() || !sameEdition(asked ? std::optional(asked->battleid()) : std::nullopt)) return;
        auto it = betStatus.find(m.has_betstage() || !asked ? m.betstage() : asked->betstage());
        // Updates a bet that is already known and adds none: this answer brings no players, and a
        // new entry would be drawn with blank ones.
        if (it != betStatus.end()) it->second.state = m.awardstate();
      });
  answers_.on<UserRewards_pb::OPUserRewardRet>(
      OP_pb::OPCODE_GOT_REWARDS, [this](const UserRewards_pb::OPUserRewardRet& m) { takeRewardPush(layer_, kName, m); });
  answers_
      .on<Convert_pb::OPConvertInfoRet>(OP_pb::OPCODE_CONVERT_INFO_S,
                                        [this](host::PageContainer& c, const Convert_pb::OPConvertInfoRet&) {
                                          // The rows point at the entries just replaced: rebuild even
                                          // when the exchange tab is the one shown.
                                          const bool shown = rewardInfo.rewardType == Exchange;
                                          // The flag above is read before this call, which sets
                                          // the tab to Exchange. Read afterwards it would always
                                          // be true, and coming from another tab would build the
                                          // list twice.
                                          switchRewardType(c, Exchange);
                                          if (shown) rebuildAllItem(c);
                                        })
      .records([this](const Convert_pb::OPConvertInfoRet& m) { takeExchangeInfo(m); });
  answers_
      .on<Convert_pb::OPConvertRet>(OP_pb::OPCODE_CONVERT_DO_CONVERT_S,
                                    [this](host::PageContainer& c, const Convert_pb::OPConvertRet& m) { onConverted(c, m); })
      .records([this](const Convert_pb::OPConvertRet& m) { recordConverted(m); });
}

// Tells whether an answer may be recorded, given the edition its request named. No request counts
// as this edition.
bool CSBattleRewardPage::sameEdition(std::optional<int> asked) const {
  // Statuses belong to one edition: an answer for another edition's request,
  // come after the page turned to another, is not this edition's.
  if (asked && *asked != rewardInfo.battleId) {
    layer_.log("CSBattleRewardPage: an answer for edition " + std::to_string(*asked) + " is not kept");
    return false;
  }
  return true;
}

void CSBattleRewardPage::recordAwardInfo(const pb::OPCSBattleRequestAwardInfoRet& m,
                                         const pb::OPCSBattleRequestAwardInfo* asked) {
  if (!sameEdition(asked ? std::optional(asked->battleid()) : std::nullopt)) return;
  // Entries are written over by rank type, and bets below by battle stage. A key the answer leaves
  // out keeps its earlier status, as only setEdition clears the maps.
  for (const auto& a : m.awardinfo())
    rankStatus[a.ranktype()] = {stageToRank(a.finalstage(), a.ranktype() == 1 || a.ranktype() == 2), a.drawed()};
  for (const auto& b : m.betawardinfo()) {
    const auto& vs = b.vsplayer();
    BetStatus s;
    s.leftPlayer = getPlayerInfo(vs.player1());
    s.betPlayerId = b.betplayer();
    s.state = b.awardstate();
    if (vs.has_player2()) {
      s.rightPlayer = getPlayerInfo(vs.player2());
      // Keeps the player named by playeridentify on the left. With player1 "A", player2 "B" and
      // playeridentify "B", B goes left and A right. The bet and the winner are held as ids, so
      // the swap does not disturb them.
      if (s.rightPlayer->id == m.playeridentify()) std::swap(s.leftPlayer, *s.rightPlayer);
    }
    // Left empty while no winner is given; drawBetRow then shows neither side as the loser.
    if (vs.has_winnerplayer()) s.winner = vs.winnerplayer();
    betStatus[vs.battlestage()] = std::move(s);
  }
}

// Brings the local data in line with a finished exchange: the gains go to the drop manager,
// used-up equipment and skills are removed, and the entries are replaced if the answer carries new
// ones. An answer with an error code changes nothing.
void CSBattleRewardPage::recordConverted(const Convert_pb::OPConvertRet& m) {
  if (m.has_errorcode()) return;
  if (fl::DropManager* drops = layer_.module<fl::DropManager>()) drops->gotRewards(m);
  host::ServerDateManager& data = layer_.host().serverData();
  for (int id : m.deletedequip()) data.equips().remove(id);
  for (int id : m.deleteskill()) data.skills().remove(id);
  if (m.has_converinfo()) takeExchangeInfo(m.converinfo());
}

void CSBattleRewardPage::onConverted(host::PageContainer& c, const Convert_pb::OPConvertRet& m) {
  // The code becomes part of the text key: error 3 shows "@AdventureConvertError3".
  if (m.has_errorcode()) return showMessage(layer_, "@AdventureConvertError" + std::to_string(m.errorcode()));
  if (fl::Common* common = layer_.module<fl::Common>()) {
    // The reward content is prepared first, because the list page is opened on the next line
    // without being passed any.
    common->prepareRewardPage(fl::Common::rewardItems(m.reward()), "@RewardTitle", "@RewardMsgContent");
    fl::pages::openRewardListNow(layer_);
  }
  // Redraws the owned counts, and also the row keys, which index entries recordConverted may have
  // replaced.
  rebuildAllItem(c);
}

// --- the list

std::map<int, std::string> CSBattleRewardPage::rankRewards() const {
  std::map<int, std::string> out;
  // An edition without a table record yields an empty map, and so a rank tab without rows.
  const host::TableItem* record = layer_.host().tableManagers().find("CSRewardsTableManager", rewardInfo.battleId);
  if (!record) return out;
  // Builds the column name from tab and group: LocalServer, Winner and rank 8 read
  // "perWinners8Reward"; CrossServer, Loser and 16 read "croLosers16Reward". Any tab but
  // LocalServer gives "cro", so callers must be dealing with rank rows.
  const std::string prefix = std::string(rewardInfo.rewardType == LocalServer ? "per" : "cro") +
                             (rewardInfo.groupId == Winner ? "Winners" : "Losers");
  for (int n : kRanks)
    if (auto text = rowText(*record, prefix + std::to_string(n) + "Reward")) out[n] = *text;
  return out;
}

CSBattleRewardPage::RowKind CSBattleRewardPage::rowKind() const {
  const RewardType tab = rewardInfo.rewardType;
  if (tab == LocalServer || tab == CrossServer) return RowKind::Rank;
  return tab == Bet ? RowKind::Bet : RowKind::Exchange;
}

// Rebuilds the shown list from rewardInfo and the statuses. Whatever changes that data for the
// shown tab must call this afterwards, since existing rows keep keys into the old data.
void CSBattleRewardPage::rebuildAllItem(host::PageContainer& c) {
  const RewardType tab = rewardInfo.rewardType;
  if (tab != Bet) {
    auto it = rankStatus.find(rankType());
    // 999 picks the text for having no rank, used on the exchange tab and when no status is
    // recorded. The condition covers both cases before the iterator is read, so an end iterator is
    // not dereferenced.
    const int rank = tab == Exchange || it == rankStatus.end() ? 999 : it->second.rank;
    fl::pages::setLabel(layer_, c, "mYourRankingNum", fl::pages::str(layer_, "@CSBattleRank_" + std::to_string(rank)));
  }
  const RowKind kind = rowKind();
  const bool rankTab = kind == RowKind::Rank;
  fl::pages::setVisible(layer_, c, "mMainBtnNode", rankTab);
  fl::pages::setVisible(layer_, c, kBetList, !rankTab);
  // One list_ serves both scroll views, so the old rows go before the other view is filled.
  list_.destroy();
  const char* listName = rankTab ? kRankList : kBetList;
  if (!list_.make(layer_.host(), c, listName)) return;
  std::vector<int> ids;
  const char* layout = kRankRow;
  if (rankTab) {
    for (const auto& [key, text] : rankRewards()) ids.push_back(key);
  } else if (kind == RowKind::Bet) {
    layout = kBetRow;
    for (const auto& [stageKey, s] : betStatus) ids.push_back(stageKey);
  } else {
    layout = kExchangeRow;
    // Keys start at 1: three entries give 1, 2 and 3. Rank rows use the rank as key and bet rows
    // the battle stage.
    for (std::size_t i = 0; i < rewardInfo.exchanges.size(); ++i) ids.push_back(static_cast<int>(i) + 1);
  }
  // The kind is captured by value, so a row is drawn as the kind it was built for and not as
  // whatever tab is current when its event comes.
  list_.build(layer_.host(), ids, layout,
              guard_.wrap(presses_.rows(listName, [this, kind](const std::string& e, host::PageContainer& cell) {
                onRow(kind, e, cell);
              })));
  if (host::ScrollView* view = c.getVarScrollView(listName))
    layer_.host().scriptMath().setSwallowsTouches(view);
}

void CSBattleRewardPage::onRow(RowKind kind, const std::string& event, host::PageContainer& cell) {
  if (event != "luaRefreshItemView") return;
  const host::CCReViSvItemData* data = cell.getItemDate();
  if (!data) return;
  const int key = data->mID;
  if (kind == RowKind::Rank) return drawRankRow(cell, key);
  if (kind == RowKind::Bet) {
    // drawBetRow reads the map with at(), which throws on a missing key, so the check belongs
    // here.
    if (betStatus.count(key)) drawBetRow(cell, key);
    return;
  }
  if (key >= 1 && key <= static_cast<int>(rewardInfo.exchanges.size())) drawExchangeRow(cell, key);
}

// Gives the key of a pressed row if it still stands for something on the current tab, else
// nullopt. The press handlers go through this because the tab, group or data can have changed
// since the row was built.
std::optional<int> CSBattleRewardPage::shownKey(const host::PageContainer& cell, RowKind kind) const {
  const host::CCReViSvItemData* data = cell.getItemDate();
  if (!data || kind != rowKind()) return std::nullopt;
  const int key = data->mID;
  switch (kind) {
    case RowKind::Rank: return rankRewards().count(key) ? std::optional<int>(key) : std::nullopt;
    case RowKind::Bet: return betStatus.count(key) ? std::optional<int>(key) : std::nullopt;
    case RowKind::Exchange:
      // With five entries the keys 1 to 5 pass, 0 and 6 do not; callers can then index with key -
      // 1.
      if (key < 1 || key > static_cast<int>(rewardInfo.exchanges.size())) return std::nullopt;
      return key;
  }
  return std::nullopt;
}

void CSBattleRewardPage::onRankFrame(host::PageContainer& cell, int k) {
  const std::optional<int> key = shownKey(cell, RowKind::Rank);
  if (!key) return;
  // at() cannot miss, as shownKey has just found the key in the same map.
  const auto entries = entriesOf(rankRewards().at(*key));
  // A row has four frames but may have fewer rewards: with two entries, frames 3 and 4 do nothing.
  if (k > static_cast<int>(entries.size())) return;
  if (auto e = entryOf(entries[static_cast<std::size_t>(k - 1)]))
    if (fl::Common* common = layer_.module<fl::Common>()) common->showResInfo(e->type, e->id);
}

void CSBattleRewardPage::onBetDraw(host::PageContainer& cell) {
  const std::optional<int> key = shownKey(cell, RowKind::Bet);
  if (!key) return;
  fl::pages::ask<pb::OPCSBattleFetchBetAward>(layer_, answers_, OP_pb::OPCODE_CS_GET_REWARD_BET_S,
                                              OP_pb::OPCODE_CS_GET_REWARD_BET_C, true,
                                              [&](pb::OPCSBattleFetchBetAward& m) {
                                                m.set_battleid(rewardInfo.battleId);
                                                // The row's key is the battle stage, which is also
                                                // what betStatus is keyed by.
                                                m.set_betstage(*key);
                                              });
}

void CSBattleRewardPage::onExchange(host::PageContainer& cell) {
  const std::optional<int> key = shownKey(cell, RowKind::Exchange);
  if (!key) return;
  fl::pages::ask<Convert_pb::OPConvert>(layer_, answers_, OP_pb::OPCODE_CONVERT_DO_CONVERT_S,
                                        OP_pb::OPCODE_CONVERT_DO_CONVERT_C, true, [&](Convert_pb::OPConvert& m) {
                                          m.set_adventureid(kExchangeActivity);
                                          m.set_id(*key);
                                        });
}

void CSBattleRewardPage::onExchangeTarget(host::PageContainer& cell) {
  const std::optional<int> key = shownKey(cell, RowKind::Exchange);
  if (!key) return;
  const Consume& t = rewardInfo.exchanges[static_cast<std::size_t>(*key - 1)].target;
  if (fl::Common* common = layer_.module<fl::Common>()) common->showResInfo(t.type, t.id);
}

// Reads the icon's scale from the first cell drawn and keeps it, so later rows scale from the same
// base even if drawing has changed their sprites. Each row layout has its own kept value.
double CSBattleRewardPage::layoutScaleOf(std::optional<double>& kept, host::PageContainer& cell,
                                         const std::string& icon) {
  if (!kept) {
    const host::Sprite* first = cell.getVarSprite(icon);
    // The fallback is kept like a real scale: if the first cell lacks the sprite, later rows use
    // 1.0 as well.
    kept = first ? first->getScaleX() : 1.0;
  }
  return *kept;
}

// The setting holds a pattern: "num_%d.png" with key 8 would name "num_8.png".
std::string CSBattleRewardPage::titleNumberImage(int key) const {
  return fillIntegerPlaceholder(layer_.host().settings().getSetting("CS_Reward_Title_Num"), key);
}

void CSBattleRewardPage::drawRankRow(host::PageContainer& cell, int key) {
  const auto rewards = rankRewards();
  auto it = rewards.find(key);
  if (it == rewards.end()) return;
  host::VaribleManager& settings = layer_.host().settings();
  // Ranks 1 and 2 have a picture of their own, each from its own setting; 4, 8 and 16 share the
  // numbered pattern.
  const bool top = key == 1 || key == 2;
  fl::pages::setVisible(layer_, cell, "mRewardNode1", !top);
  fl::pages::setVisible(layer_, cell, "mRewardNode2", top);
  if (top)
    fl::pages::setSprite(layer_, cell, "mWarRewardPic", settings.getSetting("CS_Reward_Title_Num_" + std::to_string(key)));
  else
    fl::pages::setSprite(layer_, cell, "mRewardNumPic", titleNumberImage(key));
  fl::Common* common = layer_.module<fl::Common>();
  const double layoutScale = layoutScaleOf(rankIconScale_, cell, "mRewardItem1");
  const auto entries = entriesOf(it->second);
  for (int k = 1; k <= 4; ++k) {
    const std::string n = std::to_string(k);
    const bool exists = k <= static_cast<int>(entries.size());
    fl::pages::setVisible(layer_, cell, "mItemNode" + n, exists);
    if (!exists) continue;
    auto e = entryOf(entries[static_cast<std::size_t>(k - 1)]);
    if (!e) continue;
    auto info = layer_.host().resources().getResInfoByTypeAndId(e->type, e->id, e->count);
    if (info) {
      fl::pages::setSprite(layer_, cell, "mRewardItem" + n, info->icon());
      if (common) {
        common->setScaleByResInfoType(cell.getVarSprite("mRewardItem" + n), host::Value(e->type), layoutScale);
        if (host::MenuItemImage* f = cell.getVarMenuItemImage("mRewardFrame" + n)) common->setFrameQuality(f, host::Value(info->quality()));
      }
    }
    // Silver hides its count node, so the label is left alone; "31:3001:1" shows the node with 1.
    const bool silver = e->type == kUserProperty && e->id == kSilverId;
    fl::pages::setVisible(layer_, cell, "mSubsNode" + n, !silver);
    if (!silver) fl::pages::setLabel(layer_, cell, "mRewardItemNum" + n, std::to_string(e->count));
  }
  auto status = rankStatus.find(rankType());
  // At most one row can be claimed: the one of the player's recorded rank, while its reward is not
  // drawn yet. With rank 4 undrawn, row 4 is enabled and rows 1, 2, 8 and 16 are not.
  const bool claimable = status != rankStatus.end() && !status->second.state && status->second.rank == key;
  fl::pages::setEnabled(layer_, cell, "mDrawBtn", claimable);
}

void CSBattleRewardPage::drawBetRow(host::PageContainer& cell, int stageKey) {
  BetStatus& s = betStatus.at(stageKey);
  const auto config = tools_.getBetConfig(rewardInfo.battleId);
  auto conf = config.find(stageKey);
  // A stage without configuration has no reward entries, so the row shows 0.
  const std::string reward = conf == config.end() ? "" : conf->second.reward;
  fl::pages::setLabel(layer_, cell, "mBPRewardTitle", fl::pages::str(layer_, "@CSBattleName_" + std::to_string(stageKey)));
  std::int64_t silver = 0;
  // Takes the first silver entry and stops: "31:3001:1,11001:1002:5000" shows 5000. Other rewards
  // of the bet are not shown on this row.
  for (const std::string& text : entriesOf(reward)) {
    auto e = entryOf(text);
    if (e && e->type == kUserProperty && e->id == kSilverId) {
      silver = e->count;
      break;
    }
  }
  fl::pages::setLabel(layer_, cell, "mRewardNum", std::to_string(silver));
  fl::pages::setLabel(layer_, cell, "mLeftServer", s.leftPlayer.serverName);
  fl::pages::setLabel(layer_, cell, "mRightServer", s.rightPlayer ? s.rightPlayer->serverName : "");
  fl::pages::setTTFLabel(layer_, cell, "mLeftPlayerName", s.leftPlayer.name);
  fl::pages::setTTFLabel(layer_, cell, "mRightPlayerName", s.rightPlayer ? s.rightPlayer->name : "");
  drawCrew(layer_, cell, "mLeftMemPic", "mLeftFrame", s.leftPlayer.discipleId);
  host::VaribleManager& settings = layer_.host().settings();
  if (s.rightPlayer) {
    drawCrew(layer_, cell, "mRightMemPic", "mRightFrame", s.rightPlayer->discipleId);
  } else {
    fl::pages::setSprite(layer_, cell, "mRightMemPic", settings.getSetting("CSBattleEmpty_Icon"));
    if (fl::Common* common = layer_.module<fl::Common>())
      if (host::MenuItemImage* f = cell.getVarMenuItemImage("mRightFrame")) common->setFrameQuality(f, host::Value());
  }
  const std::string winner = fl::trim(s.winner.value_or(""));
  // Draws one side's background and the mark of the player bet on. With winner "A", the side of A
  // gets "Win" and the side of B "Lose"; with no winner known both get "Win".
  const auto side = [&](const std::string& name, const std::string& id) {
    const std::string state = winner.empty() || winner == id ? "Win" : "Lose";
    fl::pages::setSprite(layer_, cell, "m" + name + "Pic", settings.getSetting("CSBattlePlayerBg_" + name + "_" + state));
    fl::pages::setVisible(layer_, cell, "m" + name + "ChargePic", s.betPlayerId == id);
  };
  side("Left", s.leftPlayer.id);
  side("Right", s.rightPlayer ? s.rightPlayer->id : std::string());
  const bool going = tools_.isBetGoingOn(rewardInfo.battleId, stageKey);
  fl::pages::setVisible(layer_, cell, "mUnderwayNode", going);
  fl::pages::setVisible(layer_, cell, "mEndedNode", !going);
  // The state comes from the award answer and is renewed by a successful claim, whose redraw then
  // sets the button again.
  fl::pages::setEnabled(layer_, cell, "mDrawBtn", s.state == ENABLE);
}

void CSBattleRewardPage::drawExchangeRow(host::PageContainer& cell, int key) {
  const ExchangeEntry& e = rewardInfo.exchanges[static_cast<std::size_t>(key - 1)];
  fl::Common* common = layer_.module<fl::Common>();
  const double layoutScale = layoutScaleOf(exchangeIconScale_, cell, "mMAECIcoPic1");
  // Draws one item into the controls ending in the suffix, "1" to "3" for what is consumed and
  // "Target" for what is gained. The name label is set even without resource info, so it goes
  // blank then.
  const auto drawItem = [&](const std::string& suffix, const Consume& item) {
    auto info = layer_.host().resources().getResInfoByTypeAndId(item.type, item.id, item.count);
    fl::pages::setLabel(layer_, cell, "mMAECEqNameNum" + suffix, info ? info->name() : "");
    if (!info) return;
    fl::pages::setSprite(layer_, cell, "mMAECIcoPic" + suffix, info->icon());
    if (!common) return;
    common->setScaleByResInfoType(cell.getVarSprite("mMAECIcoPic" + suffix), host::Value(item.type), layoutScale);
    if (host::MenuItemImage* f = cell.getVarMenuItemImage("mMAECFace" + suffix)) common->setFrameQuality(f, host::Value(info->quality()));
  };
  // The layout has three slots for consumed items: unused ones are hidden, and entries past the
  // third are not drawn.
  for (int i = 1; i <= 3; ++i) {
    const std::string n = std::to_string(i);
    const bool exists = i <= static_cast<int>(e.consumes.size());
    for (const char* control : {"mMAECEqNameNum", "mMAECNum", "mMAECIcoPic", "mMAECFace"}) fl::pages::setVisible(layer_, cell, control + n, exists);
    if (!exists) continue;
    const Consume& c = e.consumes[static_cast<std::size_t>(i - 1)];
    drawItem(n, c);
    // Owned over needed: 2 owned of 5 needed reads "(2/5)". The target below shows its quantity
    // alone.
    fl::pages::setLabel(layer_, cell, "mMAECNum" + n, "(" + std::to_string(c.ownedCount) + "/" + std::to_string(c.count) + ")");
  }
  drawItem("Target", e.target);
  fl::pages::setLabel(layer_, cell, "mMAECNumTarget", "(" + std::to_string(e.target.count) + ")");
  fl::pages::setVisible(layer_, cell, "mMAECExChangeNum", false);
}

}  // namespace competitions
