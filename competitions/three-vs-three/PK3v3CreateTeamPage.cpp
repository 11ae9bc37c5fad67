/*
 * Runs the popup that founds a team: it takes a typed name, checks it and the player's gold, sends
 * the request and files the result. The name lives in nameBox_, while the cost is read from the
 * main page's PK33Data, which also receives the new team. The answer is handled in two halves:
 * recordCreated changes the player's data, and onCreated shows a failure or closes the popup. The
 * needRequireNewTeamInfo flag set here makes the main page ask for a fresh status once it hears
 * that the popup has closed.
 */
#include "competitions/three-vs-three/PK3v3CreateTeamPage.h"

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "PK3v3_pb.pb.h"
#include "competitions/three-vs-three/PK3v3Common.h"
#include "competitions/three-vs-three/PK3v3Page.h"
#include "competitions/WarKit.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "host/ServerDateManager.h"

namespace competitions {

namespace pb = PK3v3_pb;

PK3v3CreateTeamPage::PK3v3CreateTeamPage(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  // The gold the team cost and the new team are the player's whenever the
  // answer comes, the popup open or not.
  answers_
      .on<pb::OPCreateTeamRet>(OP_pb::OPCODE_3V3_TEAM_CREATE_RET_S, [this](const pb::OPCreateTeamRet& m) { onCreated(m); })
      .records([this](const pb::OPCreateTeamRet& m) { recordCreated(m); });
  presses_.close("onClose", [this] { fl::pages::postPopPage(layer_, kName); })
      .on("onInput", [this](host::PageContainer& c) { nameBox_.open(layer_, c); })
      .confirm("onConfirm", [this] { onCreateTeam(); });
  fl::pages::defineCreationHook(
      layer_, answers_, std::string("OnCreate__") + kName,
      guard_.wrap(presses_.routed(lifeCycle())));
}

fl::LifeCycle PK3v3CreateTeamPage::lifeCycle() {
  return fl::LifeCycle()
      .load([this](host::PageContainer& c) { onLoad(c); })
      .enter([this](host::PageContainer& c) { layer_.host().social().registerLibOS(c); })
      .exit([this](host::PageContainer& c) {
        // Undoes the registration made on entering; an input still open is cancelled along with
        // the page.
        layer_.host().social().removeLibOS(c);
        nameBox_.cancel();
      })
      .on("luaInputboxEnter", [this](host::PageContainer& c) { nameBox_.take(layer_, c); })
      .on("luaInputboxCancel", [this] { nameBox_.cancel(); });
}

void PK3v3CreateTeamPage::onLoad(host::PageContainer& c) {
  c.loadCcbiFile(kLayout);
  // Of the layout's three nodes this popup uses the second. All three are set, so the result does
  // not depend on what the layout leaves visible.
  fl::pages::setVisible(layer_, c, "mNode1", false);
  fl::pages::setVisible(layer_, c, "mNode2", true);
  fl::pages::setVisible(layer_, c, "mNode3", false);
  fl::pages::setLabel(layer_, c, "mText1", fl::pages::str(layer_, "@CreateTeam"));
  fl::pages::setLabel(layer_, c, "mText2", fl::pages::str(layer_, "@InputTeamName"));
  PK3v3Page* page = layer_.module<PK3v3Page>();
  const int cost = page ? page->PK33Data.createTeamCostGold : 0;
  // A cost of 0, as when the main page's module is absent, is shown as an error and not as a free
  // team.
  fl::pages::setLabel(layer_, c, "mCostNum", cost > 0 ? std::to_string(cost) : "error");
  fl::pages::setTTFLabel(layer_, c, "mInputName", nameBox_.name());
}

void PK3v3CreateTeamPage::onCreateTeam() {
  host::Host& h = layer_.host();
  const std::string& name = nameBox_.name();
  // Trimmed for this test only: a name made of blanks counts as empty, but name itself keeps its
  // blanks.
  if (fl::trim(name).empty()) return h.messageBox().Msg_Box_Lan("@InputTeamName");
  PK3v3Page* page = layer_.module<PK3v3Page>();
  const int cost = page ? page->PK33Data.createTeamCostGold : 0;
  // An unknown cost skips the check and leaves the decision to the server. With a cost of 100, 99
  // gold is stopped here and 100 goes through.
  if (cost > 0 && h.serverData().getUserBasicInfo().goldcoins() < cost) return h.popupPage().Pop_Box("NotEnoughGold");
  // The name goes as typed: the server judges its blanks.
  fl::pages::ask<pb::OPCreateTeam>(layer_, answers_, OP_pb::OPCODE_3V3_TEAM_CREATE_RET_S, OP_pb::OPCODE_3V3_TEAM_CREATE_C,
                                   true, [&](pb::OPCreateTeam& m) { m.set_teamname(name); });
}

void PK3v3CreateTeamPage::recordCreated(const pb::OPCreateTeamRet& m) {
  if (fl::competitions::answerStatus(m) != 0) return;
  // An answer without the gold left leaves the player's gold as it was.
  if (m.has_leftgold()) layer_.host().serverData().getUserBasicInfo().set_goldcoins(m.leftgold() > 0 ? m.leftgold() : 0);
  // The gold has been stored by now, so a success without a team still updates it.
  if (!m.has_myteam()) return;
  if (PK3v3Page* page = layer_.module<PK3v3Page>()) {
    PK33Record& d = page->PK33Data;
    d.hasTeam = true;
    d.isCaptain = true;
    d.teamInfo = m.myteam();
    d.needRequireNewTeamInfo = true;
  }
}

void PK3v3CreateTeamPage::onCreated(const pb::OPCreateTeamRet& m) {
  if (fl::competitions::showPK3v3Failure(layer_, m)) return;
  // The popup stays open in this case; it closes only on a success that brings a team.
  if (!m.has_myteam()) return layer_.host().messageBox().Msg_Box_Lan(fl::competitions::kPK3v3NoTeamRecordKey);
  fl::pages::postPopPage(layer_, kName);
}

}  // namespace competitions
