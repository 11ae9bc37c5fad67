#pragma once
// Message bodies written in a scenario: types found by name, bodies parsed
// from text format (partial messages allowed), and which fields a body lists.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "scenario/Lexer.h"

namespace scenario {

// The fields a body lists, as written. A listed singular message field has
// the selection of its own sub-fields; a listed repeated field has one
// selection per element (a map: one per entry).
struct Selection {
  struct Entry {
    const google::protobuf::FieldDescriptor* field = nullptr;
    std::unique_ptr<Selection> nested;  // singular message fields
    std::vector<Selection> elements;    // repeated message fields and maps
  };
  std::vector<Entry> fields;  // in declaration order
  const Entry* find(const google::protobuf::FieldDescriptor* f) const;
};

struct Body {
  std::shared_ptr<google::protobuf::Message> message;
  std::shared_ptr<Selection> listed;
};

// A message type by its full name (`Module_pb.Name`, `Module_pb.Outer.Inner`);
// a name without a package is a host game message (`MsgX` is `host.MsgX`).
// nullptr when no linked module has it.
const google::protobuf::Descriptor* findMessageType(std::string_view name);

// Parses a text-format body into a new message of the type. bodyLine is the
// file line of the opening brace, for errors. Throws Malformed.
Body parseBody(const google::protobuf::Descriptor* type, std::string_view text, int bodyLine);

// Sets on target every field the body lists: scalars and sub-messages field
// by field, a listed repeated field (or map) replaced whole.
void applyListed(const google::protobuf::Message& from, const Selection& listed, google::protobuf::Message& target);

// One line of text format.
std::string textForm(const google::protobuf::Message& m);

// Hex digits to bytes, blanks ignored; throws Malformed.
std::string parseHex(std::string_view digits, int line);
std::string toHex(std::string_view bytes);

}  // namespace scenario
