// The lucky compass's and the wishing tree's messages against bytes worked
// out by hand from the field numbers.
#include "wire_case.h"

#include "LuckyCompassInfo_pb.pb.h"

namespace {

using wire::Build;
using wire::Case;
using wire::Hex;
namespace lc = LuckyCompassInfo_pb;

// Pairs a filled message with the bytes it must take on the wire. A key byte is the field number
// times eight plus the wire type, so 08 opens field 1 as a varint and 12 opens field 2 as a
// length-delimited record.
const Case kCompassCases[] = {
    {"StateRequest", Build<lc::OPLuckyCampassInfo>([](auto& m) { m.set_version(1); }), "08 01"},
    {"HelpRequest", Build<lc::OPAdveContLoginHelpInfo>([](auto& m) { m.set_version(1); }), "08 01"},
    {"DrawRequest", Build<lc::OPExtractRewardInfo>([](auto& m) { m.set_version(1); }), "08 01"},
    {"StateWithSoulSlot", Build<lc::OPLuckyCampInfoRet>([](auto& m) {
       // The slot is field 2: 12 0a announces ten bytes, namely 08 0c, 10 05, 18 81 fa 01 and 28
       // 03. Another field set on the slot changes that length as well as the bytes after it.
       m.set_status(1);
       auto* s = m.add_iteminfo();
       s->set_id(12);
       s->set_rewardid(5);
       // 32001 needs three varint bytes, lowest seven bits first: 1 + 122 * 128 + 1 * 16384. The
       // high bit marks that more bytes follow, which gives 81 fa 01.
       s->set_rewardtype(32001);
       // daycount is field 5, key 28. The slot's rewardcount, field 4, stays unset and writes
       // nothing; the 20 02 at the end is the outer surplusextractcount.
       s->set_daycount(3);
       m.set_logindaycount(4);
       m.set_surplusextractcount(2);
     }),
     "08 01 12 0a 08 0c 10 05 18 81 fa 01 28 03 18 04 20 02"},
    {"HelpAnswer", Build<lc::OPAdveContLoginHelpInfoRet>([](auto& m) {
       m.set_status(1);
       m.set_helpinfo("a_b");
     }),
     "08 01 12 03 61 5f 62"},
    {"DrawAnswer", Build<lc::OPExtractRewardInfoRet>([](auto& m) {
       m.set_status(1);
       // gold is field 11 of the reward record, so its key is 11 * 8 = 88, hex 58.
       m.add_userreward()->set_gold(7);
       auto* s = m.mutable_iteminfo();
       s->set_id(7);
       s->set_rewardid(9);
       s->set_rewardtype(40);
       s->set_rewardcount(3);
       // A zero that was set is still written, as 20 00; without this setter both bytes would be
       // gone.
       m.set_surplusextractcount(0);
     }),
     "08 01 12 02 58 07 1a 08 08 07 10 09 18 28 20 03 20 00"},
};
WIRE_CASE_SUITE(LuckyCompassWire, kCompassCases);

TEST(LuckyCompassMessages, PresenceAndFailuresParse) {
  // A parse that fails for want of a required field logs an error; the silencer mutes that until
  // the test ends.
  const google::protobuf::LogSilencer quiet;
  // A refusal carries its status alone; the counts are read only on success.
  lc::OPExtractRewardInfoRet refused;
  ASSERT_TRUE(refused.ParseFromString(Hex("08 03")));
  EXPECT_FALSE(refused.has_iteminfo());
  ASSERT_TRUE(lc::OPLuckyCampInfoRet().ParseFromString(Hex("08 02")));
  // A slot tells an absent quantity from a zero one.
  lc::CampassInfo slot;
  // 20 00 is rewardcount set to zero, which counts as present. Key 28 does not occur, so daycount
  // is absent.
  ASSERT_TRUE(slot.ParseFromString(Hex("08 01 10 02 18 03 20 00")));
  EXPECT_TRUE(slot.has_rewardcount());
  EXPECT_FALSE(slot.has_daycount());
  // A slot needs its id, prize and type.
  EXPECT_FALSE(lc::CampassInfo().ParseFromString(Hex("08 01 10 02")));
  // The message is fresh, so this reads the default declared in the schema, not a value set by the
  // test.
  EXPECT_EQ(lc::OPLuckyCampassInfo().version(), 1);
}

}  // namespace

#include "MakeAWish_pb.pb.h"

