// The roads a tap opens, as the choice and lost-answer checks follow them: a
// page the tap pushes or shows in the caller's place (a chooser, a help page
// the main frame shows), a dialog whose confirm asks for the tap, and the
// other taps of the same family or list. And the two checks' plays, over any
// pages, so that their own tests play them on small pages of their own.
#include "framework/tests/page_checks.h"

namespace rt::checking {
namespace {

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

// Requests as a finding names them: each opcode and its bytes.
std::string requests(const std::vector<std::pair<int, std::string>>& sends) {
  std::string out;
  for (const auto& [opcode, bytes] : sends)
    out += (out.empty() ? "" : ", ") + std::to_string(opcode) + " \"" + hexOf(bytes) + "\"";
  return out.empty() ? "nothing" : out;
}

}  // namespace

// The page the tap opened over the caller, or in its place: pushed (the new
// top of the stack, the caller under it) or shown by a page change (the new
// main page, the caller gone); empty when it opened none. A page pushed by
// the answer to what the tap asked counts too; one shown by it is where the
// answer took the player, no chooser.
PageChecks::Opened PageChecks::tapOpens(const std::string& page, const drive::Tap& tap,
                                        const drive::AnswerKind& kind) {
  const std::vector<std::string> before = host.pushedPages();
  const std::string main = host.mainPageName();
  auto shownInstead = [&]() -> std::string {
    const std::string now = host.mainPageName();
    return now != main && !now.empty() && now != "MainPage" && now != page ? now : std::string();
  };
  if (!target(page, tap)) return {};
  press(page, tap, 1, false);
  if (std::string shown = shownInstead(); !shown.empty()) return {shown, true};
  if (host.pushedPages() == before && find(page)) {
    step(std::string("its answers ") + kind.name);
    answerAll(page, kind);
    host.tick();
    letTimePass();
  }
  const std::vector<std::string> after = host.pushedPages();
  if (after.size() <= before.size() || after.back() == stackOf(page) || !find(page)) return {};
  return {after.back(), false};
}

// The dialog standing over the page confirmed: a page pushed over it that
// asks nothing of the server and takes a yes (a question, a cost, a
// notice). What the confirm sends, the caller sends for the tap that opened
// the dialog. False when no dialog stands.
bool PageChecks::confirmDialog(const std::string& page) {
  const std::vector<std::string> pushed = host.pushedPages();
  if (pushed.empty() || pushed.back() == stackOf(page)) return false;
  if (const fl::Answers* t = table(pushed.back()); t && !t->answers().empty()) return false;
  const std::string dialog = pushed.back();
  for (const drive::Tap& tap : drive::tapsOf(layer, dialog))
    if (tap.role == fl::Presses::Role::Confirm && !tap.onRow() && target(dialog, tap)) {
      step("confirm " + dialog);
      press(dialog, tap, 1, false);
      return true;
    }
  return false;
}

// The other taps of the tap's list and family: the other end of its list
// (the last row for the first), and the next member of its family.
std::vector<drive::Tap> PageChecks::othersOf(const std::string& page, const drive::Tap& tap) {
  std::vector<drive::Tap> out;
  if (tap.onRow()) {
    drive::Tap other = tap;
    other.lastRow = !tap.lastRow;
    out.push_back(other);
  }
  const fl::PressCatalogue* catalogue = layer.module<fl::PressCatalogue>();
  const fl::Presses* presses = catalogue ? catalogue->of(page) : nullptr;
  if (!presses) return out;
  for (const fl::Presses::Press& p : presses->presses()) {
    if (!p.family() || p.first == p.last || p.rows != tap.rows || p.where != tap.where) continue;
    const std::vector<std::string> members = p.names();
    const auto at = std::find(members.begin(), members.end(), tap.callback);
    if (at == members.end()) continue;
    drive::Tap next = tap;
    next.callback = std::next(at) == members.end() ? members.front() : *std::next(at);
    out.push_back(next);
  }
  return out;
}

// --- a choice belongs to the caller and the item it was made for

void PageChecks::choicesOf(const std::vector<std::string>& all, const std::vector<std::string>& mine, int runs,
                           std::mt19937& rng) {
  const std::string check = kChoice;
  struct Caller {
    std::string page;
    drive::Tap tap;
    bool shown = false;
  };
  // The first round answers in full as the fixture's round 3 does; later
  // rounds answer as a round of the seed's.
  std::vector<const drive::AnswerKind*> kinds = {&drive::terse(), &drive::full()};
  for (int run = 1; run < runs; ++run) kinds.push_back(&drive::fullIn(static_cast<int>(rng() % checks::kRounds)));
  for (const drive::AnswerKind* kind : kinds) {
    // What the caller showed before the tap (a chooser shown in its place
    // leaves nothing of it to look at until it is back).
    std::string beforeTap;
    // Opens the caller and taps; the page the tap opened, empty when none.
    auto trip = [&](const Caller& c, const drive::Tap& tap) -> Opened {
      toMenu();
      if (!open(c.page, *kind)) return {};
      beforeTap = host.dump(*find(c.page));
      // What a countdown shows a second later is no difference: the caller
      // shown again is judged against what it showed before the tap.
      clockStill_ = c.shown;
      const Opened opened = tapOpens(c.page, tap, *kind);
      clockStill_ = false;
      return opened;
    };
    auto tripTo = [&](const Caller& c, const std::string& chooser, const drive::Tap& tap) {
      return trip(c, tap).page == chooser;
    };
    // Leaves the chooser without its choice: the caller shows what it
    // showed under it (one shown in its place: what the caller showed before
    // the tap, once it is back).
    // A caller shown again is entered again: the server answers what its
    // entry asks, as on its first entry.
    auto answerShownCaller = [&](const Caller& c) {
      if (!c.shown || !find(c.page)) return;
      step(std::string("its answers ") + kind->name);
      answerAll(c.page, *kind);
      host.tick();
      letTimePass();
    };
    auto leftWithoutAChoice = [&](const Caller& c, const std::string& chooser, Way way, const std::string& what) {
      host::PageContainer* caller = find(c.page);
      if (!caller && !c.shown) return;
      const std::string under = c.shown ? beforeTap : host.dump(*caller);
      // What a countdown shows a second later is no difference.
      clockStill_ = true;
      bool left = false;
      if (c.shown && way == Way::Back) {
        // The main frame leaves a page it shows for another, and the player
        // comes back to the caller as he opened it.
        if (find(chooser)) {
          step("leave " + chooser + " by the main frame");
          toMenu();
          left = open(c.page, *kind);
        }
      } else {
        left = leaveBy(chooser, way);
        if (left) {
          closeAbove(c.page);
          answerShownCaller(c);
        }
      }
      clockStill_ = false;
      if (!left) return;
      if (host::PageContainer* back = find(c.page); back && !sameShown(under, host.dump(*back)))
        finding(c.page, check, what + " shows " + firstDifference(under, host.dump(*back)) + " under it");
    };
    auto wayOf = [](const Caller& c, Way way) -> std::string {
      return c.shown && way == Way::Back ? "the main frame" : wayName(way);
    };
    // The requests a dialog's confirm sent for the tap that opened it.
    auto confirmed = [&](const Caller& c, const drive::Tap& tap) -> std::optional<std::vector<std::pair<int, std::string>>> {
      if (trip(c, tap).page.empty()) return std::nullopt;
      const std::size_t from = rec().sent.size();
      if (!confirmDialog(c.page)) return std::nullopt;
      return sentSince(from);
    };
    // Every page a tap opens, from the callers of every page given.
    std::map<std::string, std::vector<Caller>> callers;
    for (const std::string& page : all)
      for (const drive::Tap& tap : drive::tapsOf(layer, page)) {
        const Opened opened = trip(Caller{page, tap, false}, tap);
        if (!opened.page.empty()) callers[opened.page].push_back(Caller{page, tap, opened.shown});
      }
    std::size_t taps = 0;
    for (const auto& [chooser, of] : callers) taps += of.size();
    std::cout << "choices: " << callers.size() << " pages opened by " << taps << " taps, answers " << kind->name
              << "\n";
    for (const auto& [chooser, of] : callers)
      for (const Caller& c : of) {
        if (std::find(mine.begin(), mine.end(), c.page) == mine.end()) continue;
        // Left by its close and by the host's back (one shown in the
        // caller's place: by the main frame).
        for (Way way : {Way::Close, Way::Back}) {
          steps_.clear();
          if (tripTo(c, chooser, c.tap))
            leftWithoutAChoice(c, chooser, way, chooser + " left by " + wayOf(c, way) + ", the page");
        }
        // The other taps of the tap's list or family: the chooser opened for another item.
        const std::vector<drive::Tap> others = othersOf(c.page, c.tap);
        // A dialog's confirm asks for the item of the tap that opened it,
        // whatever was confirmed for another item before.
        if (const fl::Answers* t = table(chooser); (!t || t->answers().empty()) && !others.empty()) {
          steps_.clear();
          const auto alone = confirmed(c, others.front());
          steps_.clear();
          if (alone && confirmed(c, c.tap)) {
            // The confirm's answer comes before the next tap, as the server sends it.
            step(std::string("its answers ") + kind->name);
            answerAll(c.page, *kind);
            host.tick();
            letTimePass();
            closeAbove(c.page);
            if (find(c.page) && tapOpens(c.page, others.front(), *kind).page == chooser) {
              const std::size_t from = rec().sent.size();
              if (confirmDialog(c.page) && sentSince(from) != *alone)
                finding(c.page, check,
                        "once " + chooser + " was confirmed for " + c.tap.name() + ", its confirm for " +
                            others.front().name() + " sends " + requests(sentSince(from)) + " where alone it sends " +
                            requests(*alone));
            }
          }
        }
        // Left by its confirm, then opened for another item (or again) and
        // left without a choice: the choice stays with what it was made for.
        steps_.clear();
        if (!tripTo(c, chooser, c.tap) || !leaveBy(chooser, Way::Confirm)) continue;
        closeAbove(c.page);
        answerShownCaller(c);
        const drive::Tap other = others.empty() ? c.tap : others[rng() % others.size()];
        if (find(c.page)) {
          beforeTap = host.dump(*find(c.page));
          clockStill_ = c.shown;
          const bool reopened = tapOpens(c.page, other, *kind).page == chooser;
          clockStill_ = false;
          if (reopened)
            leftWithoutAChoice(c, chooser, Way::Back,
                               "once a choice in " + chooser + " was made " +
                                   (others.empty() ? std::string("and it was opened again, it")
                                                   : "for " + c.tap.name() + ", " + other.name() + " on return"));
        }
        // Chosen from another caller (another page, or another tap of this
        // one), then left from this one without a choice.
        for (const Caller& from : of) {
          if (from.page == c.page && from.tap.name() == c.tap.name()) continue;
          steps_.clear();
          if (!tripTo(from, chooser, from.tap) || !leaveBy(chooser, Way::Confirm)) break;
          if (tripTo(c, chooser, c.tap))
            leftWithoutAChoice(c, chooser, Way::Back,
                               "once a choice in " + chooser + " was made from " + from.page +
                                   (from.page == c.page ? " by " + from.tap.name() : std::string()) + ", the page");
          break;
        }
      }
  }
}

// --- a lost answer, then again

void PageChecks::lostAnswersOf(const std::vector<std::string>& pages, int runs, std::mt19937& rng) {
  const std::string check = kLost;
  clockStill_ = true;
  for (const std::string& page : pages) {
    const fl::Answers* t = table(page);
    if (!t) continue;
    for (int run = 0; run < runs; ++run) {
      // The first round in full as the fixture's round 3, the taps in the
      // table's order; later rounds in a round and an order of the seed's.
      const drive::AnswerKind& kind = run == 0 ? drive::full() : drive::fullIn(static_cast<int>(rng() % checks::kRounds));
      std::vector<drive::Tap> taps = drive::tapsOf(layer, page);
      if (run > 0) std::shuffle(taps.begin(), taps.end(), rng);
      // The tap (and the dialog it opened, confirmed); the answers that
      // could answer what it sent: those it left on their way, else the
      // page's standing ones (none: it sent nothing).
      auto tapAsks = [&](const drive::Tap& tap) -> std::optional<std::set<int>> {
        const std::map<int, std::size_t> before = onItsWay(*t);
        const std::size_t sent = rec().sent.size();
        const std::string mainPage = host.mainPageName();
        if (!target(page, tap) || !press(page, tap, 1, false)) return std::nullopt;
        if (rec().sent.size() == sent) confirmDialog(page);
        // A tap that changes the main page leaves the page: what the new one asks is its own.
        if (host.mainPageName() != mainPage || !find(page)) return std::nullopt;
        std::set<int> now;
        for (const auto& [opcode, n] : onItsWay(*t))
          if (n > before.at(opcode)) now.insert(opcode);
        if (now.empty() && rec().sent.size() > sent)
          for (const auto& [opcode, type] : standing(*t)) now.insert(opcode);
        return now;
      };
      // What the player sees: the page, and each page the answers opened over it.
      auto seen = [&](std::size_t pushedBefore) -> std::string {
        std::string out = host.dump(*find(page));
        const std::vector<std::string> pushed = host.pushedPages();
        for (std::size_t i = pushedBefore; i < pushed.size(); ++i)
          if (host::PageContainer* over = host.findPage(pushed[i])) out += "over it " + pushed[i] + "\n" + host.dump(*over);
        return out;
      };
      // The answers; what the player saw before them and sees after (nullopt: the page left).
      auto answered = [&]() -> std::optional<std::pair<std::string, std::string>> {
        if (!find(page)) return std::nullopt;
        const std::size_t pushedBefore = host.pushedPages().size();
        const std::string before = seen(pushedBefore);
        step(std::string("its answers ") + kind.name);
        answerAll(page, kind);
        host.tick();
        letTimePass();
        if (!find(page)) return std::nullopt;
        return std::make_pair(before, seen(std::min(pushedBefore, host.pushedPages().size())));
      };
      // A second visit (what a page keeps from its first is another
      // check's), and what it sends and shows on opening; with a tap, the
      // tap first lost, the player leaving before its answer.
      auto secondVisit = [&](const drive::Tap* lost) -> std::optional<Seen> {
        toMenu();
        steps_.clear();
        if (!open(page, kind)) return std::nullopt;
        if (lost) {
          const std::optional<std::set<int>> asked = tapAsks(*lost);
          if (!asked || asked->empty() || !find(page)) return std::nullopt;
          step("its answer lost: the player leaves before it, and the connection is lost");
        }
        toMenu();
        return visit(page, kind);
      };
      // A visit and the tap's failure instead of its answer; false when the
      // tap asked nothing or the page left.
      auto failed = [&](const drive::Tap& tap) {
        if (!secondVisit(nullptr)) return false;
        const std::optional<std::set<int>> lostAsked = tapAsks(tap);
        if (!lostAsked || lostAsked->empty() || !find(page)) return false;
        step("its answer lost: its failure arrives");
        for (int opcode : *lostAsked) host.failPacket(opcode, "luaSendPacketFailed");
        host.tick();
        letTimePass();
        closeAbove(page);
        return find(page) != nullptr;
      };
      // What a tap's answer shows on a visit that lost none, just before a
      // visit that loses one: the records its answer leaves are the same.
      // With `closed`, what the opening put over the page is closed first, as
      // the failure's road closes it.
      auto aloneOf = [&](const drive::Tap& tap, bool closed) -> std::optional<std::string> {
        if (!secondVisit(nullptr)) return std::nullopt;
        if (closed) closeAbove(page);
        const std::optional<std::set<int>> asked = tapAsks(tap);
        if (!asked || asked->empty()) return std::nullopt;
        const auto shows = answered();
        return shows ? std::optional<std::string>(shows->second) : std::nullopt;
      };
      const std::optional<Seen> plain = secondVisit(nullptr);
      if (!plain) break;
      for (const drive::Tap& tap : taps) {
        if (!secondVisit(nullptr)) break;
        const std::optional<std::set<int>> asked = tapAsks(tap);
        if (!asked || asked->empty()) continue;
        const auto first = answered();
        if (!first) continue;
        const bool acts = !sameShown(first->first, first->second);
        ++lostTaps_;
        // Tapped again after the answer was lost: the tap asks again, and its
        // answer shows what an answer to a first tap shows.
        auto again = [&](const std::string& lost) {
          const std::size_t sentBefore = rec().sent.size();
          const std::optional<std::set<int>> second = tapAsks(tap);
          if (!second) return;
          if (rec().sent.size() == sentBefore) {
            finding(page, check, "after " + lost + ", the tap sends nothing");
            return;
          }
          // An answer that changed the page after one tap changes it after the lost one.
          if (const auto shows = answered(); acts && shows && sameShown(shows->first, shows->second))
            finding(page, check, "after " + lost + ", the tap's answer changes nothing it shows");
        };
        // Another tap of its family or list after the lost answer: its
        // answer shows what it shows on a visit that lost none.
        const std::vector<drive::Tap> others = othersOf(page, tap);
        std::optional<drive::Tap> other;
        if (!others.empty()) other = others[rng() % others.size()];
        // What the other tap's answer shows on a visit that lost none.
        std::optional<std::string> alone;
        // While the lost request is on its way the other tap may wait for it
        // (the kit holds back a tap while another's request is on its way).
        auto another = [&](const std::string& lost, bool mayWait = false) {
          if (!other || !alone || !find(page)) return;
          const std::optional<std::set<int>> asks = tapAsks(*other);
          if (!asks || asks->empty()) {
            if (!mayWait) finding(page, check, "after " + lost + " of " + tap.name() + ", " + other->name() + " sends nothing");
            return;
          }
          const auto shows = answered();
          if (shows && !sameShown(*alone, shows->second))
            finding(page, check,
                    "after " + lost + " of " + tap.name() + ", the answer to " + other->name() + " shows " +
                        firstDifference(*alone, shows->second) + " on a visit that lost none");
        };
        // Silence, and the player leaves: the next visit starts as one after
        // none, after the records the answer before left.
        const std::optional<Seen> after = secondVisit(nullptr);
        const std::optional<Seen> afterLost = after ? secondVisit(&tap) : std::nullopt;
        if (afterLost) {
          if (afterLost->sends != after->sends)
            finding(page, check,
                    "the visit after a lost answer sends " + std::to_string(afterLost->sends.size()) +
                        " requests on opening where a visit after none sends " + std::to_string(after->sends.size()) +
                        (afterLost->sends.size() == after->sends.size() ? " others" : "") + " (" +
                        opcodes(afterLost->sends) + " where " + opcodes(after->sends) + ")");
          else if (!sameShown(after->shows, afterLost->shows))
            finding(page, check,
                    "the visit after a lost answer shows " + firstDifference(after->shows, afterLost->shows) +
                        " on opening, as a visit after none does not");
          if (find(page)) again("leaving before it");
        }
        if (other) alone = aloneOf(*other, false);
        if (alone && secondVisit(&tap)) another("leaving before it");
        // Its failure instead of the answer.
        if (failed(tap)) again("its failure");
        if (other) alone = aloneOf(*other, true);
        if (alone && failed(tap)) another("its failure");
        // The connection lost while the player stays: the other tap's answer
        // comes, the lost one never does.
        if (other) alone = aloneOf(*other, false);
        if (alone && secondVisit(nullptr)) {
          const std::optional<std::set<int>> lostAsked = tapAsks(tap);
          if (lostAsked && !lostAsked->empty() && find(page)) {
            step("its answer lost: the connection is lost");
            host.failPacket(*lostAsked->begin(), "luaConnectFailed");
            host.tick();
            another("the lost connection", true);
          }
        }
      }
    }
  }
  clockStill_ = false;
}

// --- no request without a cause, after a dialog's confirm

// A tap whose dialog's confirm asks: once its answers came, the tap is done,
// and what follows has no cause.
void PageChecks::confirmedTapsSettle(const std::string& page) {
  for (const drive::Tap& tap : drive::tapsOf(layer, page)) {
    toMenu();
    steps_.clear();
    if (!open(page, drive::full()) || !target(page, tap)) continue;
    const std::size_t sent = rec().sent.size();
    press(page, tap, 1, false);
    if (rec().sent.size() != sent || !confirmDialog(page) || rec().sent.size() == sent || !find(page)) continue;
    step(std::string("its answers ") + drive::full().name);
    answerAll(page, drive::full());
    host.tick();
    const std::size_t from = rec().sent.size();
    step("five frames pass");
    host.tick(5);
    for (std::size_t i = from; i < rec().sent.size(); ++i)
      finding(page, kNoCause,
              "sent " + std::to_string(rec().sent[i].opcode) + " on the frames after the answers to " + tap.name() +
                  " confirmed");
    std::map<int, int> counts;
    const std::size_t minute = rec().sent.size();
    step("a minute passes");
    host.advance(60);
    for (std::size_t i = minute; i < rec().sent.size(); ++i) ++counts[rec().sent[i].opcode];
    for (const auto& [opcode, n] : counts)
      if (n >= 2)
        finding(page, kNoCause,
                "sent " + std::to_string(opcode) + " " + std::to_string(n) + " times in a minute after " +
                    tap.name() + " confirmed");
  }
}

}  // namespace rt::checking
