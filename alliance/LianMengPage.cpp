/*
 * Runs the alliance's main page and turns several alliance answers into page changes. A press that
 * needs the server first checks that no other page's answer is awaited, then sends its request
 * through answers_. The receivers made in the constructor read the answers, fill the LianMeng
 * model and change the page, so they serve requests sent from elsewhere too. Two counters, one for
 * own totems and one for the shop's building requests, decide whose answer has come, since those
 * two receivers look at nothing else to tell the askers apart.
 */
#include "alliance/LianMengPage.h"

#include "host/Records.h"
#include "LeagueStruct_ext_pb.pb.h"
#include "OP_League_pb.pb.h"
#include "alliance/LianMeng.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Packets.h"
#include "host/ServerDateManager.h"

namespace alliance {

namespace {

// The totem and building receivers test this before they look for luaReceivePacket, so a failure
// can correct their counters and is never parsed as a packet.
bool isFailureEvent(const std::string& event) {
  return event == "luaSendPacketFailed" || event == "luaConnectFailed" || event == "luaTimeout" ||
         event == "luaPacketError";
}

// How many of `pending` requests still await their answers after a failure:
// a timeout ends none (the server answers late), a failed send or a packet
// error the one it names, a lost connection every one.
int requestsLeftAfter(const std::string& event, int pending) {
  // With 2 pending, a timeout leaves 2, a lost connection 0, and a failed send or packet error 1.
  if (event == "luaTimeout") return pending;
  if (event == "luaConnectFailed") return 0;
  // Held at zero, because a failure may belong to a request that was not counted. A count of -1
  // would pass the zero test in onOwnTotems and claim an answer nobody here asked for.
  return pending > 0 ? pending - 1 : 0;
}

}  // namespace

// The callbacks given to the packet receivers and to the creation hook pass through guard_. It is
// the last field of the class, so it is destroyed before the fields those callbacks use; keep it
// last when adding fields.
LianMengPage::LianMengPage(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  layer_.require(LianMeng::kName);
  layer_.require("lianmenghuizhang");
  host::Host& h = layer_.host();
  answers_
      .onceAsked<LeagueStruct_pb::OPGetLeaguaMedalRet>(OP_League_pb::OPCODE_GET_LEAGUAMEDALRET_S,
                                                       [this](const auto&) {
                                                         fl::pages::changePageNow(layer_, "lianmenghuizhang");
                                                       })
      // The holders are kept whether or not the page still stands.
      .records([this](const LeagueStruct_pb::OPGetLeaguaMedalRet& m) { onBadges(m); })
      .onceAsked<LeagueStruct_ext_pb::OPRefreshLeaguaBroadcastRet>(
          OP_League_pb::OPCODE_REFRESH_LEAGUA_BROADCASTRET_S,
          [this](host::PageContainer& c, const auto& m) { onBroadcast(c, m); });
  // The other buttons' answers are read by the receivers below, whoever
  // asked; the table keeps what a tap has on its way. Every totem press
  // asks on its own (each answer opens the totem page).
  readsMemberList(answers_);
  readsBuildingList(answers_);
  readsJoinBattle(answers_);
  readElsewhere<LeagueStruct_pb::OPGetLeaguaApplyInfoRet>(answers_, OP_League_pb::OPCODE_GET_LEAGUA_APPLYINFORET_S);
  answers_.onceAskedEach<LeagueStruct_pb::OPGetTotemInfoRet>(OP_League_pb::OPCODE_GET_TOTEMINFORET_S,
                                                             [](const LeagueStruct_pb::OPGetTotemInfoRet&) {});

  // These three answers need no counter: each one fills the model and opens a page, whoever asked.
  // The totem and building answers below can belong to another page, so they get receivers that
  // count.
  keepAnswerReceiver<LeagueStruct_pb::OPGetLeaguaMemberRet>(layer_, guard_, receivers_,
      OP_League_pb::OPCODE_GET_LEAGUAMEMBER_S, this, &LianMengPage::onMemberList);
  keepAnswerReceiver<LeagueStruct_pb::OPGetLeaguaApplyInfoRet>(layer_, guard_, receivers_,
      OP_League_pb::OPCODE_GET_LEAGUA_APPLYINFORET_S, this, &LianMengPage::onApplyList);
  keepAnswerReceiver<LeagueStruct_pb::OPGetLeaguaRankRet>(layer_, guard_, receivers_,
      OP_League_pb::OPCODE_GET_LEAGUARANKRET_S, this, &LianMengPage::onRankList);
  receivers_.push_back(h.newPacketScriptHandler(
      OP_League_pb::OPCODE_GET_TOTEMINFORET_S,
      guard_.wrap([this](const std::string& event, host::PacketScriptHandler& handler) {
        // Failures are handled before the next test, which would drop them and leave the counter
        // too high.
        if (isFailureEvent(event)) return onOwnTotemsLost(event);
        if (event != "luaReceivePacket") return;
        fl::Global_OnReceivePacketRet<LeagueStruct_pb::OPGetTotemInfoRet>(
            layer_, handler, [this](const host::PacketReceiver&, auto& m) { onOwnTotems(m); });
      })));

  // One building receiver for the run, so that each answer opens the building
  // page once; the answers the shop asked for are the shop's.
  buildingReceiver_ = h.newPacketScriptHandler(
      OP_League_pb::OPCODE_GET_LEAGUABUILDINGRET_S,
      guard_.wrap([this](const std::string& event, host::PacketScriptHandler& handler) {
        // An answer counts as the shop's as long as the shop has one due. With one shop request
        // pending and two answers arriving, the first is swallowed here and the second opens the
        // building page.
        const bool shops = shopBuildingRequests_ > 0;
        if (isFailureEvent(event)) {
          // After a timeout the count stays, so that the late answer is still swallowed instead of
          // opening a page over the shop.
          shopBuildingRequests_ = requestsLeftAfter(event, shopBuildingRequests_);
          return;
        }
        if (event != "luaReceivePacket") return;
        if (shops) {
          --shopBuildingRequests_;
          return;
        }
        // Until onEnter or buildingsOpenPage() has set the flag, the answer is dropped whole: the
        // model's building list is not refreshed either.
        if (!buildingsOpenPage_) return;
        fl::Global_OnReceivePacketRet<LeagueStruct_pb::OPGetLeaguaBuildingRet>(
            layer_, handler, [this](const host::PacketReceiver&, auto& m) { onBuildingList(m); });
      }));

  // Buttons that wait for an answer to open their page keep one order: check for a waiting
  // request, ask, then leavesOnItsAnswer. Ranking and help change the page at once and ask for
  // nothing, so they need no check.
  presses_.on("onLMBadgePage", [this](host::PageContainer& c) { onBadgePage(c); })
      .on("onLMApply", [this] { onApply(); })
      // The list the last user-alliance-info answer left, perhaps empty.
      .on("onLMRank", [this] { fl::pages::changePageNow(layer_, "LianMengRankingPage"); })
      .on("onLMMember",
          [this] {
            if (anotherPageOnItsWay(false)) return;
            // No needWeekInfo: the plain member list.
            fl::pages::ask<LeagueStruct_pb::OPGetLeaguaMember>(layer_, answers_,
                                                               OP_League_pb::OPCODE_GET_LEAGUAMEMBER_S,
                                                               OP_League_pb::OPCODE_GET_LEAGUAMEMBER_C, true,
                                                               [](auto& m) { m.set_version(1); });
            fl::pages::leavesOnItsAnswer(layer_);
          })
      .on("onLMBattle",
          [this] {
            if (anotherPageOnItsWay(false)) return;
            if (LianMeng* m = model()) m->GoToLianMengBattlePage(&answers_);
            fl::pages::leavesOnItsAnswer(layer_);
          })
      .on("onTotem",
          [this] {
            // Passing true leaves the totem opcode out of the check. A second totem press while
            // the first is waiting therefore sends again and raises the count to 2.
            if (anotherPageOnItsWay(true)) return;
            askOwnTotems(&answers_);
            fl::pages::leavesOnItsAnswer(layer_);
          })
      .on("onLMBuilding",
          [this] {
            if (anotherPageOnItsWay(false)) return;
            fl::pages::ask<LeagueStruct_pb::OPGetLeaguaBuilding>(layer_, answers_,
                                                                 OP_League_pb::OPCODE_GET_LEAGUABUILDINGRET_S,
                                                                 OP_League_pb::OPCODE_GET_LEAGUABUILDING_C, true,
                                                                 [](auto& m) { m.set_version(1); });
            fl::pages::leavesOnItsAnswer(layer_);
          })
      .on("onHelp",
          [this] {
            // Set before the page change, so that the value is already on the board when the help
            // page opens.
            layer_.host().board().setField("LianMengHelpType", host::Value(1));
            fl::pages::changePageNow(layer_, "LianMengHelpPage");
          })
      .on("onInput", [this](host::PageContainer& c) { onInput(c); });
  fl::pages::defineCreationHook(
      layer_, answers_, "OnCreat_LianMengPage",
      guard_.wrap(presses_.routed(lifeCycle())));
  // Gives LianMeng_gotoTotem a hook name. The hook returns an empty value because the result comes
  // later, as the totem answer.
  layer_.setHook("LianMeng_gotoTotem", [this](const host::Args&) -> host::Value {
    LianMeng_gotoTotem();
    return {};
  });
}

// The model is looked up at each use instead of being kept, and it may be null; every caller in
// this class tests it.
LianMeng* LianMengPage::model() {
  return fl::pages::need<LianMeng>(layer_, kName);
}

// The two lists differ only in the totem opcode. A waiting member request holds back every checked
// button, while a waiting totem request holds back the others but not the totem button. A new
// button that opens a page on its answer needs its opcode in both lists.
bool LianMengPage::anotherPageOnItsWay(bool totem) {
  namespace op = OP_League_pb;
  if (totem)
    return heldBack(layer_, answers_,
                    {op::OPCODE_GET_LEAGUAMEDALRET_S, op::OPCODE_GET_LEAGUA_APPLYINFORET_S,
                     op::OPCODE_GET_LEAGUAMEMBER_S, op::OPCODE_LIANMENG_JOIN_BATTLERET_S,
                     op::OPCODE_GET_LEAGUABUILDINGRET_S});
  return heldBack(layer_, answers_,
                  {op::OPCODE_GET_LEAGUAMEDALRET_S, op::OPCODE_GET_LEAGUA_APPLYINFORET_S, op::OPCODE_GET_LEAGUAMEMBER_S,
                   op::OPCODE_LIANMENG_JOIN_BATTLERET_S, op::OPCODE_GET_LEAGUABUILDINGRET_S,
                   op::OPCODE_GET_TOTEMINFORET_S});
}

// Only grades 3 and 4 pass. Without a model the answer is no, so onApply shows its refusal and
// onInput does nothing.
bool LianMengPage::officer() {
  const LianMeng* m = model();
  return m && (m->LeaguaBaseInfo.playerGrade == 3 || m->LeaguaBaseInfo.playerGrade == 4);
}

// --- events and presses

fl::LifeCycle LianMengPage::lifeCycle() {
  return fl::LifeCycle()
      .load([this](host::PageContainer& c) {
        layer_.log("LianMengPage.onLoad");
        c.loadCcbiFile(kLayout);
      })
      .enter([this](host::PageContainer& c) {
        layer_.log("LianMengPage.onEnter");
        onEnter(c);
      })
      .exit([this](host::PageContainer& c) {
        // Leaving the page with the input still open also clears inputOpen_, so a confirmation
        // that arrives afterwards is ignored by onInputEnter.
        layer_.log("LianMengPage.onExit");
        disconnectInput(c);
      })
      .packet([this] { layer_.log("LianMengPage.onReceivePacket"); })
      .init([this] { layer_.log("LianMengPage.onInit"); })
      .unload([this] { layer_.log("LianMengPage.onUnLoad"); })
      .message([this] { layer_.log("LianMengPage.onGameMessage"); })
      .on("luaInputboxEnter", [this](host::PageContainer& c) { onInputEnter(c); })
      .on("luaInputboxCancel", [this](host::PageContainer& c) { disconnectInput(c); });
}

// Draws what the model holds at this moment and sends no request; a later change to LeaguaBaseInfo
// shows only at the next entry.
void LianMengPage::onEnter(host::PageContainer& c) {
  host::Host& h = layer_.host();
  // Stands outside the model check, so entering the page marks the player as a member even when
  // the model is absent.
  h.serverData().getUserBasicInfo().set_isleaguamember(1);
  if (LianMeng* m = model()) {
    const LeaguaBase& b = m->LeaguaBaseInfo;
    fl::pages::setTTFLabel(layer_, c, "mlmname", b.leaguaName);
    drawBroadcast(c, b.leaguaBroadcast);
    fl::pages::setLabel(layer_, c, "mlmlv", std::to_string(b.leaguaLevel));
    fl::pages::setLabel(layer_, c, "mlmmoney", std::to_string(b.leaguaFunds));
    fl::pages::setLabel(layer_, c, "mlmpeople",
                        std::to_string(b.leaguaCurMemberCount) + "/" + std::to_string(b.leaguaMaxMemberCount));
    auto badge = m->LianMengBadges.find(b.leaguaActiveMedal);
    if (badge == m->LianMengBadges.end()) {
      layer_.log("LianMengPage: no badge " + std::to_string(b.leaguaActiveMedal) + "; the image stays");
    } else if (host::MenuItemImage* button = c.getVarMenuItemImage("mlmbadge")) {
      button->setNormalImage(badge->second.filename);
    } else {
      layer_.log("LianMengPage: the layout has no mlmbadge");
    }
  }
  // From the first entry on, the building answers open the building page.
  buildingsOpenPage_ = true;
}

// Must be called once for each request the shop sends. A missed call lets the shop's answer open
// the building page, and one too many swallows an answer meant to open it.
void LianMengPage::shopAsksForBuildings() { ++shopBuildingRequests_; }

// Nothing in this class sets the flag back, so one call lasts as long as the module.
void LianMengPage::buildingsOpenPage() { buildingsOpenPage_ = true; }

// Shared by entry and by a successful edit, so both wrap the text alike. Without the
// LianMengMessageLen setting the width passed on is 0.
void LianMengPage::drawBroadcast(host::PageContainer& c, const std::string& text) {
  const int width = fl::pages::settingNumber(layer_, "LianMengMessageLen").value_or(0);
  fl::pages::setLabel(layer_, c, "mlmannouncement", fl::pages::autoReturn(layer_, text, width));
}

// The answer has two readers, both set in the constructor: onBadges keeps the holders, and the
// onceAsked handler opens lianmenghuizhang.
void LianMengPage::onBadgePage(host::PageContainer& c) {
  if (anotherPageOnItsWay(false)) return;
  LeagueStruct_pb::OPGetLeaguaMedal m;
  m.set_version(1);
  fl::pages::ask(layer_, answers_, c, OP_League_pb::OPCODE_GET_LEAGUAMEDALRET_S, OP_League_pb::OPCODE_GET_LEAGUAMEDAL_C,
                 m, true);
  fl::pages::leavesOnItsAnswer(layer_);
}

void LianMengPage::onApply() {
  if (anotherPageOnItsWay(false)) return;
  // The right is checked here before sending, so a member of lower grade gets the message and
  // causes no traffic.
  if (!officer()) {
    layer_.host().messageBox().Msg_Box_Lan("@LianMengDealApply_NoPower");
    return;
  }
  fl::pages::ask<LeagueStruct_pb::OPGetLeaguaApplyInfo>(
      layer_, answers_, OP_League_pb::OPCODE_GET_LEAGUA_APPLYINFORET_S, OP_League_pb::OPCODE_GET_LEAGUA_APPLYINFO_C,
      true, [](auto& m) { m.set_version(1); });
  fl::pages::leavesOnItsAnswer(layer_);
}

void LianMengPage::onInput(host::PageContainer& c) {
  if (!officer()) return;
  // Raised before the box is shown, so that even a confirmation that comes at once finds it set.
  inputOpen_ = true;
  layer_.host().social().registerLibOS(c);
  layer_.host().os().showInputbox(c, 0, "");
}

// Also runs when no input was opened, since exit and both input box events call it regardless of
// inputOpen_.
void LianMengPage::disconnectInput(host::PageContainer& c) {
  inputOpen_ = false;
  layer_.host().social().removeLibOS(c);
}

void LianMengPage::onInputEnter(host::PageContainer& c) {
  // Only the input this page opened counts.
  const bool opened = inputOpen_;
  // This call clears inputOpen_, which is why the flag was copied first; read afterwards, it would
  // refuse every confirmation.
  disconnectInput(c);
  if (!opened) return;
  const std::string text = fl::valueText(c.getField("inputText"));
  host::Host& h = layer_.host();
  if (!h.textCheck().isStringOK(text) || h.textCheck().isStringHasUTF8mb4(text)) {
    h.messageBox().Msg_Box_Lan("@NameHaveForbbidenChar");
    return;
  }
  // Exactly 60 characters pass and 61 are refused. The host does the counting because size()
  // counts bytes: 30 characters of three UTF-8 bytes each would give 90.
  if (h.maths().calculateStringCharacters(text) > kBroadcastMax) {
    h.messageBox().Msg_Box_Lan("@ChatMsgMax");
    return;
  }
  LeagueStruct_ext_pb::OPRefreshLeaguaBroadcast m;
  m.set_broadcast(text);
  // The label is not touched here; it changes only when onBroadcast receives status 1.
  fl::pages::ask(layer_, answers_, c, OP_League_pb::OPCODE_REFRESH_LEAGUA_BROADCASTRET_S,
                 OP_League_pb::OPCODE_REFRESH_LEAGUA_BROADCAST_C, m, true);
}

// --- answers on the page

void LianMengPage::onBadges(const LeagueStruct_pb::OPGetLeaguaMedalRet& answer) {
  LianMeng* m = model();
  if (!m) return;
  // The answer replaces the whole list, so a medal it no longer names loses its old holder.
  m->LeagueMedalInfoList.clear();
  for (const auto& medal : answer._medalinfolist())
    m->LeagueMedalInfoList[medal.medalid()] = MedalEntry{medal.ownerleaguaid(), medal.ownerleaguaname()};
  m->LeagueMedalInfoList_alreadyGotSpecialMedal = answer.alreaygotspecialmedal();
}

void LianMengPage::onBroadcast(host::PageContainer& c, const LeagueStruct_ext_pb::OPRefreshLeaguaBroadcastRet& answer) {
  // The kept broadcast changes with the next user-alliance-info answer.
  switch (answer.status()) {
    case 1:
      // Draws the text the server returned, not the one typed. The other statuses leave the label
      // as it was.
      drawBroadcast(c, answer.newbroadcast());
      break;
    case 2:
      layer_.host().messageBox().Msg_Box_Lan("@LMBoardCastFailed");
      break;
    case 3:
      layer_.host().messageBox().Msg_Box_Lan("@LMBoardCastCDFailed");
      break;
    default:
      break;
  }
  // One answer per edit.
  answers_.answered(c, OP_League_pb::OPCODE_REFRESH_LEAGUA_BROADCASTRET_S);
}

// --- page-less answers

void LianMengPage::onMemberList(const LeagueStruct_pb::OPGetLeaguaMemberRet& answer) {
  LianMeng* m = model();
  if (!m) return;
  // One opcode serves two pages, and this flag in the model chooses between them. The weekly
  // branch leaves LeaguaMemberInfoList alone, and the plain branch leaves the weekly list and
  // inRank alone.
  if (m->isLeagueWeekRank) {
    m->LeagueWeekRankInfoList = LianMeng::weekRankListOf(answer._memberinfolist());
    m->LeaguaBaseInfo.inRank = answer.inrank();
    // Each answer counts its own rows; two answers to one opening must not add up.
    m->LianMengMemberWeekRankData.MemNumber = answer._memberinfolist_size();
    fl::pages::changePageNow(layer_, "LianMengMemberWeekRank");
    return;
  }
  m->LeaguaMemberInfoList.clear();
  for (const auto& r : answer._memberinfolist())
    m->LeaguaMemberInfoList.push_back(MemberEntry{r.playerid(), r.playername(), r.playerlevel(), r.playergrade(),
                                                  r.playercontribution(), r.playerkillcount()});
  fl::pages::changePageNow(layer_, "LianMengMemberPage");
}

void LianMengPage::onApplyList(const LeagueStruct_pb::OPGetLeaguaApplyInfoRet& answer) {
  LianMeng* m = model();
  if (!m) return;
  m->LeaguaApplyInfoList.clear();
  // Last to first, so that of two records with one id the first remains.
  const auto& list = answer._leaguaapplyinfos();
  // Each write overwrites an earlier one with the same id: for records A and B that both have id
  // 7, B is stored first and A then replaces it. An empty list starts at -1 and skips the loop.
  for (int i = list.size() - 1; i >= 0; --i) {
    const auto& r = list.Get(i);
    m->LeaguaApplyInfoList[r.applyid()] = ApplyEntry{r.applyid(), r.playerid(), r.playername(), r.playerlevel()};
  }
  fl::pages::changePageNow(layer_, "LianMengAccedePage");
}

void LianMengPage::onRankList(const LeagueStruct_pb::OPGetLeaguaRankRet& answer) {
  LianMeng* m = model();
  if (!m) return;
  // Stored before the page change, because the ranking page copies this list when it is entered.
  m->LeaguaRankInfoList = LianMeng::rankListOf(answer._leaguarankinfolist());
  fl::pages::changePageNow(layer_, "LianMengRankingPage");
}

void LianMengPage::onBuildingList(const LeagueStruct_pb::OPGetLeaguaBuildingRet& answer) {
  LianMeng* m = model();
  if (!m) return;
  m->LeaguaBuildingInfoList = LianMeng::buildingListOf(answer._buildinginfolist());
  fl::pages::changePageNow(layer_, "LianMengBuildingPage");
}

// --- own totems

void LianMengPage::LianMeng_gotoTotem() { askOwnTotems(nullptr); }

void LianMengPage::askOwnTotems(const fl::Answers* asking) {
  // Counted before sending, so that a failure reported during the send finds the request to take
  // off.
  ++OPLeagueGotoTotem_commandCount;
  LeagueStruct_pb::OPGetTotemInfo m;
  m.set_version(1);
  // The id -1 asks for the own alliance, so the caller needs no alliance id.
  m.set_leaguaid(-1);
  if (asking)
    fl::pages::ask(layer_, *asking, OP_League_pb::OPCODE_GET_TOTEMINFORET_S, OP_League_pb::OPCODE_GET_TOTEMINFO_C, m,
                   true);
  else
    fl::pages::send(layer_, OP_League_pb::OPCODE_GET_TOTEMINFO_C, m, true);
}

void LianMengPage::onOwnTotemsLost(const std::string& event) {
  // A request that will not be answered must not take the next answer meant
  // for a plunder page; one answered late is still the own alliance's.
  OPLeagueGotoTotem_commandCount = requestsLeftAfter(event, OPLeagueGotoTotem_commandCount);
}

// After two totem presses the count is 2 and both answers open the totem page. After
// clearOwnTotemRequests() it is 0, and the next answer is left alone.
void LianMengPage::onOwnTotems(const LeagueStruct_pb::OPGetTotemInfoRet& answer) {
  if (OPLeagueGotoTotem_commandCount == 0) return;  // a plunder page's answer
  // Taken off before the model check, so that an answer uses up its request even when it cannot be
  // stored.
  --OPLeagueGotoTotem_commandCount;
  LianMeng* m = model();
  if (!m) return;
  TotemInfo& t = m->LeagueTotemInfo;
  storeTotems(t._totemInfoList, answer._toteminfolist());
  t.status = answer.status();
  t.totalContribution = answer.totalcontribution();
  t.ReceiveContribution = answer.receivecontribution();
  t.coolDownSeconds = answer.cooldownseconds();
  t.autoRepairStatus = answer.autorepair();
  fl::pages::postChangePage(layer_, "LianMengTotem");
}

}  // namespace alliance
