/*
 * Shows the current mine's points page by page, turns pages with three recycled islands and opens
 * a popup for a tapped point. A tap asks the server for fresh points and notes the slot on the
 * board; the answer redraws the view and then opens that slot. Popups leave their results as board
 * flags, read when their pop is announced, and a success starts an animation whose end comes back
 * to onIslandFunction. The page number and the point index are kept in the data manager and count
 * from 1.
 */
#include "modes/raids/NewSnatchIslandPage.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "host/Records.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Packets.h"
#include "modes/raids/NewSnatchBuyFightCountPage.h"
#include "modes/raids/NewSnatchDataManager.h"
#include "modes/raids/NewSnatchWarUtility.h"
#include "modes/raids/SnatchPageKit.h"
#include "host/ServerDateManager.h"

namespace modes {

namespace {

constexpr const char* kEmptyPage = "NewSnatchEmptyResourcePage";
constexpr const char* kSnatchPage = "NewSnatchResourcePage";
constexpr const char* kBuyPage = "NewSnatchBuyFightCountPage";
// The islands stand under the page's island node, their points under the
// island's slot nodes (mNode1 to mNode10).
constexpr const char* kIslands = "mIslandNode";
constexpr const char* kSlots = "mNode";

// File numbers fall as mine ids rise: mine 1 uses 04 and mine 3 uses 02.
std::string titlePic(int mineId) {
  switch (mineId) {
    case 1: return "u_LootNewTitle04.png";
    case 2: return "u_LootNewTitle03.png";
    case 3: return "u_LootNewTitle02.png";
    default: return "";
  }
}

}  // namespace

// Both ends are inclusive and count from 1. Page 3 with 10 per page and 23 points gives 21 to 23;
// an empty list gives 1 to 0 on page 1, so loops over the range do not run.
NewSnatchIslandPage::PageRange NewSnatchIslandPage::rangeOf(int page, int perPage, int count) {
  PageRange r;
  r.first = perPage * (page - 1) + 1;
  r.last = std::min(perPage * page, count);
  return r;
}

int NewSnatchIslandPage::slotOf(int index, int perPage) {
  if (index < 1 || perPage < 1) return 0;
  // The last slot of a page has remainder 0: point 13 of pages of 10 is slot 3, and point 20 is
  // slot 10.
  const int slot = index % perPage;
  return slot == 0 ? perPage : slot;
}

int NewSnatchIslandPage::turnOf(float dx) {
  // A drag to the right brings the previous page, one to the left the next; a drag of exactly the
  // swipe distance turns nothing.
  if (dx > kSwipeDistance) return -1;
  if (dx < -kSwipeDistance) return 1;
  return 0;
}

NewSnatchIslandPage::NewSnatchIslandPage(fl::FeatureLayer& layer)
    : layer_(layer), manager_(layer.required<NewSnatchDataManager>()), utility_(layer.required<NewSnatchWarUtility>()) {
  fl::CommonPage::Options o;
  page_ = fl::CommonPage::createSub(layer_, nullptr, kName, std::move(o));
  page_->lifeCycle()
      .load([this](host::PageContainer& c) { onLoad(c); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .message([this](host::PageContainer& c) { onReceiveMessage(c); });
  kit::declareWarAnswers(page_->answers(), manager_);
  page_->presses()
      .on("onHelp", [this] { onHelp(); })
      .on("mQuickOccupation", [this] { onQuickOccupy(); })
      .close("onReturn", [this] { onReturn(); })
      .on("onLeft", [this] { gotoPreviousPage(); })
      .on("onRight", [this] { gotoNextPage(); })
      .on("onAddBtn", [this] { onBuyFightCount(); })
      .under(kIslands, "onIsland",
             [this](host::PageContainer& island) {
               layer_.host().messageBox().Msg_Box("tag:" + std::to_string(island.getTag()));
             })
      .under(kSlots, "onIsland", [this](host::PageContainer& slot) { showResourceInfo(slot.getTag()); });

  for (const char* name : {kSnatchPage, kEmptyPage, kBuyPage}) layer_.host().registerScriptPage(name);
}

// --- life cycle

void NewSnatchIslandPage::onLoad(host::PageContainer& c) {
  containerRef = &c;
  c.loadCcbiFile(kLayout);
  if (host::Node* touch = c.getVarNode("mTouchNode")) {
    touch->removeAllChildren();
    touch->addChild(layer_.host().sceneEffects().createTouchLayer(
        touch->getContentSize(), [this](host::TouchEvent e, host::Point at) { return onTouch(e, at); }));
  }
  const auto& mine = manager_.getCurrentMineInfo();
  currentMineId = mine ? mine->id() : 0;
  fl::pages::setSprite(layer_, c, "mMineTitle", titlePic(currentMineId));
}

void NewSnatchIslandPage::onEnter(host::PageContainer& c) {
  // onExit clears this pointer, so it has to be set on entry and not only on load.
  containerRef = &c;
  secondsCounter = 0;
  if (host::Node* node = c.getVarNode("mIslandNode")) {
    // onExit drops the islands, so each visit starts with a new one in the middle and the side
    // islands are built again when a page is first turned.
    mainIsland = makeIsland();
    node->removeAllChildren();
    node->addChild(mainIsland->container()->asNode());
  }
  // The interval belongs together with increaseTakenTime, which adds one second to the shown
  // points on each tick.
  utility_.scheduleTask(manager_.schedulerForWarEnd, [this](double) { checkWarEnd(); }, 1);
  c.registerMessage(host::MSG_MAINFRAME_POPPAGE);
  c.registerMessage(host::MSG_SEVERINFO_UPDATE);
  refreshPage();
  const int highlight = manager_.getHighLightResourceIndex();
  if (highlight != -1) {
    // Cleared before use, so the highlight plays for one entry and not again on the next.
    manager_.setHighLightResourceIndex(-1);
    if (mainIsland) mainIsland->highlightResource(highlight);
  }
}

void NewSnatchIslandPage::onExit(host::PageContainer& c) {
  utility_.unscheduleTask(manager_.schedulerForWarEnd);
  c.removeMessage(host::MSG_MAINFRAME_POPPAGE);
  c.removeMessage(host::MSG_SEVERINFO_UPDATE);
  // The quick occupy's delayed push belongs to this visit.
  c.asNode()->stopAllActions();
  // The stopped action can no longer clear this itself, and while it is set onQuickOccupy ignores
  // presses.
  quickOccupyPending_ = false;
  // An occupy or snatch animation cut short by leaving never reaches its end:
  // lift its touch block and its flags here, so that the next visit's first
  // timeline end is not taken for the end of this one.
  if (animating_) {
    animating_ = false;
    touch_.lift(layer_);
    kit::setBoard(layer_, kOccupyAniKey, "false");
    kit::setBoard(layer_, kSnatchAniKey, "false");
  }
  if (host::Node* node = c.getVarNode("mIslandNode")) node->removeAllChildren();
  mainIsland.reset();
  leftIsland.reset();
  rightIsland.reset();
  // Cleared only if it still points to the page being left.
  if (containerRef == &c) containerRef = nullptr;
}

// The islands share one handler for slot events; the sender's tag tells the slot, and during page
// turns any of them may be the main one.
std::shared_ptr<NewSnatchIslandContainer> NewSnatchIslandPage::makeIsland() {
  const fl::Presses& presses = page_->presses();
  return std::make_shared<NewSnatchIslandContainer>(
      layer_, guard_.wrap(presses.rows(kSlots, [this](const std::string& event, host::PageContainer& sender) {
        onIslandFunction(event, sender);
      })),
      guard_.wrap(presses.rows(kIslands, {})));
}

// --- the ticker

void NewSnatchIslandPage::checkWarEnd() {
  if (manager_.checkWarEnd()) {
    // Stopped before the change of page is posted, so later ticks do not post it again.
    utility_.unscheduleTask(manager_.schedulerForWarEnd);
    manager_.setWarBeginTimer();
    fl::pages::postChangePage(layer_, "NewSnatchWarPreparePage");
  } else if (containerRef) {
    // A time left below zero is shown as zero.
    fl::pages::setLabel(layer_, *containerRef, "mTimeText",
                        fl::Common::secondsToHHMMSS(
                            std::max(0.0, layer_.host().timers().getTimeLeft(manager_.warEndKey))));
    increaseTakenTime();
  }
  // Counts on every tick; at kRefreshTicks it starts over and fresh basic info is requested.
  if (++secondsCounter >= kRefreshTicks) {
    secondsCounter = 0;
    requestNewBasicInfo();
  }
}

// Counts holding times on locally between two answers from the server. Only the points of the
// shown page advance, and empty points have no time to count.
void NewSnatchIslandPage::increaseTakenTime() {
  ResourceList* points = manager_.currentResourceInfos.get();
  if (!points || !mainIsland) return;
  const PageRange r = rangeOf(currentPage(), manager_.resourcesPerPage, static_cast<int>(points->size()));
  // The lower bound keeps i - 1 from going negative: page 0 with 10 per page would start at -9.
  for (int i = std::max(1, r.first); i <= r.last; ++i) {
    auto& point = (*points)[static_cast<std::size_t>(i - 1)];
    // A time at the end of its range stays there rather than wrapping.
    if (point.playerid() != -1 && point.has_takentime() && point.takentime() < std::numeric_limits<std::int32_t>::max())
      point.set_takentime(point.takentime() + 1);
  }
  refreshIsland(*mainIsland);
}

void NewSnatchIslandPage::requestNewBasicInfo() {
  const int version = manager_.version;
  fl::pages::send<NewSnatchWar_pb::OPSnatchBasicInfo>(
      layer_, NewSnatchDataManager::OPCODE_NEW_SNATCH_BASICINFO_C, true,
      [version](NewSnatchWar_pb::OPSnatchBasicInfo& m) { m.set_version(version); });
}

bool NewSnatchIslandPage::updateIslandInfo() {
  NewSnatchWar_pb::OPResourceInfo m;
  m.set_mineid(currentMineId);
  // A false result means that nothing was asked, and showResourceInfo then leaves the tapped slot
  // unnoted.
  if (!fl::pages::ask(layer_, page_->answers(), NewSnatchDataManager::OPCODE_NEW_SNATCH_RESOURCE_INFO_S,
                      NewSnatchDataManager::OPCODE_NEW_SNATCH_RESOURCE_INFO_C, m, true))
    return false;
  kit::setBoard(layer_, NewSnatchDataManager::kIgnorePageKey, "true");
  return true;
}

// --- drawing

int NewSnatchIslandPage::currentPage() const { return manager_.currentPageNumber.value_or(1); }

void NewSnatchIslandPage::refreshIsland(NewSnatchIslandContainer& island) {
  const ResourceList* points = manager_.getCurrentResourceInfos();
  static const ResourceList kNone;
  // An empty list stands in for a missing one, so the island is still redrawn and its slots are
  // hidden.
  if (!points) points = &kNone;
  const int count = static_cast<int>(points->size());
  const PageRange r = rangeOf(currentPage(), manager_.resourcesPerPage, count);
  const std::int64_t self = layer_.host().serverData().getUserBasicInfo().playerid();
  // Has one entry per point of the mine, because refreshPage indexes it like the list, but only
  // the shown range is worked out; the rest stay kOther and are not drawn.
  std::vector<int> owners(points->size(), NewSnatchIslandContainer::kOther);
  for (int i = std::max(1, r.first); i <= r.last; ++i) {
    const auto& point = (*points)[static_cast<std::size_t>(i - 1)];
    if (point.playerid() == -1) continue;
    // The player's own id is tested first, so the enemy list is not consulted for it.
    owners[static_cast<std::size_t>(i - 1)] = point.playerid() == self            ? NewSnatchIslandContainer::kSelf
                                              : manager_.isEnemy(point.playerid()) ? NewSnatchIslandContainer::kEnemy
                                                                                   : NewSnatchIslandContainer::kOther;
  }
  island.refreshPage(currentMineId, *points, owners, r.first, r.last);
}

void NewSnatchIslandPage::refreshPage() {
  // Between an exit and the next entry there is no container, and a refresh then does nothing.
  if (!containerRef) return;
  host::PageContainer& c = *containerRef;
  if (mainIsland) refreshIsland(*mainIsland);
  setPageButtonStaus();
  const auto& info = manager_.getBasicInfo();
  const auto& mine = manager_.getCurrentMineInfo();
  auto num = [](double n) { return fl::numberToText(n); };
  fl::pages::setLabel(layer_, c, "mMineLV", num(info.minelevel()));
  // A multiple of 150 and an extra value of 20 read as 150%+20%.
  fl::pages::setLabel(layer_, c, "mExtraProfitPlus",
                      num(mine ? mine->multiple() : 0) + "%+" + num(info.extravalue()) + "%");
  fl::pages::setLabel(layer_, c, "mBattleNum", num(info.leftfightcount()) + "/" + num(info.fightcountlimit()));
  for (int i = 1; i <= 3; ++i) {
    const std::string k = std::to_string(i);
    // Fewer than three rewards hide the nodes left over; a fourth or later one is not shown.
    const bool has = i <= info.totalrewards_size();
    fl::pages::setVisible(layer_, c, "mGainNode" + k, has);
    if (!has) continue;
    const auto& reward = info.totalrewards(i - 1);
    const auto res = layer_.host().resources().getResInfoByTypeAndId(reward.itemtype(), reward.itemid(), reward.count());
    if (!res) {
      layer_.log("NewSnatchIslandPage: no resource record of today's earning " + k);
      continue;
    }
    fl::pages::setSprite(layer_, c, "mBanner" + k, res->icon());
    if (host::Sprite* banner = c.getVarSprite("mBanner" + k)) banner->setScale(0.15f);
    fl::pages::setLabel(layer_, c, "mCumulativeGain" + k, num(static_cast<double>(res->count())));
  }
}

// Called after each turn, so that the arrows match the page: no left arrow on page 1, no right
// arrow on the last.
void NewSnatchIslandPage::setPageButtonStaus() {
  if (!containerRef) return;
  const int page = currentPage();
  fl::pages::setLabel(layer_, *containerRef, "mCurrentPage",
                      ": " + std::to_string(page) + "/" + std::to_string(manager_.maxPage));
  fl::pages::setVisible(layer_, *containerRef, "mRight", page < manager_.maxPage);
  fl::pages::setVisible(layer_, *containerRef, "mLeft", page > 1);
}

// --- page turns

void NewSnatchIslandPage::lazyLoad2Islands() {
  // Side islands are made once per visit, at the first turn, while the main island still stands
  // where it was created.
  if (leftIsland || rightIsland || !mainIsland || !containerRef) return;
  host::Node* node = containerRef->getVarNode("mIslandNode");
  if (!node) return;
  leftIsland = makeIsland();
  rightIsland = makeIsland();
  // Places the new islands one step to either side of the main one. With a width of 668 a step is
  // 668 + 51 = 719, so they stand at -719 and +719 from it.
  leftIsland->moveBy(-leftIsland->step());
  rightIsland->moveBy(rightIsland->step());
  node->addChild(leftIsland->container()->asNode());
  node->addChild(rightIsland->container()->asNode());
}

void NewSnatchIslandPage::gotoNextPage() {
  if (currentPage() >= manager_.maxPage) {
    kit::say(layer_, "@NewSnatchNoNextPage");
    return;
  }
  lazyLoad2Islands();
  if (!mainIsland || !leftIsland || !rightIsland) return;
  // Changed before the refresh, because refreshIsland works out its points from the current page.
  manager_.currentPageNumber = currentPage() + 1;
  // The incoming island is filled before it slides into view.
  refreshIsland(*rightIsland);
  mainIsland->scrollToLeft();
  rightIsland->scrollToLeft();
  // The left island would end two steps out, so it jumps across: from -719 by 2 * 719 to +719,
  // where it waits as the next right island. The old main slides to -719 and takes the left role,
  // so the three variables have to rotate along with the positions.
  leftIsland->moveBy(2 * leftIsland->step());
  auto oldMain = mainIsland;
  mainIsland = rightIsland;
  rightIsland = leftIsland;
  leftIsland = oldMain;
  setPageButtonStaus();
}

void NewSnatchIslandPage::gotoPreviousPage() {
  if (currentPage() <= 1) {
    kit::say(layer_, "@NewSnatchNoPreviousPage");
    return;
  }
  lazyLoad2Islands();
  if (!mainIsland || !leftIsland || !rightIsland) return;
  // As in gotoNextPage, the number changes first, and only once all three islands exist.
  manager_.currentPageNumber = currentPage() - 1;
  refreshIsland(*leftIsland);
  mainIsland->scrollToRight();
  leftIsland->scrollToRight();
  // The mirror image of the next-page jump: the right island goes from +719 to -719 and becomes
  // the left one.
  rightIsland->moveBy(-2 * rightIsland->step());
  auto oldMain = mainIsland;
  mainIsland = leftIsland;
  leftIsland = rightIsland;
  rightIsland = oldMain;
  setPageButtonStaus();
}

void NewSnatchIslandPage::gotoPage(int n) {
  const int current = currentPage();
  // The current page and pages outside 1 to maxPage are ignored without a message.
  if (n == current || n < 1 || n > manager_.maxPage) return;
  if (n > current)
    gotoNextPage();
  else
    gotoPreviousPage();
  // However far the target is, the view slides once. Going from page 1 to 5, gotoNextPage sets and
  // draws page 2, then the number becomes 5 and the incoming island is drawn again with page 5.
  manager_.currentPageNumber = n;
  if (mainIsland) refreshIsland(*mainIsland);
  setPageButtonStaus();
}

bool NewSnatchIslandPage::onTouch(host::TouchEvent event, host::Point location) {
  if (event == host::TouchEvent::Began) {
    touchPoint = location;
    return true;
  }
  if (event == host::TouchEvent::Moved) return true;
  // Whatever event is neither Began nor Moved ends the swipe, and only the sideways distance from
  // its start counts.
  const int turn = turnOf(location.x - touchPoint.x);
  if (turn < 0) gotoPreviousPage();
  if (turn > 0) gotoNextPage();
  return true;
}

// --- points

void NewSnatchIslandPage::onIslandFunction(const std::string& event, host::PageContainer& sender) {
  // Flags on the board are needed to tell the animations apart, since the slots report each
  // timeline's end with the same event.
  if (event != "luaOnAnimationDone") return;
  // The first matching flag names the animation that ended.
  if (kit::board(layer_, kOccupyAniKey) == "true") {
    kit::setBoard(layer_, kOccupyAniKey, "false");
    animating_ = false;
    touch_.lift(layer_);
    fl::pages::postPopPage(layer_, NewSnatchIslandContainer::kRefreshPage);
  } else if (kit::board(layer_, kSnatchAniKey) == "true") {
    kit::setBoard(layer_, kSnatchAniKey, "false");
    // Timeline2 has ended here, and the second walk starts in the same slot. Touches stay blocked
    // until that walk calls back, and animating_ stays set until the refresh pop arrives, so
    // leaving in between is still cleaned up by onExit.
    if (!mainIsland || !mainIsland->runPostSnatchAnimation(sender.getTag(), [this] { touch_.lift(layer_); }))
      animationNotMade("snatch");
  } else if (kit::board(layer_, NewSnatchIslandContainer::kHighlightKey) == "true") {
    kit::setBoard(layer_, NewSnatchIslandContainer::kHighlightKey, "false");
    touch_.lift(layer_);
  }
}

void NewSnatchIslandPage::showResourceInfo(int slot) {
  if (slot < 1 || slot > NewSnatchIslandContainer::kSlots) {
    layer_.log("NewSnatchIslandPage: slot " + std::to_string(slot) + " is no slot of an island; ignored");
    return;
  }
  // A second slot tapped before the fresh points come changes nothing: the
  // points open the slot tapped first.
  if (!updateIslandInfo()) return;
  // Noted only after a request has gone out; gotoResourcePoint picks it up when the points arrive.
  kit::setBoard(layer_, kShowResourceKey, std::to_string(slot));
}

void NewSnatchIslandPage::gotoResourcePoint() {
  const auto pending = kit::board(layer_, kShowResourceKey);
  // Points can also arrive without a tap before them; then no slot is pending and nothing opens.
  if (!pending || *pending == "none") return;
  // Taken off the board before any check, so a slot that cannot be opened is not tried again at
  // the next answer.
  kit::setBoard(layer_, kShowResourceKey, "none");
  const auto slot = fl::toInteger<int>(*pending);
  if (!slot || *slot < 1 || *slot > NewSnatchIslandContainer::kSlots) {
    layer_.log("NewSnatchIslandPage: the tapped slot '" + *pending + "' is no slot; nothing opens");
    return;
  }
  // Slot 4 on page 3 with 10 per page is (3 - 1) * 10 + 4 = 24.
  const int index = (currentPage() - 1) * manager_.resourcesPerPage + *slot;
  manager_.setCurrentResourceIndex(index);
  const NewSnatchWar_pb::ResourceInfo* point = manager_.getCurrentResourceInfo();
  if (!point) {
    layer_.log("NewSnatchIslandPage: the fresh list holds no point " + std::to_string(index) + "; nothing opens");
    return;
  }
  // The player's own point only gets a notice; for others, the holder in the fresh list decides
  // between the occupy and the snatch popup.
  if (manager_.isMyselfResource(point->id())) {
    kit::say(layer_, "@NewSnatchSelfResource");
    return;
  }
  fl::pages::postPushPage(layer_, point->playerid() == -1 ? kEmptyPage : kSnatchPage);
}

void NewSnatchIslandPage::onQuickOccupy() {
  if (quickOccupyPending_) return;
  const ResourceList* points = manager_.getCurrentResourceInfos();
  int index = 0;
  // Searches the whole mine and not just the shown page; the first empty point wins.
  if (points)
    for (std::size_t i = 0; i < points->size(); ++i)
      if ((*points)[i].playerid() == -1) {
        index = static_cast<int>(i) + 1;
        break;
      }
  if (index == 0) {
    kit::say(layer_, "@NewSnatchNoEmptyResource");
    return;
  }
  // Keeps the division below from dividing by zero.
  const int perPage = std::max(1, manager_.resourcesPerPage);
  // Rounds up to the point's page: with 10 per page, point 20 gives 29 / 10 = 2 and point 21 gives
  // 30 / 10 = 3.
  gotoPage((index + perPage - 1) / perPage);
  manager_.setCurrentResourceIndex(index);
  // The id is copied now and carried through the delay, so the callback does not depend on the
  // list, which a new answer may change meanwhile.
  const int id = (*points)[static_cast<std::size_t>(index - 1)].id();
  if (!containerRef) return;
  // Further presses during the delay are ignored, so the popup is pushed once.
  quickOccupyPending_ = true;
  containerRef->asNode()->runAction(host::Action::sequence(
      {host::Action::delay(kQuickOccupyDelay), host::Action::callFunc(guard_.wrap([this, id] {
         quickOccupyPending_ = false;
         // Set before the push, so that the id is in place when the popup opens.
         manager_.setGotoSelfResourceId(id);
         fl::pages::postPushPage(layer_, kEmptyPage);
       }))}));
}

void NewSnatchIslandPage::onBuyFightCount() {
  const auto& info = manager_.getBasicInfo();
  // Two limits apply, and a full fight count is reported ahead of a used-up purchase limit.
  if (info.leftfightcount() >= info.fightcountlimit()) {
    kit::say(layer_, "@NewSnatchFightFull");
    return;
  }
  if (info.hasbuycount() >= info.buylimitvip()) {
    kit::say(layer_, "@error_1104");
    return;
  }
  auto* buy = layer_.module<NewSnatchBuyFightCountPage>();
  if (!buy) return;
  // Widened before they are taken apart: outside counts may lie anywhere.
  const long long left = static_cast<long long>(info.buylimitvip()) - info.hasbuycount();
  // The smaller of the room under the fight limit and the purchases left. With 4 of 10 fights left
  // and 2 of 5 purchases made, that is min(6, 3) = 3.
  const long long most =
      std::min<long long>(static_cast<long long>(info.fightcountlimit()) - info.leftfightcount(), left);
  buy->ShowSnatchWarBuyPage(host::Value(static_cast<double>(info.hasbuycount())),
                            host::Value(static_cast<double>(left)), host::Value(static_cast<double>(most)),
                            host::Value(static_cast<double>(info.leftfightcount())),
                            fl::pages::str(layer_, "@NewSnatchBuyTitle"), fl::pages::str(layer_, "@NewSnatchBuyNotice"),
                            guard_.wrap([this](long long count) {
                              if (count <= 0) return;
                              // The request carries a 32-bit count; one that does not fit is
                              // refused rather than cut to another number.
                              const auto wire = fl::narrowed<std::int32_t>(count);
                              if (!wire) {
                                layer_.log("NewSnatchIslandPage: " + std::to_string(count) +
                                           " fights do not fit the purchase; nothing is sent");
                                return;
                              }
                              NewSnatchWar_pb::OPBuyFightCount m;
                              m.set_count(*wire);
                              fl::pages::ask(layer_, page_->answers(),
                                             NewSnatchDataManager::OPCODE_NEW_SNATCH_BUY_FIGHT_S,
                                             NewSnatchDataManager::OPCODE_NEW_SNATCH_BUY_FIGHT_C, m, true);
                            }));
}

// --- results

void NewSnatchIslandPage::showOccupyResult() {
  // The empty-point popup sets this flag to 1 only when the take succeeded. After any other close
  // the view is simply redrawn.
  if (kit::board(layer_, kOccupyResultKey) != "1" || !mainIsland) {
    refreshPage();
    return;
  }
  // Reset at once, so a later close of the popup does not replay the animation.
  kit::setBoard(layer_, kOccupyResultKey, "-1");
  const int slot = slotOf(manager_.getCurrentResourceIndex(), manager_.resourcesPerPage);
  touch_.block(layer_);
  // Lets onExit know that it has a touch block and flags to undo if the page is left before the
  // end.
  animating_ = true;
  kit::setBoard(layer_, kOccupyAniKey, "true");
  if (!mainIsland->runOccupyAnimation(slot)) animationNotMade("occupy");
}

void NewSnatchIslandPage::animationNotMade(const char* which) {
  // No end will come: lift the block and redraw as the end would.
  layer_.log(std::string("NewSnatchIslandPage: the ") + which + " animation cannot be made; the view is redrawn");
  // Both flags are cleared, as either animation can end up here; one left standing would claim the
  // next timeline end for itself.
  kit::setBoard(layer_, kOccupyAniKey, "false");
  kit::setBoard(layer_, kSnatchAniKey, "false");
  touch_.lift(layer_);
  // animating_ is cleared when this pop arrives, just as after a finished animation.
  fl::pages::postPopPage(layer_, NewSnatchIslandContainer::kRefreshPage);
}

// Starts the snatch sequence: a figure walks into the slot, Timeline2 plays, onIslandFunction
// sends the second figure out, and the refresh pop redraws the view. The flag goes up first,
// because the end of Timeline2 is recognised by it.
void NewSnatchIslandPage::showSnatchResult() {
  if (kit::board(layer_, kSnatchResultKey) != "1" || !mainIsland) return;
  kit::setBoard(layer_, kSnatchResultKey, "-1");
  const int slot = slotOf(manager_.getCurrentResourceIndex(), manager_.resourcesPerPage);
  kit::setBoard(layer_, kSnatchAniKey, "true");
  touch_.block(layer_);
  animating_ = true;
  if (!mainIsland->runPreSnatchAnimation(slot)) animationNotMade("snatch");
}

void NewSnatchIslandPage::onReceiveMessage(host::PageContainer& c) {
  const host::GameMessage* m = c.getMessage();
  if (!m) return;
  // Popup closes are handled first and return, so they never reach the server opcodes below.
  if (const std::optional<std::string> popped = fl::pages::poppedPage(c)) {
    if (*popped == kEmptyPage) {
      showOccupyResult();
    } else if (*popped == kSnatchPage) {
      // A wish to buy fights comes before the snatch result.
      if (kit::board(layer_, kBuyFightKey, true) == "1")
        onBuyFightCount();
      else
        showSnatchResult();
    } else if (*popped == NewSnatchIslandContainer::kRefreshPage) {
      animating_ = false;
      refreshPage();
    }
    return;
  }
  if (m->getTypeId() != host::MSG_SEVERINFO_UPDATE) return;
  const auto* update = m->getTrueType<host::MsgSeverInfoUpdate>();
  if (!update) return;
  switch (update->opcode()) {
    case NewSnatchDataManager::OPCODE_NEW_SNATCH_RESOURCE_INFO_S:
      // Redrawn first, so the view under the popup already shows the points it was opened from.
      refreshPage();
      gotoResourcePoint();
      break;
    case NewSnatchDataManager::OPCODE_NEW_SNATCH_BUY_FIGHT_S:
    case NewSnatchDataManager::OPCODE_NEW_SNATCH_BASICINFO_S: refreshPage(); break;
    default: break;
  }
}

void NewSnatchIslandPage::onHelp() { kit::showHelp(layer_, kName, "NewSnatchWarHelp"); }

void NewSnatchIslandPage::onReturn() {
  // Sent before the change of page is posted, while this page is still the one in charge.
  requestNewBasicInfo();
  fl::pages::postChangePage(layer_, "NewSnatchWarPage");
}

}  // namespace modes
