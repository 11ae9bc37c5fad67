/*
 * Keeps the player's alliance state in step with the server's answers and sends requests that
 * fetch it. The constructor loads the tables, then registers the packet receivers and the hooks
 * through which other features reach the model. Entering the alliance takes two halves:
 * LianMeng_gotoMainPage sends the info request and raises needEnter_, and onUserLeaguaInfo stores
 * the answer before it picks the page. openWeekRank uses the same answer with isLeagueWeekRank as
 * its flag. The expulsion push ends the membership and can start the entry again from its dialog.
 */
#include "alliance/LianMeng.h"

#include "host/Records.h"
#include "OP_League_pb.pb.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/Requests.h"
#include "framework/runtime/Packets.h"
#include "host/ServerDateManager.h"

namespace alliance {

void readsAllianceInfo(fl::Answers& answers) {
  readElsewhere<LeagueStruct_pb::OPGetUserLeaguaInfoRet>(answers, OP_League_pb::OPCODE_GET_USERLEAGUAINFORET_S);
}

void readsJoinBattle(fl::Answers& answers) {
  readElsewhere<LeagueStruct_battle_pb::OPLianMengJoinBattleRet>(answers,
                                                                 OP_League_pb::OPCODE_LIANMENG_JOIN_BATTLERET_S);
}

void readsRefreshBattle(fl::Answers& answers) {
  readElsewhere<LeagueStruct_battle_pb::OPLianMengRefreshBattleRet>(answers,
                                                                    OP_League_pb::OPCODE_LIANMENG_REFRESH_BATTLERET_S);
}

void readsMemberList(fl::Answers& answers) {
  readElsewhere<LeagueStruct_pb::OPGetLeaguaMemberRet>(answers, OP_League_pb::OPCODE_GET_LEAGUAMEMBER_S);
}

void readsBuildingList(fl::Answers& answers) {
  readElsewhere<LeagueStruct_pb::OPGetLeaguaBuildingRet>(answers, OP_League_pb::OPCODE_GET_LEAGUABUILDINGRET_S);
}

bool heldBack(fl::FeatureLayer& layer, const fl::Answers& answers, std::initializer_list<int> answerOpcodes) {
  // Events other than taps are not held, whatever is on its way.
  if (!layer.tapping()) return false;
  // One pending answer is enough to hold the tap. The caller therefore has to ask here before it
  // sends or changes anything.
  for (int opcode : answerOpcodes)
    if (answers.tapsRequestOnItsWay(opcode)) {
      layer.log(answers.page() + ": the request answered by " + std::to_string(opcode) +
                " is on its way; the tap sends nothing");
      return true;
    }
  return false;
}

// The first thirteen fields are copied without a presence test, so whatever the getter returns
// replaces the kept value. The last two are tested, so an answer without them leaves the earlier
// broadcast and win rate standing.
void takeLeaguaBase(LeaguaBase& k, const LeagueStruct_pb::LeaguaBaseInfo& b) {
  k.leaguaID = b.leaguaid();
  k.leaguaName = b.leaguaname();
  k.leaguaLevel = b.leagualevel();
  k.leaguaMaxMemberCount = b.leaguamaxmembercount();
  k.leaguaCurMemberCount = b.leaguacurmembercount();
  k.leaguaFunds = b.leaguafunds();
  k.ownerName = b.ownername();
  k.leaguaRank = b.leaguarank();
  k.leaguaActiveMedal = b.leaguaactivemedal();
  k.playerGrade = b.playergrade();
  k.playerLeftContribution = b.playerleftcontribution();
  k.playerTotalContribution = b.playertotalcontribution();
  k.playerKillCount = b.playerkillcount();
  if (b.has_leaguabroadcast()) k.leaguaBroadcast = b.leaguabroadcast();
  if (b.has_leaguawinrate()) k.leaguaWinRate = b.leaguawinrate();
}

namespace {

// Gives nullopt for a cell that is no integer, which the parsers below take as the sign to skip
// the row.
std::optional<int> keyOf(const std::string& cell) { return fl::toInteger<int>(cell); }

}  // namespace

// --- tables

std::map<int, BadgeRow> parseBadges(const host::TableReader& t) {
  std::map<int, BadgeRow> out;
  // Row 0 gives no record here or in the other parsers. Because the key is the row number, a
  // skipped row leaves a gap and does not shift the rest: with row 2 empty, the keys run 1, 3, 4.
  for (int r = 1; r < t.getLineCount(); ++r) {
    if (t.getColumnCount(r) < 1 || t.getData(r, 0).empty()) continue;
    // Column 2 is not read; the file name comes from column 3.
    out[r] = BadgeRow{t.getData(r, 0), t.getData(r, 1), t.getData(r, 3)};
  }
  return out;
}

std::map<int, BuildingRow> parseBuildings(const host::TableReader& t) {
  std::map<int, BuildingRow> out;
  for (int r = 1; r < t.getLineCount(); ++r) {
    // The key comes from column 5, while column 0 is only stored as buildingID, so the two may
    // differ. Look a building up by the map's key. When two rows share a key, the later one
    // replaces the earlier.
    auto key = keyOf(t.getData(r, 5));
    if (!key) continue;
    out[*key] = BuildingRow{fl::toNumber(t.getData(r, 0)), fl::toNumber(t.getData(r, 1)), t.getData(r, 2),
                            t.getData(r, 3), t.getData(r, 4)};
  }
  return out;
}

std::map<int, BuildingLvlRow> parseBuildingLevels(const host::TableReader& t) {
  std::map<int, BuildingLvlRow> out;
  for (int r = 1; r < t.getLineCount(); ++r) {
    // Here and in parseHelp column 0 is the key and is not stored in the row, so a record taken
    // out of the map no longer tells its number. A repeated key keeps the last row.
    auto key = keyOf(t.getData(r, 0));
    if (!key) continue;
    out[*key] = BuildingLvlRow{t.getData(r, 1), t.getData(r, 2), t.getData(r, 3), t.getData(r, 4),
                               t.getData(r, 5), t.getData(r, 6), t.getData(r, 7)};
  }
  return out;
}

std::map<int, HelpRow> parseHelp(const host::TableReader& t) {
  std::map<int, HelpRow> out;
  for (int r = 1; r < t.getLineCount(); ++r) {
    auto key = keyOf(t.getData(r, 0));
    if (!key) continue;
    out[*key] = HelpRow{t.getData(r, 1), t.getData(r, 2), t.getData(r, 3), t.getData(r, 4)};
  }
  return out;
}

// --- load

LianMeng::LianMeng(fl::FeatureLayer& layer) : layer_(layer) {
  // The four alliance message modules are linked with the model; a lookup by
  // name builds what it finds when first asked, so nothing is built here.
  loadTables();
  host::Host& h = layer_.host();

  keepAnswerReceiver<LeagueStruct_pb::OPGetUserLeaguaInfoRet>(layer_, guard_, receivers_,
      OP_League_pb::OPCODE_GET_USERLEAGUAINFORET_S, this, &LianMeng::onUserLeaguaInfo);
  receivers_.push_back(h.newPacketScriptHandler(
      OP_League_pb::OPCODE_FIREMEMBER_PUSH,
      guard_.wrap([this](const std::string& event, host::PacketScriptHandler& handler) {
        // The handler is called with an event name, and only a received packet is of interest;
        // other events end here.
        if (event != "luaReceivePacket") return;
        // Only a push that parses expels; its fields are not read.
        fl::Global_OnReceivePacketRet<LeagueStruct_ext_pb::OPFireMemberPushMsg>(
            layer_, handler, [this](const host::PacketReceiver&, auto&) { onFireMemberPush(); });
      })));
  keepAnswerReceiver<LeagueStruct_battle_pb::OPLianMengJoinBattleRet>(layer_, guard_, receivers_,
      OP_League_pb::OPCODE_LIANMENG_JOIN_BATTLERET_S, this, &LianMeng::onJoinBattle);
  keepAnswerReceiver<LeagueStruct_battle_pb::OPLianMengRefreshBattleRet>(layer_, guard_, receivers_,
      OP_League_pb::OPCODE_LIANMENG_REFRESH_BATTLERET_S, this, &LianMeng::onRefreshBattle);
  keepAnswerReceiver<LeagueStruct_battle_pb::OPLianMengReceiveDispatchRet>(layer_, guard_, receivers_,
      OP_League_pb::OPCODE_LIANMENG_RECEIVED_DISPATCHRET_V, this, &LianMeng::onReceiveDispatch);

  // The hooks return the flag's value as it is at the time of the call, since the lambda reads the
  // member each time.
  layer_.setHook("HasLeagua", [this](const host::Args&) -> host::Value { return host::Value(HasLeagua); });
  layer_.setHook("setHasLeagua", [this](const host::Args& a) -> host::Value {
    setHasLeagua(fl::pages::arg(a, 0).truthy());
    return {};
  });
  layer_.setHook("LianMeng_gotoMainPage", [this](const host::Args&) -> host::Value {
    LianMeng_gotoMainPage();
    return {};
  });
  // Answers 1 whatever LianMeng_gotoMainPage returns, so also when the player's level is too low
  // and nothing was sent.
  layer_.setHook("MainFrameButten_onButton7", [this](const host::Args&) -> host::Value {
    LianMeng_gotoMainPage();
    return host::Value(1);
  });
  layer_.setHook("UpdateLeaguaContribution", [this](const host::Args& a) -> host::Value {
    // A present argument that is no number is logged and leaves its field.
    auto read = [this](const host::Value& v, const char* what) -> std::optional<std::int64_t> {
      // Nil means that the caller left the value out, so it is not logged. The two arguments are
      // read independently: a bad first one does not stop the second from being stored.
      if (v.isNil()) return std::nullopt;
      auto n = fl::toInteger<std::int64_t>(v);
      if (!n) layer_.log(std::string("UpdateLeaguaContribution: no number for ") + what);
      return n;
    };
    UpdateLeaguaContribution(read(fl::pages::arg(a, 0), "the spendable contribution"),
                             read(fl::pages::arg(a, 1), "the total contribution"));
    return {};
  });
  layer_.setHook("initLianMengServerData", [this](const host::Args&) -> host::Value {
    initLianMengServerData();
    return {};
  });
  layer_.setHook("GoToLianMengBattlePage", [this](const host::Args&) -> host::Value {
    GoToLianMengBattlePage();
    return {};
  });
}

void LianMeng::loadTables() {
  const host::TableReaderManager& tables = layer_.host().tables();
  // A missing table costs only a log line: its map stays empty and the other tables still load.
  auto read = [&](const char* file, auto parse, auto& into) {
    if (const host::TableReader* t = tables.getTableReader(file))
      into = parse(*t);
    else
      layer_.log(std::string("LianMeng: no table ") + file);
  };
  read("LianmengBadge.txt", parseBadges, LianMengBadges);
  read("LianmengBuilding.txt", parseBuildings, LianMengBuildings);
  read("LianmengBuildingLvlInfo.txt", parseBuildingLevels, LianmengBuildingLvlInfo);
  read("LianMengHelp.txt", parseHelp, LianmengHelpInfo);
}

void LianMeng::setBoard(const std::string& key, const std::string& value) {
  host::BlackBoard& board = layer_.host().board();
  // The board has one call for a new key and another for a known one, so presence decides which is
  // used.
  if (board.hasVarible(key))
    board.setVarible(key, value);
  else
    board.addVarible(key, value);
}

// --- entry

bool LianMeng::LianMeng_gotoMainPage(const fl::Answers* asking) {
  host::Host& h = layer_.host();
  // With kOpenLevel at 17, level 16 gets the message and level 17 goes on. The check stands before
  // the request, so a refused player leaves no flag behind.
  if (h.serverData().getUserBasicInfo().level() < kOpenLevel) {
    h.messageBox().Msg_Box_Lan("@LianMeng_LowLevel");
    return false;
  }
  LeagueStruct_pb::OPGetUserLeaguaInfo m;
  m.set_version(1);
  // Without a page's table the request goes out unconditionally; with one, ask may refuse it and
  // the entry stops there.
  if (!asking) {
    fl::pages::send(layer_, OP_League_pb::OPCODE_GET_USERLEAGUAINFO_C, m, true);
  } else if (!fl::pages::ask(layer_, *asking, OP_League_pb::OPCODE_GET_USERLEAGUAINFORET_S,
                             OP_League_pb::OPCODE_GET_USERLEAGUAINFO_C, m, true)) {
    return false;
  }
  // Raised only once the request has gone. Raised earlier, a refused tap would leave it set, and
  // an info answer fetched for another purpose would then change the page.
  needEnter_ = true;
  return true;
}

bool LianMeng::openWeekRank(bool fromBuilding, const fl::Answers& asking) {
  // Both answers are checked before the flags below change, so a held tap leaves the state as it
  // was.
  if (heldBack(layer_, asking, {OP_League_pb::OPCODE_GET_LEAGUAMEMBER_S, OP_League_pb::OPCODE_GET_USERLEAGUAINFORET_S}))
    return false;
  // onUserLeaguaInfo reads this flag to choose the weekly ranking's page.
  isLeagueWeekRank = true;
  isFromLeagueBuilding = fromBuilding;
  // Zeroed so that the count of an earlier list is not taken for the one now being fetched.
  LianMengMemberWeekRankData.MemNumber = 0;
  LeagueStruct_pb::OPGetLeaguaMember members;
  members.set_version(1);
  members.set_needweekinfo(1);
  fl::pages::ask(layer_, asking, OP_League_pb::OPCODE_GET_LEAGUAMEMBER_S, OP_League_pb::OPCODE_GET_LEAGUAMEMBER_C,
                 members, true);
  // The page change hangs on the answer to this second request, not on the member list.
  LeagueStruct_pb::OPGetUserLeaguaInfo info;
  info.set_version(1);
  fl::pages::ask(layer_, asking, OP_League_pb::OPCODE_GET_USERLEAGUAINFORET_S,
                 OP_League_pb::OPCODE_GET_USERLEAGUAINFO_C, info, true);
  return true;
}

void LianMeng::setHasLeagua(bool hasLeagua) {
  // Membership is held twice, here and in the user's basic info, so it should change through this
  // method to keep the two equal. Losing the alliance also clears InBattleResultPage; gaining one
  // leaves that flag alone.
  HasLeagua = hasLeagua;
  layer_.host().serverData().getUserBasicInfo().set_isleaguamember(hasLeagua ? 1 : 0);
  if (!hasLeagua) InBattleResultPage = false;
}

void LianMeng::UpdateLeaguaContribution(std::optional<std::int64_t> left, std::optional<std::int64_t> total) {
  // An absent value leaves its field, so a caller can update one contribution without knowing the
  // other.
  if (left) LeaguaBaseInfo.playerLeftContribution = *left;
  if (total) LeaguaBaseInfo.playerTotalContribution = *total;
}

// Assigning a new LeaguaBase brings back the struct's initial values: robCountersKnown is false
// and weekContrubition absent again until an info answer carries them.
void LianMeng::initLianMengServerData() {
  // The totems, the weekly ranking, the flags and the tables stay.
  LeaguaBaseInfo = LeaguaBase{};
  LeaguaRankInfoList.clear();
  LeaguaApplyInfoList.clear();
  LeaguaMemberInfoList.clear();
  LeagueMedalInfoList.clear();
  LeaguaBuildingInfoList.clear();
  LeaguaShopInfo = ShopInfo{};
}

std::map<int, RankEntry> LianMeng::rankListOf(
    const google::protobuf::RepeatedPtrField<LeagueStruct_pb::LeaguaRankInfo>& records) {
  // The map sorts by rank whatever the order of the answer, which rankRows relies on when it walks
  // up from 1. Two records of rank 5 leave only the second.
  std::map<int, RankEntry> out;
  for (const auto& r : records)
    out[r.leaguarank()] = RankEntry{r.leaguaid(),           r.leaguaname(), r.leagualevel(),
                                    r.leaguamaxmembercount(), r.leaguacurmembercount(), r.ownername(),
                                    r.leaguarank(),         r.leaguawinrate(), r.medalid()};
  return out;
}

std::vector<WeekRankEntry> LianMeng::weekRankListOf(
    const google::protobuf::RepeatedPtrField<LeagueStruct_pb::LeaguaMemberInfo>& records) {
  std::vector<WeekRankEntry> out;
  for (const auto& r : records)
    out.push_back(WeekRankEntry{r.playerid(), r.playername(), r.playerlevel(), r.playergrade(), r.playercontribution(),
                                r.playerweekcontribution()});
  return out;
}

std::map<int, BuildingEntry> LianMeng::buildingListOf(
    const google::protobuf::RepeatedPtrField<LeagueStruct_pb::LeaguaBuildingInfo>& records) {
  std::map<int, BuildingEntry> out;
  for (const auto& b : records)
    out[b.buildingid()] =
        BuildingEntry{b.buildingid(), b.buildinglevel(), b.buildingcurschedule(), b.buildingfinishschedule()};
  return out;
}

// --- the user-alliance-info answer

void LianMeng::onUserLeaguaInfo(const LeagueStruct_pb::OPGetUserLeaguaInfoRet& answer) {
  // Comes first because the page choice at the end reads HasLeagua.
  setHasLeagua(answer.hasleagua());
  // The ranking is replaced whole, so an answer without records empties it. The base info below
  // differs: when it is absent, the kept record stays.
  LeaguaRankInfoList = rankListOf(answer._leaguarankinfolist());

  if (answer.has__leaguabaseinfo()) {
    const auto& b = answer._leaguabaseinfo();
    LeaguaBase& k = LeaguaBaseInfo;
    takeLeaguaBase(k, b);
    // An answer without the cool time leaves both the kept value and the timer created earlier.
    if (b.has_transleadercooltime()) {
      k.transLeaderCoolTime = b.transleadercooltime();
      layer_.host().timers().createTimeCalcultor("LMTransLeaderCoolTime", k.transLeaderCoolTime);
    }
    if (b.has_intrestlefttimes()) k.intrestLeftTimes = b.intrestlefttimes();
    if (b.has_roblefttimes()) k.robLeftTimes = b.roblefttimes();
    // Only the left count decides this, not the maximum. Nothing here sets it back to false; that
    // happens when initLianMengServerData replaces the record.
    if (b.has_roblefttimes()) k.robCountersKnown = true;
    if (b.has_intrestmaxtimes()) k.intrestMaxTimes = b.intrestmaxtimes();
    if (b.has_robmaxtimes()) k.robMaxTimes = b.robmaxtimes();
    if (b.has_weekcontrubition()) k.weekContrubition = b.weekcontrubition();
  }

  // The weekly ranking goes before the ordinary entry. A player without an alliance drops the flag
  // and falls through, so he still reaches LianMengAddPage if needEnter_ is set.
  if (isLeagueWeekRank) {
    // Only a member goes back to the weekly ranking; a player who has lost
    // his alliance would land on his former alliance's list.
    if (HasLeagua) {
      fl::pages::changePageNow(layer_, "LianMengMemberWeekRank");
      return;
    }
    isLeagueWeekRank = false;
  }
  if (needEnter_) {
    // Lowered before the page changes, so one entry turns the page once; later info answers then
    // only refresh the data.
    needEnter_ = false;
    fl::pages::changePageNow(layer_, HasLeagua ? "LianMengPage" : "LianMengAddPage");
  }
}

// --- the expulsion push

void LianMeng::onFireMemberPush() {
  // The first push clears HasLeagua, so a repeated one ends here and shows no second dialog.
  if (!HasLeagua) return;
  LianMengJoinBattle = false;
  setHasLeagua(false);
  // A player of grade 4 loses the membership like the others but gets no dialog. The grade can
  // still be read here because setHasLeagua does not touch LeaguaBaseInfo.
  if (LeaguaBaseInfo.playerGrade == 4) return;

  // Runs when the dialog calls back, so the page name is the one showing then, not the one at the
  // time of the push. A player who has moved to a page outside the alliance stays there.
  auto afterDialog = guard_.wrap([this] {
    // Case-sensitive: the badge page, lianmenghuizhang, does not count.
    if (layer_.host().mainFrame().getCurShowPageName().starts_with("LianMeng")) LianMeng_gotoMainPage();
  });
  // The dialog's callback takes arguments and returns a value, which the guarded function does
  // not, so this wraps it.
  host::Function callback = [afterDialog](const host::Args&) -> host::Value {
    afterDialog();
    return {};
  };
  // The membership is already cleared at this point, so a missing dialog loses only the notice and
  // the way back to the entry.
  if (!layer_.callHook("ShowDecisionPage", {host::Value("@GotFiredFromLeagua"), host::Value(callback)}))
    layer_.log("LianMeng: ShowDecisionPage is not built; the expulsion is not shown");
}

void storeTotems(std::vector<TotemEntry>& list,
                 const google::protobuf::RepeatedPtrField<LeagueStruct_pb::LeaguaTotemInfo>& totems) {
  // Records are matched by position, not by totemID. With five kept and three in the answer,
  // positions 0 to 2 are overwritten; with two kept and three in the answer, the third is
  // appended.
  for (int i = 0; i < totems.size(); ++i) {
    const auto& r = totems.Get(i);
    TotemEntry e{r.totemid(), r.totemtotalhp(), r.totemlefthp(), r.status(), r.repairtime()};
    // Appending happens only when i equals the list's size, so positions in the list and in the
    // answer stay aligned.
    if (static_cast<std::size_t>(i) < list.size())
      list[static_cast<std::size_t>(i)] = e;
    else
      list.push_back(e);
  }
}

}  // namespace alliance
