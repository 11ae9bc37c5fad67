// The task opcode list: its numbers, its couples and its place beside the
// registry in one number space.
#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "OP_TaskSystem_pb.pb.h"
#include "OP_pb.pb.h"

namespace {

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(TaskOpcodeList, NamesAndNumbersInOrder) {
  const auto* e = OP_TaskSystem_pb::code_descriptor();
  const std::pair<const char*, int> expected[] = {
      {"OPCODE_GETTASKINFO_C", 301},           {"OPCODE_GETTASKINFORET_S", 302},
      {"OPCODE_TASKCHANGERET_S", 308},         {"OPCODE_GETEVERYDAYTASKREWARD_C", 311},
      {"OPCODE_GETEVERYDAYTASKREWARDRET_S", 312}, {"OPCODE_GETTASKREWARDPACKAGE_C", 313},
      {"OPCODE_GETTASKREWARDPACKAGERET_S", 314}, {"OPCODE_GETGROWINGTASKREWARD_C", 317},
      {"OPCODE_GETGROWINGTASKREWARDRET_S", 318}, {"OPCODE_GROWINGTASKJUMP_C", 319},
      {"OPCODE_GROWINGTASKVIEW_C", 321},       {"OPCODE_GROWINGFACEBOOKLIKS_C", 323},
      {"OPCODE_GROWINGFACEBOOKLIKSRET_S", 324},
  };
  // Fatal on purpose: the loop below asks the descriptor for values 0 to 12, so a shorter list
  // must stop the test here rather than index past its end.
  ASSERT_EQ(e->value_count(), 13);
  for (int i = 0; i < 13; ++i) {
    EXPECT_EQ(e->value(i)->name(), expected[i].first);
    EXPECT_EQ(e->value(i)->number(), expected[i].second);
  }
}

// Seven names end in _C. The two notices leave the loop early, and the other five must each be
// followed by a value numbered one higher, as 301 is by 302; that makes the 5 couples counted at
// the end.
TEST(TaskOpcodeList, AnswersFollowTheirRequestOneHigher) {
  const std::set<std::string> notices = {"OPCODE_GROWINGTASKJUMP_C", "OPCODE_GROWINGTASKVIEW_C"};
  const auto* e = OP_TaskSystem_pb::code_descriptor();
  int couples = 0;
  for (int i = 0; i < e->value_count(); ++i) {
    const std::string& n = e->value(i)->name();
    if (!EndsWith(n, "_C")) continue;
    EXPECT_EQ(e->value(i)->number() % 2, 1) << n;
    if (notices.count(n) != 0) {
      // No answer: the next value is another request.
      if (i + 1 < e->value_count()) {
        // 319 is followed by 321 and 321 by 323, so neither notice has an answer between it and
        // the next request.
        EXPECT_TRUE(EndsWith(e->value(i + 1)->name(), "_C")) << n;
      }
      continue;
    }
    ASSERT_LT(i + 1, e->value_count());
    EXPECT_EQ(e->value(i + 1)->number(), e->value(i)->number() + 1) << n;
    ++couples;
  }
  EXPECT_EQ(couples, 5);
  // 308 ends in _S, so the loop above skips it; its even number is checked here on its own.
  EXPECT_EQ(OP_TaskSystem_pb::OPCODE_TASKCHANGERET_S % 2, 0);  // a push
}

TEST(TaskOpcodeList, SharesNoNumberWithTheRegistry) {
  const auto* tasks = OP_TaskSystem_pb::code_descriptor();
  const auto* registry = OP_pb::CODE_descriptor();
  for (int i = 0; i < tasks->value_count(); ++i) {
    const int n = tasks->value(i)->number();
    EXPECT_GE(n, 301);
    EXPECT_LE(n, 324);
    // The lookup gives null for a number the registry does not define, so null is the passing
    // result, and the message reads the clash's name only when there is one.
    const auto* clash = registry->FindValueByNumber(n);
    EXPECT_EQ(clash, nullptr) << tasks->value(i)->name() << " and " << (clash ? clash->name() : "");
  }
}

}  // namespace
