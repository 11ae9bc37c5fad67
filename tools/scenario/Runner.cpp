#include "scenario/Runner.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>

#include <google/protobuf/message.h>

#include "framework/FeatureLayer.h"
#include "framework/runtime/Messages.h"
#include "headless/HeadlessHost.h"
#include "headless/Nodes.h"
#include "layer/AllFeatures.h"
#include "scenario/Compare.h"
#include "scenario/Messages.h"
#include "scenario/Script.h"

namespace scenario {

namespace pb = google::protobuf;

namespace {

// An expectation that did not hold; the message reads "expected ..., found ...".
struct Failure {
  std::string message;
};

[[noreturn]] void fail(const std::string& expected, const std::string& found) {
  throw Failure{"expected " + expected + ", found " + found};
}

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

// A message as one line between braces.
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
    case Arg::Kind::Number: return got.isNumber() && nearlyEqual(want.number, got.asNumber());
    case Arg::Kind::String: return got.isString() && got.asString() == want.text;
    case Arg::Kind::Bool: return got.isBool() && got.asBool() == want.flag;
    case Arg::Kind::Nil: return got.isNil();
    case Arg::Kind::Callback: return false;
  }
  return false;
}

// Trailing nils are no arguments, as the layer's callers see them.
template <class T, class IsNil>
std::size_t meaningful(const std::vector<T>& v, IsNil isNil) {
  std::size_t n = v.size();
  while (n > 0 && isNil(v[n - 1])) --n;
  return n;
}

bool argsMatch(const std::vector<Arg>& want, const host::Args& got) {
  std::size_t nw = meaningful(want, [](const Arg& a) { return a.kind == Arg::Kind::Nil; });
  std::size_t ng = meaningful(got, [](const host::Value& v) { return v.isNil(); });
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
    default: return host::Value();
  }
}

// The calls one recording callback received. Shared with the function the
// layer holds, which may outlive the session's bookkeeping.
struct Recorder {
  std::vector<host::Args> calls;
  std::size_t checked = 0;
  std::size_t printed = 0;
  host::Function fn;
};

// Record types of the data kinds, found once on a scratch host.
class DataTypes {
 public:
  const pb::Descriptor* operator()(const std::string& kind) {
    auto it = cache_.find(kind);
    if (it != cache_.end()) return it->second;
    if (!scratch_) scratch_ = std::make_unique<headless::HeadlessHost>();
    const pb::Message* rec = scratch_->dataRecord(kind, 1, true);
    const pb::Descriptor* d = rec ? rec->GetDescriptor() : nullptr;
    cache_[kind] = d;
    return d;
  }

 private:
  std::unique_ptr<headless::HeadlessHost> scratch_;
  std::map<std::string, const pb::Descriptor*> cache_;
};

class Session {
 public:
  Session(const Script& script, std::ostream& out, bool quiet, const fl::ModuleRegistry& registry)
      : script_(script), out_(out), quiet_(quiet), layer_(host_, registry) {}

  void run(const Command& c) {
    echo(c);
    try {
      execute(c);
    } catch (...) {
      flushEvents();
      throw;
    }
    flushEvents();
  }

 private:
  headless::Recording& rec() { return host_.recording(); }

  void echo(const Command& c) {
    if (quiet_) return;
    std::string src = c.source;
    std::string pad = "    ";
    std::string lineNo = std::to_string(c.line) + ": ";
    out_ << lineNo;
    for (std::size_t i = 0; i < src.size(); ++i) {
      out_ << src[i];
      if (src[i] == '\n') out_ << std::string(lineNo.size(), ' ');
    }
    if (c.op == Op::Table) out_ << "  (" << c.rows.size() << " rows)";
    out_ << "\n";
  }

  void note(const std::string& line) {
    if (!quiet_) out_ << "    " << line << "\n";
  }

  std::string decodeSent(const headless::SentPacket& p) {
    auto it = script_.sentTypes.find(p.opcode);
    if (it != script_.sentTypes.end()) {
      std::unique_ptr<pb::Message> m = fl::msg::make(it->second->full_name());
      if (m && m->ParsePartialFromString(p.bytes)) return it->second->full_name() + " " + braced(*m);
    }
    return "hex \"" + toHex(p.bytes) + "\"";
  }

  std::string describeSent(const headless::SentPacket& p) {
    return "sent " + std::to_string(p.opcode) + " wait=" + (p.wait ? "true " : "false ") + decodeSent(p);
  }

  static std::string describePosted(const host::GameMessage& m) {
    if (!m.body()) return "an empty game message";
    return m.className() + " " + braced(*m.body());
  }

  // Everything the layer emitted during the last command, in the order it came.
  void flushEvents() {
    auto& r = rec();
    if (quiet_) {
      printedOrder_ = r.order.size();
      return;
    }
    // Modules that are not built yet are many at start-up; one line says so.
    static constexpr std::string_view kSkipped = " is not built; skipped";
    std::vector<std::string> skipped;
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
    for (auto& [name, cb] : callbacks_)
      for (; cb->printed < cb->calls.size(); ++cb->printed)
        note("called " + name + (cb->calls[cb->printed].empty() ? "" : " ") + describeArgs(cb->calls[cb->printed]));
  }

