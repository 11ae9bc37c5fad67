// The recruit and sale messages against bytes worked out by hand.
#include "wire_case.h"

#include "PetRecruit_pb.pb.h"
#include "PetSell_pb.pb.h"
#include "PetSkillSell_pb.pb.h"

namespace {

using wire::Build;
using wire::Case;
using wire::Hex;

// Each case gives a name, a built message and its expected bytes in hex. Numbers are written low
// seven bits first: 1001 is 105 + 7 * 128, hence e9 07.
const Case kSaleCases[] = {
    {"RecruitRequest", Build<PetRecruit_pb::OPRecruitPet>([](auto& m) { m.set_id(1001); }), "08 e9 07"},
    {"RecruitAnswerWithSoul",
     Build<PetRecruit_pb::OPRecruitPetRet>([](auto& m) {
       m.set_servertime(100);
       auto* p = m.mutable_pet();
       p->set_id(5);
       p->set_itemid(1001);
       p->set_level(1);
       // A zero that is set is still written in proto2, here as 20 00. These zeros are part of the
       // length 0d, 13 bytes, in front of the pet.
       p->set_exp(0);
       p->set_evolutionexp(0);
       p->set_battleid(0);
       auto* s = m.mutable_soul();
       s->set_id(3);
       s->set_itemid(1001);
       s->set_count(0);
     }),
     "08 64  12 0d 08 05 10 e9 07 18 01 20 00 28 00 30 00  1a 07 08 03 10 e9 07 18 00"},
    {"RecruitAnswerWithoutSoul",
     Build<PetRecruit_pb::OPRecruitPetRet>([](auto& m) {
       m.set_servertime(1);
       auto* p = m.mutable_pet();
       p->set_id(1);
       p->set_itemid(2);
       p->set_level(3);
       p->set_exp(4);
       p->set_evolutionexp(5);
       p->set_battleid(6);
     }),
     "08 01  12 0c 08 01 10 02 18 03 20 04 28 05 30 06"},
    // Repeated ids are not packed (proto2).
    {"SellPets",
     Build<PetSell_pb::OPPetSell>([](auto& m) {
       // Every id repeats the tag 08. 300 takes two bytes, ac 02, as 44 + 2 * 128.
       m.add_ids(5);
       m.add_ids(300);
     }),
     "08 05 08 ac 02"},
    {"SellNothing", Build<PetSell_pb::OPPetSell>([](auto&) {}), ""},
    // Silver is 64-bit: five billion needs five bytes.
    {"SellPetsAnswer",
     Build<PetSell_pb::OPPetSellRet>([](auto& m) {
       m.set_silvercoins(5000000000LL);
       m.set_servertime(1700000000);
     }),
     "08 80 e4 97 d0 12  10 80 e2 cf aa 06"},
    {"SellSkills",
     Build<PetSkillSell_pb::OPPetSkillSell>([](auto& m) {
       m.add_ids(7);
       m.add_ids(1001);
     }),
     "08 07 08 e9 07"},
    {"SellSkillsAnswer",
     Build<PetSkillSell_pb::OPPetSkillSellRet>([](auto& m) {
       m.set_silvercoins(1200);
       m.set_servertime(7);
     }),
     "08 b0 09 10 07"},
};

WIRE_CASE_SUITE(PetSaleWire, kSaleCases);

TEST(PetSaleMessages, AnswersNeedTheirFixedFields) {
  // Protobuf logs an error for each missing required field. The silencer keeps these expected
  // errors out of the test output while it is in scope.
  const google::protobuf::LogSilencer quiet;
  PetSell_pb::OPPetSellRet sell;
  // The bytes are well formed and hold the silver, yet parsing returns false because a required
  // field is absent.
  EXPECT_FALSE(sell.ParseFromString(Hex("08 05")));  // no server time
  PetSkillSell_pb::OPPetSkillSellRet skill;
  EXPECT_FALSE(skill.ParseFromString(Hex("10 05")));  // no silver
  PetRecruit_pb::OPRecruitPetRet recruit;
  EXPECT_FALSE(recruit.ParseFromString(Hex("08 01")));  // no pet
  PetRecruit_pb::OPRecruitPet request;
  EXPECT_FALSE(request.ParseFromString(""));  // no id
}

}  // namespace
