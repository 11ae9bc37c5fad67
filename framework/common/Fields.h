#pragma once
// Reading records by field name, so that a protocol message of any type, or a
// plain record built by a caller, serves wherever the same names are used.
// Reading by name asks for the record's descriptor, and the first descriptor
// of a file builds those of the whole file and of what it imports; a reader
// that knows a record's generated type reads the same names through its
// accessors instead (`Typed`, at the end), with the same results.
#include <array>
#include <concepts>
#include <limits>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <google/protobuf/message.h>

#include "base/Numbers.h"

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

// A whole number narrowed to 32 bits, saturating. Inline: the reward
// reading narrows every field of every record it writes.
inline std::int32_t clamp32(std::int64_t v) {
  if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(v);
}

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

// --- one field, by name or by its accessors

// A field named once for both ways of reading it: by its name, and through
// the accessors protoc writes for it in a generated type that declares it.
// FL_FIELD(dollId, dollid) declares the tag `dollId` (of type dollId_t) of
// the field named "dollId", whose accessors are dollid(), has_dollid(), ...
#define FL_FIELD(fieldName, accessor)                                                       \
  struct fieldName##_t {                                                                    \
    static constexpr std::string_view name = #fieldName;                                    \
    template <class M>                                                                      \
    static constexpr bool declaredBy = requires(const M& m) { m.accessor(); };              \
    template <class M>                                                                      \
    static constexpr bool repeatedIn = requires(const M& m) { m.accessor##_size(); };       \
    template <class M>                                                                      \
    static decltype(auto) get(const M& m) {                                                 \
      return m.accessor();                                                                  \
    }                                                                                       \
    template <class M>                                                                      \
    static decltype(auto) at(const M& m, int i) {                                           \
      return m.accessor(i);                                                                 \
    }                                                                                       \
    template <class M>                                                                      \
    static bool has(const M& m) {                                                           \
      return m.has_##accessor();                                                            \
    }                                                                                       \
    template <class M>                                                                      \
    static int size(const M& m) {                                                           \
      return m.accessor##_size();                                                           \
    }                                                                                       \
  };                                                                                        \
  inline constexpr fieldName##_t fieldName {}

namespace typed {

// A value as reading by name takes it: a number as it is, a bool as 1 or 0,
// a text read as a number; nullopt for a record.
template <class V>
std::optional<double> scalar(const V& v) {
  if constexpr (std::is_same_v<V, bool>)
    return v ? 1 : 0;
  else if constexpr (std::is_enum_v<V>)
    return static_cast<int>(v);
  else if constexpr (std::is_arithmetic_v<V>)
    return static_cast<double>(v);
  else if constexpr (std::is_same_v<V, std::string>)
    return toNumber(v);
  else
    return std::nullopt;
}

template <class V>
std::optional<std::int64_t> whole(const V& v) {
  if constexpr (std::is_same_v<V, std::int32_t> || std::is_same_v<V, std::uint32_t> ||
                std::is_same_v<V, std::int64_t>)
    return v;
  else if constexpr (std::is_same_v<V, std::uint64_t>)
    return v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
               ? std::nullopt
               : std::optional<std::int64_t>(static_cast<std::int64_t>(v));
  else
    return toInteger<std::int64_t>(scalar(v));
}

template <class V>
std::optional<bool> boolean(const V& v) {
  if constexpr (std::is_same_v<V, bool>) {
    return v;
  } else {
    auto n = scalar(v);
    if (!n) return std::nullopt;
    return *n != 0;
  }
}

template <class V>
std::optional<std::string> text(const V& v) {
  if constexpr (std::is_same_v<V, std::string>) {
    return v;
  } else if constexpr (std::is_base_of_v<google::protobuf::Message, V>) {
    return std::nullopt;
  } else if constexpr (std::is_same_v<V, std::int64_t> || std::is_same_v<V, std::uint64_t>) {
    return std::to_string(v);  // a double keeps only 53 bits
  } else {
    auto n = scalar(v);
    if (!n) return std::nullopt;
    return numberToText(*n);
  }
}

}  // namespace typed

// A record of a generated type read through its accessors: each reading
// gives what the reading of the same name gives, and no descriptor is asked
// for. A field the type does not declare reads as undeclared.
template <class M>
class Typed {
 public:
  explicit Typed(const M& m) : m_(m) {}
  const M& message() const { return m_; }

