/*
 * Shows who holds the manager's current point and runs the snatch of it. onSnatch sends the take
 * request and starts a wait for two events that may come in either order: the take's answer, seen
 * as a server info update, and the exit of the fight page. onReceiveMessage notes each in a flag
 * and calls onSnatchEnd, which turns the manager's takenStatus into a message, a redraw or a
 * change of page. The choice of force and the sending of the take come from the base
 * SnatchPointPage.
 */
#include "modes/raids/NewSnatchResourcePage.h"

#include <utility>

#include "UserBattle_pb.pb.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "modes/raids/NewSnatchDataManager.h"
#include "modes/raids/NewSnatchIslandPage.h"
#include "modes/raids/SnatchPageKit.h"

namespace modes {

namespace {

constexpr host::Color3B kGrey{123, 123, 123};

}  // namespace

NewSnatchResourcePage::NewSnatchResourcePage(fl::FeatureLayer& layer)
    : SnatchPointPage(layer, layer.required<NewSnatchDataManager>()) {
  fl::CommonPage::Options o;
  // The options name no layout, because the load handler loads it itself and then fills in the
  // texts.
  page_ = fl::CommonPage::createSub(layer_, nullptr, kName, std::move(o));
  page_->lifeCycle()
      .load([this](host::PageContainer& c) {
        c.loadCcbiFile(kLayout);
        loadTexts(c, 0.12f, true);
      })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .message([this](host::PageContainer& c) { onReceiveMessage(c); });
  // The snatch's battle, asked for by each snatch; the war's state keeper reads it.
  page_->answers().onReceiver<UserBattle_pb::OPUserBattleRet>(
      OPCODE_USER_BATTLERET_S,
      [this](host::PageContainer& c) {
        // Settles the request that onSnatch noted with asked(), then hands the packet on to the
        // manager.
        page_->answers().answered(c, OPCODE_USER_BATTLERET_S);
        manager_.onReceivePacket(c);
      },
      true);
  declareTakeAnswer(page_->answers());
  page_->presses()
      .close("onClose", [this] { close(); })
      .on("onLineupBtn", [this] { showBattleArray(); })
      .numbered("onFrame", 1, 3, [this](int) { showBattleArray(); })
      .on("onOccupyBtn", [this](host::PageContainer& c) { onSnatch(c); })
      .numbered("onSelectionBtn", 1, 3, [this](host::PageContainer& c, int k) { onSelectBattleRate(c, k); });
}

void NewSnatchResourcePage::onEnter(host::PageContainer& c) {
  c.registerMessage(host::MSG_SEVERINFO_UPDATE);
  // Clears what an earlier visit may have left, so a snatch cut short by leaving the page cannot
  // count towards one started now.
  waiting_ = answered_ = fightOver_ = takeAnswered_ = false;
  // The force is chosen before the page is drawn, as the drawing includes the selection.
  selectDefaultRate();
  refreshPage(c);
}

void NewSnatchResourcePage::onExit(host::PageContainer& c) {
  c.removeMessage(host::MSG_SEVERINFO_UPDATE);
  // The fight exit message is registered by a snatch and normally removed when it arrives; this
  // covers leaving while it is still awaited.
  c.removeMessage(host::MSG_FIGHTPAGE_EXIT);
  waiting_ = false;
}

void NewSnatchResourcePage::close() { fl::pages::postPopPage(layer_, kName); }

void NewSnatchResourcePage::refreshPage(host::PageContainer& c) {
  updateSelectInfo(c);
  refreshSelfMinesInfo(c);
  refreshEnemyInfo(c);
}

void NewSnatchResourcePage::refreshEnemyInfo(host::PageContainer& c) {
  // Without a current point the labels keep what they showed; just a log line is written.
  const auto* point = manager_.getCurrentResourceInfo();
  if (!point) {
    layer_.log("NewSnatchResourcePage: no current point to show");
    return;
  }
  for (int k = 1; k <= 3; ++k) {
    host::Sprite* mark = c.getVarSprite("mEnemyBtn" + std::to_string(k));
    if (!mark) continue;
    const auto* f = force(k);
    // The holder's force is marked by comparing rates: if the point's battlerate equals the rate
    // of force 2 alone, mark 2 is checked and 1 and 3 are not. A force that does not exist leaves
    // its mark unchecked.
    mark->setTexture(f && f->rate() == point->battlerate() ? kChecked : kUnchecked);
    mark->setColor(kGrey);
  }
  fl::pages::setLabel(layer_, c, "mLV", fl::numberToText(point->playerlevel()));
  fl::pages::setLabel(layer_, c, "mValueNum", fl::numberToText(static_cast<double>(point->playervalue())));
  fl::pages::setLabel(layer_, c, "mBannerNum", fl::numberToText(point->playerqishi()));
  fl::pages::setTTFLabel(layer_, c, "mPlayerName", point->playername());
  auto* common = layer_.module<fl::Common>();
  for (int i = 1; i <= 3; ++i) {
    const std::string frame = "mFrame" + std::to_string(i), icon = "mMem" + std::to_string(i);
    std::optional<host::DiscipleView> member;
    // A place beyond the icons sent stays empty and is hidden without a log line. An icon the crew
    // table does not know is hidden as well, but logged. With two known icons, places 1 and 2 show
    // and place 3 is hidden.
    if (i <= point->icons_size()) member = layer_.host().crewViews().disciple(point->icons(i - 1), true);
    if (i <= point->icons_size() && !member)
      layer_.log("NewSnatchResourcePage: no crew table item " + std::to_string(point->icons(i - 1)));
    fl::pages::setVisible(layer_, c, frame, member.has_value());
    fl::pages::setVisible(layer_, c, icon, member.has_value());
    if (!member) continue;
    fl::pages::setSprite(layer_, c, icon, member->iconPic);
    if (common) common->setQualityColor(c.getVarNode(frame), host::Value(member->quality));
  }
}

void NewSnatchResourcePage::showBattleArray() {
  if (const auto* point = manager_.getCurrentResourceInfo())
    layer_.host().scriptMath().showTeamBattleView(point->playerid(), 1, false);
}

void NewSnatchResourcePage::onSnatch(host::PageContainer& c) {
  // With no fights left, the wish to buy goes onto the board for the island page, and this popup
  // closes to return there. Nothing is sent.
  if (manager_.getBasicInfo().leftfightcount() <= 0) {
    kit::setBoard(layer_, NewSnatchIslandPage::kBuyFightKey, "1");
    close();
    return;
  }
  // Zero stands for no force chosen, so the snatch stops with a message before a request is made.
  if (currentCheck == 0) {
    kit::say(layer_, "@NewSnatchEarnEmpty");
    return;
  }
  const auto* point = manager_.getCurrentResourceInfo();
  if (!point) {
    layer_.log("NewSnatchResourcePage: no current point to snatch; nothing is sent");
    return;
  }
  // A second tap while the take is on its way sends nothing and leaves the
  // wait for the first one's answer and battle as it is.
  if (!sendTake(page_->answers(), point->playerid())) return;
  // Reached once the take has really been sent. The battle's answer is noted as owed, and the
  // fight page's exit is listened for from here on.
  page_->answers().asked(c, OPCODE_USER_BATTLERET_S);
  c.registerMessage(host::MSG_FIGHTPAGE_EXIT);
  waiting_ = true;
  answered_ = fightOver_ = false;
}

void NewSnatchResourcePage::onReceiveMessage(host::PageContainer& c) {
  const host::GameMessage* m = c.getMessage();
  if (!m) return;
  // One exit belongs to one snatch, so the registration is dropped as soon as it arrives.
  if (m->getTypeId() == host::MSG_FIGHTPAGE_EXIT) {
    c.removeMessage(host::MSG_FIGHTPAGE_EXIT);
    fightOver_ = true;
    // A playback that ends before the take answer waits for it.
    if (waiting_ && !answered_) return;
    onSnatchEnd(c);
    return;
  }
  const auto* update = m->getTrueType<host::MsgSeverInfoUpdate>();
  if (!update || update->opcode() != NewSnatchDataManager::OPCODE_NEW_SNATCH_TAKE_S) return;
  // Reading the flag also clears it, so one take answer is handled once and further updates with
  // the same opcode are passed over.
  if (!std::exchange(takeAnswered_, false)) return;
  answered_ = true;
  // Status 2 ends the snatch at once, without waiting for a playback. Other statuses wait for the
  // fight page to close: if status 0 arrives during the playback, answered_ is set here and the
  // exit message later shows the result.
  if (manager_.takenStatus.value_or(-1) == 2 || (waiting_ && fightOver_)) onSnatchEnd(c);
}

// Shows the outcome by takenStatus: 0 is a win, 1 a defeat that leaves the popup open for another
// try, and 2 a point whose holder has changed. Any other value, or none, is just logged.
void NewSnatchResourcePage::onSnatchEnd(host::PageContainer& c) {
  waiting_ = false;
  const int status = manager_.takenStatus.value_or(-1);
  const host::Value merit(manager_.addFightPoint.value_or(0));
  switch (status) {
    case 0:
      layer_.host().messageBox().Msg_Box(fl::pages::langString(layer_, "@NewSnatchWin", {merit}));
      // The result is put on the board before the popup closes, so it is there when the island
      // view comes back.
      kit::setBoard(layer_, NewSnatchIslandPage::kSnatchResultKey, "1");
      close();
      break;
    case 1: layer_.host().messageBox().Msg_Box(fl::pages::langString(layer_, "@NewSnatchFail", {merit})); break;
    case 2: {
      const auto* point = manager_.getCurrentResourceInfo();
      // A playerid of -1 means nobody holds the point now, so the popup for empty points replaces
      // this one. With a new holder the page stays and is redrawn for him.
      if (point && point->playerid() == -1) {
        kit::say(layer_, "@NewSnatchCanTake");
        close();
        fl::pages::postPushPage(layer_, "NewSnatchEmptyResourcePage");
      } else {
        kit::say(layer_, "@NewSnatchOwnerChanged");
        refreshPage(c);
      }
      break;
    }
    default: layer_.log("NewSnatchResourcePage: no take status to show (" + std::to_string(status) + ")"); break;
  }
  // Marks the status as used, so an end without a fresh answer falls to the default case instead
  // of repeating the last result.
  manager_.takenStatus = -1;
}

}  // namespace modes
