// The trial page's levels screen: choosing a ground, the chapter strip, the
// level column with the boss at its foot, drawing the levels' states, and the
// level-info answer that moves the player on to a new chapter or ground.
#include <algorithm>

#include "FinalTrial_pb.pb.h"
#include "host/Records.h"
#include "framework/common/ListRows.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Packets.h"
#include "modes/trial/UltimateTest.h"
#include "host/ServerDateManager.h"

namespace modes {

namespace {

constexpr const char* kChapterCell = "CareerChapterButton.ccbi";
constexpr const char* kLevelCell = "UltimateTrialContent1.ccbi";
constexpr const char* kBossBlock = "UltimateTrialContent2.ccbi";
constexpr int kBossRewardSlots = 3;
constexpr float kCrewScaleFactor = 2.5f;

void setColor(host::PageContainer& c, const std::string& name, host::Color3B color) {
  if (host::Label* l = c.getVarLabelBMFont(name)) l->setColor(color);
}

}  // namespace

// --- choosing a ground

void UltimateTest::chooseGround(host::PageContainer& c, int ground) {
  // A ground asked for once until its answer: a second tap meanwhile, for it
  // or another ground, changes nothing, so the answer draws the ground it is for.
  if (!requireLevelInfo(ground)) return;
  // initScrolls builds from the chapter names and level rows of the chosen ground, so the three
  // filters run before it. They run only once the request has gone out; a refused one leaves the
  // page as it was.
  trialLevelsFilter(ground);
  chaptersNameFilter(ground);
  currentChapterFilter(1);
  controlViewVisible(c, 2);
  initScrolls(c);
  currentChapterId = 1;
}

// Returns what ask reports, and chooseGround takes false as a sign to change nothing. The answer
// arrives later in onLevelInfo, which fills in the states the freshly built cells still lack.
bool UltimateTest::requireLevelInfo(int ground) {
  FinalTrial_pb::OPFinalTrialCareerInfo m;
  m.set_adventureid(ADVENTURE_ID);
  m.set_battlefieldlevel(ground);
  return fl::pages::ask(layer_, answers_, OP_pb::OPCODE_FINAL_TRIAL_CAREER_INFORET_S,
                        OP_pb::OPCODE_FINAL_TRIAL_CAREER_INFO_C, m, true);
}

void UltimateTest::initScrolls(host::PageContainer& c) {
  buildChapterStrip(c);
  buildLevelColumn(c);
  // Opens the gate in refreshScrollsData. It is set even if one of the two builds gave up early,
  // so the refresh methods still check for themselves what exists.
  viewsBuilt_ = true;
}

// --- the chapter strip

void UltimateTest::releaseChapterStrip() {
  // The facade lets go of its items before the cells are dropped. currentSelectedChapterUIItem is
  // a bare pointer into chapterCells_, so it has to be cleared along with them or it would dangle.
  if (chapterFacade_) chapterFacade_->clearAllItems();
  if (chapterView_ && chapterView_->getContainer()) chapterView_->getContainer()->removeAllChildren();
  chapterCells_.clear();
  chapterFacade_.reset();
  chapterView_ = nullptr;
  currentSelectedChapterUIItem = nullptr;
}

// Rebuilds the strip from nothing on each call. A missing strip is logged and ends only this
// method: initScrolls still goes on to build the level column.
void UltimateTest::buildChapterStrip(host::PageContainer& c) {
  releaseChapterStrip();
  chapterView_ = c.getVarScrollView(kChapterStrip);
  if (!chapterView_) {
    layer_.log("UltimateTest: the layout has no strip mChapterNav");
    return;
  }
  chapterFacade_ = layer_.host().createScrollViewFacade(*chapterView_);
  if (!chapterFacade_) return;
  chapterFacade_->init(6, 6);
  chapterFacade_->clearAllItems();
  if (host::Node* inner = chapterView_->getContainer()) inner->removeAllChildren();
  const int count = static_cast<int>(currentTrialChapterNamesInfo.size());
  if (count == 0) return;
  // Live cells are reused as the strip scrolls, so a cell is drawn when the refresh event says it
  // has taken a row, and the drawing looks up which chapter that row now stands for.
  auto handler = guard_.wrap(presses_.rows(kChapterStrip, [this](const std::string& event, host::PageContainer& cell) {
    if (event == "luaRefreshItemView") drawChapterCell(cell);
  }));
  fl::lists::LiveCells live =
      fl::lists::makeLiveCells(layer_.host(), *chapterFacade_, static_cast<std::size_t>(count), kChapterCell, handler);
  // A strip: chapter 1 at the left end, each chapter a cell's width further right.
  const float width = live.size.width, height = live.size.height;
  std::vector<host::CCReViSvItemData> rows;
  rows.reserve(static_cast<std::size_t>(count));
  // Row ids count from 1, which chapterOfRow relies on, while positions count from 0. With three
  // chapters and cells 100 wide, rows 1, 2 and 3 sit at x 0, 100 and 200, and the content set
  // below is 300 wide.
  for (int i = 1; i <= count; ++i) rows.push_back({i, i, {width * static_cast<float>(i - 1), 0}});
  fl::lists::addRows(*chapterFacade_, rows, live.cells);
  // Moved only after addRows has used the cells, and before setChapterItemSelectedStatus, which
  // searches chapterCells_ for the cell to mark.
  chapterCells_ = std::move(live.cells);
  chapterView_->setContentSize({width * static_cast<float>(count), height});
  chapterView_->setContentOffset({0, 0});
  chapterFacade_->setDynamicItemsStartPosition(count - 1);
  chapterView_->forceRecaculateChildren();
  setChapterItemSelectedStatus(1, true);
}

// Turns a cell's 1-based row id into an entry of currentTrialChapterNamesInfo. Gives null for a
// cell without a row or with an id outside the list, so callers must check. The pointer aims into
// the vector and must not be kept across a change to it.
const UltimateTest::ChapterEntry* UltimateTest::chapterOfRow(const host::PageContainer& cell) const {
  const host::CCReViSvItemData* row = cell.getItemDate();
  if (!row || row->mID < 1 || row->mID > static_cast<int>(currentTrialChapterNamesInfo.size())) return nullptr;
  return &currentTrialChapterNamesInfo[static_cast<std::size_t>(row->mID - 1)];
}

void UltimateTest::drawChapterCell(host::PageContainer& cell) {
  const ChapterEntry* chapter = chapterOfRow(cell);
  if (!chapter) return;
  fl::pages::setLabel(layer_, cell, "mName", chapter->name);
  // Chapters up to the one reached are enabled: with currentChapter 3, chapter 3 can be pressed
  // and chapter 4 cannot.
  fl::pages::setEnabled(layer_, cell, "mFrameBack", currentChapterAndLevelStatus.currentChapter >= chapter->chapterId);
}

// Applies the same reached-chapter test as the drawing, so a press never opens a later chapter
// even if the cell's look is out of date.
void UltimateTest::onChapterButton(host::PageContainer& cell) {
  const ChapterEntry* chapter = chapterOfRow(cell);
  if (!chapter || currentChapterAndLevelStatus.currentChapter < chapter->chapterId) return;
  clickChapterByChapterId(chapter->chapterId);
}

// Moves the selection mark from the previous cell to the one showing the given chapter. Pass first
// as true right after the strip is built, when there is no earlier mark to take back.
void UltimateTest::setChapterItemSelectedStatus(int chapter, bool first) {
  const std::string selected = layer_.host().settings().getSetting("ContentUnselected_ImageFile_CareerNav");
  const std::string unselected = layer_.host().settings().getSetting("ContentSelected_ImageFile_CareerNav");
  if (!first && currentSelectedChapterUIItem) {
    if (host::MenuItemImage* b = currentSelectedChapterUIItem->getVarMenuItemImage("mFrameBack"))
      b->setNormalImage(unselected);
  }
  // Cleared before the search, so it stays null when no live cell shows the chapter; the test
  // above allows for that on the next call.
  currentSelectedChapterUIItem = nullptr;
  // The live cell that shows the chapter now, if any is scrolled into view.
  for (const auto& cell : chapterCells_) {
    const ChapterEntry* entry = chapterOfRow(*cell);
    if (!entry || entry->chapterId != chapter) continue;
    currentSelectedChapterUIItem = cell.get();
    if (host::MenuItemImage* b = cell->getVarMenuItemImage("mFrameBack")) b->setNormalImage(selected);
    break;
  }
}

// --- the level column

void UltimateTest::buildLevelColumn(host::PageContainer& c) {
  // Rows of one chapter are ordered with the boss last, and back() below needs at least one row.
  // With none, the present column stays.
  if (currentChapterInfo.empty()) return;
  host::ScrollView* view = c.getVarScrollView(kLevelColumn);
  if (!view) {
    layer_.log("UltimateTest: the layout has no column mUTContent");
    return;
  }
  const LevelRow& boss = currentChapterInfo.back();
  host::Host& host = layer_.host();
  // The level cells and the boss block take the column's presses.
  auto levelHandler = guard_.wrap(presses_.rows(kLevelColumn, {}));

  // The new column is put together in this local and handed to levelsCellUI on the last line. Each
  // early return comes before the old children are removed, so a failed build leaves both the
  // screen and levelsCellUI as they were.
  LevelsCellUI ui;
  ui.bossMain = host.createContainer(kBossBlock);
  if (!ui.bossMain) return;
  // The tag is the career id that declareFightPresses reads back on a press. The boss block and
  // the boss cell carry the same id; the block's press asks for a quick battle and the cell's for
  // a fight.
  ui.bossMain->setTag(boss.id);
  ui.bossMain->registerFunctionHandler(levelHandler);
  // Disabled until refreshLevelsScrollData finds a boss state that allows the quick battle.
  fl::pages::setEnabled(layer_, *ui.bossMain, "mQuickAttackButton", false);
  fl::pages::setLabel(layer_, *ui.bossMain, "mQuickAttackN", fl::pages::str(layer_, "@UltimateQuickAttack"));

  auto bossCell = host.createContainer(kLevelCell);
  if (!bossCell) return;
  bossCell->setTag(boss.id);
  bossCell->registerFunctionHandler(levelHandler);
  fl::pages::setSprite(layer_, *bossCell, "mUTMem", boss.headPic);
  // Boss and level cells share one layout. These three switches show the boss's part of it, and
  // the loop below sets them the other way round for ordinary levels.
  fl::pages::setVisible(layer_, *bossCell, "mContent01", false);
  fl::pages::setVisible(layer_, *bossCell, "mNode1", false);
  fl::pages::setVisible(layer_, *bossCell, "mNode2", true);
  drawBossRewards(*ui.bossMain, boss);

  const std::size_t n = currentChapterInfo.size();
  // allCells runs parallel to currentChapterInfo, boss last, and refreshLevelsScrollData pairs the
  // two by index.
  ui.allCells.resize(n);
  ui.allCells[n - 1] = bossCell;
  // Starts just above the boss and counts down without the unsigned index going below zero: four
  // rows give 2, 1, 0, and a lone boss row gives no pass at all.
  for (std::size_t i = n - 1; i-- > 0;) {
    const LevelRow& row = currentChapterInfo[i];
    auto cell = host.createContainer(kLevelCell);
    if (!cell) return;
    cell->setTag(row.id);
    cell->registerFunctionHandler(levelHandler);
    // Zero plays and a disabled button are only a starting state; refreshLevelsScrollData replaces
    // both from the server's states.
    fl::pages::setLabel(layer_, *cell, "mFinishNum", "0/" + row.dayLimitCounts);
    fl::pages::setEnabled(layer_, *cell, "mButton1", false);
    fl::pages::setVisible(layer_, *cell, "mContent01", true);
    fl::pages::setVisible(layer_, *cell, "mNode1", true);
    fl::pages::setVisible(layer_, *cell, "mNode2", false);
    fl::pages::setLabel(layer_, *cell, "mUTCheckpointName", row.levelName);
    fl::pages::setLabel(layer_, *cell, "mPhysical", "-" + row.energyExpendCounts);
    setColor(*cell, "mPhysical", {255, 0, 0});
    fl::pages::setLabel(layer_, *cell, "mGold", "+" + row.rewardCoins);
    setColor(*cell, "mGold", {0, 255, 0});
    fl::pages::setSprite(layer_, *cell, "mUTMem", row.headPic);
    ui.allCells[i] = std::move(cell);
  }

  // From the bottom up: the boss block, the boss cell, then the levels from
  // the last to the first, so level 1 is on top.
  std::vector<host::PageContainer*> stack{ui.bossMain.get()};
  // Three rows give the stack boss block, cell 2 (the boss), cell 1, cell 0.
  for (std::size_t i = n; i-- > 0;) stack.push_back(ui.allCells[i].get());
  host::Node* inner = view->getContainer();
  if (!inner) return;
  inner->removeAllChildren();
  float y = 0, width = 0;
  for (host::PageContainer* block : stack) {
    auto node = block->asNode();
    // A block without a node is left out and takes no height, so no gap appears.
    if (!node) continue;
    node->setPosition({0, y});
    inner->addChild(node);
    const host::Size s = node->getContentSize();
    // With a block 200 high and three cells of 100, the y positions are 0, 200, 300 and 400, and
    // the content ends up 500 high.
    y += s.height;
    width = std::max(width, s.width);
  }
  view->setContentSize({width, y});
  fl::pages::scrollToTop(*view);
  // Moving keeps the containers at their addresses, which matters because declareFightPresses
  // tells the boss block from the cells by comparing addresses.
  levelsCellUI = std::move(ui);
}

void UltimateTest::drawBossRewards(host::PageContainer& block, const LevelRow& boss) {
  host::Host& host = layer_.host();
  const auto entries = rewardEntries(boss.rewardItems, kBossRewardSlots);
  for (std::size_t k = 0; k < entries.size() && k < static_cast<std::size_t>(kBossRewardSlots); ++k) {
    // An entry may be empty. Its slot is skipped but k still advances, so later rewards keep their
    // own slots.
    if (!entries[k]) continue;
    const RewardEntry& e = *entries[k];
    const std::optional<host::ResInfo> res = host.resources().getResInfoByTypeAndId(e.type, e.itemId, e.count);
    if (!res) {
      layer_.log("UltimateTest: no resource " + std::to_string(e.type) + ":" + std::to_string(e.itemId) +
                 " for a boss reward; its slot is left as it is");
      continue;
    }
    const std::string slot = std::to_string(k + 1);
    const int mainType = host.resources().getResMainType(res->type());
    int quality = res->quality();
    host::Sprite* icon = block.getVarSprite("mItem" + slot);
    if (icon) {
      icon->setTexture(res->icon());
      // Measured once, on the first icon drawn, and used for every slot afterwards. At a base of
      // 0.4, the three main types below are drawn at 1.0 and the rest at 0.4.
      if (!curScale) curScale = icon->getScale();
      const bool large = mainType == 31 || mainType == 32 || mainType == 32001;
      icon->setScale(large ? *curScale * kCrewScaleFactor : *curScale);
    }
    if (mainType == 10 || mainType == 60) quality = 4;
    // Frames are asked for with qualities 1 to 4 only: 3 stays 3, while 0 or 7 becomes 4.
    if (quality < 1 || quality > 4) quality = 4;
    if (host::MenuItemImage* face = block.getVarMenuItemImage("mFace" + slot)) {
      face->setNormalImage(host.frames().getFrameNormalSpirte(quality));
      face->setSelectedImage(host.frames().getFrameSelectedSpirte(quality));
    }
    fl::pages::setLabel(layer_, block, "mItemName" + slot, res->name());
  }
}

// --- chapters and redraws

void UltimateTest::clickChapterByChapterId(int chapter) {
  // The rows and the chapter id must both be current before the redraw: the column is built from
  // the rows, and the refresh finds the boss's state by currentChapterId. The build alone leaves
  // cells without states, so the refresh has to follow it.
  currentChapterFilter(chapter);
  currentChapterId = chapter;
  if (MainCCBIContainer) buildLevelColumn(*MainCCBIContainer);
  refreshScrollsData();
  setChapterItemSelectedStatus(chapter, false);
}

void UltimateTest::refreshScrollsData() {
  // A level-info answer can come when no views have been built; its states are then kept but not
  // drawn.
  if (!viewsBuilt_) return;
  refreshLevelsScrollData();
  refreshChaptersScrollData();
}

void UltimateTest::refreshLevelsScrollData() {
  // Cells and rows must match in number before they are paired by index, which may not hold if a
  // column build gave up.
  if (currentChapterInfo.empty() || !levelsCellUI.bossMain ||
      levelsCellUI.allCells.size() != currentChapterInfo.size())
    return;
  const auto& career = currentChapterAndLevelStatus.career;
  const LevelRow& bossRow = currentChapterInfo.back();
  const CareerState* boss = nullptr;
  // The boss is found by its type and chapter, unlike the levels below, which are matched by
  // career id.
  for (const CareerState& s : career)
    if (s.bossType != 0 && chapterOfCareer(s.careerId) == currentChapterId) {
      boss = &s;
      break;
    }
  host::PageContainer& block = *levelsCellUI.bossMain;
  fl::pages::setLabel(layer_, block, "mTodayAttack", boss ? std::to_string(boss->playTimes) : "0");
  fl::pages::setLabel(layer_, block, "mPhysicalConsume", bossRow.energyExpendCounts);
  if (boss) fl::pages::setEnabled(layer_, block, "mQuickAttackButton", boss->canQuickBattle);

  host::PageContainer& bossCell = *levelsCellUI.allCells.back();
  fl::pages::setLabel(layer_, bossCell, "mBossName", bossRow.levelName);
  // A boss whose plays are used up still reads as open, though its button is disabled. With a
  // limit of 3 and canPlay 0, 3 plays show open and 1 play shows not open.
  const bool bossOpen = boss && (boss->canPlay != 0 || boss->playTimes >= bossRow.dayLimit());
  fl::pages::setEnabled(layer_, bossCell, "mButton2", boss && boss->canPlay != 0);
  fl::pages::setLabel(layer_, bossCell, "mBossOpen", fl::pages::str(layer_, bossOpen ? "@UlAlredayOpen" : "@UlNotOpen"));

  for (std::size_t i = currentChapterInfo.size() - 1; i-- > 0;) {
    const LevelRow& row = currentChapterInfo[i];
    host::PageContainer& cell = *levelsCellUI.allCells[i];
    const CareerState* state = nullptr;
    for (const CareerState& s : career)
      if (s.careerId == row.id) {
        state = &s;
        break;
      }
    const int plays = state ? state->playTimes : 0;
    // Done needs both signs: canPlay 0 with 2 plays of 2 is done, but canPlay 0 with 0 of 2 is
    // merely locked. A level without a state counts as 0 plays, not done and not playable.
    const bool done = state && state->canPlay == 0 && plays >= row.dayLimit();
    fl::pages::setEnabled(layer_, cell, "mButton1", state && state->canPlay != 0);
    fl::pages::setLabel(layer_, cell, "mUTBName1", fl::pages::str(layer_, done ? "@UlWanCheng" : "@UlChuangGuan"));
    fl::pages::setLabel(layer_, cell, "mFinishNum", std::to_string(plays) + "/" + row.dayLimitCounts);
  }
}

void UltimateTest::refreshChaptersScrollData() {
  for (const auto& cell : chapterCells_) drawChapterCell(*cell);
}

// --- the level-info answer

void UltimateTest::onLevelInfo(host::PageContainer& c, const FinalTrial_pb::OPFinalTrialCareerInfoRet& m) {
  TrialStatus& status = currentChapterAndLevelStatus;
  // Compared with the last answer of the run, whichever ground it was for.
  const bool newChapter = status.currentChapter != -1 && status.currentChapter < m.currentchapter();
  // Both comparisons need the previous values, so they stay above the assignments. A value of -1
  // means no answer has come yet, so the first answer only redraws.
  const bool newGround = status.currentLevel != -1 && status.currentLevel < m.currentlevel();
  status.currentLevel = m.currentlevel();
  status.currentChapter = m.currentchapter();
  status.career.clear();
  for (const auto& e : m.career()) {
    // Only careers found in allLevelsInfo are kept, so the redraws never meet a state without a
    // level row.
    const bool known = std::any_of(allLevelsInfo.begin(), allLevelsInfo.end(),
                                   [&e](const LevelRow& r) { return r.id == e.careerid(); });
    if (!known) {
      layer_.log("UltimateTest: level state for unknown career " + std::to_string(e.careerid()) + " ignored");
      continue;
    }
    status.career.push_back({e.careerid(), e.bosstype(), e.playtimes(), e.canplay(), e.canquickbattle()});
  }
  // A new ground takes precedence over a new chapter and leads back to view 1. The ground number
  // is stored first, ahead of the redraw of titles and grounds.
  if (newGround) {
    trialInfoTable.currentLevel = m.currentlevel();
    controlViewVisible(c, 1);
    setTitlesAndClockLabelAndTrialGround(c);
  } else if (newChapter) {
    // This already rebuilds and refreshes the column and strip, so no separate refresh is needed.
    clickChapterByChapterId(m.currentchapter());
  } else {
    refreshScrollsData();
  }
}

}  // namespace modes