  // The container a reference names; nullptr, and why, when there is none.
  host::PageContainer* locate(const PageRef& ref, std::string& why) {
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
    if (ref.row) {
      c = host_.findCell(*c, *ref.row, ref.list);
      if (!c) why = "no live cell showing row " + std::to_string(*ref.row);
    } else if (ref.rowText) {
      c = host_.findCellShowing(*c, *ref.rowText, ref.list);
      if (!c) why = "no live cell showing " + quote(*ref.rowText);
    }
    return c;
  }

  host::PageContainer& resolve(const PageRef& ref) {
    std::string why;
    host::PageContainer* c = locate(ref, why);
    if (!c) fail("a live " + ref.text, why);
    return *c;
  }

  // What a player could no longer see: the reference names nothing, or a
  // container taken out of its page's scene; with a control, also a control
  // the container lacks or took out of its scene.
  void checkGone(const Command& c) {
    std::string why;
    host::PageContainer* found = locate(c.page, why);
    if (!found) return;
    host::PageContainer* page = host_.findPage(c.page.page);
    if (page && found != page && !headless::HeadlessHost::inSceneOf(*page, *found->asNode())) return;
    const std::string what = c.name.empty() ? c.page.text : "control " + c.name + " of " + c.page.text;
    if (c.name.empty() || c.name == ".") fail(what + " gone", "it live in the scene of " + c.page.page);
    host::Node* node = host_.findControl(*found, c.name);
    if (!node || !headless::HeadlessHost::inSceneOf(*found, *node)) return;
    auto* h = dynamic_cast<headless::HNode*>(node);
    fail(what + " gone", "it in the scene: " + (h ? h->describeState() : c.name));
  }

  // A control no page wrote (or whose one property none wrote) since the
  // mark; one a permissive layout never made was never written.
  void checkUntouched(const Command& c) {
    host::PageContainer& page = resolve(c.page);
    host::Node* node = c.name == "." ? page.asNode().get() : host_.findControl(page, c.name);
    if (!node) {
      if (host_.lacksControl(page, c.name)) fail("control " + c.name + " on " + c.page.text, "no such control");
      return;
    }
    auto* h = dynamic_cast<headless::HNode*>(node);
    if (!h) return;
    const std::uint64_t mark = marks_.at(c.text);
    const auto [property, stamp] = c.written ? std::pair{*c.written, h->lastWrite(*c.written)} : h->lastWriteOfAny();
    if (stamp <= mark) return;
    const std::string what = c.name + (c.written ? std::string(" ") + headless::writtenName(*c.written) : "") +
                             " on " + c.page.text + " untouched since mark " + c.text;
    fail(what, std::string("its ") + headless::writtenName(property) + " written (" + h->describeState() + ")");
  }

  // The page part of a reference, without its row.
  host::PageContainer& resolvePage(const PageRef& ref) {
    PageRef page = ref;
    page.row.reset();
    page.rowText.reset();
    page.list.clear();
    return resolve(page);
  }

  template <class T>
  T& controlOf(const Command& c, const char* kind) {
    host::PageContainer& page = resolve(c.page);
    // An inspection never creates a control, even in a permissive layout;
    // "." is the container itself.
    host::Node* node = c.name == "." ? page.asNode().get() : host_.findControl(page, c.name);
    if (!node) fail("control " + c.name + " on " + c.page.text, "no such control");
    T* typed = dynamic_cast<T*>(node);
    if (!typed) fail(std::string(kind) + " " + c.name + " on " + c.page.text, "a control of another kind");
    return *typed;
  }

  // A label under a scroll view's content, and whether a player sees it:
  // the label, every node above it and the scroll view are visible.
  struct Line {
    float y = 0;
    host::Label* label = nullptr;
    bool shown = false;
  };
  // The labels under a scroll view's content, the top one first; labels at
  // one height keep the order in which they were added.
  static std::vector<Line> labelsOf(host::ScrollView& view) {
    std::vector<Line> found;
    std::function<void(host::Node&, float, bool)> walk = [&](host::Node& n, float y, bool shown) {
      for (const auto& child : n.getChildren()) {
        const float at = y + child->getPosition().y;
        const bool seen = shown && child->isVisible();
        if (auto* label = dynamic_cast<host::Label*>(child.get())) found.push_back({at, label, seen});
        walk(*child, at, seen);
      }
    };
    if (host::Node* content = view.getContainer()) walk(*content, 0, view.isVisible() && content->isVisible());
    std::stable_sort(found.begin(), found.end(), [](const Line& a, const Line& b) { return a.y > b.y; });
    return found;
  }

