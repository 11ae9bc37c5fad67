/*
 * Shows the manager's current snatch report and acts on the player it names. Entry copies the
 * report into report_, and the team, enemy and message buttons work from that copy. A mark's
 * answer is handled twice: onMarked tells the player the outcome, while fileEnemy writes the
 * friend record from the answer and the request it belongs to, without relying on report_.
 */
#include "modes/raids/NewSnatchEnemyInfoPage.h"

#include "DisposeFriendsInfo_pb.pb.h"
#include "host/Records.h"
#include "framework/common/Common.h"
#include "framework/pages/PageKit.h"
#include "modes/raids/NewSnatchDataManager.h"
#include "modes/raids/SnatchPageKit.h"
#include "host/ServerDateManager.h"

namespace modes {

NewSnatchEnemyInfoPage::NewSnatchEnemyInfoPage(fl::FeatureLayer& layer)
    : layer_(layer), manager_(layer.required<NewSnatchDataManager>()) {
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::createSub(layer_, nullptr, kName, std::move(o));
  page_->lifeCycle().enter([this](host::PageContainer& c) { onEnter(c); });
  // Asked for once the page has a report to show.
  // The mark is filed when its answer comes, also when the popup was closed
  // or opened again before it.
  page_->answers()
      .onceAsked<DisposeFriendsInfo_pb::OPDisposeFriendsInfoRet>(
          OPCODE_ADD_ENEMY_S, [this](const DisposeFriendsInfo_pb::OPDisposeFriendsInfoRet& m) { onMarked(m); })
      .records([this](const DisposeFriendsInfo_pb::OPDisposeFriendsInfoRet& m,
                      const DisposeFriendsInfo_pb::OPDisposeFriendsInfo& asked) { fileEnemy(m, asked); });
  page_->presses()
      .close("onClose", [this] { close(); })
      .close("onCloseButton", [this] { close(); })
      .on("onShowEnemyTeam", [this] { onShowEnemyTeam(); })
      .on("onDelFriendButton", [this] { onMarkEnemy(); })
      .on("onLeaveMsgButton", [this] { onLeaveMessage(); });
}

void NewSnatchEnemyInfoPage::close() { fl::pages::postPopPage(layer_, kName); }

void NewSnatchEnemyInfoPage::onEnter(host::PageContainer& c) {
  report_ = manager_.getSnatchMessage();
  // Without a report the popup closes at once, and the button handlers test report_ as well, so a
  // press that still comes does nothing.
  if (!report_) {
    kit::say(layer_, "@NewSnatchWrongMsg");
    close();
    return;
  }
  fl::Common::setNodeVisible(c.getVarNode("mLeaveMsg"), false);
  fl::Common::setNodeVisible(c.getVarNode("mEnemy"), true);
  fl::pages::setLabel(layer_, c, "mDelEnemy", fl::pages::str(layer_, "@addEnemyName"));
  fl::pages::setTTFLabel(layer_, c, "mTitle", report_->snatchername());
  page_->answers().asked(c, OPCODE_ADD_ENEMY_S);
}

void NewSnatchEnemyInfoPage::onShowEnemyTeam() {
  if (report_) layer_.host().scriptMath().showTeamBattleView(report_->snatcherid(), 1, false);
}

void NewSnatchEnemyInfoPage::onMarkEnemy() {
  if (!report_) return;
  if (manager_.isEnemy(report_->snatcherid())) {
    kit::say(layer_, "@AlreadyEnemyRelation");
    return;
  }
  // One mark until its answer: a second tap meanwhile sends nothing.
  DisposeFriendsInfo_pb::OPDisposeFriendsInfo m;
  m.set_version(1);
  m.set_id(report_->snatcherid());
  m.set_oprtype(2);
  // This is the type fileEnemy stores with set_type(2), which keeps the local record in step with
  // the request.
  m.set_friendtype(2);
  fl::pages::ask(layer_, page_->answers(), OPCODE_ADD_ENEMY_S, OPCODE_ADD_ENEMY_C, m, true);
}

void NewSnatchEnemyInfoPage::onMarked(const DisposeFriendsInfo_pb::OPDisposeFriendsInfoRet& m) {
  // Only -1 counts as failure; any other status, 0 included, reads as success, and fileEnemy draws
  // the same line.
  kit::say(layer_, m.status() == -1 ? "@AddEnemyFailed" : "@AddEnemySuccess");
}

void NewSnatchEnemyInfoPage::fileEnemy(const DisposeFriendsInfo_pb::OPDisposeFriendsInfoRet& m,
                                       const DisposeFriendsInfo_pb::OPDisposeFriendsInfo& asked) {
  if (m.status() == -1) return;
  // The player marked is the one the request named; his name and level come
  // from the report about him, the one handed to the popup first.
  const NewSnatchWar_pb::SnatchMessage* report = nullptr;
  // The held report may be about somebody else by the time the answer comes. Then the reports in
  // the basic info are searched, and the first one about the asked player is used.
  if (const auto& held = manager_.getSnatchMessage(); held && held->snatcherid() == asked.id()) report = &*held;
  if (!report)
    for (const auto& r : manager_.getBasicInfo().snatchmessages())
      if (r.snatcherid() == asked.id()) {
        report = &r;
        break;
      }
  // The answer's status selects the record, while the player's id comes from the request.
  host::FriendInfo* f = layer_.host().serverData().getAndCreatFriendInfo(m.status());
  if (!f) return;
  f->set_id(asked.id());
  // With no report left the mark is still filed by id and type; name and level are just not set
  // here.
  if (report) {
    f->set_name(report->snatchername());
    f->set_level(report->snatcherlevel());
  }
  f->set_type(2);
}

void NewSnatchEnemyInfoPage::onLeaveMessage() {
  if (!report_) return;
  // Closing only posts the pop and leaves report_ filled, so the message below can still be built
  // from it.
  close();
  fl::pages::postPushPage(layer_, "LeaveMsgPage");
  host::MsgLeaveMsgReceivePage m;
  m.set_uid(report_->snatcherid());
  m.set_uname(report_->snatchername());
  layer_.host().messageManager().sendMessageForScript(host::GameMessage::make(std::move(m)));
}

}  // namespace modes
