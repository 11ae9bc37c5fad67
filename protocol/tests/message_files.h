#pragma once
// The generated files linked into a test binary, found through the generated
// descriptor pool, so that checks over "every message" cover modules added
// later without a list to keep.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor_database.h>

#include <algorithm>
#include <string>
#include <vector>

#include "protocol/MessageIndex.h"

namespace wire {

inline bool IsModuleFile(const std::string& name) {
  const std::string tail = "_pb.proto";
  return name.size() > tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0 &&
         name.find('/') == std::string::npos;
}

// Every file generated into this binary but the library's own; only_modules
// keeps the protocol's message modules. The message libraries register their
// files on first use, so they are all built first; a file generated outside
// them is registered before main and found as well.
inline std::vector<const google::protobuf::FileDescriptor*> GeneratedFiles(bool only_modules) {
  fl::msg::IndexedLibrary::buildEveryFile();
  std::vector<std::string> names;
  google::protobuf::DescriptorPool::internal_generated_database()->FindAllFileNames(&names);
  std::sort(names.begin(), names.end());
  std::vector<const google::protobuf::FileDescriptor*> files;
  for (const auto& n : names) {
    if (n.rfind("google/", 0) == 0) continue;
    if (only_modules && !IsModuleFile(n)) continue;
    if (const auto* f = google::protobuf::DescriptorPool::generated_pool()->FindFileByName(n)) files.push_back(f);
  }
  return files;
}

inline std::vector<const google::protobuf::FileDescriptor*> ModuleFiles() { return GeneratedFiles(true); }

inline void AddWithNested(const google::protobuf::Descriptor* d, std::vector<const google::protobuf::Descriptor*>& out) {
  out.push_back(d);
  for (int i = 0; i < d->nested_type_count(); ++i) AddWithNested(d->nested_type(i), out);
}

inline std::vector<const google::protobuf::Descriptor*> Messages(bool only_modules) {
  std::vector<const google::protobuf::Descriptor*> out;
  for (const auto* f : GeneratedFiles(only_modules)) {
    for (int i = 0; i < f->message_type_count(); ++i) AddWithNested(f->message_type(i), out);
  }
  return out;
}

inline std::vector<const google::protobuf::Descriptor*> ModuleMessages() { return Messages(true); }

}  // namespace wire
