// The mine transport's opcode list names opcodes the registry also holds.
#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "OP_TransportMine_pb.pb.h"
#include "OP_pb.pb.h"

namespace {

// Reads the transport opcode enum through its descriptor and checks its layout and its agreement
// with the main registry. Requests stand at even positions with odd numbers, and their answers
// follow with the next number.
TEST(TransportOpcodeList, CouplesFromTwoHundredFiftyFive) {
  const auto* e = OP_TransportMine_pb::code_descriptor();
  ASSERT_EQ(e->value_count(), 18);
  EXPECT_EQ(e->value(0)->number(), 255);
  EXPECT_EQ(e->value(15)->number(), 270);
  EXPECT_EQ(e->value(16)->number(), 287);
  // The asserted count of 18 is even, so i + 1 stays in range; the last couple is 287 and 288,
  // after a gap.
  for (int i = 0; i < e->value_count(); i += 2) {
    const std::string& request = e->value(i)->name();
    EXPECT_EQ(request.substr(request.size() - 2), "_C") << request;
    EXPECT_EQ(e->value(i)->number() % 2, 1) << request;
    EXPECT_EQ(e->value(i + 1)->number(), e->value(i)->number() + 1) << request;
  }
  EXPECT_EQ(OP_TransportMine_pb::OPCODE_TRANSPORTMINE_INVITEESCORTRET_S, 256);
}

TEST(TransportOpcodeList, EveryNumberIsARegistryOpcode) {
  const auto* e = OP_TransportMine_pb::code_descriptor();
  const auto* registry = OP_pb::CODE_descriptor();
  // Just these four numbers carry the same name in both enums; the others must exist in the
  // registry under a different name.
  const std::set<int> same_name = {255, 256, 287, 288};
  for (int i = 0; i < e->value_count(); ++i) {
    const auto* v = e->value(i);
    const auto* in_registry = registry->FindValueByNumber(v->number());
    ASSERT_NE(in_registry, nullptr) << v->name();
    if (same_name.count(v->number()) != 0) {
      EXPECT_EQ(in_registry->name(), v->name());
    } else {
      EXPECT_NE(in_registry->name(), v->name());
    }
  }
}

}  // namespace
