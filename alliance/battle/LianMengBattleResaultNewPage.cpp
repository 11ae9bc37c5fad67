/*
 * Shows a running alliance battle turn by turn: scores, fighters, kill ranking, progress bar and
 * the clock to the end. Entering builds the cells and nodes, then sets the model's
 * RefreshLianMengBattle flag. countReliveTime, run on entry and on every frame, consumes that flag
 * and calls sendPackageByHM to draw the turn. That draw fills the cells and pushes timeline rows
 * onto four queues, which the execute hook advances. InBattleResultPage in the model decides
 * whether a fight record may open the fight view, so the ways in and out of the page must keep it
 * right.
 */
#include "alliance/battle/LianMengBattleResaultNewPage.h"

#include <algorithm>
#include <cmath>

#include "OP_League_pb.pb.h"
#include "OP_pb.pb.h"
#include "UserBattle_pb.pb.h"
#include "alliance/battle/LianMengBattleConfirmPage.h"
#include "framework/common/LuaCompat.h"
#include "alliance/totems/LianMengTotemRob.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Main.h"

namespace alliance {

namespace {

// Rounds down, so 59.9 seconds left read as 59. Zero, negative and not-a-number input fails the
// test and gives 0.
int wholeSeconds(double left) { return left > 0 ? fl::toIntegerClamped<int>(std::floor(left)) : 0; }

}  // namespace

// The amount goes behind the words whatever the status, so a status outside the three known ones
// yields just the amount and the percent sign. withLead adds an opening phrase in the two
// restraint cases; NORESTRAINT has none. For RESTRAINED with an amount of 15 and no lead, the
// parts are @Attack, @byRestraintStr2 and 15%.
std::string restraintText(fl::FeatureLayer& layer, int status, const std::string& restraintNum, bool withLead) {
  std::string words;
  if (status == restraintRelationship::RESTRAINT)
    words = (withLead ? fl::pages::str(layer, "@restraintStr1") : "") + fl::pages::str(layer, "@Attack") +
            fl::pages::str(layer, "@restraintStr2");
  else if (status == restraintRelationship::RESTRAINED)
    words = (withLead ? fl::pages::str(layer, "@byRestraintStr1") : "") + fl::pages::str(layer, "@Attack") +
            fl::pages::str(layer, "@byRestraintStr2");
  else if (status == restraintRelationship::NORESTRAINT)
    words = fl::pages::str(layer, "@Attack") + fl::pages::str(layer, "@restraintStr2");
  // An amount that is no number reads as none.
  const std::string amount = fl::numberToText(restraintAmount(restraintNum).value_or(0));
  return withoutUnderscores(words + amount + "%");
}

LianMengBattleResaultNewPage::LianMengBattleResaultNewPage(fl::FeatureLayer& layer) : BattlePage(layer, kName) {
  // Required before the creation hook is defined, because watching() looks this module up while
  // the page is shown.
  layer_.require(LianMengBattleConfirmPage::kName);
  // Held while the page shows the battle; entering without the model asks for none.
  answers_.onReceiver<UserBattle_pb::OPUserBattleRet>(
      OP_pb::OPCODE_USER_BATTLERET_S, [this](host::PageContainer& c) { onFightRecord(c); }, true);
  // The quit's two answers are the model's; the table keeps what a tap has on its way.
  readsRefreshBattle(answers_);
  readsJoinBattle(answers_);
  // Without the model no press does anything.
  auto withModel = [this](auto f) {
    // The model is looked up at each press, so the handlers keep no pointer to it. f is captured
    // by value because withModel's own parameter is gone when a press comes.
    return [this, f](host::PageContainer& c) {
      if (LianMeng* m = layer_.module<LianMeng>()) f(*m, c);
    };
  };
  presses_
      .close("onAllReject", withModel([this](LianMeng& m, host::PageContainer&) {
               m.InBattleResultPage = false;
               fl::pages::changePageNow(layer_, "LianMengPage");
             }))
      .on("onRevertLM", withModel([this](LianMeng&, host::PageContainer&) { onQuit(); }))
      .on("onLMBV", withModel([this](LianMeng& m, host::PageContainer&) {
            m.InBattleResultPage = false;
            fl::pages::changePageNow(layer_, "LianMengBattleDistributionPage");
          }))
      .on("onLM", withModel([this](LianMeng&, host::PageContainer& c) { onDispatch(c); }))
      .on("onLMBRHelp", withModel([this](LianMeng& m, host::PageContainer&) {
            layer_.host().board().setField("LianMengHelpType", host::Value(4));
            fl::pages::changePageNow(layer_, "LianMengHelpPage");
            m.InBattleResultPage = false;
          }));
  defineCreationHook(lifeCycle());
}

// A missing match page counts as not watching: the player's own result is then shown and
// onDispatch accepts presses.
bool LianMengBattleResaultNewPage::watching() {
  auto* match = layer_.module<LianMengBattleConfirmPage>();
  return match && match->watching();
}

fl::LifeCycle LianMengBattleResaultNewPage::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .execute([this](host::PageContainer& c) {
        // The queues advance before countReliveTime, so rows pushed by this frame's redraw get
        // their first runTask on the next frame.
        for (BattleTaskQueue* q :
             {&attacterListContentArray, &defencerListContentArray, &loadListContentArray, &bubbleListContentArray})
          q->runTask(layer_.host().gamePrecedure().getFrameTime());
        countReliveTime(c);
      })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .message([this](host::PageContainer& c) {
        const host::GameMessage* msg = c.getMessage();
        if (msg && msg->getTypeId() == host::MSG_FIGHTPAGE_EXIT) {
          // The registration made by onFightRecord ends with the one message it waited for.
          // Setting InBattleResultPage again lets the next record through; without that,
          // onFightRecord would go on dropping records.
          c.removeMessage(host::MSG_FIGHTPAGE_EXIT);
          fightShown_ = false;
          if (LianMeng* m = layer_.module<LianMeng>()) m->InBattleResultPage = true;
        }
      });
}

