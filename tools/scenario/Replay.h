#pragma once
// A scenario played again with what the server and the player may do: each
// answer the ledger pairs with a request the scenario sent, delivered after
// a timeout of its request, twice, after the page that asked was left and
// opened again, or after a lost connection and the press that sent it
// again; and two presses on one page that follow each other, in one frame.
//
// A first run of the scenario as written observes which command sent each
// owed request and which `recv` paid it. Each variant is the scenario's
// text with a few lines added, and with the expectations it may rightly
// change left out: the log in every variant, and all but the player's
// records (`expect data`, `expect no-data`) when the answer came twice,
// after a reopening or after a lost connection. So a variant that fails is
// a scenario that runs as it stands and fails at its first differing line.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "scenario/Script.h"

namespace fl {
class ModuleRegistry;
}

namespace scenario::replay {

enum class Variant { Timeout, Twice, Reopened, LostConnection, OneFrame };
const char* nameOf(Variant v);

// What the scenario as written did, command by command (top-level commands,
// a one-frame block as one).
struct Observation {
  bool passed = false;
  struct Request {
    std::uint64_t serial = 0;
    int answer = 0, request = 0;
    // The page whose table asked.
    std::string page;
    // The command that sent it, and the bytes it went as.
    std::size_t sentBy = 0;
    std::string bytes;
    bool endedByFailure = false, whenever = false;
  };
  std::map<std::uint64_t, Request> requests;
  struct Step {
    // The request the command (a `recv`) paid, and how many more its
    // answer's opcode was owed after it.
    std::optional<std::uint64_t> paid;
    std::size_t stillOwed = 0;
    // The request it paid was the one on its way for its answer (no other
    // was, and a timeout had not freed it): a timeout there is its own.
    bool paidAloneOnItsWay = false;
    // The command moved a page: pushed, popped or changed one; and the pages
    // it put on the stack.
    bool moved = false;
    std::vector<std::string> opened;
    // Reward lists opened so far, after the command.
    std::size_t rewardLists = 0;
    // The opcodes the command sent, in order.
    std::vector<int> sent;
  };
  std::vector<Step> steps;
};

Observation observe(const Script& script, const fl::ModuleRegistry& registry);

// One variant: its text, and where it came from.
struct Case {
  Variant variant = Variant::Timeout;
  // The command of the scenario as written it varies (the `recv`, or the
  // first of the two presses), and its line.
  std::size_t at = 0;
  int line = 0;
  // The page that asked (or was pressed).
  std::string page;
  std::string text;
  // For each command of the variant's text, the command of the scenario as
  // written it is (none: one the variant added).
  std::vector<std::optional<std::size_t>> origin;
  // What the variant adds, as a finding says it.
  std::string what;
  // After a lost connection, the bytes the presses made again must send:
  // else the answer as written is not the one to what they asked.
  std::string resent;
  // After a reopening, the answers the reopened entry asked for: the
  // variant is compared up to the next of them.
  std::vector<int> entryAnswers;
};

// `text` is the file the script was read from.
std::vector<Case> casesOf(const std::string& text, const Script& script, const Observation& seen);

// How a variant ended: held, or the first expectation that differed (with
// its line in the variant's text), or not comparable (an event could not
// run: the variant led the player where the scenario no longer follows).
struct Outcome {
  enum class Ended { Held, Differed, NotComparable };
  Ended ended = Ended::Held;
  std::string failure;
  // The variant's text as played (a finding's file).
  std::string text;
};

Outcome play(const Case& c, const Observation& seen, const DataKindTypes& dataTypes,
             const fl::ModuleRegistry& registry);

}  // namespace scenario::replay
