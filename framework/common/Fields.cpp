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

bool carries(const Message& m, std::string_view name) {
  const FieldDescriptor* f = find(m, name);
  if (!f) return false;
  const auto* r = m.GetReflection();
  return f->is_repeated() ? r->FieldSize(m, f) > 0 : r->HasField(m, f);
}

namespace {
std::optional<double> scalar(const Message& m, const FieldDescriptor* f, int index) {
  const auto* r = m.GetReflection();
  const bool rep = f->is_repeated();
  switch (f->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32: return rep ? r->GetRepeatedInt32(m, f, index) : r->GetInt32(m, f);
    case FieldDescriptor::CPPTYPE_INT64:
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

std::optional<double> number(const Message& m, std::string_view name) {
  const FieldDescriptor* f = find(m, name);
  if (!f || f->is_repeated()) return std::nullopt;
  return scalar(m, f, 0);
}

std::optional<std::int64_t> whole(const Message& m, std::string_view name) {
  const FieldDescriptor* f = find(m, name);
  if (!f || f->is_repeated()) return std::nullopt;
  const auto* r = m.GetReflection();
  // 64-bit integers are taken as they are, without a trip through double.
  if (f->cpp_type() == FieldDescriptor::CPPTYPE_INT64) return r->GetInt64(m, f);
  if (f->cpp_type() == FieldDescriptor::CPPTYPE_UINT64) {
    auto u = r->GetUInt64(m, f);
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    return static_cast<std::int64_t>(u);
  }
  auto n = scalar(m, f, 0);
  if (!n || !std::isfinite(*n) || *n >= 9.2e18 || *n <= -9.2e18) return std::nullopt;
  return static_cast<std::int64_t>(std::trunc(*n));
}

std::optional<bool> boolean(const Message& m, std::string_view name) {
  const FieldDescriptor* f = find(m, name);
  if (!f || f->is_repeated()) return std::nullopt;
  if (f->cpp_type() == FieldDescriptor::CPPTYPE_BOOL) return m.GetReflection()->GetBool(m, f);
  auto n = scalar(m, f, 0);
  if (!n) return std::nullopt;
  return *n != 0;
}

std::optional<std::string> text(const Message& m, std::string_view name) {
  const FieldDescriptor* f = find(m, name);
  if (!f || f->is_repeated()) return std::nullopt;
  if (f->cpp_type() == FieldDescriptor::CPPTYPE_STRING) return m.GetReflection()->GetString(m, f);
  if (f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) return std::nullopt;
  auto n = scalar(m, f, 0);
  if (!n) return std::nullopt;
  return numberToText(*n);
}

int size(const Message& m, std::string_view name) {
  const FieldDescriptor* f = find(m, name);
  if (!f || !f->is_repeated()) return 0;
  return m.GetReflection()->FieldSize(m, f);
}

std::optional<double> numberAt(const Message& m, std::string_view name, int i) {
  const FieldDescriptor* f = find(m, name);
  if (!f || !f->is_repeated() || i < 0 || i >= m.GetReflection()->FieldSize(m, f)) return std::nullopt;
  return scalar(m, f, i);
}

std::vector<const Message*> messages(const Message& m, std::string_view name) {
  std::vector<const Message*> out;
  const FieldDescriptor* f = find(m, name);
  if (!f || f->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) return out;
  const auto* r = m.GetReflection();
  if (!f->is_repeated()) {
    if (r->HasField(m, f)) out.push_back(&r->GetMessage(m, f));
    return out;
  }
  const int n = r->FieldSize(m, f);
  out.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) out.push_back(&r->GetRepeatedMessage(m, f, i));
  return out;
}

std::int32_t clamp32(std::int64_t v) {
  if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(v);
}

}  // namespace fl::fields
