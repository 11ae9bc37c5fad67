// The alliance opcode list: couples, parity, the one push, and its block of
// the number space beside the registry.
#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "OP_League_pb.pb.h"
#include "OP_pb.pb.h"

namespace {

// Requests whose names lack the _C ending. One left out here would pass for an answer, and the
// couples counted below would fall short of 37.
const std::set<std::string> kRequestsWithoutEnding = {"OPCODE_GET_ROB_LIST", "OPCODE_ROB_LEAGUE",
                                                      "OPCODE_CHANGE_LEAGUAMEDAL", "OPCODE_CLEAR_SHOPBUY_CD"};

bool IsRequest(const std::string& n) {
  // The length test runs first, so size() - 2 can't wrap around on a short name.
  return kRequestsWithoutEnding.count(n) != 0 || (n.size() > 2 && n.compare(n.size() - 2, 2, "_C") == 0);
}

TEST(AllianceOpcodeList, SeventyFiveValuesWithTheNumbersThePagesUse) {
  const auto* e = OP_League_pb::code_descriptor();
  ASSERT_EQ(e->value_count(), 75);
  // Values are read by their place in the enum, so these twelve must stand first and run from 523
  // to 534 without a gap.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(e->value(i)->number(), 523 + i) << e->value(i)->name();
  EXPECT_EQ(e->value(14)->name(), "OPCODE_UPGRADE_LEAGUA_MEMBER_C");
  EXPECT_EQ(e->value(14)->number(), 537);
  EXPECT_EQ(OP_League_pb::OPCODE_LIANMENG_SEND_DISPATCH_C, 595);
  EXPECT_EQ(OP_League_pb::OPCODE_LIANMENG_SEND_DISPATCHRET_V, 596);
  EXPECT_EQ(OP_League_pb::OPCODE_LIANMENG_DISTRIBUTION_C, 599);
  EXPECT_EQ(OP_League_pb::OPCODE_LIANMENG_DISTRIBUTIONRET_S, 600);
}

TEST(AllianceOpcodeList, CouplesAreOddEvenAndThePushStandsAlone) {
  const auto* e = OP_League_pb::code_descriptor();
  int couples = 0;
  int previous = 0;
  for (int i = 0; i < e->value_count(); ++i) {
    const auto* v = e->value(i);
    // Strictly rising numbers also rule out two names for one number.
    EXPECT_GT(v->number(), previous) << v->name();
    previous = v->number();
    if (v->name() == "OPCODE_FIREMEMBER_PUSH") {
      EXPECT_EQ(v->number() % 2, 0);
      // An even number with nothing just before it: no request owns the push.
      EXPECT_EQ(e->FindValueByNumber(v->number() - 1), nullptr);
      continue;
    }
    if (!IsRequest(v->name())) continue;
    // Guards value(i + 1) below, since a request in last place has no answer. Answers are skipped
    // on their own turn and checked through their request: 37 couples and the push make the 75
    // values.
    ASSERT_LT(i + 1, e->value_count());
    const auto* answer = e->value(i + 1);
    EXPECT_FALSE(IsRequest(answer->name())) << v->name();
    EXPECT_EQ(v->number() % 2, 1) << v->name();
    EXPECT_EQ(answer->number(), v->number() + 1) << v->name();
    ++couples;
  }
  EXPECT_EQ(couples, 37);
}

TEST(AllianceOpcodeList, LiesInsideTheBlockTheRegistryMarks) {
  const auto* e = OP_League_pb::code_descriptor();
  const auto* registry = OP_pb::CODE_descriptor();
  for (int i = 0; i < e->value_count(); ++i) {
    const int n = e->value(i)->number();
    // Both marks are exclusive: the list may not use the number of either one.
    EXPECT_GT(n, OP_pb::OPCODE_LEAGUE_START);
    EXPECT_LT(n, OP_pb::OPCODE_LEAGUE_END);
    EXPECT_EQ(registry->FindValueByNumber(n), nullptr) << e->value(i)->name();
  }
}

}  // namespace
