#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UserRewards_pb.pb.h"
#include "common_fixture.h"
#include "framework/common/DropManager.h"

namespace {

using commontest::parsed;
using commontest::RecordTypes;
using google::protobuf::FieldDescriptorProto;
using Reward = UserRewards_pb::OPUserRewardRet;

class commonDrop : public commontest::LayerTest {
 protected:
  fl::DropManager& drops = *layer.module<fl::DropManager>();
  host::ServerDateManager& data = host.serverData();

  // Skill books are recorded only once the activity list is loaded.
  void loadActivityList() { host.dataRecord("AdventureItem", 1, true); }
  const host::SkillBookInfo* book(std::int64_t skillId) {
    return static_cast<host::SkillBookInfo*>(host.dataRecord("SkillBook", skillId, false));
  }
  std::int64_t part(std::int64_t skillId, int partId) {
    const auto* b = book(skillId);
    if (!b) return 0;
    for (const auto& p : b->parts())
      if (p.partid() == partId) return p.count();
    return 0;
  }
};

const char* kSkillBookReward = R"(
  skillBookPartItem { skillId: 7 partId: 2 count: 2 }
  skillBookPartItem { skillId: 7 partId: 0 count: 3 }
  toolInfo { id: 1 itemid: 1001 count: 5 }
)";

// Every receiver of one arrival of 1002 applies what it received; the
// additive skill-book figures show whether the data changed once.
TEST_F(commonDrop, OneArrivalChangesThePlayersDataOnceHoweverManyReceiversApplyIt) {
  loadActivityList();
  auto apply = [this](const std::string&, host::PacketScriptHandler& h) {
    Reward r;
    ASSERT_TRUE(r.ParseFromString(h.getRecPacketBuffer()));
    drops.gotRewards(r);
  };
  auto generalHandler = host.newPacketScriptHandler(1002, apply);
  auto pageHandler = host.newPacketScriptHandler(1002, apply);
  auto managerHandler = host.newPacketScriptHandler(1002, apply);
  const std::string bytes = parsed<Reward>(kSkillBookReward).SerializeAsString();

  host.deliverPacket(1002, bytes);
  EXPECT_EQ(part(7, 2), 2);
  ASSERT_NE(book(7), nullptr);
  EXPECT_EQ(book(7)->piecechance(), 3);

  // A new arrival with the same bytes is a new grant.
  host.deliverPacket(1002, bytes);
  EXPECT_EQ(part(7, 2), 4);
  EXPECT_EQ(book(7)->piecechance(), 6);
}

// A receiver may hand over the bytes it parsed; others hand over only the
// message. However the content is named, one arrival applies it once, and the
// same content written differently is still the same content.
TEST_F(commonDrop, ContentNamedByItsBytesOrItsMessageIsAppliedOncePerArrival) {
  loadActivityList();
  const std::string canonical = parsed<Reward>("skillBookPartItem { skillId: 7 partId: 2 count: 2 }").SerializeAsString();
  // The same item with its fields in another order: field 7, length 6, then count, partId, skillId.
  const std::string reordered("\x3a\x06\x18\x02\x10\x02\x08\x07", 8);
  Reward check;
  ASSERT_TRUE(check.ParseFromString(reordered));
  ASSERT_EQ(check.SerializeAsString(), canonical);
  struct Case {
    const char* name;
    std::vector<bool> byBytes;  // per receiver: hands over its bytes, or only the message
    std::string bytes;
  };
  const Case cases[] = {
      {"bytes then message", {true, false}, canonical},
      {"message then bytes", {false, true}, canonical},
      {"bytes twice", {true, true}, canonical},
      {"bytes twice, not written canonically", {true, true}, reordered},
      {"message then bytes, not written canonically", {false, true, true}, reordered},
  };
  std::int64_t expected = 0;
  for (const auto& c : cases) {
    std::vector<std::shared_ptr<host::PacketScriptHandler>> receivers;
    for (bool byBytes : c.byBytes)
      receivers.push_back(host.newPacketScriptHandler(1002, [this, byBytes](const std::string&, host::PacketScriptHandler& h) {
        Reward r;
        ASSERT_TRUE(r.ParseFromString(h.getRecPacketBuffer()));
        if (byBytes) drops.gotRewards(r, h.getRecPacketBuffer()); else drops.gotRewards(r);
      }));
    host.deliverPacket(1002, c.bytes);
    expected += 2;
    EXPECT_EQ(part(7, 2), expected) << c.name;
  }
  // Other content in the same arrival still applies.
  auto both = host.newPacketScriptHandler(1002, [this](const std::string&, host::PacketScriptHandler& h) {
    Reward r;
    ASSERT_TRUE(r.ParseFromString(h.getRecPacketBuffer()));
    drops.gotRewards(r, h.getRecPacketBuffer());
    drops.gotRewards(parsed<Reward>("skillBookPartItem { skillId: 7 partId: 2 count: 5 }"));
  });
  host.deliverPacket(1002, canonical);
  EXPECT_EQ(part(7, 2), expected + 2 + 5);
}

