#pragma once
// Every generated message type by its full name, listed when the program is
// built. Making a message by name through the index needs no descriptor: the
// first descriptor a process asks the generated pool for makes protobuf build
// the descriptors of descriptor.proto itself, which costs a fresh process
// more than every message its start-up sends. The index also lists each
// type's singular integer fields, so that setting one by name needs no
// descriptor either.
#include <google/protobuf/message.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <typeinfo>

namespace fl::msg {

// The declared type of an integer field, which fixes how its value is
// narrowed; all four are varints on the wire.
enum class IntKind : std::uint8_t { kINT32, kINT64, kUINT32, kUINT64 };

struct IndexedField {
  std::string_view name;
  int number;
  IntKind kind;
};

struct IndexedType {
  std::string_view name;  // "Package.Message", nested "Package.Outer.Inner"
  const google::protobuf::Message* (*prototype)();
  const IndexedField* fields;  // the singular integer fields, sorted by name
  std::size_t fieldCount;

  // The singular integer field of that name; nullptr for any other field.
  const IndexedField* field(std::string_view fieldName) const {
    const IndexedField* end = fields + fieldCount;
    const IndexedField* it = std::lower_bound(
        fields, end, fieldName, [](const IndexedField& f, std::string_view n) { return f.name < n; });
    return it != end && it->name == fieldName ? it : nullptr;
  }
};

// A type under the name std::type_info gives its class.
struct IndexedClass {
  std::string_view typeName;
  const IndexedType* type;
};

// The types of one message library, sorted by name, and its files. Each library's generated
// index defines one; it joins the list when the program (or the library)
// loads, and the list is only read after that, as protobuf's own registry of
// generated files is.
class IndexedLibrary {
 public:
  // classes lists the same count of types, sorted by their class's name.
  IndexedLibrary(const IndexedType* types, std::size_t count, const IndexedClass* classes, const char* const* files,
                 std::size_t fileCount)
      : types_(types), count_(count), classes_(classes), files_(files), fileCount_(fileCount), next_(head()) {
    head() = this;
  }
  IndexedLibrary(const IndexedLibrary&) = delete;
  IndexedLibrary& operator=(const IndexedLibrary&) = delete;

  // The default instance of the type of that full name; nullptr when no
  // library lists it (a map entry, or a type that is not built).
  static const google::protobuf::Message* find(std::string_view fullName) {
    for (const IndexedLibrary* lib = head(); lib; lib = lib->next_) {
      const IndexedType* end = lib->types_ + lib->count_;
      const IndexedType* it = std::lower_bound(lib->types_, end, fullName,
                                               [](const IndexedType& t, std::string_view n) { return t.name < n; });
      if (it != end && it->name == fullName) return it->prototype();
    }
    return nullptr;
  }

  // The entry of the message's own type; nullptr when no library lists it.
  static const IndexedType* typeOf(const google::protobuf::Message& m) {
    const std::string_view typeName = typeid(m).name();
    for (const IndexedLibrary* lib = head(); lib; lib = lib->next_) {
      const IndexedClass* end = lib->classes_ + lib->count_;
      const IndexedClass* it = std::lower_bound(
          lib->classes_, end, typeName, [](const IndexedClass& c, std::string_view n) { return c.typeName < n; });
      if (it != end && it->typeName == typeName) return it->type;
    }
    return nullptr;
  }

  // True when a library holds the generated file of that name
  // ("TaskSystem_pb.proto").
  static bool holdsFile(std::string_view fileName) {
    for (const IndexedLibrary* lib = head(); lib; lib = lib->next_)
      for (std::size_t i = 0; i < lib->fileCount_; ++i)
        if (lib->files_[i] == fileName) return true;
    return false;
  }

 private:
  static const IndexedLibrary*& head() {
    static const IndexedLibrary* first = nullptr;
    return first;
  }

  const IndexedType* types_;
  std::size_t count_;
  const IndexedClass* classes_;
  const char* const* files_;
  std::size_t fileCount_;
  const IndexedLibrary* next_;
};

// The prototype function an index lists for the type T.
template <class T>
const google::protobuf::Message* prototypeOf() {
  return &T::default_instance();
}

}  // namespace fl::msg
