// The awakening and awakening-help messages against bytes worked out by hand.
#include "wire_case.h"

#include "CrewAwakening_pb.pb.h"
#include "GetAwakeInfo_pb.pb.h"

namespace {

using wire::Build;
using wire::Case;
using wire::Hex;
namespace aw = CrewAwakening_pb;
namespace hp = GetAwakeInfo_pb;

// Integers are varints, low seven bits first, with the high bit set on each byte but the last: 300
// is 2 x 128 + 44, so 44 becomes ac and 02 follows. A negative status is widened to 64 bits first,
// which is why -9 takes ten bytes after its tag.
const Case kAwakeningCases[] = {
    {"RequestCarriesServerId", Build<aw::OPCrewAwakening>([](auto& m) { m.set_itemid(300); }), "08 ac 02"},
    // Crew record {id 12, itemid 1002, rebirthCount 2}, skill record {id 5,
    // itemid 7, level 2, quantity 1.5, consume 0, isborn 1}, tool record
    // {id 9, itemid 1101003, count 3}, awakened server id 77.
    {"SuccessWithRecordsAndId",
     Build<aw::OPCrewAwakeningRet>([](auto& m) {
       // Fields set to 0 are still written, here as 08 00 and later as 28 00 for consume, because
       // they were set explicitly.
       m.set_status(0);
       auto* d = m.add_currentdisciplelist();
       d->set_id(12);
       d->set_itemid(1002);
       d->set_rebirthcount(2);
       auto* s = m.add_currentskilllist();
       s->set_id(5);
       s->set_itemid(7);
       s->set_level(2);
       // A float takes four bytes, lowest first: 1.5 is 3fc00000, written 00 00 c0 3f.
       s->set_quantity(1.5f);
       s->set_consume(0);
       s->set_isborn(1);
       auto* t = m.add_currenttoollist();
       t->set_id(9);
       t->set_itemid(1101003);
       t->set_count(3);
       m.set_id(77);
     }),
     "08 00 12 07 08 0c 10 ea 07 68 02 1a 0f 08 05 10 07 18 02 25 00 00 c0 3f 28 00 30 01 "
     "22 08 08 09 10 cb 99 43 18 03 28 4d"},
    {"NegativeStatus", Build<aw::OPCrewAwakeningRet>([](auto& m) { m.set_status(-9); }),
     "08 f7 ff ff ff ff ff ff ff ff 01"},
};
WIRE_CASE_SUITE(AwakeningWire, kAwakeningCases);

const Case kHelpCases[] = {
    {"Request", Build<hp::OPGetAwakeInfo>([](auto& m) { m.set_adventureid(38); }), "08 26"},
    {"AnswerWithTexts",
     Build<hp::OPGetAwakeInfoRet>([](auto& m) {
       m.set_status(0);
       // The nested message is preceded by its length: 3 + 3 + 5 bytes for the three texts give
       // 0b.
       auto* v = m.mutable_viewdata();
       v->set_headtitle("h");
       v->set_tailtitle("t");
       v->set_help("a_b");
     }),
     "08 00 12 0b 0a 01 68 12 01 74 1a 03 61 5f 62"},
};
WIRE_CASE_SUITE(AwakeInfoWire, kHelpCases);

TEST(AwakeningMessages, AbsentFieldsReadAsEmpty) {
  aw::OPCrewAwakeningRet ok;
  ASSERT_TRUE(ok.ParseFromString(Hex("08 00")));
  EXPECT_EQ(ok.id(), 0);
  // Sizes cannot be negative, so a sum of 0 proves each of the three lists empty.
  EXPECT_EQ(ok.currentdisciplelist_size() + ok.currentskilllist_size() + ok.currenttoollist_size(), 0);
  hp::OPGetAwakeInfoRet help;
  ASSERT_TRUE(help.ParseFromString(Hex("08 00")));
  EXPECT_FALSE(help.has_viewdata());
  // Reading an absent submessage yields the default instance, so help() needs no has_viewdata()
  // check first.
  EXPECT_EQ(help.viewdata().help(), "");
}

}  // namespace
