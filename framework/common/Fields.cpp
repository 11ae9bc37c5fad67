/*
 * Reads fields of protobuf messages of any type through reflection, as numbers, whole numbers,
 * flags, text or nested records. The overloads that take a name look the field up and pass the
 * result on, null included, to the overload that takes a Field, which rejects null. The scalar
 * conversions share one helper that relies on its callers to have checked cardinality and index.
 * FieldCache keeps looked-up fields per record type, so repeated reads skip the name lookup.
 */
#include "framework/common/Fields.h"

#include <cmath>
#include <limits>

#include "framework/common/LuaCompat.h"

namespace fl::fields {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

const FieldDescriptor* find(const Message& m, std::string_view name) {
  return m.GetDescriptor()->FindFieldByName(std::string(name));
}

bool declares(const Message& m, std::string_view name) { return find(m, name) != nullptr; }

// Reflection aborts when HasField is asked of a repeated field or FieldSize of a singular one, so
// the cardinality picks the call. Without explicit presence, as for plain proto3 scalars, HasField
// compares with the default, so a stored 0 counts as not carried.
bool carries(const Message& m, Field f) {
  if (!f) return false;
  const auto* r = m.GetReflection();
  return f->is_repeated() ? r->FieldSize(m, f) > 0 : r->HasField(m, f);
}
bool carries(const Message& m, std::string_view name) { return carries(m, find(m, name)); }

namespace {
std::optional<double> scalar(const Message& m, const FieldDescriptor* f, int index) {
  const auto* r = m.GetReflection();
  const bool rep = f->is_repeated();
  switch (f->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32: return rep ? r->GetRepeatedInt32(m, f, index) : r->GetInt32(m, f);
    case FieldDescriptor::CPPTYPE_INT64:
      // Above 2^53 the cast rounds: 9007199254740993 becomes 9007199254740992.
      return static_cast<double>(rep ? r->GetRepeatedInt64(m, f, index) : r->GetInt64(m, f));
    case FieldDescriptor::CPPTYPE_UINT32: return rep ? r->GetRepeatedUInt32(m, f, index) : r->GetUInt32(m, f);
    case FieldDescriptor::CPPTYPE_UINT64:
      return static_cast<double>(rep ? r->GetRepeatedUInt64(m, f, index) : r->GetUInt64(m, f));
    case FieldDescriptor::CPPTYPE_FLOAT: return rep ? r->GetRepeatedFloat(m, f, index) : r->GetFloat(m, f);
    case FieldDescriptor::CPPTYPE_DOUBLE: return rep ? r->GetRepeatedDouble(m, f, index) : r->GetDouble(m, f);
    case FieldDescriptor::CPPTYPE_BOOL: return (rep ? r->GetRepeatedBool(m, f, index) : r->GetBool(m, f)) ? 1 : 0;
    case FieldDescriptor::CPPTYPE_ENUM: return rep ? r->GetRepeatedEnumValue(m, f, index) : r->GetEnumValue(m, f);
    case FieldDescriptor::CPPTYPE_STRING:
      return toNumber(rep ? r->GetRepeatedString(m, f, index) : r->GetString(m, f));
    default: return std::nullopt;
  }
}
}  // namespace

std::optional<double> number(const Message& m, Field f) {
  // The singular getters abort on a repeated field, so it is turned away before scalar() is
  // reached.
  if (!f || f->is_repeated()) return std::nullopt;
  return scalar(m, f, 0);
}
std::optional<double> number(const Message& m, std::string_view name) { return number(m, find(m, name)); }

std::optional<std::int64_t> whole(const Message& m, Field f) {
  if (!f || f->is_repeated()) return std::nullopt;
  const auto* r = m.GetReflection();
  switch (f->cpp_type()) {
    // Integers are taken as they are, without a trip through double.
    case FieldDescriptor::CPPTYPE_INT32: return r->GetInt32(m, f);
    case FieldDescriptor::CPPTYPE_UINT32: return r->GetUInt32(m, f);
    case FieldDescriptor::CPPTYPE_INT64: return r->GetInt64(m, f);
    case FieldDescriptor::CPPTYPE_UINT64: {
      auto u = r->GetUInt64(m, f);
      // 2^63 - 1 still fits; from 2^63 on the cast would turn negative.
      if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
      return static_cast<std::int64_t>(u);
    }
    default: break;
  }
  // Bool, enum, float, double and text pass through double, so a long integer held as text can
  // lose its last digits.
  return toInteger<std::int64_t>(scalar(m, f, 0));
}
std::optional<std::int64_t> whole(const Message& m, std::string_view name) { return whole(m, find(m, name)); }

std::optional<bool> boolean(const Message& m, Field f) {
  if (!f || f->is_repeated()) return std::nullopt;
  if (f->cpp_type() == FieldDescriptor::CPPTYPE_BOOL) return m.GetReflection()->GetBool(m, f);
  auto n = scalar(m, f, 0);
  // Text that is no number gives nullopt here rather than false.
  if (!n) return std::nullopt;
  return *n != 0;
}
std::optional<bool> boolean(const Message& m, std::string_view name) { return boolean(m, find(m, name)); }

std::optional<std::string> text(const Message& m, Field f) {
  if (!f || f->is_repeated()) return std::nullopt;
  if (f->cpp_type() == FieldDescriptor::CPPTYPE_STRING) return m.GetReflection()->GetString(m, f);
  if (f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) return std::nullopt;
  // 64-bit numbers print from the integer: a double keeps only 53 bits.
  if (f->cpp_type() == FieldDescriptor::CPPTYPE_INT64) return std::to_string(m.GetReflection()->GetInt64(m, f));
  if (f->cpp_type() == FieldDescriptor::CPPTYPE_UINT64) return std::to_string(m.GetReflection()->GetUInt64(m, f));
  // A bool prints as 1 or 0 and an enum as its number, not its name.
  auto n = scalar(m, f, 0);
  if (!n) return std::nullopt;
  return numberToText(*n);
}
std::optional<std::string> text(const Message& m, std::string_view name) { return text(m, find(m, name)); }

int size(const Message& m, Field f) {
  if (!f || !f->is_repeated()) return 0;
  return m.GetReflection()->FieldSize(m, f);
}
int size(const Message& m, std::string_view name) { return size(m, find(m, name)); }

std::optional<double> numberAt(const Message& m, Field f, int i) {
  // The range is checked before the getter is called: with 3 elements, 0 to 2 pass and 3 gives
  // nullopt.
  if (!f || !f->is_repeated() || i < 0 || i >= m.GetReflection()->FieldSize(m, f)) return std::nullopt;
  return scalar(m, f, i);
}
std::optional<double> numberAt(const Message& m, std::string_view name, int i) { return numberAt(m, find(m, name), i); }

// The pointers refer to records inside m, so they last only while m lives and the field is left
// unchanged.
std::vector<const Message*> messages(const Message& m, Field f) {
  std::vector<const Message*> out;
  if (!f || f->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) return out;
  const auto* r = m.GetReflection();
  if (!f->is_repeated()) {
    // GetMessage on an unset field returns a default instance, so without this check an absent
    // record would look like an empty one.
    if (r->HasField(m, f)) out.push_back(&r->GetMessage(m, f));
    return out;
  }
  const int n = r->FieldSize(m, f);
  out.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) out.push_back(&r->GetRepeatedMessage(m, f, i));
  return out;
}
std::vector<const Message*> messages(const Message& m, std::string_view name) { return messages(m, find(m, name)); }

// An entry is keyed by the address of the name list, not its contents, and count is not compared,
// so one address must keep the same names and count.
const Field* FieldCache::find(const google::protobuf::Descriptor* type, const std::string_view* names, std::size_t count) {
  if (last_ < entries_.size() && entries_[last_].type == type && entries_[last_].names == names)
    return entries_[last_].fields.data();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].type == type && entries_[i].names == names) {
      last_ = i;
      return entries_[i].fields.data();
    }
  }
  Entry e{type, names, {}};
  e.fields.reserve(count);
  // An undeclared name is stored as nullptr, not skipped, so positions hold: for a, b, c with b
  // undeclared, index 2 is still c.
  for (std::size_t i = 0; i < count; ++i) e.fields.push_back(type->FindFieldByName(std::string(names[i])));
  // Growing entries_ moves its entries, and a moved vector keeps its buffer, so pointers returned
  // earlier stay valid.
  entries_.push_back(std::move(e));
  last_ = entries_.size() - 1;
  return entries_.back().fields.data();
}

}  // namespace fl::fields
