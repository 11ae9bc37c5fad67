#include "framework/runtime/Messages.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor_database.h>

#include <algorithm>
#include <string>
#include <vector>

#include "protocol/MessageIndex.h"

namespace fl::msg {

using google::protobuf::Descriptor;
using google::protobuf::DescriptorPool;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::MessageFactory;

namespace {
// The message files linked into this program, sorted; empty when the
// generated database cannot list them. Listing them builds no descriptor,
// which asking the pool for a file would do: start-up asks for dozens of
// modules and should not pay for building every one of them.
const std::vector<std::string>& linkedFiles() {
  static const std::vector<std::string> files = [] {
    std::vector<std::string> names;
    if (!DescriptorPool::internal_generated_database()->FindAllFileNames(&names)) names.clear();
    std::sort(names.begin(), names.end());
    return names;
  }();
  return files;
}
}  // namespace

bool moduleBuilt(std::string_view module) {
  std::string file(module);
  file += ".proto";
  if (IndexedLibrary::holdsFile(file)) return true;
  const std::vector<std::string>& linked = linkedFiles();
  if (linked.empty()) return DescriptorPool::generated_pool()->FindFileByName(file) != nullptr;
  return std::binary_search(linked.begin(), linked.end(), file);
}

std::unique_ptr<Message> make(const std::string& fullName) {
  if (const Message* proto = IndexedLibrary::find(fullName)) return std::unique_ptr<Message>(proto->New());
  const Descriptor* d = DescriptorPool::generated_pool()->FindMessageTypeByName(fullName);
  if (!d) return nullptr;
  const Message* proto = MessageFactory::generated_factory()->GetPrototype(d);
  return proto ? std::unique_ptr<Message>(proto->New()) : nullptr;
}

namespace {

const FieldDescriptor* singular(const Message& m, const std::string& field) {
  const FieldDescriptor* f = m.GetDescriptor()->FindFieldByName(field);
  return f && !f->is_repeated() ? f : nullptr;
}

}  // namespace

bool setInt(Message& m, const std::string& field, std::int64_t value) {
  const FieldDescriptor* f = singular(m, field);
  if (!f) return false;
  const auto* r = m.GetReflection();
  switch (f->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
      r->SetInt32(&m, f, static_cast<std::int32_t>(value));
      return true;
    case FieldDescriptor::CPPTYPE_INT64:
      r->SetInt64(&m, f, value);
      return true;
    case FieldDescriptor::CPPTYPE_UINT32:
      r->SetUInt32(&m, f, static_cast<std::uint32_t>(value));
      return true;
    case FieldDescriptor::CPPTYPE_UINT64:
      r->SetUInt64(&m, f, static_cast<std::uint64_t>(value));
      return true;
    case FieldDescriptor::CPPTYPE_ENUM:
      r->SetEnumValue(&m, f, static_cast<int>(value));
      return true;
    default:
      return false;
  }
}

}  // namespace fl::msg
