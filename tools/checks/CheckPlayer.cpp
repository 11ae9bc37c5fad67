/*
 * Fills protobuf messages through reflection, so that checks get data for any message type without
 * code for each one. Three fillers share the work: one sets required fields alone, one gives every
 * field the same number, and one gives lists three numbered rows, leaning on the second for its
 * plain fields. The answer builders serialize what the fillers made, and the fixture functions put
 * it into the host's records and table rows. The start function ties these together in a fixed
 * order: clock, fixture, layer start, alliance, then main page.
 */
#include "checks/CheckPlayer.h"

#include "LeagueStruct_pb.pb.h"
#include "alliance/LianMeng.h"
#include "framework/runtime/Messages.h"
#include "host/TableRows.h"

namespace checks {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

namespace {
// Picks by position in the enum's declaration, not by number. The second modulo brings negative
// indexes into range: with 4 values, -1 becomes 3, the last one, and 5 becomes 1. An enum has at
// least one value, so n is not zero.
const google::protobuf::EnumValueDescriptor* enumValue(const FieldDescriptor* f, int index) {
  const auto* e = f->enum_type();
  const int n = e->value_count();
  return e->value(((index % n) + n) % n);
}
}  // namespace

void fillRequired(Message& m, int depth) {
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
      case FieldDescriptor::CPPTYPE_ENUM:
        // Index -1 wraps to the enum's last declared value.
        r->SetEnum(&m, f, enumValue(f, -1));
        break;
      case FieldDescriptor::CPPTYPE_MESSAGE:
        // The depth limit ends the recursion where required messages nest deeply. A message cut
        // off there lacks required fields, which is why the answers are serialized with the
        // partial call.
        if (depth < 4) fillRequired(*r->MutableMessage(&m, f), depth + 1);
        break;
    }
  }
}

// A repeated field gains one element with each call, so calling again lengthens the list, while a
// singular field is overwritten.
bool setInteger(Message& m, const FieldDescriptor* f, std::int64_t v) {
  const auto* r = m.GetReflection();
  const bool rep = f->is_repeated();
  switch (f->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32: {
      // Keeps the low 32 bits: 3000000000 becomes -1294967296.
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
      // Tells fillAll to handle the field in its own switch.
      return false;
  }
}

void fillAll(Message& m, std::int64_t v, int enumIndex, int depth, const FieldDescriptor* only) {
  const Descriptor* d = m.GetDescriptor();
  const auto* r = m.GetReflection();
  for (int i = 0; i < d->field_count(); ++i) {
    const FieldDescriptor* f = d->field(i);
    if (only && f != only) continue;
    const bool rep = f->is_repeated();
    if (setInteger(m, f, v)) continue;
    switch (f->cpp_type()) {
      case FieldDescriptor::CPPTYPE_BOOL:
        // Any non-zero number gives true, so only round 0 produces false.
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
      case FieldDescriptor::CPPTYPE_ENUM:
        rep ? r->AddEnum(&m, f, enumValue(f, enumIndex)) : r->SetEnum(&m, f, enumValue(f, enumIndex));
        break;
      case FieldDescriptor::CPPTYPE_MESSAGE:
        // `only` is not passed down, since it names a field of this message and would match
        // nothing in the nested one. A repeated message gains one element; from depth 3 on, nested
        // messages are left out.
        if (depth < 3) fillAll(rep ? *r->AddMessage(&m, f) : *r->MutableMessage(&m, f), v, enumIndex, depth + 1);
        break;
      default:
        break;  // the integers, set above
    }
  }
}

void fillRows(Message& m, std::int64_t v, int enumIndex, int depth) {
  const Descriptor* d = m.GetDescriptor();
  const auto* r = m.GetReflection();
  for (int i = 0; i < d->field_count(); ++i) {
    const FieldDescriptor* f = d->field(i);
    if (!f->is_repeated()) {
      if (f->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) {
        // Passing f as `only` borrows fillAll's handling of every plain type for this one field.
        fillAll(m, v, enumIndex, depth, f);
      } else if (depth < 3) {
        fillRows(*r->MutableMessage(&m, f), v, enumIndex, depth + 1);
      }
      continue;
    }
    // List rows ignore the v they were called with and count from 1 again at each level, so row 2
    // of a nested list carries 2 whatever its parent row holds.
    for (std::int64_t k = 1; k <= 3; ++k) {
      if (f->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) {
        // Each call adds one element, so three calls give an integer list 1, 2, 3.
        fillAll(m, k, static_cast<int>(k), depth, f);
      } else if (depth < 3) {
        fillRows(*r->AddMessage(&m, f), k, static_cast<int>(k), depth + 1);
      }
    }
  }
}

std::string terseAnswer(const std::string& type) {
  auto m = fl::msg::make(type);
  if (!m) return {};
  fillRequired(*m);
  return m->SerializePartialAsString();
}

std::string roundAnswer(const std::string& type, int round) {
  auto m = fl::msg::make(type);
  if (!m) return {};
  // The round serves as both number and enum index: round 2 writes 2 into plain fields and picks
  // the enum value at index 2, the third declared.
  fillRows(*m, round, round);
  return m->SerializePartialAsString();
}

void holdFixture(headless::HeadlessHost& host) {
  for (const std::string& kind : headless::HeadlessHost::dataKinds()) {
    if (kind == "basic") {
      // The basic record is a single one under key 0 and goes through fillAll, so its lists get
      // one element rather than three rows. A null record is skipped.
      if (Message* m = host.dataRecord(kind, 0, true)) fillAll(*m, 99);
      continue;
    }
    for (std::int64_t k = 1; k <= 3; ++k)
      if (Message* m = host.dataRecord(kind, k, true)) fillRows(*m, k, static_cast<int>(k));
  }
  // The row id is also its number and enum index, so row 2 carries 2 just as record 2 does.
  host.holdTableRows(3, [](host::TableItem& item, int id) { fillRows(item, id, id); });
}

void holdAlliance(fl::FeatureLayer& layer) {
  alliance::LianMeng* lianMeng = layer.module<alliance::LianMeng>();
  // A layer without this module simply goes without an alliance.
  if (!lianMeng) return;
  LeagueStruct_pb::LeaguaBaseInfo info;
  fillAll(info, 1);
  alliance::takeLeaguaBase(lianMeng->LeaguaBaseInfo, info);
}

void startAsThePlayer(headless::HeadlessHost& host, fl::FeatureLayer& layer) {
  host.setTime(kNow);
  holdFixture(host);
  layer.start();
  host.pump();
  host.tick();
  holdAlliance(layer);
  // Called after the alliance is held, so whatever the hook runs already finds alliance 1.
  layer.callHook("GamePrecedure_preEnterMainMenu");
  host.showPage("MainPage");
}

}  // namespace checks
