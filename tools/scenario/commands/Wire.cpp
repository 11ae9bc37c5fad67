// Packets, game messages and hooks: what goes over the wire and the message
// bus, and the layer's globals a scenario calls (docs/scenarios.md, "Packets,
// game messages and hooks"). Rows in Commands.def.
#include <google/protobuf/message.h>

#include "framework/runtime/Messages.h"
#include "host/GameMessage.h"
#include "scenario/Commands.h"
#include "scenario/Session.h"
#include "scenario/Words.h"

namespace scenario::commands {

namespace pb = google::protobuf;

// Fills exactly one of two forms: raw bytes after the word hex, or a type with a body. runRecv
// relies on this, since it looks at c.type alone and reads c.bytes whenever the type is null.
void readRecv(Words& w, Command& c, const ReadContext&) {
  c.number = w.integer<int>("an opcode");
  const std::string type = w.word("a message type or hex");
  if (type == "hex") {
    c.bytes = parseHex(w.text("hex bytes"), c.line);
  } else {
    c.type = messageType(w, type);
    messageBody(w, c);
  }
}
void runRecv(Session& s, const Command& c) {
  std::string bytes;
  if (c.type) {
    // The partial form does not insist on required fields, so a body may leave them out and still
    // be delivered.
    c.body.message->SerializePartialToString(&bytes);
    s.note("recv " + std::to_string(c.number) + " " + c.type->full_name() + " " + braced(*c.body.message));
  } else {
    bytes = *c.bytes;
    s.note("recv " + std::to_string(c.number) + " hex \"" + toHex(bytes) + "\"");
  }
  s.host().deliverPacket(static_cast<int>(c.number), bytes);
}

void readFail(Words& w, Command& c, const ReadContext&) {
  c.number = w.integer<int>("an opcode");
  c.name = w.word("a failure event");
  static const char* kEvents[] = {"luaSendPacketFailed", "luaConnectFailed", "luaTimeout", "luaPacketError"};
  bool known = false;
  // The name must equal one of the four exactly, so a misspelt event stops at reading instead of
  // reaching failPacket.
  for (const char* e : kEvents) known = known || c.name == e;
  if (!known)
    w.fail("a failure event is luaSendPacketFailed, luaConnectFailed, luaTimeout or luaPacketError, not '" + c.name + "'");
}
void runFail(Session& s, const Command& c) { s.host().failPacket(static_cast<int>(c.number), c.name); }

// The wait option is read before the opcode. Without it c.flag stays unset, which differs from
// false: the run then accepts either value. An opcode alone is a complete command and leaves both
// the type and the bytes unset.
void readExpectSent(Words& w, Command& c, const ReadContext&) {
  if (auto wait = w.option("wait")) {
    if (*wait != "true" && *wait != "false") w.fail("wait= must be true or false");
    c.flag = *wait == "true";
  }
  c.number = w.integer<int>("an opcode");
  if (w.done()) return;
  const std::string type = w.word("a message type or hex");
  if (type == "hex") {
    c.bytes = parseHex(w.text("hex bytes"), w.line());
    return;
  }
  c.type = messageType(w, type);
  messageBody(w, c);
}
// Checks from the general to the particular: opcode and wait, then exact bytes, then the listed
// fields of the parsed message. The expected text is built first because every failure below
// reports it; opcode 12 with wait=true and bytes 08 01 gives: sent 12 wait=true hex "08 01".
void runExpectSent(Session& s, const Command& c) {
  std::string expected = "sent " + std::to_string(c.number);
  if (c.flag) expected += std::string(" wait=") + (*c.flag ? "true" : "false");
  if (c.type) expected += " " + c.type->full_name();
  if (c.bytes) expected += " hex \"" + toHex(*c.bytes) + "\"";
  const headless::SentPacket& p = s.nextEmitted(s.rec().sent, s.cursor().sent, expected, "no unchecked sent packet");
  if (p.opcode != c.number || (c.flag && p.wait != *c.flag)) fail(expected, s.describeSent(p));
  if (c.bytes && p.bytes != *c.bytes) fail(expected, "hex \"" + toHex(p.bytes) + "\"");
  if (!c.type) return;
  // The recorded packet is only bytes, so a new message of the expected type is made by its full
  // name and filled from them. A type that cannot be made is reported like bytes that do not
  // parse, and missing required fields are no error.
  std::unique_ptr<pb::Message> m = fl::msg::make(c.type->full_name());
  if (!m || !m->ParsePartialFromString(p.bytes))
    fail(expected, "bytes that do not parse as " + c.type->full_name() + ": hex \"" + toHex(p.bytes) + "\"");
  s.checkFields(expected, c, *m);
}

// The cursor is an index into the recorded packets, and those from it onwards are unchecked. With
// three sent and a cursor of 2, the third is reported. The cursor itself is not moved.
void runExpectNoSent(Session& s, const Command&) {
  if (s.cursor().sent < s.rec().sent.size())
    fail("no unchecked sent packet", s.describeSent(s.rec().sent[s.cursor().sent]));
}

void readMessage(Words& w, Command& c, const ReadContext&) {
  const std::string type = w.word("a game message type");
  c.type = messageType(w, type);
  // Both conditions are needed: the short name must map to a game message, and the package must be
  // host, because a type of another package could carry the same short name.
  if (host::messageTypeOf(c.type->name()) == host::MSG_NONE || c.type->file()->package() != "host")
    w.fail("'" + type + "' is not a game message");
  messageBody(w, c);
}
void runMessage(Session& s, const Command& c) {
  // The command is const and keeps its own body, so a copy is posted. Shared ownership lets the
  // posted message live on after this function returns.
  std::shared_ptr<pb::Message> m(c.body.message->New());
  m->CopyFrom(*c.body.message);
  s.host().postMessage(host::GameMessage(std::shared_ptr<const pb::Message>(m)));
}

void readExpectPosted(Words& w, Command& c, const ReadContext&) {
  c.type = messageType(w, w.word("a game message type"));
  messageBody(w, c);
}
void runExpectPosted(Session& s, const Command& c) {
  std::string expected = "posted " + c.type->name();
  const host::GameMessage& m = s.nextEmitted(s.rec().posted, s.cursor().posted, expected, "no unchecked posted message");
  // Descriptors are compared by address, so the message must be of the very type the command
  // resolved. The null check comes first because a posted message may have no body, and
  // checkFields below dereferences it.
  if (!m.body() || m.body()->GetDescriptor() != c.type) fail(expected, "posted " + Session::describePosted(m));
  s.checkFields(expected, c, *m.body());
}

void runExpectNoPosted(Session& s, const Command&) {
  if (s.cursor().posted < s.rec().posted.size())
    fail("no unchecked posted message", "posted " + Session::describePosted(s.rec().posted[s.cursor().posted]));
}

void readHook(Words& w, Command& c, const ReadContext&) {
  c.name = w.word("a hook name");
  while (!w.done()) c.args.push_back(w.arg(true));
}
// An empty result means there is no such global and fails the command. A nil result is a
// successful call: it is stored for a later check of the return value but leaves no note.
void runHook(Session& s, const Command& c) {
  auto result = s.host().callHook(c.name, s.hookArgs(c.args));
  if (!result) fail("the feature layer to have a global " + c.name, "none");
  s.lastReturn() = *result;
  if (!result->isNil()) s.note("returned " + describeValue(*result));
}

void readExpectCalled(Words& w, Command& c, const ReadContext&) {
  c.name = w.word("a callback name");
  while (!w.done()) c.args.push_back(w.arg(false));
}
// Takes the oldest unchecked call of this callback. The text leaves out the blank after the name
// when there are no arguments.
void runExpectCalled(Session& s, const Command& c) {
  Recorder& r = s.recorder(c.name);
  std::string expected = "a call " + c.name + (c.args.empty() ? "" : " ") + describeArgs(c.args);
  if (r.checked >= r.calls.size()) fail(expected, "no unchecked call of " + c.name);
  // The count moves on before the arguments are compared, so a call is used up even when it does
  // not match.
  const host::Args& got = r.calls[r.checked++];
  if (!argsMatch(c.args, got)) fail(expected, "a call " + c.name + (got.empty() ? "" : " ") + describeArgs(got));
}

void readExpectNotCalled(Words& w, Command& c, const ReadContext&) { c.name = w.word("a callback name"); }
// Only looks at the next unchecked call and leaves r.checked alone, so a later command can still
// take that call.
void runExpectNotCalled(Session& s, const Command& c) {
  Recorder& r = s.recorder(c.name);
  if (r.checked < r.calls.size())
    fail("no unchecked call of " + c.name, "a call " + c.name + " " + describeArgs(r.calls[r.checked]));
}

void readExpectReturned(Words& w, Command& c, const ReadContext&) { c.args.push_back(w.arg(false)); }
// args[0] exists because the reader pushes exactly one argument. The stored return value is not
// used up, so several checks may follow one hook call.
void runExpectReturned(Session& s, const Command& c) {
  auto& last = s.lastReturn();
  if (!last) fail("a hook to have returned " + describeArg(c.args[0]), "no hook call");
  if (!matches(c.args[0], *last)) fail("returned " + describeArg(c.args[0]), describeValue(*last));
}

}  // namespace scenario::commands