// --- entry and exit

void LianMengBattleResaultNewPage::initTxt() {
  // Emptied first so that a missing table leaves no rows from an earlier read. cellFor then finds
  // no cell for any fighter, and the rows stay undrawn.
  LMBattleConfig.clear();
  if (const host::TableReader* t = layer_.host().tables().getTableReader(kTable))
    LMBattleConfig = readTimelineTable(*t);
  else
    layer_.log(std::string(kName) + ": no table " + kTable + "; the turns play no show");
}

void LianMengBattleResaultNewPage::onEnter(host::PageContainer& c) {
  host::Host& h = layer_.host();
  // The lists must exist before buildNodes, because buildRow works through their facades. A list
  // that fails here is logged and its row gets no cells, while the rest of the page is still
  // built.
  if (!upperList_.make(h, c, "mScrollView0")) layer_.log(std::string(kName) + ": no mScrollView0");
  if (!lowerList_.make(h, c, "mScrollView1")) layer_.log(std::string(kName) + ": no mScrollView1");
  initTxt();
  for (const char* name : {"mFlagPic1", "mFlagPic2", "mFlagPic3"}) visible(c, name, false);
  refreshContent(c);
  buildNodes(c);
  LianMeng* m = model();
  if (!m) return;
  m->InBattleResultPage = true;
  answers_.asked(c, OP_pb::OPCODE_USER_BATTLERET_S);
  // Forces a first draw from what the model already holds, instead of waiting for the next turn.
  // The call below makes that draw at once if the finish timer is running.
  m->RefreshLianMengBattle = true;
  countReliveTime(c);
}

void LianMengBattleResaultNewPage::buildNodes(host::PageContainer& c) {
  host::Host& h = layer_.host();
  upperList_.clear();
  lowerList_.clear();
  // Makes a layout and hangs it on an anchor of the page. The result is null when either is
  // missing, so whoever uses the bubbles or the bar has to test for that. The anchor is made
  // visible only when there is something to hang on it.
  auto under = [&](const char* anchor, const char* layout) -> std::shared_ptr<host::PageContainer> {
    auto node = h.createContainer(layout);
    host::Node* parent = c.getVarNode(anchor);
    if (!node || !parent) return nullptr;
    parent->addChild(node->asNode());
    parent->setVisible(true);
    return node;
  };
  bubbleItemUp = under("mLMAniTest02", kBubble);
  bubbleItemDown = under("mLMAniTest02", kBubble);
  loadItem = under("mLMBRTexAniNode", kProgress);
  // The lower bubble points the other way.
  if (bubbleItemDown) bubbleItemDown->asNode()->setScaleY(-1);
  buildRow(upperList_, attacterListItemArray);
  buildRow(lowerList_, defencerListItemArray);
}