TEST_F(commonDrop, OutsideADeliveryEveryCallApplies) {
  loadActivityList();
  const Reward r = parsed<Reward>(kSkillBookReward);
  drops.gotRewards(r);
  drops.gotRewards(r);
  EXPECT_EQ(part(7, 2), 4);
  EXPECT_EQ(book(7)->piecechance(), 6);
}

TEST_F(commonDrop, WithinOneArrivalOtherContentStillApplies) {
  loadActivityList();
  const Reward embedded = parsed<Reward>("skillBookPartItem { skillId: 9 partId: 1 count: 1 }");
  auto handler = host.newPacketScriptHandler(1002, [&](const std::string&, host::PacketScriptHandler& h) {
    Reward r;
    ASSERT_TRUE(r.ParseFromString(h.getRecPacketBuffer()));
    drops.gotRewards(r);
    drops.gotRewards(embedded);
  });
  host.deliverPacket(1002, parsed<Reward>(kSkillBookReward).SerializeAsString());
  EXPECT_EQ(part(7, 2), 2);
  EXPECT_EQ(part(9, 1), 1);
}

TEST_F(commonDrop, ANestedDeliveryDoesNotLetTheOuterArrivalApplyTwice) {
  loadActivityList();
  const std::string outer = parsed<Reward>(kSkillBookReward).SerializeAsString();
  const std::string inner = parsed<Reward>("skillBookPartItem { skillId: 9 partId: 1 count: 1 }").SerializeAsString();
  auto apply = [this](const std::string&, host::PacketScriptHandler& h) {
    Reward r;
    ASSERT_TRUE(r.ParseFromString(h.getRecPacketBuffer()));
    drops.gotRewards(r);
  };
  // The first receiver makes the server answer at once (another arrival);
  // the second receiver of the outer arrival then applies it again.
  auto first = host.newPacketScriptHandler(1002, [&](const std::string& ev, host::PacketScriptHandler& h) {
    apply(ev, h);
    host.deliverPacket(444, inner);
  });
  auto lucky = host.newPacketScriptHandler(444, apply);
  auto second = host.newPacketScriptHandler(1002, apply);
  host.deliverPacket(1002, outer);
  EXPECT_EQ(part(7, 2), 2);
  EXPECT_EQ(part(9, 1), 1);
}

TEST_F(commonDrop, PlainRecordsAreAppliedOncePerArrivalToo) {
  loadActivityList();
  RecordTypes types;
  types.declare("Part", {{"skillId", FieldDescriptorProto::TYPE_INT32},
                         {"partId", FieldDescriptorProto::TYPE_INT32},
                         {"count", FieldDescriptorProto::TYPE_INT32}});
  auto p = types.make("Part", "skillId: 3 partId: 4 count: 5");
  auto apply = [&](const std::string&, host::PacketScriptHandler&) {
    drops.gotRewards(fl::RewardRecord{{{"skillBookPartItem", {p.get()}}}, std::nullopt, std::nullopt});
  };
  auto a = host.newPacketScriptHandler(1070, apply);
  auto b = host.newPacketScriptHandler(1070, apply);
  host.deliverPacket(1070, "");
  EXPECT_EQ(part(3, 4), 5);
}

