#pragma once
// A scenario parsed and checked as a whole before anything runs, so that a
// malformed file is reported without a half-run transcript.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <google/protobuf/descriptor.h>

#include "headless/HeadlessHost.h"
#include "headless/HeadlessNodes.h"
#include "scenario/Lexer.h"
#include "scenario/Messages.h"

namespace scenario {

// One per command of Commands.def, in its order.
enum class Op {
#define COMMAND(op, verb, usage, read, run, place, section, summary) op,
#include "scenario/Commands.def"
#undef COMMAND
};

// Where a command may stand (the PLACE column of Commands.def): an Event, what
// the player, the server or the host does to the layer, also inside a
// one-frame block; an Alone command only on its own, between frames.
enum class Place { Event, Alone };

// PAGE, PAGE#N, PAGE#N@LIST, PAGE#"TEXT"[@LIST], PAGE>MODULE, PAGE>MODULE#N[@LIST],
// PAGE/NODE, PAGE/NODE[N].
struct PageRef {
  std::string page;
  std::string module;
  std::optional<int> row;
  // PAGE#"TEXT": the live cell that shows TEXT.
  std::optional<std::string> rowText;
  std::string list;
  // PAGE/NODE: the container put under the control NODE (the island in view's slot).
  std::string under;
  // PAGE/NODE[N]: the N-th such container as a player sees them.
  std::optional<int> underCopy;
  std::string text;  // as written
};
// `quoted` lists the parts of the word that were quoted (Token::quoted).
PageRef parsePageRef(std::string_view text, int line,
                     const std::vector<std::pair<std::size_t, std::size_t>>& quoted = {});

// A value written in a scenario: hook arguments, expected call arguments and
// return values, board fields.
struct Arg {
  enum class Kind { Number, String, Bool, Nil, Callback };
  Kind kind = Kind::Nil;
  double number = 0;
  std::string text;  // a string, or a callback's name
  bool flag = false;
};
std::string describeArg(const Arg& a);

// Seconds; throws Malformed.
double parseDuration(std::string_view text, int line);

// The emitted kinds that expectations consume and `drain` skips.
enum class Emitted { Sent, Msgbox, Posted, Notification, Analytics, Called, Animation, Guide, Sound };

struct Command {
  int line = 0;
  Op op = Op::Start;
  std::string source;

  PageRef page;
  // What the command names: a key, control, callback, hook, store kind,
  // manager, timeline, event, list.
  std::string name;
  // A value or expected text.
  std::string text;
  std::int64_t number = 0;  // opcode, id, count, seconds, row count, type
  std::int64_t number2 = 0; // a second id
  double x = 0, y = 0;      // scale, position, size, duration
  std::optional<int> tag;
  std::optional<bool> flag;  // wait=, true/false, on/off, yes/no, begin/end
  std::vector<Arg> args;
  std::optional<Emitted> kind;
  host::Color3B color;
  host::MenuItemImage::State imageState = host::MenuItemImage::State::Normal;

  // A message body, when the command has one (type set), or raw bytes (hex).
  const google::protobuf::Descriptor* type = nullptr;
  Body body;
  std::optional<std::string> bytes;

  std::vector<std::vector<std::string>> rows;
  std::vector<headless::ControlDecl> controls;
  // expect untouched: the property checked (none: any).
  std::optional<headless::Written> written;
  // A second text: the font of expect line-font.
  std::string text2;

  // one-frame: the events it holds, in order, and the line of its `end`.
  std::vector<Command> events;
  int endLine = 0;
};

// The record type a data KIND is kept in; nullptr for an unknown kind.
using DataKindTypes = std::function<const google::protobuf::Descriptor*(const std::string& kind)>;

struct Script {
  std::vector<Command> commands;
  // Message types the file expects on each sent opcode, to show sent packets
  // decoded in the transcript.
  std::map<int, const google::protobuf::Descriptor*> sentTypes;
};

// Throws Malformed.
Script parseScript(std::string_view text, const DataKindTypes& dataTypes);

}  // namespace scenario
