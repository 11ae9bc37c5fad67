// The machine plays every page as a hurried player would: it leaves pages in
// every way the host offers, taps every callback twice, comes back to a page
// it left half-way, follows what a tap opens, and feeds answers with absent,
// zero, negative and far-off fields, in another order than the page expects.
// The pages are the registered modules and the answer catalogue's tables;
// each page's taps are its press table's (fl::PressCatalogue), a row's on the
// first and on the last row of its list, so a page added to the layer is
// checked without editing this file. A container that is no page (a hub's
// tab, an overlay a hook lays) is opened as the player opens it
// (page_openers.h).
//
// The player holds something of everything (drive::holdFixture: records 1 to
// 3 of every kind of data, his alliance, the board keys each page looks for
// on entry), and every check runs with terse answers and with full ones. After
// each tap the clock moves on through what the tap scheduled (at least a
// second) and every timeline the page ran ends, before the check looks.
//
// 1. A page that left does nothing: after it leaves (its own close, the main
//    menu, a jump elsewhere) and an hour passes and every answer its table
//    declares arrives, nothing of the visit runs, sends, moves a page, shows
//    a message or writes on a node (the host keeps the account: Stray), and
//    it held nothing once its exit had run (leftovers).
// 2. Twice is once: each callback tapped twice, in one frame and in two, and
//    two rows of a list in one frame, before any answer: no page stands on
//    the stack twice, no request without the wait flag goes twice, and no
//    node holds two delayed calls of the taps.
// 3. A second visit starts from what the caller holds: a page changed by its
//    callbacks and left without its confirm shows and sends, on its next
//    visit with the same answers, what it did on the first.
// 4. No request without a cause: with answers of every kind, no page sends
//    on the frames after its answer, nor polls without end.
// 5. Answers in another order: each declared answer twice, and after the
//    page left: the page shows what one answer shows.
// 6. A choice belongs to the caller and the item it was made for: a page a
//    tap opens is left by its close, by the host's back and by its confirm
//    (on its first row); left without its choice, the caller shows what it
//    showed under it; a choice made for one row, or from one caller, is not
//    taken when the page is opened again for another and left without one.
//
// FL_PAGE=NAME runs every check for that page alone. FL_FUZZ_RUNS (rounds of
// callbacks a page, each in an order of its own; default 1) and FL_FUZZ_SEED
// (default 20261229) scale and replay a run; the seed is printed, and each
// finding names the page, the check and its steps.
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/FuzzSettings.h"
#include "base/Numbers.h"
#include "framework/tests/page_drive.h"
#include "framework/tests/page_openers.h"
#include "framework/tests/runtime_fixture.h"