// --- the fixed order of the steps

TEST_F(commonDrop, EveryListOfTheUniversalRewardInItsFixedPlace) {
  loadActivityList();
  // Fields set in the message's own declaration order, which differs from the steps'.
  const Reward r = parsed<Reward>(R"(
    discipleInfo { id: 1 itemid: 2 }  soulInfo { id: 1 itemid: 2 count: 3 }
    toolInfo { id: 1 itemid: 2 count: 3 }  equipInfo { id: 1 }  skillInfo { id: 1 itemid: 1 level: 1 quantity: 0 consume: 0 isborn: 0 }
    skillBookPartItem { skillId: 1 partId: 1 count: 1 }  petInfo { id: 1 itemid: 1 level: 1 exp: 0 evolutionExp: 0 battleid: 0 }
    petSkillInfo { id: 1 itemid: 1 level: 1 consume: 0 }  petSoulInfo { id: 1 itemid: 1 count: 1 }
    gold: 10 silver: "20" skillScrapInfo { scrapId: 1 scrapItemId: 1 scrapCount: 1 }
    vantaformInfo { id: 1 itemid: 1 quality: 1 starLevel: 1 }
    reward { itemId: 1 itemType: 60 count: 1 } errorCode: 0
  )");
  host.journalDataAccess(true);
  drops.gotRewards(r);
  const std::vector<std::string> want = {"Disciple", "Soul",      "Pet",    "PetSkill", "PetSkillScrap",
                                         "PetSoul",  "Tool",      "UserEquip", "Skill", "AdventureItem",
                                         "SkillBook", "silver",   "basic",  "Vantaform"};
  EXPECT_EQ(host.recording().dataAccess, want);

  // A plain record holding only tools, silver and gold: the tools, then the
  // silver, then the gold, and nothing else.
  host.recording().dataAccess.clear();
  auto tool = parsed<UserToolInfo_pb::OPUserToolInfoRet::ToolInfo>("id: 2 itemid: 3 count: 4");
  drops.gotRewards(fl::RewardRecord{{{"toolInfo", {&tool}}}, std::string("30"), 40});
  EXPECT_EQ(host.recording().dataAccess, (std::vector<std::string>{"Tool", "silver", "basic"}));
  host.journalDataAccess(false);
  EXPECT_EQ(data.getUserBasicInfo().silvercoins(), "30");
  EXPECT_EQ(data.getUserBasicInfo().goldcoins(), 40);
}

TEST_F(commonDrop, ListElementsApplyInListOrderAndUndeclaredListsAreSkipped) {
  RecordTypes types;
  types.declare("Tool", {{"id", FieldDescriptorProto::TYPE_INT32},
                         {"itemid", FieldDescriptorProto::TYPE_INT32},
                         {"count", FieldDescriptorProto::TYPE_INT32}});
  // A feature answer that declares only a tool list and a gold total.
  types.declare("Answer", {{"toolInfo", FieldDescriptorProto::TYPE_MESSAGE, true, "Tool"},
                           {"gold", FieldDescriptorProto::TYPE_INT64}});
  auto answer = types.make("Answer", "toolInfo { id: 5 itemid: 9 count: 1 } toolInfo { id: 5 itemid: 9 count: 7 } gold: 3");
  drops.gotRewards(*answer);
  ASSERT_NE(data.getUserToolInfoByItemId(9), nullptr);
  EXPECT_EQ(data.getUserToolInfoByItemId(9)->count(), 7);
  EXPECT_EQ(data.getUserBasicInfo().goldcoins(), 3);
  EXPECT_EQ(data.getDiscipleInfoTotalNum(), 0);
}

