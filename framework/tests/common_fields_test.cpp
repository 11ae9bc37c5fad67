#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PK3v3_pb.pb.h"
#include "UserRewards_pb.pb.h"
#include "common_fixture.h"
#include "framework/common/Fields.h"
#include "host/ServerDateManager.h"
#include "host/TableRows.h"

namespace {

namespace tag {
FL_FIELD(id, id);
FL_FIELD(name, name);
FL_FIELD(spineScale, spinescale);
FL_FIELD(beginTime, begintime);
FL_FIELD(yuanfens, yuanfens);
FL_FIELD(yuanfenNames, yuanfennames);
FL_FIELD(coreAttrGrowths, coreattrgrowths);
FL_FIELD(quantity, quantity);
FL_FIELD(inBattle, inbattle);
FL_FIELD(isborn, isborn);
FL_FIELD(stage, stage);
FL_FIELD(helpInfo, helpinfo);
FL_FIELD(battlePrepareInfo, battleprepareinfo);
FL_FIELD(pInfo, pinfo);
FL_FIELD(silver, silver);
FL_FIELD(gold, gold);
FL_FIELD(toolInfo, toolinfo);
FL_FIELD(nothing, nothing);
}  // namespace tag

// Every reading of one field through the type's accessors, and through the
// name-reading view, gives what reading it by name gives.
template <class M, class F>
void expectReadingsAgree(const M& m, F field) {
  namespace f = fl::fields;
  SCOPED_TRACE(std::string(F::name));
  const f::Typed<M> typed(m);
  f::FieldCache cache;
  const f::ByName<F{}> byName(m, cache);
  EXPECT_EQ(typed.carries(field), f::carries(m, F::name));
  EXPECT_EQ(byName.carries(field), f::carries(m, F::name));
  EXPECT_EQ(typed.number(field), f::number(m, F::name));
  EXPECT_EQ(byName.number(field), f::number(m, F::name));
  EXPECT_EQ(typed.whole(field), f::whole(m, F::name));
  EXPECT_EQ(byName.whole(field), f::whole(m, F::name));
  EXPECT_EQ(typed.boolean(field), f::boolean(m, F::name));
  EXPECT_EQ(byName.boolean(field), f::boolean(m, F::name));
  EXPECT_EQ(typed.text(field), f::text(m, F::name));
  EXPECT_EQ(byName.text(field), f::text(m, F::name));
  const int size = f::size(m, F::name);
  EXPECT_EQ(typed.size(field), size);
  EXPECT_EQ(byName.size(field), size);
  for (int i = -1; i <= size; ++i) {
    EXPECT_EQ(typed.numberAt(field, i), f::numberAt(m, F::name, i)) << i;
    EXPECT_EQ(byName.numberAt(field, i), f::numberAt(m, F::name, i)) << i;
  }
  std::vector<const google::protobuf::Message*> viaTyped, viaName;
  typed.eachRecord(field, [&](const google::protobuf::Message& r) { viaTyped.push_back(&r); });
  byName.eachRecord(field, [&](const google::protobuf::Message& r) { viaName.push_back(&r); });
  EXPECT_EQ(viaTyped, f::messages(m, F::name));
  EXPECT_EQ(viaName, f::messages(m, F::name));
}

template <class M, class... F>
void expectReadingsAgree(const std::string& text, F... fields) {
  SCOPED_TRACE(text);
  const M m = commontest::parsed<M>(text);
  (expectReadingsAgree(m, fields), ...);
}

// Numbers, texts that are or are not numbers, booleans, enums, records and
// lists of each, set and unset, at the ends of their ranges; and a field
// the type does not declare.
TEST(FieldReading, ThroughAGeneratedTypesAccessorsAsByName) {
  using namespace tag;
  for (const char* text : {"", R"(id: -5 name: "12.5" spineScale: 2.5 beginTime: 9007199254740993 yuanfens: 1
                                  yuanfens: -2 yuanfenNames: "3" yuanfenNames: "x" coreAttrGrowths: 0.5)",
                           R"(name: "abc" spineScale: 1e300 beginTime: -9223372036854775808 id: 2147483647)",
                           R"(name: "" id: 0 spineScale: 0 beginTime: 0)"})
    expectReadingsAgree<host::TableItem>(text, id, name, spineScale, beginTime, yuanfens, yuanfenNames,
                                         coreAttrGrowths, nothing);
  for (const char* text : {"", "quantity: 0.1 inBattle: true isborn: 2", "quantity: -3.5e10 inBattle: false isborn: 0"})
    expectReadingsAgree<UserSkillInfo_pb::OPUserSkillInfoRet::SkillInfo>(text, quantity, inBattle, isborn, id, nothing);
  for (const char* text : {"", R"(stage: FIGHTING battlePrepareInfo { hasTeam: true } helpInfo: "7")",
                           R"(helpInfo: "-0.5" battlePrepareInfo { })"})
    expectReadingsAgree<PK3v3_pb::OPBattleStatusRet>(text, stage, helpInfo, battlePrepareInfo, nothing);
  for (const char* text : {"", "pInfo { type: 1 } pInfo { num: 2 } inBattle: true"})
    expectReadingsAgree<UserEquipInfo_pb::OPUserEquipInfoRet::EquipInfo>(text, pInfo, inBattle, id);
  for (const char* text : {"", R"(silver: "123456789012345678901" toolInfo { id: 1 } toolInfo { id: 2 } gold: -3)"})
    expectReadingsAgree<UserRewards_pb::OPUserRewardRet>(text, silver, gold, toolInfo, nothing);
}

}  // namespace