namespace rt {
namespace {

constexpr int kShards = 8;

// Findings that are a page's own behaviour: the page, the check, words of
// the finding (it is excepted when it holds them), and why, in the page's
// own words.
struct Exception {
  const char* page;
  const char* check;
  const char* words;
  const char* why;
};
constexpr const char* kSecondVisit = "a second visit starts from what the caller holds";
constexpr const char* kTwice = "twice is once";
constexpr const char* kNoCause = "no request without a cause";
constexpr const char* kJump = "a jump into an open page shows what the jump asked for";
constexpr const char* kOrder = "answers in another order";
constexpr const char* kLeft = "a page that left does nothing";
constexpr const char* kChoice = "a choice belongs to the caller and the item it was made for";
constexpr const char* kLost = "a lost answer, then again";
constexpr const char* kPair = "two in one frame";
// The ship tutorial starts from the explain dialog's yes, so the host's
// account counts what the tutorial does afterwards as the dialog's visit.
constexpr const char* kTutorialFromTheDialog =
    "\"server step 1: the explain-or-skip dialog\"; \"Yes: ... set the step to 1 and show it\": the tutorial, not "
    "the dialog, runs on after the dialog closes";
constexpr Exception kExceptions[] = {
    {"DecisionPage", kLeft, "stopTeach ran after it left", kTutorialFromTheDialog},
    {"DecisionPage", kLeft, "onNext ran after it left", kTutorialFromTheDialog},
    {"DecisionPage", kLeft, "push DecisionPage after it left", kTutorialFromTheDialog},
    {"DecisionPage", kLeft, "show TeamPage after it left", kTutorialFromTheDialog},
    {"DecisionPage", kLeft, "wrote on mTranslationPage after it left", kTutorialFromTheDialog},
    {"DecisionPage", kLeft, "wrote on instructionNode after it left", kTutorialFromTheDialog},
    {"DecisionPage", kLeft, "delayed call ran after it left", kTutorialFromTheDialog},
    {"ConversionDisciple", kSecondVisit, "the second visit sends",
     "\"On the first entry of the run: load the exchange table, ask for the used counts\"; \"the choice, the used "
     "counts and the table stay for the next entry\""},
    {"AddPowerPage", kSecondVisit, "sends 0 requests where the first sent 1",
     "\"Re-entering the page after the first info answer sends no request and evaluates at once from the host's "
     "record.\""},
    {"AdventureConvert", kSecondVisit, "sends 1 requests where the first sent 1 others",
     "\"the next visit sends `bNeedUpdate` 0 and the stored version.\""},
    {"FortuneWheelPage", kSecondVisit, "sends 1 requests where the first sent 1 others",
     "\"Page state `wheel_info`, held by the module: it lives as long as the feature layer and survives leaving and "
     "re-entering the page\""},
    {"FortuneWheelPage", kSecondVisit, "mCountdown",
     "\"Page state `wheel_info`, held by the module: it lives as long as the feature layer and survives leaving and "
     "re-entering the page\""},
    {"FortuneWheelPage", kSecondVisit, "sprite mStar",
     "\"Page state `wheel_info`, held by the module: it lives as long as the feature layer and survives leaving and "
     "re-entering the page\""},
    {"GoddessFeedback", kSecondVisit, "sends 0 requests where the first sent 1",
     "\"When an answer has arrived before in this run (`mIsFirstIn` false), restart the per-frame update of the "
     "particle node\""},
    {"GoddessFeedback", kJump, "the open page shows",
     "the same: a later entry of the run restarts the particle node, and the page has no tabs"},
    {"NewYearPurchase", kSecondVisit, "sends 1 requests where the first sent 1 others",
     "\"`adventureInfo` survives the exit: ... the information request carries the stored `version` and "
     "`needUpdate`.\""},
    {"LottoPage", kSecondVisit, "the second visit",
     "\"All state is module state ... leaving the page resets only `isNeedRefresh`\"; \"The picks ... survive the "
     "exit\""},
    {"LianMengShopPage", kSecondVisit, "sends 2 requests where the first sent 4",
     "\"the goods every time it is entered, and the building list when the alliance state holds no building yet\""},
    {"LianMengBattleTotemUsePopupPage", kLeft, "sent 583 after it left",
     "\"Confirm (\"onConfirm\"): pop \"LianMengBattleTotemUsePopupPage\", then send `OPLianMengJoinBattle`\""},
    {"TaskSystemPage", kJump, "the board still holds the jump's \"TaskSystemPageTab\"",
     "\"The page never deletes the key, so the tab that the last jump wrote opens at every later entry, whoever "
     "opens the page.\""},
    {"PetTreasureBoxPage", kLeft, "delayed call",
     "\"a one-shot delayed action of `coldDownTime` seconds runs on a node that outlives the page\"; \"A cool-down "
     "action that fires after the page was left only removes its countdown.\""},
    {"HitBeastPage", kTwice, "without the wait flag went",
     "\"Throw requests are sent without waiting and the buttons stay enabled while a request is on its way, so "
     "several throws can be asked before the first answer; each answer plays its own throw\""},
    {"HitBeastShopPage", kTwice, "without the wait flag went",
     "\"Tapping the current tab again clears and rebuilds it from its held list, or asks again while its answer has "
     "not come.\""},
    {"SeaGodPage", kSecondVisit, "sends 1 requests where the first sent 1 others",
     "\"So entering sends exactly one request: 827 when the personal tab is current, 837 when the server tab is "
     "current (the tab last used in this run).\"; \"the placeholder is never installed again in that run\""},
    {"SeaGodPage", kSecondVisit, "mIndividualBtn",
     "\"So entering sends exactly one request: 827 when the personal tab is current, 837 when the server tab is "
     "current (the tab last used in this run).\"; \"the placeholder is never installed again in that run\""},
    {"SeaGodPage", kSecondVisit, "mChestNum",
     "\"So entering sends exactly one request: 827 when the personal tab is current, 837 when the server tab is "
     "current (the tab last used in this run).\"; \"the placeholder is never installed again in that run\""},
    {"DeepSeaTreasure", kSecondVisit, "sends 0 requests where the first sent 1",
     "\"Module state, held in the table `DeepSeaTreasure` for the whole program run (leaving the page resets only the "
     "spinning flag)\""},
    {"DeepSeaTreasure", kSecondVisit, "menuitem mTab",
     "\"Module state, held in the table `DeepSeaTreasure` for the whole program run (leaving the page resets only the "
     "spinning flag)\""},
    {"DeepMerePage", kSecondVisit, "DeepMereInfo.ccbi", "\"The held state and both countdowns remain.\""},
    {"WexloTreasure", kSecondVisit, "sends 1 requests where the first sent 1 others",
     "\"`version`, 1 at load, afterwards the `version` of the last info answer\""},
    {"EquipPromotion", kSecondVisit, "menuitem mTopBtn",
     "`EquipPromotionFlags`, the hub's state: \"`curEquipPromotionStatus`, `lastEquipPromotionStatus` ... current "
     "and previous tab\"; each entry hook \"sets the current tab to n, shows the page\""},
    {"SeaShellPage", kSecondVisit, "sends 1 requests where the first sent 1 others",
     "`version`: \"the last `version` received in `OPSeaShellInfoRet`\""},
    {"BattleOfThePeak", kSecondVisit, "the second visit shows",
     "`currentViewType` is \"kept across exits, so the page reopens in the view in which it was left.\""},
    {"SnatchSilverPage", kSecondVisit, "the second visit sends 1 requests where the first sent",
     "713 is sent on entry only \"If row 2's `getDataFalg` is 0\", and the reports are fetched \"only until the first "
     "report answer has come\""},
    {"SnatchSilverPage", kSecondVisit, "mRefreshCD",
     "713 is sent on entry only \"If row 2's `getDataFalg` is 0\", and the reports are fetched \"only until the first "
     "report answer has come\""},
    {"TransportMinePage", kSecondVisit, "sends 2 requests where the first sent 4",
     "\"The page (re)initialises on the first entry of the process\"; \"Fields of the module table "
     "`TransportMinePage` (all live as long as the process; none is reset on exit)\": `mIsInitData` (\"the full "
     "transport info has arrived since the page's last (re)initialisation\"), `mCurrReqRank` (\"a rank request is "
     "outstanding\"), `mCurrRankDay` (\"server time after which the kept rank is stale\")"},
    {"CSBattleRewardPage", kJump, "the open page shows",
     "\"The tab, the group, the edition and the exchange entries persist between openings: opening from the main "
     "page shows the tab used last.\""},
    {"LianMengRobRank", kSecondVisit, "sends 2 requests where the first sent 2 others",
     "\"`mRobList`, `LianMengList`, `attackLeagueID` and `LeagueTotemRobInfo` persist between visits and change only "
     "through the answers and the attack button above.\""},
    {"TurnTable", kSecondVisit, "the second visit shows",
     "\"`status.poolId`: the pool shown; starts at 1 (diamond) and stays at the player's last choice across "
     "visits.\"; \"Leaving the page and coming back shows the pool last selected.\""},
    {"NewSnatchDonationPage", kOrder, "beside BullFight",
     "\"Answer on 4006: handed to `onReceivePacket` of `NewSnatchDataManager` ... The page does not redraw.\"; "
     "\"It draws only on entry.\""},
    {"SeaShellPage", kSecondVisit, "@SeaShellMessage",
     "`shell_messages`, held by the module: \"the last received pick feed\""},
    {"PeakWarRewardPage", kLost, "the tap's answer changes nothing it shows",
     "\"`RewardState`, the bet rows, `rewardInfo` and `PageInfo` keep their values to the next opening, which sends "
     "4079 again and opens the tab passed to the setter\""},
    {"PeakWarRewardPage", kLost,
     "the visit after a lost answer sends 2 requests on opening where a visit after none sends 1",
     "\"`RewardState`, the bet rows, `rewardInfo` and `PageInfo` keep their values to the next opening, which sends "
     "4079 again and opens the tab passed to the setter\"; 4093 is \"sent ... on choosing the bets tab (also on enter "
     "with tab 3)\""},
    {"SnatchSilverPage", kLost,
     "the visit after a lost answer sends 1 requests on opening where a visit after none sends 0",
     "\"`getDataFalg`: 0 until the tab's answer has arrived, then 1; setting it back to 0 makes the next selection ask "
     "again\"; \"every entry starts on tab 1\""},
    {"LianMengRobRank", kLost,
     "the visit after a lost answer sends 2 requests on opening where a visit after none sends 2 others",
     "\"`mRobList`, `LianMengList`, `attackLeagueID` and `LeagueTotemRobInfo` persist between visits and change only "
     "through the answers and the attack button above.\""},
    {"TrainPet", kSecondVisit, "the second visit",
     "\"PetTrainCount ... 1 on every train press\"; \"A train press sets the count to 1 even when the training is "
     "then given up.\""},
};

// A page as the host dumps it, its lines in order: controls are listed in
// the order the page first touched them, which is no part of what it shows.
// A hidden control shows nothing of itself but that it is hidden: its other
// properties (a hidden token's scale), and the kind a page asked it as, are
// no difference a player sees.
std::string asSeen(const std::string& line) {
  const std::size_t hidden = line.find(" visible=false");
  if (hidden == std::string::npos || line.find("list:") != std::string::npos) return line;
  std::istringstream in(line);
  std::string kind, name;
  in >> kind >> name;
  return line.substr(0, line.find_first_not_of(' ')) + name + " visible=false";
}

std::multiset<std::string> linesOf(const std::string& dump) {
  std::multiset<std::string> out;
  std::istringstream in(dump);
  for (std::string line; std::getline(in, line);) out.insert(asSeen(line));
  return out;
}

// A control the host lists only once a page touches it: one that a visit
// touched and left as the layout has it shows what an untouched one does.
bool asTheLayoutHasIt(const std::string& line) {
  static const std::set<std::string> kDefaults = {"enabled=true", "selected=false", "visible=true", "text=\"\"",
                                                  "image=\"\""};
  std::istringstream in(line);
  std::string kind, name, property;
  if (!(in >> kind >> name) || kind == "list:") return false;
  while (in >> property)
    if (!kDefaults.count(property)) return false;
  return true;
}

// The lines each dump shows that the other does not, controls as the layout
// has them aside.
std::pair<std::vector<std::string>, std::vector<std::string>> differences(const std::string& was,
                                                                          const std::string& is) {
  const std::multiset<std::string> a = linesOf(was), b = linesOf(is);
  std::vector<std::string> onlyA, onlyB;
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(onlyA));
  std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(onlyB));
  std::erase_if(onlyA, asTheLayoutHasIt);
  std::erase_if(onlyB, asTheLayoutHasIt);
  return {onlyA, onlyB};
}
bool sameShown(const std::string& a, const std::string& b) {
  const auto [onlyA, onlyB] = differences(a, b);
  return onlyA.empty() && onlyB.empty();
}