struct TotalsCase {
  const char* reward;
  std::string silverAfter;
  std::int64_t goldAfter;
};

TEST_F(commonDrop, SilverAndGoldAreNewTotalsOnlyWhenCarried) {
  const TotalsCase cases[] = {
      {"", "1234", 77},                                  // nothing carried: both kept
      {"silver: \"\"", "1234", 77},                      // a blank silver text is no total
      {"silver: \"  \"", "1234", 77},
      {"silver: \"500\"", "500", 77},
      {"silver: \"0\"", "0", 77},
      {"silver: \" 0042 \"", "42", 77},
      {"silver: \"123456789012345678901\"", "123456789012345678901", 77},  // big totals keep every digit
      {"silver: \"abc\"", "1234", 77},                   // no number: the kept total stays
      {"gold: 0", "1234", 0},
      {"gold: 9 silver: \"8\"", "8", 9},
  };
  for (const auto& c : cases) {
    data.getUserBasicInfo().set_silvercoins("1234");
    data.getUserBasicInfo().set_goldcoins(77);
    drops.gotRewards(parsed<Reward>(c.reward));
    EXPECT_EQ(data.getUserBasicInfo().silvercoins(), c.silverAfter) << c.reward;
    EXPECT_EQ(data.getUserBasicInfo().goldcoins(), c.goldAfter) << c.reward;
  }
}

// --- one operation per item kind

TEST_F(commonDrop, CrewMembersCopyTheirFieldsAndResonanceDefaultsToZero) {
  using D = UserDiscipleInfo_pb::OPUserDiscipleInfoRet::DiscipleInfo;
  drops.gotDisciple(parsed<D>("id: 4 itemid: 100 level: 12 exp: 5 health: 6 attack: 7 defence: 8 rp: 9 upgradelevel: 2 "
                              "potentiality: 3 skill1: 44 battleid: 55 dollId: 6 dollItemId: 66 hostId: 0 parasiticExp: 900"));
  const host::DiscipleInfo* d = data.getUserDiscipleInfoByID(4);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->itemid(), 100);
  EXPECT_EQ(d->level(), 12);
  EXPECT_EQ(d->prelevel(), 12);
  EXPECT_EQ(d->exp(), 5);
  EXPECT_EQ(d->rp(), 9);
  EXPECT_EQ(d->skill1(), 44);
  EXPECT_EQ(d->battleid(), 55);
  EXPECT_EQ(d->dollid(), 6);
  EXPECT_EQ(d->dollitemid(), 66);
  EXPECT_EQ(d->parasiticexp(), 900);

  // The same crew member again without the resonance fields: all four read 0.
  drops.gotDisciple(parsed<D>("id: 4 itemid: 100 level: 13 rebirthCount: 2"));
  EXPECT_EQ(d->dollid(), 0);
  EXPECT_EQ(d->dollitemid(), 0);
  EXPECT_EQ(d->hostid(), 0);
  EXPECT_EQ(d->parasiticexp(), 0);
  EXPECT_EQ(d->prelevel(), 13);
  EXPECT_EQ(d->rebirthcount(), 0);  // only the rebirth flows copy it
  drops.gotRebirthDisciple(parsed<D>("id: 4 itemid: 100 level: 13 rebirthCount: 2"));
  EXPECT_EQ(d->rebirthcount(), 2);
  EXPECT_EQ(data.getDiscipleInfoTotalNum(), 1);
}

TEST_F(commonDrop, SoulsAreSetByGotSoulAndRaisedByAddSoul) {
  using S = UserSoulInfo_pb::OPUserSoulInfoRet::SoulInfo;
  drops.gotSoul(parsed<S>("id: 1 itemid: 5 count: 10"));
  drops.addSoul(parsed<S>("id: 1 itemid: 5 count: 3"));
  EXPECT_EQ(data.souls().byId(1)->count(), 13);
  drops.gotSoul(parsed<S>("id: 1 itemid: 5 count: 3"));
  EXPECT_EQ(data.souls().byId(1)->count(), 3);
  drops.addSoul(parsed<S>("id: 2 itemid: 6 count: 4"));  // no count before: set to it
  EXPECT_EQ(data.souls().byId(2)->count(), 4);
}

