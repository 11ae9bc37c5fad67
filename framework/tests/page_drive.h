#pragma once
// What the layer-wide page tests share: every page by name, the answers a
// terse or a careless server sends, and the taps a page's press table offers.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "alliance/LianMeng.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Messages.h"
#include "framework/runtime/Presses.h"
#include "headless/HeadlessHost.h"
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
      case FieldDescriptor::CPPTYPE_INT32:
        r->SetInt32(&m, f, 3);
        break;
      case FieldDescriptor::CPPTYPE_INT64:
        r->SetInt64(&m, f, 3);
        break;
      case FieldDescriptor::CPPTYPE_UINT32:
        r->SetUInt32(&m, f, 3);
        break;
      case FieldDescriptor::CPPTYPE_UINT64:
        r->SetUInt64(&m, f, 3);
        break;
      case FieldDescriptor::CPPTYPE_BOOL:
        r->SetBool(&m, f, true);
        break;
      case FieldDescriptor::CPPTYPE_FLOAT:
        r->SetFloat(&m, f, 3);
        break;
      case FieldDescriptor::CPPTYPE_DOUBLE:
        r->SetDouble(&m, f, 3);
        break;
      case FieldDescriptor::CPPTYPE_STRING:
        r->SetString(&m, f, "3");
        break;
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
    case FieldDescriptor::CPPTYPE_INT64:
      rep ? r->AddInt64(&m, f, v) : r->SetInt64(&m, f, v);
      return true;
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
    default:
      return false;
  }
}

// Every field, optional ones too, with the one number (texts its digits;
// repeated fields one element): an answer of zero, negative or far-off times
// and counts.
// `only` limits it to that field.
inline void fillAll(Message& m, std::int64_t v, int depth = 0, const FieldDescriptor* only = nullptr) {
  const Descriptor* d = m.GetDescriptor();
  const auto* r = m.GetReflection();
  for (int i = 0; i < d->field_count(); ++i) {
    const FieldDescriptor* f = d->field(i);
    if (only && f != only) continue;
    const bool rep = f->is_repeated();
    if (setInteger(m, f, v)) continue;
    switch (f->cpp_type()) {
      case FieldDescriptor::CPPTYPE_BOOL:
        rep ? r->AddBool(&m, f, v != 0) : r->SetBool(&m, f, v != 0);
        break;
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
      default:
        break;  // the integers, set above
    }
  }
}

inline std::string encode(const Message& m) { return m.SerializePartialAsString(); }

// Every field, optional ones too: a number v, a text its digits, and every
// list rows 1 to 3, row k carrying k in its numbers (so the ids in it name
// the fixture's records 1 to 3).
inline void fillRows(Message& m, std::int64_t v, int depth = 0) {
  const Descriptor* d = m.GetDescriptor();
  const auto* r = m.GetReflection();
  for (int i = 0; i < d->field_count(); ++i) {
    const FieldDescriptor* f = d->field(i);
    if (!f->is_repeated()) {
      if (f->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) {
        fillAll(m, v, depth, f);
      } else if (depth < 3) {
        fillRows(*r->MutableMessage(&m, f), v, depth + 1);
      }
      continue;
    }
    for (std::int64_t k = 1; k <= 3; ++k) {
      if (f->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) {
        fillAll(m, k, depth, f);
      } else if (depth < 3) {
        fillRows(*r->AddMessage(&m, f), k, depth + 1);
      }
    }
  }
}

inline std::string rowsEncoding(const std::string& type, std::int64_t v) {
  auto m = fl::msg::make(type);
  if (!m) return {};
  fillRows(*m, v);
  return encode(*m);
}

// The player the checks play: far along (every number of the basic record
// 99), holding records 1 to 3 of every other kind of data, record k carrying
// k in its numbers.
inline void holdFixture(headless::HeadlessHost& host) {
  for (const std::string& kind : headless::HeadlessHost::dataKinds()) {
    if (kind == "basic") {
      if (Message* m = host.dataRecord(kind, 0, true)) fillAll(*m, 99);
      continue;
    }
    for (std::int64_t k = 1; k <= 3; ++k)
      if (Message* m = host.dataRecord(kind, k, true)) fillRows(*m, k);
  }
}

// The player's alliance: alliance 1, every number of its record 1, as its
// info answer leaves it.
inline void holdAlliance(fl::FeatureLayer& layer) {
  alliance::LianMeng* lianMeng = layer.module<alliance::LianMeng>();
  if (!lianMeng) return;
  LeagueStruct_pb::LeaguaBaseInfo info;
  fillAll(info, 1);
  alliance::takeLeaguaBase(lianMeng->LeaguaBaseInfo, info);
}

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
      // A full answer: every list rows 1 to 3, whose ids name the fixture's records.
      {"with rows 1 to 3 in every list", [](const std::string& t) { return rowsEncoding(t, 3); }},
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

// A tap the checks can make: a callback of the page's press table, a
// family's members each, on the page or on a row of the list it names.
struct Tap {
  std::string callback;
  fl::Presses::Role role = fl::Presses::Role::Plain;
  fl::Presses::Rows rows = fl::Presses::Rows::None;
  // The list's scroll view, or the control a row's containers stand under.
  std::string where;
  // A row's: on the list's first row or on its last.
  bool lastRow = false;

  bool onRow() const { return rows != fl::Presses::Rows::None; }
  std::string name() const {
    return onRow() ? callback + (lastRow ? " on the last row of " : " on the first row of ") + where : callback;
  }
};

// Every tap a page's press table declares, in the table's order.
inline std::vector<Tap> tapsOf(fl::FeatureLayer& layer, const std::string& page) {
  const fl::PressCatalogue* catalogue = layer.module<fl::PressCatalogue>();
  const fl::Presses* table = catalogue ? catalogue->of(page) : nullptr;
  std::vector<Tap> out;
  if (!table) return out;
  for (const fl::Presses::Press& p : table->presses())
    for (std::string& name : p.names()) out.push_back(Tap{std::move(name), p.role, p.rows, p.where});
  return out;
}

// Pops the pushed pages down to `holder` (all of them when it is not on the
// stack), however many a page stacked; false when a pop no longer shortens
// the stack (a page that pushes itself again as it leaves).
inline bool popDownTo(headless::HeadlessHost& host, const std::string& holder) {
  for (int stuck = 0; stuck < 3;) {
    const std::vector<std::string> pushed = host.pushedPages();
    if (pushed.empty() || pushed.back() == holder) return true;
    host.popPage(pushed.back());
    stuck = host.pushedPages().size() < pushed.size() ? 0 : stuck + 1;
  }
  return false;
}

// Back to the main menu with nothing pushed over it; false as popDownTo.
inline bool toMainMenu(headless::HeadlessHost& host) {
  const bool emptied = popDownTo(host, "");
  if (host.mainPageName() != "MainPage") host.showPage("MainPage");
  host.tick();
  return emptied;
}

// The same taps, each row's on the first row and on the last.
inline std::vector<Tap> withLastRows(std::vector<Tap> taps) {
  const std::size_t n = taps.size();
  for (std::size_t i = 0; i < n; ++i)
    if (taps[i].onRow()) {
      Tap last = taps[i];
      last.lastRow = true;
      taps.push_back(std::move(last));
    }
  return taps;
}

}  // namespace rt::drive