namespace {

namespace mw = MakeAWish_pb;

const Case kWishCases[] = {
    {"StateRequest", Build<mw::OPMakeAWishInfo>([](auto& m) { m.set_version(1); }), "08 01"},
    {"StateAnswer", Build<mw::OPMakeAWishInfoRet>([](auto& m) {
       m.set_wish_times(1);
       m.set_total_wish_times(5);
       m.set_free_wish_times(2);
       // 2001 is 81 + 15 * 128, so it travels as d1 0f.
       m.set_last_select_discipleid(2001);
     }),
     "08 01 10 05 18 02 20 d1 0f"},
    {"Wish", Build<mw::OPMakeAWish>([](auto& m) { m.set_discipleid(2001); }), "08 d1 0f"},
    {"WishAnswer", Build<mw::OPMakeAWishRet>([](auto& m) {
       m.set_wish_times(3);
       m.set_total_wish_times(5);
       m.set_free_wish_times(2);
       m.set_left_tarot(0);
       m.set_id(77);
       m.set_itemid(2002);
       m.set_soulcount(10);
     }),
     "08 03 10 05 18 02 20 00 28 4d 30 d2 0f 38 0a"},
};
WIRE_CASE_SUITE(WishingTreeWire, kWishCases);

// Both samples are the full answers of the cases above, cut before their last field: key 20 for
// the state, key 38 for the wish. What remains is well formed, so the parse fails for the missing
// field alone.
TEST(WishingTreeMessages, EveryAnswerFieldIsRequired) {
  const google::protobuf::LogSilencer quiet;
  EXPECT_FALSE(mw::OPMakeAWishInfoRet().ParseFromString(Hex("08 01 10 05 18 02")));
  EXPECT_FALSE(mw::OPMakeAWishRet().ParseFromString(Hex("08 03 10 05 18 02 20 00 28 4d 30 d2 0f")));
  EXPECT_EQ(mw::OPMakeAWishInfo().version(), 1);
}

}  // namespace

#include "LuckyEgg_pb.pb.h"

namespace {

namespace le = LuckyEgg_pb;

const Case kEggCases[] = {
    {"StateRequest", Build<le::OPLuckyEgg>([](auto& m) {
       m.set_version(1);
       m.set_bneedupdate(1);
     }),
     "08 01 10 01"},
    {"SmashOne", Build<le::OPGetReward>([](auto& m) {
       m.set_version(1);
       m.set_index(3);
     }),
     "08 01 10 03"},
    // The box list leads with an entry that belongs to no box.
    {"State", Build<le::OPLuckyEggRet>([](auto& m) {
       m.set_ongoing(true);
       m.set_chargecount(6);
       m.set_currentluckydot(5);
       m.set_cooltime(60);
       m.set_consumeluckydot(2);
       // The price is a nested record of eight bytes: 11001 is 121 + 85 * 128, hence f9 55, and
       // 1001 is 105 + 7 * 128, hence e9 07.
       auto* price = m.mutable_refreshconsume();
       price->set_consumetype(11001);
       price->set_consumeid(1001);
       price->set_consumequantity(20);
       m.set_luckydot(150);
       auto* prize = m.add_rewarditemlist();
       prize->set_type(40);
       prize->set_id(7);
       prize->set_quantity(9);
       // Repeated numbers go unpacked in this message: the key stands before the value with no
       // length byte, as in 48 01 here and 50 64 for the line at 100.
       m.add_requiedboxrewardnumlist(1);
       m.add_luckydotline(100);
       m.set_remainluckydot(50);
       m.add_alreadybrokeposition(1);
       // The bytes follow the field numbers, not the order of the setters. version is field 14 and
       // level field 15, the last number whose key fits in one byte.
       m.set_version(1);
       m.set_level(1);
       // An entry with nothing in it still takes its place as 82 01 00: field 16 has the two-byte
       // key 16 * 8 + 2 = 130, and the length is zero. The entry added next therefore keeps index
       // 1.
       m.add_boxrewarditemlist();
       *m.add_boxrewarditemlist()->add_rewarditems() = *prize;
     }),
     "08 01 10 06 18 05 20 3c 28 02 32 08 08 f9 55 10 e9 07 18 14 38 96 01 42 06 08 28 10 07 18 09"
     " 48 01 50 64 58 32 60 01 70 01 78 01 82 01 00 82 01 08 0a 06 08 28 10 07 18 09"},
    {"RefreshAnswerPaid", Build<le::OPRefreshRet>([](auto& m) {
       auto* price = m.mutable_refreshconsume();
       price->set_consumetype(11001);
       price->set_consumeid(1001);
       price->set_consumequantity(30);
     }),
     "0a 08 08 f9 55 10 e9 07 18 1e"},
    {"BoxRefused", Build<le::OPBoxRet>([](auto& m) {
       // The error is field 3. Field 2 stays unset and writes nothing, so 18 follows directly on
       // 08 02.
       m.set_index(2);
       m.set_errorcode(2);
     }),
     "08 02 18 02"},
    {"SmashAll", Build<le::OPOneKeyRet>([](auto& m) { m.set_status(1); }), "08 01"},
};
WIRE_CASE_SUITE(LuckyEggWire, kEggCases);

TEST(LuckyEggMessages, AnswersParseWithoutTheirUnreadFields) {
  const google::protobuf::LogSilencer quiet;
  le::OPGetRewardRet smash;
  // Field 3 alone, set to zero, is enough for the answer to parse, so a reader has to test for the
  // nested record before using it.
  ASSERT_TRUE(smash.ParseFromString(Hex("18 00")));
  EXPECT_FALSE(smash.has_luckyegginfo());
  EXPECT_TRUE(le::OPRefreshRet().ParseFromString(""));
  // A state record without its price is malformed.
  EXPECT_FALSE(le::OPLuckyEggRet().ParseFromString(Hex("08 01 10 06 18 05 20 3c 28 02 38 01 58 00 70 01 78 00")));
}

}  // namespace

