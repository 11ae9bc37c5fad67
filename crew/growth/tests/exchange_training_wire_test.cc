// The crew exchange and potential training messages against bytes worked out
// by hand.
#include "wire_case.h"

#include "ConversionDisciple_pb.pb.h"
#include "PotentialTrain_pb.pb.h"

namespace {

using wire::Build;
using wire::Case;
using wire::Hex;
namespace cd = ConversionDisciple_pb;
namespace pt = PotentialTrain_pb;

// Each row pairs a built message with its expected bytes. A key byte is the field number times 8
// plus the wire type, so 30 is field 6 as a varint, and 30 01 is type 1.
const Case kExchangeCases[] = {
    {"AskUsedCounts", Build<cd::OPConversionDisciple>([](auto& m) { m.set_type(1); }), "30 01"},
    {"ExchangeTwoSlots",
     Build<cd::OPConversionDisciple>([](auto& m) {
       m.set_didone(101);
       // 300 is 2 * 128 + 44. The low seven bits go first with the continuation bit set, which
       // gives ac, and then 02.
       m.set_didtwo(300);
       m.set_type(2);
     }),
     "08 65  10 ac 02  30 02"},
    {"ExchangeFiveSlots",
     Build<cd::OPConversionDisciple>([](auto& m) {
       m.set_didone(1);
       m.set_didtwo(2);
       m.set_didthree(3);
       m.set_didfour(4);
       m.set_didfive(5);
       m.set_type(2);
     }),
     "08 01 10 02 18 03 20 04 28 05 30 02"},
    {"ExchangeAnswer",
     Build<cd::OPConversionDiscipleRet>([](auto& m) {
       m.set_status(0);
       // The nested reward is written as key 12, length 07 and its own fields. 5001 is 39 * 128 +
       // 9, hence 89 27.
       auto* r = m.add_reward();
       r->set_itemid(5001);
       r->set_itemtype(60);
       r->set_count(4);
       // Repeated numbers are not packed: both ids carry their own key, 18 65 and 18 66.
       m.add_discipleid(101);
       m.add_discipleid(102);
       m.set_silvercoins(5000);
       auto* t = m.add_toolinfo();
       t->set_id(9);
       t->set_itemid(5001);
       t->set_count(12);
       m.add_usedcounts(3);
       // A zero in a repeated field is still an entry, written as 38 00, so the list keeps its
       // length and positions.
       m.add_usedcounts(0);
       m.set_type(2);
     }),
     "08 00  12 07 08 89 27 10 3c 18 04  18 65 18 66  20 88 27  32 07 08 09 10 89 27 18 0c  38 03 38 00  40 02"},
    {"FailureIsNegative",
     Build<cd::OPConversionDiscipleRet>([](auto& m) {
       // A negative int32 is sign-extended to 64 bits before it is written, so -2 takes ten bytes.
       m.set_status(-2);
       m.set_type(2);
     }),
     "08 fe ff ff ff ff ff ff ff ff 01  40 02"},
    // Silver past 2^31 survives the wire; a peer's int32 silver reads the same.
    {"SilverPastThirtyTwoBits",
     Build<cd::OPConversionDiscipleRet>([](auto& m) {
       m.set_status(0);
       // The total needs 33 bits and so five varint bytes; the last, 12, stands for 18 * 2^28.
       m.set_silvercoins(5000000000);
       m.set_type(2);
     }),
     "08 00  20 80 e4 97 d0 12  40 02"},
    {"SilverNegativeAsAPeerSendsIt",
     Build<cd::OPConversionDiscipleRet>([](auto& m) {
       m.set_status(0);
       m.set_silvercoins(-1);
       m.set_type(2);
     }),
     "08 00  20 ff ff ff ff ff ff ff ff ff 01  40 02"},
    {"GoldTotal",
     Build<cd::OPConversionDiscipleRet>([](auto& m) {
       m.set_status(0);
       m.set_goldcoins(150);
       m.set_type(1);
     }),
     "08 00  28 96 01  40 01"},
};

WIRE_CASE_SUITE(ExchangeWire, kExchangeCases);

const Case kTrainingCases[] = {
    {"InfoRequest", Build<pt::OPPotentialTrainInfo>([](auto& m) { m.set_version(0); }), "08 00"},
    {"InfoAnswerStatusLast",
     Build<pt::OPPotentialTrainInfoRet>([](auto& m) {
       // The fields come out in field number order, with status, number 7, at the end. The zeros
       // set here are written too, as 30 00 and 38 00, because a field that was set is sent even
       // when its value is zero.
       m.set_version(3);
       auto* p = m.add_disciplepotentials();
       p->set_discipleid(11);
       p->set_trainedvalue(12);
       p->set_maxtrainvalue(30);
       m.set_currentlevel(2);
       m.set_trainedcount(1);
       m.set_refreshedcount(0);
       m.set_status(pt::SUCCESS);
     }),
     "08 03  1a 06 08 0b 10 0c 18 1e  20 02  28 01  30 00  38 00"},
    {"InfoAnswerWithHelpAndFailure",
     Build<pt::OPPotentialTrainInfoRet>([](auto& m) {
       m.set_version(1);
       m.set_helpinfo("h");
       m.set_currentlevel(1);
       m.set_trainedcount(0);
       m.set_refreshedcount(0);
       // The expected bytes fix the value of this enum entry as well: fb followed by the sign
       // extension is -5.
       m.set_status(pt::LIMIT_TRAINED);
     }),
     "08 01  12 01 68  20 01  28 00  30 00  38 fb ff ff ff ff ff ff ff ff 01"},
    {"Refresh", Build<pt::OPRefreshTeacher>([](auto& m) { m.set_currentlevel(3); }), "08 03"},
    {"RefreshAnswer",
     Build<pt::OPRefreshTeacherRet>([](auto& m) {
       m.set_status(pt::SUCCESS);
       m.set_resultlevel(4);
       m.set_goldcoins(90);
       m.set_refreshedcount(3);
     }),
     "08 00  10 04  18 5a  20 03"},
    {"Invite", Build<pt::OPDirectInvite>([](auto& m) { m.set_currentlevel(2); }), "08 02"},
    {"InviteAnswer",
     Build<pt::OPDirectInviteRet>([](auto& m) {
       m.set_status(pt::SUCCESS);
       // Gold and level have the opposite numbers to the refresh answer: here gold is field 2 and
       // the level field 3, there the level is field 2 and gold field 3. Copying setters between
       // the two is harmless, copying bytes is not.
       m.set_goldcoins(10);
       m.set_resultlevel(5);
     }),
     "08 00  10 0a  18 05"},
    {"Train",
     Build<pt::OPPotentialTrain>([](auto& m) {
       m.set_discipleid(11);
       m.set_currentlevel(5);
     }),
     "08 0b  10 05"},
    {"TrainAnswer",
     Build<pt::OPPotentialTrainRet>([](auto& m) {
       m.set_status(pt::SUCCESS);
       auto* p = m.mutable_disciplepotential();
       p->set_discipleid(11);
       p->set_trainedvalue(45);
       p->set_maxtrainvalue(60);
       m.set_trainedcount(2);
     }),
     "08 00  12 06 08 0b 10 2d 18 3c  18 02"},
};

WIRE_CASE_SUITE(TrainingWire, kTrainingCases);

// The bytes hold the type alone. Success is status 0 in the cases above, so the default has to be
// something else, or a cut answer would read as a success. The partial parse is used because it
// does not insist on required fields.
TEST(ExchangeMessages, AnAnswerWithoutStatusIsNoSuccess) {
  cd::OPConversionDiscipleRet m;
  ASSERT_TRUE(m.ParsePartialFromString(Hex("40 02")));
  EXPECT_FALSE(m.has_status());
  EXPECT_EQ(m.status(), -1);
}

// The parser puts an enum number it does not know among the unknown fields and leaves status
// unset, so the default is what is read. The rows take both sides of the lower edge: -9 falls back
// to the default, while -8 is a real entry.
TEST(TrainingMessages, StatusValuesOutsideTheEnumReadAsUnknownFailure) {
  struct Row {
    const char* hex;
    pt::Status expected;
  } rows[] = {
      {"10 04 20 01", pt::FAILED_UNKNOWN},                          // no status at all
      {"08 f7 ff ff ff ff ff ff ff ff 01 10 04 20 01", pt::FAILED_UNKNOWN},  // -9
      {"08 05 10 04 20 01", pt::FAILED_UNKNOWN},                    // 5
      {"08 f8 ff ff ff ff ff ff ff ff 01 10 04 20 01", pt::FAILED_INIT},     // -8
  };
  for (const Row& r : rows) {
    pt::OPRefreshTeacherRet m;
    ASSERT_TRUE(m.ParsePartialFromString(Hex(r.hex))) << r.hex;
    EXPECT_EQ(m.status(), r.expected) << r.hex;
  }
}

// The bytes are status -3 and a trained count of 2. Code that reads this answer has to ask for the
// potential's presence first, since a refusal can come without it.
TEST(TrainingMessages, TrainAnswerMayLackThePotential) {
  pt::OPPotentialTrainRet m;
  ASSERT_TRUE(m.ParsePartialFromString(Hex("08 fd ff ff ff ff ff ff ff ff 01 18 02")));
  EXPECT_EQ(m.status(), pt::LIMIT_TEACHER);
  EXPECT_FALSE(m.has_disciplepotential());
  EXPECT_EQ(m.trainedcount(), 2);
}

}  // namespace
