#pragma once
// What the layer-wide page tests share: every page by name, the answers a
// terse or a careless server sends, and the layout callbacks a page offers.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Messages.h"
#include "layer/AllFeatures.h"

namespace rt::drive {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

// Every page name: the registered modules and every page with an answer table.
inline std::vector<std::string> allPages(fl::FeatureLayer& layer) {
  std::set<std::string> names;
  for (const std::string& name : fl::productRegistry().names()) names.insert(name);
  if (const fl::AnswerCatalogue* catalogue = layer.module<fl::AnswerCatalogue>())
    for (const fl::Answers* table : catalogue->all()) names.insert(table->page());
  return {names.begin(), names.end()};
}

// Only the fields a message must carry, every number in them non-zero: what
// a terse server sends when it leaves every optional field out.
inline void fillRequired(Message& m, int depth = 0) {
  const Descriptor* d = m.GetDescriptor();
  const auto* r = m.GetReflection();
  for (int i = 0; i < d->field_count(); ++i) {
    const FieldDescriptor* f = d->field(i);
    if (!f->is_required()) continue;
    switch (f->cpp_type()) {
      case FieldDescriptor::CPPTYPE_INT32: r->SetInt32(&m, f, 3); break;
      case FieldDescriptor::CPPTYPE_INT64: r->SetInt64(&m, f, 3); break;
      case FieldDescriptor::CPPTYPE_UINT32: r->SetUInt32(&m, f, 3); break;
      case FieldDescriptor::CPPTYPE_UINT64: r->SetUInt64(&m, f, 3); break;
      case FieldDescriptor::CPPTYPE_BOOL: r->SetBool(&m, f, true); break;
      case FieldDescriptor::CPPTYPE_FLOAT: r->SetFloat(&m, f, 3); break;
      case FieldDescriptor::CPPTYPE_DOUBLE: r->SetDouble(&m, f, 3); break;
      case FieldDescriptor::CPPTYPE_STRING: r->SetString(&m, f, "3"); break;
      case FieldDescriptor::CPPTYPE_ENUM: {
        const auto* e = f->enum_type();
        r->SetEnum(&m, f, e->value(e->value_count() - 1));
        break;
      }
      case FieldDescriptor::CPPTYPE_MESSAGE:
        if (depth < 4) fillRequired(*r->MutableMessage(&m, f), depth + 1);
        break;
    }
  }
}

// Sets (or, repeated, adds) an integer field of any width to v, cut to it
// as a wire value is; false for a field that holds no integer.
inline bool setInteger(Message& m, const FieldDescriptor* f, std::int64_t v) {
  const auto* r = m.GetReflection();
  const bool rep = f->is_repeated();
  switch (f->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32: {
      const auto x = static_cast<std::int32_t>(v);
      rep ? r->AddInt32(&m, f, x) : r->SetInt32(&m, f, x);
      return true;
    }
    case FieldDescriptor::CPPTYPE_INT64: rep ? r->AddInt64(&m, f, v) : r->SetInt64(&m, f, v); return true;
    case FieldDescriptor::CPPTYPE_UINT32: {
      const auto x = static_cast<std::uint32_t>(v);
      rep ? r->AddUInt32(&m, f, x) : r->SetUInt32(&m, f, x);
      return true;
    }
    case FieldDescriptor::CPPTYPE_UINT64: {
      const auto x = static_cast<std::uint64_t>(v);
      rep ? r->AddUInt64(&m, f, x) : r->SetUInt64(&m, f, x);
      return true;
    }
    default: return false;
  }
}

// Every field, optional ones too, with the one number (texts its digits;
// repeated fields one element): an answer of zero, negative or far-off times
// and counts.
inline void fillAll(Message& m, std::int64_t v, int depth = 0) {
  const Descriptor* d = m.GetDescriptor();
  const auto* r = m.GetReflection();
  for (int i = 0; i < d->field_count(); ++i) {
    const FieldDescriptor* f = d->field(i);
    const bool rep = f->is_repeated();
    if (setInteger(m, f, v)) continue;
    switch (f->cpp_type()) {
      case FieldDescriptor::CPPTYPE_BOOL: rep ? r->AddBool(&m, f, v != 0) : r->SetBool(&m, f, v != 0); break;
      case FieldDescriptor::CPPTYPE_FLOAT: {
        const auto x = static_cast<float>(v);
        rep ? r->AddFloat(&m, f, x) : r->SetFloat(&m, f, x);
        break;
      }
      case FieldDescriptor::CPPTYPE_DOUBLE: {
        const auto x = static_cast<double>(v);
        rep ? r->AddDouble(&m, f, x) : r->SetDouble(&m, f, x);
        break;
      }
      case FieldDescriptor::CPPTYPE_STRING: {
        const std::string s = std::to_string(v);
        rep ? r->AddString(&m, f, s) : r->SetString(&m, f, s);
        break;
      }
      case FieldDescriptor::CPPTYPE_ENUM: {
        const auto* e = f->enum_type();
        rep ? r->AddEnum(&m, f, e->value(0)) : r->SetEnum(&m, f, e->value(0));
        break;
      }
      case FieldDescriptor::CPPTYPE_MESSAGE:
        if (depth < 3) fillAll(rep ? *r->AddMessage(&m, f) : *r->MutableMessage(&m, f), v, depth + 1);
        break;
      default: break;  // the integers, set above
    }
  }
}

inline std::string encode(const Message& m) { return m.SerializePartialAsString(); }

inline std::string requiredOnlyEncoding(const std::string& type) {
  auto m = fl::msg::make(type);
  if (!m) return {};
  fillRequired(*m);
  return encode(*m);
}

// The clock the page checks set the host to (seconds since 1970).
constexpr std::int64_t kNow = 1767000000;

// The kinds of answer a page check sends, each named for its findings.
struct AnswerKind {
  const char* name;
  std::string (*encode)(const std::string& type);
};
inline std::string allFieldsAt(const std::string& type, std::int64_t v) {
  auto m = fl::msg::make(type);
  if (!m) return {};
  fillAll(*m, v);
  return encode(*m);
}
inline const std::vector<AnswerKind>& answerKinds() {
  static const std::vector<AnswerKind> kinds = {
      {"without its optional fields", requiredOnlyEncoding},
      {"with every number 0", [](const std::string& t) { return allFieldsAt(t, 0); }},
      {"with every number -5", [](const std::string& t) { return allFieldsAt(t, -5); }},
      {"with every number at the end of its range",
       [](const std::string& t) { return allFieldsAt(t, std::int64_t{9223372036854775807}); }},
      // A full answer: lists of a row, small counts.
      {"with every field 3", [](const std::string& t) { return allFieldsAt(t, 3); }},
      // Every time (and count) a minute after the checks' clock.
      {"with every number a minute from now", [](const std::string& t) { return allFieldsAt(t, kNow + 60); }},
  };
  return kinds;
}

// The kinds the checks name: the terse answer, the full one, and the full
// one whose times lie a minute ahead.
inline const AnswerKind& terse() { return answerKinds().front(); }
inline const AnswerKind& full() { return answerKinds()[4]; }
inline const AnswerKind& aMinuteAhead() { return answerKinds()[5]; }

// The message type a table declares for an answer; empty when it has none.
inline std::string typeOf(const fl::Answers::Answer& a) {
  if (!a.make) return {};
  auto m = a.make();
  return m ? m->GetTypeName() : std::string{};
}

// The layout callbacks a page offers, read from its own sources: the string
// literals of the files that define the page (the header and source named
// after it, or those that give its name to `kName`, a creation hook or
// `CommonPage::create`) that name a callback ("onBack"), that an event is
// compared with (`event == "mHelp"`) or that key a handler map. Read once
// from the source tree the tests were built from, so a page added to the
// layer is driven without editing the checks.
class PressCatalogue {
 public:
  static const PressCatalogue& get() {
    static const PressCatalogue catalogue;
    return catalogue;
  }
  std::vector<std::string> of(const std::string& page) const {
    std::set<std::string> out;
    if (auto it = pageStems_.find(page); it != pageStems_.end())
      for (const std::string& stem : it->second)
        if (auto c = stemCallbacks_.find(stem); c != stemCallbacks_.end()) out.insert(c->second.begin(), c->second.end());
    return {out.begin(), out.end()};
  }

