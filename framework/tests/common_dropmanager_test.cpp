/*
 * Tests how DropManager turns reward messages and plain records into the player data of a headless
 * host. Rewards reach it through packet handlers that parse a delivered buffer, or by direct
 * calls. Within one arrival the same content must apply once, while direct calls outside a
 * delivery each apply. The arrival tests watch skill-book figures, which add up and so reveal a
 * second application, but these are recorded only after the activity list has been loaded. The
 * DropReading tests compare generated messages with run-time messages of the same description and
 * check that applying a push needs no descriptors.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <google/protobuf/descriptor_database.h>
#include <google/protobuf/dynamic_message.h>

#include "host/Records.h"
#include "PetBattleArray_pb.pb.h"
#include "PickNoxpod_pb.pb.h"
#include "UserRewards_pb.pb.h"
#include "common_fixture.h"
#include "framework/common/DropManager.h"
#include "host/ServerDateManager.h"

namespace {

using commontest::parsed;
using commontest::RecordTypes;
using google::protobuf::FieldDescriptorProto;
using Reward = UserRewards_pb::OPUserRewardRet;

// GoogleTest builds a new fixture object for each test, so drops and data are bound again each
// time. The module pointer is dereferenced unchecked: the layer must already hold a DropManager
// when these members are initialized.
class commonDrop : public commontest::LayerTest {
 protected:
  fl::DropManager& drops = *layer.module<fl::DropManager>();
  host::ServerDateManager& data = host.serverData();

  // Skill books are recorded only once the activity list is loaded.
  void loadActivityList() { host.dataRecord("AdventureItem", 1, true); }
  // The last argument false asks for an existing record only; a book that was never recorded comes
  // back as nullptr. The cast is unchecked and relies on the "SkillBook" name yielding a
  // SkillBookInfo.
  const host::SkillBookInfo* book(std::int64_t skillId) {
    return static_cast<host::SkillBookInfo*>(host.dataRecord("SkillBook", skillId, false));
  }
  // Returns 0 both for a missing book and for a book without that part, so a test that must tell
  // these apart checks book() itself.
  std::int64_t part(std::int64_t skillId, int partId) {
    const auto* b = book(skillId);
    if (!b) return 0;
    for (const auto& p : b->parts())
      if (p.partid() == partId) return p.count();
    return 0;
  }
};

// One application gives part 2 a count of 2 and, through part id 0, a piecechance of 3. The tool
// count is replaced rather than added, so it would look the same after two applications and cannot
// serve as evidence.
const char* kSkillBookReward = R"(
  skillBookPartItem { skillId: 7 partId: 2 count: 2 }
  skillBookPartItem { skillId: 7 partId: 0 count: 3 }
  toolInfo { id: 1 itemid: 1001 count: 5 }
)";

// Every receiver of one arrival of 1002 applies what it received; the
// additive skill-book figures show whether the data changed once.
TEST_F(commonDrop, OneArrivalChangesThePlayersDataOnceHoweverManyReceiversApplyIt) {
  loadActivityList();
  // ASSERT_TRUE returns from this lambda only: a failed parse fails the test, but the test body
  // still runs on to its own checks.
  auto apply = [this](const std::string&, host::PacketScriptHandler& h) {
    Reward r;
    ASSERT_TRUE(r.ParseFromString(h.getRecPacketBuffer()));
    drops.gotRewards(r);
  };
  // Each of the three handlers parses the buffer into its own Reward, so the repeat has to be
  // recognized by content; the address of the message differs or means nothing.
  auto generalHandler = host.newPacketScriptHandler(1002, apply);
  auto pageHandler = host.newPacketScriptHandler(1002, apply);
  auto managerHandler = host.newPacketScriptHandler(1002, apply);
  const std::string bytes = parsed<Reward>(kSkillBookReward).SerializeAsString();

  host.deliverPacket(1002, bytes);
  // Three receivers applying independently would have given 6 here and 9 for piecechance.
  EXPECT_EQ(part(7, 2), 2);
  ASSERT_NE(book(7), nullptr);
  EXPECT_EQ(book(7)->piecechance(), 3);

  // A new arrival with the same bytes is a new grant.
  host.deliverPacket(1002, bytes);
  // The figures double, 2 + 2 and 3 + 3, because what was applied is remembered for one arrival
  // only. Remembering it longer would swallow a genuine second grant.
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
  // Checks the premise of the later cases: the reordered bytes parse to the same message and
  // serialize back to the canonical form, so only the spelling differs.
  Reward check;
  ASSERT_TRUE(check.ParseFromString(reordered));
  ASSERT_EQ(check.SerializeAsString(), canonical);
  // The order of byBytes is the order in which the receivers are created. Both orders are covered
  // because the first hand-over decides under which form the content is remembered, and the second
  // has to match it from the other form.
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
  // The cases share one fixture, so the count runs on: each case may add 2 only, giving 2 after
  // the first and 10 after the fifth.
  std::int64_t expected = 0;
  for (const auto& c : cases) {
    std::vector<std::shared_ptr<host::PacketScriptHandler>> receivers;
    for (bool byBytes : c.byBytes)
      receivers.push_back(host.newPacketScriptHandler(1002, [this, byBytes](const std::string&, host::PacketScriptHandler& h) {
        Reward r;
        ASSERT_TRUE(r.ParseFromString(h.getRecPacketBuffer()));
        // The buffer holds the bytes as delivered, which in the reordered cases differ from what
        // serializing r would give. Comparing raw bytes alone would therefore count the same
        // reward twice.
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
    // Two different contents in one arrival, 2 and then 5, must both count: from 10 after the loop
    // the part goes to 17. The second message is built locally and never came in a packet.
    drops.gotRewards(r, h.getRecPacketBuffer());
    drops.gotRewards(parsed<Reward>("skillBookPartItem { skillId: 7 partId: 2 count: 5 }"));
  });
  host.deliverPacket(1002, canonical);
  EXPECT_EQ(part(7, 2), expected + 2 + 5);
}

// The push may reach the manager as itself or as any message: within one
// arrival, however each receiver hands it over, it applies once.
TEST_F(commonDrop, APushHandedOverByItsTypeOrAsAnyMessageAppliesOncePerArrival) {
  loadActivityList();
  const std::string bytes = parsed<Reward>("skillBookPartItem { skillId: 7 partId: 2 count: 2 }").SerializeAsString();
  // The four ways combine the static type of the argument (Reward or plain Message) with whether
  // the raw bytes go along, so that the repeat is recognized across the different gotRewards
  // calls.
  enum Way { kTyped, kTypedWithBytes, kMessage, kMessageWithBytes };
  const std::vector<std::vector<Way>> cases = {
      {kTypedWithBytes, kMessageWithBytes},
      {kMessageWithBytes, kTypedWithBytes},
      {kTyped, kMessage},
      {kMessage, kTyped},
      {kTypedWithBytes, kMessage, kTyped},
  };
  // As all cases add to the same part, the expected count rises by 2 per case and ends at 10,
  // whether the case has two receivers or three.
  std::int64_t expected = 0;
  for (std::size_t c = 0; c < cases.size(); ++c) {
    std::vector<std::shared_ptr<host::PacketScriptHandler>> receivers;
    for (Way way : cases[c])
      receivers.push_back(
          host.newPacketScriptHandler(1002, [this, way](const std::string&, host::PacketScriptHandler& h) {
            Reward r;
            ASSERT_TRUE(r.ParseFromString(h.getRecPacketBuffer()));
            // The reference names the same object as r; only its static type differs, and that is
            // what makes the compiler choose the overload for any message.
            const google::protobuf::Message& any = r;
            switch (way) {
              case kTyped:
                drops.gotRewards(r);
                break;
              case kTypedWithBytes:
                drops.gotRewards(r, h.getRecPacketBuffer());
                break;
              case kMessage:
                drops.gotRewards(any);
                break;
              case kMessageWithBytes:
                drops.gotRewards(any, h.getRecPacketBuffer());
                break;
            }
          }));
    host.deliverPacket(1002, bytes);
    expected += 2;
    EXPECT_EQ(part(7, 2), expected) << "case " << c;
  }
}

// Tool lists short and long (a long one outgrows the cache and is written
// fetching ahead), into an empty store and into one that holds some of them
// already: every tool is written, found by its item id, and counted once.
TEST_F(commonDrop, EveryToolOfAListIsWrittenAndFoundByItemIdWhateverItsLength) {
  // Each length needs an empty store, hence a new host and layer per round. SCOPED_TRACE adds the
  // length to failure messages, which would otherwise not tell the rounds apart.
  for (int items : {1, 9, 50, 3000}) {
    SCOPED_TRACE(items);
    headless::HeadlessHost fresh;
    fl::FeatureLayer freshLayer(fresh, fl::productRegistry());
    freshLayer.start();
    // No handler is created in this test. The pushes are applied by the receivers that starting
    // the layer and calling this hook put in place, so both must come before the first push.
    fresh.callHook("GamePrecedure_preEnterMainMenu", {});
    // Tool i gets id 10000 + i, item id 500000 + i and count countBase + i. The ids can thus be
    // told apart, and the count shows which of the two lists wrote it last.
    auto push = [&](int from, int count, int countBase) {
      Reward r;
      for (int i = from; i < from + count; ++i) {
        auto* t = r.add_toolinfo();
        t->set_id(10000 + i);
        t->set_itemid(500000 + i);
        t->set_count(countBase + i);
      }
      fresh.deliverPacket(1002, r.SerializeAsString());
    };
    push(0, items, 0);
    // The second list overlaps the first by half and adds as many new tools.
    const int overlapFrom = items / 2;
    // With 9 items the first push writes tools 0 to 8 and this one tools 4 to 12, leaving 13
    // tools. With 1 item the overlap starts at 0, so the same tool is written twice and one
    // remains.
    push(overlapFrom, items, 7);
    host::ServerDateManager& d = fresh.serverData();
    ASSERT_EQ(d.tools().count(), overlapFrom + items);
    for (int i = 0; i < overlapFrom + items; ++i) {
      const host::ToolInfo* t = d.getUserToolInfoByItemId(500000 + i);
      ASSERT_NE(t, nullptr) << i;
      EXPECT_EQ(t->id(), 10000 + i);
      // Tools below the overlap keep the first list's count i; from the overlap on the second
      // list's 7 + i stands. With 9 items tool 3 has 3 and tool 4 has 11, not the sum 15.
      EXPECT_EQ(t->count(), i < overlapFrom ? i : 7 + i) << i;
      EXPECT_EQ(d.tools().byIndex(i), t) << i;  // the store keeps the order they first came in
    }
  }
}

// Direct calls have no arrival to belong to, so identical content is a new grant each time: two
// calls give 2 + 2 and 3 + 3. Recognizing repeats here would lose rewards.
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
  // The handler applies the pushed reward and then a separate one, as an answer with an embedded
  // reward would. The repeat check must go by content; allowing one reward per arrival would drop
  // skill 9.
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

// The order is: first applies the outer reward, the nested delivery of 444 makes lucky apply the
// inner one, and then second applies the outer reward again. The outer arrival's memory must
// survive the inner one, or part 2 of skill 7 would end at 4.
TEST_F(commonDrop, ANestedDeliveryDoesNotLetTheOuterArrivalApplyTwice) {
  loadActivityList();
  const std::string outer = parsed<Reward>(kSkillBookReward).SerializeAsString();
  const std::string inner = parsed<Reward>("skillBookPartItem { skillId: 9 partId: 1 count: 1 }").SerializeAsString();
  // One lambda serves both opcodes, since it parses whatever buffer its own handler holds: the
  // outer reward for 1002 and the inner one for 444.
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
  // Both receivers pass the same record, while the packet itself is empty. The repeat therefore
  // has to be recognized from the record's lists, as there are no packet bytes to compare; applied
  // twice, the count would be 10.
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
  // Journaling starts only after the activity list is loaded, so the journal holds just the
  // accesses made by gotRewards.
  host.journalDataAccess(true);
  drops.gotRewards(r);
  // The journal names stores in the order they were touched. AdventureItem appears because the
  // activity list is consulted before a skill book is recorded. Silver precedes basic, which
  // stands for gold, although the message text gives gold first, and the reward and errorCode
  // fields leave no entry.
  const std::vector<std::string> want = {"Disciple", "Soul",      "Pet",    "PetSkill", "PetSkillScrap",
                                         "PetSoul",  "Tool",      "UserEquip", "Skill", "AdventureItem",
                                         "SkillBook", "silver",   "basic",  "Vantaform"};
  EXPECT_EQ(host.recording().dataAccess, want);

  // A plain record holding only tools, silver and gold: the tools, then the
  // silver, then the gold, and nothing else.
  host.recording().dataAccess.clear();
  auto tool = parsed<UserToolInfo_pb::OPUserToolInfoRet::ToolInfo>("id: 2 itemid: 3 count: 4");
  drops.gotRewards(fl::RewardRecord{{{"toolInfo", {&tool}}}, std::string("30"), 40});
  // Lists that the record does not hold must not touch their stores at all, so exactly three
  // accesses remain.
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
  // Both elements have the same id and the count is replaced, so the final 7 proves that the last
  // element was applied last; reversed order would leave 1.
  auto answer = types.make("Answer", "toolInfo { id: 5 itemid: 9 count: 1 } toolInfo { id: 5 itemid: 9 count: 7 } gold: 3");
  drops.gotRewards(*answer);
  ASSERT_NE(data.getUserToolInfoByItemId(9), nullptr);
  EXPECT_EQ(data.getUserToolInfoByItemId(9)->count(), 7);
  EXPECT_EQ(data.getUserBasicInfo().goldcoins(), 3);
  // The Answer type has no discipleInfo field. Reading that list by name must then yield nothing
  // rather than fail, so no crew member appears.
  EXPECT_EQ(data.getDiscipleInfoTotalNum(), 0);
}

// Silver is compared as text because a total may exceed 64 bits: the 21-digit case fits neither an
// int64 nor, exactly, a double.
struct TotalsCase {
  const char* reward;
  std::string silverAfter;
  std::int64_t goldAfter;
};

// Presence decides, not the value: "gold: 0" sets the total to 0, while a push without gold keeps
// 77. Silver must in addition parse as a number, so blank text and "abc" leave 1234 alone.
TEST_F(commonDrop, SilverAndGoldAreNewTotalsOnlyWhenCarried) {
  const TotalsCase cases[] = {
      {"", "1234", 77},              // nothing carried: both kept
      {"silver: \"\"", "1234", 77},  // a blank silver text is no total
      {"silver: \"  \"", "1234", 77},
      {"silver: \"500\"", "500", 77},
      {"silver: \"0\"", "0", 77},
      {"silver: \" 0042 \"", "42", 77},
      {"silver: \"123456789012345678901\"", "123456789012345678901", 77},  // big totals keep every digit
      {"silver: \"abc\"", "1234", 77},                                     // no number: the kept total stays
      // Signs, leading zeros and blanks: the total is stored as plain decimal text.
      {"silver: \"007\"", "7", 77},
      {"silver: \"00\"", "0", 77},
      {"silver: \"+5\"", "5", 77},
      {"silver: \"-12\"", "-12", 77},
      {"silver: \"-0\"", "0", 77},
      {"silver: \"9 \"", "9", 77},
      {"silver: \"1.5\"", "1.5", 77},
      {"gold: 0", "1234", 0},
      {"gold: 9 silver: \"8\"", "8", 9},
  };
  for (const auto& c : cases) {
    // Both totals are reset before each case, so a kept total can be told from one left behind by
    // the previous case.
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
  // The pointer is read again after later calls for the same id, so the test also relies on the
  // record being updated in place rather than replaced by a new object.
  const host::DiscipleInfo* d = data.getUserDiscipleInfoByID(4);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->itemid(), 100);
  EXPECT_EQ(d->level(), 12);
  // The reward has no separate previous level: prelevel is set to the new level, 12 here and 13
  // after the second call.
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
  // Three calls with id 4 leave one crew member: records are matched by id and updated, not
  // appended.
  EXPECT_EQ(data.getDiscipleInfoTotalNum(), 1);
}

// The same message means different things to the two calls. From 10, addSoul with 3 gives 13,
// whereas gotSoul with 3 gives 3, so swapping them would corrupt the count.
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
  // The item is looked up before it is owned on purpose: if the lookup remembered the miss, the
  // check right after gotTool would still find nothing.
  EXPECT_EQ(data.getUserToolInfoByItemId(1001), nullptr);
  drops.gotTool(parsed<T>("id: 3 itemid: 1001 count: 9"));
  ASSERT_NE(data.getUserToolInfoByItemId(1001), nullptr);
  drops.gotTool(parsed<T>("id: 3 itemid: 1001 count: 2"));  // lowered
  EXPECT_EQ(data.getUserToolInfoByItemId(1001)->count(), 2);
  drops.gotTool(parsed<T>("id: 3 itemid: 1001 count: 0"));  // a spent stack stays
  EXPECT_EQ(data.getUserToolInfoByItemId(1001)->count(), 0);
  // updateToolCount goes by item id (1001), not by the tool's own id (3).
  drops.updateToolCount(1001, 6);
  EXPECT_EQ(data.getUserToolInfoByItemId(1001)->count(), 6);
  drops.updateToolCount(2002, 6);  // not owned: nothing
  EXPECT_EQ(data.getUserToolInfoByItemId(2002), nullptr);
  // The lookup of 2002 and the update for it must not have created an entry; only the tool with id
  // 3 exists.
  EXPECT_EQ(data.tools().count(), 1);
}

TEST_F(commonDrop, EquipmentDefaultsPropertiesAndStoneSlots) {
  using E = UserEquipInfo_pb::OPUserEquipInfoRet::EquipInfo;
  drops.gotEquipment(parsed<E>(R"(id: 8 itemid: 80 level: 3 refinexp: 40 buffvalue: 5 diamondpercent: 6
      pInfo { type: 1 num: 100 } pInfo { num: 7 } pInfo { type: 2 num: 200 }
      stoneInfo { status: 1 color: 2 stoneId: 0 } stoneInfo { status: 3 color: 1 stoneId: 555 })"));
  const host::UserEquipInfo* e = data.equips().byId(8);
  ASSERT_NE(e, nullptr);
  // The message carries neither battle state nor lock, so these are the defaults: not in battle,
  // battle id 0 and lock 2. A lock value of 0 would not mean "absent".
  EXPECT_FALSE(e->inbattle());
  EXPECT_EQ(e->battleid(), 0);
  EXPECT_EQ(e->islock(), 2);
  EXPECT_EQ(e->refinexp(), 40);
  ASSERT_EQ(e->propertyinfo().size(), 2u);  // the entry without a type is skipped
  EXPECT_EQ(e->propertyinfo().at(1), 100);
  EXPECT_EQ(e->propertyinfo().at(2), 200);
  ASSERT_EQ(e->stoneinfo().size(), 2u);
  // Slots are keyed from 1 by their place in the list: the first stoneInfo becomes slot 1, the
  // second slot 2, and position repeats the key.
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
  // Any isborn other than 0 counts as innate, including -1. The 0 case comes last and uses the
  // same skill id, so it also shows that the flag is cleared again once set.
  const std::pair<int, bool> born[] = {{1, true}, {2, true}, {-1, true}, {0, false}};
  for (const auto& [isborn, innate] : born) {
    drops.gotSkill(parsed<K>("id: 1 itemid: 2 level: 3 quantity: 0.1 consume: 4 isborn: " + std::to_string(isborn)));
    EXPECT_EQ(data.skills().byId(1)->isbornskill(), innate) << isborn;
  }
  // The quantity is a float, and 0.1 has no exact binary form, so the comparison allows rounding.
  // Storing it as an integer would give 0.
  EXPECT_FLOAT_EQ(data.skills().byId(1)->quantity(), 0.1f);
  EXPECT_EQ(data.skills().byId(1)->consume(), 4);
}

TEST_F(commonDrop, SkillBooksAreRecordedOnlyOnceTheActivityListIsLoaded) {
  using B = SkillBookInfo_pb::OPGetSkillBookInfoRet::SkillBookPartItem;
  // A book granted before the activity list exists is dropped, not kept for later: after loading,
  // two more grants give 2 below, not 3.
  drops.gotSkillBook(parsed<B>("skillId: 1 partId: 1 count: 1"));
  EXPECT_EQ(book(1), nullptr);
  loadActivityList();
  drops.gotSkillBook(parsed<B>("skillId: 1 partId: 1 count: 1"));
  drops.gotSkillBook(parsed<B>("skillId: 1 partId: 1 count: 1"));
  drops.gotSkillBook(parsed<B>("partId: 0 count: 5"));  // without skillId: skill 0
  EXPECT_EQ(part(1, 1), 2);
  // Part id 0 goes to piecechance here too, and a missing skillId reads as 0, so the 5 lands on
  // book 0.
  ASSERT_NE(book(0), nullptr);
  EXPECT_EQ(book(0)->piecechance(), 5);
}

TEST_F(commonDrop, PetsReplaceTheirFightAttributesAndKeepAnAbsentSoulSkill) {
  using P = PetInfo_pb::OPPetInfoRet::Pet;
  drops.gotPet(parsed<P>("id: 2 itemid: 20 level: 1 exp: 2 evolutionExp: 3 battleid: 4 skill0: 77 "
                         "attrIds: 2 attrValues: 10 attrIds: 6 attrValues: 5"));
  const host::PetInfo* p = data.pets().byId(2);
  ASSERT_NE(p, nullptr);
  // Ids and values are two parallel lists paired by index: (2, 10) and (6, 5).
  ASSERT_EQ(p->fightattrs_size(), 2);
  EXPECT_EQ(p->fightattrs(0).attrid(), 2);
  EXPECT_EQ(p->fightattrs(1).value(), 5);
  // The soul skill comes from skill0. The later messages leave skill0 out, and the stored 77 must
  // then stay instead of falling to 0.
  EXPECT_EQ(p->soulskill(), 77);
  // An id without a value beside it is left out rather than read past the list.
  drops.gotPet(parsed<P>("id: 2 itemid: 20 level: 2 exp: 2 evolutionExp: 3 battleid: 4 attrIds: 9 attrIds: 8 attrValues: 1"));
  ASSERT_EQ(p->fightattrs_size(), 1);
  EXPECT_EQ(p->fightattrs(0).attrid(), 9);
  EXPECT_EQ(p->soulskill(), 77);
  // Empty attribute lists clear the stored ones. This differs from equipment, where empty lists
  // change nothing.
  drops.gotPet(parsed<P>("id: 2 itemid: 20 level: 2 exp: 2 evolutionExp: 3 battleid: 4"));
  EXPECT_EQ(p->fightattrs_size(), 0);
}

TEST_F(commonDrop, VantaformAttributesAddUpWithoutClearing) {
  using V = UserVantaformMoves_pb::VantaformInfo;
  // Attributes are appended on each call: the first adds (1, 100), the second (2, 7) and the third
  // nothing, so two remain. Item id and quality are overwritten instead, which is why quality ends
  // at 5.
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
  // A scrap has its own field names: scrapId becomes the id, scrapItemId the item id and
  // scrapCount the count. It must not appear among the pet skills, whose store is still empty.
  drops.gotRewards(parsed<Reward>("skillScrapInfo { scrapId: 7 scrapItemId: 3001 scrapCount: 12 }"));
  ASSERT_NE(data.getPetSkillScrapInfoByID(7), nullptr);
  EXPECT_EQ(data.getPetSkillScrapInfoByID(7)->itemid(), 3001);
  EXPECT_EQ(data.getPetSkillScrapInfoByID(7)->count(), 12);
  EXPECT_EQ(data.petSkills().count(), 0);
  drops.gotPetSkill(parsed<PS>("id: 1 itemid: 2 level: 3 consume: 4 inBattle: true"));
  // The message holds a bool, but the host's pet skill stores the battle state as a number, so
  // true reads back as 1.
  EXPECT_EQ(data.petSkills().byId(1)->inbattle(), 1);
  drops.gotPetSoul(parsed<SO>("id: 5 itemid: 6 count: 7"));
  drops.gotPetSoul(parsed<SO>("id: 5 itemid: 6 count: 2"));
  // Pet soul counts are replaced: 7 followed by 2 leaves 2, not 9.
  EXPECT_EQ(data.petSouls().byId(5)->count(), 2);
}

TEST_F(commonDrop, PetLineUpSlotsAndSeedsFromPlainRecords) {
  RecordTypes types;
  // Such records are read by field name, so the declared names must match exactly what DropManager
  // looks for. FateInfo is declared separately because the fates list below refers to it by name.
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
  // In a plain record the key "petBattle" routes the list to the line-up slots; the message type's
  // own name plays no part in the key.
  drops.gotRewards(fl::RewardRecord{{{"petBattle", {slot.get()}}}, std::nullopt, std::nullopt});
  const host::PetBattleInfo* b = data.petBattles().byId(3);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->petid(), 40);
  EXPECT_EQ(b->skill4(), 8);
  ASSERT_EQ(b->fates_size(), 2);
  // The second fate has status 0 and is still stored: the status is copied, not used as a filter.
  EXPECT_EQ(b->fates(1).fateid(), 12);
  ASSERT_EQ(b->fightattrs_size(), 1);
  // Fates are replaced, not added to.
  auto again = types.make("PetBattleArrayInfo", "id: 3 petId: 40 fates { fateId: 13 status: 1 }");
  drops.gotPetBattleInfo(*again);
  ASSERT_EQ(b->fates_size(), 1);
  // The second record has no attributes, so the one stored before is cleared, while its single
  // fate takes the place of the two earlier ones.
  EXPECT_EQ(b->fightattrs_size(), 0);

  drops.gotFruitSeed(*types.make("NoxpodSeed", "id: 1 itemId: 5 count: 3"));
  drops.gotFruitSeed(*types.make("NoxpodSeed", "id: 1 itemId: 5 count: 0"));
  drops.gotFruitSeed(*types.make("NoxpodSeed", "itemId: 6 count: 4"));  // no id: nothing
  drops.gotFruitSeed(nullptr);
  // The list is keyed by itemId, not by id. Count 3 is replaced by 0 and the entry stays; the seed
  // without an id and the null record leave no trace.
  EXPECT_EQ(drops.UserNoxpodSeedList, (std::map<std::int64_t, std::int64_t>{{5, 0}}));
}

// --- records read through their accessors

// The player's data a run holds, as text: every store a reward writes.
std::string playerData(headless::HeadlessHost& host) {
  host::ServerDateManager& d = host.serverData();
  std::string out;
  // The lambda takes any store with count and byIndex. Records are written in store order, so two
  // runs that hold equal records in a different order still compare as different.
  auto store = [&out](const char* name, const auto& records) {
    out += name;
    out += ":\n";
    for (int i = 0; i < records.count(); ++i) out += "  " + records.byIndex(i)->ShortDebugString() + "\n";
  };
  store("disciples", d.disciples());
  store("souls", d.souls());
  store("tools", d.tools());
  store("equips", d.equips());
  store("skills", d.skills());
  store("skill books", d.skillBooks());
  store("pets", d.pets());
  store("pet skills", d.petSkills());
  store("pet souls", d.petSouls());
  store("scraps", d.petSkillScraps());
  store("vantaforms", d.vantaforms());
  out += "silver " + d.getUserBasicInfo().silvercoins() + " gold " + std::to_string(d.getUserBasicInfo().goldcoins());
  return out;
}

// A reward applied in a run of its own: as a whole, then each crew member
// again as a rebirth and each soul added again.
std::string appliedInAFreshRun(const google::protobuf::Message& reward) {
  // The host is declared before the layer, so the layer, which refers to it, is destroyed first.
  // The text is built before either goes away.
  headless::HeadlessHost host;
  fl::FeatureLayer layer(host, fl::productRegistry());
  host.dataRecord("AdventureItem", 1, true);  // skill books are recorded from now on
  // Known starting totals make a kept total visible: a reward without gold or with unreadable
  // silver must still show 77 or 1234 in the result.
  host.serverData().getUserBasicInfo().set_silvercoins("1234");
  host.serverData().getUserBasicInfo().set_goldcoins(77);
  fl::DropManager& drops = *layer.module<fl::DropManager>();
  drops.gotRewards(reward);
  // gotRewards does not copy rebirthCount, so this second pass covers that field. The addSoul pass
  // covers the adding path: a soul set to 3 by the reward ends at 6.
  for (const auto* d : fl::fields::messages(reward, "discipleInfo")) drops.gotRebirthDisciple(*d);
  for (const auto* s : fl::fields::messages(reward, "soulInfo")) drops.addSoul(*s);
  return playerData(host);
}

// The universal push and the protocol's records are read through their
// accessors, every other record by name. The same bytes applied as the
// generated push and as a message of the same description made at run time
// (which can only be read by name) leave the same player data.
TEST(DropReading, TheProtocolsOwnRecordsReadAsAnyRecordIsReadByName) {
  const char* kRewards[] = {
      "",
      // every list, as a grant carries them
      R"(discipleInfo { id: 1 itemid: 2 level: 3 exp: 4 health: 5 attack: 6 defence: 7 rp: 8 upgradelevel: 9
           potentiality: 10 skill1: 11 battleid: 12 rebirthCount: 13 dollId: 14 dollItemId: 15 hostId: 16 parasiticExp: 17 }
         soulInfo { id: 1 itemid: 2 count: 3 }  toolInfo { id: 1 itemid: 2 count: 3 }
         equipInfo { id: 1 itemid: 2 level: 3 refinexp: 4 REFINETOPEXP: 5 pInfo { type: 1 num: 2 } stoneInfo { status: 1 color: 2 stoneId: 3 }
                     buffvalue: 8 diamondpercent: 9 inBattle: true isLock: 1 battleId: 12 }
         skillInfo { id: 1 itemid: 2 level: 3 quantity: 0.25 consume: 5 isborn: 1 inBattle: true }
         skillBookPartItem { skillId: 1 partId: 2 count: 3 }  skillBookPartItem { skillId: 1 partId: 0 count: 4 }
         petInfo { id: 1 itemid: 2 level: 3 exp: 4 evolutionExp: 5 battleid: 6 attrIds: 1 attrValues: 2 skill0: 9 teamId: 10 }
         petSkillInfo { id: 1 itemid: 2 level: 3 consume: 4 inBattle: true }  petSoulInfo { id: 1 itemid: 2 count: 3 }
         gold: 10 silver: "20" errorCode: 0 skillScrapInfo { scrapId: 1 scrapItemId: 2 scrapCount: 3 }
         vantaformInfo { id: 1 itemid: 2 quality: 3 starLevel: 4 attrIds: 5 attrValues: 6 }
         reward { itemId: 1 itemType: 60 count: 1 })",
      // fields left out, at the ends of their range, and lists of uneven length
      R"(discipleInfo { itemid: -2 level: 2147483647 exp: -2147483648 }  discipleInfo { id: 3 dollId: 0 }
         soulInfo { id: 4 }  soulInfo { id: 4 count: -5 }  toolInfo { itemid: 9 }  toolInfo { id: 2 count: 2147483647 }
         equipInfo { id: 5 pInfo { num: 7 } pInfo { type: -1 } stoneInfo { } stoneInfo { stoneId: 8 } inBattle: false }
         equipInfo { id: 6 isLock: 0 battleId: 0 }
         skillInfo { id: 7 quantity: -1.5 isborn: -1 }  skillInfo { id: 8 quantity: 3e38 }
         skillBookPartItem { partId: 0 count: -3 }  skillBookPartItem { partId: 5 }
         petInfo { id: 9 attrIds: 1 attrIds: 2 attrValues: 3 }  petInfo { id: 9 skill0: 0 }
         petSkillInfo { id: 10 inBattle: false }  petSkillInfo { id: 11 }  petSoulInfo { itemid: 1 }
         skillScrapInfo { scrapItemId: 5 }  skillScrapInfo { scrapId: 12 scrapCount: -1 }
         vantaformInfo { id: 13 attrValues: 4 }  vantaformInfo { id: 13 attrIds: 1 attrIds: 1 attrValues: 2 attrValues: 3 }
         gold: -1 silver: " 0042 ")",
      R"(silver: "")",
      R"(silver: "abc" gold: 0)",
      R"(silver: "123456789012345678901")",
  };
  for (const char* text : kRewards) {
    SCOPED_TRACE(text);
    const Reward typed = parsed<Reward>(text);
    // The partial calls skip the check for required fields, so rewards with fields left out can be
    // carried over to the second message as well.
    const std::string bytes = typed.SerializePartialAsString();
    // The factory owns the type data behind the messages it makes, so it is declared before byName
    // and destroyed after it.
    google::protobuf::DynamicMessageFactory factory;
    std::unique_ptr<google::protobuf::Message> byName(factory.GetPrototype(Reward::descriptor())->New());
    ASSERT_TRUE(byName->ParsePartialFromString(bytes));
    // If this message were a Reward after all, both runs would take the same reading path and the
    // comparison below would prove nothing.
    ASSERT_EQ(dynamic_cast<const Reward*>(byName.get()), nullptr);
    EXPECT_EQ(appliedInAFreshRun(typed), appliedInAFreshRun(*byName));
  }
}

// The runtime hands the drop the pet line-up and seed records of its own
// pushes as their generated types; as records of the same description made
// at run time (read by name) they leave the same line-up and seed counts.
TEST(DropReading, LineUpAndSeedRecordsReadTypedAsByName) {
  using Battle = PetBattleArray_pb::OPPetBattleArrayRet_PetBattleArrayInfo;
  using Seed = PickNoxpod_pb::NoxpodSeed;
  // The cases cover an empty record, a full one, an id without a value, a value without an id,
  // values at the ends of their range and a record without an id.
  const char* kBattles[] = {
      "",
      "id: 3 petId: 40 position: 2 onbattle: true skill1: 1 skill2: 2 skill3: 3 skill4: 4 attrIds: 7 attrIds: 8 "
      "attrValues: 70 attrValues: 80 fates { fateId: 11 status: 1 } fates { fateId: 12 status: 0 }",
      "id: 4 onbattle: false attrIds: 1 fates { fateId: 5 }",
      "id: -1 petId: -2147483648 position: 2147483647 attrValues: 9",
      "petId: 5 skill1: 6",  // no id: nothing
  };
  const char* kSeeds[] = {"id: 1 itemId: 5 count: 3", "id: 1 itemId: 5 count: 0", "itemId: 6 count: 4",
                          "id: 2 itemId: -7", "id: 3 itemId: 2147483647 count: -2147483648"};
  // Every record applied in a run of its own, read back.
  auto applied = [](const std::vector<const google::protobuf::Message*>& battles,
                    const std::vector<const google::protobuf::Message*>& seeds) {
    headless::HeadlessHost host;
    fl::FeatureLayer layer(host, fl::productRegistry());
    fl::DropManager& drops = *layer.module<fl::DropManager>();
    for (const auto* b : battles) drops.gotPetBattleInfo(*b);
    for (const auto* s : seeds) drops.gotFruitSeed(*s);
    std::string out;
    const auto& stored = host.serverData().petBattles();
    for (int i = 0; i < stored.count(); ++i) out += stored.byIndex(i)->ShortDebugString() + "\n";
    // UserNoxpodSeedList is a sorted map, so seeds print in item id order, not in the order they
    // were applied.
    for (const auto& [item, count] : drops.UserNoxpodSeedList)
      out += std::to_string(item) + "=" + std::to_string(count) + "\n";
    return out;
  };
  // The factory must outlive the messages in held, so it is declared first.
  google::protobuf::DynamicMessageFactory factory;
  std::vector<std::unique_ptr<google::protobuf::Message>> held;
  auto byName = [&](const google::protobuf::Message& typed) {
    held.emplace_back(factory.GetPrototype(typed.GetDescriptor())->New());
    EXPECT_TRUE(held.back()->ParsePartialFromString(typed.SerializePartialAsString()));
    // The raw pointer stays valid while held grows: a reallocation moves the unique_ptrs, not the
    // messages they own.
    return held.back().get();
  };
  std::vector<Battle> battles;
  std::vector<Seed> seeds;
  // Both vectors are filled completely before any address is taken below, since a later push_back
  // could reallocate and leave the pointers dangling.
  for (const char* text : kBattles) battles.push_back(parsed<Battle>(text));
  for (const char* text : kSeeds) seeds.push_back(parsed<Seed>(text));
  std::vector<const google::protobuf::Message*> typedBattles, namedBattles, typedSeeds, namedSeeds;
  for (const Battle& b : battles) {
    typedBattles.push_back(&b);
    namedBattles.push_back(byName(b));
  }
  for (const Seed& s : seeds) {
    typedSeeds.push_back(&s);
    namedSeeds.push_back(byName(s));
  }
  // Index 1 is the full record. It must not be the generated type, or the by-name path would go
  // untested.
  ASSERT_EQ(dynamic_cast<const Battle*>(namedBattles[1]), nullptr);
  const std::string typed = applied(typedBattles, typedSeeds);
  // Two empty texts would also be equal, so this makes sure that a line-up with fates was really
  // stored before the runs are compared.
  EXPECT_NE(typed.find("fates"), std::string::npos);
  EXPECT_EQ(typed, applied(namedBattles, namedSeeds));
}

// A push applied in a process that has used no message file yet asks for
// no descriptor: not of the push, of its records, or of the host's records.
TEST(DropReading, APushAsksForNoDescriptor) {
  // In this style GoogleTest runs the test binary again for the child process, so message use by
  // earlier tests cannot have loaded descriptors there.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child first confirms that the push was applied, since a push that did nothing would need
  // no descriptors either. Each listed file must then be neither loaded in the generated pool nor
  // found in its database. Fields are set through generated setters because reflection or text
  // parsing would itself ask for descriptors.
  EXPECT_EXIT(
      {
        auto check = [](bool holds, const std::string& what) {
          // Expectations recorded in the child would not reach the parent, so the outcome travels
          // as the exit code: the first condition that fails prints its name and ends the child
          // with 1, and reaching the end gives 0.
          if (holds) return;
          std::fprintf(stderr, "not so: %s\n", what.c_str());
          // _Exit leaves at once, without running static destructors or atexit handlers, so
          // cleanup code cannot change the exit code.
          std::_Exit(1);
        };
        headless::HeadlessHost host;
        fl::FeatureLayer layer(host, fl::productRegistry());
        layer.start();
        host.callHook("GamePrecedure_preEnterMainMenu", {});
        host.dataRecord("AdventureItem", 1, true);
        Reward push;
        auto* d = push.add_discipleinfo();
        d->set_id(1);
        d->set_itemid(2);
        d->set_dollid(3);
        push.add_soulinfo()->set_id(2);
        push.add_toolinfo()->set_id(3);
        auto* e = push.add_equipinfo();
        e->set_id(4);
        e->set_islock(1);
        auto* property = e->add_pinfo();
        property->set_type(1);
        property->set_num(5);
        e->add_stoneinfo()->set_stoneid(6);
        auto* k = push.add_skillinfo();
        k->set_id(5);
        k->set_quantity(0.5f);
        auto* b = push.add_skillbookpartitem();
        b->set_skillid(6);
        b->set_partid(1);
        b->set_count(2);
        auto* p = push.add_petinfo();
        p->set_id(7);
        p->add_attrids(1);
        p->add_attrvalues(2);
        push.add_petskillinfo()->set_id(8);
        push.add_petsoulinfo()->set_id(9);
        push.add_skillscrapinfo()->set_scrapid(10);
        push.add_vantaforminfo()->set_id(11);
        push.set_gold(12);
        push.set_silver("13");
        host.deliverPacket(1002, push.SerializePartialAsString());
        const host::UserEquipInfo* equip = host.serverData().equips().byId(4);
        check(equip && equip->islock() == 1 && equip->propertyinfo().at(1) == 5 &&
                  equip->stoneinfo().at(1).stoneid() == 6,
              "the equipment is applied");
        check(host.serverData().getUserDiscipleInfoByID(1) && host.serverData().pets().byId(7) &&
                  host.serverData().getUserBasicInfo().goldcoins() == 12,
              "the other lists are applied");
        const auto* pool = google::protobuf::DescriptorPool::generated_pool();
        auto* database = google::protobuf::DescriptorPool::internal_generated_database();
        google::protobuf::FileDescriptorProto file;
        for (const char* name : {"UserRewards_pb.proto", "UserRewardInfo_pb.proto", "UserDiscipleInfo_pb.proto",
                                 "UserSoulInfo_pb.proto", "UserToolInfo_pb.proto", "UserEquipInfo_pb.proto",
                                 "UserSkillInfo_pb.proto", "SkillBookInfo_pb.proto", "PetInfo_pb.proto",
                                 "PetSkillInfo_pb.proto", "PetSoulInfo_pb.proto", "PetSkillScrapBuild_pb.proto",
                                 "UserVantaformMoves_pb.proto", "HostRecords.proto"})
          check(!pool->InternalIsFileLoaded(name) && !database->FindFileByName(name, &file), name);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

// A stone slot takes every field of the host's slot that the record carries
// under the same name (its position is the slot's own).
TEST_F(commonDrop, AStoneSlotTakesEveryFieldOfTheHostsSlotTheRecordCarries) {
  // The record type is built from the host's own slot description, so a field added to StoneInfo
  // later is covered here without changing the test.
  const google::protobuf::Descriptor* slot = host::StoneInfo::descriptor();
  RecordTypes types;
  std::vector<RecordTypes::Field> stoneFields;
  std::string stoneText;
  for (int i = 0; i < slot->field_count(); ++i) {
    // Values are declared, written and read back as int32. A field of another type stops the test
    // here by name, before GetInt32 is called on a field it does not fit.
    ASSERT_EQ(slot->field(i)->cpp_type(), google::protobuf::FieldDescriptor::CPPTYPE_INT32) << slot->field(i)->name();
    stoneFields.emplace_back(slot->field(i)->name(), FieldDescriptorProto::TYPE_INT32);
    // Field i gets 100 + i, a different value for each, so a field copied into the wrong place
    // shows up, as does one left at 0.
    stoneText += slot->field(i)->name() + ": " + std::to_string(100 + i) + " ";
  }
  types.declare("Stone", stoneFields);
  types.declare("Equip", {{"id", FieldDescriptorProto::TYPE_INT32},
                          {"stoneInfo", FieldDescriptorProto::TYPE_MESSAGE, true, "Stone"}});
  // The record holds only an id and two stones, one full and one empty, which become slots 1 and
  // 2.
  drops.gotEquipment(*types.make("Equip", "id: 3 stoneInfo { " + stoneText + "} stoneInfo { }"));
  const host::UserEquipInfo* e = data.equips().byId(3);
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(e->stoneinfo().size(), 2u);
  const host::StoneInfo& first = e->stoneinfo().at(1);
  for (int i = 0; i < slot->field_count(); ++i) {
    const google::protobuf::FieldDescriptor* f = slot->field(i);
    // The record carries a position as well, with a value of 100 or more, but the slot must show
    // 1, its place in the list. The other fields must hold exactly what the record gave.
    EXPECT_EQ(first.GetReflection()->GetInt32(first, f), f->name() == "position" ? 1 : 100 + i) << f->name();
  }
  // A slot the record leaves empty holds nothing but its position.
  EXPECT_EQ(e->stoneinfo().at(2).ShortDebugString(), "position: 2");
}

}  // namespace
