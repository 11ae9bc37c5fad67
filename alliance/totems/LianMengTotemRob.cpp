#include "alliance/totems/LianMengTotemRob.h"

#include "OP_League_pb.pb.h"
#include "OP_pb.pb.h"
#include "UserBattle_pb.pb.h"
#include "alliance/LianMeng.h"
#include "alliance/totems/LianMengRobRank.h"
#include "alliance/totems/LianMengTotem.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"

namespace alliance {

namespace {
std::string robRepairTimer(std::size_t position) { return "LMTotemRobRepair" + std::to_string(position); }
constexpr std::size_t kTotems = 5;
}  // namespace

std::string totemNameKey(int totemID) {
  if (totemID < 3 || totemID > 7) return "";
  return "@LMTotemName" + std::to_string(totemID - 2);
}

template <class Answer>
void LianMengTotemRob::takeCounters(const Answer& a) {
  // Each counter as the last answer that carried it left it: an absent one
  // is not taken for 0, which would send every attack to the buying page.
  LianMeng* m = model();
  LeaguaBase* b = m ? &m->LeaguaBaseInfo : nullptr;
  auto take = [b](bool has, int value, std::optional<int>& kept, int LeaguaBase::*shared) {
    if (!has) return;
    kept = value;
    if (b) {
      b->*shared = value;
      b->robCountersKnown = true;
    }
  };
  take(a.has_intrestlefttimes(), a.intrestlefttimes(), intrestLeftTimes, &LeaguaBase::intrestLeftTimes);
  take(a.has_intrestmaxtimes(), a.intrestmaxtimes(), intrestMaxTimes, &LeaguaBase::intrestMaxTimes);
  take(a.has_roblefttimes(), a.roblefttimes(), robLeftTimes, &LeaguaBase::robLeftTimes);
  take(a.has_robmaxtimes(), a.robmaxtimes(), robMaxTimes, &LeaguaBase::robMaxTimes);
}
template void LianMengTotemRob::takeCounters(const LeagueStruct_ext_pb::OPGetLeaguaRobRet&);
template void LianMengTotemRob::takeCounters(const LeagueStruct_ext_pb::OPRobLeaguaMedalRet&);

LianMengTotemRob::LianMengTotemRob(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  layer_.require(LianMeng::kName);
  layer_.require(LianMengRobRank::kName);
  // Other features' battles are kept here too (the silver snatch's).
  layer_.setHook("LianMengTotemRob.fightmessage", [this](const host::Args& args) -> host::Value {
    if (auto bytes = fl::pages::textArg(fl::pages::arg(args, 0))) fightmessage = *bytes;
    return {};
  });
  // The target's totems: listened for from entry and from each fight's end
  // until one comes. What the answers tell of the target and of the last
  // plunder is kept whether or not the page still stands.
  answers_
      .onceAsked<LeagueStruct_pb::OPGetTotemInfoRet>(
          OP_League_pb::OPCODE_GET_TOTEMINFORET_S,
          [this](host::PageContainer& c, const LeagueStruct_pb::OPGetTotemInfoRet& m,
                 const LeagueStruct_pb::OPGetTotemInfo* asked) {
            // An answer none of this page's requests paid brought no records
            // here; the page takes it for the target's all the same.
            if (!asked)
              if (LianMengRobRank* t = targets()) t->storeTargetTotems(m);
            onTargetTotems(c, m);
          })
      .records([this](const LeagueStruct_pb::OPGetTotemInfoRet& m) {
        if (LianMengRobRank* t = targets()) t->storeTargetTotems(m);
      })
      // The target's totems as the server has them now: the target page that
      // stands draws them, whichever of its visits asked (every entry asks).
      .takenWhenever()
      .onceAsked<LeagueStruct_ext_pb::OPGetLeaguaRobRet>(
          OP_League_pb::OPCODE_ROB_LEAGUERET,
          [this](host::PageContainer& c, const LeagueStruct_ext_pb::OPGetLeaguaRobRet& m) { onAttackAnswer(c, m); })
      .records([this](const LeagueStruct_ext_pb::OPGetLeaguaRobRet& m, const LeagueStruct_ext_pb::OPGetLeaguaRob* asked) {
        recordAttack(m, asked);
      })
      .onReceiver<UserBattle_pb::OPUserBattleRet>(
          OP_pb::OPCODE_USER_BATTLERET_S, [this](host::PageContainer& c) { onFightRecord(c); }, true)
      .onceAsked<LeagueStruct_pb::OPGetLeaguaOwnMedalRet>(
          OP_League_pb::OPCODE_GET_LEAGUA_OWN_MEDAL_INFORET_S,
          [this](host::PageContainer& c, const auto& m) { onBadges(c, m); })
      .records([this](const LeagueStruct_pb::OPGetLeaguaOwnMedalRet& m) {
        if (LianMeng* model_ = model())
          model_->LianMengTotemFlagsListInfo.assign(m._medalinfolist().begin(), m._medalinfolist().end());
      });
  presses_
      .numbered("mLMTotem", 1, static_cast<int>(kTotems),
                [this](host::PageContainer& c, int n) { onTotemButton(c, n); })
      .close("onRevert", [this] { fl::pages::changePageNow(layer_, LianMengRobRank::kName); })
      .on("onPlunder", [this](host::PageContainer& c) { onPlunder(c); });
  fl::pages::defineCreationHook(
      layer_, answers_, "OnCreat_LianMengTotemRob",
      guard_.wrap(presses_.routed(lifeCycle())));
}

LianMeng* LianMengTotemRob::model() {
  return fl::pages::need<LianMeng>(layer_, kName);
}

LianMengRobRank* LianMengTotemRob::targets() { return layer_.module<LianMengRobRank>(); }

bool LianMengTotemRob::attackable(int totemID) {
  const LianMengRobRank* t = targets();
  if (!t) return false;
  for (const auto& e : t->LeagueTotemRobInfo._totemInfoList)
    if (e.totemID == totemID && e.status == 1) return true;
  return false;
}

bool LianMengTotemRob::noAttemptsLeft() {
  const LianMeng* m = model();
  return m && m->LeaguaBaseInfo.robCountersKnown && m->LeaguaBaseInfo.robLeftTimes <= 0;
}

fl::LifeCycle LianMengTotemRob::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) {
        c.removeMessage(host::MSG_FIGHTPAGE_EXIT);
        onSenderExit(c);
      })
      .execute([this](host::PageContainer& c) { draw(c); })
      .message([this](host::PageContainer& c) {
        const host::GameMessage* m = c.getMessage();
        if (m && m->getTypeId() == host::MSG_FIGHTPAGE_EXIT) onFightExit(c);
      })
      .failure([this](host::PageContainer& c, const std::string& event) { onSenderFailure(event, c); });
}

