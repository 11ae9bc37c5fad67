/*
 * Turns the text between a body's braces into a protobuf message plus a record of which fields
 * were written, and later lays just those fields over another message. A type found by name goes
 * to the parser, whose location tree is walked beside the parsed message to build the selection.
 * The selection then steers the copy, recursing into singular sub-messages. Errors surface as
 * Malformed carrying a scenario file line. The remaining helpers print a message on one line and
 * convert between bytes and hex.
 */
#include "scenario/Messages.h"

#include <google/protobuf/io/tokenizer.h>
#include <google/protobuf/text_format.h>

#include "protocol/MessageIndex.h"

namespace scenario {

namespace pb = google::protobuf;

// Matches by descriptor address. The result points into fields, so it dangles once that vector
// grows or is destroyed.
const Selection::Entry* Selection::find(const pb::FieldDescriptor* f) const {
  for (const auto& e : fields)
    if (e.field == f) return &e;
  return nullptr;
}

const pb::Descriptor* findMessageType(std::string_view name) {
  if (name.empty()) return nullptr;
  std::string full(name);
  // One dot anywhere stops the prefix: Outer.Inner is looked up as written, not under host.
  if (full.find('.') == std::string::npos) full = "host." + full;
  // Through the index: the generated pool knows only the files used so far.
  return fl::msg::IndexedLibrary::descriptor(full);
}

namespace {

class Collector final : public pb::io::ErrorCollector {
 public:
  explicit Collector(int bodyLine) : bodyLine_(bodyLine) {}
  void AddError(int line, pb::io::ColumnNumber column, const std::string& message) override {
    // The stored text is never empty, since the column suffix is always appended, so emptiness can
    // stand for no error yet.
    if (!first_.empty()) return;
    // Line 0 of the body is the line of its opening brace.
    line_ = bodyLine_ + (line < 0 ? 0 : line);
    first_ = message + " (column " + std::to_string(column + 1) + ")";
  }
  void AddWarning(int, pb::io::ColumnNumber, const std::string&) override {}
  bool failed() const { return !first_.empty(); }
  int line() const { return line_; }
  const std::string& message() const { return first_; }

