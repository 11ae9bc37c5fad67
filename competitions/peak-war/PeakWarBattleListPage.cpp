/*
 * Runs a popup that lists either the player's own fights or those of one match, and starts a
 * replay of a chosen fight. What to list is kept in PeakWarBattleListInfo, which has to be set
 * before the page is entered, because the title, the request and the check on each arriving list
 * all read it. An accepted answer is copied into playerVsInfoList and the cells are built anew.
 * Drawing a cell and pressing its view button both look up their fight in that same vector, so it
 * has to stay in step with the cells.
 */
#include "competitions/peak-war/PeakWarBattleListPage.h"

#include "OP_pb.pb.h"
#include "UserBattle_pb.pb.h"
#include "framework/common/Common.h"
#include "framework/common/PageManager.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"

namespace competitions {

namespace {

namespace pb = CSSuperBattle_pb;

// The list's name in the layout. Creating the list, registering the row press and routing the
// cells' events all use it, and they have to agree for a press to reach its row.
constexpr const char* kList = "mPopUpSV2";

}  // namespace

// Registers the answers, the presses and the two hooks through which the page is created and told
// what to list. No request is sent here; that waits for onEnter or onOpen.
PeakWarBattleListPage::PeakWarBattleListPage(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  // Each list is drawn for the opening that asked for it: the popup opened
  // again in place for another match draws only that one's fights.
  answers_.on<pb::OPCSSBGetBattleViewInfoRet>(
      OP_pb::OPCODE_CSSB_BATTLE_VIEW_INFO_S,
      [this](host::PageContainer&, const pb::OPCSSBGetBattleViewInfoRet& m, const pb::OPCSSBGetBattleViewInfo* asked) {
        // `asked` is the request this answer belongs to. Its identifier is compared with the same
        // empty-string default that askFights sends, so a match without an identifier still
        // accepts its own answer. When no request is at hand, only the own-fights flag decides.
        const ListInfo& info = PeakWarBattleListInfo;
        if (info.isMyGame || (asked && asked->vsidentify() != info.vsIdentify.value_or("")))
          return layer_.log("PeakWarBattleListPage: fights of a match no longer shown; not drawn");
        take(m.playervsinfo());
      });
  answers_.on<pb::OPCSSBMyBattleRet>(OP_pb::OPCODE_CSSB_MY_BATTLE_S, [this](const pb::OPCSSBMyBattleRet& m) {
    // The request for the player's own fights carries no match identifier, so the mode is all
    // there is to compare.
    if (!PeakWarBattleListInfo.isMyGame) return layer_.log("PeakWarBattleListPage: own fights no longer shown; not drawn");
    take(m.playervsinfo());
  });
  // The host shows a line-up, and a replay's battle follows its own answer:
  // the page only holds these two.
  answers_.onReceiver<pb::OPCSBattleArrayInfoRet>(OP_pb::OPCODE_CSSB_BATTLEARRAY_INFO_S, [](host::PageContainer&) {});
  answers_.onReceiver<pb::OPCSSBBattleViewRet>(OP_pb::OPCODE_CSSB_BATTLE_VIEW_S, [](host::PageContainer&) {});
  answers_.onReceiver<UserBattle_pb::OPUserBattleRet>(OP_pb::OPCODE_USER_BATTLERET_S, [this](host::PageContainer& c) {
    // The fight type is set to playback before the received bytes are handed on to be shown as a
    // fight.
    layer_.host().fightPage().setFightType(host::FightPage::FT_Playback);
    const std::string& bytes = c.getRecPacketBuffer();
    fl::pages::postShowFight(layer_, bytes, true);
  });
  presses_.close("onClose", [this] { fl::pages::postPopPage(layer_, kName); })
      .row(kList, "onView", [this](host::PageContainer& cell) {
        // A cell that has no fight in the current list gives null, and the press does nothing.
        const pb::PlayerVSInfo* fight = fl::pages::shownIn(cell, playerVsInfoList);
        if (!fight) return;
        // Each fight's replay is asked once until its answer; another row's goes.
        const std::string vs = vsIdentifyOf(*fight);
        // The turn id is part of the key because fights between the same players in one stage
        // share `vs`. Turn 2 of "3^a^b" gets the key "replay 3^a^b 2", so turn 1 can still be
        // asked for while it is pending.
        fl::pages::askFor<pb::OPCSSBBattleView>(layer_, answers_, "replay " + vs + " " + std::to_string(fight->turnid()),
                                                OP_pb::OPCODE_CSSB_BATTLE_VIEW_S, OP_pb::OPCODE_CSSB_BATTLE_VIEW_C, true,
                                                [&](pb::OPCSSBBattleView& m) {
                                                  m.set_vsidentify(vs);
                                                  m.set_turnid(fight->turnid());
                                                });
      });
  fl::pages::defineCreationHook(
      layer_, answers_, std::string("OnCreate__") + kName,
      guard_.wrap(presses_.routed(lifeCycle())));
  layer_.setHook("intiPeakWarbattleListInfo", [this](const host::Args& args) -> host::Value {
    // The arguments are term, stage, own-fights flag and match identifier, in that order. A term
    // or stage that is no integer becomes 0, and the flag counts only as a real boolean true, so a
    // number 1 reads as false.
    const host::Value& mine = fl::pages::arg(args, 2);
    intiPeakWarbattleListInfo(fl::toInteger<int>(fl::pages::arg(args, 0)).value_or(0),
                              fl::toInteger<int>(fl::pages::arg(args, 1)).value_or(0), mine.isBool() && mine.asBool(),
                              fl::pages::textArg(fl::pages::arg(args, 3)));
    return {};
  });
}

// Replaces all four values together and requests nothing, so no identifier from an earlier opening
// is left behind.
void PeakWarBattleListPage::intiPeakWarbattleListInfo(int curterm, int stage, bool isMyGame,
                                                      std::optional<std::string> vsIdentify) {
  PeakWarBattleListInfo = ListInfo{curterm, stage, isMyGame, std::move(vsIdentify)};
}

void PeakWarBattleListPage::onOpen(const Opening& o, host::PageContainer* shown) {
  // The comparison has to happen before the assignment below, which overwrites the old values.
  // With no page shown, the values are only stored and onEnter sends the request. A page already
  // showing the same list sends no second one.
  const bool same = o.isMyGame == PeakWarBattleListInfo.isMyGame && o.vsIdentify == PeakWarBattleListInfo.vsIdentify &&
                    o.currentTerm == PeakWarBattleListInfo.currentTerm && o.stage == PeakWarBattleListInfo.stage;
  PeakWarBattleListInfo = o;
  if (shown && !same) askFights(*shown);
}

// Joins stage and players with "^", so stage 3 with players "a" and "b" gives "3^a^b". The order
// counts: with the players swapped the result is a different identifier.
std::string PeakWarBattleListPage::vsIdentifyOf(const pb::PlayerVSInfo& fight) {
  return std::to_string(fight.battlestage()) + "^" + fight.player1().playeridentify() + "^" +
         fight.player2().playeridentify();
}

fl::LifeCycle PeakWarBattleListPage::lifeCycle() {
  return fl::LifeCycle()
      .load([this](host::PageContainer& c) {
        c.loadCcbiFile(kLayout);
        if (!list_.make(layer_.host(), c, kList, 10, 10)) layer_.log("PeakWarBattleListPage: no mPopUpSV2");
      })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this] { list_.destroy(); });
}

