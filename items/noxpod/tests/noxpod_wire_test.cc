// The Noxpod picking and seed messages against bytes worked out by hand.
#include "wire_case.h"

#include "PickNoxpod_pb.pb.h"

namespace {

using wire::Build;
using wire::Case;
using wire::Hex;

// Leaves the type unset, so a seed made here takes three fields of two bytes each as long as its
// values stay below 128.
void SetSeed(PickNoxpod_pb::NoxpodSeed& s, int id, int itemId, int count) {
  s.set_id(id);
  s.set_itemid(itemId);
  s.set_count(count);
}

// The expected bytes follow field numbers, not the order of the setters. A repeated number is
// written with its key before each element, as in 18 07 18 08.
const Case kNoxpodCases[] = {
    {"PickInfoRequest", Build<PickNoxpod_pb::OPFetchPickInfo>([](auto& m) { m.set_version(1); }), "08 01"},
    {"PickInfoAnswer",
     Build<PickNoxpod_pb::OPFetchPickInfoRet>([](auto& m) {
       m.set_freetimes(1);
       m.set_luckypoint(40);
       m.add_seedid(7);
       m.add_seedid(8);
       m.set_begintime("6/1");
       // 300 is 2 * 128 + 44, so it is written as ac (44 with the continuation bit) and 02. Its
       // key 30 is field 6; nothing sets field 5, so the bytes skip it.
       m.set_coldtime(300);
     }),
     "08 01 10 28 18 07 18 08 22 03 36 2f 31 30 ac 02"},
    {"PickTen", Build<PickNoxpod_pb::OPPickFruit>([](auto& m) { m.set_typeid_(2); }), "08 02"},
    {"PickAnswerSameSeedTwice",
     Build<PickNoxpod_pb::OPPickFruitRet>([](auto& m) {
       m.add_fruitid(101);
       m.add_fruitid(102);
       // The same seed may come twice and is not merged. Ids and counts match by position: 5 with
       // 3, then 5 with 2.
       m.add_seedid(5);
       m.add_seedid(5);
       m.add_seedcount(3);
       m.add_seedcount(2);
       m.set_usergoldcoins(88);
     }),
     "08 65 08 66  10 05 10 05  18 03 18 02  20 58"},
    {"SeedStackCountZero", Build<PickNoxpod_pb::NoxpodSeed>([](auto& m) { SetSeed(m, 1, 5, 0); }), "08 01 18 05 20 00"},
    {"SeedListRequest", Build<PickNoxpod_pb::OPBreedSeed>([](auto& m) { m.set_seedid(1); }), "08 01"},
    {"BreedAnswer",
     Build<PickNoxpod_pb::OPBreedSeedRet>([](auto& m) {
       auto* s = m.mutable_fruitseed();
       SetSeed(*s, 2, 5, 4);
       // Set last but written second, as 10 01, because it is field 2. It brings the seed to 8
       // bytes.
       s->set_type(1);
       // 3001 is 23 * 128 + 57, which gives b9 17.
       m.set_fruittype(3001);
     }),
     "0a 08 08 02 10 01 18 05 20 04  10 b9 17"},
    {"SeedList",
     Build<PickNoxpod_pb::OPUserFruitSeedsRet>([](auto& m) {
       SetSeed(*m.add_userfruitseeds(), 1, 5, 3);
       // A count of zero is still written, so this seed is 6 bytes long like the one before it.
       SetSeed(*m.add_userfruitseeds(), 2, 6, 0);
       m.set_version(1);
     }),
     "0a 06 08 01 18 05 20 03  0a 06 08 02 18 06 20 00  10 01"},
};

WIRE_CASE_SUITE(NoxpodWire, kNoxpodCases);

// Times that were not sent can be told from times of zero by their presence.
TEST(NoxpodMessages, PickStateWithoutTimesLeavesThemUnset) {
  PickNoxpod_pb::OPFetchPickInfoRet m;
  ASSERT_TRUE(m.ParseFromString(Hex("08 00 10 00")));
  EXPECT_FALSE(m.has_begintime());
  EXPECT_FALSE(m.has_endtime());
  EXPECT_FALSE(m.has_coldtime());
  EXPECT_EQ(m.seedid_size(), 0);
}

// Ids and counts are separate lists on the wire, so nothing forces them to the same length. Here
// the second id has no count.
TEST(NoxpodMessages, SeedCountsMayBeShorterThanSeedIds) {
  PickNoxpod_pb::OPPickFruitRet m;
  ASSERT_TRUE(m.ParseFromString(Hex("10 05 10 06 18 03")));
  EXPECT_EQ(m.seedid_size(), 2);
  EXPECT_EQ(m.seedcount_size(), 1);
  EXPECT_FALSE(m.has_usergoldcoins());
}

// The fruit type can arrive on its own, without the seed stack.
TEST(NoxpodMessages, BreedAnswerWithoutSeedStack) {
  PickNoxpod_pb::OPBreedSeedRet m;
  ASSERT_TRUE(m.ParseFromString(Hex("10 b9 17")));
  EXPECT_FALSE(m.has_fruitseed());
  EXPECT_EQ(m.fruittype(), 3001);
}

}  // namespace