TEST_F(commonDrop, ToolsAreFoundByItemIdAtOnceAndCountsReplace) {
  using T = UserToolInfo_pb::OPUserToolInfoRet::ToolInfo;
  EXPECT_EQ(data.getUserToolInfoByItemId(1001), nullptr);
  drops.gotTool(parsed<T>("id: 3 itemid: 1001 count: 9"));
  ASSERT_NE(data.getUserToolInfoByItemId(1001), nullptr);
  drops.gotTool(parsed<T>("id: 3 itemid: 1001 count: 2"));  // lowered
  EXPECT_EQ(data.getUserToolInfoByItemId(1001)->count(), 2);
  drops.gotTool(parsed<T>("id: 3 itemid: 1001 count: 0"));  // a spent stack stays
  EXPECT_EQ(data.getUserToolInfoByItemId(1001)->count(), 0);
  drops.updateToolCount(1001, 6);
  EXPECT_EQ(data.getUserToolInfoByItemId(1001)->count(), 6);
  drops.updateToolCount(2002, 6);  // not owned: nothing
  EXPECT_EQ(data.getUserToolInfoByItemId(2002), nullptr);
  EXPECT_EQ(data.tools().count(), 1);
}

TEST_F(commonDrop, EquipmentDefaultsPropertiesAndStoneSlots) {
  using E = UserEquipInfo_pb::OPUserEquipInfoRet::EquipInfo;
  drops.gotEquipment(parsed<E>(R"(id: 8 itemid: 80 level: 3 refinexp: 40 buffvalue: 5 diamondpercent: 6
      pInfo { type: 1 num: 100 } pInfo { num: 7 } pInfo { type: 2 num: 200 }
      stoneInfo { status: 1 color: 2 stoneId: 0 } stoneInfo { status: 3 color: 1 stoneId: 555 })"));
  const host::UserEquipInfo* e = data.equips().byId(8);
  ASSERT_NE(e, nullptr);
  EXPECT_FALSE(e->inbattle());
  EXPECT_EQ(e->battleid(), 0);
  EXPECT_EQ(e->islock(), 2);
  EXPECT_EQ(e->refinexp(), 40);
  ASSERT_EQ(e->propertyinfo().size(), 2u);  // the entry without a type is skipped
  EXPECT_EQ(e->propertyinfo().at(1), 100);
  EXPECT_EQ(e->propertyinfo().at(2), 200);
  ASSERT_EQ(e->stoneinfo().size(), 2u);
  EXPECT_EQ(e->stoneinfo().at(1).status(), 1);
  EXPECT_EQ(e->stoneinfo().at(2).position(), 2);
  EXPECT_EQ(e->stoneinfo().at(2).stoneid(), 555);

  // A second record: the lock changes; empty lists change no property or slot.
  drops.gotEquipment(parsed<E>("id: 8 itemid: 80 isLock: 1 inBattle: true battleId: 4"));
  EXPECT_EQ(e->islock(), 1);
  EXPECT_TRUE(e->inbattle());
  EXPECT_EQ(e->battleid(), 4);
  EXPECT_EQ(e->propertyinfo().size(), 2u);
  EXPECT_EQ(e->stoneinfo().size(), 2u);
}

TEST_F(commonDrop, SkillsMarkInnateSkillsAndKeepFractionalQuantities) {
  using K = UserSkillInfo_pb::OPUserSkillInfoRet::SkillInfo;
  const std::pair<int, bool> born[] = {{1, true}, {2, true}, {-1, true}, {0, false}};
  for (const auto& [isborn, innate] : born) {
    drops.gotSkill(parsed<K>("id: 1 itemid: 2 level: 3 quantity: 0.1 consume: 4 isborn: " + std::to_string(isborn)));
    EXPECT_EQ(data.skills().byId(1)->isbornskill(), innate) << isborn;
  }
  EXPECT_FLOAT_EQ(data.skills().byId(1)->quantity(), 0.1f);
  EXPECT_EQ(data.skills().byId(1)->consume(), 4);
}

TEST_F(commonDrop, SkillBooksAreRecordedOnlyOnceTheActivityListIsLoaded) {
  using B = SkillBookInfo_pb::OPGetSkillBookInfoRet::SkillBookPartItem;
  drops.gotSkillBook(parsed<B>("skillId: 1 partId: 1 count: 1"));
  EXPECT_EQ(book(1), nullptr);
  loadActivityList();
  drops.gotSkillBook(parsed<B>("skillId: 1 partId: 1 count: 1"));
  drops.gotSkillBook(parsed<B>("skillId: 1 partId: 1 count: 1"));
  drops.gotSkillBook(parsed<B>("partId: 0 count: 5"));  // without skillId: skill 0
  EXPECT_EQ(part(1, 1), 2);
  ASSERT_NE(book(0), nullptr);
  EXPECT_EQ(book(0)->piecechance(), 5);
}

TEST_F(commonDrop, PetsReplaceTheirFightAttributesAndKeepAnAbsentSoulSkill) {
  using P = PetInfo_pb::OPPetInfoRet::Pet;
  drops.gotPet(parsed<P>("id: 2 itemid: 20 level: 1 exp: 2 evolutionExp: 3 battleid: 4 skill0: 77 "
                         "attrIds: 2 attrValues: 10 attrIds: 6 attrValues: 5"));
  const host::PetInfo* p = data.pets().byId(2);
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->fightattrs_size(), 2);
  EXPECT_EQ(p->fightattrs(0).attrid(), 2);
  EXPECT_EQ(p->fightattrs(1).value(), 5);
  EXPECT_EQ(p->soulskill(), 77);
  // An id without a value beside it is left out rather than read past the list.
  drops.gotPet(parsed<P>("id: 2 itemid: 20 level: 2 exp: 2 evolutionExp: 3 battleid: 4 attrIds: 9 attrIds: 8 attrValues: 1"));
  ASSERT_EQ(p->fightattrs_size(), 1);
  EXPECT_EQ(p->fightattrs(0).attrid(), 9);
  EXPECT_EQ(p->soulskill(), 77);
  drops.gotPet(parsed<P>("id: 2 itemid: 20 level: 2 exp: 2 evolutionExp: 3 battleid: 4"));
  EXPECT_EQ(p->fightattrs_size(), 0);
}

