#pragma once
// Every generated message type by its full name, listed when the program is
// built. Making a message by name through the index needs no descriptor: the
// first descriptor a process asks the generated pool for makes protobuf build
// the descriptors of descriptor.proto itself, which costs a fresh process
// more than every message its start-up sends. The index also lists each
// type's singular integer fields, so that setting one by name needs no
// descriptor either.
//
// The build takes out the registration of each generated file before main
// (cmake/DeferRegistration.cmake): a file is registered with the generated
// pool when it is first used, through a type's descriptor or reflection, or
// through the index, which holds each file's descriptor table. So a lookup
// by name in the generated pool goes through the index (`descriptor`,
// `file`): the pool alone knows only the files used so far.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/generated_message_reflection.h>
#include <google/protobuf/message.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace fl::msg {

// The entry under that key in entries sorted by it; nullptr when none.
template <auto Key, class Entry>
const Entry* findSorted(const Entry* entries, std::size_t count, std::string_view key) {
  const Entry* end = entries + count;
  const Entry* it =
      std::lower_bound(entries, end, key, [](const Entry& e, std::string_view k) { return e.*Key < k; });
  return it != end && it->*Key == key ? it : nullptr;
}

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
    return findSorted<&IndexedField::name>(fields, fieldCount, fieldName);
  }
};

// A type under the name std::type_info gives its class.
struct IndexedClass {
  std::string_view typeName;
  const IndexedType* type;
};

// A generated file and the table protobuf registers its descriptors from;
// nullptr when this protobuf's generated code declares none (the file is then
// registered before main, as protobuf does by itself).
struct IndexedFile {
  std::string_view name;  // "TaskSystem_pb.proto"
  const google::protobuf::internal::DescriptorTable* table;
};

// The types of one message library, sorted by name, and its files. Each library's generated
// index defines one; it joins the list when the program (or the library)
// loads, and the list is only read after that, as protobuf's own registry of
// generated files is.
class IndexedLibrary {
 public:
  // classes lists the same count of types, sorted by their class's name.
  IndexedLibrary(const IndexedType* types, std::size_t count, const IndexedClass* classes, const IndexedFile* files,
                 std::size_t fileCount)
      : types_(types), count_(count), classes_(classes), files_(files), fileCount_(fileCount), next_(head()) {
    head() = this;
  }
  IndexedLibrary(const IndexedLibrary&) = delete;
  IndexedLibrary& operator=(const IndexedLibrary&) = delete;

  // The default instance of the type of that full name; nullptr when no
  // library lists it (a map entry, or a type that is not built).
  static const google::protobuf::Message* find(std::string_view fullName) {
    for (const IndexedLibrary* lib = head(); lib; lib = lib->next_)
      if (const IndexedType* t = findSorted<&IndexedType::name>(lib->types_, lib->count_, fullName))
        return t->prototype();
    return nullptr;
  }

  // The entry of the message's own type; nullptr when no library lists it.
  static const IndexedType* typeOf(const google::protobuf::Message& m) {
    const std::string_view typeName = typeid(m).name();
    for (const IndexedLibrary* lib = head(); lib; lib = lib->next_)
      if (const IndexedClass* c = findSorted<&IndexedClass::typeName>(lib->classes_, lib->count_, typeName))
        return c->type;
    return nullptr;
  }

  // True when a library holds the generated file of that name
  // ("TaskSystem_pb.proto").
  static bool holdsFile(std::string_view fileName) { return fileEntry(fileName) != nullptr; }

  // The descriptors of that file, built with what it imports registered;
  // nullptr when no library holds it. What a type's first use would do.
  static const google::protobuf::FileDescriptor* file(std::string_view fileName) {
    const IndexedFile* f = fileEntry(fileName);
    if (!f) return nullptr;
    if (f->table) google::protobuf::internal::AssignDescriptors(f->table);
    return google::protobuf::DescriptorPool::generated_pool()->FindFileByName(std::string(fileName));
  }

  // The descriptor of the message type of that full name, building only its
  // own file: a listed type through its prototype, a map entry through the
  // type that holds it. A type no library lists (a file generated outside
  // the libraries) is left to the generated pool; nullptr when none has it.
  static const google::protobuf::Descriptor* descriptor(std::string_view fullName) {
    if (const google::protobuf::Message* proto = find(fullName)) return proto->GetDescriptor();
    for (std::string_view outer = fullName; !outer.empty();) {
      const std::size_t dot = outer.rfind('.');
      if (dot == std::string_view::npos) break;
      outer = outer.substr(0, dot);
      if (const google::protobuf::Message* proto = find(outer)) {
        (void)proto->GetDescriptor();
        break;
      }
    }
    return google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(std::string(fullName));
  }

  // The files whose descriptors reflection has asked for so far (their
  // imports are built with them), in library order: what the benchmarks and
  // the tests name when a step paid for building them. A flag a file at a
  // time, so that looking costs next to nothing beside what it looks for.
  static std::vector<std::string_view> filesBuilt() {
    std::vector<std::string_view> built;
    for (const IndexedLibrary* lib = head(); lib; lib = lib->next_)
      for (std::size_t i = 0; i < lib->fileCount_; ++i) {
        const IndexedFile& f = lib->files_[i];
        const bool assigned = f.table ? f.table->is_initialized
                                      : google::protobuf::DescriptorPool::generated_pool()->InternalIsFileLoaded(
                                            std::string(f.name));
        if (assigned) built.push_back(f.name);
      }
    return built;
  }

  // Builds the descriptors of every file the libraries hold, for what walks
  // every generated file (checks over every message).
  static void buildEveryFile() {
    for (const IndexedLibrary* lib = head(); lib; lib = lib->next_)
      for (std::size_t i = 0; i < lib->fileCount_; ++i)
        if (lib->files_[i].table) google::protobuf::internal::AssignDescriptors(lib->files_[i].table);
  }

 private:
  static const IndexedFile* fileEntry(std::string_view fileName) {
    for (const IndexedLibrary* lib = head(); lib; lib = lib->next_)
      for (std::size_t i = 0; i < lib->fileCount_; ++i)
        if (lib->files_[i].name == fileName) return &lib->files_[i];
    return nullptr;
  }

  static const IndexedLibrary*& head() {
    static const IndexedLibrary* first = nullptr;
    return first;
  }

  const IndexedType* types_;
  std::size_t count_;
  const IndexedClass* classes_;
  const IndexedFile* files_;
  std::size_t fileCount_;
  const IndexedLibrary* next_;
};

// The prototype function an index lists for the type T.
template <class T>
const google::protobuf::Message* prototypeOf() {
  return &T::default_instance();
}

}  // namespace fl::msg