// Where two dumps of a page part: a line each shows that the other does not.
std::string firstDifference(const std::string& was, const std::string& is) {
  const auto [onlyA, onlyB] = differences(was, is);
  auto first = [](const std::vector<std::string>& v) { return v.empty() ? std::string("(nothing)") : v.front(); };
  return "\"" + first(onlyB) + "\" where it showed \"" + first(onlyA) + "\"";
}

bool excepted(const std::string& page, const std::string& check, const std::string& what) {
  return std::any_of(std::begin(kExceptions), std::end(kExceptions), [&](const Exception& e) {
    return page == e.page && check == e.check && what.find(e.words) != std::string::npos;
  });
}

// The player of the checks, on the main menu: the fixture, the alliance.
void startAsThePlayer(headless::HeadlessHost& host, fl::FeatureLayer& layer) {
  host.setTime(drive::kNow);
  drive::holdFixture(host);
  startLayer(host, layer);
  drive::holdAlliance(layer);
  enterMainMenu(host, layer);
}

// The board keys a page looks for on entry and nobody left, found once per
// page in a world of their own, so that no check's first visit is a second.
const std::vector<std::string>& boardKeysReadOnEntry(const std::string& page) {
  struct World {
    headless::HeadlessHost host;
    fl::FeatureLayer layer{host, fl::productRegistry()};
    std::map<std::string, std::vector<std::string>> keys;
  };
  static World* world = [] {
    auto* w = new World;
    startAsThePlayer(w->host, w->layer);
    return w;
  }();
  auto [it, first] = world->keys.try_emplace(page);
  if (first) {
    headless::HeadlessHost& h = world->host;
    // What one page leaves on the board is no key another finds there.
    for (const std::string& key : h.boardKeys()) h.board().delVarible(key);
    h.clearBoardReads();
    h.pushPage(page);
    h.tick();
    it->second = h.boardKeysReadAbsent();
    drive::toMainMenu(h);
  }
  return it->second;
}

// What a visit shows and sends once it has its answers.
struct Seen {
  std::string shows;
  std::vector<std::pair<int, std::string>> sends;
};

