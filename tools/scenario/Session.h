#pragma once
// One scenario file running on a fresh headless host and feature layer: what
// the commands' runners (scenario/commands/, named in Commands.def) share.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <google/protobuf/message.h>

#include "framework/FeatureLayer.h"
#include "headless/HeadlessHost.h"
#include "headless/HeadlessNodes.h"
#include "scenario/Script.h"

namespace scenario {

// An expectation that did not hold; the message reads "expected ..., found ...".
struct Failure {
  std::string message;
};

[[noreturn]] void fail(const std::string& expected, const std::string& found);

// Values as the transcript and the failures write them.
std::string quote(const std::string& s);
std::string number(double n);
std::string rgb(host::Color3B k);
// A message as one line between braces.
std::string braced(const google::protobuf::Message& m);
std::string describeValue(const host::Value& v);
std::string describeArgs(const host::Args& args);
std::string describeArgs(const std::vector<Arg>& args);

// A value written in the file against one the layer gave.
bool matches(const Arg& want, const host::Value& got);
// Trailing nils are no arguments, as the layer's callers see them.
bool argsMatch(const std::vector<Arg>& want, const host::Args& got);
host::Value toValue(const Arg& a);

// The calls one recording callback received. Shared with the function the
// layer holds, which may outlive the session's bookkeeping.
struct Recorder {
  std::vector<host::Args> calls;
  std::size_t checked = 0;
  std::size_t printed = 0;
  host::Function fn;
};

class Session {
 public:
  Session(const Script& script, std::ostream& out, bool quiet, const fl::ModuleRegistry& registry)
      : script_(script), out_(out), quiet_(quiet), layer_(host_, registry) {}

  // Echoes the command, runs it and shows what it caused.
  void run(const Command& c);
  // The line of the command that is running, or that was when one failed:
  // inside a one-frame block, the event's own line.
  int runningLine() const { return running_; }

  // ---- for the runners ----
  headless::HeadlessHost& host() { return host_; }
  fl::FeatureLayer& layer() { return layer_; }
  headless::Recording& rec() { return host_.recording(); }
  bool quiet() const { return quiet_; }
  std::ostream& out() { return out_; }

  // An indented line of the transcript.
  void note(const std::string& line);
  // Everything the layer emitted since the last flush, in the order it came.
  void flushEvents();

  // The container a reference names; nullptr, and why, when there is none.
  host::PageContainer* locate(const PageRef& ref, std::string& why);
  // The container a reference names; fails when there is none.
  host::PageContainer& resolve(const PageRef& ref);
  // The page part of a reference, without its row.
  host::PageContainer& resolvePage(const PageRef& ref);
  // The control c.name of c.page (`.`: the container itself) as a T; fails
  // when there is none or it is of another kind. Never creates a control.
  template <class T>
  T& controlOf(const Command& c, const char* kind) {
    host::PageContainer& page = resolve(c.page);
    host::Node* node = c.name == "." ? page.asNode().get() : host_.findControl(page, c.name);
    if (!node) fail("control " + c.name + " on " + c.page.text, "no such control");
    T* typed = dynamic_cast<T*>(node);
    if (!typed) fail(std::string(kind) + " " + c.name + " on " + c.page.text, "a control of another kind");
    return *typed;
  }

  // The recording callback of that name, made on first use.
  Recorder& recorder(const std::string& name);
  std::map<std::string, std::shared_ptr<Recorder>>& recorders() { return callbacks_; }
  host::Args hookArgs(const std::vector<Arg>& args);
  // A global the host calls whether or not the layer defines it.
  void hostHook(const std::string& name);
  std::optional<host::Value>& lastReturn() { return lastReturn_; }

  // A body's fields against a message found; fails naming the differences.
  void checkFields(const std::string& what, const Command& c, const google::protobuf::Message& found);
  // The oldest unchecked item of a kind; fails when none is left.
  template <class Items>
  auto& nextEmitted(Items& items, std::size_t& cursor, const std::string& expected, const char* none) {
    if (cursor >= items.size()) fail(expected, none);
    return items[cursor++];
  }
  std::string describeSent(const headless::SentPacket& p);
  static std::string describePosted(const host::GameMessage& m);

  // How far each kind of emitted item has been checked.
  struct Cursors {
    std::size_t pages = 0, sent = 0, posted = 0, msgboxes = 0, notifications = 0, analytics = 0, guides = 0,
                animations = 0, logs = 0, sounds = 0;
  };
  Cursors& cursor() { return cursor_; }
  // Which timeline runs have been checked, by their index in the recording.
  std::vector<bool>& animationChecked() { return animationChecked_; }
  // The write stamp at each mark.
  std::map<std::string, std::uint64_t>& marks() { return marks_; }

 private:
  void echo(const Command& c);
  std::string decodeSent(const headless::SentPacket& p);

  const Script& script_;
  std::ostream& out_;
  bool quiet_;
  std::map<std::string, std::shared_ptr<Recorder>> callbacks_;
  // The host outlives the layer, which detaches from it when it goes.
  headless::HeadlessHost host_;
  fl::FeatureLayer layer_;
  std::optional<host::Value> lastReturn_;
  std::map<std::string, std::uint64_t> marks_;
  std::size_t printedOrder_ = 0;
  int running_ = 0;
  Cursors cursor_;
  std::vector<bool> animationChecked_;
};

}  // namespace scenario
