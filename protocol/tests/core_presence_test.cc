// Presence and labels: what an answer that leaves fields out reads as, which
// fields a well-formed message cannot lack, and the declared defaults.
#include "wire_case.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/stubs/logging.h>

#include "CorsairInfo_pb.pb.h"
#include "Convert_pb.pb.h"
#include "GreatLibrary_pb.pb.h"
#include "Instruction_pb.pb.h"
#include "PetInfo_pb.pb.h"
#include "PetSkillInfo_pb.pb.h"
#include "Ping_pb.pb.h"
#include "SkillBookInfo_pb.pb.h"
#include "UserBattleArray_pb.pb.h"
#include "UserDiscipleInfo_pb.pb.h"
#include "UserEquipInfo_pb.pb.h"
#include "UserRewards_pb.pb.h"
#include "UserSkillInfo_pb.pb.h"
#include "protocol/MessageIndex.h"

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::MessageFactory;
using wire::Hex;

// Builds an empty message from its full type name, so one table can span types from many modules.
// An unknown name gives a null pointer, which the callers turn into a test failure before they use
// it. The descriptor has to belong to the generated pool, because the generated factory has
// prototypes only for that pool. New() hands over ownership, which the unique_ptr takes.
std::unique_ptr<Message> NewMessage(const std::string& full_name) {
  const Descriptor* d = fl::msg::IndexedLibrary::descriptor(full_name);
  if (d == nullptr) return nullptr;
  return std::unique_ptr<Message>(MessageFactory::generated_factory()->GetPrototype(d)->New());
}

// Every field the bytes do not carry must report absent and read its
// declared or type default; every repeated field it does not carry is empty.
void ExpectUnsentFieldsAbsent(const Message& m, const std::string& sent_hex) {
  const auto* refl = m.GetReflection();
  // A second message of the same type is parsed from the same bytes and serves as the record of
  // what was sent. The fields under test are thus worked out from the bytes, and the tables need
  // not list them.
  std::unique_ptr<Message> sent_only(m.New());
  // The partial parse does not demand required fields, so this step fails only on malformed bytes.
  // ASSERT leaves just this helper, not the calling test.
  ASSERT_TRUE(sent_only->ParsePartialFromString(Hex(sent_hex)));
  const Descriptor* d = m.GetDescriptor();
  for (int i = 0; i < d->field_count(); ++i) {
    const FieldDescriptor* f = d->field(i);
    // Adds the field's full name to a failure reported inside the loop, which otherwise would not
    // say which field broke.
    SCOPED_TRACE(f->full_name());
    // Repeated fields have no presence, and calling HasField on one is a fatal reflection error.
    // They must be sorted out here, before the HasField calls below.
    if (f->is_repeated()) {
      if (refl->FieldSize(*sent_only, f) == 0) {
        EXPECT_EQ(refl->FieldSize(m, f), 0);
      }
      continue;
    }
    // A field the bytes carry is skipped even when its value is zero, since it counts as present.
    if (refl->HasField(*sent_only, f)) continue;
    EXPECT_FALSE(refl->HasField(m, f));
    // Reflection getters must match the field's C++ type, as a mismatch aborts the program. The
    // default_value calls return the declared default, or zero, false or empty text where none is
    // declared. Types without a case, such as double, unsigned integers and nested messages, are
    // checked for absence but not for their value.
    switch (f->cpp_type()) {
      case FieldDescriptor::CPPTYPE_INT32: EXPECT_EQ(refl->GetInt32(m, f), f->default_value_int32()); break;
      case FieldDescriptor::CPPTYPE_INT64: EXPECT_EQ(refl->GetInt64(m, f), f->default_value_int64()); break;
      case FieldDescriptor::CPPTYPE_BOOL: EXPECT_EQ(refl->GetBool(m, f), f->default_value_bool()); break;
      case FieldDescriptor::CPPTYPE_FLOAT: EXPECT_EQ(refl->GetFloat(m, f), f->default_value_float()); break;
      case FieldDescriptor::CPPTYPE_STRING: EXPECT_EQ(refl->GetString(m, f), f->default_value_string()); break;
      case FieldDescriptor::CPPTYPE_ENUM:
        // Enums are compared by number. In proto2 an enum field without a declared default reads
        // as the first value listed in the enum, which need not be zero.
        EXPECT_EQ(refl->GetEnumValue(m, f), f->default_value_enum()->number());
        break;
      default: break;
    }
  }
}