class PageChecks : public RuntimeTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    startAsThePlayer(host, layer);
    catalogue_ = layer.module<fl::AnswerCatalogue>();
    ASSERT_NE(catalogue_, nullptr);
  }

  void TearDown() override {
    for (const std::string& f : findings_) ADD_FAILURE() << f;
    std::cout << "page checks: " << pages_ << " pages, " << presses_ << " presses, " << findings_.size()
              << " findings\n";
    if (lostTaps_) std::cout << "lost answers: " << lostTaps_ << " taps\n";
  }

  // The pages of this shard; with FL_PAGE set, that page alone (in the first shard).
  std::vector<std::string> pages() {
    std::vector<std::string> out;
    if (const char* only = std::getenv("FL_PAGE"); only && *only) {
      if (GetParam() == 0) out.emplace_back(only);
      return out;
    }
    int index = 0;
    for (const std::string& name : drive::allPages(layer))
      if (index++ % kShards == GetParam()) out.push_back(name);
    return out;
  }

  const fl::Answers* table(const std::string& page) const { return catalogue_->of(page); }

  // The container the page's events go to: its own, or the one its opener
  // opened (a hub's tab, an overlay); nullptr when it is not open.
  host::PageContainer* find(const std::string& page) {
    if (const drive::Opener* o = drive::openerOf(page)) return drive::findOpened(host, *o);
    return host.findPage(page);
  }
  // The page on the host's stack that holds it: its own name, or its holder's.
  static std::string stackOf(const std::string& page) {
    const drive::Opener* o = drive::openerOf(page);
    return o && o->via ? o->via : page;
  }

  // --- steps, kept so a finding says how it was reached
  void step(const std::string& s) { steps_.push_back(s); }
  void finding(const std::string& page, const std::string& check, const std::string& what) {
    if (excepted(page, check, what)) return;
    std::ostringstream out;
    out << "page " << page << ", check \"" << check << "\": " << what << "\n  steps:";
    for (const std::string& s : steps_) out << " " << s << ";";
    if (seen_.insert(page + check + what).second) findings_.push_back(out.str());
  }

  // Back to the main menu with nothing over it.
  void toMenu() {
    popDownTo("");
    for (const std::string& cover : host.coverPages()) host.uncoverPage(cover);
    while (host.answerCostConfirm(false)) {
    }
    if (host.mainPageName() != "MainPage") host.showPage("MainPage");
    host.tick();
  }

  // The answers of the page's table it holds (its standing ones, and the
  // one-shots something asked for), each of the kind; every answer it
  // declares when all is set.
  void answerAll(const std::string& page, const drive::AnswerKind& kind, bool all = false) {
    const fl::Answers* t = table(page);
    if (!t) return;
    for (const fl::Answers::Answer& a : t->answers()) {
      if (a.oneShot && !all && !t->asked(a.opcode)) continue;
      const std::string type = drive::typeOf(a);
      host.deliverPacket(a.opcode, type.empty() ? std::string() : kind.encode(type));
    }
  }

  // The board keys the page looks for on entry: the fixture leaves each of
  // them "1" (record 1, row 1, the first tab).
  void leaveBoardKeys(const std::string& page) {
    for (const std::string& key : boardKeysReadOnEntry(page)) host.board().setVarible(key, "1");
  }

  // The page opened and given its first answers; false when it does not stay open.
  bool open(const std::string& page, const drive::AnswerKind& kind) {
    playing_ = page;
    leaveBoardKeys(page);
    step("open " + page);
    if (const drive::Opener* o = drive::openerOf(page))
      drive::openAsPlayer(host, *o);
    else
      host.pushPage(page);
    if (table(page)) step(std::string("its answers ") + kind.name);
    answerAll(page, kind);
    host.tick();
    endTimelines();
    ++pages_;
    return find(page) != nullptr;
  }

  // The clock moves on through what was scheduled (to the last end of what
  // the nodes run, at least a second and at most two minutes), and every
  // timeline run since the last look ends. While the clock stands still
  // (a check comparing what a page shows before and after), frames pass.
  void letTimePass() {
    if (clockStill_)
      host.tick();
    else
      host.advance(std::clamp(host.timeToLastActionEnd(), 1.0, 120.0));
    endTimelines();
  }
  void endTimelines() {
    for (int round = 0; round < 4 && timelinesEnded_ < rec().animations.size(); ++round) {
      const std::size_t from = timelinesEnded_;
      timelinesEnded_ = rec().animations.size();
      host.endTimelines(from);
      host.tick();
    }
    timelinesEnded_ = rec().animations.size();
  }

  // A visit: the page opened and answered, and what it then shows and sent.
  std::optional<Seen> visit(const std::string& page, const drive::AnswerKind& kind) {
    const std::size_t from = rec().sent.size();
    if (!open(page, kind)) return std::nullopt;
    Seen seen;
    seen.shows = host.dump(*find(page));
    seen.sends = sentSince(from);
    return seen;
  }

  // The page's taps (a row's on the first and on the last row) in an order of the seed's.
  std::vector<drive::Tap> callbacks(const std::string& page, std::mt19937& rng) {
    std::vector<drive::Tap> out = drive::withLastRows(drive::tapsOf(layer, page));
    std::shuffle(out.begin(), out.end(), rng);
    return out;
  }

  // The container a tap goes to: the page, or the first (or last) row of
  // the list or container under the control; nullptr when it is not there,
  // and for the last row of a list of one (its first).
  host::PageContainer* target(const std::string& page, const drive::Tap& tap) {
    host::PageContainer* c = find(page);
    if (!c || !tap.onRow()) return c;
    if (tap.rows == fl::Presses::Rows::Under) {
      if (!tap.lastRow) return host.findUnder(*c, tap.where, 1);
      int last = 0;
      while (host.findUnder(*c, tap.where, last + 1)) ++last;
      return last > 1 ? host.findUnder(*c, tap.where, last) : nullptr;
    }
    if (!tap.lastRow) return host.findCell(*c, 1, tap.where);
    const int last = host.rowCount(*c, tap.where).value_or(0);
    if (last <= 1) return nullptr;
    if (host::PageContainer* cell = host.findCell(*c, last, tap.where)) return cell;
    return host.refreshRow(*c, last, tap.where) ? host.findCell(*c, last, tap.where) : nullptr;
  }

  // Taps the callback on the page (a row's on its row); what it opened
  // over the page goes again. False when the page left. Twice in one frame,
  // both taps come before what the first posted is handled; twice in two, a
  // frame passes between them, and the second tap goes only while nothing
  // covers the page, as a player's finger finds it.
  bool press(const std::string& page, const drive::Tap& tap, int times, bool oneFrame) {
    step("press " + tap.name() + (times > 1 ? oneFrame ? " twice in one frame" : " twice" : ""));
    const std::map<std::string, int> delayedBefore = host.delayedCallsOf(page);
    auto taps = [&] {
      for (int i = 0; i < times; ++i) {
        const std::vector<std::string> pushed = host.pushedPages();
        host::PageContainer* c = target(page, tap);
        // A frame later, the second tap finds the page only while nothing
        // covers it: no page pushed over it, no touch block.
        const bool covered = (!pushed.empty() && pushed.back() != stackOf(page)) || host.noTouchShown();
        if (!c || (i > 0 && !oneFrame && covered)) break;
        host.press(*c, tap.callback);
        ++presses_;
        if (!oneFrame) host.tick();
      }
    };
    if (oneFrame)
      host.inOneFrame(taps);
    else
      taps();
    host.tick();
    noteDelayedCalls(page, delayedBefore);
    letTimePass();
    return find(page) != nullptr;
  }

  // Two taps in one frame: the tap on the page's first row and the other
  // one, as two fingers do. False when the page left.
  // With `uncovered`, the second only while nothing covers the page.
  bool pressBoth(const std::string& page, const drive::Tap& a, const drive::Tap& b, bool uncovered = false) {
    step("press " + a.name() + " and " + b.name() + " in one frame");
    const std::map<std::string, int> delayedBefore = host.delayedCallsOf(page);
    const std::vector<std::string> pushed = host.pushedPages();
    host.inOneFrame([&] {
      for (const drive::Tap* tap : {&a, &b}) {
        if (tap == &b && uncovered && (host.pushedPages() != pushed || host.noTouchShown())) break;
        if (host::PageContainer* c = target(page, *tap)) {
          host.press(*c, tap->callback);
          ++presses_;
        }
      }
    });
    host.tick();
    noteDelayedCalls(page, delayedBefore);
    letTimePass();
    return find(page) != nullptr;
  }

  // The nodes on which the last taps left two delayed calls or more, before
  // the clock moved on.
  void noteDelayedCalls(const std::string& page, const std::map<std::string, int>& before) {
    twoDelayed_.clear();
    for (const auto& [node, n] : host.delayedCallsOf(page)) {
      const auto it = before.find(node);
      if (n - (it == before.end() ? 0 : it->second) >= 2) twoDelayed_.push_back(node);
    }
  }

  // The page's own close (the presses its table marks so), else the host's pop.
  void closeByItself(const std::string& page) {
    for (const drive::Tap& tap : drive::tapsOf(layer, page)) {
      if (tap.role != fl::Presses::Role::Close || tap.onRow()) continue;
      host::PageContainer* c = find(page);
      if (!c) return;
      step("press " + tap.name());
      host.press(*c, tap.callback);
      host.tick();
      letTimePass();
      closeAbove(page);
    }
    if (const drive::Opener* o = drive::openerOf(page); o && find(page))
      drive::leave(host, *o);
    else if (find(page))
      host.popPage(page);
  }

  // Taps once; the page the tap opened over the caller (the new top of the
  // stack, the caller still under it), empty when it opened none.
  // A page opened by the answer to what the tap asked counts too.
  std::string pressOpens(const std::string& page, const drive::Tap& tap, const drive::AnswerKind& kind) {
    const std::vector<std::string> before = host.pushedPages();
    if (!target(page, tap)) return {};
    press(page, tap, 1, false);
    if (host.pushedPages() == before && find(page)) {
      step(std::string("its answers ") + kind.name);
      answerAll(page, kind);
      host.tick();
      letTimePass();
    }
    const std::vector<std::string> after = host.pushedPages();
    if (after.size() <= before.size() || after.back() == stackOf(page) || !find(page)) return {};
    return after.back();
  }

  // Leaves the page a tap opened, on top, by the way; false when it has no
  // press of that role (the host's back it always has).
  enum class Way { Close, Back, Confirm };
  static const char* wayName(Way w) {
    switch (w) {
      case Way::Close:
        return "its close";
      case Way::Back:
        return "the host's back";
      case Way::Confirm:
        return "its confirm";
    }
    return "";
  }
  bool leaveBy(const std::string& chooser, Way way) {
    if (!find(chooser)) return false;
    step("leave " + chooser + " by " + wayName(way));
    if (way == Way::Back) {
      host.popPage(chooser);
      host.tick();
      letTimePass();
      return true;
    }
    const fl::Presses::Role role = way == Way::Close ? fl::Presses::Role::Close : fl::Presses::Role::Confirm;
    for (const drive::Tap& tap : drive::tapsOf(layer, chooser))
      if (tap.role == role && target(chooser, tap)) {
        press(chooser, tap, 1, false);
        return true;
      }
    return false;
  }

  // Pops the pushed pages down to `holder` (all of them when it is not on
  // the stack), however many a page stacked; a stack a pop no longer
  // shortens is a finding of the page being played.
  void popDownTo(const std::string& holder) {
    if (!drive::popDownTo(host, holder) && !playing_.empty())
      finding(playing_, kLeft,
              "the stack cannot be emptied: " + host.pushedPages().back() + " stands on it after pops");
  }

  // The requests sent from `from` on, in the order they went.
  std::vector<std::pair<int, std::string>> sentSince(std::size_t from) {
    std::vector<std::pair<int, std::string>> out;
    for (std::size_t i = from; i < rec().sent.size(); ++i) out.emplace_back(rec().sent[i].opcode, rec().sent[i].bytes);
    return out;
  }

  // The pages the last taps opened: none stands on the stack twice.
  void noPageTwice(const std::string& page, const std::string& check, const std::vector<std::string>& before) {
    std::map<std::string, int> opened;
    for (const std::string& p : host.pushedPages()) ++opened[p];
    for (const std::string& p : before) --opened[p];
    for (const auto& [p, n] : opened)
      if (n > 1) finding(page, check, p + " stands on the stack " + std::to_string(n) + " times");
  }

  // Closes what the page opened over itself.
  void closeAbove(const std::string& page) {
    popDownTo(stackOf(page));
    while (host.answerCostConfirm(false)) {
    }
  }

  // Opened with answers of the kind: nothing is sent on the frames after
  // them, and in a minute without answers no request goes twice (a poll asks
  // again at its own pace, not every frame or second).
  void noRequestWithoutACause(const std::string& page, const drive::AnswerKind& kind) {
    toMenu();
    steps_.clear();
    if (!open(page, kind)) return;
    std::size_t from = rec().sent.size();
    step("five frames pass");
    host.tick(5);
    for (std::size_t i = from; i < rec().sent.size(); ++i)
      finding(page, kNoCause,
              "sent " + std::to_string(rec().sent[i].opcode) + " on the frames after its answers " + kind.name);
    from = rec().sent.size();
    step("a minute passes");
    host.advance(60);
    std::map<int, int> counts;
    for (std::size_t i = from; i < rec().sent.size(); ++i) ++counts[rec().sent[i].opcode];
    for (const auto& [opcode, n] : counts)
      if (n >= 2)
        finding(page, kNoCause,
                "sent " + std::to_string(opcode) + " " + std::to_string(n) +
                    " times in a minute without an answer, after its answers " + kind.name);
  }

  const fl::AnswerCatalogue* catalogue_ = nullptr;
  std::size_t timelinesEnded_ = 0;
  std::vector<std::string> twoDelayed_;
  bool clockStill_ = false;
  // Taps whose answer the lost-answer check lost.
  std::size_t lostTaps_ = 0;
  // The page being played, whose finding a stack that cannot be emptied is.
  std::string playing_;
  std::vector<std::string> steps_;
  std::vector<std::string> findings_;
  std::set<std::string> seen_;
  std::size_t pages_ = 0, presses_ = 0;
};