void PeakWarBattleListPage::onEnter(host::PageContainer& c) {
  // Leaving the page destroys the list, so an entry that finds none makes it again before the
  // fights are asked for.
  if (!list_.exists() && !list_.make(layer_.host(), c, kList, 10, 10)) layer_.log("PeakWarBattleListPage: no mPopUpSV2");
  askFights(c);
}

// Sets the title and sends one of two requests, depending on the mode. The constructor's handlers
// apply the same mode when the answer arrives.
void PeakWarBattleListPage::askFights(host::PageContainer& c) {
  if (PeakWarBattleListInfo.isMyGame) {
    fl::pages::setLabel(layer_, c, "mPopUpTitle", fl::pages::str(layer_, "@MyGame"));
    fl::pages::ask<pb::OPCSSBMyBattle>(layer_, answers_, OP_pb::OPCODE_CSSB_MY_BATTLE_S, OP_pb::OPCODE_CSSB_MY_BATTLE_C, true,
                                       [](pb::OPCSSBMyBattle& m) { m.set_version(1); });
    return;
  }
  fl::pages::setLabel(layer_, c, "mPopUpTitle", fl::pages::str(layer_, "@CSBattlePlayback"));
  fl::pages::ask<pb::OPCSSBGetBattleViewInfo>(layer_, answers_, OP_pb::OPCODE_CSSB_BATTLE_VIEW_INFO_S,
                                              OP_pb::OPCODE_CSSB_BATTLE_VIEW_INFO_C, true, [&](pb::OPCSSBGetBattleViewInfo& m) {
                                                m.set_vsidentify(PeakWarBattleListInfo.vsIdentify.value_or(""));
                                              });
}