  static std::vector<std::string> linesOf(host::ScrollView& view) {
    std::vector<std::string> lines;
    for (const Line& l : labelsOf(view)) lines.push_back(l.label->getString());
    return lines;
  }

  // The top line of the scroll view that shows exactly the text.
  Line lineOf(const Command& c) {
    for (const Line& l : labelsOf(controlOf<host::ScrollView>(c, "scroll view")))
      if (l.label->getString() == c.text) return l;
    fail("a line " + quote(c.text) + " in " + c.name + " on " + c.page.text, "none");
  }

  static std::string rgb(host::Color3B k) {
    return std::to_string(k.r) + "," + std::to_string(k.g) + "," + std::to_string(k.b);
  }

  Recorder& recorder(const std::string& name) {
    auto& slot = callbacks_[name];
    if (!slot) {
      slot = std::make_shared<Recorder>();
      std::weak_ptr<Recorder> weak = slot;
      slot->fn = [weak](const host::Args& args) -> host::Value {
        if (auto r = weak.lock()) r->calls.push_back(args);
        return {};
      };
    }
    return *slot;
  }

  host::Args hookArgs(const std::vector<Arg>& args) {
    host::Args out;
    for (const Arg& a : args) out.push_back(a.kind == Arg::Kind::Callback ? host::Value(recorder(a.text).fn) : toValue(a));
    return out;
  }

  // A global the host calls whether or not the layer defines it.
  void hostHook(const std::string& name) {
    bool defined = host_.callHook(name, {}).has_value();
    flushEvents();
    if (!defined) note("(the feature layer has no " + name + ")");
  }

  google::protobuf::Message& record(const std::string& kind, std::int64_t id, bool create) {
    pb::Message* r = host_.dataRecord(kind, id, create);
    if (!r) fail(kind + " record " + std::to_string(id), "none");
    return *r;
  }

  void applyBody(const Command& c, pb::Message& target) {
    if (target.GetDescriptor() != c.type)
      fail("a " + c.type->full_name() + " record", "a " + target.GetDescriptor()->full_name());
    applyListed(*c.body.message, *c.body.listed, target);
  }

  void checkFields(const std::string& what, const Command& c, const pb::Message& found) {
    auto diffs = compareListed(*c.body.message, *c.body.listed, found);
    if (diffs.empty()) return;
    fail(what + " with " + expectedSide(diffs), foundSide(diffs) + " in " + braced(found));
  }

  template <class Items>
  auto& nextEmitted(Items& items, std::size_t& cursor, const std::string& expected, const char* none) {
    if (cursor >= items.size()) fail(expected, none);
    return items[cursor++];
  }

  void checkSent(const Command& c) {
    std::string expected = "sent " + std::to_string(c.number);
    if (c.flag) expected += std::string(" wait=") + (*c.flag ? "true" : "false");
    if (c.type) expected += " " + c.type->full_name();
    if (c.bytes) expected += " hex \"" + toHex(*c.bytes) + "\"";
    const headless::SentPacket& p = nextEmitted(rec().sent, cursor_.sent, expected, "no unchecked sent packet");
    if (p.opcode != c.number || (c.flag && p.wait != *c.flag)) fail(expected, describeSent(p));
    if (c.bytes && p.bytes != *c.bytes) fail(expected, "hex \"" + toHex(p.bytes) + "\"");
    if (!c.type) return;
    std::unique_ptr<pb::Message> m = fl::msg::make(c.type->full_name());
    if (!m || !m->ParsePartialFromString(p.bytes))
      fail(expected, "bytes that do not parse as " + c.type->full_name() + ": hex \"" + toHex(p.bytes) + "\"");
    checkFields(expected, c, *m);
  }

  void drain(std::optional<Emitted> kind) {
    auto all = [&](Emitted k) { return !kind || *kind == k; };
    auto& r = rec();
    if (all(Emitted::Sent)) cursor_.sent = r.sent.size();
    if (all(Emitted::Msgbox)) cursor_.msgboxes = r.msgboxes.size();
    if (all(Emitted::Posted)) cursor_.posted = r.posted.size();
    if (all(Emitted::Notification)) cursor_.notifications = r.notifications.size();
    if (all(Emitted::Analytics)) cursor_.analytics = r.analytics.size();
    if (all(Emitted::Guide)) cursor_.guides = r.guides.size();
    if (all(Emitted::Sound)) cursor_.sounds = r.sounds.size();
    if (all(Emitted::Animation)) animationChecked_.assign(r.animations.size(), true);
    if (all(Emitted::Called))
      for (auto& [n, cb] : callbacks_) cb->checked = cb->calls.size();
  }

  // The oldest unchecked timeline run on a container, or -1.
  long nextAnimation(const host::PageContainer* on) {
    auto& runs = rec().animations;
    animationChecked_.resize(runs.size(), false);
    const std::uint64_t serial = host_.serialOf(*on);
    for (std::size_t i = 0; i < runs.size(); ++i)
      if (!animationChecked_[i] && runs[i].container == serial) return static_cast<long>(i);
    return -1;
  }