fl::fuzz::Settings checkSettings(const char* name) { return fl::fuzz::settings(name, 1, 20261229); }

// --- 1. a page that left does nothing

enum class Leave { OwnClose, MainMenu, Jump };
const char* leaveName(Leave l) {
  switch (l) {
    case Leave::OwnClose:
      return "its own close";
    case Leave::MainMenu:
      return "the main menu";
    case Leave::Jump:
      return "a jump to another page";
  }
  return "";
}

TEST_P(PageChecks, APageThatLeftDoesNothing) {
  const fl::fuzz::Settings settings = checkSettings("PageChecksLeft");
  std::mt19937 rng(settings.seed + static_cast<unsigned>(GetParam()));
  for (const std::string& page : pages()) {
    for (Leave way : {Leave::OwnClose, Leave::MainMenu, Leave::Jump}) {
      // A terse answer, and a full one that fills the page's lists and starts its timers.
      for (int run = 0; run < 2 * settings.runs; ++run) {
        const drive::AnswerKind& kind = run % 2 ? drive::full() : drive::terse();
        toMenu();
        steps_.clear();
        host.clearStrays();
        if (!open(page, kind)) continue;
        for (const drive::Tap& cb : callbacks(page, rng)) {
          if (!press(page, cb, 1, false) && !open(page, kind)) break;
          closeAbove(page);
        }
        step(std::string("leave by ") + leaveName(way));
        switch (way) {
          case Leave::OwnClose:
            closeByItself(page);
            break;
          case Leave::MainMenu:
            toMenu();
            break;
          case Leave::Jump:
            toMenu();
            host.showPage("MainFrame_JumpTarget");
            break;
        }
        host.tick();
        if (find(page)) {
          // A page the host shows on its own (the main page) cannot leave this way.
          toMenu();
          continue;
        }
        for (const std::string& held : host.leftovers(page))
          finding(page, kLeft, "still held " + held + " once its exit had run");
        step("an hour passes");
        host.advance(3600);
        step("every answer its table declares arrives");
        answerAll(page, kind, true);
        host.tick();
        for (const headless::Stray& s : host.strays()) finding(s.page, kLeft, s.what + " after it left");
        host.clearStrays();
        toMenu();
      }
    }
  }
}

// --- 2. twice is once

TEST_P(PageChecks, TwiceIsOnce) {
  const fl::fuzz::Settings settings = checkSettings("PageChecksTwice");
  std::mt19937 rng(settings.seed + static_cast<unsigned>(GetParam()));
  for (const std::string& page : pages()) {
    for (int run = 0; run < 2 * settings.runs; ++run) {
      const drive::AnswerKind& kind = run % 2 ? drive::full() : drive::terse();
      for (bool oneFrame : {true, false}) {
        toMenu();
        steps_.clear();
        if (!open(page, kind)) continue;
        // Each tap twice; in one frame, also each row's tap on the first row
        // and on the last, as two fingers do.
        struct Taps {
          drive::Tap tap;
          bool twoRows;
        };
        std::vector<Taps> all;
        for (drive::Tap& tap : callbacks(page, rng)) all.push_back({std::move(tap), false});
        if (oneFrame)
          for (drive::Tap& tap : drive::tapsOf(layer, page))
            if (tap.onRow()) all.push_back({std::move(tap), true});
        for (const auto& [cb, twoRows] : all) {
          const std::size_t sentBefore = rec().sent.size();
          const std::vector<std::string> before = host.pushedPages();
          drive::Tap last = cb;
          last.lastRow = true;
          const bool stays = twoRows ? pressBoth(page, cb, last) : press(page, cb, 2, oneFrame);
          for (const std::string& node : twoDelayed_)
            finding(page, kTwice, "the taps left two delayed calls on " + node);
          noPageTwice(page, kTwice, before);
          // Requests without the wait flag: none twice.
          std::map<std::pair<int, std::string>, int> sent;
          for (std::size_t i = sentBefore; i < rec().sent.size(); ++i)
            if (!rec().sent[i].wait) ++sent[{rec().sent[i].opcode, rec().sent[i].bytes}];
          for (const auto& [request, n] : sent)
            if (n > 1)
              finding(page, kTwice,
                      "request " + std::to_string(request.first) + " without the wait flag went " + std::to_string(n) +
                          " times");
          closeAbove(page);
          if (!stays && !open(page, kind)) break;
        }
      }
    }
  }
}

// --- 3. a second visit starts from what the caller holds

