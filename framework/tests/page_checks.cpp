// What the page checks share that is no inline part of their drive: the
// exceptions every check reads, how two dumps of a page compare as a player
// sees them, the board keys pages look for, and the shards.
#include "framework/tests/page_checks.h"

namespace rt::checking {
namespace {

// The ship tutorial starts from the explain dialog's yes, so the host's
// account counts what the tutorial does afterwards as the dialog's visit.
constexpr const char* kTutorialFromTheDialog =
    "\"server step 1: the explain-or-skip dialog\"; \"Yes: ... set the step to 1 and show it\": the tutorial, not "
    "the dialog, runs on after the dialog closes";

// What the player holds of a skill book grows by what each answer carries,
// whichever page it reaches, so an answer twice, or a page's opening answers
// twice, hold twice the parts.
constexpr const char* kSkillBookPartsAdd =
    "\"Otherwise the part grows by `count`\"; \"Both operations add to what the host holds; they never replace it.\"";

// A reward push no request waits for is handled as it comes: the same push
// again is the prize of another smash, and each reward list opened goes over
// the one standing (an answer to a request that came again changes nothing).
constexpr const char* kEachAnswerAsItComes =
    "\"Nothing in a message ties an answer to its request but the opcode: a page that sends the same request twice "
    "before the answers arrive receives two answers under one opcode and handles each as it comes.\"";

// The silver-snatch page's midnight refresh selects the current tab twice:
// on the enemies tab, with no enemy held, each selection asks for them.
constexpr const char* kSnatchMidnight =
    "\"Midnight refresh: when the server time plus 28800 seconds is a whole multiple of 86400 (00:00:00 in UTC+8) and "
    "`refreshFlag` is clear, set `refreshFlag`, run the refresh above, send `OPGetRankListInfo` with `version` 1 on 711 "
    "(wait true), and select the current tab again.\"";

// A friend change's answer is read by the kind of the last request, which
// stays after its answer: an add answered again marks its report's player
// again, in the list the enemies tab shows.
constexpr const char* kSnatchFriendKindStays =
    "\"The pending friend-change state lives in the module for the whole run: the kind of the last request stays "
    "after its answer, only `mCurrReqIndex` is cleared.\"";

// The checks push the island war's waiting page, which the player only
// meets shown; the war page its answer shows under it shows the waiting page
// again when the war is over, and that copy asks for the state on entry.
constexpr const char* kIslandWarEnds =
    "\"change the page to \"NewSnatchWarPreparePage\" ... through the framework's `PageManager.showPage`, "
    "which closes every pushed page\"";

// The practice asks again for its state when the day changes under it.
constexpr const char* kPracticeNewDay =
    "\"When the server date differs from the date of `serverTime` (`isCrossDay` of `common`), set `serverTime` to "
    "the current server time and send 4309.\"";

// Each row names a page, a check, words of the finding and the reason it is accepted. excepted()
// reads the first three and takes a row when the finding contains its words, so row order plays no
// part. The words copy the text the checks build: rewording a finding there makes its rows stop
// matching. They also set how much is excused: "request 85 with the wait flag went 2 times" does
// not cover the same request going 3 times, while "the second visit sends" covers any count. Keep
// the words as long as the reason allows.
constexpr Exception kExceptions[] = {
    // Any page (no page named).
    {"", kTwice, "the player holds \"SkillBook ", kSkillBookPartsAdd},
    {"", kSecondVisit, "the player holds \"SkillBook ", kSkillBookPartsAdd},
    {"LuckyEggPage", kTwice, " GoodsShowListPage where it was ", kEachAnswerAsItComes},
    {"SnatchSilverPage", kTwice, "request 85 with the wait flag went 2 times", kSnatchMidnight},
    {"SnatchSilverPage", kTwice, "an answer twice: SnatchSilverPage shows \"    list: ", kSnatchFriendKindStays},
    {"NewSnatchWarPreparePage", kTwice, "request 4001 with the wait flag went 2 times", kIslandWarEnds},
    {"VantaformPracticePage", kTwice, "request 4309 with the wait flag went 2 times", kPracticeNewDay},
    {"VantaformPracticePage", kNoCause, "sent 4309", kPracticeNewDay},
    {"VantaformPracticePage", kChoice, "4309 \"0801\"", kPracticeNewDay},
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
    {"PeakWarHallOfFamePage", kOrder, "beside PeakSpanServicePage",
     "the main page's \"Hall of fame (4066): set `currentTerm` from the answer's `currentTerm`; call "
     "`initPeakWarHallOfFameInfo` with the answer's `winners` list and `currentTerm`, then push "
     "\"PeakWarHallOfFamePage\"\""},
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
    {"LiteratureSearching", kOneFrame, "the pages opened of the answer to the first tap's 1009 #1: nothing where it was LiterMazeLockPopPage",
     "\"*Choosing a relic* (`onLocation<i>`): `SelectedEntryID` becomes nothing; when the kept map has an entry at "
     "place i, send 1009 with that entry's `id` and make that id `SelectedEntryID`\"; \"*Relic detail* (1010): ... "
     "take the `SelectedEntryID`-th entry of the kept map; push \"LiterMazeLockPopPage\"\": the relic chosen last is "
     "the one whose detail shows"},
    {"LiteratureSearching", kOneFrame, "the pages opened of the answer to the first tap's 1009 #1: LiterMazeLockPopPage where it was nothing",
     "a relic's detail names its relic and answers the question asked about that relic (\"*Relic detail* (1010): store "
     "the answer as `mazeEntryInfoRet`; take the `SelectedEntryID`-th entry of the kept map\"): the checks' detail names "
     "the first relic whichever was tapped, so it pays the tap on that relic when one was made in the frame, and none "
     "tapped alone on another"},
    {"LiteratureSearching", kLost, "label mReward text=\"@GotReward\"",
     "a relic's detail names its relic and answers the question asked about that relic (\"*Relic detail* (1010): store "
     "the answer as `mazeEntryInfoRet`; take the `SelectedEntryID`-th entry of the kept map\"): the checks' detail names "
     "a relic of their round, not the one tapped, so which question it answers depends on what was asked before"},
    {"LianMengMemberPage", kLost, "the tap's answer changes nothing it shows",
     "\"`LeaguaMemberInfoList`: members in answer order\", kept by the model between visits and filled before the page "
     "opens (\"`LeaguaMemberInfoList` is replaced by the records in answer order ... and the page changes to "
     "`LianMengMemberPage`\"): the promotion's list, the one an earlier visit's answer already brought, draws the same "
     "rows"},
    {"SnatchSilverPage", kOneFrame, "label mChartsTex text=",
     "\"A late answer for a tab that is no longer shown only updates that tab's stored data; the list redrawn is always "
     "the current tab's.\""},
    {"NewSnatchIslandPage", kTwice, "request 4001 with the wait flag went 2 times",
     "\"Return (`onReturn`): send the basic-info request, then show \"NewSnatchWarPage\".\"; the waiting page it may "
     "change to sends `OPSnatchBasicInfo` \"on every entry, so that a war start missed while the page was away is "
     "learned\""},
    {"TaskSystemPage", kLost, "after its failure, the tap sends nothing",
     "\"The notices 319 and 321 are sent without wait and get no answer; a lost notice is not repeated, since the local "
     "status has already moved on.\""},
    {"HitBeastPage", kOneFrame, "the requests of the second tap: 3147",
     "\"Throw requests are sent without waiting and the buttons stay enabled while a request is on its way, so several "
     "throws can be asked before the first answer; each answer plays its own throw, and all of them use the kind of the "
     "button tapped last.\""},
    {"LianMengPage", kTwice, "request 563 with the wait flag went 2 times",
     "\"two presses of the totem button: two requests, each answer opens `LianMengTotem`.\""},
    {"LianMengPage", kOneFrame, "onTotem and onTotem in one frame",
     "\"two presses of the totem button: two requests, each answer opens `LianMengTotem`.\""},
    {"LianMengBattleConfirmPage", kTwice, "request 585 with the wait flag went 2 times",
     "\"Pressing the take-part button twice: two requests, one loop.\""},
    {"LianMengBattleConfirmPage", kOneFrame, "onWitness and onJoin in one frame",
     "\"Watching sets `ViewLianMengBattle` to true, taking part sets it to false; both then ... send "
     "`OPLianMengRefreshBattle` ... (a second press replaces the first registration, so one loop runs)\""},
    {"LianMengBattleConfirmPage", kOneFrame, "onJoin and onWitness in one frame",
     "\"Watching sets `ViewLianMengBattle` to true, taking part sets it to false; both then ... send "
     "`OPLianMengRefreshBattle` ... (a second press replaces the first registration, so one loop runs)\""},
    {"LianMengJinGongPage", kTwice, "request 555 with the wait flag went 2 times",
     "\"The page stays open; every press sends a request of its own.\""},
    {"LianMengJuanXianPage", kTwice, "request 557 with the wait flag went 2 times",
     "\"There is no local test of the amount here: an amount of 0 is sent unchanged and the server answers it.\""},
    {"LianMengBuildingPage", kSecondVisit, "the second visit shows \"  label mLMBDName",
     "\"`sellectedItemID` keeps its value across visits; the first visit selects position 1.\"; \"Leaving the page "
     "with position 4 selected and coming back shows position 4 selected\""},
    {"LianMengBattleResaultPage", kOneFrame, "the pages opened of the answer to the first tap's 583 #1: nothing where it was LianMengBattlePage",
     "\"\"onClose\" and \"onAllReject\": show the battle map `LianMengBattlePage`\": the map stands already when the quit's "
     "answer comes"},
    {"CrossServerWar", kTwice, "request 2015 with the wait flag went 2 times",
     "\"Entering the page sends 2015 at once and again when the round-change timer runs out (1 s after the first entry "
     "in a run, 10 s on later entries), even when the first answer has already come\""},
    {"LianMengTotem", kChoice, "\"@TotemRepairing0:0:0\" visible=true\" under it",
     "\"3 (under repair) with `repairTime` 0 or less: the label shows `totemTotalHP`, \"/\", `totemTotalHP`.\": a "
     "repair whose countdown ends while the popup stands shows its end on the next frame"},
    {"PetSkillEvolution", kChoice, "ForgeEquipHelpPage left by the main frame",
     "\"the skill evolution and awakening panels keep their choice across that trip only when the returning page has "
     "set `confirmExit`\": a help left other than by its return keeps no choice"},
    {"PetAwakePage", kChoice, "ForgeEquipHelpPage left by the main frame",
     "\"the skill evolution and awakening panels keep their choice across that trip only when the returning page has "
     "set `confirmExit`\": a help left other than by its return keeps no choice"},
};

}  // namespace

// A page as the host dumps it, its lines in order: controls are listed in
// the order the page first touched them, which is no part of what it shows.
// A hidden control shows nothing of itself but that it is hidden: its other
// properties (a hidden token's scale), and the kind a page asked it as, are
// no difference a player sees.
std::string asSeen(const std::string& line) {
  // The leading space makes the search hit a property that follows something else on the line,
  // which is how the dump writes a control's properties after its kind and name.
  const std::size_t hidden = line.find(" visible=false");
  // Two sorts of line pass through whole: those with no hidden mark, and those with "list:" in
  // them, whose content may carry the mark for something inside the list and would be lost if the
  // line were cut down to a name.
  if (hidden == std::string::npos || line.find("list:") != std::string::npos) return line;
  // Reading by words skips the indentation, so the first word is the kind and the second the name,
  // however deep the line stands. The kind is read only to get past it and is not used below.
  std::istringstream in(line);
  std::string kind, name;
  in >> kind >> name;
  // The indentation is put back, so the same name at two depths stays two different lines. For
  // example "    sprite mStar scale=2 visible=false" becomes "    mStar visible=false", and so
  // does a label of that name at that depth. The search for a non-space cannot fail here, since
  // the line is known to hold the hidden mark.
  return line.substr(0, line.find_first_not_of(' ')) + name + " visible=false";
}

// A multiset forgets the order of the lines but keeps how often each occurs, so a list that shows
// the same row three times instead of twice still differs. It also holds the lines sorted, which
// the set differences below depend on.
std::multiset<std::string> linesOf(const std::string& dump) {
  std::multiset<std::string> out;
  std::istringstream in(dump);
  // Lines are normalised before they go in, so two dumps are compared by what asSeen() makes of
  // them, never by their raw text. An empty dump gives an empty set, and a newline at the end of a
  // dump adds no empty line.
  for (std::string line; std::getline(in, line);) out.insert(asSeen(line));
  return out;
}

// A control the host lists only once a page touches it: one that a visit
// touched and left as the layout has it shows what an untouched one does.
bool asTheLayoutHasIt(const std::string& line) {
  // Whole words of a line are looked up here, so a property counts as untouched only when name and
  // value both match exactly: enabled=false or text="5" does not. A property that is not in this
  // set, whatever its value, makes the control count as touched. Adding an entry hides that value
  // from every comparison made through differences().
  static const std::set<std::string> kDefaults = {"enabled=true", "selected=false", "visible=true", "text=\"\"",
                                                  "image=\"\""};
  std::istringstream in(line);
  std::string kind, name, property;
  // A line of fewer than two words is not taken for a control, and a list's line is content, so
  // both stay in the comparison. The kind is tested as a whole word, the first on the line.
  if (!(in >> kind >> name) || kind == "list:") return false;
  // One word outside the defaults is enough to keep the line. A text with a space in it is read as
  // several words: text="Go now" gives text="Go and now", neither of them a default, so the line
  // is kept as it should be.
  while (in >> property)
    if (!kDefaults.count(property)) return false;
  // Also reached when nothing follows the first two words, as the loop then has nothing to reject.
  return true;
}

// The lines each dump shows that the other does not, controls as the layout
// has them aside.
std::pair<std::vector<std::string>, std::vector<std::string>> differences(const std::string& was,
                                                                          const std::string& is) {
  // Here a is the earlier dump and b the later one; the two results keep that order up to the
  // returned pair, and firstDifference() relies on it for its wording.
  const std::multiset<std::string> a = linesOf(was), b = linesOf(is);
  std::vector<std::string> onlyA, onlyB;
  // Counts matter: a line that stands three times in a and once in b comes out twice. Both inputs
  // must be sorted the same way, which two multisets of strings are, and the output is sorted too.
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(onlyA));
  // The same with the sides swapped. A control whose text changed therefore gives one line on each
  // side, the old one in onlyA and the new one in onlyB.
  std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(onlyB));
  // Each side is filtered by itself, so a change away from the default still shows. If a label
  // goes from text="" to text="5", its old line is dropped from onlyA, but the new one stays in
  // onlyB and the dumps count as different. Only when the control is missing from one dump and at
  // its defaults in the other does it leave no trace.
  std::erase_if(onlyA, asTheLayoutHasIt);
  std::erase_if(onlyB, asTheLayoutHasIt);
  return {onlyA, onlyB};
}
bool sameShown(const std::string& a, const std::string& b) {
  // Both sides must be looked at: a line that only vanished is in onlyA alone, and one that only
  // appeared is in onlyB alone. The result is the same with the arguments swapped, unlike that of
  // firstDifference().
  const auto [onlyA, onlyB] = differences(a, b);
  return onlyA.empty() && onlyB.empty();
}