void PeakWarBattleListPage::take(const google::protobuf::RepeatedPtrField<pb::PlayerVSInfo>& fights) {
  // The fights are copied out of the answer because cells are drawn and pressed later, when they
  // read this vector again.
  playerVsInfoList.assign(fights.begin(), fights.end());
  rebuild();
}

void PeakWarBattleListPage::rebuild() {
  list_.clear();
  // The first fight goes in first, at the bottom: the last one reads on top.
  std::vector<int> ids;
  // Ids count from 1, so three fights give 1, 2, 3. An empty answer gives no ids, and the list
  // stays cleared.
  for (int i = 1; i <= static_cast<int>(playerVsInfoList.size()); ++i) ids.push_back(i);
  list_.build(layer_.host(), ids, kCell,
              guard_.wrap(presses_.rows(kList, [this](const std::string& e, host::PageContainer& cell) {
                // Only the refresh event draws a cell. The fight is looked up at that moment
                // rather than captured, so drawing follows the current vector.
                if (e != "luaRefreshItemView") return;
                if (const pb::PlayerVSInfo* fight = fl::pages::shownIn(cell, playerVsInfoList)) drawCell(cell, *fight);
              })));
}

void PeakWarBattleListPage::drawCell(host::PageContainer& cell, const pb::PlayerVSInfo& fight) {
  const pb::CSSBPlayerInfo& left = fight.player1();
  const pb::CSSBPlayerInfo& right = fight.player2();
  fl::pages::setVisible(layer_, cell, "mMyGameNode", false);
  fl::pages::setLabel(layer_, cell, "mLeftServer", left.servername());
  fl::pages::setLabel(layer_, cell, "mRightServer", right.servername());
  // The caption's key ends in the stage number, so stage 3 reads "@PeakWarBattleName_3".
  fl::pages::setLabel(layer_, cell, "mPUCTitle", fl::pages::str(layer_, "@PeakWarBattleName_" + std::to_string(fight.battlestage())));
  fl::pages::setTTFLabel(layer_, cell, "mLeftPlayerName", left.playername(), kListNameSize);
  fl::pages::setTTFLabel(layer_, cell, "mRightPlayerName", right.playername(), kListNameSize);
  drawCrew(layer_, cell, "mLeftMemPic", "mLeftFrame", left.playeritemid());
  // A right player with item id 0 gets the empty icon, and the frame is given an empty quality
  // value instead of one taken from an item.
  if (right.playeritemid() != 0) {
    drawCrew(layer_, cell, "mRightMemPic", "mRightFrame", right.playeritemid());
  } else {
    fl::pages::setSprite(layer_, cell, "mRightMemPic", layer_.host().settings().getSetting("CSBattleEmpty_Icon"));
    if (fl::Common* common = layer_.module<fl::Common>())
      if (host::MenuItemImage* f = cell.getVarMenuItemImage("mRightFrame")) common->setFrameQuality(f, host::Value());
  }
  host::VaribleManager& settings = layer_.host().settings();
  // A result of 1 marks the left side as winner and 2 the right; any other value draws both as
  // "Lose". With 1, the left background setting is "CSBattlePlayerBg_Left_Win" and the right one
  // "CSBattlePlayerBg_Right_Lose".
  for (const auto& [pos, won] : {std::pair{"Left", fight.turnresult() == 1}, std::pair{"Right", fight.turnresult() == 2}}) {
    const std::string state = won ? "Win" : "Lose";
    fl::pages::setSprite(layer_, cell, std::string("m") + pos + "bg", settings.getSetting(std::string("CSBattlePlayerBg_") + pos + "_" + state));
    fl::pages::setSprite(layer_, cell, std::string("m") + pos + "Pic", settings.getSetting("CSBattle_" + state + "_Icon"));
  }
}

}  // namespace competitions
