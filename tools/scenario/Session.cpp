/*
 * Executes the commands of a parsed script against the headless host and writes what the layer
 * emits as transcript lines. Running a command echoes it, calls its handler from the command
 * table, and then prints what was recorded since the last flush, also when the handler throws. The
 * helpers resolve page references to live containers, convert and compare written and host values,
 * and word a mismatch as expected and found. A mismatch travels as a thrown Failure, so a handler
 * reports one by not returning.
 */
#include "scenario/Session.h"

#include <google/protobuf/message.h>

#include "framework/runtime/Messages.h"
#include "scenario/Commands.h"
#include "scenario/Compare.h"
#include "scenario/Messages.h"

namespace scenario {

namespace pb = google::protobuf;

// Never returns, so a caller such as resolve may use a pointer it has checked straight after the
// call.
[[noreturn]] void fail(const std::string& expected, const std::string& found) {
  throw Failure{"expected " + expected + ", found " + found};
}

// Goes through describeArg, so a string found in the host is escaped just like one written in the
// scenario and the two can be compared by eye.
std::string quote(const std::string& s) {
  Arg a;
  a.kind = Arg::Kind::String;
  a.text = s;
  return describeArg(a);
}

std::string number(double n) {
  Arg a;
  a.kind = Arg::Kind::Number;
  a.number = n;
  return describeArg(a);
}

std::string braced(const pb::Message& m) {
  std::string text = textForm(m);
  return text.empty() ? "{ }" : "{ " + text + " }";
}

std::string describeValue(const host::Value& v) {
  if (v.isNil()) return "nil";
  if (v.isBool()) return v.asBool() ? "true" : "false";
  if (v.isNumber()) return number(v.asNumber());
  if (v.isString()) return quote(v.asString());
  if (v.isFunction()) return "<function>";
  if (v.isTable()) return "<table>";
  return "<container>";
}

std::string describeArgs(const host::Args& args) {
  std::string out;
  for (const auto& a : args) out += (out.empty() ? "" : " ") + describeValue(a);
  return out;
}

std::string describeArgs(const std::vector<Arg>& args) {
  std::string out;
  for (const auto& a : args) out += (out.empty() ? "" : " ") + describeArg(a);
  return out;
}

bool matches(const Arg& want, const host::Value& got) {
  switch (want.kind) {
    // The kind is tested before the value is read, so a value of another kind is a mismatch and is
    // not converted. Numbers need only be nearly equal, strings exactly equal.
    case Arg::Kind::Number: return got.isNumber() && nearlyEqual(want.number, got.asNumber());
    case Arg::Kind::String: return got.isString() && got.asString() == want.text;
    case Arg::Kind::Bool: return got.isBool() && got.asBool() == want.flag;
    case Arg::Kind::Nil: return got.isNil();
    case Arg::Kind::Callback: return false;
  }
  return false;
}

namespace {
// Trailing nils are no arguments, as the layer's callers see them.
template <class T, class IsNil>
std::size_t meaningful(const std::vector<T>& v, IsNil isNil) {
  // Only nils at the end are cut, one in the middle still counts: for 1 nil 2 nil the result is 3.
  std::size_t n = v.size();
  while (n > 0 && isNil(v[n - 1])) --n;
  return n;
}
}  // namespace

bool argsMatch(const std::vector<Arg>& want, const host::Args& got) {
  std::size_t nw = meaningful(want, [](const Arg& a) { return a.kind == Arg::Kind::Nil; });
  std::size_t ng = meaningful(got, [](const host::Value& v) { return v.isNil(); });
  // The lengths are compared after the cut, so an expected 5 nil matches a call with 5 alone.
  // Equal lengths also keep the loop's index inside both lists.
  if (nw != ng) return false;
  for (std::size_t i = 0; i < nw; ++i)
    if (!matches(want[i], got[i])) return false;
  return true;
}

host::Value toValue(const Arg& a) {
  switch (a.kind) {
    case Arg::Kind::Number: return host::Value(a.number);
    case Arg::Kind::String: return host::Value(a.text);
    case Arg::Kind::Bool: return host::Value(a.flag);
    // Nil and Callback both become an empty value here. hookArgs therefore replaces a callback by
    // its recorder's function before it would come to this call.
    default: return host::Value();
  }
}

std::string rgb(host::Color3B k) {
  return std::to_string(k.r) + "," + std::to_string(k.g) + "," + std::to_string(k.b);
}

void Session::run(const Command& c) {
  // A failure leaves the line where it happened; a block's event that ran
  // through gives the line back to its block.
  const int outer = running_;
  running_ = c.line;
  echo(c);
  try {
    commandEntry(c.op).run(*this, c);
  } catch (...) {
    // What the command emitted before it failed is still printed, ahead of the caller's report of
    // the failure.
    flushEvents();
    throw;
  }
  flushEvents();
  running_ = outer;
}

void Session::echo(const Command& c) {
  if (quiet_) return;
  std::string src = c.source;
  std::string pad = "    ";
  // A command's source may span several lines. Those after the first are indented by the width of
  // this prefix, four spaces for "12: ", so that the text lines up.
  std::string lineNo = std::to_string(c.line) + ": ";
  out_ << lineNo;
  for (std::size_t i = 0; i < src.size(); ++i) {
    out_ << src[i];
    if (src[i] == '\n') out_ << std::string(lineNo.size(), ' ');
  }
  if (c.op == Op::Table) out_ << "  (" << c.rows.size() << " rows)";
  out_ << "\n";
}

void Session::note(const std::string& line) {
  if (!quiet_) out_ << "    " << line << "\n";
}

std::string Session::decodeSent(const headless::SentPacket& p) {
  auto it = script_.sentTypes.find(p.opcode);
  if (it != script_.sentTypes.end()) {
    std::unique_ptr<pb::Message> m = fl::msg::make(it->second->full_name());
    // Partial parsing accepts a packet whose required fields are not set, so it is still shown by
    // its fields. Without an expected type for the opcode, or when the bytes do not parse, they
    // are shown as hex.
    if (m && m->ParsePartialFromString(p.bytes)) return it->second->full_name() + " " + braced(*m);
  }
  return "hex \"" + toHex(p.bytes) + "\"";
}

std::string Session::describeSent(const headless::SentPacket& p) {
  return "sent " + std::to_string(p.opcode) + " wait=" + (p.wait ? "true " : "false ") + decodeSent(p);
}

std::string Session::describePosted(const host::GameMessage& m) {
  if (!m.body()) return "an empty game message";
  return m.className() + " " + braced(*m.body());
}

// Everything the layer emitted during the last command, in the order it came.
void Session::flushEvents() {
  auto& r = rec();
  if (quiet_) {
    // printedOrder_ is the index of the first entry not yet dealt with. A quiet run moves it on as
    // well, without printing.
    printedOrder_ = r.order.size();
    return;
  }
  // Modules that are not built yet are many at start-up; one line says so.
  static constexpr std::string_view kSkipped = " is not built; skipped";
  std::vector<std::string> skipped;
  // Skip messages that follow each other are held back and put out together: a single one as it
  // stands, five as one line with the count and the first of them.
  auto flushSkipped = [&] {
    if (skipped.empty()) return;
    if (skipped.size() == 1) {
      note("log: " + skipped[0]);
    } else {
      note("log: " + std::to_string(skipped.size()) + " modules not built yet were skipped (" + skipped.front() +
           ", ...)");
    }
    skipped.clear();
  };
  using K = headless::Recording::Kind;
  for (; printedOrder_ < r.order.size(); ++printedOrder_) {
    auto [kind, i] = r.order[printedOrder_];
    // A list a test emptied by hand has nothing left to show.
    auto at = [i = i](const auto& list) { return i < list.size() ? &list[i] : nullptr; };
    if (kind == K::Log) {
      if (const std::string* s = at(r.logs)) {
        if (s->size() > kSkipped.size() && s->ends_with(kSkipped)) {
          skipped.push_back(*s);
          continue;
        }
        flushSkipped();
        note("log: " + *s);
      }
      continue;
    }
    // Any event other than a log ends the batch, so the summary stands in the transcript where the
    // skipped modules were logged.
    flushSkipped();
    switch (kind) {
      case K::Page: if (auto* s = at(r.pageChanges)) note("page: " + *s); break;
      case K::Sent: if (auto* p = at(r.sent)) note(describeSent(*p)); break;
      case K::Posted: if (auto* m = at(r.posted)) note("posted " + describePosted(*m)); break;
      case K::Msgbox: if (auto* s = at(r.msgboxes)) note("msgbox " + quote(*s)); break;
      case K::Notification:
        if (auto* n = at(r.notifications))
          note("notification " + quote(n->text) + " " + std::to_string(n->seconds) + (n->repeat ? " repeat" : ""));
        break;
      case K::Analytics: if (auto* s = at(r.analytics)) note("analytics " + quote(*s)); break;
      case K::Guide:
        if (auto* g = at(r.guides)) note(std::string("guide ") + (g->begin ? "begin " : "end ") + std::to_string(g->id));
        break;
      case K::Animation: if (auto* a = at(r.animations)) note("animation " + a->name + " on " + a->where); break;
      case K::Log: break;
    }
  }
  flushSkipped();
  // Calls to callbacks are kept by their recorders and not in r.order, so they are printed after
  // the other events of the command, whenever they were made. Each recorder counts how many of its
  // calls have been shown.
  for (auto& [name, cb] : callbacks_)
    for (; cb->printed < cb->calls.size(); ++cb->printed)
      note("called " + name + (cb->calls[cb->printed].empty() ? "" : " ") + describeArgs(cb->calls[cb->printed]));
}

// Narrows the search step by step from the page to its sub-page, the container under a control and
// the cell, each step starting from what the one before found. On a miss it returns nullptr, and
// why says which step failed.
host::PageContainer* Session::locate(const PageRef& ref, std::string& why) {
  host::PageContainer* c = host_.findPage(ref.page);
  if (!c) {
    why = "no live page " + ref.page;
    return nullptr;
  }
  if (!ref.module.empty()) {
    c = host_.findSub(*c, ref.module);
    if (!c) {
      why = "no sub-page of " + ref.page + " for module " + ref.module;
      return nullptr;
    }
  }
  if (!ref.under.empty()) {
    c = ref.underCopy ? host_.findUnder(*c, ref.under, *ref.underCopy) : host_.findUnder(*c, ref.under);
    if (!c) {
      why = ref.underCopy ? "no copy " + std::to_string(*ref.underCopy) + " among the containers under controls " + ref.under
                          : "no container under a control " + ref.under;
      return nullptr;
    }
  }
  // The test is whether a row was given, not its value, so row 0 is looked up like the others.
  if (ref.row) {
    c = host_.findCell(*c, *ref.row, ref.list);
    if (!c) why = "no live cell showing row " + std::to_string(*ref.row);
  } else if (ref.rowText) {
    c = host_.findCellShowing(*c, *ref.rowText, ref.list);
    if (!c) why = "no live cell showing " + quote(*ref.rowText);
  }
  return c;
}

host::PageContainer& Session::resolve(const PageRef& ref) {
  std::string why;
  host::PageContainer* c = locate(ref, why);
  if (!c) fail("a live " + ref.text, why);
  return *c;
}

// Drops the row and the list but keeps the module and the control, so P>M#2@L resolves to the
// container of P>M. The text is left alone, so a failure still quotes the whole reference.
host::PageContainer& Session::resolvePage(const PageRef& ref) {
  PageRef page = ref;
  page.row.reset();
  page.rowText.reset();
  page.list.clear();
  return resolve(page);
}

// Made at the first use of the name and shared from then on, so hooks given the same callback name
// add their calls to one list.
Recorder& Session::recorder(const std::string& name) {
  auto& slot = callbacks_[name];
  if (!slot) {
    slot = std::make_shared<Recorder>();
    // The function is stored in the recorder itself, so capturing a shared pointer would make the
    // recorder own itself and never be freed. A call that comes after the recorder is gone records
    // nothing and returns an empty value.
    std::weak_ptr<Recorder> weak = slot;
    slot->fn = [weak](const host::Args& args) -> host::Value {
      if (auto r = weak.lock()) r->calls.push_back(args);
      return {};
    };
  }
  return *slot;
}

host::Args Session::hookArgs(const std::vector<Arg>& args) {
  host::Args out;
  for (const Arg& a : args) out.push_back(a.kind == Arg::Kind::Callback ? host::Value(recorder(a.text).fn) : toValue(a));
  return out;
}

// A global the host calls whether or not the layer defines it.
void Session::hostHook(const std::string& name) {
  bool defined = host_.callHook(name, {}).has_value();
  // Flushed before the note, so that whatever the call emitted stands above it. A missing hook is
  // only noted and does not fail the scenario.
  flushEvents();
  if (!defined) note("(the feature layer has no " + name + ")");
}

void Session::checkFields(const std::string& what, const Command& c, const pb::Message& found) {
  // Both the message and its listed fields are dereferenced, so the command must have a body. The
  // failure sets out the differences alone, then adds the whole message found for context.
  auto diffs = compareListed(*c.body.message, *c.body.listed, found);
  if (diffs.empty()) return;
  fail(what + " with " + expectedSide(diffs), foundSide(diffs) + " in " + braced(found));
}

}  // namespace scenario