// Where two dumps of a page part: a line each shows that the other does not.
std::string firstDifference(const std::string& was, const std::string& is) {
  // The earlier dump goes first. Swapping the arguments would still give a readable sentence, but
  // one that tells the change backwards.
  const auto [onlyA, onlyB] = differences(was, is);
  // The lists are sorted, so the front is the first line in string order, indentation included,
  // and not the topmost on the page. One side can be empty when the other is not, as when a label
  // leaves its default text; the placeholder then stands for the missing line. With two equal
  // dumps both sides would read "(nothing)", so ask sameShown() first, as the second-visit check
  // does.
  auto first = [](const std::vector<std::string>& v) { return v.empty() ? std::string("(nothing)") : v.front(); };
  // The two quoted lines are each the first of their side and may belong to different controls
  // when several changed. The sentence is also what exceptions are matched against: the row for
  // LianMengBuildingPage expects the opening quote and the two spaces of indentation right after
  // "the second visit shows ". As just one line a side is quoted, an exception naming a control
  // applies only when that control's line sorts first.
  return "\"" + first(onlyB) + "\" where it showed \"" + first(onlyA) + "\"";
}

bool excepted(const std::string& page, const std::string& check, const std::string& what) {
  // One matching row is enough, and the search stops at it. With no match the finding stands.
  return std::any_of(std::begin(kExceptions), std::end(kExceptions), [&](const Exception& e) {
    // An empty page name in a row, seen by its first character being the terminator, stands for
    // every page; otherwise the name must match in full, as must the check. Only the finding is
    // matched by part. So a finding of the twice check that contains `the player holds "SkillBook
    // ` is excused on any page, but the same text from a check that has no such row is not.
    return (!*e.page || page == e.page) && check == e.check && what.find(e.words) != std::string::npos;
  });
}