 private:
  int bodyLine_;
  int line_ = 0;
  std::string first_;
};

// Asks where the field was written rather than whether it is set, so a scalar spelled out with its
// default value, such as 0, still counts. Index -1 addresses a singular field, 0 the first
// occurrence of a repeated one.
bool isListed(const pb::TextFormat::ParseInfoTree& tree, const pb::FieldDescriptor* f) {
  return tree.GetLocation(f, f->is_repeated() ? 0 : -1).line >= 0;
}

Selection select(const pb::Descriptor* type, const pb::TextFormat::ParseInfoTree* tree, const pb::Message& m) {
  Selection sel;
  if (!tree) return sel;
  const pb::Reflection* r = m.GetReflection();
  for (int i = 0; i < type->field_count(); ++i) {
    const pb::FieldDescriptor* f = type->field(i);
    if (!isListed(*tree, f)) continue;
    Selection::Entry e;
    e.field = f;
    if (f->cpp_type() == pb::FieldDescriptor::CPPTYPE_MESSAGE) {
      if (f->is_repeated()) {
        int n = r->FieldSize(m, f);
        for (int k = 0; k < n; ++k)
          e.elements.push_back(select(f->message_type(), tree->GetTreeForNested(f, k), r->GetRepeatedMessage(m, f, k)));
      } else {
        // An empty sub-message still gets a non-null selection with no fields, which lets
        // applyListed make the sub-record present without changing its contents.
        e.nested = std::make_unique<Selection>(select(f->message_type(), tree->GetTreeForNested(f, -1), r->GetMessage(m, f)));
      }
    }
    sel.fields.push_back(std::move(e));
  }
  return sel;
}

}  // namespace

Body parseBody(const pb::Descriptor* type, std::string_view text, int bodyLine) {
  // The generated factory yields null for a descriptor from another pool. The type itself must not
  // be null, as even the error message reads its name.
  const pb::Message* prototype = pb::MessageFactory::generated_factory()->GetPrototype(type);
  if (!prototype) throw Malformed(bodyLine, "no message type " + type->full_name());
  Body out;
  out.message.reset(prototype->New());
  pb::TextFormat::ParseInfoTree tree;
  Collector errors(bodyLine);
  pb::TextFormat::Parser parser;
  // Lets a body omit required fields, which would otherwise fail the parse.
  parser.AllowPartialMessage(true);
  parser.RecordErrorsTo(&errors);
  parser.WriteLocationsTo(&tree);
  if (!parser.ParseFromString(std::string(text), out.message.get())) {
    if (errors.failed()) throw Malformed(errors.line(), "bad " + type->full_name() + " body: " + errors.message());
    throw Malformed(bodyLine, "bad " + type->full_name() + " body");
  }
  // The selection holds descriptor pointers and nothing from the location tree, so it may outlive
  // this call.
  out.listed = std::make_shared<Selection>(select(type, &tree, *out.message));
  return out;
}

// The two messages must be distinct: a list is cleared in target before its size is read from the
// source.
void applyListed(const pb::Message& from, const Selection& listed, pb::Message& target) {
  const pb::Reflection* rf = from.GetReflection();
  const pb::Reflection* rt = target.GetReflection();
  for (const auto& e : listed.fields) {
    const pb::FieldDescriptor* f = e.field;
    // Reflection must not be given a field of another message type, so such entries are passed
    // over.
    if (f->containing_type() != target.GetDescriptor()) continue;
    if (f->is_repeated()) {
      // Without the clear, the adds below would append: 7 over a target holding 1 and 2 would give
      // 1, 2, 7.
      rt->ClearField(&target, f);
      int n = rf->FieldSize(from, f);
      for (int k = 0; k < n; ++k) {
        switch (f->cpp_type()) {
          case pb::FieldDescriptor::CPPTYPE_INT32: rt->AddInt32(&target, f, rf->GetRepeatedInt32(from, f, k)); break;
          case pb::FieldDescriptor::CPPTYPE_INT64: rt->AddInt64(&target, f, rf->GetRepeatedInt64(from, f, k)); break;
          case pb::FieldDescriptor::CPPTYPE_UINT32: rt->AddUInt32(&target, f, rf->GetRepeatedUInt32(from, f, k)); break;
          case pb::FieldDescriptor::CPPTYPE_UINT64: rt->AddUInt64(&target, f, rf->GetRepeatedUInt64(from, f, k)); break;
          case pb::FieldDescriptor::CPPTYPE_DOUBLE: rt->AddDouble(&target, f, rf->GetRepeatedDouble(from, f, k)); break;
          case pb::FieldDescriptor::CPPTYPE_FLOAT: rt->AddFloat(&target, f, rf->GetRepeatedFloat(from, f, k)); break;
          case pb::FieldDescriptor::CPPTYPE_BOOL: rt->AddBool(&target, f, rf->GetRepeatedBool(from, f, k)); break;
          case pb::FieldDescriptor::CPPTYPE_ENUM: rt->AddEnumValue(&target, f, rf->GetRepeatedEnumValue(from, f, k)); break;
          case pb::FieldDescriptor::CPPTYPE_STRING: rt->AddString(&target, f, rf->GetRepeatedString(from, f, k)); break;
          case pb::FieldDescriptor::CPPTYPE_MESSAGE: rt->AddMessage(&target, f)->CopyFrom(rf->GetRepeatedMessage(from, f, k)); break;
        }
      }
      continue;
    }
    switch (f->cpp_type()) {
      case pb::FieldDescriptor::CPPTYPE_INT32: rt->SetInt32(&target, f, rf->GetInt32(from, f)); break;
      case pb::FieldDescriptor::CPPTYPE_INT64: rt->SetInt64(&target, f, rf->GetInt64(from, f)); break;
      case pb::FieldDescriptor::CPPTYPE_UINT32: rt->SetUInt32(&target, f, rf->GetUInt32(from, f)); break;
      case pb::FieldDescriptor::CPPTYPE_UINT64: rt->SetUInt64(&target, f, rf->GetUInt64(from, f)); break;
      case pb::FieldDescriptor::CPPTYPE_DOUBLE: rt->SetDouble(&target, f, rf->GetDouble(from, f)); break;
      case pb::FieldDescriptor::CPPTYPE_FLOAT: rt->SetFloat(&target, f, rf->GetFloat(from, f)); break;
      case pb::FieldDescriptor::CPPTYPE_BOOL: rt->SetBool(&target, f, rf->GetBool(from, f)); break;
      case pb::FieldDescriptor::CPPTYPE_ENUM: rt->SetEnumValue(&target, f, rf->GetEnumValue(from, f)); break;
      case pb::FieldDescriptor::CPPTYPE_STRING: rt->SetString(&target, f, rf->GetString(from, f)); break;
      case pb::FieldDescriptor::CPPTYPE_MESSAGE:
        // Listed sub-fields update the sub-record; the rest of it stays.
        if (e.nested) applyListed(rf->GetMessage(from, f), *e.nested, *rt->MutableMessage(&target, f));
        break;
    }
  }
}

std::string textForm(const pb::Message& m) {
  pb::TextFormat::Printer printer;
  printer.SetSingleLineMode(true);
  printer.SetUseUtf8StringEscaping(true);
  std::string out;
  printer.PrintToString(m, &out);
  while (!out.empty() && out.back() == ' ') out.pop_back();
  // Single-line printing leaves a blank after the last field.
  return out;
}

std::string parseHex(std::string_view digits, int line) {
  std::string out;
  // The high digit awaiting its partner, or -1 between bytes. Blanks leave it alone, so a pair may
  // be split by one.
  int hi = -1;
  for (char c : digits) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
    int v = -1;
    if (c >= '0' && c <= '9') v = c - '0';
    else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    if (v < 0) throw Malformed(line, std::string("not a hex digit: '") + c + "'");
    if (hi < 0) {
      hi = v;
    } else {
      // For 4f, 4 * 16 + 15 gives byte 79.
      out += static_cast<char>(hi * 16 + v);
      hi = -1;
    }
  }
  if (hi >= 0) throw Malformed(line, "odd number of hex digits");
  return out;
}

std::string toHex(std::string_view bytes) {
  static const char* kDigits = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i) out += ' ';
    // A plain char may be negative, which would index before the digit table; as unsigned, 0xaf
    // splits into 10 and 15.
    auto b = static_cast<unsigned char>(bytes[i]);
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

}  // namespace scenario