 private:
  PressCatalogue() {
    namespace fs = std::filesystem;
    static const char* const kFolders[] = {"tasks", "crew",  "items",  "equipment", "pets",      "ship",
                                           "alliance", "competitions", "modes", "events", "framework/pages"};
    for (const char* folder : kFolders) {
      const fs::path root = fs::path(FL_SOURCE_DIR) / folder;
      if (!fs::exists(root)) continue;
      for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const fs::path& p = entry.path();
        if (!entry.is_regular_file() || p.string().find("/tests/") != std::string::npos) continue;
        if (p.extension() != ".cpp" && p.extension() != ".h") continue;
        std::ifstream in(p);
        std::stringstream text;
        text << in.rdbuf();
        read((p.parent_path() / p.stem()).string(), p.stem().string(), text.str());
      }
    }
  }

  // The names a page base gives the host's life-cycle events, which no
  // player taps (a page's close button may well be "onExit").
  static bool lifeCycle(const std::string& id) {
    static const std::set<std::string> kNames = {"onInit",          "onLoad",         "onUnload",  "onUnLoad",
                                                 "onExecute",       "onEnter",        "onAnimationDone",
                                                 "onReceivePacket", "onReceiveMessage", "onPacketError"};
    return kNames.count(id) != 0;
  }
  static bool identChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  }
  // What stands before a literal, spaces skipped.
  static std::string_view before(const std::string& s, std::size_t at, std::size_t n) {
    std::size_t end = at;
    while (end > 0 && (s[end - 1] == ' ' || s[end - 1] == '\n')) --end;
    const std::size_t from = end > n ? end - n : 0;
    return std::string_view(s).substr(from, end - from);
  }

  void read(const std::string& stem, const std::string& base, const std::string& s) {
    pageStems_[base].insert(stem);
    std::set<std::string>& callbacks = stemCallbacks_[stem];
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (s[i] != '"') continue;
      std::size_t j = i + 1;
      while (j < s.size() && identChar(s[j])) ++j;
      if (j >= s.size() || s[j] != '"' || j == i + 1) {
        i = j < s.size() && s[j] == '"' ? j : i;
        continue;
      }
      const std::string id = s.substr(i + 1, j - i - 1);
      const std::string_view pre = before(s, i, 24);
      const bool compared = pre.ends_with("==");
      const bool keyed = pre.ends_with("{") && s.compare(j + 1, 3, ", \"") == 0;
      const bool named = id.size() > 2 && id[0] == 'o' && id[1] == 'n' && id[2] >= 'A' && id[2] <= 'Z';
      if ((named || compared || keyed) && !id.starts_with("lua") && !lifeCycle(id)) callbacks.insert(id);
      // The page this file defines.
      if (id.starts_with("OnCreate__")) pageStems_[id.substr(10)].insert(stem);
      if (pre.ends_with("kName =") || pre.ends_with("create(layer,") || pre.ends_with("create(layer_,"))
        pageStems_[id].insert(stem);
      i = j;
    }
  }

  std::map<std::string, std::set<std::string>> pageStems_;
  std::map<std::string, std::set<std::string>> stemCallbacks_;
};

}  // namespace rt::drive