// Supplies the last part of the test name. GoogleTest accepts only letters, digits and underscores
// there and needs it to be unique within a suite, so the name column of each table has to follow
// both rules.
template <typename T>
std::string NamedParam(const ::testing::TestParamInfo<T>& p) {
  return p.param.name;
}

struct SparseAnswer {
  std::string name;
  std::string type;
  std::string hex;  // only the required fields, or nothing when none is
};

// GoogleTest finds this by argument lookup and prints the message type for a parameter; without it
// a failure would show the struct as raw bytes.
void PrintTo(const SparseAnswer& c, std::ostream* os) { *os << c.type; }

class SparseAnswers : public ::testing::TestWithParam<SparseAnswer> {};

TEST_P(SparseAnswers, ParseWithEveryOptionalFieldAbsent) {
  const auto& c = GetParam();
  auto m = NewMessage(c.type);
  ASSERT_NE(m, nullptr) << c.type;
  // ParseFromString also checks required fields, so a row that leaves one out stops here and the
  // error string names it. An empty hex string passes when the type has no required field.
  ASSERT_TRUE(m->ParseFromString(Hex(c.hex))) << m->InitializationErrorString();
  ExpectUnsentFieldsAbsent(*m, c.hex);
}

// Rows use the wire format directly. In SkillWithoutInBattle, 08 05 is id 5, 10 ac 02 is item 300
// (44 + 2 * 128), 25 and four zero bytes are a float 0, and 30 00 is a field 6 sent as zero. The
// zeros must be there, because a required field has to be present whatever its value. Field 7,
// inBattle, is what the row leaves out.
const SparseAnswer kSparseAnswers[] = {
    {"UniversalRewardEmpty", "UserRewards_pb.OPUserRewardRet", ""},
    {"BasicInfoEmpty", "UserBasicInfo_pb.OPUserBasicInfoRet", ""},
    {"DiscipleOutsideResonance", "UserDiscipleInfo_pb.OPUserDiscipleInfoRet.DiscipleInfo", "08 07 10 e9 07"},
    {"EquipBare", "UserEquipInfo_pb.OPUserEquipInfoRet.EquipInfo", ""},
    {"SkillListTimeOnly", "UserSkillInfo_pb.OPUserSkillInfoRet", "08 01"},
    {"SkillWithoutInBattle", "UserSkillInfo_pb.OPUserSkillInfoRet.SkillInfo",
     "08 05 10 ac 02 18 02 25 00 00 00 00 28 04 30 00"},
    {"SkillBookPartWithoutSkill", "SkillBookInfo_pb.OPGetSkillBookInfoRet.SkillBookPartItem", "10 01 18 02"},
    {"SoulListTimeOnly", "UserSoulInfo_pb.OPUserSoulInfoRet", "08 01"},
    {"ToolListTimeOnly", "UserToolInfo_pb.OPUserToolInfoRet", "08 01"},
    {"LineupEmpty", "UserBattleArray_pb.OPUserBattleArrayRet", ""},
    {"BattleEmpty", "UserBattle_pb.OPUserBattleRet", ""},
    {"ShowLineupEmpty", "ShowUserBattle_pb.OPShowUserBattleArrayRet", ""},
    {"PingTimeOnly", "Ping_pb.OPPing", "08 01"},
    {"NotificationNoEvents", "Notification_pb.OPNotificationRet", ""},
    {"PetWithoutSoulSkill", "PetInfo_pb.OPPetInfoRet.Pet", "08 01 10 02 18 03 20 04 28 05 30 06"},
    {"PetSkillWithoutInBattle", "PetSkillInfo_pb.OPPetSkillInfoRet.PetSkill", "08 01 10 02 18 03 20 04"},
    {"PetSoulListTimeOnly", "PetSoulInfo_pb.OPPetSoulInfoRet", "08 01"},
    {"ScrapBuildEmpty", "PetSkillScrapBuild_pb.OPPetSkillScrapBuildRet", ""},
    {"NoxpodAwakeNoTools", "UserNoxpod_pb.OPNoxpodAwakeRet", "08 01 10 4d"},
    {"VantaformPracticeEmpty", "UserVantaformMoves_pb.OPVantastepPracticeInfoRet", ""},
    {"ShipListEmpty", "CorsairInfo_pb.OPTidespanRet", ""},
    {"ShipUpgradeResult", "CorsairInfo_pb.OPUpgradeCorcairRet", "08 00"},
    {"LibraryBook", "GreatLibrary_pb.GLBook", "08 01 10 00 18 01"},
    {"FriendsListEmpty", "UserFriendsInfo_pb.OPUserFriendsInfoRet", ""},
    {"DisposeFriendResult", "DisposeFriendsInfo_pb.OPDisposeFriendsInfoRet", "08 01 10 05"},
    {"CoreFusionEmpty", "UserEnergyCore_pb.OPCoreFusionRet", ""},
    {"CoreRecord", "UserEnergyCore_pb.UserEnergyCoreInfo", "08 01 10 02 18 01 20 00"},
    {"HandbookEmpty", "HandbookInfo_pb.OPHandbookInfoRet", ""},
    {"TitleListTimeOnly", "TitleInfo_pb.OPTitleInfoRet", "08 01"},
    {"TitleOnlyId", "TitleInfo_pb.OPTitleInfoRet.TitleItem", "08 04"},
    {"InstructionAnswerVersionOnly", "Instruction_pb.OPInstructionRet", "08 01"},
    {"AdventureEntry", "AdventureInfo_pb.OPAdventureInfoRet.AdventureItem", "08 03 10 16"},
    {"CrossServerPlayerIdentityOnly", "CsCommon_pb.CSPlayBasicInfo", "0a 01 41"},
    {"ConvertListEmpty", "Convert_pb.OPConvertInfoRet", ""},
    {"ConvertResultEmpty", "Convert_pb.OPConvertRet", ""},
};

