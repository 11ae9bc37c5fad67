#pragma once
// Reading records by field name, so that a protocol message of any type, or a
// plain record built by a caller, serves wherever the same names are used.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <google/protobuf/message.h>

namespace fl::fields {

// The field of that name, nullptr when the type does not declare it.
const google::protobuf::FieldDescriptor* find(const google::protobuf::Message& m, std::string_view name);
bool declares(const google::protobuf::Message& m, std::string_view name);
// Declared and present: a singular field that is set, a repeated one that
// holds elements.
bool carries(const google::protobuf::Message& m, std::string_view name);

// A singular scalar as a number (its default when unset; a numeric text is
// read as a number); nullopt when undeclared, repeated, or no number.
std::optional<double> number(const google::protobuf::Message& m, std::string_view name);
// The same as a whole number (a fraction is cut toward zero); nullopt also
// for a value outside the 64-bit range.
std::optional<std::int64_t> whole(const google::protobuf::Message& m, std::string_view name);
std::optional<bool> boolean(const google::protobuf::Message& m, std::string_view name);
std::optional<std::string> text(const google::protobuf::Message& m, std::string_view name);

// Elements of a repeated field (0 when undeclared or singular).
int size(const google::protobuf::Message& m, std::string_view name);
// Element i of a repeated scalar field as a number; nullopt out of range.
std::optional<double> numberAt(const google::protobuf::Message& m, std::string_view name, int i);
// The elements of a repeated message field, in order; empty otherwise.
std::vector<const google::protobuf::Message*> messages(const google::protobuf::Message& m, std::string_view name);

// A whole number narrowed to 32 bits, saturating.
std::int32_t clamp32(std::int64_t v);

// The same readings by a field already found (nullptr: the type does not
// declare it), for readers that look their names up once per type.
using Field = const google::protobuf::FieldDescriptor*;
bool carries(const google::protobuf::Message& m, Field f);
std::optional<double> number(const google::protobuf::Message& m, Field f);
std::optional<std::int64_t> whole(const google::protobuf::Message& m, Field f);
std::optional<bool> boolean(const google::protobuf::Message& m, Field f);
std::optional<std::string> text(const google::protobuf::Message& m, Field f);
int size(const google::protobuf::Message& m, Field f);
std::optional<double> numberAt(const google::protobuf::Message& m, Field f, int i);
std::vector<const google::protobuf::Message*> messages(const google::protobuf::Message& m, Field f);

// The fields a reader uses, found by name once per record type. `names` is
// a list that lives as long as the cache (a constant array); the result has
// one entry per name, in order.
class FieldCache {
 public:
  const Field* find(const google::protobuf::Descriptor* type, const std::string_view* names, std::size_t count);
  template <std::size_t N>
  const Field* find(const google::protobuf::Message& m, const std::array<std::string_view, N>& names) {
    return find(m.GetDescriptor(), names.data(), N);
  }

 private:
  struct Entry {
    const google::protobuf::Descriptor* type;
    const std::string_view* names;
    std::vector<Field> fields;
  };
  // A handful of types and lists: a walk with the last hit first beats hashing.
  std::vector<Entry> entries_;
  std::size_t last_ = 0;
};

}  // namespace fl::fields