TEST_P(PageChecks, ASecondVisitStartsFromWhatTheCallerHolds) {
  const fl::fuzz::Settings settings = checkSettings("PageChecksSecondVisit");
  std::mt19937 rng(settings.seed + static_cast<unsigned>(GetParam()));
  const std::string check = kSecondVisit;
  // The clock stands still: what a countdown shows a while later is no
  // difference of the page's (the other checks let time pass).
  clockStill_ = true;
  for (const std::string& page : pages()) {
    const drive::AnswerKind* previous = nullptr;
    for (int run = 0; run < 2 * settings.runs; ++run) {
      // A terse answer, and a full one (on later rounds, one whose times lie a minute ahead).
      const drive::AnswerKind& kind = run % 2 == 0 ? drive::terse() : run == 1 ? drive::full() : drive::aMinuteAhead();
      toMenu();
      steps_.clear();
      // A later round's first visit is a later visit: one with these answers
      // goes first, so that what the page holds from the last answers is of
      // the same kind in both visits compared.
      if (previous && previous != &kind) {
        if (!open(page, kind)) continue;
        step("leave by the main menu");
        toMenu();
      }
      previous = &kind;
      const std::optional<Seen> first = visit(page, kind);
      if (!first) continue;
      bool left = false;
      for (const drive::Tap& cb : callbacks(page, rng)) {
        if (!press(page, cb, 1, false)) {
          left = true;
          break;
        }
        closeAbove(page);
      }
      step("leave by the main menu");
      toMenu();
      if (left) continue;  // a callback took the page away: its confirm, or its back
      const std::optional<Seen> second = visit(page, kind);
      if (!second) continue;
      if (second->sends != first->sends)
        finding(page, check,
                "the second visit sends " + std::to_string(second->sends.size()) + " requests where the first sent " +
                    std::to_string(first->sends.size()) +
                    (second->sends.size() == first->sends.size() ? " others" : ""));
      if (!sameShown(second->shows, first->shows))
        finding(page, check,
                "the second visit shows " + firstDifference(first->shows, second->shows) + " in the first");
    }
  }
  clockStill_ = false;
}

// A jump into a page that is open already shows what a jump into the page
// closed shows, and the page takes the board key the jump left for it. No
// answer comes: what the page shows is the jump's doing alone.
TEST_P(PageChecks, AJumpIntoAnOpenPageShowsWhatTheJumpAskedFor) {
  const fl::fuzz::Settings settings = checkSettings("PageChecksJump");
  std::mt19937 rng(settings.seed + static_cast<unsigned>(GetParam()));
  const std::string check = kJump;
  auto jump = [&](const std::string& page, double tab) -> std::optional<std::string> {
    step("jump to " + page + " tab " + fl::numberToText(tab));
    // The keys the jump itself writes, before the page it posts comes.
    std::vector<std::string> left;
    host.inOneFrame([&] {
      const std::vector<std::string> before = host.boardKeys();
      host.callHook("jumpPage", {host::Value(page), host::Value(tab), host::Value(0.0)});
      for (const std::string& key : host.boardKeys())
        if (std::find(before.begin(), before.end(), key) == before.end()) left.push_back(key);
    });
    host.tick(2);
    host::PageContainer* c = find(page);
    if (!c) return std::nullopt;
    const std::vector<std::string> now = host.boardKeys();
    for (const std::string& key : left)
      if (std::find(now.begin(), now.end(), key) != now.end())
        finding(page, check, "the board still holds the jump's \"" + key + "\"");
    return host.dump(*c);
  };
  for (const std::string& page : pages()) {
    for (int run = 0; run < settings.runs; ++run) {
      // Two tabs that every tabbed page has past its first, the second one
      // asked of the page open on the first, in an order of the seed's.
      const bool up = run == 0 || rng() % 2 == 0;
      const double first = up ? 2 : 3, asked = up ? 3 : 2;
      toMenu();
      steps_.clear();
      // A first visit, so that both pages compared are later visits: what a
      // page keeps from its first visit is the second visit check's.
      if (!jump(page, first)) break;
      toMenu();
      step("back to the main menu");
      const std::optional<std::string> intoClosed = jump(page, asked);
      if (!intoClosed) break;
      toMenu();
      step("back to the main menu");
      if (!jump(page, first)) break;
      const std::optional<std::string> intoOpen = jump(page, asked);
      if (intoOpen && !sameShown(*intoOpen, *intoClosed))
        finding(page, check,
                "the open page shows " + firstDifference(*intoClosed, *intoOpen) + " in the page the same jump opened");
    }
    toMenu();
  }
}

// --- 4. no request without a cause

TEST_P(PageChecks, NoRequestWithoutACause) {
  const fl::fuzz::Settings settings = checkSettings("PageChecksNoCause");
  std::mt19937 rng(settings.seed + static_cast<unsigned>(GetParam()));
  std::vector<const drive::AnswerKind*> kinds;
  for (const drive::AnswerKind& kind : drive::answerKinds()) kinds.push_back(&kind);
  for (const std::string& page : pages()) {
    // Every kind once a round, later rounds in orders of the seed's: a page
    // answered oddly once and then plainly must settle as well.
    for (int run = 0; run < settings.runs; ++run) {
      if (run > 0) std::shuffle(kinds.begin(), kinds.end(), rng);
      for (const drive::AnswerKind* kind : kinds) noRequestWithoutACause(page, *kind);
    }
  }
}

// --- 5. answers in another order

// The answers a table declares standing, with their types.
std::vector<std::pair<int, std::string>> standing(const fl::Answers& t) {
  std::vector<std::pair<int, std::string>> out;
  for (const fl::Answers::Answer& a : t.answers())
    if (!a.oneShot) out.emplace_back(a.opcode, drive::typeOf(a));
  return out;
}

