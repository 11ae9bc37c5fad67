/*
 * Shows up to three teams, sends an application to one of them and asks the server for another
 * group. The constructor wires the server answers and the button presses, then hands the life
 * cycle to the creation hook. Rows are drawn from teamInfos_, a copy taken from the main page's
 * record on enter and replaced by a successful quick-add answer. A press reads that same copy, so
 * a row number means the team drawn there. The kTimer countdown, started by such an answer, holds
 * back the next request.
 */
#include "competitions/three-vs-three/PK3v3QuickJoinTeamPage.h"

#include "OP_pb.pb.h"
#include "competitions/WarKit.h"
#include "competitions/three-vs-three/PK3v3Common.h"
#include "competitions/three-vs-three/PK3v3Page.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "host/ServerDateManager.h"
#include "host/TableRows.h"

namespace competitions {

namespace {

namespace pb = PK3v3_pb;

constexpr const char* kTimer = "PK3V3_QUICK_ADD";
constexpr int kCoolTime = 30;
// Quality that colours the face of a slot with no member, or with a member whose icon has no table
// row.
constexpr int kQualityD = 4;

}  // namespace

PK3v3QuickJoinTeamPage::PK3v3QuickJoinTeamPage(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  answers_
      .on<pb::OPAddFindedTeamRet>(OP_pb::OPCODE_3V3_APPLY_SEND_RET_S,
                                  [this](const pb::OPAddFindedTeamRet& m) {
                                    // A failed application leaves the popup open, so another row
                                    // can be tried; only a success reaches the message and the
                                    // close.
                                    if (fl::competitions::showPK3v3Failure(layer_, m)) return;
                                    layer_.host().messageBox().Msg_Box_Lan("@ApplyInfoSendSuccess");
                                    fl::pages::postPopPage(layer_, kName);
                                  })
      .on<pb::OPQuickAddTeamRet>(
          OP_pb::OPCODE_3V3_QUICK_ADD_RET_S,
          [this](host::PageContainer& c, const pb::OPQuickAddTeamRet& m, const pb::OPQuickAddTeam* asked) {
            // A null request pointer means the answer belongs to no request of this page;
            // onQuickAdd still applies it then.
            onQuickAdd(c, m, asked != nullptr);
          })
      // The groups and the cooldown are the mode's, as when the main page asks.
      .records([this](const pb::OPQuickAddTeamRet& m, const pb::OPQuickAddTeam&) {
        if (PK3v3Page* page = layer_.module<PK3v3Page>()) page->recordQuickAdd(m);
      });
  presses_.close("onClose", [this] { fl::pages::postPopPage(layer_, kName); })
      // The first row's button calls back by its control's name.
      .on("mApply1", [this] { onApply(1); })
      .numbered("onApply", 2, 3, [this](int row) { onApply(row); })
      .on("onNext", [this] { onNextGroup(); });
  fl::pages::defineCreationHook(
      layer_, answers_, std::string("OnCreate__") + kName,
      guard_.wrap(presses_.routed(lifeCycle())));
}

fl::LifeCycle PK3v3QuickJoinTeamPage::lifeCycle() {
  return fl::LifeCycle()
      .load([this](host::PageContainer& c) {
        c.loadCcbiFile(kLayout);
        fl::pages::setLabel(layer_, c, "mText1", fl::pages::str(layer_, "@QuickJoin"));
        fl::pages::setLabel(layer_, c, "mText2", fl::pages::str(layer_, "@QuickJoinInfo"));
        // The first row's bitmap-font twin of the team name stays hidden.
        if (host::Node* twin = c.getVarLabelBMFont("mTeamName1")) twin->setVisible(false);
        // A failed quick-add answer disables this button, so loading has to enable it again.
        fl::pages::setEnabled(layer_, c, "mNext", true);
      })
      .enter([this](host::PageContainer& c) {
        PK3v3Page* page = layer_.module<PK3v3Page>();
        // With no main page, or before it holds any groups, this is nullopt and the three rows are
        // drawn as empty.
        teamInfos_ = page ? page->PK33Data.quickAddTeams : std::nullopt;
        drawRows(c);
      });
}

// Redraws all three rows, also those without a team, so nothing of the former group stays on
// screen. An empty row gets score 0, the no-match name and a disabled apply button.
void PK3v3QuickJoinTeamPage::drawRows(host::PageContainer& c) {
  fl::Common* common = layer_.module<fl::Common>();
  host::Host& h = layer_.host();
  for (int r = 1; r <= 3; ++r) {
    // Rows count from 1 and the vector from 0: with two teams, row 2 takes index 1 and row 3 gives
    // null.
    const pb::OPTeamInfo* t =
        teamInfos_ && r <= static_cast<int>(teamInfos_->size()) ? &(*teamInfos_)[static_cast<std::size_t>(r - 1)] : nullptr;
    fl::pages::setLabel(layer_, c, fl::pages::numbered("mIntegralNum", r), t ? std::to_string(t->score()) : "0");
    fl::pages::setTTFLabel(layer_, c, fl::pages::numbered("mTeamName", r), t ? t->name() : fl::pages::str(layer_, "@NoMatchTeamName"));
    if (r == 1)
      if (host::Label* text = c.getVarLabelTTF("mTeamName1")) text->setVisible(true);
    for (int s = 1; s <= 3; ++s) {
      // Slots run on across the rows: row 2, member 3 gives 3 * 1 + 3 = 6, so the controls are
      // numbered 1 to 9.
      const int slot = 3 * (r - 1) + s;
      const pb::OPTeamMember* m = t && s <= t->teammembers_size() ? &t->teammembers(s - 1) : nullptr;
      // A member whose icon id is not in the table is drawn like an empty slot, without even the
      // name.
      const host::TableItem* row = m ? h.tableManagers().find("DiscipleTableManager", m->iconid()) : nullptr;
      fl::pages::setSprite(layer_, c, fl::pages::numbered("mPic", slot), row ? row->iconpic() : std::string(kEmptySlotIcon));
      if (common)
        if (host::Node* face = c.getVarNode(fl::pages::numbered("mFace", slot)))
          common->setQualityColor(face, host::Value(row ? row->quality() : kQualityD));
      fl::pages::setTTFLabel(layer_, c, fl::pages::numbered("mMemName", slot), row ? m->name() : "");
    }
    fl::pages::setEnabled(layer_, c, fl::pages::numbered("mApply", r), t != nullptr);
  }
}

void PK3v3QuickJoinTeamPage::onApply(int row) {
  // Keeps the index below in range: row 3 of a two-team list ends here with a message and sends
  // nothing.
  if (!teamInfos_ || row < 1 || row > static_cast<int>(teamInfos_->size()))
    return layer_.host().messageBox().Msg_Box_Lan(fl::competitions::kPK3v3TeamNotExistKey);
  const int id = (*teamInfos_)[static_cast<std::size_t>(row - 1)].id();
  fl::pages::ask<pb::OPAddFindedTeam>(layer_, answers_, OP_pb::OPCODE_3V3_APPLY_SEND_RET_S, OP_pb::OPCODE_3V3_APPLY_SEND_C,
                                      true, [&](pb::OPAddFindedTeam& m) { m.set_teamid(id); });
}

void PK3v3QuickJoinTeamPage::onNextGroup() {
  host::TimeCalculator& timers = layer_.host().timers();
  // A missing timer and a negative remainder both count as 0 and let the request through; with 12
  // seconds left the player sees a message with 12 instead.
  const int left = timers.hasKey(kTimer) ? std::max(0, fl::toIntegerClamped<int>(timers.getTimeLeft(kTimer), 0)) : 0;
  if (left > 0)
    return layer_.host().messageBox().Msg_Box(fl::pages::langString(layer_, "@QuickAddCoolTime", {host::Value(left)}));
  PK3v3Page* page = layer_.module<PK3v3Page>();
  const int version = page ? page->PK33Data.version : 0;
  fl::pages::ask<pb::OPQuickAddTeam>(layer_, answers_, OP_pb::OPCODE_3V3_QUICK_ADD_RET_S, OP_pb::OPCODE_3V3_QUICK_ADD_C, true,
                                     [&](pb::OPQuickAddTeam& m) { m.set_version(version); });
}

// A failure keeps the teams already shown but disables mNext, while a success replaces them. Both
// ways end in a redraw.
void PK3v3QuickJoinTeamPage::onQuickAdd(host::PageContainer& c, const pb::OPQuickAddTeamRet& m, bool asked) {
  if (fl::competitions::answerStatus(m) != 0) {
    // The main page beneath shows the failures of its own requests.
    if (asked) fl::competitions::showPK3v3Failure(layer_, m);
    fl::pages::setEnabled(layer_, c, "mNext", false);
  } else {
    fl::pages::setEnabled(layer_, c, "mNext", true);
    teamInfos_ = std::vector<pb::OPTeamInfo>(m.teaminfos().begin(), m.teaminfos().end());
    // Started by the answer and not by the press, so a failed request starts no countdown.
    layer_.host().timers().createTimeCalcultor(kTimer, kCoolTime);
  }
  drawRows(c);
}

}  // namespace competitions
