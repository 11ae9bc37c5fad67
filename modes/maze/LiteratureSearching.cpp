/*
 * Runs the main page of the relic maze, which shows either the map of relics or one floor, a grid
 * four squares wide. Taps turn into requests, the handlers set in declareAnswers take the answers,
 * and both work on LiteratureSearchingMapData, the state the popups read too. A floor is held
 * twice: mazeEnterInfoRet is the newest one received, while oldEnterInfoRet trails it during a
 * walk, and their difference tells where the player goes and which fog breaks. A walk runs from
 * onClickSquareRet through playerMoveRecursion to refreshMazeUIAllInOnce and ends in
 * moveEndFunction, with taps blocked by canMoveFlag while a step is animated. The container is
 * held from onEnter to onExit, so work that may finish later checks container_ first.
 */
#include "modes/maze/LiteratureSearching.h"

#include <utility>

#include "framework/common/Common.h"
#include "framework/common/DropManager.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Packets.h"
#include "host/ServerDateManager.h"
#include "host/TableRows.h"
#include "modes/maze/LiterMazePopups.h"

namespace modes {

namespace {

using Page = fl::CommonPage;

// Art themes of the first three relics.
struct Theme {
  // Variants of one tile: refreshMazeResource draws one at random for a square that is not a door.
  std::array<const char*, 3> floors;
  // Picked separately from the floor tile, and for door squares too.
  std::array<const char*, 3> fogs;
  const char* stairs;
  // Set on both background sprites of the page.
  const char* background;
};
// Ordered by relic id, which starts at 1: relic 2 takes the entry at index 1. A further theme also
// needs the upper bound in refreshMazeResource raised.
const Theme kMazeRes[] = {
    {{"mainScene/u_MazeExploreFloorA01.png", "mainScene/u_MazeExploreFloorA02.png",
      "mainScene/u_MazeExploreFloorA03.png"},
     {"mainScene/u_MazeExploreu_FogA01.png", "mainScene/u_MazeExploreu_FogA02.png",
      "mainScene/u_MazeExploreu_FogA03.png"},
     "mainScene/u_MazeExploreu_StairsA.png",
     "mainScene/u_MazeExploreDungeonsBG01.png"},
    {{"mainScene/u_MazeExploreFloorB01.png", "mainScene/u_MazeExploreFloorB02.png",
      "mainScene/u_MazeExploreFloorB03.png"},
     {"mainScene/u_MazeExploreu_FogB01.png", "mainScene/u_MazeExploreu_FogB02.png",
      "mainScene/u_MazeExploreu_FogB03.png"},
     "mainScene/u_MazeExploreu_StairsB.png",
     "mainScene/u_MazeExploreDungeonsBG02.png"},
    {{"mainScene/u_MazeExploreFloorC01.png", "mainScene/u_MazeExploreFloorC02.png",
      "mainScene/u_MazeExploreFloorC03.png"},
     {"mainScene/u_MazeExploreu_FogC01.png", "mainScene/u_MazeExploreu_FogC02.png",
      "mainScene/u_MazeExploreu_FogC03.png"},
     "mainScene/u_MazeExploreu_StairsC.png",
     "mainScene/u_MazeExploreDungeonsBG03.png"},
};

// True for the entry as well as the exit; a caller that must tell them apart reads doortype
// itself, as playDoorAnimation does.
bool isDoor(const ls::Square& s) {
  return s.doortype() == ls::OPMAZESQUARE_DOORTYPE_ENTRY || s.doortype() == ls::OPMAZESQUARE_DOORTYPE_EXIT;
}

}  // namespace

// Builds the page, then hangs the life cycle, the answers and the presses on it. The handlers
// capture this, so they rely on the object staying where it is while the page can call them.
LiteratureSearching::LiteratureSearching(fl::FeatureLayer& layer) : layer_(layer) {
  Page::Options o;
  o.ccbiFile = kLayout;
  page_ = Page::create(layer_, kName, std::move(o));
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .execute([this](host::PageContainer& c) { onExecute(c); })
      .message([this](host::PageContainer& c) { onReceiveMessage(c); });
  declareAnswers();
  page_->presses()
      .numbered("onButton", 1, kSquares, [this](int n) { onMazeSquare(n); })
      .numbered("onLocation", 1, kSlots, [this](int n) { onLocation(n); })
      .on("onHelp", [this] { onShowHelp(); })
      .on("onSelector", [this] { onSelector(); })
      .on("onQuitDungeon", [this] { onBackMap(); });
}

// --- rules

std::vector<int> LiteratureSearching::neighbours(int t) {
  std::vector<int> out;
  if (t % 4 != 0) out.push_back(t + 1);
  if ((t - 1) % 4 != 0) out.push_back(t - 1);
  if (t < 13) out.push_back(t + 4);
  if (t > 4) out.push_back(t - 4);
  return out;
}

// The sum is made in 64 bits, where it cannot overflow for an int level, and then cut to the low
// 32 bits. Level 2 gives 25046 + 4 = 25050. The same level gives the same seed, which keeps a
// floor's art stable between redraws.
std::uint32_t LiteratureSearching::floorSeed(int level) {
  const auto l = static_cast<std::int64_t>(level);
  return static_cast<std::uint32_t>(12523 * l + l * l);
}

// Keeps the end of a UTF-8 text without starting inside a character, so the result may be shorter
// than the limit. For "aéb", four bytes, a limit of 2 lands on the second byte of "é", skips it
// and returns "b".
std::string LiteratureSearching::lastBytes(const std::string& text, std::size_t bytes) {
  if (text.size() <= bytes) return text;
  std::size_t start = text.size() - bytes;
  // A continuation byte is 10xxxxxx: skip ahead to the next character's start.
  while (start < text.size() && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) ++start;
  return text.substr(start);
}

// Null while no relic is chosen or the kept map has no entry for the chosen id.
const ls::OPLiterSearchMapInfoRet::MazeEntry* LiteratureSearching::selectedEntry() const {
  return entryOf(LiteratureSearchingMapData.SelectedEntryID);
}

// The relic id doubles as the one-based place in the map's list: relic 3 is read at index 2. This
// relies on the entries being listed by id from 1 without gaps. The pointer leads into the kept
// map, so it must not be held across a takeMap.
const ls::OPLiterSearchMapInfoRet::MazeEntry* LiteratureSearching::entryOf(std::optional<int> relic) const {
  const auto& entries = LiteratureSearchingMapData.mapInfoRets.mazeentrys();
  if (!relic || *relic < 1 || *relic > entries.size()) return nullptr;
  return &entries.Get(*relic - 1);
}

// Reads a square by its one-based number from whichever floor is passed, so the old and the new
// floor can be compared. Null covers a number off the grid and a floor that came with fewer
// squares. The pointer is good until that floor is assigned again.
const ls::Square* LiteratureSearching::square(const ls::OPLiterSearchMazeEnterInfoRet& floor, int id) const {
  const auto& squares = floor.maze().squares();
  if (id < 1 || id > squares.size() || id > kSquares) return nullptr;
  return &squares.Get(id - 1);
}

void LiteratureSearching::pushOnce(const char* page) {
  if (!layer_.host().mainFrame().isPageShowing(page)) fl::pages::postPushPage(layer_, page);
}

void LiteratureSearching::openPurchase(const ls::OPLiterSearchActivityPowerBuyRet& offer) {
  // Read before it is cleared, so one tap on the buy button marks one offer. The next offer that
  // comes without a tap opens with asked as false.
  const bool asked = LiteratureSearchingMapData.InitiativeBuyPower != 0;
  LiteratureSearchingMapData.InitiativeBuyPower = 0;
  fl::pages::open<LiterMazePurchasePopPage>(layer_, {offer, asked});
}

// --- life cycle

void LiteratureSearching::onEnter(host::PageContainer& c) {
  // Set before any drawing, because refreshActivityPower draws through container_ and does nothing
  // while it is null.
  container_ = &c;
  // Three cases: the first showing, a return to the map and a return to a floor. FirstShowUI is
  // cleared once and showMapUI remembers the view from then on.
  if (FirstShowUI) {
    // Neither view shows until the map answer arrives.
    setMapUIVisible(c, true);
    // Hides the map view that the call above has just shown; that call was still needed to hide
    // the floor view and to set showMapUI.
    fl::pages::setVisible(layer_, c, "mMazeExplorePage", false);
    FirstShowUI = false;
  } else if (showMapUI) {
    setMapUIVisible(c, true);
  } else {
    setMapUIVisible(c, false);
    // Goes back to the trailing copy, so the floor drawn here and the copy the next walk is
    // compared with are the same.
    LiteratureSearchingMapData.mazeEnterInfoRet = oldEnterInfoRet;
    onRefreshMazeUI(c);
    refreshMazeResource(c);
  }
  c.registerMessage(host::MSG_MAINFRAME_POPPAGE);
  fl::pages::send<ls::OPLiterSearchMapInfo>(layer_, OPCODE_LITERSEARCH_INFO_C, false,
                                            [](ls::OPLiterSearchMapInfo& m) { m.set_version(1); });
  fl::pages::setVisible(layer_, c, "mContinueSail", false);
  // A timer of zero seconds replaces a countdown left from an earlier showing; onExecute finds it
  // run out and goes idle.
  layer_.host().timers().createTimeCalcultor(kPowerTimerKey, 0);
  fl::pages::setVisible(layer_, c, "mRecoverTime", false);
  isFullPower = false;
  // A walk cut off by leaving the page does not reach its end callback, so taps are freed here.
  canMoveFlag = true;
  // Drops the node pointer of the former showing, which stopPlayerAnimation would otherwise use.
  LiterMazeAction = {};
  playerMoveInfo = {};
}

void LiteratureSearching::onExit(host::PageContainer& c) {
  c.removeMessage(host::MSG_MAINFRAME_POPPAGE);
  stopDoorAnimation(c);
  stopPlayerAnimation(c);
  // Cleared last: stopPlayerAnimation redraws the floor, and the action power label in that redraw
  // is skipped once container_ is null.
  container_ = nullptr;
}

void LiteratureSearching::onExecute(host::PageContainer& c) {
  // Once the timer has run out the countdown does no more work until onEnter clears the flag.
  if (isFullPower) return;
  host::TimeCalculator& timers = layer_.host().timers();
  const double left = timers.hasKey(kPowerTimerKey) ? timers.getTimeLeft(kPowerTimerKey) : 0;
  // A missing timer is not the same as one that ran out: without the key the label shows zero time
  // and the check goes on, so a timer created later is picked up.
  if (timers.hasKey(kPowerTimerKey) && left <= 0) {
    isFullPower = true;
    return;
  }
  fl::pages::setLabel(layer_, c, "mRecoverTime", fl::Common::secondsToHHMMSS(left));
}

// --- views

void LiteratureSearching::setMapUIVisible(host::PageContainer& c, bool isVisible) {
  fl::pages::setVisible(layer_, c, "mMazeExplorePage", isVisible);
  fl::pages::setVisible(layer_, c, "mMazeExplorePoints", !isVisible);
  showMapUI = isVisible;
}

// Shared by the map, unlock and return answers. The map is stored first because onRefreshMapUI
// reads it from the shared state, not from its argument.
void LiteratureSearching::takeMap(host::PageContainer& c, const ls::OPLiterSearchMapInfoRet& map) {
  LiteratureSearchingMapData.mapInfoRets = map;
  onRefreshMapUI(c);
  setMapUIVisible(c, true);
}

// Goes through the fixed slots, not the entries, so that slots left over from a longer list are
// cleared. With 3 entries, slot 4 is disabled, loses its text and shows the lock.
void LiteratureSearching::onRefreshMapUI(host::PageContainer& c) {
  const auto& entries = LiteratureSearchingMapData.mapInfoRets.mazeentrys();
  const int shown = std::min(entries.size(), kSlots);
  for (int i = 1; i <= kSlots; ++i) {
    const bool has = i <= shown;
    fl::pages::setEnabled(layer_, c, fl::pages::numbered("mLocation", i), has);
    if (has) fl::pages::setLabel(layer_, c, fl::pages::numbered("mLocationText", i), entries.Get(i - 1).name());
    fl::pages::setVisible(layer_, c, fl::pages::numbered("mTextBG", i), has);
    fl::pages::setVisible(layer_, c, fl::pages::numbered("mLocationText", i), has);
    // The test of has comes first and keeps Get from reading past the end of the list.
    fl::pages::setVisible(layer_, c, fl::pages::numbered("mLock", i), !has || entries.Get(i - 1).lock());
  }
}

// Draws the newest floor in full: labels, fog and the icon of each square. Tiles and background
// are left to refreshMazeResource, since they depend on the relic and the level and not on what
// happens on the floor.
void LiteratureSearching::onRefreshMazeUI(host::PageContainer& c) {
  const auto& floor = LiteratureSearchingMapData.mazeEnterInfoRet;
  const auto& maze = floor.maze();
  fl::pages::setLabel(layer_, c, "mPointsLayer",
                      fl::pages::langString(layer_, "@MazeLayer", {host::Value(maze.level())}));
  fl::pages::setLabel(layer_, c, "mPointsName", maze.name());
  refreshActivityPower(floor.activepower());
  fl::pages::setLabel(layer_, c, "mMonsterNum",
                      std::to_string(floor.monsterinfo().clear()) + "/" + std::to_string(floor.monsterinfo().total()));
  host::TableManagers& tables = layer_.host().tableManagers();
  const int count = std::min(maze.squares_size(), kSquares);
  for (int i = 1; i <= count; ++i) {
    const ls::Square& s = maze.squares(i - 1);
    // Fog covers a square until the server marks it visible. The icon below is set whether or not
    // the fog is up, so it is there when the fog breaks.
    fl::pages::setVisible(layer_, c, fl::pages::numbered("mFog", i), !s.visible());
    host::Sprite* icon = c.getVarSprite(fl::pages::numbered("mEvent", i));
    if (!icon) continue;
    // An id without a table row hides the icon rather than drawing a blank.
    std::optional<std::string> pic;
    float scale = kTokenScale;
    // A box or a monster takes precedence over the player: the player's icon is drawn by the last
    // branch, for a square that holds neither. A square that matches no branch gets no picture and
    // its icon is hidden.
    if (s.type() == ls::OP_MAZESQURE_TYPE_BOX) {
      if (const host::TableItem* tool = tables.find("ToolTableManager", s.iconid())) pic = tool->iconpic();
      scale = kBoxScale;
    } else if (s.type() == ls::OP_MAZESQURE_TYPE_MONSTER) {
      if (auto crew = layer_.host().crewViews().disciple(s.iconid(), true)) pic = crew->iconPic;
    } else if (s.id() == maze.playerpos()) {
      if (auto crew = layer_.host().crewViews().disciple(maze.playericon(), true)) pic = crew->iconPic;
    }
    icon->setVisible(pic.has_value());
    if (!pic) continue;
    icon->setTexture(*pic);
    // The scale is set on each redraw because one sprite serves boxes and tokens in turn, and a
    // walk changes it as well.
    icon->setScale(scale);
  }
}

// --- action power and art

void LiteratureSearching::refreshActivityPower(const ls::OPLiterSearchMazeEnterInfoRet::ActivePower& ap) {
  // Answers can bring new action power while the page is not entered; there is no label to write
  // then.
  if (!container_) return;
  fl::pages::setLabel(layer_, *container_, "mBodyStrengthNum",
                      std::to_string(ap.current()) + "/" + std::to_string(ap.total()));
}

void LiteratureSearching::refreshStrengthPower() {
  refreshActivityPower(LiteratureSearchingMapData.mazeEnterInfoRet.activepower());
}

void LiteratureSearching::refreshMazeResource(host::PageContainer& c) {
  const auto& floor = LiteratureSearchingMapData.mazeEnterInfoRet;
  const int relic = floor.relicid();
  // Relics past the third have no theme here and keep the art the page already shows.
  if (relic < 1 || relic > 3) return;
  const Theme& theme = kMazeRes[relic - 1];
  host::RandomSource& random = layer_.host().random();
  // Seeding by level makes the draws below repeat, so coming back to a floor shows the same tiles.
  // The order of the draws is part of the result: one more or one less shifts the art of the
  // squares after it.
  random.seed(floorSeed(floor.maze().level()));
  const int count = std::min(floor.maze().squares_size(), kSquares);
  for (int i = 1; i <= count; ++i) {
    const ls::Square& s = floor.maze().squares(i - 1);
    // A door takes the stairs without drawing a number; other squares draw one for the floor and
    // one for the fog.
    const char* image = isDoor(s) ? theme.stairs : theme.floors[static_cast<std::size_t>(random.uniform(0, 2))];
    fl::pages::setSprite(layer_, c, fl::pages::numbered("mFloor", i), image);
    fl::pages::setSprite(layer_, c, fl::pages::numbered("mFog", i),
                         theme.fogs[static_cast<std::size_t>(random.uniform(0, 2))]);
  }
  fl::pages::setSprite(layer_, c, "mMazeBG1", theme.background);
  fl::pages::setSprite(layer_, c, "mMazeBG2", theme.background);
}

void LiteratureSearching::onSelector() {
  // Asked without the wait state: until the offer, a failure or the page's
  // exit, a further tap asks nothing more, so one offer opens one popup.
  ls::OPLiterSearchActivityPowerBuy m;
  m.set_version(1);
  if (!fl::pages::ask(layer_, page_->answers(), OPCODE_LITERSEARCH_ACTIVITYPOWERBUY_S,
                      OPCODE_LITERSEARCH_ACTIVITYPOWERBUY_C, m, false))
    return;
  // Set after the request has gone. Were it set first, a request that failed to go would leave the
  // mark standing, and a later offer nobody asked for would get the asked-for wording.
  LiteratureSearchingMapData.InitiativeBuyPower = 1;
}

// --- taps

void LiteratureSearching::onLocation(int slot) {
  auto& data = LiteratureSearchingMapData;
  // Cleared before the checks, so a tap on a slot without a relic leaves none chosen, and a detail
  // still on its way for the former choice is not shown.
  data.SelectedEntryID.reset();
  const auto& entries = data.mapInfoRets.mazeentrys();
  if (slot < 1 || slot > kSlots || slot > entries.size()) return;
  const int id = entries.Get(slot - 1).id();
  data.SelectedEntryID = id;
  // Must run before the new question: a question whose answer got lost would count as on its way
  // and keep this relic from being asked about again.
  forgetLostDetails();
  // One detail a relic: a second would push its popup again after the player
  // has left the first (entered the maze from it). The one on its way is
  // shown for the relic chosen now. Each detail answers the oldest question
  // on its way, which names the relic it is for.
  ls::OPLiterSearchMapEntryInfo m;
  m.set_id(id);
  if (fl::pages::askFor(layer_, page_->answers(), fl::pages::rowKey(id), OPCODE_LITERSEARCH_MAZEENTRY_INFO_S,
                        OPCODE_LITERSEARCH_MAZEENTRY_INFO_C, m, false))
    detailAskedAt_[id] = layer_.host().gamePrecedure().getTotalTime();
}

// Takes a detail for the relic it was matched to, stores it and brings up the popup that fits the
// relic's lock. The relic may be none, when nothing was asked and nothing is chosen; that passes
// the first check, is stored and stops at the missing entry.
void LiteratureSearching::onRelicDetail(std::optional<int> relic, const ls::OPLiterSearchMapEntryInfoRet& m) {
  auto& data = LiteratureSearchingMapData;
  // The detail of a relic tapped before the last tap: the last tap's detail
  // is still to come, and showing this one would draw one relic while the
  // popup acted on another.
  if (relic != data.heldRelic()) {
    layer_.log("LiteratureSearching: the detail of relic " + (relic ? std::to_string(*relic) : std::string("none")) +
               " came after another relic was chosen; not shown");
    return;
  }
  // The detail and its relic are replaced together and before a redraw, since the popups read both
  // from the shared state.
  data.mazeEntryInfoRet = m;
  data.detailRelic = relic;
  // Without a chosen relic there is nothing to show it for.
  const auto* entry = selectedEntry();
  if (!entry) return;
  // The lock state comes from the kept map, not from the detail, so a map taken after an unlock
  // switches the popup.
  const char* wanted = entry->lock() ? kLockPopup : kEntryPopup;
  const char* other = entry->lock() ? kEntryPopup : kLockPopup;
  host::MainFrame& frame = layer_.host().mainFrame();
  // An answer to a second tap finds its popup open: it shows the new detail.
  // The other popup, open over the map, keeps showing and acting on its own.
  if (frame.isPageShowing(wanted)) {
    if (entry->lock()) {
      if (LiterMazeLockPopPage* lock = layer_.module<LiterMazeLockPopPage>()) lock->redraw();
    } else if (LiterSearchMapMazeEntryInfoPage* open = layer_.module<LiterSearchMapMazeEntryInfoPage>()) {
      open->redraw();
    }
    return;
  }
  if (frame.isPageShowing(other)) return;
  fl::pages::postPushPage(layer_, wanted);
}

// Finds the relic by comparing the name with those on the kept map; the first match wins. The
// fallback is the caller's: none tells that the name is unknown, the held relic stands in for an
// answer nobody asked for.
std::optional<int> LiteratureSearching::namedRelic(const ls::OPLiterSearchMapEntryInfoRet& m,
                                                   std::optional<int> otherwise) const {
  if (m.has_name())
    for (const auto& entry : LiteratureSearchingMapData.mapInfoRets.mazeentrys())
      if (entry.name() == m.name()) return entry.id();
  return otherwise;
}

std::optional<int> LiteratureSearching::namedRelic(const ls::OPLiterSearchMapEntryInfoRet& m) const {
  return namedRelic(m, LiteratureSearchingMapData.heldRelic());
}

// Looks through the detail questions still on their way and ends the overdue ones. One time stamp
// for a relic is enough, because onLocation lets one question for a relic be on its way at a time.
void LiteratureSearching::forgetLostDetails() {
  const double now = layer_.host().gamePrecedure().getTotalTime();
  const fl::Answers& answers = page_->answers();
  const google::protobuf::Message* newestLost = nullptr;
  for (const google::protobuf::Message* r : answers.requestsOnItsWay(OPCODE_LITERSEARCH_MAZEENTRY_INFO_S)) {
    const auto* q = dynamic_cast<const ls::OPLiterSearchMapEntryInfo*>(r);
    const auto at = q ? detailAskedAt_.find(q->id()) : detailAskedAt_.end();
    // Keeps overwriting, so the last overdue question in the list remains. A request of another
    // type, or one without a stamp, is passed over.
    if (at != detailAskedAt_.end() && now - at->second >= kDetailLostSeconds) newestLost = r;
  }
  if (!newestLost) return;
  layer_.log("LiteratureSearching: no detail came for relic " +
             std::to_string(static_cast<const ls::OPLiterSearchMapEntryInfo*>(newestLost)->id()) + " within " +
             fl::numberToText(kDetailLostSeconds) + " seconds; taken as lost with those asked before it");
  // Ends that question and those before it. The list is not touched while the loop above still
  // walks through it, and the log has read the relic's id by now.
  answers.answeredThrough(OPCODE_LITERSEARCH_MAZEENTRY_INFO_S, newestLost);
}

// Tells whether the question went out. onMazeSquare gives up its tap when it did not;
// moveEndFunction sends without looking at the result.
bool LiteratureSearching::sendSquare(int id) {
  ls::OPLiterSearchMazeClickSquare m;
  m.set_id(id);
  return fl::pages::ask(layer_, page_->answers(), OPCODE_LITERSEARCH_MAZE_CLICK_SQUARE_S,
                        OPCODE_LITERSEARCH_MAZE_CLICK_SQUARE_C, m, true);
}

void LiteratureSearching::onMazeSquare(int place) {
  if (!canMoveFlag) return;
  auto& data = LiteratureSearchingMapData;
  // Before the first floor has arrived, or for a place the floor does not have, there is no square
  // and the tap clears the selection.
  const ls::Square* s = data.hasFloor ? square(data.mazeEnterInfoRet, place) : nullptr;
  // While a tapped square is asked about, another tap changes nothing: the
  // answer on its way walks to, or opens, the square tapped first.
  if (page_->answers().tapsRequestOnItsWay(OPCODE_LITERSEARCH_MAZE_CLICK_SQUARE_S) && !s) return;
  // The selection changes after the request has gone, so a tap that could not be sent leaves the
  // earlier one as it was.
  if (s && !sendSquare(s->id())) return;
  data.SelectedSquareID.reset();
  data.RealSelectedSquareID.reset();
  if (!s) return;
  data.SelectedSquareID = s->id();
  // RealSelectedSquareID stays on what the player tapped, while SelectedSquareID moves to where
  // the path ends. moveEndFunction compares the two to see whether the walk arrived.
  data.RealSelectedSquareID = s->id();
  // A copy, because the floor that holds the square may be replaced before setFightPageEnenyName
  // reads its icon id.
  selMonsterSquare = *s;
}

// Asks without changing the view; the map appears when the answer brings it through takeMap.
void LiteratureSearching::onBackMap() {
  ls::OPLiterSearchGotoMap m;
  m.set_version(1);
  fl::pages::ask(layer_, page_->answers(), OPCODE_LITERSEARCH_GOTO_MAP_S, OPCODE_LITERSEARCH_GOTO_MAP_C, m, true);
}

void LiteratureSearching::onShowHelp() {
  fl::Common* common = layer_.module<fl::Common>();
  if (!common) return;
  // The table is read while the shared help store is empty, so later taps skip the reading. If the
  // table cannot be opened the help page is still shown.
  if (common->ForgeEquipHelpInfo.empty()) {
    if (const host::TableReader* reader = layer_.host().tables().getTableReader(kHelpTable)) {
      // Starts at row 1, leaving out the first row. A row whose first column is not an integer is
      // skipped as well.
      for (int row = 1; row < reader->getLineCount(); ++row)
        if (const std::optional<int> k = fl::toInteger<int>(reader->getData(row, 0)))
          common->ForgeEquipHelpInfo[*k] = {reader->getData(row, 1), reader->getData(row, 2)};
    } else {
      layer_.log("LiteratureSearching: cannot read LiteratureSerchHelp.txt");
    }
  }
  fl::pages::postChangePage(layer_, "ForgeEquipHelpPage");
}

void LiteratureSearching::setFightPageEnenyName() {
  // Stays empty when no square was tapped or its icon id has no crew row, and is written even
  // then, so the name of an earlier enemy does not remain on the board.
  std::string name;
  if (selMonsterSquare)
    if (auto crew = layer_.host().crewViews().disciple(selMonsterSquare->iconid(), true)) name = crew->name;
  host::BlackBoard& board = layer_.host().board();
  if (board.hasVarible(kFightEnemyKey))
    board.setVarible(kFightEnemyKey, name);
  else
    board.addVarible(kFightEnemyKey, name);
}

// --- answers

void LiteratureSearching::takeUnlockKey(const ls::OPLiterFirstUnlockRet& m) {
  // Does nothing when the answer carries no key item or the drop manager is not there.
  if (fl::DropManager* drop = layer_.module<fl::DropManager>(); drop && m.has_keyitem()) drop->gotTool(m.keyitem());
}

void LiteratureSearching::takeEntryCost(const ls::OPLiterSearchMazeEnterInfoRet& m) {
  if (fl::DropManager* drop = layer_.module<fl::DropManager>(); drop && m.has_consume()) drop->gotTool(m.consume());
}

// Ties the server's answers to the page. Handlers that draw take the container; those that just
// store or update labels do without it.
void LiteratureSearching::declareAnswers() {
  page_->answers()
      .on<ls::OPLiterSearchMapInfoRet>(
          OPCODE_LITERSEARCH_INFO_S,
          [this](host::PageContainer& c, const ls::OPLiterSearchMapInfoRet& m) { takeMap(c, m); })
      .on<ls::OPLiterFirstUnlockRet>(OPCODE_LITERSEARCH_UNLOCK_S,
                                     [this](host::PageContainer& c, const ls::OPLiterFirstUnlockRet& m) {
                                       // The unlock answer carries a whole new map, so the opened
                                       // relic loses its lock without another request.
                                       takeMap(c, m.mapinfo());
                                     })
      // The lock popup that asks brings the key it takes; an unlock no popup
      // asked for brings it here.
      .records([this](const ls::OPLiterFirstUnlockRet& m, const ls::OPLiterFirstUnlock*) { takeUnlockKey(m); })
      .on<ls::OPLiterSearchGotoMapRet>(OPCODE_LITERSEARCH_GOTO_MAP_S,
                                       [this](host::PageContainer& c, const ls::OPLiterSearchGotoMapRet& m) {
                                         // Changes to the map before the animations are stopped;
                                         // stopping a walk redraws the floor, which is hidden by
                                         // then.
                                         takeMap(c, m.mapinfo());
                                         stopDoorAnimation(c);
                                         stopPlayerAnimation(c);
                                       })
      // A detail names its relic: it answers the oldest question about that
      // relic, so a question whose answer never came takes no other relic's.
      // One that names none (or does not parse) answers the oldest question;
      // a detail nobody asked for is taken as the chosen relic's.
      .on<ls::OPLiterSearchMapEntryInfoRet>(
          OPCODE_LITERSEARCH_MAZEENTRY_INFO_S,
          [this](host::PageContainer&, const ls::OPLiterSearchMapEntryInfoRet& m,
                 const ls::OPLiterSearchMapEntryInfo* asked) {
            onRelicDetail(asked ? std::optional<int>(asked->id()) : namedRelic(m), m);
          })
      .names([this](const ls::OPLiterSearchMapEntryInfoRet& m, const ls::OPLiterSearchMapEntryInfo& asked) {
        // A name the kept map does not know names no relic.
        const std::optional<int> relic = namedRelic(m, std::nullopt);
        // An answer with no known name fits whichever question it is tried against, so the oldest
        // takes it. With questions about relics 1 and 2 on their way, a detail named after relic 2
        // skips the first one.
        return !relic || *relic == asked.id();
      })
      .on<ls::OPLiterSearchMazeEnterInfoRet>(
          OPCODE_LITERSEARCH_MAZE_ENTER_INFO_S,
          [this](host::PageContainer& c, const ls::OPLiterSearchMazeEnterInfoRet& m) {
            auto& data = LiteratureSearchingMapData;
            data.mazeEnterInfoRet = m;
            data.hasFloor = true;
            // Both copies start equal on a new floor. A difference left here would be taken for a
            // walk from the player's place on the former floor.
            oldEnterInfoRet = m;
            // A walk cut short by the return to the map leaves taps blocked; the new floor frees
            // them.
            canMoveFlag = true;
            refreshMazeResource(c);
            onRefreshMazeUI(c);
            setMapUIVisible(c, false);
          })
      // The entry popup that asks brings what entering costs; a floor no
      // popup asked for brings it here.
      .records([this](const ls::OPLiterSearchMazeEnterInfoRet& m, const ls::OPLiterSearchMazeEnterInfo*) {
        takeEntryCost(m);
      })
      .on<ls::OPLiterSearchMazeClickSquareRet>(
          OPCODE_LITERSEARCH_MAZE_CLICK_SQUARE_S,
          [this](host::PageContainer& c, const ls::OPLiterSearchMazeClickSquareRet& m,
                 const ls::OPLiterSearchMazeClickSquare* asked) {
            // The answer is about the square its request named, whatever was
            // tapped since.
            if (asked) LiteratureSearchingMapData.SelectedSquareID = asked->id();
            onClickSquareRet(c, m);
          })
      .on<ls::OPLiterSearchMazeOpenBoxRet>(OPCODE_LITERSEARCH_MAZE_MOVETO_SQUARE_S,
                                           [this](const ls::OPLiterSearchMazeOpenBoxRet& m) {
                                             auto& data = LiteratureSearchingMapData;
                                             // The floor before the move is kept and the new one
                                             // is not drawn yet: refreshMazeUIAllInOnce compares
                                             // the two once the reward list has closed. An answer
                                             // without a floor leaves both equal.
                                             oldEnterInfoRet = data.mazeEnterInfoRet;
                                             if (m.has_mazeinfo()) data.mazeEnterInfoRet = m.mazeinfo();
                                             refreshStrengthPower();
                                           })
      .on<ls::OPLiterSearchBuyActivePowerRet>(OPCODE_LITERSEARCH_MAZE_ACTIVITYPOWER_BUY_S,
                                              [this](const ls::OPLiterSearchBuyActivePowerRet& m) {
                                                if (m.has_ap()) refreshActivityPower(m.ap());
                                              })
      .on<ls::OPLiterSearchRefreshActivitePowerRet>(OPCODE_LITERSEARCH_REFRESH_ACTIVITYPOWER_S,
                                                    [this](const ls::OPLiterSearchRefreshActivitePowerRet& m) {
                                                      if (m.has_ap()) refreshActivityPower(m.ap());
                                                      layer_.host().timers().createTimeCalcultor(kPowerTimerKey,
                                                                                                 m.fromnowtime());
                                                    })
      // The offer ends the buy button's request, whether or not it parses.
      .onReceiver<ls::OPLiterSearchActivityPowerBuyRet>(
          OPCODE_LITERSEARCH_ACTIVITYPOWERBUY_S,
          [this](host::PageContainer& c) {
            fl::Global_OnReceivePacketRet<ls::OPLiterSearchActivityPowerBuyRet>(
                layer_, c, [this](const host::PacketReceiver&, const ls::OPLiterSearchActivityPowerBuyRet& m) {
                  openPurchase(m);
                });
          })
      .on<ls::OPLiterSearchFinalRoundRewardsRet>(OPCODE_LITERSEARCH_MAZE_FINALROUND_REWARD_S,
                                                 [this](const ls::OPLiterSearchFinalRoundRewardsRet& m) {
                                                   auto& data = LiteratureSearchingMapData;
                                                   // Held until the reward list closes;
                                                   // onRewardGoodsPageClosed then opens the popup that
                                                   // shows them.
                                                   data.OPLiterSearchFinalRoundRewardsRet = m;
                                                 })
      .on<ls::OPLiterSearchAutoStatusRet>(OPCODE_LITERSEARCH_GET_AUTO_STATUS_S,
                                          [this](const ls::OPLiterSearchAutoStatusRet& m) {
                                            auto& data = LiteratureSearchingMapData;
                                            data.OPLiterSearchAutoStatusRet = m;
                                            // The auto search page is opened unless the answer is
                                            // meant to refresh data alone or that page is already
                                            // up.
                                            if (!m.onlyrefreshdata() && !data.inAutoSearchingPage &&
                                                !layer_.host().mainFrame().isPageShowing(kAutoPage))
                                              fl::pages::postPushPage(layer_, kAutoPage);
                                            if (m.has_mazerewards()) {
                                              // The rewards are stored first and then flagged as
                                              // new. An answer without rewards leaves the earlier
                                              // ones and the flag alone.
                                              data.autoSearchRewardsRet = m.mazerewards();
                                              data.refreshAutoRewardData = true;
                                            }
                                          })
      .on<ls::OPLiterSearchAutoGameOverRet>(OPCODE_LITERSEARCH_AUTO_RESULT_GAMEOVER_S,
                                            [this](const ls::OPLiterSearchAutoGameOverRet& m) {
                                              auto& data = LiteratureSearchingMapData;
                                              data.autoGameOverRet = m;
                                              // The chosen relic follows the finished search,
                                              // which need not be the one tapped last on the map.
                                              data.SelectedEntryID = m.relicid();
                                              if (!data.inAutoSearchingPage) pushOnce(kResultPage);
                                            })
      // Answers of the auto search's popups, held here too while the maze shows.
      .onReceiver<ls::OPLiterSearchStopAutoRet>(OPCODE_LITERSEARCH_STOP_AUTO_S, [](host::PageContainer&) {})
      .onReceiver<ls::OPLiterSearchRewardsRet>(OPCODE_LITERSEARCH_GET_RELIC_REWARDS_S, [](host::PageContainer&) {})
      .onReceiver<ls::OPLiterSearchAutoResultCloseRet>(OPCODE_LITERSEARCH_AUTO_RESULT_CLOSE_S,
                                                       [](host::PageContainer&) {});
}

void LiteratureSearching::onReceiveMessage(host::PageContainer& c) {
  // Popping other pages is ignored; the reward list is the one that holds back a floor change.
  if (fl::pages::poppedPage(c) == kRewardListPage) onRewardGoodsPageClosed();
}

void LiteratureSearching::onRewardGoodsPageClosed() {
  auto& data = LiteratureSearchingMapData;
  // The walk onto the square of an opened box or a beaten monster waits for this moment, so the
  // player sees it after the rewards and not under them.
  if (data.closeState == EnumCloseState::TREASURE_BOX_OPENSUCCESS ||
      data.closeState == EnumCloseState::MONSTRE_CHALLENGE_SUCCESS)
    refreshMazeUIAllInOnce();
  if (data.OPLiterSearchFinalRoundRewardsRet) pushOnce(kSquarePopup);
}

// --- walking

void LiteratureSearching::onClickSquareRet(host::PageContainer& c, const ls::OPLiterSearchMazeClickSquareRet& m) {
  auto& data = LiteratureSearchingMapData;
  // Kept before the new floor is taken, as the state the walk starts from.
  oldEnterInfoRet = data.mazeEnterInfoRet;
  data.mazedClickSquareRet = m;
  if (m.has_mazeinfo()) data.mazeEnterInfoRet = m.mazeinfo();
  // A box or a monster stops for its popup and there is no walk yet. The new floor is already
  // stored by now, which the popup and the later refresh can rely on.
  if (m.squaretype() == ls::OP_MAZESQURE_TYPE_BOX || m.squaretype() == ls::OP_MAZESQURE_TYPE_MONSTER) {
    pushOnce(kSquarePopup);
    if (m.squaretype() == ls::OP_MAZESQURE_TYPE_MONSTER) setFightPageEnenyName();
    return;
  }
  std::vector<int> path(m.path().begin(), m.path().end());
  // A path that leaves the grid is walked up to its last good square.
  for (std::size_t i = 0; i < path.size(); ++i)
    if (path[i] < 1 || path[i] > kSquares) {
      // The path 5, 6, 0, 7 becomes 5, 6. The numbers go into node names and neighbours, which
      // expect places on the grid.
      path.resize(i);
      break;
    }
  // The path may end before the tapped square. With 11 tapped and a path ending on 7,
  // SelectedSquareID becomes 7 and RealSelectedSquareID stays 11.
  if (!path.empty()) data.SelectedSquareID = path.back();
  // The path begins with the square the player stands on, so two entries are a single step. The
  // last step of any walk belongs to refreshMazeUIAllInOnce, and the recursion needs at least
  // three entries.
  if (path.size() <= 2) return refreshMazeUIAllInOnce();
  playerMoveRecursion(c, std::move(path), 0);
}

// Puts the player's picture on a square's event icon. Without a crew row for the picture the icon
// is hidden and keeps its old texture.
void LiteratureSearching::showPlayerOn(host::PageContainer& c, int sq) {
  host::Sprite* icon = c.getVarSprite(fl::pages::numbered("mEvent", sq));
  if (!icon) return;
  auto crew = layer_.host().crewViews().disciple(LiteratureSearchingMapData.mazeEnterInfoRet.maze().playericon(), true);
  icon->setVisible(crew.has_value());
  if (!crew) return;
  icon->setTexture(crew->iconPic);
  icon->setScale(kTokenScale);
}

// Moves the player's icon from square a to square b and calls end when it gets there. The sprite
// of square a itself travels, so both end functions have to hide it and put it back before that
// square can show an icon again.
void LiteratureSearching::animateStep(host::PageContainer& c, int a, int b, std::function<void()> end) {
  canMoveFlag = false;
  host::Node* from = c.getVarNode(fl::pages::numbered("mEvent", a));
  host::Node* to = c.getVarNode(fl::pages::numbered("mEvent", b));
  showPlayerOn(c, a);
  // Hidden during the step so the arriving icon does not slide over a second one; showPlayerOn
  // brings it back.
  if (to) to->setVisible(false);
  // The resting position is saved before the action starts, as it is the way back for the node
  // after a finished or an interrupted step.
  LiterMazeAction = {a, b, from, from ? from->getPosition() : host::Point{}};
  // Without both nodes there is nothing to animate, but end must still run: it frees canMoveFlag
  // and carries the walk on.
  if (!from || !to) return end();
  // moveBy takes a distance, not a place: from (100, 50) to (180, 50) is an offset of (80, 0).
  const host::Point offset{to->getPosition().x - from->getPosition().x, to->getPosition().y - from->getPosition().y};
  using A = host::Action;
  from->runAction(A::sequence(
      {A::spawn({A::moveBy(kStepSeconds, offset),
                 A::sequence({A::scaleTo(kStepSeconds / 2, kPulseScale), A::scaleTo(kStepSeconds / 2, kTokenScale)})}),
       A::callFunc(guard_.wrap(std::move(end)))}));
}

// Walks from path[i] to path[i + 1], and playerMoveRecursionEndFunc goes on from there. For 1, 2,
// 3, 7 the recursion does 1 to 2 and 2 to 3, and leaves 3 to 7 to refreshMazeUIAllInOnce. The
// index i + 1 stays in range because the end function stops one step early.
void LiteratureSearching::playerMoveRecursion(host::PageContainer& c, std::vector<int> path, std::size_t i) {
  const int t = path[i + 1];
  playerMoveInfo = {path[i], t, {}};
  const auto& cur = LiteratureSearchingMapData.mazeEnterInfoRet;
  // The new floor already shows what the whole walk uncovers. Taking just the neighbours of the
  // square being entered spreads the breaking fog over the steps.
  for (int k : neighbours(t)) {
    const ls::Square* now = square(cur, k);
    const ls::Square* before = square(oldEnterInfoRet, k);
    if (now && now->visible() && !(before && before->visible())) playerMoveInfo.newOpenSquare.push_back(k);
  }
  animateStep(c, path[i], t, [this, &c, path, i] { playerMoveRecursionEndFunc(c, path, i + 1); });
}

void LiteratureSearching::playerMoveRecursionEndFunc(host::PageContainer& c, std::vector<int> path, std::size_t i) {
  // Hidden before it is moved back, so the icon does not show on the square it has just left.
  if (host::Node* node = LiterMazeAction.fromNode) {
    node->setVisible(false);
    node->setPosition(LiterMazeAction.frompos);
    node->setScale(kTokenScale);
  }
  canMoveFlag = true;
  auto* oldSquares = oldEnterInfoRet.mutable_maze()->mutable_squares();
  for (int k : playerMoveInfo.newOpenSquare) {
    playFogBrokenEffect(c, k);
    fl::pages::setVisible(layer_, c, fl::pages::numbered("mFog", k), false);
    // Marks the square as seen in the trailing copy. Without this a later step would find it newly
    // visible and break its fog a second time.
    if (k <= oldSquares->size()) oldSquares->Mutable(k - 1)->set_visible(true);
  }
  const int t = path[i];
  showPlayerOn(c, t);
  // Here i is the square just reached. In a path of 4, i = 2 leaves one step, and 2 + 2 == 4 hands
  // it over.
  if (i + 2 == path.size()) {
    // The last step is worked out from the player's place in the two floors, so the trailing copy
    // has to say where the walk stands now.
    oldEnterInfoRet.mutable_maze()->set_playerpos(t);
    refreshMazeUIAllInOnce();
  } else {
    playerMoveRecursion(c, std::move(path), i);
  }
}

// Brings the screen from the trailing floor to the newest one with a single step. It serves short
// paths, the end of long ones and the refresh after the reward list.
void LiteratureSearching::refreshMazeUIAllInOnce() {
  host::PageContainer* c = container_;
  auto& data = LiteratureSearchingMapData;
  if (!c || !data.hasFloor) return;
  const int before = oldEnterInfoRet.maze().playerpos();
  const int after = data.mazeEnterInfoRet.maze().playerpos();
  if (before != after && after >= 1 && after <= kSquares && before >= 1 && before <= kSquares) {
    playerMoveInfo = {before, after, {}};
    // Looks at the whole grid, not just the neighbours, so squares uncovered elsewhere and missed
    // by earlier steps lose their fog now.
    for (int k = 1; k <= kSquares; ++k) {
      const ls::Square* now = square(data.mazeEnterInfoRet, k);
      const ls::Square* was = square(oldEnterInfoRet, k);
      if (now && now->visible() && !(was && was->visible())) playerMoveInfo.newOpenSquare.push_back(k);
    }
    if (host::Node* door = c->getVarNode("mDoorAni")) door->removeAllChildren();
    // The page may have been left by the time the step ends, so the container is looked up again
    // instead of captured.
    animateStep(*c, before, after, [this] {
      if (container_) moveEndFunction(*container_);
    });
  } else if (before != after) {
    // A position off the grid cannot be walked: draw what is there.
    onRefreshMazeUI(*c);
  }
  // The uncovered squares are already collected in playerMoveInfo, so the trailing copy can catch
  // up while the step still runs.
  oldEnterInfoRet = data.mazeEnterInfoRet;
}

// Finishes a walk: puts the travelling icon back, draws the new floor in full, and then either
// acts on the square reached or goes on towards the one tapped.
void LiteratureSearching::moveEndFunction(host::PageContainer& c) {
  auto& data = LiteratureSearchingMapData;
  if (host::Node* node = LiterMazeAction.fromNode) {
    node->setVisible(false);
    node->setPosition(LiterMazeAction.frompos);
    node->setScale(kTokenScale);
  }
  canMoveFlag = true;
  showPlayerOn(c, LiterMazeAction.to);
  // The full redraw takes the fog sprites away first, and the shatter effect then plays over the
  // open squares.
  onRefreshMazeUI(c);
  for (int k : playerMoveInfo.newOpenSquare) playFogBrokenEffect(c, k);
  // Having no tapped square counts as arrived. With 11 tapped and the walk ended on 7 the two ids
  // differ, and the lines at the bottom ask for 11 again.
  if (!data.RealSelectedSquareID || data.RealSelectedSquareID == data.SelectedSquareID) {
    const ls::Square* target = square(data.mazeEnterInfoRet, LiterMazeAction.to);
    // A door is reported to the server with a move request. The answer, not this function, brings
    // any change of floor.
    if (target && isDoor(*target) && data.SelectedSquareID) {
      const int id = *data.SelectedSquareID;
      ls::OPLiterSearchMazeOpenBox m;
      m.set_id(id);
      fl::pages::send(layer_, OPCODE_LITERSEARCH_MAZE_MOVETO_SQUARE_C, m, true);
    }
    playDoorAnimation(c);
    return;
  }
  // The walk stopped short of the tapped square: tap it again.
  data.SelectedSquareID = data.RealSelectedSquareID;
  // The page's own request: it goes whatever a tap has on its way.
  sendSquare(*data.SelectedSquareID);
}

void LiteratureSearching::playFogBrokenEffect(host::PageContainer& c, int sq) {
  host::Node* holder = c.getVarNode(fl::pages::numbered("mEffect", sq));
  if (!holder) return;
  std::shared_ptr<host::PageContainer> effect = layer_.host().createContainer(kFogEffectLayout);
  if (!effect) return;
  // Restarting the particle systems replays the shatter from its start.
  for (const char* p : {"mParticle1", "mParticle2"})
    if (host::Node* node = effect->getVarNode(p)) node->scheduleUpdateWithPriority(0);
  holder->addChild(effect->asNode());
  using A = host::Action;
  // The effect is removed by an action on the holder itself, so the captured pointer is used while
  // that node runs it. The holder is emptied for the next effect.
  holder->runAction(A::sequence({A::delay(kFogEffectSeconds), A::callFunc([holder] { holder->removeAllChildren(); })}));
}

void LiteratureSearching::playDoorAnimation(host::PageContainer& c) {
  const auto& maze = LiteratureSearchingMapData.mazeEnterInfoRet.maze();
  const ls::Square* s = square(LiteratureSearchingMapData.mazeEnterInfoRet, maze.playerpos());
  if (!s || !isDoor(*s)) return;
  const bool entry = s->doortype() == ls::OPMAZESQUARE_DOORTYPE_ENTRY;
  // The entry of the first level and the exit of the last lead to no other floor, so they open no
  // door. On level 1 of 5 the entry is silent and the exit is not.
  if ((entry && maze.level() == 1) || (!entry && maze.level() == maze.totallevel())) return;
  if (!entry) {
    // An exit stays shut while the newest floor still lists a monster square; the player gets a
    // message in place of the animation. Entries skip this check.
    for (const auto& other : maze.squares())
      if (other.type() == ls::OP_MAZESQURE_TYPE_MONSTER) {
        layer_.host().messageBox().Msg_Box(fl::pages::str(layer_, "@PleaseClearAllMonsters"));
        return;
      }
  }
  host::Node* holder = c.getVarNode("mDoorAni");
  std::shared_ptr<host::PageContainer> door = layer_.host().createContainer(kDoorLayout);
  if (!holder || !door) return;
  holder->addChild(door->asNode());
  using A = host::Action;
  holder->runAction(A::sequence({A::delay(kDoorSeconds), A::callFunc([holder] { holder->removeAllChildren(); })}));
}

void LiteratureSearching::stopDoorAnimation(host::PageContainer& c) {
  if (host::Node* holder = c.getVarNode("mDoorAni")) {
    // Stopping the actions also drops the delayed removal set by playDoorAnimation, so the
    // children are removed here by hand.
    holder->stopAllActions();
    holder->removeAllChildren();
  }
}

void LiteratureSearching::stopPlayerAnimation(host::PageContainer& c) {
  host::Node* node = LiterMazeAction.fromNode;
  if (!node) return;
  // The end callback is the last part of the stopped sequence and no longer runs, so the node is
  // put back here. canMoveFlag is left as it is; onEnter or the next floor frees it.
  node->stopAllActions();
  node->setPosition(LiterMazeAction.frompos);
  node->setScale(kTokenScale);
  node->setVisible(false);
  onRefreshMazeUI(c);
  // The redraw has jumped to the end of the walk, so the trailing copy follows and no step is left
  // over.
  oldEnterInfoRet = LiteratureSearchingMapData.mazeEnterInfoRet;
}

}  // namespace modes