TEST_F(commonDrop, VantaformAttributesAddUpWithoutClearing) {
  using V = UserVantaformMoves_pb::VantaformInfo;
  drops.gotVantaform(parsed<V>("id: 3 itemid: 30 quality: 4 starLevel: 2 attrIds: 1 attrValues: 100"));
  drops.gotVantaform(parsed<V>("id: 3 itemid: 30 quality: 5 starLevel: 3 attrIds: 2 attrValues: 7"));
  drops.gotVantaform(parsed<V>("id: 3 itemid: 30 quality: 5 starLevel: 3"));
  const host::VantaformInfo* v = data.vantaforms().byId(3);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->itemid(), 30);
  EXPECT_EQ(v->quality(), 5);
  EXPECT_EQ(v->starlevel(), 0);  // not copied
  ASSERT_EQ(v->fightattrs_size(), 2);
  EXPECT_EQ(v->fightattrs(0).value(), 100);
}

TEST_F(commonDrop, PetSkillsSoulsAndScrapsGoToTheirOwnStores) {
  using PS = PetSkillInfo_pb::OPPetSkillInfoRet::PetSkill;
  using SO = PetSoulInfo_pb::OPPetSoulInfoRet::PetSoul;
  drops.gotRewards(parsed<Reward>("skillScrapInfo { scrapId: 7 scrapItemId: 3001 scrapCount: 12 }"));
  ASSERT_NE(data.getPetSkillScrapInfoByID(7), nullptr);
  EXPECT_EQ(data.getPetSkillScrapInfoByID(7)->itemid(), 3001);
  EXPECT_EQ(data.getPetSkillScrapInfoByID(7)->count(), 12);
  EXPECT_EQ(data.petSkills().count(), 0);
  drops.gotPetSkill(parsed<PS>("id: 1 itemid: 2 level: 3 consume: 4 inBattle: true"));
  EXPECT_EQ(data.petSkills().byId(1)->inbattle(), 1);
  drops.gotPetSoul(parsed<SO>("id: 5 itemid: 6 count: 7"));
  drops.gotPetSoul(parsed<SO>("id: 5 itemid: 6 count: 2"));
  EXPECT_EQ(data.petSouls().byId(5)->count(), 2);
}