void LianMengBattleResaultNewPage::buildRow(fl::pages::RowList& list, Row& cells) {
  // Dropped first, so that a list without a facade does not leave cells of an earlier entry in the
  // array.
  cells = {};
  host::CCReViScrollViewFacade* facade = list.facade();
  if (!facade) return;
  host::Host& h = layer_.host();
  std::array<std::shared_ptr<host::PageContainer>, PERSONNUMPERLINE> made{};
  float w = 0, height = 0;
  for (int i = 0; i < PERSONNUMPERLINE; ++i) {
    made[static_cast<std::size_t>(i)] = h.createContainer(kCell);
    auto& cell = made[static_cast<std::size_t>(i)];
    if (!cell) continue;
    // A cell stays hidden until its first animation shows it.
    cell->registerFunctionHandler(guard_.wrap([](const std::string& event, host::PageContainer& me) {
      if (event == "luaRefreshItemView") me.asNode()->setVisible(false);
    }));
    const host::Size s = cell->asNode()->getContentSize();
    w = s.width;
    height = s.height;
  }
  for (int i = 0; i < PERSONNUMPERLINE; ++i) {
    host::CCReViSvItemData row;
    row.mID = i + 1;
    row.m_iIdx = i;
    // The cells stand side by side from the left: at a width of 120 the five start at 0, 120, 240,
    // 360 and 480, and the content set below is 600 wide. A cell that could not be made still gets
    // its row, so the others keep their places.
    row.m_ptPosition = {static_cast<float>(i) * w, 0};
    if (made[static_cast<std::size_t>(i)])
      facade->addItem(row, made[static_cast<std::size_t>(i)]);
    else
      facade->addItem(row);
  }
  if (host::ScrollView* view = list.view()) {
    view->setContentSize({w * PERSONNUMPERLINE, height});
    view->setContentOffset({0, 0});
  }
  facade->setDynamicItemsStartPosition(PERSONNUMPERLINE - 1);
  // The list may have moved the cells onto other rows: each is filed under
  // the position it shows now.
  for (auto& cell : made) {
    if (!cell) continue;
    const host::CCReViSvItemData* shown = cell->getItemDate();
    if (shown && shown->mID >= 1 && shown->mID <= PERSONNUMPERLINE) cells[static_cast<std::size_t>(shown->mID - 1)] = cell;
  }
}

void LianMengBattleResaultNewPage::onExit(host::PageContainer& c) {
  if (LianMeng* m = layer_.module<LianMeng>()) m->InBattleResultPage = false;
  // The message is registered only while fightShown_ is set, so there is something to remove only
  // then.
  if (fightShown_) c.removeMessage(host::MSG_FIGHTPAGE_EXIT);
  fightShown_ = false;
  upperList_.destroy();
  lowerList_.destroy();
  attacterListItemArray = {};
  defencerListItemArray = {};
  // The next entry makes the bubbles and the bar again.
  for (auto* node : {&bubbleItemUp, &bubbleItemDown, &loadItem}) {
    if (*node) (*node)->asNode()->removeFromParent();
    node->reset();
  }
  // Tasks left in the queues would be run at the next entry, for cells and nodes that were taken
  // down above.
  for (BattleTaskQueue* q :
       {&attacterListContentArray, &defencerListContentArray, &loadListContentArray, &bubbleListContentArray})
    q->clear();
}

// --- the part drawn on entry