  std::size_t logsContaining(const std::string& text) {
    const auto& logs = rec().logs;
    return static_cast<std::size_t>(
        std::count_if(logs.begin(), logs.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
  }

  void execute(const Command& c) {
    switch (c.op) {
      case Op::Time: host_.setTime(c.number); break;
      case Op::Setting: host_.setSetting(c.name, c.text); break;
      case Op::Lang: host_.setLanguage(c.name, c.text); break;
      case Op::Board: host_.board().setVarible(c.name, c.text); break;
      case Op::BoardField: host_.board().setField(c.name, toValue(c.args.at(0))); break;
      case Op::UserDefault: host_.setUserDefault(c.name, c.text); break;
      case Op::Table: host_.setTable(c.name, c.rows); break;
      case Op::Data: applyBody(c, record(c.name, c.number, true)); break;
      case Op::Item: applyBody(c, host_.tableItem(c.name, static_cast<int>(c.number))); break;
      case Op::Res: applyBody(c, host_.resInfo(static_cast<int>(c.number), static_cast<int>(c.number2))); break;
      case Op::Delete:
        if (!host_.deleteData(c.name, c.number)) note("(no " + c.name + " record " + std::to_string(c.number) + ")");
        break;
      case Op::Layout: host_.declareLayout(c.name, c.controls); break;
      case Op::LayoutSize:
        host_.setLayoutSize(c.name, {static_cast<float>(c.x), static_cast<float>(c.y)});
        break;
      case Op::CostWarning: host_.setCostWarning(*c.flag); break;
      case Op::ChatApp: host_.setChatAppInstalled(*c.flag); break;
      case Op::UserDefaultWrites: host_.failUserDefaultWrites(!*c.flag); break;
      case Op::Random: host_.queueRandom(static_cast<int>(c.number)); break;
      case Op::ListCells: host_.setListCells(static_cast<int>(c.number)); break;
      case Op::Restricted: host_.addRestrictedWord(c.text); break;
      case Op::Pick: host_.queueChooserPick(c.name, c.text); break;
      case Op::UtcOffset: host_.setUtcOffset(static_cast<std::int64_t>(c.number)); break;

      case Op::Start:
        layer_.start();
        host_.pump();
        hostHook("checkConfigFiles");
        break;
      case Op::Tick: host_.tick(static_cast<int>(c.number)); break;
      case Op::Advance: host_.advance(c.x); break;
      case Op::MainMenu: hostHook("GamePrecedure_preEnterMainMenu"); break;
      case Op::Background: hostHook("GamePrecedure_enterBackGround"); break;
      case Op::Foreground: hostHook("GamePrecedure_enterForeground"); break;
      case Op::Show: host_.showPage(c.name, c.tag); break;
      case Op::Push: host_.pushPage(c.name, c.tag); break;
      case Op::Pop: host_.popPage(c.name); break;
      case Op::Cover: host_.coverPage(c.name); break;
      case Op::Uncover: host_.uncoverPage(c.name); break;
      case Op::Press: host_.press(resolve(c.page), c.name, c.tag); break;
      case Op::Spine:
        if (!host_.reportSpineTrack(c.name, static_cast<int>(c.number), !*c.flag))
          fail("a skeleton " + c.name + " running track " + std::to_string(c.number), "none");
        break;
      case Op::Swipe:
        if (!host_.swipe(resolve(c.page), static_cast<float>(c.number)))
          fail("a touch layer on " + c.page.text, "none");
        break;
      case Op::Tap:
        if (!host_.tap(resolve(c.page), static_cast<int>(c.number)))
          fail("a tap item tagged " + std::to_string(c.number) + " on " + c.page.text, "none");
        break;
      case Op::Refresh:
        if (!host_.refreshRow(resolvePage(c.page), *c.page.row, c.page.list))
          fail("a list of " + c.page.page + " with row " + std::to_string(*c.page.row), "none");
        break;
      case Op::Input: host_.input(resolve(c.page), c.text); break;
      case Op::InputCancel: host_.inputCancel(resolve(c.page)); break;
      case Op::Share: host_.share(resolve(c.page), c.text); break;
      case Op::AnimationDone: host_.animationDone(resolve(c.page), c.name); break;
      case Op::Hook: {
        auto result = host_.callHook(c.name, hookArgs(c.args));
        if (!result) fail("the feature layer to have a global " + c.name, "none");
        lastReturn_ = *result;
        if (!result->isNil()) note("returned " + describeValue(*result));
        break;
      }
      case Op::Message: {
        std::shared_ptr<pb::Message> m(c.body.message->New());
        m->CopyFrom(*c.body.message);
        host_.postMessage(host::GameMessage(std::shared_ptr<const pb::Message>(m)));
        break;
      }
      case Op::Recv: {
        std::string bytes;
        if (c.type) {
          c.body.message->SerializePartialToString(&bytes);
          note("recv " + std::to_string(c.number) + " " + c.type->full_name() + " " + braced(*c.body.message));
        } else {
          bytes = *c.bytes;
          note("recv " + std::to_string(c.number) + " hex \"" + toHex(bytes) + "\"");
        }
        host_.deliverPacket(static_cast<int>(c.number), bytes);
        break;
      }
      case Op::Fail: host_.failPacket(static_cast<int>(c.number), c.name); break;
      case Op::CostConfirm:
        if (!host_.answerCostConfirm(*c.flag)) fail("a cost confirmation showing", "none");
        break;

      case Op::ExpectSent: checkSent(c); break;
      case Op::ExpectNoSent:
        if (cursor_.sent < rec().sent.size()) fail("no unchecked sent packet", describeSent(rec().sent[cursor_.sent]));
        break;
      case Op::ExpectCalled: {
        Recorder& r = recorder(c.name);
        std::string expected = "a call " + c.name + (c.args.empty() ? "" : " ") + describeArgs(c.args);
        if (r.checked >= r.calls.size()) fail(expected, "no unchecked call of " + c.name);
        const host::Args& got = r.calls[r.checked++];
        if (!argsMatch(c.args, got)) fail(expected, "a call " + c.name + (got.empty() ? "" : " ") + describeArgs(got));
        break;
      }
      case Op::ExpectNotCalled: {
        Recorder& r = recorder(c.name);
        if (r.checked < r.calls.size())
          fail("no unchecked call of " + c.name, "a call " + c.name + " " + describeArgs(r.calls[r.checked]));
        break;
      }
      case Op::ExpectReturned:
        if (!lastReturn_) fail("a hook to have returned " + describeArg(c.args[0]), "no hook call");
        if (!matches(c.args[0], *lastReturn_)) fail("returned " + describeArg(c.args[0]), describeValue(*lastReturn_));
        break;
      case Op::ExpectAnimation: {
        host::PageContainer& on = resolve(c.page);
        long i = nextAnimation(&on);
        if (i < 0) fail("animation " + c.name + " on " + c.page.text, "no unchecked animation on it");
        animationChecked_[static_cast<std::size_t>(i)] = true;
        const std::string& ran = rec().animations[static_cast<std::size_t>(i)].name;
        if (ran != c.name) fail("animation " + c.name + " on " + c.page.text, "animation " + ran);
        break;
      }
      case Op::ExpectNoAnimation: {
        long i = nextAnimation(&resolve(c.page));
        if (i >= 0) fail("no unchecked animation on " + c.page.text, "animation " + rec().animations[static_cast<std::size_t>(i)].name);
        break;
      }
      case Op::ExpectGuide: {
        std::string expected = std::string("guide ") + (*c.flag ? "begin " : "end ") + std::to_string(c.number);
        const headless::GuideCall& g = nextEmitted(rec().guides, cursor_.guides, expected, "no unchecked guide call");
        if (g.begin != *c.flag || g.id != c.number)
          fail(expected, std::string("guide ") + (g.begin ? "begin " : "end ") + std::to_string(g.id));
        break;
      }
      case Op::ExpectLabel: {
        const std::string& text = controlOf<host::Label>(c, "label").getString();
        if (text != c.text) fail("label " + c.name + " " + quote(c.text), quote(text));
        break;
      }
      case Op::ExpectTappable:
      case Op::ExpectNoTappable: {
        auto text = host_.tapItemText(resolve(c.page), static_cast<int>(c.number));
        const std::string item = "tap item " + std::to_string(c.number) + " on " + c.page.text;
        if (c.op == Op::ExpectNoTappable) {
          if (text) fail("no " + item, quote(*text));
        } else if (!text) {
          fail(item + " " + quote(c.text), "none");
        } else if (*text != c.text) {
          fail(item + " " + quote(c.text), quote(*text));
        }
        break;
      }
      case Op::ExpectVisible: {
        bool v = controlOf<host::Node>(c, "node").isVisible();
        if (v != *c.flag) fail(c.name + " visible " + (*c.flag ? "true" : "false"), v ? "true" : "false");
        break;
      }
      case Op::ExpectSprite: {
        const std::string& file = controlOf<host::Sprite>(c, "sprite").getTexture();
        if (file != c.text) fail("sprite " + c.name + " " + quote(c.text), quote(file));
        break;
      }
      case Op::ExpectEnabled:
      case Op::ExpectSelected: {
        auto& item = controlOf<host::MenuItemImage>(c, "menu item");
        bool enabled = c.op == Op::ExpectEnabled;
        bool v = enabled ? item.isEnabled() : item.isSelected();
        if (v != *c.flag)
          fail(c.name + (enabled ? " enabled " : " selected ") + (*c.flag ? "true" : "false"), v ? "true" : "false");
        break;
      }
      case Op::ExpectScale: {
        auto& n = controlOf<host::Node>(c, "node");
        if (!nearlyEqual(n.getScaleX(), c.x) || !nearlyEqual(n.getScaleY(), c.y))
          fail(c.name + " scale " + number(c.x) + " " + number(c.y), number(n.getScaleX()) + " " + number(n.getScaleY()));
        break;
      }
      case Op::ExpectRotation: {
        auto& n = controlOf<host::Node>(c, "node");
        if (std::abs(n.getRotation() - c.x) > 1e-3) fail(c.name + " rotation " + number(c.x), number(n.getRotation()));
        break;
      }
      case Op::ExpectColor: {
        host::Color3B got = controlOf<host::Node>(c, "node").getColor();
        if (!(got == c.color)) fail(c.name + " colour " + rgb(c.color), rgb(got));
        break;
      }
      case Op::ExpectLineColor: {
        host::Color3B got = lineOf(c).label->getColor();
        if (!(got == c.color)) fail("line " + quote(c.text) + " colour " + rgb(c.color), rgb(got));
        break;
      }
      case Op::ExpectLineVisible: {
        bool shown = lineOf(c).shown;
        if (shown != *c.flag)
          fail("line " + quote(c.text) + " visible " + (*c.flag ? "true" : "false"), shown ? "true" : "false");
        break;
      }
      case Op::ExpectLineFont: {
        auto* h = dynamic_cast<headless::HNode*>(lineOf(c).label);
        const std::string font = h ? h->fontName() : std::string{};
        if (font != c.text2) fail("line " + quote(c.text) + " font " + quote(c.text2), quote(font));
        break;
      }
      case Op::ExpectFont: {
        auto* h = dynamic_cast<headless::HNode*>(&controlOf<host::Label>(c, "label"));
        std::optional<float> size = h ? h->fontSize() : std::nullopt;
        if (!size) fail(c.name + " font size " + number(c.x), "none set");
        if (!nearlyEqual(*size, c.x)) fail(c.name + " font size " + number(c.x), number(*size));
        break;
      }
      case Op::ExpectListSize: {
        auto sizes = host_.listSizes(resolve(c.page), c.name);
        std::string expected = "the list of " + c.page.text + (c.name.empty() ? "" : "@" + c.name) + " made with " +
                               std::to_string(c.number) + " " + std::to_string(c.number2);
        if (!sizes) fail(expected, "no list set up");
        if (sizes->first != c.number || sizes->second != c.number2)
          fail(expected, std::to_string(sizes->first) + " " + std::to_string(sizes->second));
        break;
      }
      case Op::ExpectGone: checkGone(c); break;
      case Op::ExpectUntouched: checkUntouched(c); break;
      case Op::Mark: marks_[c.name] = host_.writeMark(); break;
      case Op::ExpectImage: {
        const std::string& file = controlOf<host::MenuItemImage>(c, "menu item").getImage(c.imageState);
        if (file != c.text) fail("image of " + c.name + " " + quote(c.text), quote(file));
        break;
      }
      case Op::ExpectPosition:
      case Op::ExpectSize: {
        auto& n = controlOf<host::Node>(c, "node");
        bool pos = c.op == Op::ExpectPosition;
        double gx = pos ? n.getPosition().x : n.getContentSize().width;
        double gy = pos ? n.getPosition().y : n.getContentSize().height;
        if (!nearlyEqual(gx, c.x) || !nearlyEqual(gy, c.y))
          fail(c.name + (pos ? " position " : " size ") + number(c.x) + "," + number(c.y), number(gx) + "," + number(gy));
        break;
      }
      case Op::Scroll:
        host_.playerScroll(controlOf<host::ScrollView>(c, "scroll view"), {static_cast<float>(c.x), static_cast<float>(c.y)});
        break;
      case Op::Drag: {
        auto* view = dynamic_cast<headless::HNode*>(&controlOf<host::ScrollView>(c, "scroll view"));
        if (view) view->setDragging(*c.flag);
        break;
      }
      case Op::ExpectOffset: {
        host::Point got = controlOf<host::ScrollView>(c, "scroll view").getContentOffset();
        if (!nearlyEqual(got.x, c.x) || !nearlyEqual(got.y, c.y))
          fail(c.name + " offset " + number(c.x) + "," + number(c.y), number(got.x) + "," + number(got.y));
        break;
      }
      case Op::ExpectLines: {
        const std::vector<std::string> got = linesOf(controlOf<host::ScrollView>(c, "scroll view"));
        const std::vector<std::string>& want = c.rows.front();
        auto show = [](const std::vector<std::string>& lines) {
          std::string out;
          for (const auto& l : lines) out += (out.empty() ? "" : " ") + quote(l);
          return out.empty() ? std::string("no lines") : out;
        };
        if (got != want) fail("lines of " + c.name + " " + show(want), show(got));
        break;
      }
      case Op::ExpectRows: {
        auto n = host_.rowCount(resolve(c.page), c.name);
        std::string expected = std::to_string(c.number) + " rows in the list of " + c.page.text +
                               (c.name.empty() ? "" : "@" + c.name);
        if (!n) fail(expected, "no list");
        if (*n != c.number) fail(expected, std::to_string(*n));
        break;
      }
      case Op::ExpectPage: {
        std::string main = host_.mainPageName();
        if (main != c.name) fail("main page " + c.name, main.empty() ? "none" : main);
        break;
      }
      case Op::ExpectTop: {
        std::string top = host_.topPageName();
        if ((top.empty() ? "none" : top) != c.name) fail("top page " + c.name, top.empty() ? "none" : top);
        break;
      }
      case Op::ExpectCover: {
        auto covers = host_.coverPages();
        if (std::find(covers.begin(), covers.end(), c.name) == covers.end()) {
          std::string found;
          for (const auto& p : covers) found += (found.empty() ? "" : ", ") + p;
          fail("cover " + c.name, found.empty() ? "no cover" : "covers " + found);
        }
        break;
      }
      case Op::ExpectMsgbox: {
        const std::string& m = nextEmitted(rec().msgboxes, cursor_.msgboxes, "msgbox " + quote(c.text), "no unchecked msgbox");
        if (m != c.text) fail("msgbox " + quote(c.text), "msgbox " + quote(m));
        break;
      }
      case Op::ExpectSound: {
        const std::string& f = nextEmitted(rec().sounds, cursor_.sounds, "sound " + quote(c.text), "no unchecked sound");
        if (f != c.text) fail("sound " + quote(c.text), "sound " + quote(f));
        break;
      }
      case Op::ExpectNoSound:
        if (cursor_.sounds < rec().sounds.size()) fail("no unchecked sound", "sound " + quote(rec().sounds[cursor_.sounds]));
        break;
      case Op::ExpectCard: {
        std::vector<const headless::HNode*> cards;
        for (const auto& child : controlOf<host::Node>(c, "node").getChildren())
          if (auto* card = dynamic_cast<const headless::HNode*>(child.get()); card && card->isCard()) cards.push_back(card);
        std::ostringstream want, got;
        want << "one card " << quote(c.text) << " life " << c.x << " under " << c.name;
        if (cards.size() != 1) {
          got << cards.size() << " cards";
          fail(want.str(), got.str());
        }
        got << "card " << quote(cards[0]->getTexture()) << " life " << cards[0]->getLife();
        if (cards[0]->getTexture() != c.text || std::abs(cards[0]->getLife() - c.x) > 1e-6) fail(want.str(), got.str());
        break;
      }
      case Op::ExpectTouch:
        if (host_.noTouchShown() != *c.flag)
          fail(std::string("touch ") + (*c.flag ? "blocked" : "free"), host_.noTouchShown() ? "blocked" : "free");
        break;
      case Op::ExpectNoMsgbox:
        if (cursor_.msgboxes < rec().msgboxes.size())
          fail("no unchecked msgbox", "msgbox " + quote(rec().msgboxes[cursor_.msgboxes]));
        break;
      case Op::ExpectPosted: {
        std::string expected = "posted " + c.type->name();
        const host::GameMessage& m = nextEmitted(rec().posted, cursor_.posted, expected, "no unchecked posted message");
        if (!m.body() || m.body()->GetDescriptor() != c.type) fail(expected, "posted " + describePosted(m));
        checkFields(expected, c, *m.body());
        break;
      }
      case Op::ExpectNoPosted:
        if (cursor_.posted < rec().posted.size())
          fail("no unchecked posted message", "posted " + describePosted(rec().posted[cursor_.posted]));
        break;
      case Op::ExpectNotification: {
        std::string expected = "notification " + quote(c.text) + " " + std::to_string(c.number);
        const headless::Notification& n =
            nextEmitted(rec().notifications, cursor_.notifications, expected, "no unchecked notification");
        if (n.text != c.text || n.seconds != c.number)
          fail(expected, "notification " + quote(n.text) + " " + std::to_string(n.seconds));
        break;
      }
      case Op::ExpectNoNotification:
        if (cursor_.notifications < rec().notifications.size())
          fail("no unchecked notification", "notification " + quote(rec().notifications[cursor_.notifications].text));
        break;
      case Op::ExpectAnalytics: {
        const std::string& e =
            nextEmitted(rec().analytics, cursor_.analytics, "analytics " + quote(c.text), "no unchecked analytics event");
        if (e != c.text) fail("analytics " + quote(c.text), "analytics " + quote(e));
        break;
      }
      case Op::ExpectNoAnalytics:
        if (cursor_.analytics < rec().analytics.size())
          fail("no unchecked analytics event", "analytics " + quote(rec().analytics[cursor_.analytics]));
        break;
      case Op::ExpectBoard: {
        auto& b = host_.board();
        if (!b.hasVarible(c.name)) fail("board " + c.name + " " + quote(c.text), "no such variable");
        std::string v = b.getVarible(c.name);
        if (v != c.text) fail("board " + c.name + " " + quote(c.text), quote(v));
        break;
      }
      case Op::ExpectNoBoard:
        if (host_.board().hasVarible(c.name)) fail("no board " + c.name, quote(host_.board().getVarible(c.name)));
        break;
      case Op::ExpectBoardField: {
        host::Value v = host_.board().getField(c.name);
        if (!matches(c.args[0], v)) fail("boardfield " + c.name + " " + describeArg(c.args[0]), describeValue(v));
        break;
      }
      case Op::ExpectUserDefault: {
        auto v = host_.userDefault(c.name);
        if (!v) fail("userdefault " + c.name + " " + quote(c.text), "no such key");
        if (*v != c.text) fail("userdefault " + c.name + " " + quote(c.text), quote(*v));
        break;
      }
      case Op::ExpectData: {
        std::string what = c.name == "basic" || c.name == "AdventureData" ? c.name : c.name + " record " + std::to_string(c.number);
        pb::Message* r = host_.dataRecord(c.name, c.number, false);
        if (!r) fail(what, "none");
        checkFields(what, c, *r);
        break;
      }
      case Op::ExpectNoData:
        if (pb::Message* r = host_.dataRecord(c.name, c.number, false))
          fail("no " + c.name + " record " + std::to_string(c.number), braced(*r));
        break;
      case Op::ExpectLog:
        if (logsContaining(c.text) == 0) fail("a log line containing " + quote(c.text), "none");
        break;
      case Op::ExpectNoLog:
        if (std::size_t n = logsContaining(c.text)) fail("no log line containing " + quote(c.text), std::to_string(n));
        break;
      case Op::ExpectLogCount: {
        std::size_t n = logsContaining(c.text);
        if (n != static_cast<std::size_t>(c.number))
          fail(std::to_string(c.number) + " log lines containing " + quote(c.text), std::to_string(n));
        break;
      }

      case Op::Drain: drain(c.kind); break;
      case Op::Dump:
        if (!quiet_) out_ << host_.dump(resolve(c.page));
        break;
    }
  }

  const Script& script_;
  std::ostream& out_;
  bool quiet_;
  std::map<std::string, std::shared_ptr<Recorder>> callbacks_;
  // The host outlives the layer, which detaches from it when it goes.
  headless::HeadlessHost host_;
  fl::FeatureLayer layer_;
  std::optional<host::Value> lastReturn_;
  // The write stamp at each mark.
  std::map<std::string, std::uint64_t> marks_;
  struct Marks {
    std::size_t pages = 0, sent = 0, posted = 0, msgboxes = 0, notifications = 0, analytics = 0, guides = 0,
                animations = 0, logs = 0, sounds = 0;
  };
  std::size_t printedOrder_ = 0;
  Marks cursor_;
  std::vector<bool> animationChecked_;
};

}  // namespace

int Runner::runText(const std::string& fileName, std::string_view text) {
  Script script;
  try {
    DataTypes types;
    script = parseScript(text, [&types](const std::string& kind) { return types(kind); });
  } catch (const Malformed& m) {
    err_ << fileName << ":" << m.line() << ": " << m.what() << "\n";
    return kMalformed;
  }
  Session session(script, out_, quiet_, registry_ ? *registry_ : fl::productRegistry());
  for (const Command& c : script.commands) {
    try {
      session.run(c);
    } catch (const Failure& f) {
      err_ << fileName << ":" << c.line << ": " << f.message << "\n";
      return kFailed;
    } catch (const Malformed& m) {
      err_ << fileName << ":" << m.line() << ": " << m.what() << "\n";
      return kMalformed;
    } catch (const std::exception& e) {
      // Nothing may escape the layer; if something does, the scenario fails
      // where it happened rather than the run ending.
      err_ << fileName << ":" << c.line << ": expected the command to complete, found an exception: " << e.what()
           << "\n";
      return kFailed;
    }
  }
  if (!quiet_) out_ << fileName << ": passed (" << script.commands.size() << " commands)\n";
  return kPassed;
}

int Runner::runFile(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    err_ << path << ": cannot read the file\n";
    return kMalformed;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in && !in.eof()) {
    err_ << path << ": cannot read the file\n";
    return kMalformed;
  }
  return runText(path, text.str());
}

int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const fl::ModuleRegistry* registry) {
  const char* usage = "usage: feature-host run [--quiet] FILE.scn [FILE...]\n";
  if (args.empty() || args[0] != "run") {
    err << usage;
    return kMalformed;
  }
  bool quiet = false;
  std::vector<std::string> files;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--quiet") {
      quiet = true;
    } else if (args[i].rfind("--", 0) == 0) {
      err << "feature-host: unknown option " << args[i] << "\n" << usage;
      return kMalformed;
    } else {
      files.push_back(args[i]);
    }
  }
  if (files.empty()) {
    err << usage;
    return kMalformed;
  }
  int worst = kPassed;
  Runner runner(out, err, quiet, registry);
  for (const auto& f : files) worst = std::max(worst, runner.runFile(f));
  return worst;
}

}  // namespace scenario
