/*
 * Runs a board page on which a train moves along numbered tiles by dice rolls, earns tile and lap
 * rewards and can be held by a barrier. Answers are handled in two halves: the records callbacks
 * write info_, the page callbacks draw from it. A roll goes from getDiceRet to the dice popup,
 * whose closing leads through doResultRice and startMoveMap to step, which repeats tile by tile
 * until arrive. A lap reward interrupts that chain, and closing its popup resumes it. The board
 * must be built before an answer is drawn, because tile positions are read from the map.
 */
#include "events/voyage/OceanTrainPage.h"

#include <cmath>

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "events/ActivityPage.h"
#include "events/voyage/OceanTrainPopups.h"
#include "framework/common/Common.h"
#include "framework/common/DropManager.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/DecisionPageSmall.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Packets.h"
#include "host/Action.h"
#include "host/GameMessage.h"
#include "host/Host.h"
#include "host/Motion.h"
#include "host/ServerDateManager.h"
#include "host/SpineContainer.h"

namespace events {

namespace {
namespace pb = OceanTrain_pb;
using host::Action;
// The spot in the scroll view where the train's tile is brought. The offset is this point minus
// the tile's position: a tile at {1000, 800} gives {-675, -330}.
constexpr host::Point kTileInView{325, 470};
constexpr host::Point kLapTrainHome{369, 610};
constexpr const char* kGuardNode = "mGuard";
}  // namespace

OceanTrainPage::OceanTrainPage(fl::FeatureLayer& layer) : layer_(layer) {
  // Both lookups may give null, so each use of table_ and popups_ tests the pointer first.
  table_ = layer_.module<OceanTrainTable>();
  popups_ = layer_.module<OceanTrainPopups>();

  fl::CommonPage::Options o;
  o.ccbiFile = "SeaTrainPage.ccbi";
  page_ = fl::CommonPage::create(layer_, kName, std::move(o));
  declareAnswers();
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .execute([this](host::PageContainer& c) { onExecute(c); })
      .message([this](host::PageContainer& c) { onReceiveMessage(c); });
  page_
      ->presses()
      // Closes the open reward panel, not the page.
      .on("onClose", [this](host::PageContainer& c) { onExitTopOrBottomPage(c); })
      .on("onDice", [this](host::PageContainer& c) { onChooseControlDice(c); })
      .on("onStart", [this](host::PageContainer& c) { onStart(c); })
      .on("onCircleStart", [this](host::PageContainer& c) { onCircleStart(c); })
      .on("onRewardBtn", [this](host::PageContainer& c) { showBottomCircleRewardPage(c); })
      .on("onCircleBtn", [this](host::PageContainer& c) { showTopCircleRewardPage(c); })
      .on("onHelp", [this](host::PageContainer& c) { onShowHelpPage(c); })
      .on("onRewardPicBtn", [this](host::PageContainer& c) { showReward(c, 0); })
      .on("onRewardPicBtn2", [this](host::PageContainer& c) { showReward(c, 1); });

  layer_.setHook("MainSceneButten_onOceanTrain", [this](const host::Args&) -> host::Value {
    fl::pages::changePageNow(layer_, kName);
    return host::Value(1);
  });
}

// --- life cycle

void OceanTrainPage::onEnter(host::PageContainer& c) {
  // shown_ is what the delayed steps run on, and they do nothing without it.
  shown_ = &c;
  c.registerMessage(host::MSG_MAINFRAME_POPPAGE);
  // Read before any refresh enlarges the picture. refreshTopAndBottemInfo multiplies this stored
  // scale, so repeated refreshes do not compound.
  if (host::Sprite* pic = c.getVarSprite("mRewardPic")) rewardPicScale_ = pic->getScaleX();
  buildBoard(c);
  getOceanPageInfoHandle();
}

void OceanTrainPage::onExit(host::PageContainer& c) {
  c.removeMessage(host::MSG_MAINFRAME_POPPAGE);
  // Steps and the lap animation do not outlive the page, nor does their touch block.
  c.asNode()->stopAllActions();
  // The lap train's moves run on its own node, not on the page's, so they are stopped separately.
  if (host::Node* lap = c.getVarNode("mTrainAnim")) lap->stopAllActions();
  showCircleRewardPage = false;
  touch_.lift(layer_);
  if (shown_ == &c) shown_ = nullptr;
  // With the map gone, tile() returns nothing, and the code that places the train or the guard
  // gives up quietly.
  map_.reset();
  heads_ = {};
  lapTrain_.reset();
  guard_spine_.reset();
}

// The train is drawn twice. heads_[0] belongs to the page and stays put while the map slides under
// it during a move; heads_[1] belongs to the map and shows at rest, so it follows the map when the
// player scrolls. Both start hidden until an answer tells where the train is.
void OceanTrainPage::buildBoard(host::PageContainer& c) {
  host::ScrollView* sv = c.getVarScrollView("mSV");
  if (sv) {
    sv->getContainer()->setContentSize({2200, 1600});
    sv->setBounceable(false);
  }
  map_ = layer_.host().createContainer("SeaTrainBG.ccbi");
  if (sv) sv->getContainer()->addChild(map_->asNode());

  if (host::Node* lap = c.getVarNode("mTrainAnim")) {
    lap->setPosition(kLapTrainHome);
    lap->removeAllChildren();
    lapTrain_ = trainSkeleton(layer_, "Train_Fron");
    if (lapTrain_) lap->addChild(lapTrain_->node());
  }

  host::Node* holder1 = c.getVarNode("mPerson");
  heads_[0] = makeFigure(holder1);
  if (holder1) holder1->setVisible(false);
  // Emptied on each visit so that the first page info places the train anew instead of keeping the
  // tile of the visit before.
  info_.trainPosCount.reset();
  if (heads_[0].person) {
    host::Point at;
    if (host::Node* own = heads_[0].person->getVarNode("mPerson")) at = own->getPosition();
    float h0 = 0;
    if (host::Sprite* t0 = map_->getVarSprite("mPlatForm0")) h0 = t0->getContentSize().height;
    // Raises the page's figure by a third of tile 0's height: with a height of 90 it stands 30
    // higher. Tile 0 stands for all tiles here, as this figure is not moved again from tile to
    // tile.
    heads_[0].person->asNode()->setPosition({at.x, at.y + h0 / 3});
  }
  host::Node* holder2 = map_->getVarNode("mPersition");
  heads_[1] = makeFigure(holder2);
  if (holder2) holder2->setVisible(false);
  if (table_) table_->paintTrack(*map_);
}

// Returns an empty Figure when the holder is missing. The skeleton and the effect may also stay
// empty, so callers test the parts they use.
OceanTrainPage::Figure OceanTrainPage::makeFigure(host::Node* holder) {
  Figure f;
  if (!holder) return f;
  holder->removeAllChildren();
  f.person = layer_.host().createContainer("SeaTrainPerson.ccbi");
  holder->addChild(f.person->asNode());
  if (host::Node* body = f.person->getVarNode("mPerson")) {
    f.skeleton = trainSkeleton(layer_, "Train_Back");
    if (f.skeleton) body->addChild(f.skeleton->node());
  }
  if (host::Node* anime = f.person->getVarNode("mAnime")) {
    f.effect = layer_.host().createContainer("SeaTrainPersonAnim.ccbi");
    anime->addChild(f.effect->asNode());
  }
  return f;
}

// Polls the two countdowns and closes an open reward panel as soon as the map is dragged.
void OceanTrainPage::onExecute(host::PageContainer& c) {
  host::TimeCalculator& timers = layer_.host().timers();
  fl::Common* common = layer_.module<fl::Common>();
  if (timers.hasKey(kRecoverKey)) {
    if (common)
      common->updateTimeWithKeyAndFormatFunc(&c, kRecoverKey, "mCountdown",
                                             [](double s) { return fl::Common::secondsToHHMMSS(s); });
    if (timers.getTimeLeft(kRecoverKey) <= 0) {
      // Removed before asking: a finished timer left in place would send the request again on
      // every execute until the answer came.
      timers.removeTimeCalcultor(kRecoverKey);
      getOceanUserInfoHandle();
    }
  }
  if (timers.hasKey(kResetKey) && timers.getTimeLeft(kResetKey) <= 0) {
    timers.removeTimeCalcultor(kResetKey);
    getOceanPageInfoHandle();
  }
  if (showBottomVisible || showTopVisible) {
    host::ScrollView* sv = c.getVarScrollView("mSV");
    auto* motion = dynamic_cast<host::ScrollMotion*>(sv);
    if (motion && motion->isDragging()) onExitTopOrBottomPage(c);
  }
}

void OceanTrainPage::declareAnswers() {
  // What an answer says of the player (dice, gold, laps, the train's square,
  // the barrier, rewards) is taken once, whichever page stands; the board
  // shows it on the visit that asked.
  page_->answers()
      .on<pb::OPGetUserInfoRet>(OP_pb::OPCODE_OCEANTRAIN_GET_USERINFO_RET_S,
                                [this](host::PageContainer& c, const pb::OPGetUserInfoRet& m) { showUserinfo(c, m); })
      .records([this](const pb::OPGetUserInfoRet& m) { recordUserinfo(m); })
      .on<pb::OPGetPageInfoRet>(OP_pb::OPCODE_OCEANTRAIN_GET_PAGEINFO_RET_S,
                                [this](host::PageContainer& c, const pb::OPGetPageInfoRet& m) { onPageInfo(c, m); })
      .records([this](const pb::OPGetPageInfoRet& m) {
        // Only this answer sets the barrier here. The page info inside a dice answer goes through
        // recordPageInfo alone, so the roll is still judged against the barrier that stood when it
        // was made; the new one is taken on arrival, in showDiceReward.
        recordPageInfo(m);
        info_.barrierType = m.barriertype();
        // A lap price the answer leaves out stays as it was: 0 would make the lap look free.
        if (m.has_onecirclegold()) info_.oneCircleGold = m.onecirclegold();
      })
      .on<pb::OPDoDiceRet>(OP_pb::OPCODE_OCEANTRAIN_DO_DICE_RET_S,
                           [this](host::PageContainer& c, const pb::OPDoDiceRet& m) { getDiceRet(c, m); })
      .records([this](const pb::OPDoDiceRet& m) {
        // A roll can pay twice, for the tile it ends on and for a lap it completes. Both are
        // booked on receipt, so the popups later only show them and a player who leaves in
        // mid-move loses nothing.
        if (fl::DropManager* drops = layer_.module<fl::DropManager>()) {
          if (m.diceresult().has_rewards()) drops->gotRewards(m.diceresult().rewards());
          if (m.has_circlereward() && m.circlereward().has_finishedreward())
            drops->gotRewards(m.circlereward().finishedreward());
        }
        recordPageInfo(m.pageinfo());
      })
      .on<pb::OPBuyDiceRet>(OP_pb::OPCODE_OCEANTRAIN_BUY_DICE_RET_S,
                            [this](host::PageContainer& c, const pb::OPBuyDiceRet& m) { showUserinfo(c, m.userinfo()); })
      .records([this](const pb::OPBuyDiceRet& m) { recordUserinfo(m.userinfo()); })
      .on<pb::OPOneCircleRet>(OP_pb::OPCODE_OCEANTRAIN_ONECIRCLE_S,
                              [this](host::PageContainer& c, const pb::OPOneCircleRet& m) { getOceanOneCircleInfoRet(c, m); })
      .records([this](const pb::OPOneCircleRet& m) {
        if (m.has_currentcircle()) info_.currentCircle = m.currentcircle();
        PlayerTotals totals;
        if (m.has_goldcoin()) totals.gold = m.goldcoin();
        applyTotals(layer_, totals);
        if (m.has_rewards())
          if (fl::DropManager* drops = layer_.module<fl::DropManager>()) drops->gotRewards(m.rewards());
      });
}

// Two popups drive the move by closing: the dice popup starts it, and the lap reward popup resumes
// it. The flag and the tile test keep a reward popup closed at any other time from starting a
// move; an unset position does not equal 0 either.
void OceanTrainPage::onReceiveMessage(host::PageContainer& c) {
  const auto popped = fl::pages::poppedPage(c);
  if (!popped) return;
  if (*popped == OceanTrainPopups::kDice) return doResultRice(c);
  if (*popped == OceanTrainPopups::kCircle && showCircleRewardPage && info_.trainPosCount == 0) {
    // Cleared before moveMap, because step would otherwise find the train still on tile 0 with its
    // lap reward and pause again.
    showCircleRewardPage = false;
    moveMap();
  }
}

// --- requests and answers

void OceanTrainPage::getOceanUserInfoHandle() {
  pb::OPGetUserInfo m;
  m.set_version(1);
  fl::pages::ask(layer_, page_->answers(), OP_pb::OPCODE_OCEANTRAIN_GET_USERINFO_RET_S,
                 OP_pb::OPCODE_OCEANTRAIN_GET_USERINFO_C, m, true);
}

void OceanTrainPage::getOceanPageInfoHandle() {
  pb::OPGetPageInfo m;
  m.set_version(1);
  fl::pages::ask(layer_, page_->answers(), OP_pb::OPCODE_OCEANTRAIN_GET_PAGEINFO_RET_S,
                 OP_pb::OPCODE_OCEANTRAIN_GET_PAGEINFO_C, m, true);
}

// The order matters: refreshPageInfoRet gives the train its tile, and both the guard's place and
// the facing are worked out from that tile.
void OceanTrainPage::onPageInfo(host::PageContainer& c, const pb::OPGetPageInfoRet& m) {
  refreshPageInfoRet(c, m);
  fl::pages::setLabelIfAny(layer_, c, "mStoneNum", std::to_string(info_.oneCircleGold));
  showBarrierTips();
  updateFacing();
}

void OceanTrainPage::recordPageInfo(const pb::OPGetPageInfoRet& m) {
  if (m.has_circlecount()) info_.currentCircle = m.circlecount();
  // Kept apart from trainPosCount: this is where the server has the train, while the drawn train
  // may still be steps behind. arrive brings the two together.
  info_.resetPosition = m.position();
  recordUserinfo(m.userinfo());
}

void OceanTrainPage::refreshPageInfoRet(host::PageContainer& c, const pb::OPGetPageInfoRet& m) {
  // The train is drawn where the first page info of the board puts it; later
  // ones only move where the move's end snaps it to.
  if (!info_.trainPosCount) info_.trainPosCount = m.position();
  showUserinfo(c, m.userinfo());
  refreshPage(c);
  refreshTopAndBottemInfo(c);
}

void OceanTrainPage::recordUserinfo(const pb::OPGetUserInfoRet& m) {
  host::TimeCalculator& timers = layer_.host().timers();
  // The recovery countdown starts only below the dice limit; at the limit, showUserinfo puts the
  // limit text in its label instead.
  if (m.dicecount() < MaxLimitDice && m.countdown_recover() > 0) timers.createTimeCalcultor(kRecoverKey, m.countdown_recover());
  if (m.countdown_crossweek() > 0) timers.createTimeCalcultor(kResetKey, m.countdown_crossweek());
  info_.caseId = m.caseid();
  if (m.has_dicecount()) info_.luckDiceCount = m.dicecount();
  PlayerTotals totals;
  if (m.has_goldcoin()) totals.gold = m.goldcoin();
  applyTotals(layer_, totals);
}

void OceanTrainPage::showUserinfo(host::PageContainer& c, const pb::OPGetUserInfoRet& m) {
  if (m.dicecount() >= MaxLimitDice)
    fl::pages::setLabel(layer_, c, "mCountdown", fl::pages::str(layer_, "@OceanDiceLimit"));
  // Drawn from info_ rather than from the answer, so an answer without a dice count shows the last
  // known number, not 0.
  fl::pages::setLabel(layer_, c, "mStartNum", std::to_string(info_.luckDiceCount));
}

// --- board

void OceanTrainPage::refreshCircleNum(host::PageContainer& c) {
  // Two labels, tens and units: 7 laps show as 0 and 7, 37 as 3 and 7. From 100 on, the first
  // label takes two digits. An unknown count shows as 00.
  const int laps = info_.currentCircle.value_or(0);
  fl::pages::setLabel(layer_, c, "mCircleNum1", std::to_string(laps / 10));
  fl::pages::setLabel(layer_, c, "mCircleNum2", std::to_string(laps % 10));
}

// Gives a tile's position on the map and its height, or nothing when the map is not built or has
// no such sprite.
std::optional<std::pair<host::Point, float>> OceanTrainPage::tile(int t) const {
  host::Sprite* s = map_ ? map_->getVarSprite("mPlatForm" + std::to_string(t)) : nullptr;
  if (!s) return std::nullopt;
  return std::make_pair(s->getPosition(), s->getContentSize().height);
}

// The way to the next tile decides the facing; if either tile is missing, the train faces up.
FaceDirection OceanTrainPage::faceAt(int t) const {
  auto here = tile(t), next = tile(nextTile(t));
  return here && next ? faceBetween(here->first, next->first) : Face_Up;
}

// Puts the train at rest on its tile: sets the map's figure there, scrolls the tile into view and
// swaps the page's figure for the map's. Without a known position or tile everything stays as it
// was.
void OceanTrainPage::resetMapOffset(host::PageContainer& c) {
  if (!info_.trainPosCount) return;
  auto at = tile(*info_.trainPosCount);
  if (!at) {
    layer_.log(std::string(kName) + ": the map has no tile " + std::to_string(*info_.trainPosCount));
    return;
  }
  const auto [p, h] = *at;
  // The figure sits two thirds of the tile's height below the tile's position: for a tile at y 800
  // with height 90, at 740.
  if (heads_[1].person) heads_[1].person->asNode()->setPosition({p.x, p.y - 2 * h / 3});
  if (host::ScrollView* sv = c.getVarScrollView("mSV"))
    sv->setContentOffset({kTileInView.x - p.x, kTileInView.y - p.y});
  fl::pages::setVisible(layer_, c, "mPerson", false);
  if (map_) fl::pages::setVisible(layer_, *map_, "mPersition", true);
}

void OceanTrainPage::refreshPage(host::PageContainer& c) {
  refreshCircleNum(c);
  resetMapOffset(c);
}

// Fills the tier panel and the lap panel for the current case. The two are independent: a missing
// level row leaves the tier panel alone, but the laps are still written. At most two row rewards
// and six laps have a place on the page; extra ones are ignored.
void OceanTrainPage::refreshTopAndBottemInfo(host::PageContainer& c) {
  const LevelRow* row = table_ ? table_->levelRowOf(info_.caseId) : nullptr;
  if (!row) {
    layer_.log(std::string(kName) + ": no level row for case " + std::to_string(info_.caseId) +
               "; the tier panel stays as it is");
  } else {
    const std::string* texts[] = {&row->ALVDes, &row->BLVDes, &row->CLVDes, &row->DLVDes, &row->OtherLVDes};
    for (int i = 0; i < 5; ++i) fl::pages::setLabel(layer_, c, "mAwardDescription" + std::to_string(i + 1), *texts[i]);
    host::ResManager& res = layer_.host().resources();
    fl::Common* common = layer_.module<fl::Common>();
    const char* sprites[] = {"mRewardPic", "mRewardPic2"};
    const char* frames[] = {"mRewardPicBtn", "mRewardPicBtn2"};
    const char* names[] = {"mRewardPicName", "mRewardPicName2"};
    for (std::size_t i = 0; i < 2 && i < row->rewardlist.size(); ++i) {
      const TrainReward& r = row->rewardlist[i];
      auto d = res.getResInfoByTypeAndId(r.itemType, r.itemId, r.count);
      if (!d) continue;
      const int main = res.getResMainType(r.itemType);
      if (host::Sprite* pic = c.getVarSprite(sprites[i])) {
        pic->setTexture(d->icon());
        // Some resource types are drawn at three times the stored scale: 0.5 becomes 1.5. Setting
        // the scale each time also brings the picture back down when a smaller kind follows a
        // large one.
        pic->setScale(rewardPicScale_ * (fl::Common::checkRewardScale(main) ? 3.0f : 1.0f));
        if (common) {
          common->addSeedIcon(host::Value(r.itemType), host::Value(r.itemId), pic);
          common->addSoulIcon(main, pic);
        }
      }
      if (common) common->setFrameQuality(c.getVarMenuItemImage(frames[i]), host::Value(d->quality()));
      fl::pages::setLabel(layer_, c, names[i], d->name());
    }
  }
  if (!table_) return;
  const auto laps = table_->filterCaseReward(info_.caseId);
  host::ResManager& res = layer_.host().resources();
  for (std::size_t i = 0; i < 6 && i < laps.size(); ++i) {
    const std::string k = std::to_string(static_cast<int>(i) + 1);
    fl::pages::setLabel(layer_, c, "mCircle" + k, laps[i].circleDes);
    // A lap without rewards gets its title but leaves its content label untouched. Otherwise only
    // the first reward is shown, as name*count.
    if (laps[i].rewardlist.empty()) continue;
    const TrainReward& r = laps[i].rewardlist.front();
    if (auto d = res.getResInfoByTypeAndId(r.itemType, r.itemId, r.count))
      fl::pages::setLabel(layer_, c, "mCircleContent" + k, d->name() + "*" + std::to_string(r.count));
  }
}

void OceanTrainPage::onExitTopOrBottomPage(host::PageContainer& c) {
  showBottomVisible = showTopVisible = false;
  fl::pages::setVisible(layer_, c, "mDescriptionNode", false);
  fl::pages::setVisible(layer_, c, "mCircleContentNode", false);
  // The two arrows rest in opposite directions: closed is 180 for mCircleBtn and 0 for mRewardBtn.
  // The toggles below follow the same convention.
  if (host::Node* b = c.getVarNode("mCircleBtn")) b->setRotation(180);
  if (host::Node* b = c.getVarNode("mRewardBtn")) b->setRotation(0);
}

// Toggles its own panel and closes the other, so the two are not open together.
// showTopCircleRewardPage mirrors it.
void OceanTrainPage::showBottomCircleRewardPage(host::PageContainer& c) {
  showBottomVisible = !showBottomVisible;
  showTopVisible = false;
  fl::pages::setVisible(layer_, c, "mCircleContentNode", false);
  fl::pages::setVisible(layer_, c, "mDescriptionNode", showBottomVisible);
  if (host::Node* b = c.getVarNode("mCircleBtn")) b->setRotation(180);
  if (host::Node* b = c.getVarNode("mRewardBtn")) b->setRotation(showBottomVisible ? 180 : 0);
}

void OceanTrainPage::showTopCircleRewardPage(host::PageContainer& c) {
  showBottomVisible = false;
  fl::pages::setVisible(layer_, c, "mDescriptionNode", false);
  showTopVisible = !showTopVisible;
  fl::pages::setVisible(layer_, c, "mCircleContentNode", showTopVisible);
  if (host::Node* b = c.getVarNode("mCircleBtn")) b->setRotation(showTopVisible ? 0 : 180);
  if (host::Node* b = c.getVarNode("mRewardBtn")) b->setRotation(0);
}

void OceanTrainPage::showReward(host::PageContainer& c, std::size_t index) {
  onExitTopOrBottomPage(c);
  const LevelRow* row = table_ ? table_->levelRowOf(info_.caseId) : nullptr;
  if (!row || index >= row->rewardlist.size()) return;
  if (fl::Common* common = layer_.module<fl::Common>())
    common->showResInfo(row->rewardlist[index].itemType, row->rewardlist[index].itemId);
}

void OceanTrainPage::onShowHelpPage(host::PageContainer& c) {
  onExitTopOrBottomPage(c);
  fl::pages::showTableHelp(layer_, "OceanTrainHelp", "@Explanation");
}

// Announces the barrier and sets the guard in front of the train. With neither barrier type set it
// does nothing, and it does not remove a guard already there; removeGuard does that.
void OceanTrainPage::showBarrierTips() {
  if (info_.barrierType == BARRIER_TYPE_EVEN) {
    showRodPage(RodType_OnlyEvent, std::nullopt);
    placeGuard();
  } else if (info_.barrierType == BARRIER_TYPE_SINGLE) {
    showRodPage(RodType_OnlySingle, std::nullopt);
    placeGuard();
  }
}

void OceanTrainPage::showRodPage(int type, std::optional<std::vector<fl::RewardItem>> rewards) {
  if (!popups_) return;
  popups_->PopupOceanTrainRod(type, std::move(rewards));
}

// Sets the guard on the tile after the train's. The holder is emptied first, so repeated calls do
// not stack guards.
void OceanTrainPage::placeGuard() {
  host::Node* holder = map_ ? map_->getVarNode(kGuardNode) : nullptr;
  if (!holder || !info_.trainPosCount) return;
  holder->removeAllChildren();
  guard_spine_ = layer_.host().spines().create("pet/", "Pet_sp_Grumbo");
  if (!guard_spine_) return;
  guard_spine_->runAnimation(1, "attack", -1);
  holder->addChild(guard_spine_->node());
  const FaceDirection face = faceAt(*info_.trainPosCount);
  if (auto ahead = tile(nextTile(*info_.trainPosCount))) {
    const auto [p, h] = *ahead;
    // Shifts the guard along y by facing: with a tile height of 90 it stands 60 below the tile's
    // position, but 18 above it when the train faces down.
    const float f = face == Face_Down ? -0.3f : 1.0f;
    holder->setPosition({p.x, p.y - 2 * h / 3 * f});
  }
  guard_spine_->node()->setScaleY(0.5f);
  // A negative x scale mirrors the figure, here for a train facing right.
  guard_spine_->node()->setScaleX(face == Face_Right ? -0.5f : 0.5f);
}

void OceanTrainPage::removeGuard() {
  if (host::Node* holder = map_ ? map_->getVarNode(kGuardNode) : nullptr) holder->removeAllChildren();
  guard_spine_.reset();
}

// Replaces the skeleton in both figures, so the swap between them at the start and end of a move
// does not change the train's direction. It reads the tile already reached, so the train turns
// towards the one after it.
void OceanTrainPage::updateFacing() {
  if (!info_.trainPosCount) return;
  const FaceDirection face = faceAt(*info_.trainPosCount);
  for (Figure& f : heads_) {
    host::Node* body = f.person ? f.person->getVarNode("mPerson") : nullptr;
    if (!body) continue;
    body->removeAllChildren();
    f.skeleton = drawFigure(layer_, face);
    if (f.skeleton) body->addChild(f.skeleton->node());
  }
}

// --- rolls

void OceanTrainPage::onStart(host::PageContainer& c) {
  onExitTopOrBottomPage(c);
  if (!popups_) return;
  // With a die left, the roll is sent at once as unpaid; at zero, the popup asks first and its
  // callback sends a paid roll.
  if (info_.luckDiceCount > 0) return popups_->sendMsgForDice(false, std::nullopt);
  popups_->PopupOceanTrainConsumeDice(
      costCommonDiceGold, [this] { popups_->sendMsgForDice(true, std::nullopt); }, 1);
}

void OceanTrainPage::onChooseControlDice(host::PageContainer& c) {
  onExitTopOrBottomPage(c);
  if (popups_) popups_->PopupOceanTrainChooseRice();
}

void OceanTrainPage::getDiceRet(host::PageContainer& c, const pb::OPDoDiceRet& m) {
  // A roll answered again while its dice still shows turns the open dice to
  // the new face: pushed again, the popup would close first, and that close
  // would start a move while the popup opened anew starts another.
  host::MainFrame& frame = layer_.host().mainFrame();
  if (frame.isPageShowing(OceanTrainPopups::kDice)) {
    if (host::PageContainer* dice = frame.getPageContainer(OceanTrainPopups::kDice))
      fl::pages::setSprite(layer_, *dice, "mDice", "mainScene/Dice_C_0" + std::to_string(m.number()) + ".png");
  } else if (popups_) {
    popups_->PopupOceanTrainDiceAnimation(m.number());
  }
  // Held until the dice popup closes, since doResultRice gets no answer of its own and reads the
  // number from here.
  lastRoll_ = m;
  info_.diceReward = m.diceresult();
  // Cleared first, so that a lap reward from an earlier roll cannot pause this one on tile 0.
  info_.circleReward.reset();
  if (m.has_circlereward()) info_.circleReward = m.circlereward();
  // The train does not jump ahead here: trainPosCount is already set, so the board is redrawn on
  // the old tile while resetPosition holds the new one.
  refreshPageInfoRet(c, m.pageinfo());
}

void OceanTrainPage::doResultRice(host::PageContainer& c) {
  if (!lastRoll_) return;
  const int rolled = lastRoll_->number();
  bool passes = true;
  // The two barrier types pass on opposite results of the same test, and without a barrier every
  // roll passes. A roll that fails ends here with the lose popup: the train stays on its tile and
  // the guard remains.
  if (info_.barrierType == BARRIER_TYPE_SINGLE) passes = !judageAnumberisSingle(rolled);
  if (info_.barrierType == BARRIER_TYPE_EVEN) passes = judageAnumberisSingle(rolled);
  if (!passes) return showRodPage(RodType_Lose, std::nullopt);
  if (info_.barrierType != BARRIER_TYPE_NONE) removeGuard();
  startMoveMap(c, rolled);
}

// --- moves

void OceanTrainPage::after(double seconds, std::function<void()> fn) {
  if (!shown_) return;
  shown_->asNode()->runAction(Action::sequence({Action::delay(seconds), Action::callFunc(guard_.wrap(std::move(fn)))}));
}

// An empty reward list counts as no lap reward, so passing tile 0 then does not interrupt the
// move.
bool OceanTrainPage::lapRewardPending() const {
  return info_.circleReward && info_.circleReward->finishedreward().reward_size() > 0;
}

void OceanTrainPage::startMoveMap(host::PageContainer& c, int steps) {
  info_.moveAheadCount = steps;
  // The player may have scrolled the map while at rest; this brings the train's tile back into
  // view before the fixed figure takes over.
  refreshPage(c);
  showCircleRewardPage = true;
  moveMap();
}

// Starts a move and also resumes one after the lap popup, which is why it blocks touches again:
// showCircleReward lifted them so that the popup could be closed.
void OceanTrainPage::moveMap() {
  if (!shown_) return;
  touch_.block(layer_);
  fl::pages::setVisible(layer_, *shown_, "mPerson", true);
  if (map_) fl::pages::setVisible(layer_, *map_, "mPersition", false);
  step();
}

// Moves one tile and schedules what follows. A roll of 3 makes three passes, with left at 2, 1 and
// 0, and the last leads to arrive. If a lap reward pauses the move with 2 left, closing the popup
// runs two more passes. If the roll ends exactly on tile 0, the resumed pass moves nothing, left
// becomes -1, and arrive still follows.
void OceanTrainPage::step() {
  if (!shown_ || !info_.trainPosCount) return;
  if (info_.moveAheadCount > 0) {
    const int from = *info_.trainPosCount, to = nextTile(from);
    auto a = tile(from), b = tile(to);
    host::ScrollView* sv = shown_->getVarScrollView("mSV");
    if (sv && a && b) {
      // The offset one tile on from where the move started: the map has been
      // set on the train's tile and touches are blocked, so this is the current
      // offset moved by the step, without the drift of a scroll not yet done.
      const host::Point target{kTileInView.x - b->first.x, kTileInView.y - b->first.y};
      if (auto* motion = dynamic_cast<host::ScrollMotion*>(sv))
        motion->setContentOffsetInDuration(target, static_cast<float>(delayTime));
      else
        sv->setContentOffset(target);
    }
    // Advanced as the slide begins, not when it ends, and even if a tile or the scroll view is
    // missing, so the count of steps stays right without the animation.
    info_.trainPosCount = to;
  }
  const int left = --info_.moveAheadCount;
  if (showCircleRewardPage && info_.trainPosCount == 0 && lapRewardPending()) {
    // Half a second more than a normal step, so the train is seen standing on tile 0 before the
    // popup covers it.
    after(delayTime + 0.5, [this] {
      updateFacing();
      showCircleReward();
    });
  } else if (left > 0) {
    after(delayTime, [this] {
      updateFacing();
      step();
    });
  } else {
    after(delayTime, [this] {
      updateFacing();
      arrive();
    });
  }
}

void OceanTrainPage::arrive() {
  if (!shown_) return;
  // The move is over: a big tile reward's popup, closed on tile 0, resumes nothing.
  showCircleRewardPage = false;
  if (heads_[1].effect && info_.diceReward)
    heads_[1].effect->runAnimation(arrivalTimeline(info_.diceReward->rewardtype()));
  // Shown while trainPosCount still holds the tile the steps reached; only then does the server's
  // position replace it and the map snap there. Normally both are the same tile.
  showDiceReward();
  info_.trainPosCount = info_.resetPosition;
  resetMapOffset(*shown_);
  touch_.lift(layer_);
}

void OceanTrainPage::showCircleReward() {
  if (!info_.circleReward) {
    showCircleRewardPage = false;
    return step();
  }
  const auto& finished = info_.circleReward->finishedreward();
  if (finished.has_errorcode()) {
    // Nothing would resume a move paused for a popup that does not open: it
    // goes on at once, and the arrival frees the touches.
    layer_.host().messageBox().Msg_Box_Lan("@GetRewardError");
    showCircleRewardPage = false;
    step();
    return;
  }
  touch_.lift(layer_);
  if (popups_)
    popups_->PopupOceanTrainCircleReward(fl::Common::rewardItems(finished.reward()), info_.currentCircle.value_or(0));
}

// Picks how to show the tile's result, and the order decides: a TYPE_S or TYPE_A reward takes the
// large popup even if a barrier is also set; otherwise a barrier is announced; other kinds get the
// small reward popup, and TYPE_NONE shows nothing.
void OceanTrainPage::showDiceReward() {
  if (!info_.diceReward) return;
  const pb::DiceResult& d = *info_.diceReward;
  if (d.rewards().has_errorcode()) {
    layer_.host().messageBox().Msg_Box_Lan("@GetRewardError");
    return;
  }
  info_.barrierType = d.barriertype();
  const int kind = d.rewardtype();
  auto rewards = fl::Common::rewardItems(d.rewards().reward());
  if (kind == TYPE_S || kind == TYPE_A) {
    if (popups_) popups_->PopupOceanTrainCircleReward(std::move(rewards), info_.currentCircle.value_or(0));
  } else if (kind == TYPE_HINDER || info_.barrierType != BARRIER_TYPE_NONE) {
    showBarrierTips();
  } else if (kind != TYPE_NONE) {
    showRodPage(RodType_Reward, std::move(rewards));
  }
}

// --- the one-tap lap

void OceanTrainPage::onCircleStart(host::PageContainer&) {
  const std::int64_t gold = layer_.host().serverData().getUserBasicInfo().goldcoins();
  // Gold equal to the price is enough: a price of 300 is refused at 299 and goes on at 300.
  if (info_.oneCircleGold > gold) {
    layer_.host().messageBox().Msg_Box_Lan("@BUYNotEnoughRMB");
    return;
  }
  fl::DecisionPageSmall* decision = layer_.module<fl::DecisionPageSmall>();
  if (!decision) return;
  const std::string text =
      replaceAll(fl::pages::str(layer_, "@SeaShellPagePickConfirm"), "#v1#", std::to_string(info_.oneCircleGold));
  decision->show(text, guard_.wrap([this](bool yes) {
    if (!yes) return;
    pb::OPOneCircle m;
    m.set_version(1);
    fl::pages::ask(layer_, page_->answers(), OP_pb::OPCODE_OCEANTRAIN_ONECIRCLE_S, OP_pb::OPCODE_OCEANTRAIN_ONECIRCLE_C, m,
                   true);
  }));
}

// Touches the lap number but not the train's tile: a full lap ends where it began. The rewards
// were already booked by the records callback and are only carried along here to be shown.
void OceanTrainPage::getOceanOneCircleInfoRet(host::PageContainer& c, const pb::OPOneCircleRet& m) {
  refreshCircleNum(c);
  std::vector<fl::RewardItem> rewards;
  if (m.has_rewards()) rewards = fl::Common::rewardItems(m.rewards().reward());
  runLapAnimation(c, std::move(rewards));
}

void OceanTrainPage::runLapAnimation(host::PageContainer& c, std::vector<fl::RewardItem> rewards) {
  host::Node* lap = c.getVarNode("mTrainAnim");
  fl::pages::setVisible(layer_, c, "mTrainAnimNode", true);
  touch_.block(layer_);
  // Runs after the last leg, or at once if the lap node is missing, so the touch block is lifted
  // on both paths.
  auto finish = [this, rewards = std::move(rewards)] {
    touch_.lift(layer_);
    if (shown_) fl::pages::setVisible(layer_, *shown_, "mTrainAnimNode", false);
    showClaimedRewards(layer_, rewards, "@RewardTitle", "@RewardMsgContent");
  };
  if (!lap) return finish();
  const host::Point home = lap->getPosition();
  auto reskin = [this, lap](host::Point to, const char* skeleton) {
    lap->setPosition(to);
    lap->removeAllChildren();
    lapTrain_ = trainSkeleton(layer_, skeleton);
    if (lapTrain_) lap->addChild(lapTrain_->node());
  };
  // Down, across to the right, and down again onto its starting point; each
  // leg starts when the one before it ends.
  auto* eased = dynamic_cast<host::EasedMotion*>(lap);
  auto move = [this, lap, eased](double seconds, host::Point by, float rate, bool in, std::function<void()> then) {
    auto next = guard_.wrap(std::move(then));
    // Without eased motion the same leg runs at constant speed: rate and in are ignored, but
    // duration, distance and follow-up stay the same.
    if (eased) return eased->runEasedMoveBy(seconds, by, rate, in, next);
    lap->runAction(Action::sequence({Action::moveBy(seconds, by), Action::callFunc(next)}));
  };
  // From home {369, 610} the train drops to {369, 130}, reappears at {-111, 610}, crosses to {849,
  // 610}, reappears at {369, 1090} and drops back to {369, 610}. The legs take 1.5, 3 and 1.5
  // seconds. The offsets must cancel out, because the next lap takes its home from where this one
  // ends.
  move(1.5, {0, -480}, 1.5f, true, [move, reskin, home, finish = std::move(finish)]() mutable {
    reskin({home.x - 480, home.y}, "Train_Side");
    move(3.0, {960, 0}, 0.67f, false, [move, reskin, home, finish = std::move(finish)]() mutable {
      reskin({home.x, home.y + 480}, "Train_Fron");
      move(1.5, {0, -480}, 0.67f, false, std::move(finish));
    });
  });
}

}  // namespace events
