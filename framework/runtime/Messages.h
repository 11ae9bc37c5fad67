#pragma once
// Protocol messages reached by name: the message modules that modules load by
// name, and the start-up requests of features the runtime does not include
// (the task and alliance requests), made through the message index
// (protocol/MessageIndex.h) without a descriptor. A module that is not built
// is absent, not a build break. Fields are read by name with
// framework/common/Fields.h.
#include <google/protobuf/message.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace fl::msg {

// True when the message module (e.g. "PetTrial_pb") is linked into this program.
bool moduleBuilt(std::string_view module);

// An empty message of the type "Module_pb.Name" (nested: "Module_pb.Outer.Inner");
// nullptr when the type is not built into this program.
std::unique_ptr<google::protobuf::Message> make(const std::string& fullName);

// The number of the enum value of that full name ("OP_League_pb.OPCODE_..."),
// from the module its package names; nullopt when that module is not built
// or has no such value.
std::optional<int> enumNumber(std::string_view fullName);

// Sets a singular integer field; false when the type has no such field.
bool setInt(google::protobuf::Message& m, const std::string& field, std::int64_t value);

}  // namespace fl::msg