// The prefix and the row name form the full test name, for example
// Answers/SparseAnswers.ParseWithEveryOptionalFieldAbsent/PingTimeOnly, which can be used as a
// filter to run one row.
INSTANTIATE_TEST_SUITE_P(Answers, SparseAnswers, ::testing::ValuesIn(kSparseAnswers),
                         NamedParam<SparseAnswer>);

struct MissingRequired {
  std::string name;
  std::string type;
  // Must be valid wire data that lacks a required field. Malformed bytes would fail the partial
  // parse too, and the row would then prove nothing about presence.
  std::string hex;
};

void PrintTo(const MissingRequired& c, std::ostream* os) { *os << c.type; }

class MissingRequiredFields : public ::testing::TestWithParam<MissingRequired> {};

TEST_P(MissingRequiredFields, FailTheParseButNotAPartialOne) {
  const auto& c = GetParam();
  auto m = NewMessage(c.type);
  ASSERT_NE(m, nullptr) << c.type;
  const google::protobuf::LogSilencer quiet;  // the failed parse is logged otherwise
  // The full parse reads the bytes, then fails because the message is not initialized.
  EXPECT_FALSE(m->ParseFromString(Hex(c.hex)));
  auto partial = NewMessage(c.type);
  // Success here shows that the bytes themselves are sound, so the failure above comes from the
  // absent field and not from a typing slip in the hex.
  EXPECT_TRUE(partial->ParsePartialFromString(Hex(c.hex)));
}

