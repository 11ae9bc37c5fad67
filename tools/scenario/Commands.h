#pragma once
// The table of scenario commands (Commands.def) as the reader, the runner and
// the documentation's test see it.
#include <span>
#include <string>
#include <string_view>

#include "scenario/Script.h"

namespace scenario {

class Words;
struct ReadContext;
class Session;

struct CommandEntry {
  Op op;
  std::string_view verb;
  std::string_view usage;
  void (*read)(Words&, Command&, const ReadContext&);
  void (*run)(Session&, const Command&);
  Place place;
  std::string_view section;
  std::string_view summary;
};

// Every command, in the order of Commands.def (and of Op).
std::span<const CommandEntry> commandTable();

// The row of a command.
const CommandEntry& commandEntry(Op op);

// The row of a verb ("time", "expect sent"); nullptr for none.
const CommandEntry* findCommand(std::string_view verb);

// The readers and runners the table names, defined in scenario/commands/.
namespace commands {
#define COMMAND(op, verb, usage, read, run, place, section, summary) \
  void read(Words&, Command&, const ReadContext&);                   \
  void run(Session&, const Command&);
#include "scenario/Commands.def"
#undef COMMAND
}  // namespace commands

}  // namespace scenario