// The board keys a page looks for on entry and nobody left, found once per
// page in a world of their own, so that no check's first visit is a second.
const std::vector<std::string>& boardKeysReadOnEntry(const std::string& page) {
  // Pages are pushed on this host and not on that of the running test, so its stack, board and
  // records are left as they are by the probing.
  struct World {
    headless::HeadlessHost host;
    // Built on the host above it, so the order of these two members matters: the host must be
    // constructed first and destroyed last.
    fl::FeatureLayer layer{host, fl::productRegistry()};
    // An entry means the page has been probed, even if its list is empty. Being a map, it keeps
    // references to its lists valid while later pages are added, which the returned reference
    // needs.
    std::map<std::string, std::vector<std::string>> keys;
  };
  // Built at the first call and shared by all later ones in the process. Only the pointer is
  // static and nothing deletes the world, so no destructor of the host or the layer runs at exit,
  // and lists handed out earlier stay valid until then.
  static World* world = [] {
    auto* w = new World;
    // Runs once, before any page is probed; later probes go on from where the one before left the
    // player, not from a fresh start.
    checks::startAsThePlayer(w->host, w->layer);
    return w;
  }();
  // try_emplace leaves an existing entry alone and tells by its second value whether it added one.
  // A page that looks for no key keeps its empty list and is not pushed again at the next call.
  auto [it, first] = world->keys.try_emplace(page);
  if (first) {
    headless::HeadlessHost& h = world->host;
    // What one page leaves on the board is no key another finds there.
    for (const std::string& key : h.boardKeys()) h.board().delVarible(key);
    // Has to come after the board is emptied and before the push: the list read below then holds
    // what was looked for from the push on, without the reads of pages probed earlier.
    h.clearBoardReads();
    h.pushPage(page);
    // A single frame is run, so a key the page looks for only in a later frame, or after a tap or
    // an answer, is not in the list.
    h.tick();
    // Taken before the way back to the main menu, so that what is looked for during that trip is
    // not put down to this page.
    it->second = h.boardKeysReadAbsent();
    // Takes the probed page off again, so that the next one is pushed over the main menu and not
    // over this page.
    drive::toMainMenu(h);
  }
  // A reference into the shared world: it holds for the rest of the process and the caller need
  // not copy it, though a copy is needed to change the list.
  return it->second;
}

// This one line instantiates the TEST_P bodies of PageChecks from the other test files too, as
// long as they are linked into the same program; repeating it in one of them would register the
// tests again. The parameter runs from 0 to kShards - 1, the upper bound being excluded. The
// checks add it to the seed, so with seed 5 shard 0 draws from 5 and shard 1 from 6, and a failure
// is repeated by running the same shard with the same seed. Fixtures derived from PageChecks and
// used with TEST_F run once, outside the shards.
INSTANTIATE_TEST_SUITE_P(Shard, PageChecks, ::testing::Range(0, kShards));

}  // namespace rt::checking