TEST_F(commonDrop, PetLineUpSlotsAndSeedsFromPlainRecords) {
  RecordTypes types;
  types.declare("FateInfo", {{"fateId", FieldDescriptorProto::TYPE_INT32}, {"status", FieldDescriptorProto::TYPE_INT32}});
  types.declare("PetBattleArrayInfo",
                {{"id", FieldDescriptorProto::TYPE_INT32},       {"petId", FieldDescriptorProto::TYPE_INT32},
                 {"position", FieldDescriptorProto::TYPE_INT32}, {"onbattle", FieldDescriptorProto::TYPE_INT32},
                 {"skill1", FieldDescriptorProto::TYPE_INT32},   {"skill2", FieldDescriptorProto::TYPE_INT32},
                 {"skill3", FieldDescriptorProto::TYPE_INT32},   {"skill4", FieldDescriptorProto::TYPE_INT32},
                 {"attrIds", FieldDescriptorProto::TYPE_INT32, true},
                 {"attrValues", FieldDescriptorProto::TYPE_INT32, true},
                 {"fates", FieldDescriptorProto::TYPE_MESSAGE, true, "FateInfo"}});
  types.declare("NoxpodSeed", {{"id", FieldDescriptorProto::TYPE_INT32},
                               {"itemId", FieldDescriptorProto::TYPE_INT32},
                               {"count", FieldDescriptorProto::TYPE_INT32}});
  auto slot = types.make("PetBattleArrayInfo",
                         "id: 3 petId: 40 position: 2 onbattle: 1 skill1: 5 skill4: 8 attrIds: 1 attrValues: 9 "
                         "fates { fateId: 11 status: 1 } fates { fateId: 12 status: 0 }");
  drops.gotRewards(fl::RewardRecord{{{"petBattle", {slot.get()}}}, std::nullopt, std::nullopt});
  const host::PetBattleInfo* b = data.petBattles().byId(3);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->petid(), 40);
  EXPECT_EQ(b->skill4(), 8);
  ASSERT_EQ(b->fates_size(), 2);
  EXPECT_EQ(b->fates(1).fateid(), 12);
  ASSERT_EQ(b->fightattrs_size(), 1);
  // Fates are replaced, not added to.
  auto again = types.make("PetBattleArrayInfo", "id: 3 petId: 40 fates { fateId: 13 status: 1 }");
  drops.gotPetBattleInfo(*again);
  ASSERT_EQ(b->fates_size(), 1);
  EXPECT_EQ(b->fightattrs_size(), 0);

  drops.gotFruitSeed(*types.make("NoxpodSeed", "id: 1 itemId: 5 count: 3"));
  drops.gotFruitSeed(*types.make("NoxpodSeed", "id: 1 itemId: 5 count: 0"));
  drops.gotFruitSeed(*types.make("NoxpodSeed", "itemId: 6 count: 4"));  // no id: nothing
  drops.gotFruitSeed(nullptr);
  EXPECT_EQ(drops.UserNoxpodSeedList, (std::map<std::int64_t, std::int64_t>{{5, 0}}));
}

}  // namespace
