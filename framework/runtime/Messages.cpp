#include "framework/runtime/Messages.h"

#include <google/protobuf/descriptor.h>

#include <string>

#include "protocol/MessageIndex.h"

namespace fl::msg {

using google::protobuf::Descriptor;
using google::protobuf::DescriptorPool;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::MessageFactory;

bool moduleBuilt(std::string_view module) {
  std::string file(module);
  file += ".proto";
  // Every generated file is in a library's index (a test holds it to that).
  return IndexedLibrary::holdsFile(file);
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