// The check for required fields goes down into nested messages. OPUserRewardRet parses when empty,
// yet RewardInsideUniversalReward fails: 0a 04 opens a four-byte reward holding 08 01 and 10 02,
// and that reward lacks its count. One incomplete record therefore makes the whole answer fail.
const MissingRequired kMissingRequired[] = {
    {"RewardWithoutCount", "UserRewardInfo_pb.OPRewardInfoRet.RewardInfo", "08 01 10 02"},
    {"RewardInsideUniversalReward", "UserRewards_pb.OPUserRewardRet", "0a 04 08 01 10 02"},
    {"ToolWithoutItem", "UserToolInfo_pb.OPUserToolInfoRet.ToolInfo", "08 01 18 02"},
    {"SoulWithoutCount", "UserSoulInfo_pb.OPUserSoulInfoRet.SoulInfo", "08 01 10 02"},
    {"DiscipleWithoutItem", "UserDiscipleInfo_pb.OPUserDiscipleInfoRet.DiscipleInfo", "08 07"},
    {"SkillWithoutQuantity", "UserSkillInfo_pb.OPUserSkillInfoRet.SkillInfo", "08 05 10 ac 02 18 02 28 04 30 01"},
    {"SkillListWithoutTime", "UserSkillInfo_pb.OPUserSkillInfoRet", ""},
    {"SkillBookPartWithoutPart", "SkillBookInfo_pb.OPGetSkillBookInfoRet.SkillBookPartItem", "08 0c 18 01"},
    {"FateWithoutStatus", "UserBattleArray_pb.OPUserBattleArrayRet.FateInfo", "08 15"},
    {"PingWithoutTime", "Ping_pb.OPPing", "10 01"},
    {"EventWithoutKey", "Notification_pb.OPNotificationRet.OPEvent", "08 01"},
    {"PetWithoutBattleId", "PetInfo_pb.OPPetInfoRet.Pet", "08 01 10 02 18 03 20 04 28 05"},
    {"ScrapStackWithoutCount", "PetSkillScrapBuild_pb.SkillScrapInfo", "08 07 10 01"},
    {"VantaformWithoutStar", "UserVantaformMoves_pb.VantaformInfo", "08 01 10 02 18 05"},
    {"NoxpodAwakeWithoutFruit", "UserNoxpod_pb.OPNoxpodAwakeRet", "08 01"},
    {"BookWithoutLevel", "GreatLibrary_pb.GLBook", "08 01 10 00"},
    {"FriendWithoutId", "UserFriendsInfo_pb.OPUserFriendsInfoRet.FriendsInfo", "12 01 41"},
    {"DisposeResultWithoutTime", "DisposeFriendsInfo_pb.OPDisposeFriendsInfoRet", "08 01"},
    {"CoreWithoutExp", "UserEnergyCore_pb.UserEnergyCoreInfo", "08 01 10 02 18 01"},
    {"TitleListWithoutTime", "TitleInfo_pb.OPTitleInfoRet", ""},
    {"AdventureEntryWithoutActivity", "AdventureInfo_pb.OPAdventureInfoRet.AdventureItem", "08 03"},
    {"CrossServerPlayerWithoutIdentity", "CsCommon_pb.CSPlayBasicInfo", "12 02 4d 6f"},
    {"ConvertConsumeWithoutType", "Convert_pb.OPConvertInfoRet.ConvertConsume", "10 01"},
    {"ShipUpgradeWithoutResult", "CorsairInfo_pb.OPUpgradeCorcairRet", ""},
};

INSTANTIATE_TEST_SUITE_P(Records, MissingRequiredFields, ::testing::ValuesIn(kMissingRequired),
                         NamedParam<MissingRequired>);