void LianMengBattleResaultNewPage::refreshContent(host::PageContainer& c) {
  for (const char* name : {"mWinBMFont", "mLostBMFont", "mLMCoinWin", "mLMCoinWin1", "mLMCoinLost", "mLMCoinLost1"})
    visible(c, name, false);
  LianMeng* m = model();
  if (!m) return;
  host::VaribleManager& settings = layer_.host().settings();
  const auto& sides = m->LianmengBattleResultInfo.lianMengBattle;
  for (int i = 1; i <= 2; ++i) {
    // Index 0 is the upper side and index 1 the lower one; the scores, the people counts and the
    // final result use the same order.
    const auto& side = sides[static_cast<std::size_t>(i - 1)];
    const std::string icon = i == 1 ? "mLMBRtex1" : "mLMBRtex2";
    const std::string text = i == 1 ? "mEffectWin" : "mEffectLost";
    const std::string badge = i == 1 ? "mBadge1" : "mBadge2";
    label(c, i == 1 ? "mUpName" : "mDownName", side ? side->lianmengname() : "");
    if (host::MenuItemImage* b = c.getVarMenuItemImage(badge))
      b->setNormalImage(m->totemImage(side ? side->lianmengbuildingindex() : 0));
    if (!side) {
      // Entered before any turn arrived: no side to tell of yet.
      visible(c, icon, false);
      label(c, text, "");
      continue;
    }
    // A status outside the three leaves the icon as it was, but the text below is written in each
    // case.
    const int status = side->restraintstatus();
    if (status == restraintRelationship::RESTRAINT || status == restraintRelationship::RESTRAINED) {
      fl::pages::setSprite(layer_, c, icon,
                           settings.getSetting(status == restraintRelationship::RESTRAINT ? "LMCurbedIcon"
                                                                                         : "LMBecurbedIcon"));
      visible(c, icon, true);
    } else if (status == restraintRelationship::NORESTRAINT) {
      visible(c, icon, false);
    }
    label(c, text, restraintText(layer_, status, side->restraintnum(), false));
  }
  label(c, "mReject", fl::pages::str(layer_, "@LMHookForBattle"));
  visible(c, "mReject", true);
  visible(c, "mAllReject", true);
  // Hidden for a watcher. sendPackageByHM still writes the label's text, so this visibility alone
  // keeps it from showing.
  visible(c, "mMyResault", !watching());
  label(c, "mRevert", fl::pages::str(layer_, "@QuitBattle"));
}

// --- every frame

void LianMengBattleResaultNewPage::countReliveTime(host::PageContainer& c) {
  host::TimeCalculator& timers = layer_.host().timers();
  // Before the timer exists nothing is counted or drawn, and a refresh flag that is already set
  // waits for it.
  if (!timers.hasKey("LMBattleFinishTime")) return;
  LianMeng* m = model();
  if (!m) return;
  const int t = wholeSeconds(timers.getTimeLeft("LMBattleFinishTime"));
  const int s = t % 60;
  label(c, "mRemainingTime", battleClock(t));
  // Cleared before the draw, so that one request is drawn once. Drawing on every frame would push
  // the same timeline rows onto the queues again and again.
  if (m->RefreshLianMengBattle) {
    m->RefreshLianMengBattle = false;
    sendPackageByHM(c);
  }
  // The time to the next turn is rewritten when the second of the battle clock changes, not on
  // every frame: going from 125 to 124 seconds left, s moves from 5 to 4 and the label is set
  // once.
  if (s != lastS) {
    lastS = s;
    label(c, "mLMBRTime", fl::pages::langString(layer_, "@LMLastTime",
                                                {host::Value(wholeSeconds(timers.getTimeLeft("LMBattleNextTurnTime")))}));
  }
  // The marks are hidden on every frame and come back only once the clock has reached 0. Scores of
  // 30 and 20 then show mWinner1 and mLoser2; equal scores leave all four hidden.
  for (const char* name : {"mWinner1", "mLoser1", "mWinner2", "mLoser2"}) visible(c, name, false);
  if (t > 0) return;
  visible(c, "mWinBMFont", false);
  visible(c, "mLostBMFont", false);
  const auto& sides = m->LianmengBattleResultInfo.lianMengBattle;
  const int up = sides[0] ? sides[0]->lianmengscore() : 0;
  const int down = sides[1] ? sides[1]->lianmengscore() : 0;
  if (up > down) {
    visible(c, "mWinner1", true);
    visible(c, "mLoser2", true);
  } else if (down > up) {
    visible(c, "mLoser1", true);
    visible(c, "mWinner2", true);
  }
}

// --- one turn's answer

