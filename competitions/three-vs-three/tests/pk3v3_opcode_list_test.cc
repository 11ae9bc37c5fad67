// The mode's opcodes: every request on an odd number from 749 to 791, its
// answer on the next, named as the request with _RET_S in place of _C.
#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>

#include <string>

#include "OP_pb.pb.h"

TEST(PK3v3OpcodeList, TwentyTwoCouplesFrom749To792) {
  const auto* e = OP_pb::CODE_descriptor();
  for (int n = 749; n <= 791; n += 2) {
    const auto* request = e->FindValueByNumber(n);
    const auto* answer = e->FindValueByNumber(n + 1);
    ASSERT_NE(request, nullptr) << n;
    ASSERT_NE(answer, nullptr) << n + 1;
    const std::string name = request->name();
    ASSERT_EQ(name.rfind("OPCODE_3V3_", 0), 0u) << name;
    ASSERT_EQ(name.substr(name.size() - 2), "_C") << name;
    EXPECT_EQ(answer->name(), name.substr(0, name.size() - 2) + "_RET_S");
  }
  EXPECT_EQ(OP_pb::OPCODE_3V3_TEAM_MESSAGE_C, 769);
  EXPECT_EQ(OP_pb::OPCODE_3V3_TEAM_MESSAGE_RET_S, 770);
  EXPECT_EQ(OP_pb::OPCODE_3V3_RECRUIT_RET_S, 792);
}