// What the readers of the shared records rely on when a field is absent.
TEST(AbsentFields, UniversalRewardWithoutTotalsKeepsTheirsUnset) {
  UserRewards_pb::OPUserRewardRet m;
  // Zero bytes are a valid message here, since none of the fields is required.
  ASSERT_TRUE(m.ParseFromString(""));
  EXPECT_FALSE(m.has_gold());
  EXPECT_FALSE(m.has_silver());
  EXPECT_FALSE(m.has_errorcode());
  // The getters return defaults for unset fields, so a gold of 0 alone cannot tell "not sent" from
  // "sent as zero"; has_gold() can. Silver is a text field, hence the empty string.
  EXPECT_EQ(m.gold(), 0);
  EXPECT_EQ(m.silver(), "");
  EXPECT_EQ(m.errorcode(), 0);
}

TEST(AbsentFields, EmptySilverTextIsPresentButEmpty) {
  UserRewards_pb::OPUserRewardRet m;
  // 62 is field 12 with wire type 2 (12 * 8 + 2 = 98), and 00 is its length. The value equals the
  // default, but the key on the wire is enough to make the field present.
  ASSERT_TRUE(m.ParseFromString(Hex("62 00")));
  EXPECT_TRUE(m.has_silver());
  EXPECT_EQ(m.silver(), "");
}

TEST(AbsentFields, EquipmentWithoutWornLockAndBattleFlags) {
  UserEquipInfo_pb::OPUserEquipInfoRet::EquipInfo e;
  // Carries id 11 alone. The flags that were not sent read false, and the repeated lists come out
  // empty.
  ASSERT_TRUE(e.ParseFromString(Hex("08 0b")));
  EXPECT_FALSE(e.has_inbattle());
  EXPECT_FALSE(e.has_islock());
  EXPECT_FALSE(e.has_battleid());
  EXPECT_FALSE(e.inbattle());
  EXPECT_EQ(e.pinfo_size(), 0);
  EXPECT_EQ(e.stoneinfo_size(), 0);
}

TEST(AbsentFields, DiscipleWithoutResonanceFieldsReadsZero) {
  UserDiscipleInfo_pb::OPUserDiscipleInfoRet::DiscipleInfo d;
  ASSERT_TRUE(d.ParseFromString(Hex("08 07 10 e9 07")));
  EXPECT_EQ(d.itemid(), 1001);
  // Presence is checked apart from the sum below, because a field sent as 0 would add nothing to
  // the sum but would still count as present.
  for (bool present : {d.has_dollid(), d.has_dollitemid(), d.has_hostid(), d.has_parasiticexp()}) {
    EXPECT_FALSE(present);
  }
  EXPECT_EQ(d.dollid() + d.dollitemid() + d.hostid() + d.parasiticexp(), 0);
}

TEST(AbsentFields, PetWithoutSoulSkillAndSkillsWithoutBattleFlag) {
  PetInfo_pb::OPPetInfoRet::Pet p;
  ASSERT_TRUE(p.ParseFromString(Hex("08 01 10 02 18 03 20 04 28 05 30 06")));
  EXPECT_FALSE(p.has_skill0());
  PetInfo_pb::OPPetInfoRet::Pet zero;
  // The same pet with 48 00 added, which is field 9 with value 0. Both messages read skill0() as
  // 0, so a reader who must tell them apart has to ask has_skill0().
  ASSERT_TRUE(zero.ParseFromString(Hex("08 01 10 02 18 03 20 04 28 05 30 06 48 00")));
  EXPECT_TRUE(zero.has_skill0());
  EXPECT_EQ(zero.skill0(), 0);

  UserSkillInfo_pb::OPUserSkillInfoRet::SkillInfo s;
  // The ten bytes after 30 are the varint for -1, since a negative int32 is sign-extended to 64
  // bits before it is written. The getter must bring it back as -1. Field 7, inBattle, is not
  // sent.
  ASSERT_TRUE(s.ParseFromString(Hex("08 05 10 ac 02 18 02 25 00 00 00 00 28 04 30 ff ff ff ff ff ff ff ff ff 01")));
  EXPECT_FALSE(s.inbattle());
  EXPECT_EQ(s.isborn(), -1);
}