void LianMengBattleResaultNewPage::sendPackageByHM(host::PageContainer& c) {
  // Draws one turn from the model's result and, despite its name, sends no packet. A side that has
  // not arrived counts as score 0 and 0 people.
  LianMeng* m = model();
  if (!m) return;
  const BattleResultInfo& r = m->LianmengBattleResultInfo;
  label(c, "mLMBRSession",
        fl::pages::langString(layer_, "@LMTurnNum", {host::Value(r.leftTurnNum), host::Value(r.totalTurnNum)}));
  const auto& sides = r.lianMengBattle;
  auto score = [&](int i) { return sides[static_cast<std::size_t>(i)] ? sides[static_cast<std::size_t>(i)]->lianmengscore() : 0; };
  auto people = [&](int i) {
    return sides[static_cast<std::size_t>(i)] ? sides[static_cast<std::size_t>(i)]->personnuminbattle() : 0;
  };
  label(c, "mLMCoinWin", std::to_string(score(0)));
  label(c, "mLMCoinLost", std::to_string(score(1)));
  // Fighters left over people in the battle: 3 left of 5 reads "3/5".
  label(c, "mLMCoinWin1", std::to_string(r.attackerNumLeft) + "/" + std::to_string(people(0)));
  label(c, "mLMCoinLost1", std::to_string(r.defencerNumLeft) + "/" + std::to_string(people(1)));
  for (const char* name : {"mLMCoinWin", "mLMCoinLost", "mLMCoinWin1", "mLMCoinLost1"}) visible(c, name, true);

  for (int k = 1; k <= 3; ++k) {
    const std::string n = std::to_string(k);
    // Ranking rows beyond the answer are hidden: with two entries, rows 1 and 2 are filled and row
    // 3 disappears.
    const bool has = static_cast<std::size_t>(k) <= r.continueKillRank.size();
    if (has) {
      const auto& row = r.continueKillRank[static_cast<std::size_t>(k - 1)];
      // A badge the table lacks leaves the picture as it was.
      if (auto image = m->badgeImage(row.lianmengbadgeid())) fl::pages::setSprite(layer_, c, "mFlagPic" + n, *image);
      label(c, "mPlayerName" + n, row.playername());
      label(c, "mLMName" + n, row.lianmengname());
      label(c, "mKill" + n, fl::pages::langString(layer_, "@KillNum", {host::Value(row.killnum())}));
    }
    for (const std::string& name : {"mFlagPic" + n, "mPlayerName" + n, "mLMName" + n, "mKill" + n})
      visible(c, name, has);
  }
  label(c, "mMyResault", fl::pages::langString(layer_, "@MyResault",
                                               {host::Value(r.killPersonNum), host::Value(static_cast<double>(r.reward.count)),
                                                host::Value(r.reward.name)}));
  // Ani1 plays on each turn for as long as the dispatch is unread. onDispatch sets the status to
  // READ, after which the turns run the default timeline.
  const bool unread = m->LianMengReceiveDispatch.status == LianMengReceiveDispatchStatus::RECEIVE;
  c.runAnimation(unread ? "Ani1" : "Default Timeline");
  // The bubbles must come before the players. They show whether attacterList and defencerList hold
  // fighters, and fillRow empties those lists once it has drawn them; in the other order both
  // bubbles would always be hidden.
  playBubbleAnimation();
  playPlayerAnimation(c);
  playLoadAnimation();
}

void LianMengBattleResaultNewPage::playBubbleAnimation() {
  const LianMeng* m = layer_.module<LianMeng>();
  if (!m) return;
  const BattleResultInfo& r = m->LianmengBattleResultInfo;
  // Both bubbles play row 1 of the bubble set. Without that row they still appear and vanish with
  // their side's fighters, but no task is queued for them.
  auto set = LMBattleConfig.find(kBubbleSet);
  const TimelineRow* row = nullptr;
  if (set != LMBattleConfig.end()) {
    auto it = set->second.find(1);
    if (it != set->second.end()) row = &it->second;
  }
  const std::pair<std::shared_ptr<host::PageContainer>*, bool> bubbles[] = {{&bubbleItemUp, !r.attacterList.empty()},
                                                                            {&bubbleItemDown, !r.defencerList.empty()}};
  for (const auto& [bubble, fighters] : bubbles) {
    if (!*bubble) continue;
    if (row) bubbleListContentArray.pushTask(*row, *bubble);
    fl::pages::setVisible(layer_, **bubble, "mVisible", fighters);
  }
}