void LianMengTotemRob::onSenderExit(host::PageContainer& sender) {
  // No answer reaches the page that sent the attack, and the next tap may
  // attack again.
  answers_.answered(sender, OP_League_pb::OPCODE_ROB_LEAGUERET);
}

void LianMengTotemRob::onSenderFailure(const std::string& event, host::PageContainer& sender) {
  // A timeout ends no attack: its answer and its fight may still come, and
  // the table has already let the next tap attack.
  if (event == "luaTimeout") return;
  const int opcode = sender.getRecPacketOpcode();
  if (opcode != OP_League_pb::OPCODE_ROB_LEAGUERET && opcode != OP_pb::OPCODE_USER_BATTLERET_S) return;
  // A lost attack brings neither answer nor fight: the next tap may attack again.
  answers_.answered(sender, OP_League_pb::OPCODE_ROB_LEAGUERET);
  answers_.answered(sender, OP_pb::OPCODE_USER_BATTLERET_S);
}

void LianMengTotemRob::onTotemButton(host::PageContainer& c, int position) {
  const int id = LianMeng::LeagueTotemIndex[static_cast<std::size_t>(position - 1)];
  if (!attackable(id)) {
    layer_.host().messageBox().Msg_Box_Lan("@TotemAlreadyBroken");
  } else if (noAttemptsLeft()) {
    fl::pages::postPushPage(layer_, "LianMengTotemAddCountPage");
  } else {
    attack(c, id);
  }
}

