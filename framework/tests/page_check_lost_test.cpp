// A lost answer, then again: a tap's answer replaced by its transport
// failure, or by silence and leaving, then the tap again, answered. Judged:
// the tap asks again, its answer changes the page as an answer to a first
// tap does, and the visit after the lost answer sends on opening what a
// visit after none sends.
#include "framework/tests/page_checks.h"

namespace rt::checking {
namespace {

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

}  // namespace
}  // namespace rt::checking