// Slot i is not simply the i-th cell: the table row keyed i names the cell through its itemId, so
// row 1 with itemId 3 puts the first fighter into the third cell. The result is null when the set,
// the row or the cell is missing, or when itemId lies outside 1 to PERSONNUMPERLINE.
host::PageContainer* LianMengBattleResaultNewPage::cellFor(Row& cells, int i) {
  auto set = LMBattleConfig.find(kCellSet);
  if (set == LMBattleConfig.end()) return nullptr;
  auto row = set->second.find(i);
  if (row == set->second.end() || row->second.itemId < 1 || row->second.itemId > PERSONNUMPERLINE) return nullptr;
  return cells[static_cast<std::size_t>(row->second.itemId - 1)].get();
}

// A null f stands for an empty place: no name, "+0" in the losing colour, no defeat mark and the
// picture for no member. For a fighter, a result other than 1 counts as lost. The cells are reused
// from turn to turn, so whatever is not written here stays from the turn before.
void LianMengBattleResaultNewPage::fillCell(host::PageContainer& cell, const LeagueStruct_battle_pb::BattleInfoList* f) {
  host::Host& h = layer_.host();
  const bool won = f && f->result() == 1;
  label(cell, "mLMBRName1", f ? f->name() : "");
  if (f) visible(cell, "mFace", true);
  label(cell, "mLMBRNum1", "+" + std::to_string(f ? f->addscore() : 0));
  if (host::Node* n = cell.getVarNode("mLMBRNum1"))
    n->setColor(h.strings().parseColor3B(h.settings().getSetting(won ? "LMWin_Color" : "LMLose_Color")));
  visible(cell, "mShengBaiNode", f && !won);
  if (!f) {
    fl::pages::setSprite(layer_, cell, "mLMBRMem4", h.settings().getSetting("LMNoMemberbg"));
  } else if (auto v = h.crewViews().disciple(f->memberitem(), true)) {
    fl::pages::setSprite(layer_, cell, "mLMBRMem4", v->iconPic);
  } else {
    layer_.log(std::string(kName) + ": no crew kind " + std::to_string(f->memberitem()) + " for a fighter");
  }
}

// Draws one side and queues its animations. Three fighters take slots 1 to 3, slots 4 and 5 are
// filled as empty places, and then the cells of the set are queued. With no fighters the method
// ends after the status text and queues nothing.
void LianMengBattleResaultNewPage::fillRow(host::PageContainer& c, bool upper) {
  LianMeng* m = layer_.module<LianMeng>();
  if (!m) return;
  // A reference, not a copy: clearing it at the end empties the list in the model itself.
  auto& list = upper ? m->LianmengBattleResultInfo.attacterList : m->LianmengBattleResultInfo.defencerList;
  Row& cells = upper ? attacterListItemArray : defencerListItemArray;
  BattleTaskQueue& queue = upper ? attacterListContentArray : defencerListContentArray;
  const std::string status = upper ? "mWinBMFont" : "mLostBMFont";
  const int n = static_cast<int>(list.size());
  // A row has room for five; more fighters are not drawn.
  for (int i = 1; i <= std::min(n, static_cast<int>(PERSONNUMPERLINE)); ++i)
    if (host::PageContainer* cell = cellFor(cells, i)) fillCell(*cell, &list[static_cast<std::size_t>(i - 1)]);
  // The upper row keeps its cells when nobody fights there.
  if (n < PERSONNUMPERLINE && (!upper || n > 0))
    for (int i = n + 1; i <= PERSONNUMPERLINE; ++i)
      if (host::PageContainer* cell = cellFor(cells, i)) fillCell(*cell, nullptr);
  if (n == 0) {
    const int stage = m->LianmengBattleInfo.battleStatus;
    if (stage == PREPARESTAGE || stage == BATTLESTAGE) {
      label(c, status, fl::pages::str(layer_, stage == PREPARESTAGE ? "@LMBattleNotStart" : "@LMNoPersonInBattle"));
      visible(c, status, true);
    } else {
      visible(c, status, false);
    }
    return;
  }
  visible(c, status, false);
  auto set = LMBattleConfig.find(kCellSet);
  // Empty places are queued along with the fighters, because a cell is invisible until its
  // animation shows it. The itemId test guards the array index, as in cellFor.
  if (set != LMBattleConfig.end())
    for (const auto& [index, row] : set->second)
      if (row.itemId >= 1 && row.itemId <= PERSONNUMPERLINE)
        if (auto& cell = cells[static_cast<std::size_t>(row.itemId - 1)]) queue.pushTask(row, cell);
  // Drawn once: a later redraw of the same answer finds the row empty.
  list.clear();
}