  template <class F>
  bool carries(F) const {
    if constexpr (!F::template declaredBy<M>)
      return false;
    else if constexpr (F::template repeatedIn<M>)
      return F::size(m_) > 0;
    else
      return F::has(m_);
  }
  template <class F>
  std::optional<double> number(F) const {
    if constexpr (singular<F>()) return typed::scalar(F::get(m_));
    return std::nullopt;
  }
  template <class F>
  std::optional<std::int64_t> whole(F) const {
    if constexpr (singular<F>()) return typed::whole(F::get(m_));
    return std::nullopt;
  }
  template <class F>
  std::optional<bool> boolean(F) const {
    if constexpr (singular<F>()) return typed::boolean(F::get(m_));
    return std::nullopt;
  }
  template <class F>
  std::optional<std::string> text(F) const {
    if constexpr (singular<F>()) return typed::text(F::get(m_));
    return std::nullopt;
  }
  template <class F>
  int size(F) const {
    if constexpr (F::template declaredBy<M> && F::template repeatedIn<M>) return F::size(m_);
    return 0;
  }
  template <class F>
  std::optional<double> numberAt(F, int i) const {
    if constexpr (F::template declaredBy<M> && F::template repeatedIn<M>) {
      if (i < 0 || i >= F::size(m_)) return std::nullopt;
      return typed::scalar(F::at(m_, i));
    }
    return std::nullopt;
  }
  // Each record a record field holds, in order, to `each`: the one a
  // singular field holds when set, every element of a list.
  template <class F, class Each>
  void eachRecord(F, Each&& each) const {
    if constexpr (F::template declaredBy<M>) {
      using Held = std::decay_t<decltype(F::get(m_))>;
      if constexpr (std::is_base_of_v<google::protobuf::Message, Held>) {
        if (F::has(m_)) each(F::get(m_));
      } else if constexpr (F::template repeatedIn<M>) {
        using Element = std::decay_t<decltype(F::at(m_, 0))>;
        if constexpr (std::is_base_of_v<google::protobuf::Message, Element>)
          for (const Element& e : F::get(m_)) each(e);
      }
    }
  }

 private:
  template <class F>
  static constexpr bool singular() {
    return F::template declaredBy<M> && !F::template repeatedIn<M>;
  }
  const M& m_;
};

// The same readings by name, for a record of any type: `Fields` are the tags
// of every field the reader uses, found once per record type through the cache.
template <auto... Fields>
class ByName {
 public:
  ByName(const google::protobuf::Message& m, FieldCache& cache) : m_(m), found_(cache.find(m, kNames)) {}

  template <class F>
  bool carries(F) const { return fields::carries(m_, field<F>()); }
  template <class F>
  std::optional<double> number(F) const { return fields::number(m_, field<F>()); }
  template <class F>
  std::optional<std::int64_t> whole(F) const { return fields::whole(m_, field<F>()); }
  template <class F>
  std::optional<bool> boolean(F) const { return fields::boolean(m_, field<F>()); }
  template <class F>
  std::optional<std::string> text(F) const { return fields::text(m_, field<F>()); }
  template <class F>
  int size(F) const { return fields::size(m_, field<F>()); }
  template <class F>
  std::optional<double> numberAt(F, int i) const { return fields::numberAt(m_, field<F>(), i); }
  template <class F, class Each>
  void eachRecord(F, Each&& each) const {
    for (const google::protobuf::Message* r : fields::messages(m_, field<F>())) each(*r);
  }

 private:
  static constexpr std::array<std::string_view, sizeof...(Fields)> kNames{decltype(Fields)::name...};
  template <class F>
  Field field() const {
    constexpr std::size_t at = indexOf<F>();
    static_assert(at < sizeof...(Fields), "the reader's list names every field it reads");
    return found_[at];
  }
  template <class F>
  static constexpr std::size_t indexOf() {
    std::size_t i = 0;
    (void)((std::is_same_v<F, std::remove_cv_t<decltype(Fields)>> ? true : (++i, false)) || ...);
    return i;
  }

  const google::protobuf::Message& m_;
  const Field* found_;
};

}  // namespace fl::fields
