#pragma once
// Every generated message type by its full name, listed when the program is
// built. Making a message by name through the index needs no descriptor: the
// first descriptor a process asks the generated pool for makes protobuf build
// the descriptors of descriptor.proto itself, which costs a fresh process
// more than every message its start-up sends.
#include <google/protobuf/message.h>

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace fl::msg {

struct IndexedType {
  std::string_view name;  // "Package.Message", nested "Package.Outer.Inner"
  const google::protobuf::Message* (*prototype)();
};

// The types of one message library, sorted by name, and its files. Each library's generated
// index defines one; it joins the list when the program (or the library)
// loads, and the list is only read after that, as protobuf's own registry of
// generated files is.
class IndexedLibrary {
 public:
  IndexedLibrary(const IndexedType* types, std::size_t count, const char* const* files, std::size_t fileCount)
      : types_(types), count_(count), files_(files), fileCount_(fileCount), next_(head()) {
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