void LianMengTotemRob::onEnter(host::PageContainer& c) {
  if (LianMengRobRank* t = targets()) {
    const auto& list = t->LeagueTotemRobInfo._totemInfoList;
    for (std::size_t i = 0; i < list.size() && i < kTotems; ++i)
      if (list[i].status == 3 && list[i].repairTime > 0)
        layer_.host().timers().createTimeCalcultor(robRepairTimer(i + 1), list[i].repairTime);
  }
  draw(c);
  c.registerMessage(host::MSG_FIGHTPAGE_EXIT);
  requestTargetTotems(c);
}

void LianMengTotemRob::requestTargetTotems(host::PageContainer& c) {
  answers_.asked(c, OP_League_pb::OPCODE_GET_TOTEMINFORET_S);
  if (LianMengRobRank* t = targets()) t->requestTargetTotems(answers_, t->attackLeagueID);
}

void LianMengTotemRob::draw(host::PageContainer& c) {
  LianMengRobRank* t = targets();
  const LianMeng* m = model();
  if (!t || !m) return;
  host::TimeCalculator& timers = layer_.host().timers();
  auto& list = t->LeagueTotemRobInfo._totemInfoList;
  for (std::size_t i = 0; i < list.size() && i < kTotems; ++i) {
    TotemEntry& e = list[i];
    const std::size_t k = i + 1;
    const std::string overlay = "mLMTDestroy" + std::to_string(k);
    fl::pages::setVisible(layer_, c, overlay, false);
    std::string text;
    if (e.status == 1) {
      text = std::to_string(e.totemLeftHP) + "/" + std::to_string(e.totemTotalHP);
    } else if (e.status == 2) {
      text = fl::pages::str(layer_, "@LMTotemRuined");
      fl::pages::setVisible(layer_, c, overlay, true);
    } else if (e.status == 3 && e.repairTime <= 0) {
      text = std::to_string(e.totemTotalHP) + "/" + std::to_string(e.totemTotalHP);
    } else if (e.status == 3) {
      const std::string timer = robRepairTimer(k);
      if (!timers.hasKey(timer)) timers.createTimeCalcultor(timer, e.repairTime);
      e.repairTime = fl::toIntegerClamped<int>(timers.getTimeLeft(timer));
      text = fl::pages::str(layer_, "@LMTotemAttactCant2");
    } else {
      continue;
    }
    const std::string label = totemHpLabel(e.totemID);
    if (!label.empty()) fl::pages::setLabel(layer_, c, label, text);
  }
  const RobTotemInfo& info = t->LeagueTotemRobInfo;
  fl::pages::setLabel(layer_, c, "mPC", std::to_string(info.curSurplusAddition) + "%");
  fl::pages::setLabel(layer_, c, "mlmsurplus", std::to_string(info.ReceiveContribution));
  const LeaguaBase& b = m->LeaguaBaseInfo;
  // No counters shown before an answer has carried them.
  const bool known = b.robCountersKnown;
  fl::pages::setLabel(layer_, c, "mLMCanPlunderCount",
                      known ? std::to_string(b.intrestLeftTimes) + "/" + std::to_string(b.intrestMaxTimes) : "");
  fl::pages::setLabel(layer_, c, "mLMTodayCanPlunderCount",
                      known ? std::to_string(b.robLeftTimes) + "/" + std::to_string(b.robMaxTimes) : "");
}

void LianMengTotemRob::attack(host::PageContainer& sender, int totemID) {
  const LianMengRobRank* t = targets();
  if (!t) return;
  LeagueStruct_ext_pb::OPGetLeaguaRob request;
  request.set_leaguaid(t->attackLeagueID);
  request.set_version(1);
  request.set_totemid(totemID);
  // The attack's answer is registered on the page that sends it; this
  // page's table keeps the attack, whichever page sent it.
  if (!fl::pages::ask(layer_, answers_, sender, OP_League_pb::OPCODE_ROB_LEAGUERET, OP_League_pb::OPCODE_ROB_LEAGUE,
                      request, true))
    return;
  mAttackId = totemID;
  answers_.asked(sender, OP_pb::OPCODE_USER_BATTLERET_S);
  host::BlackBoard& board = layer_.host().board();
  const std::string name = fl::pages::str(layer_, totemNameKey(totemID));
  if (board.hasVarible("fightEnemyNameKey"))
    board.setVarible("fightEnemyNameKey", name);
  else
    board.addVarible("fightEnemyNameKey", name);
}