void LianMengBattleResaultNewPage::playPlayerAnimation(host::PageContainer& c) {
  fillRow(c, true);
  fillRow(c, false);
}

void LianMengBattleResaultNewPage::playLoadAnimation() {
  const LianMeng* m = layer_.module<LianMeng>();
  if (!m || !loadItem) return;
  host::Host& h = layer_.host();
  // A watcher's bar plays the fixed set kWatchSet; otherwise the turn's curStatus is the number of
  // the set.
  const int set = watching() ? kWatchSet : m->LianmengBattleResultInfo.curStatus;
  // An entry that is absent from the board or does not read as a number counts as 0.
  const double turnLeft =
      h.board().hasVarible("LMBattleLastTime") ? fl::toNumber(h.board().getVarible("LMBattleLastTime")).value_or(0) : 0;
  // Measured from this answer's arrival, so that every turn gets its middles.
  const double elapsed = h.gamePrecedure().getTotalTime() - m->LianmengBattleResultInfo.receivedAt;
  const auto rows = progressRows(LMBattleConfig, set, turnLeft, elapsed);
  if (rows.empty()) layer_.log(std::string(kName) + ": no progress set " + std::to_string(set));
  for (const TimelineRow* row : rows) loadListContentArray.pushTask(*row, loadItem);
}

// --- presses and packets

void LianMengBattleResaultNewPage::onQuit() {
  LianMeng* m = model();
  if (!m) return;
  // A second quit while the first is on its way changes nothing.
  if (heldBack(layer_, answers_,
               {OP_League_pb::OPCODE_LIANMENG_REFRESH_BATTLERET_S, OP_League_pb::OPCODE_LIANMENG_JOIN_BATTLERET_S}))
    return;
  // Done only for a quit that heldBack let through, so a press that is held back changes nothing.
  // The page is not left here: leavesOnItsAnswer is called only when quitBattle reports true.
  if (fl::Main* main = layer_.module<fl::Main>()) main->RemoveUpdateHandler(LianMengBattleConfirmPage::LMBattleName);
  // The quit's answers take the player to the alliance.
  if (m->quitBattle(kName, &answers_)) fl::pages::leavesOnItsAnswer(layer_);
}

void LianMengBattleResaultNewPage::onDispatch(host::PageContainer& c) {
  LianMeng* m = model();
  if (!m || watching()) return;
  auto& status = m->LianMengReceiveDispatch.status;
  // The first press on an unread dispatch marks it READ and goes on to open it; later presses find
  // READ and open it again. Any other status ends at the next line.
  if (status == LianMengReceiveDispatchStatus::RECEIVE) status = LianMengReceiveDispatchStatus::READ;
  if (status != LianMengReceiveDispatchStatus::READ) return;
  c.runAnimation("Default Timeline");
  // Cleared before the dispatch page is pushed on top, so that a fight record arriving meanwhile
  // is dropped by onFightRecord.
  m->InBattleResultPage = false;
  fl::pages::pushPageNow(layer_, "LianMengReceiveDispatchPage");
}

void LianMengBattleResaultNewPage::onFightRecord(host::PageContainer& c) {
  LianMeng* m = model();
  // The flag also works as a lock. It is cleared at the end of this method, so a second record is
  // dropped until the fight view's exit message or a new entry sets it again.
  if (!m || !m->InBattleResultPage) return;
  // The alliance keeps the last fight record of every plunder and battle.
  if (auto* rob = layer_.module<LianMengTotemRob>()) rob->fightmessage = c.getRecPacketBuffer();
  fl::pages::postShowFight(layer_, c.getRecPacketBuffer());
  // fightShown_ remembers that the exit message is registered. It prevents a second registration
  // here and tells onExit whether there is one to remove.
  if (!fightShown_) c.registerMessage(host::MSG_FIGHTPAGE_EXIT);
  fightShown_ = true;
  m->InBattleResultPage = false;
}

}  // namespace alliance