TEST(AbsentFields, SkillBookPartWithoutSkillReadsSkillZero) {
  SkillBookInfo_pb::OPGetSkillBookInfoRet::SkillBookPartItem p;
  // The first key is 10, field 2, so skillid in field 1 is absent and reads 0. A reader that looks
  // at the value alone sees skill number 0.
  ASSERT_TRUE(p.ParseFromString(Hex("10 01 18 02")));
  EXPECT_EQ(p.skillid(), 0);
  EXPECT_EQ(p.partid(), 1);
}

TEST(AbsentFields, ConvertResultWithoutNewListOrError) {
  Convert_pb::OPConvertRet r;
  // 0a 06 opens a six-byte reward with item 1, type 10 and count 5. Nothing else is sent, so the
  // new list, the error code and both coin totals stay unset rather than zero.
  ASSERT_TRUE(r.ParseFromString(Hex("0a 06 08 01 10 0a 18 05")));
  EXPECT_FALSE(r.has_converinfo());
  EXPECT_FALSE(r.has_errorcode());
  EXPECT_FALSE(r.has_goldcoins());
  EXPECT_FALSE(r.has_silvercoins());
  EXPECT_EQ(r.reward_size(), 1);
}

TEST(AbsentFields, PackedRepeatedIntegersParseLikeUnpacked) {
  // proto2 writes repeated integers one by one but reads either form.
  Ping_pb::OPPing ping;
  // 12 is field 2 with wire type 2, followed by a length of 3 and the values 5, 6 and 7 without
  // keys. The unpacked form would be 10 05 10 06 10 07.
  ASSERT_TRUE(ping.ParseFromString(Hex("08 01 12 03 05 06 07")));
  // ASSERT guards the indexed read below, which would be out of range in a shorter list.
  ASSERT_EQ(ping.data_size(), 3);
  EXPECT_EQ(ping.data(2), 7);
}

struct DeclaredDefault {
  std::string type;
  // The name as spelled in the schema, with its capitals: bookState, although the generated
  // accessors are lower case.
  std::string field;
  // Expected reading of the unset field. A type default of 0 is listed the same way as a declared
  // one. The test reads it with GetInt32, so a row must name an int32 field.
  int value;
};

void PrintTo(const DeclaredDefault& c, std::ostream* os) { *os << c.type << "." << c.field; }

class DeclaredDefaults : public ::testing::TestWithParam<DeclaredDefault> {};

TEST_P(DeclaredDefaults, FreshMessageReadsIt) {
  const auto& c = GetParam();
  auto m = NewMessage(c.type);
  ASSERT_NE(m, nullptr) << c.type;
  const FieldDescriptor* f = m->GetDescriptor()->FindFieldByName(c.field);
  ASSERT_NE(f, nullptr) << c.field;
  // A declared default does not count as presence; the value checked next comes from the schema
  // and not from stored data.
  EXPECT_FALSE(m->GetReflection()->HasField(*m, f));
  EXPECT_EQ(m->GetReflection()->GetInt32(*m, f), c.value);
}