#include "Lotto_pb.pb.h"

namespace {

namespace lo = Lotto_pb;

const Case kLottoCases[] = {
    {"StateRequest", Build<lo::OPLotto>([](auto& m) {
       m.set_version(1);
       m.set_adventureid(40);
       m.set_bneedupdate(1);
     }),
     "08 01 10 28 18 01"},
    // The bet carries its activity third, and its numbers as text.
    {"Bet", Build<lo::OPLottoBet>([](auto& m) {
       m.set_version(1);
       // The length counts bytes, commas included: seven for 7,12,30, hence 12 07 and then the
       // ASCII codes.
       m.set_betinfostring("7,12,30");
       m.set_adventureid(40);
     }),
     "08 01 12 07 37 2c 31 32 2c 33 30 18 28"},
    {"RandomAnswer", Build<lo::OPRandomRet>([](auto& m) {
       // Each number carries its own key, 08 03 08 11 08 19; a packed list would read 0a 03 03 11
       // 19 instead.
       for (int n : {3, 17, 25}) m.mutable_betinfolist()->add_num(n);
     }),
     "12 06 08 03 08 11 08 19"},
    {"BetAccepted", Build<lo::OPLottoBetRet>([](auto& m) {
       m.set_cooltime(60);
       auto* paid = m.mutable_consume();
       paid->set_consumetype(11001);
       paid->set_consumeid(1001);
       paid->set_consumequantity(10);
       m.set_bettime(1);
       m.set_betstatus(1);
     }),
     "08 3c 12 08 08 f9 55 10 e9 07 18 0a 18 01 20 01"},
    // Silver is a 64-bit total.
    {"Result", Build<lo::OPLottoResultRet>([](auto& m) {
       m.mutable_betinfo()->add_num(2);
       auto* w = m.add_rewardnewslist();
       w->set_name("A");
       w->set_guessrightnum(3);
       // Five thousand million exceeds 4294967295, the largest unsigned 32-bit number; cut to 32
       // bits it would come out as 705032704.
       m.set_silvercoins(5000000000LL);
       m.set_status(1);
       m.set_periodid(9);
     }),
     "0a 02 08 02 12 05 0a 01 41 10 03 38 80 e4 97 d0 12 40 01 48 09"},
};
WIRE_CASE_SUITE(LottoWire, kLottoCases);

TEST(LottoMessages, NotDrawnYetIsAStatusAlone) {
  const google::protobuf::LogSilencer quiet;
  lo::OPLottoResultRet notYet;
  // 40 is the key of field 8, the status. The parse succeeds with nothing else given, so the bet
  // and the period are optional and must be tested for presence.
  ASSERT_TRUE(notYet.ParseFromString(Hex("40 00")));
  EXPECT_FALSE(notYet.has_betinfo());
  EXPECT_FALSE(notYet.has_periodid());
  // A refused bet carries its status alone.
  EXPECT_TRUE(lo::OPLottoBetRet().ParseFromString(Hex("20 03")));
  // A state without its prices is malformed.
  EXPECT_FALSE(lo::OPLottoRet().ParseFromString(Hex("08 00 10 02 18 00 50 01 58 05 60 03")));
}

}  // namespace