TEST_P(PageChecks, AnswersInAnotherOrder) {
  const fl::fuzz::Settings settings = checkSettings("PageChecksOrder");
  std::mt19937 rng(settings.seed + static_cast<unsigned>(GetParam()));
  const std::string check = kOrder;
  const drive::AnswerKind* current = &drive::terse();
  auto deliver = [&](const std::vector<std::pair<int, std::string>>& answers) {
    for (const auto& [opcode, type] : answers)
      host.deliverPacket(opcode, type.empty() ? std::string() : current->encode(type));
  };
  for (const std::string& page : pages())
    for (const drive::AnswerKind* kindOf : {&drive::terse(), &drive::full()}) {
      current = kindOf;
      const drive::AnswerKind& kind = *kindOf;
      const fl::Answers* t = table(page);
      if (!t) continue;
      const auto answers = standing(*t);
      toMenu();
      steps_.clear();
      if (!open(page, kind)) continue;
      const std::string once = host.dump(*find(page));
      const std::size_t logsFrom = rec().logs.size();
      // The same answers again, last first (then in orders of the seed's),
      // twice each, and then in their order: the page shows what the last of
      // them say, as after the first round.
      auto reordered = answers;
      std::reverse(reordered.begin(), reordered.end());
      for (int run = 0; run < settings.runs; ++run) {
        step(run == 0 ? "its answers again, last first, twice" : "its answers again in another order, twice");
        deliver(reordered);
        deliver(reordered);
        std::shuffle(reordered.begin(), reordered.end(), rng);
      }
      step("its answers in their order");
      deliver(answers);
      host.tick();
      if (host::PageContainer* c = find(page); c && !sameShown(host.dump(*c), once))
        finding(page, check, "shows " + firstDifference(once, host.dump(*c)) + " once the same answers came again");
      // Another open page that takes one of the same answers, opened under this
      // one: both take them, and this page shows what it showed alone.
      std::string other;
      for (const std::string& candidate : drive::allPages(layer)) {
        const fl::Answers* o = candidate == page ? nullptr : table(candidate);
        if (!o) continue;
        for (const auto& [opcode, type] : answers)
          if (const fl::Answers::Answer* a = o->find(opcode); a && !a->oneShot) other = candidate;
        if (!other.empty()) break;
      }
      // Two pages side by side are pushed pages; a tab or an overlay is not.
      if (drive::openerOf(page) || drive::openerOf(other)) other.clear();
      if (!other.empty()) {
        toMenu();
        step("open " + other + " and then " + page + ", and their answers interleaved");
        host.pushPage(other);
        host.pushPage(page);
        const fl::Answers* o = table(other);
        const auto theirs = o ? standing(*o) : decltype(answers){};
        for (std::size_t i = 0; i < std::max(answers.size(), theirs.size()); ++i) {
          if (i < theirs.size()) deliver({theirs[i]});
          if (i < answers.size()) deliver({answers[i]});
        }
        host.tick();
        if (host::PageContainer* c = find(page); c && !sameShown(host.dump(*c), once))
          finding(page, check, "beside " + other + " shows " + firstDifference(once, host.dump(*c)));
      }
      for (std::size_t i = logsFrom; i < rec().logs.size(); ++i)
        if (rec().logs[i].find("does not parse") != std::string::npos)
          finding(page, check, "logged \"" + rec().logs[i] + "\"");
    }
}

// --- 6. a choice belongs to the caller and the item it was made for

TEST_P(PageChecks, AChoiceBelongsToTheCallerAndTheItemItWasMadeFor) {
  const std::string check = kChoice;
  struct Caller {
    std::string page;
    drive::Tap tap;
  };
  for (const drive::AnswerKind* kind : {&drive::terse(), &drive::full()}) {
    // Opens the caller and taps; the page the tap opened, empty when none.
    auto trip = [&](const Caller& c) -> std::string {
      toMenu();
      return open(c.page, *kind) ? pressOpens(c.page, c.tap, *kind) : std::string();
    };
    // Leaves the chooser without its choice: the caller shows what it showed under it.
    auto leftWithoutAChoice = [&](const Caller& c, const std::string& chooser, Way way, const std::string& what) {
      host::PageContainer* caller = find(c.page);
      if (!caller) return;
      const std::string under = host.dump(*caller);
      // What a countdown shows a second later is no difference.
      clockStill_ = true;
      const bool left = leaveBy(chooser, way);
      clockStill_ = false;
      if (!left) return;
      closeAbove(c.page);
      if (host::PageContainer* back = find(c.page); back && !sameShown(under, host.dump(*back)))
        finding(c.page, check, what + " shows " + firstDifference(under, host.dump(*back)) + " under it");
    };
    // Every page a tap opens, from the callers of every shard.
    std::map<std::string, std::vector<Caller>> callers;
    for (const std::string& page : drive::allPages(layer))
      for (const drive::Tap& tap : drive::tapsOf(layer, page)) {
        const Caller c{page, tap};
        const std::string chooser = trip(c);
        if (!chooser.empty()) callers[chooser].push_back(c);
      }
    std::size_t taps = 0;
    for (const auto& [chooser, of] : callers) taps += of.size();
    std::cout << "choices: " << callers.size() << " pages opened by " << taps << " taps, answers " << kind->name
              << "\n";
    const std::vector<std::string> mine = pages();
    for (const auto& [chooser, of] : callers)
      for (const Caller& c : of) {
        if (std::find(mine.begin(), mine.end(), c.page) == mine.end()) continue;
        // Left by its close and by the host's back.
        for (Way way : {Way::Close, Way::Back}) {
          steps_.clear();
          if (trip(c) == chooser)
            leftWithoutAChoice(c, chooser, way, chooser + " left by " + wayName(way) + ", the page");
        }
        // Left by its confirm, then opened for another row (or again) and
        // left by its close: the choice stays with what it was made for.
        steps_.clear();
        if (trip(c) != chooser || !leaveBy(chooser, Way::Confirm)) continue;
        closeAbove(c.page);
        drive::Tap other = c.tap;
        other.lastRow = c.tap.onRow();
        if (find(c.page) && pressOpens(c.page, other, *kind) == chooser)
          leftWithoutAChoice(c, chooser, Way::Back,
                             "once a choice in " + chooser + " was made " +
                                 (c.tap.onRow() ? "for its first row, its last row" : "and it was opened again, it"));
        // Chosen from another caller, then left from this one without a choice.
        for (const Caller& from : of) {
          if (from.page == c.page) continue;
          steps_.clear();
          if (trip(from) != chooser || !leaveBy(chooser, Way::Confirm)) break;
          if (trip(c) == chooser)
            leftWithoutAChoice(c, chooser, Way::Back,
                               "once a choice in " + chooser + " was made from " + from.page + ", the page");
          break;
        }
      }
  }
}

// --- 7. two in one frame

// What a tap's answers open, confirmed: two different taps in one frame
// (the second while nothing covers the page), then their answers: no two
// requests for one answer are on their way unless its answers come one per
// request, no page stands on the stack twice, and the page they opened shows
// and, confirmed, sends what it does when one of the two taps alone opened
// it (the first, or the second: whichever the page keeps), never a mix.
TEST_P(PageChecks, TwoInOneFrame) {
  const fl::fuzz::Settings settings = checkSettings("PageChecksPair");
  std::mt19937 rng(settings.seed + static_cast<unsigned>(GetParam()));
  const std::string check = kPair;
  struct Opened {
    std::string page, shows;
    std::vector<std::pair<int, std::string>> sends;
  };
  // The page on top that was not before, as it shows and what its confirm
  // sends; nullopt when nothing opened or it has no confirm.
  auto confirmOpened = [&](const std::string& page, const std::vector<std::string>& before) -> std::optional<Opened> {
    const std::vector<std::string> now = host.pushedPages();
    if (now.size() <= before.size() || now.back() == stackOf(page)) return std::nullopt;
    Opened o{now.back(), host.dump(*host.findPage(now.back())), {}};
    const std::size_t from = rec().sent.size();
    if (!leaveBy(o.page, Way::Confirm)) return std::nullopt;
    o.sends = sentSince(from);
    return o;
  };
  auto same = [](const Opened& x, const std::optional<Opened>& y) {
    return y && x.page == y->page && x.sends == y->sends && sameShown(x.shows, y->shows);
  };
  std::size_t confirmedPairs = 0;
  for (const std::string& page : pages()) {
    const fl::Answers* t = table(page);
    const std::vector<drive::Tap> taps = drive::withLastRows(drive::tapsOf(layer, page));
    if (taps.size() < 2) continue;
    for (int run = 0; run < 2 * settings.runs; ++run) {
      const drive::AnswerKind& kind = run % 2 ? drive::full() : drive::terse();
      // One tap alone, answered: what it opened, confirmed.
      auto alone = [&](const drive::Tap& tap) -> std::optional<Opened> {
        toMenu();
        steps_.clear();
        if (!open(page, kind) || !target(page, tap)) return std::nullopt;
        const std::vector<std::string> before = host.pushedPages();
        press(page, tap, 1, false);
        answerAll(page, kind);
        host.tick();
        return confirmOpened(page, before);
      };
      for (std::size_t i = 0; i < taps.size(); ++i) {
        const drive::Tap& a = taps[i];
        const drive::Tap& b = taps[(i + 1 + rng() % (taps.size() - 1)) % taps.size()];
        if (b.callback == a.callback && b.lastRow == a.lastRow) continue;
        const std::optional<Opened> first = alone(a), second = alone(b);
        // Both in one frame.
        toMenu();
        steps_.clear();
        if (!open(page, kind)) break;
        const std::vector<std::string> before = host.pushedPages();
        pressBoth(page, a, b, true);
        if (t)
          for (const fl::Answers::Answer& answer : t->answers())
            if (answer.oneShot && !answer.perRequest && t->onItsWay(answer.opcode) > 1)
              finding(page, check,
                      std::to_string(t->onItsWay(answer.opcode)) + " requests for answer " +
                          std::to_string(answer.opcode) + " are on their way");
        noPageTwice(page, check, before);
        step(std::string("their answers ") + kind.name);
        answerAll(page, kind);
        host.tick();
        if ((!first && !second) || !find(page)) continue;
        const std::optional<Opened> both = confirmOpened(page, before);
        if (both) ++confirmedPairs;
        // Only a page one of the taps alone opens: what the other opens over it is its own.
        const bool opensTheSame =
            both && ((first && first->page == both->page) || (second && second->page == both->page));
        if (opensTheSame && !same(*both, first) && !same(*both, second))
          finding(page, check,
                  "with " + b.name() + " in the same frame, " + both->page +
                      " shows and, confirmed, sends what neither tap alone brings");
      }
    }
  }
  std::cout << "two in one frame: " << confirmedPairs << " pairs opened a page and confirmed it\n";
}

