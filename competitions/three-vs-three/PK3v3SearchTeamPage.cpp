/*
 * Lets the player type a team name, looks it up on the server and applies to the team that comes
 * back. nameBox_ holds the typed name, fed by the input box events; onConfirm sends it, onFound
 * stores the result in teamInfo_, and onApply sends that team's id. redraw switches between the
 * search view and the found team according to teamInfo_, so it has to follow a change to it while
 * the page is shown.
 */
#include "competitions/three-vs-three/PK3v3SearchTeamPage.h"

#include "OP_pb.pb.h"
#include "competitions/three-vs-three/PK3v3Common.h"
#include "competitions/WarKit.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"

namespace competitions {

namespace pb = PK3v3_pb;

PK3v3SearchTeamPage::PK3v3SearchTeamPage(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  answers_
      .on<pb::OPSearchTeamRet>(OP_pb::OPCODE_3V3_TEAM_SEARCH_RET_S,
                               [this](host::PageContainer& c, const pb::OPSearchTeamRet& m) { onFound(c, m); })
      .on<pb::OPAddFindedTeamRet>(OP_pb::OPCODE_3V3_APPLY_SEND_RET_S, [this](const pb::OPAddFindedTeamRet& m) {
        // After a failure the popup stays open with the found team still in place, so the player
        // can apply again.
        if (fl::competitions::showPK3v3Failure(layer_, m)) return;
        layer_.host().messageBox().Msg_Box_Lan("@ApplyInfoSendSuccess");
        fl::pages::postPopPage(layer_, kName);
      });
  presses_.close("onClose", [this] { fl::pages::postPopPage(layer_, kName); })
      .on("onInput",
          [this](host::PageContainer& c) {
            // Takes away the no-match text of the previous search while a new name is being typed.
            fl::pages::setVisible(layer_, c, "mInformation", false);
            nameBox_.open(layer_, c);
          })
      // The search only asks; applying to the team found takes the choice.
      .on("onConfirm", [this] { onConfirm(); })
      .confirm("onApplyJoin", [this] { onApply(); });
  fl::pages::defineCreationHook(
      layer_, answers_, std::string("OnCreate__") + kName,
      guard_.wrap(presses_.routed(lifeCycle())));
}

fl::LifeCycle PK3v3SearchTeamPage::lifeCycle() {
  return fl::LifeCycle()
      .load([this](host::PageContainer& c) { onLoad(c); })
      .enter([this](host::PageContainer& c) {
        layer_.host().social().registerLibOS(c);
        // Has to come before the redraw, which would show the no-match text if a name were still
        // there without a team.
        nameBox_.clear();
        redraw(c);
      })
      .exit([this](host::PageContainer& c) {
        layer_.host().social().removeLibOS(c);
        // Without this the next visit would open on the team found last time instead of the search
        // view.
        teamInfo_.reset();
        nameBox_.cancel();
      })
      .on("luaInputboxEnter", [this](host::PageContainer& c) { nameBox_.take(layer_, c); })
      .on("luaInputboxCancel", [this] { nameBox_.cancel(); });
}

void PK3v3SearchTeamPage::onLoad(host::PageContainer& c) {
  c.loadCcbiFile(kLayout);
  fl::pages::setVisible(layer_, c, "mNode1", false);
  fl::pages::setVisible(layer_, c, "mNode2", false);
  fl::pages::setVisible(layer_, c, "mNode3", true);
  fl::pages::setVisible(layer_, c, "mInformation", false);
  // The text is set once here; later code only shows or hides the control.
  fl::pages::setLabel(layer_, c, "mInformation", fl::pages::str(layer_, "@NoMatchTeam"));
  fl::pages::setLabel(layer_, c, "mText1", fl::pages::str(layer_, "@SearchTeam"));
  fl::pages::setLabel(layer_, c, "mText2", fl::pages::str(layer_, "@SearchTeamName"));
  fl::pages::setLabel(layer_, c, "mTeamIntegral", fl::pages::str(layer_, "@TeamScoreOrigin") + ":");
  fl::pages::setLabel(layer_, c, "mTeamName", fl::pages::str(layer_, "@PKTeamName") + ":");
  fl::pages::setTTFLabel(layer_, c, "mInputName", "");
}

void PK3v3SearchTeamPage::onConfirm() {
  const std::string& name = nameBox_.name();
  // Trimming serves this test alone: a name of three blanks is refused here and no request is
  // sent.
  if (fl::trim(name).empty()) return layer_.host().messageBox().Msg_Box_Lan("@InputTeamName");
  // The name goes as typed: the server judges its blanks.
  fl::pages::ask<pb::OPSearchTeam>(layer_, answers_, OP_pb::OPCODE_3V3_TEAM_SEARCH_RET_S, OP_pb::OPCODE_3V3_TEAM_SEARCH_C,
                                   true, [&](pb::OPSearchTeam& m) { m.set_teamname(name); });
}

void PK3v3SearchTeamPage::onApply() {
  // Without a found team there is no id to send, so the player gets the same message as for an
  // empty name.
  if (!teamInfo_) return layer_.host().messageBox().Msg_Box_Lan("@InputTeamName");
  const int id = teamInfo_->id();
  fl::pages::ask<pb::OPAddFindedTeam>(layer_, answers_, OP_pb::OPCODE_3V3_APPLY_SEND_RET_S, OP_pb::OPCODE_3V3_APPLY_SEND_C,
                                      true, [&](pb::OPAddFindedTeam& m) { m.set_teamid(id); });
}

// There are three outcomes. A failure drops the former team and redraws; an answer without a team
// only shows a message and leaves the team and the view as they were; a team is stored and drawn.
void PK3v3SearchTeamPage::onFound(host::PageContainer& c, const pb::OPSearchTeamRet& m) {
  if (fl::competitions::showPK3v3Failure(layer_, m)) {
    teamInfo_.reset();
    return redraw(c);
  }
  if (!m.has_teaminfo()) return layer_.host().messageBox().Msg_Box_Lan(fl::competitions::kPK3v3NoTeamRecordKey);
  teamInfo_ = m.teaminfo();
  redraw(c);
}

void PK3v3SearchTeamPage::redraw(host::PageContainer& c) {
  // mNode1 and mNode3 get opposite values from the same test, so exactly one of the two is
  // switched on.
  fl::pages::setVisible(layer_, c, "mNode1", teamInfo_.has_value());
  fl::pages::setVisible(layer_, c, "mNode3", !teamInfo_.has_value());
  if (teamInfo_) {
    fl::pages::setTTFLabel(layer_, c, "mTeamNameNum", teamInfo_->name());
    fl::pages::setLabel(layer_, c, "mTeamIDNum", std::to_string(teamInfo_->id()));
    fl::pages::setLabel(layer_, c, "mTeamIntegralNum", std::to_string(teamInfo_->score()));
  } else {
    // A name without a team is what a failed search leaves behind, so the no-match text appears
    // then. On enter the name has just been cleared and the text stays hidden.
    fl::pages::setVisible(layer_, c, "mInformation", !fl::trim(nameBox_.name()).empty());
  }
  // Matches the check in onApply, which refuses to send without a team.
  fl::pages::setEnabled(layer_, c, "mApplyJoin", teamInfo_.has_value());
}

}  // namespace competitions