void LianMengTotemRob::onTargetTotems(host::PageContainer& c, const LeagueStruct_pb::OPGetTotemInfoRet&) {
  // One answer per request: entering and each fight's end ask again.
  answers_.answeredAll(c, OP_League_pb::OPCODE_GET_TOTEMINFORET_S);
  fl::pages::changePageNow(layer_, kName);
}

void LianMengTotemRob::onBadges(host::PageContainer& c, const LeagueStruct_pb::OPGetLeaguaOwnMedalRet& m) {
  answers_.answeredAll(c, OP_League_pb::OPCODE_GET_LEAGUA_OWN_MEDAL_INFORET_S);
  if (!model()) return;
  if (m._medalinfolist_size() == 0)
    layer_.host().messageBox().Msg_Box_Lan("@LMNoFlags");
  else
    fl::pages::postPushPage(layer_, "LianMengTotemFlagsListPage");
}

void LianMengTotemRob::recordAttack(const LeagueStruct_ext_pb::OPGetLeaguaRobRet& a,
                                    const LeagueStruct_ext_pb::OPGetLeaguaRob* asked) {
  // The totem the answered attack named, whatever was tapped since; the
  // popup that follows the fight goes by it.
  if (asked) mAttackId = asked->totemid();
  status = a.status();
  contribution = a.contribution();
  gotBadgeID = a.has_gotbadgeid() ? std::optional<int>(a.gotbadgeid()) : std::nullopt;
  // A ruined totem was not attacked: the counters stay.
  if (a.status() != 2) takeCounters(a);
}

void LianMengTotemRob::onAttackAnswer(host::PageContainer& receiver, const LeagueStruct_ext_pb::OPGetLeaguaRobRet& a) {
  // An attack still owed keeps its answer listened for.
  answers_.answeredAll(receiver, OP_League_pb::OPCODE_ROB_LEAGUERET);
  host::MessageBoxPage& box = layer_.host().messageBox();
  if (a.status() == 2) {
    // No fight follows a ruined totem; a record still awaited here would
    // play the next badge plunder's fight a second time.
    answers_.answered(receiver, OP_pb::OPCODE_USER_BATTLERET_S);
    box.Msg_Box_Lan("@TotemAlreadyBroken");
    return;
  }
  // The count this answer carried: the kept copy may predate a purchase.
  if (a.has_roblefttimes() && a.roblefttimes() < 0) box.Msg_Box_Lan("@TotemNotEnoughTimes");
}

void LianMengTotemRob::onFightRecord(host::PageContainer& receiver) {
  answers_.answered(receiver, OP_pb::OPCODE_USER_BATTLERET_S);
  fightmessage = receiver.getRecPacketBuffer();
  fl::pages::postShowFight(layer_, fightmessage);
}

void LianMengTotemRob::onFightExit(host::PageContainer& c) {
  draw(c);
  requestTargetTotems(c);
  // A fight started from the result popup is answered by that popup, which
  // stays on the cover; a second one is not laid over it.
  host::MainFrame& frame = layer_.host().mainFrame();
  if (frame.isPageShowing("LianMengBitResault2") || frame.isPageShowing("LianMengBitResault")) return;
  std::string popup;
  if (mAttackId == 0)
    popup = "LianMengTotemRobFlagsPopPage";
  else
    popup = gotBadgeID ? "LianMengBitResault" : "LianMengBitResault2";
  if (frame.isPageShowing(popup)) return;
  fl::pages::postShowCover(layer_, popup);
}

void LianMengTotemRob::onPlunder(host::PageContainer& c) {
  if (noAttemptsLeft()) {
    fl::pages::postPushPage(layer_, "LianMengTotemAddCountPage");
    return;
  }
  const LianMengRobRank* t = targets();
  if (!t) return;
  mAttackId = 0;
  LeagueStruct_pb::OPGetLeaguaOwnMedal request;
  request.set_leaguaid(t->attackLeagueID);
  fl::pages::ask(layer_, answers_, c, OP_League_pb::OPCODE_GET_LEAGUA_OWN_MEDAL_INFORET_S,
                 OP_League_pb::OPCODE_GET_LEAGUA_OWN_MEDAL_INFO_C, request, true);
}

}  // namespace alliance