// --- 8. a lost answer, then again

// The opcodes of requests, in the order they went.
std::string opcodes(const std::vector<std::pair<int, std::string>>& sends) {
  std::string out;
  for (const auto& [opcode, bytes] : sends) out += (out.empty() ? "" : " ") + std::to_string(opcode);
  return out.empty() ? "none" : out;
}

// How many requests for each answer of the page's table are on their way.
std::map<int, std::size_t> onItsWay(const fl::Answers& t) {
  std::map<int, std::size_t> out;
  for (const fl::Answers::Answer& a : t.answers()) out[a.opcode] = t.onItsWay(a.opcode);
  return out;
}

// A tap whose answer never comes (its failure arrives instead, or the player
// leaves before it) and the tap again, answered: the page asks again and
// acts on that answer as it acts on an answer to its first tap; and the
// visit after the lost answer starts as a visit after none. The clock stands
// still, as in the second visit check.
TEST_P(PageChecks, ALostAnswerThenAgain) {
  const std::string check = kLost;
  clockStill_ = true;
  const drive::AnswerKind& kind = drive::full();
  for (const std::string& page : pages()) {
    const fl::Answers* t = table(page);
    if (!t) continue;
    for (const drive::Tap& tap : drive::tapsOf(layer, page)) {
      // The tap; the answers that could answer what it sent: those it left
      // on their way, else the page's standing ones (none: it sent nothing).
      auto tapAsks = [&]() -> std::optional<std::set<int>> {
        const std::map<int, std::size_t> before = onItsWay(*t);
        const std::size_t sent = rec().sent.size();
        const std::string mainPage = host.mainPageName();
        if (!target(page, tap) || !press(page, tap, 1, false)) return std::nullopt;
        // A tap that changes the main page leaves the page: what the new one asks is its own.
        if (host.mainPageName() != mainPage) return std::nullopt;
        std::set<int> now;
        for (const auto& [opcode, n] : onItsWay(*t))
          if (n > before.at(opcode)) now.insert(opcode);
        if (now.empty() && rec().sent.size() > sent)
          for (const auto& [opcode, type] : standing(*t)) now.insert(opcode);
        return now;
      };
      // The answers; whether they changed what the page shows (nullopt: the page left).
      auto answered = [&]() -> std::optional<bool> {
        host::PageContainer* c = find(page);
        if (!c) return std::nullopt;
        const std::string before = host.dump(*c);
        step(std::string("its answers ") + kind.name);
        answerAll(page, kind);
        host.tick();
        letTimePass();
        c = find(page);
        if (!c) return std::nullopt;
        return !sameShown(before, host.dump(*c));
      };
      // A second visit (what a page keeps from its first is another
      // check's), what it sends on opening, and then the tap answered.
      auto secondVisit = [&](bool tapFirst) -> std::optional<std::vector<std::pair<int, std::string>>> {
        toMenu();
        steps_.clear();
        if (!open(page, kind)) return std::nullopt;
        if (tapFirst) {
          const std::optional<std::set<int>> asked = tapAsks();
          if (!asked || asked->empty() || !find(page)) return std::nullopt;
          step("its answer lost: the player leaves before it");
        }
        toMenu();
        const std::size_t from = rec().sent.size();
        if (!open(page, kind)) return std::nullopt;
        return sentSince(from);
      };
      const auto plain = secondVisit(false);
      if (!plain) break;
      const std::optional<std::set<int>> asked = tapAsks();
      if (!asked || asked->empty()) continue;
      const std::optional<bool> acts = answered();
      if (!acts) continue;
      ++lostTaps_;
      // Tapped again after the answer was lost: the tap asks again, and its
      // answer shows what an answer to a first tap shows.
      auto again = [&](const std::string& lost) {
        const std::size_t sentBefore = rec().sent.size();
        const std::optional<std::set<int>> second = tapAsks();
        if (!second) return;
        if (rec().sent.size() == sentBefore) {
          finding(page, check, "after " + lost + ", the tap sends nothing");
          return;
        }
        // An answer that changed the page after one tap changes it after the lost one.
        if (const std::optional<bool> actsAgain = answered(); *acts && actsAgain && !*actsAgain)
          finding(page, check, "after " + lost + ", the tap's answer changes nothing it shows");
      };
      // Its failure instead of the answer.
      if (secondVisit(false)) {
        const std::optional<std::set<int>> lostAsked = tapAsks();
        if (lostAsked && !lostAsked->empty() && find(page)) {
          step("its answer lost: its failure arrives");
          for (int opcode : *lostAsked) host.failPacket(opcode, "luaSendPacketFailed");
          host.tick();
          letTimePass();
          closeAbove(page);
          if (find(page)) again("its failure");
        }
      }
      // Silence, and the player leaves: the next visit starts as one after none.
      if (const auto afterLost = secondVisit(true)) {
        if (*afterLost != *plain)
          finding(page, check,
                  "the visit after a lost answer sends " + std::to_string(afterLost->size()) +
                      " requests on opening where a visit after none sends " + std::to_string(plain->size()) +
                      (afterLost->size() == plain->size() ? " others" : "") + " (" + opcodes(*afterLost) + " where " +
                      opcodes(*plain) + ")");
        if (find(page)) again("leaving before it");
      }
    }
  }
  clockStill_ = false;
}

INSTANTIATE_TEST_SUITE_P(Shard, PageChecks, ::testing::Range(0, kShards));

}  // namespace
}  // namespace rt
