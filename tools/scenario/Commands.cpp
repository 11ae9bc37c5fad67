/*
 * Expands Commands.def into one constant table and looks rows up in it by Op or by verb.
 */
#include "scenario/Commands.h"

#include <map>

namespace scenario {

namespace {

constexpr CommandEntry kCommands[] = {
#define COMMAND(op, verb, usage, read, run, place, section, summary) \
  {Op::op, verb, usage, &commands::read, &commands::run, Place::place, section, summary},
#include "scenario/Commands.def"
#undef COMMAND
};

}  // namespace

std::span<const CommandEntry> commandTable() { return kCommands; }

// Indexes directly, so Op's values must run from 0 in the order of Commands.def.
const CommandEntry& commandEntry(Op op) { return kCommands[static_cast<std::size_t>(op)]; }

const CommandEntry* findCommand(std::string_view verb) {
  // Built once, on the first call. The pointers stay valid because kCommands is static, and
  // emplace keeps the first row if a verb occurs twice.
  static const std::map<std::string_view, const CommandEntry*> byVerb = [] {
    std::map<std::string_view, const CommandEntry*> m;
    for (const CommandEntry& c : kCommands) m.emplace(c.verb, &c);
    return m;
  }();
  auto it = byVerb.find(verb);
  return it == byVerb.end() ? nullptr : it->second;
}

}  // namespace scenario
