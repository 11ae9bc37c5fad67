#include "framework/runtime/Messages.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/io/coded_stream.h>

#include <string>

#include "protocol/MessageIndex.h"

namespace fl::msg {

using google::protobuf::Descriptor;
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
  // What the index lacks (a map entry) comes from the pool, once the index
  // has had the file that holds it registered.
  const Descriptor* d = IndexedLibrary::descriptor(fullName);
  if (!d) return nullptr;
  const Message* proto = MessageFactory::generated_factory()->GetPrototype(d);
  return proto ? std::unique_ptr<Message>(proto->New()) : nullptr;
}

std::optional<int> enumNumber(std::string_view fullName) {
  const std::size_t dot = fullName.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  // The pool finds a value by name only in a file already built: the
  // module's file is built first.
  std::string file(fullName.substr(0, dot));
  file += ".proto";
  if (!IndexedLibrary::file(file)) return std::nullopt;
  const auto* v = google::protobuf::DescriptorPool::generated_pool()->FindEnumValueByName(std::string(fullName));
  if (!v) return std::nullopt;
  return v->number();
}

namespace {

const FieldDescriptor* singular(const Message& m, const std::string& field) {
  const FieldDescriptor* f = m.GetDescriptor()->FindFieldByName(field);
  return f && !f->is_repeated() ? f : nullptr;
}

// Sets the field as reflection would, narrowing the value to the field's
// type, by merging its encoding: merging a singular field replaces it. The
// merge is partial, as a set is: the message may lack required fields yet.
bool setByEncoding(Message& m, const IndexedField& f, std::int64_t value) {
  std::uint64_t bits = 0;
  switch (f.kind) {
    case IntKind::kINT32:  // a negative int32 goes on the wire sign-extended
      bits = static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int32_t>(value)));
      break;
    case IntKind::kUINT32:
      bits = static_cast<std::uint32_t>(value);
      break;
    case IntKind::kINT64:
    case IntKind::kUINT64:
      bits = static_cast<std::uint64_t>(value);
      break;
  }
  using google::protobuf::io::CodedOutputStream;
  std::uint8_t bytes[20];  // a tag and a value, ten bytes each at most
  std::uint8_t* end = CodedOutputStream::WriteVarint32ToArray(static_cast<std::uint32_t>(f.number) << 3, bytes);
  end = CodedOutputStream::WriteVarint64ToArray(bits, end);
  google::protobuf::io::CodedInputStream in(bytes, static_cast<int>(end - bytes));
  return m.MergePartialFromCodedStream(&in);
}

}  // namespace

bool setInt(Message& m, const std::string& field, std::int64_t value) {
  // A first request would otherwise build the descriptors of its file and of
  // every file it imports, on top of the pool's own first-use cost.
  if (const IndexedType* type = IndexedLibrary::typeOf(m))
    if (const IndexedField* f = type->field(field)) return setByEncoding(m, *f, value);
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