const DeclaredDefault kDeclaredDefaults[] = {
    {"UserBasicInfo_pb.OPUserBasicInfo", "version", 1},
    {"UserDiscipleInfo_pb.OPUserDiscipleInfo", "version", 1},
    {"UserEquipInfo_pb.OPUserEquipleInfo", "version", 1},
    {"UserSkillInfo_pb.OPUserSkillInfo", "version", 1},
    {"SkillBookInfo_pb.OPGetSkillBookInfo", "version", 1},
    {"UserSoulInfo_pb.OPUserSoulInfo", "version", 1},
    {"UserToolInfo_pb.OPUserToolInfo", "version", 1},
    {"UserBattleArray_pb.OPUserBattleArray", "version", 1},
    {"UserBattle_pb.OPUserBattle", "version", 1},
    {"ShowUserBattle_pb.OPShowUserBattleArray", "version", 1},
    {"Notification_pb.OPNotification", "version", 1},
    {"PetInfo_pb.OPPetInfo", "version", 1},
    {"PetSkillInfo_pb.OPPetSkillInfo", "version", 1},
    {"PetSoulInfo_pb.OPPetSoulInfo", "version", 1},
    {"UserFriendsInfo_pb.OPUserFriendsInfo", "version", 1},
    {"DisposeFriendsInfo_pb.OPDisposeFriendsInfo", "version", 1},
    {"HandbookInfo_pb.OPHandbookInfo", "version", 1},
    {"TitleInfo_pb.OPTitleInfo", "version", 1},
    {"AdventureInfo_pb.OPAdventureInfo", "version", 1},
    // These three declare none.
    {"CorsairInfo_pb.OPTidespan", "version", 0},
    {"Instruction_pb.OPInstruction", "version", 0},
    {"Convert_pb.OPConvertInfo", "version", 0},
    {"UserBattleArray_pb.OPUserBattleArrayRet.FateInfo", "status", 0},
    {"UserNoxpod_pb.FateInfo", "status", 0},
    {"UserNoxpod_pb.AdvanceFateInfo", "status", 0},
    {"GreatLibrary_pb.GLBook", "bookState", 0},
    {"GreatLibrary_pb.GLBook", "bookLevel", 1},
};

// Joins type and field and replaces dots, which GoogleTest does not accept in names:
// GreatLibrary_pb.GLBook with bookState becomes GreatLibrary_pb_GLBook_bookState. The field must
// be part of the name because GLBook has two rows, and equal names are rejected.
std::string DefaultName(const ::testing::TestParamInfo<DeclaredDefault>& p) {
  std::string n = p.param.type + "_" + p.param.field;
  for (char& ch : n) {
    if (ch == '.') ch = '_';
  }
  return n;
}

INSTANTIATE_TEST_SUITE_P(Fields, DeclaredDefaults, ::testing::ValuesIn(kDeclaredDefaults), DefaultName);

TEST(DeclaredDefaults, RequestWithDefaultVersionStillNeedsItSet) {
  // A declared default does not make a required field present: the request
  // is well formed only once the page sets the version.
  UserBattle_pb::OPUserBattle req;
  req.set_type(UserBattle_pb::OPUserBattle::CARRER);
  req.set_opponentid(0);
  req.set_stage(3);
  EXPECT_FALSE(req.IsInitialized());
  // Looks like a no-op but is not: the getter returns the default 1, and the setter stores it and
  // marks the field present.
  req.set_version(req.version());
  EXPECT_TRUE(req.IsInitialized());
  std::string bytes;
  ASSERT_TRUE(req.SerializeToString(&bytes));
  // Version was set last but comes out first, because fields are written in order of their
  // numbers. Its value equals the default and is still written, as proto2 goes by presence. The
  // zeros for type and opponent appear for the same reason.
  EXPECT_EQ(wire::ToHex(bytes), "08 01 10 00 18 00 20 03");
}

TEST(DeclaredDefaults, InBattleFlagsDefaultToFalse) {
  const FieldDescriptor* skill =
      UserSkillInfo_pb::OPUserSkillInfoRet::SkillInfo::descriptor()->FindFieldByName("inBattle");
  const FieldDescriptor* pet_skill = PetSkillInfo_pb::OPPetSkillInfoRet::PetSkill::descriptor()->FindFieldByName("inBattle");
  for (const FieldDescriptor* f : {skill, pet_skill}) {
    // A misspelled or renamed field gives a null descriptor, which the next lines would
    // dereference.
    ASSERT_NE(f, nullptr);
    // Tells a default written in the schema from the plain type default; both would read false, so
    // the value check alone could not show the difference.
    EXPECT_TRUE(f->has_default_value());
    EXPECT_FALSE(f->default_value_bool());
  }
}

}  // namespace
