// Send and receive helpers, the small list helpers, and the page-independent
// receiver with its trial cache and one-shot wait.
#include "ChangePetSkill_pb.pb.h"
#include "ChangePet_pb.pb.h"
#include "GoddessRebate_pb.pb.h"
#include "host/Records.h"
#include "ParasiticDoll_pb.pb.h"
#include "PetTrial_pb.pb.h"
#include "PickNoxpod_pb.pb.h"
#include "Ping_pb.pb.h"
#include "TransportMineInviteEscort_pb.pb.h"
#include "UserRewards_pb.pb.h"
#include "framework/common/Fields.h"
#include "framework/runtime/Messages.h"
#include "protocol/MessageIndex.h"
#include "framework/runtime/CommonPage.h"
#include "framework/runtime/GeneralPacketHandler.h"
#include "framework/runtime/GoddessAutoReceive.h"
#include "framework/common/DropManager.h"
#include "framework/runtime/Packets.h"
#include "runtime_fixture.h"
#include "host/ServerDateManager.h"

namespace rt {
namespace {

using fl::GeneralPacketHandler;

// Adds nothing to RuntimeTest. Unlike RuntimeGeneral below it starts no layer of its own, so a
// test that needs a receiver makes one on the host and registers its opcodes there.
class RuntimePackets : public RuntimeTest {};

// Covers both ways to name the message: as a template argument, and by its full name through
// messageNamed. rec().sent keeps the sends in call order, so index 0 is the template form with the
// wait flag on and index 1 the named form with it off.
TEST_F(RuntimePackets, SendingSerialisesWhatTheFillSetAndAnEmptyFillStillSends) {
  int fills = 0;
  EXPECT_TRUE(fl::Global_OnSendPacket<Ping_pb::OPPing>(layer, nullptr, 2159, true, [&](Ping_pb::OPPing&) { ++fills; }));
  // A required field left unset does not stop the request.
  EXPECT_TRUE(fl::Global_OnSendPacket(layer, nullptr, fl::messageNamed("Ping_pb.OPPing"), 2159, false,
                                      [&](google::protobuf::Message& m) {
                                        ++fills;
                                        // The named form hands the fill a plain Message. The cast
                                        // holds because the name given to messageNamed is this
                                        // very type; change one and the other must follow.
                                        static_cast<Ping_pb::OPPing&>(m).add_data(7);
                                      }));
  EXPECT_EQ(fills, 2);
  ASSERT_EQ(rec().sent.size(), 2u);
  EXPECT_EQ(rec().sent[0].bytes, "");
  EXPECT_TRUE(rec().sent[0].wait);
  // The two bytes come from the one value added to data; the unset time contributes none. The
  // length is given so that the expected string does not depend on where a literal would end.
  EXPECT_EQ(rec().sent[1].bytes, std::string("\x10\x07", 2));
  EXPECT_FALSE(rec().sent[1].wait);
}

TEST_F(RuntimePackets, AConstructorThatMakesNothingSendsNothing) {
  // The name matches no message, so there is nothing to fill or serialise. The helper must tell
  // the caller by returning false, and the log line carries the opcode because no type name can be
  // given.
  EXPECT_FALSE(fl::Global_OnSendPacket(layer, nullptr, fl::messageNamed("Nowhere_pb.OPNothing"), 1, true, {}));
  EXPECT_TRUE(rec().sent.empty());
  EXPECT_TRUE(logged("Global_OnSendPacket: no message for opcode 1; not sent"));
}

TEST_F(RuntimePackets, BytesThatDoNotParseAreLoggedAndNotHandedOn) {
  struct Case {
    std::string bytes;
    bool parses;
  };
  const std::vector<Case> cases = {
      {"", true},                          // every field absent
      {std::string("\x08\x05", 2), true},  // time 5
      {"\xFF\xFF\xFF", false},             // no valid tag
      {"\x0A\x05\x01", false},             // a length past the end
  };
  auto receiver = host.newLuaPacketHandler();
  receiver->registerPacket(2158);
  int calls = 0;
  // The handler's own argument is ignored: the helper takes the packet from the receiver it is
  // given, and calls the inner function only once the bytes have parsed.
  receiver->registerFunctionHandler([&](const std::string&) {
    fl::Global_OnReceivePacketRet<Ping_pb::OPPing>(layer, *receiver,
                                                   [&](const host::PacketReceiver&, Ping_pb::OPPing&) { ++calls; });
  });
  int want = 0, failures = 0;
  // Over the four cases want runs 1, 2, 2, 2 and failures 0, 0, 1, 2. Calls are compared after
  // each delivery, so a wrongly accepted packet cannot be masked by a later one.
  for (const Case& c : cases) {
    host.deliverPacket(2158, c.bytes);
    want += c.parses ? 1 : 0;
    failures += c.parses ? 0 : 1;
    EXPECT_EQ(calls, want);
  }
  EXPECT_EQ(logCount("Global_OnReceivePacketRet: packet 2158 does not parse as Ping_pb.OPPing"), failures);
}

TEST_F(RuntimePackets, TwoReceiversOfOneOpcodeEachParseTheirOwnCopy) {
  auto a = host.newLuaPacketHandler();
  auto b = host.newLuaPacketHandler();
  std::vector<std::int64_t> times;
  for (auto* r : {a.get(), b.get()}) {
    r->registerPacket(9000);
    // r is captured by value because the loop variable is gone by the time the packet arrives. The
    // receiver it points to is still owned by a or b.
    r->registerFunctionHandler([&, r](const std::string&) {
      fl::Global_OnReceivePacketRet<Ping_pb::OPPing>(layer, *r, [&](const host::PacketReceiver&, Ping_pb::OPPing& m) {
        times.push_back(m.time());
        m.set_time(0);  // changes this copy only
      });
    });
  }
  Ping_pb::OPPing ping;
  ping.set_time(42);
  deliver(9000, ping);
  // Were the parsed message shared, the first receiver's set_time(0) would reach the second, and
  // the list would read 42, 0.
  EXPECT_EQ(times, (std::vector<std::int64_t>{42, 42}));
}

TEST(RuntimeListHelpers, FindRemoveAndAdd) {
  const std::vector<int> list = {2, 1, 2, 3};
  EXPECT_TRUE(fl::isDataInArr(3, &list));
  EXPECT_FALSE(fl::isDataInArr(9, &list));
  // The cast gives the null pointer a list type for the helper to work with. A missing list holds
  // nothing, so the search answers false.
  EXPECT_FALSE(fl::isDataInArr(1, static_cast<const std::vector<int>*>(nullptr)));
  // Both 2s go, not just the first: {2, 1, 2, 3} gives {1, 3}. The result is a new list, and the
  // source is checked afterwards to be as it was.
  auto removed = fl::removeDataFromArr(2, &list);
  ASSERT_TRUE(removed.has_value());
  EXPECT_EQ(*removed, (std::vector<int>{1, 3}));
  EXPECT_EQ(list, (std::vector<int>{2, 1, 2, 3}));
  // No list gives no result, which a caller can tell from an empty list left after removing
  // everything.
  EXPECT_FALSE(fl::removeDataFromArr(2, static_cast<const std::vector<int>*>(nullptr)).has_value());
  // An absent first operand counts as zero, so nothing plus 3 is 3. The second call shows that a
  // fraction survives the addition: 4.5 plus 3 is 7.5.
  EXPECT_EQ(fl::add_value(std::nullopt, 3), 3);
  EXPECT_EQ(fl::add_value(4.5, 3), 7.5);
}

// Fixture for the shared receiver in its normal state: layer started and the main menu entered
// once. Packets delivered through the host then reach it without a page having to register for
// them.
class RuntimeGeneral : public RuntimeTest {
 protected:
  // The order matters: the layer must be started before the hook is called, since the hook is what
  // makes the receiver begin handling pushes. Sends are cleared last, so a test counts from zero
  // whatever start-up sent.
  void SetUp() override {
    layer.start();
    host.callHook("GamePrecedure_preEnterMainMenu", {});
    rec().sent.clear();
  }
  GeneralPacketHandler& general() { return *layer.module<GeneralPacketHandler>(); }
};

TEST_F(RuntimeGeneral, APingIsEchoedUnchangedWithoutWaitingWhateverPageShows) {
  host.showPage("MainPage");
  Ping_pb::OPPing ping;
  // A reply that passed the time through a 32-bit value would come back changed, and the byte
  // comparison below would show it.
  ping.set_time(5000000000LL);  // beyond 32 bits
  ping.add_data(3);
  ping.add_data(-1);
  deliver(2158, ping);
  Ping_pb::OPPing empty;
  empty.set_time(1);
  deliver(2158, empty);
  ASSERT_EQ(rec().sent.size(), 2u);
  EXPECT_EQ(rec().sent[0].opcode, 2159);
  EXPECT_FALSE(rec().sent[0].wait);
  // The echo is compared as whole bytes, so the order and sign of the data values count as well as
  // the time. The second ping has no data, which covers the empty list.
  EXPECT_EQ(rec().sent[0].bytes, bytesOf(ping));
  EXPECT_EQ(rec().sent[1].bytes, bytesOf(empty));
}

TEST_F(RuntimeGeneral, PushesBeforeTheFirstMainMenuEntryAreNotHandled) {
  // A second host and layer are needed because the fixture's SetUp has already called the
  // main-menu hook on its own. Here only start() runs, so the ping finds no handler and no reply
  // is recorded.
  headless::HeadlessHost h;
  fl::FeatureLayer l(h, fl::productRegistry());
  l.start();
  Ping_pb::OPPing ping;
  ping.set_time(1);
  h.deliverPacket(2158, bytesOf(ping));
  EXPECT_TRUE(h.recording().sent.empty());
}

// A push of two skill-book parts: a page holding 1002 applies it too.
UserRewards_pb::OPUserRewardRet skillBookPush() {
  UserRewards_pb::OPUserRewardRet push;
  auto* part = push.add_skillbookpartitem();
  part->set_skillid(77);
  part->set_partid(2);
  part->set_count(2);
  return push;
}

// The page and the shared receiver both know how to apply opcode 1002. The test alternates which
// page shows, and requires one application per arrival in either case.
TEST_F(RuntimeGeneral, TheRewardPushChangesThePlayersDataOncePerArrival) {
  host.serverData().adventureItems().getAndCreate(1);  // the activity list is loaded
  auto page = fl::CommonPage::create(layer, "RewardPage", fl::CommonPage::Options{});
  page->setHandler("onEnter",
                   [](fl::CommonPage&, host::PageContainer& c, const std::string&) { c.registerPacket(1002); });
  page->setHandler("onReceivePacket", [this](fl::CommonPage&, host::PageContainer& c, const std::string&) {
    fl::Global_OnReceivePacketRet<UserRewards_pb::OPUserRewardRet>(
        layer, c, [&](const host::PacketReceiver&, UserRewards_pb::OPUserRewardRet& m) {
          // The page applies the push by the same route a real reward page would. If the shared
          // receiver's handling counted on top of this, the first arrival would leave 4 parts
          // instead of 2.
          fl::Global_RefreshUserRewards(layer, &c, m);
        });
  });
  struct Case {
    bool pageShowing;
    std::int64_t partsAfter;
  };
  // Each arrival adds two, whoever holds it; a second arrival adds two more.
  const std::vector<Case> cases = {{true, 2}, {false, 4}, {true, 6}};
  // The player's data is kept between cases, so the expected counts are running totals: 2, then 4
  // with no page holding the opcode, then 6. Reordering the cases means recomputing them.
  for (const Case& c : cases) {
    if (c.pageShowing)
      host.showPage("RewardPage");
    else
      host.showPage("MainPage");
    deliver(1002, skillBookPush());
    const auto* book = host.serverData().skillBooks().byId(77);
    ASSERT_NE(book, nullptr);
    // Repeated pushes of the same part add to its count; they must not append a second part entry
    // to the book.
    ASSERT_EQ(book->parts_size(), 1);
    EXPECT_EQ(book->parts(0).count(), c.partsAfter);
  }
}

TEST_F(RuntimeGeneral, PetPushesAreAppliedInMessageOrder) {
  auto pets = make("PetInfo_pb.OPPetInfoRet",
                   "servertime: 1 pet { id: 3 itemid: 30 level: 1 } pet { id: 1 itemid: 10 level: 2 }"
                   " pet { id: 2 itemid: 20 level: 3 }");
  deliver(1072, *pets);
  ASSERT_EQ(host.serverData().pets().count(), 3);
  std::vector<std::int64_t> order;
  // Reading by index shows the stored order. The ids 3, 1, 2 are deliberately unsorted, so a store
  // that sorted by id would give 1, 2, 3 and fail.
  for (int i = 0; i < 3; ++i) order.push_back(host.serverData().pets().byIndex(i)->id());
  EXPECT_EQ(order, (std::vector<std::int64_t>{3, 1, 2}));
  EXPECT_EQ(host.serverData().pets().byId(2)->level(), 3);
}

TEST_F(RuntimeGeneral, PetLineUpAndSkillAnswersGoIntoThePlayersData) {
  deliver(1068, *make("ChangePet_pb.OPChangePetRet", "servertime: 1 battle { id: 5 petId: 50 position: 1 }"));
  ASSERT_NE(host.serverData().petBattles().byId(5), nullptr);
  EXPECT_EQ(host.serverData().petBattles().byId(5)->petid(), 50);
  // This answer names battle 5 again with another pet, so the record must be updated in place:
  // petId goes from 50 to 51. It also brings the record of skill 9, which the battle refers to
  // through skill1.
  deliver(1070,
          *make("ChangePetSkill_pb.OPChangePetSkillRet",
                "servertime: 1 battle { id: 5 petId: 51 skill1: 9 } skill { id: 9 itemid: 900 level: 2 consume: 0 }"));
  EXPECT_EQ(host.serverData().petBattles().byId(5)->petid(), 51);
  EXPECT_EQ(host.serverData().petBattles().byId(5)->skill1(), 9);
  ASSERT_NE(host.serverData().petSkills().byId(9), nullptr);
  EXPECT_EQ(host.serverData().petSkills().byId(9)->itemid(), 900);
}

TEST_F(RuntimeGeneral, TheResonanceAnswerShowsItsPageOnlyWhileTheBoardHoldsTheKey) {
  auto answer = make("ParasiticDoll_pb.OPParasiticRet", "servertime: 1 discipleInfo { id: 8 itemid: 80 level: 4 }");
  deliver(1516, *answer);
  EXPECT_EQ(host.serverData().disciples().byId(8)->level(), 4);
  EXPECT_NE(host.mainPageName(), "SoulResonancePage");
  host.board().setVarible("ResonanceDisciple", "8");
  // The same answer is delivered a second time with only the board changed, so the page appearing
  // can be put down to the key. The disciple's data was already updated by the first delivery,
  // without the key.
  deliver(1516, *answer);
  EXPECT_EQ(host.mainPageName(), "SoulResonancePage");
}

TEST_F(RuntimeGeneral, TheTrialCacheFollowsTheLastAnswer) {
  // The reference is taken once and read after each delivery, so the cache has to be refreshed in
  // place for the later checks to see the new answer.
  auto& trial = general().petTrial();
  EXPECT_FALSE(trial.isPetIntrial(4));
  EXPECT_TRUE(trial.getPetIntrial().empty());
  deliver(1086, *make("PetTrial_pb.OPPetTrialInfoRet",
                      "team { teamId: 1 petid: 4 } team { teamId: 2 } team { teamId: 3 petid: 9 panel { status: "
                      "WAITING trialTime: 0 } }"));
  EXPECT_TRUE(trial.isPetIntrial(4));
  EXPECT_TRUE(trial.isPetIntrial(9));
  // 2 is a team's id, and that team has no pet. The lookup must go by pet id, and the pet list
  // must skip the empty team while teams() still counts all three.
  EXPECT_FALSE(trial.isPetIntrial(2));
  EXPECT_EQ(trial.getPetIntrial(), (std::vector<std::int64_t>{4, 9}));
  ASSERT_TRUE(trial.teams().has_value());
  ASSERT_EQ(trial.teams()->size(), 3u);
  // Each cached team keeps its message record, so a detail the cache does not lift out, such as
  // the panel list, can still be read by field name.
  EXPECT_EQ(fl::fields::size(*(*trial.teams())[2].record, "panel"), 1);
  // An answer without teams replaces the cache instead of being merged into it, so pets 4 and 9
  // are no longer in trial.
  deliver(1086, *make("PetTrial_pb.OPPetTrialInfoRet", ""));
  EXPECT_TRUE(trial.getPetIntrial().empty());
  EXPECT_FALSE(trial.isPetIntrial(4));
}

TEST_F(RuntimeGeneral, OnlyTheLastWaitRunsOnceAfterTheReceiversOwnHandling) {
  std::vector<std::string> calls;
  // There is one wait slot. The second call, although for the same opcode, replaces this callback,
  // which must never run.
  general().waitForOpcode(1086, [&] { calls.push_back("first"); });
  general().waitForOpcode(1086, [&] {
    // The cache already holds the answer that ended the wait.
    calls.push_back(general().petTrial().isPetIntrial(6) ? "second after cache" : "second before cache");
  });
  auto answer = make("PetTrial_pb.OPPetTrialInfoRet", "team { teamId: 1 petid: 6 }");
  deliver(1086, *answer);
  // The second delivery finds no wait left. If the wait were not used up by the first, the
  // callback would be listed twice.
  deliver(1086, *answer);
  EXPECT_EQ(calls, std::vector<std::string>{"second after cache"});
  EXPECT_FALSE(general().hasPendingWait());
  // 1086 is the receiver's own: the standing registration stays.
  EXPECT_TRUE(host.luaPacketHandler().holds(1086));
}

TEST_F(RuntimeGeneral, EndingAWaitKeepsTheStandingRegistrationsOfTheLineUpAnswers) {
  struct Case {
    int opcode;
    bool heldAfter;
  };
  // 1068 and 1070 are held from the main-menu entry on; 1088 only for the wait.
  for (const Case& c : std::vector<Case>{{1068, true}, {1070, true}, {1088, false}}) {
    SCOPED_TRACE(c.opcode);
    int fired = 0;
    general().waitForOpcode(c.opcode, [&] { ++fired; });
    EXPECT_TRUE(host.luaPacketHandler().holds(c.opcode));
    // An empty body is enough to end the wait: it goes by the opcode's arrival, not by what the
    // packet carries.
    host.deliverPacket(c.opcode, "");
    EXPECT_EQ(fired, 1);
    // Ending a wait may drop a registration only if the wait itself added it. Dropping 1068 or
    // 1070 here would leave later line-up answers unhandled, which the delivery after the loop
    // checks.
    EXPECT_EQ(host.luaPacketHandler().holds(c.opcode), c.heldAfter);
  }
  // The line-up answers are still handled after their waits ended.
  deliver(1068, *make("ChangePet_pb.OPChangePetRet", "servertime: 1 battle { id: 11 petId: 110 }"));
  ASSERT_NE(host.serverData().petBattles().byId(11), nullptr);
}

TEST_F(RuntimeGeneral, AReplacedWaitLetsGoOfItsOpcodeAndAWaitMadeByACallbackStands) {
  int first = 0, chained = 0;
  general().waitForOpcode(1088, [&] { ++first; });
  general().waitForOpcode(1090, [&] {
    // A tutorial step that waits for the next answer from inside its callback.
    general().waitForOpcode(1092, [&] { ++chained; });
  });
  // Replacing the wait lets go of 1088 at once, before any packet arrives. The delivery of 1088
  // that follows must therefore leave first at 0.
  EXPECT_FALSE(host.luaPacketHandler().holds(1088));
  host.deliverPacket(1088, "");
  host.deliverPacket(1090, "");
  EXPECT_FALSE(host.luaPacketHandler().holds(1090));
  // The wait on 1090 has to be cleared before its callback runs. Cleared afterwards, it would wipe
  // out the wait on 1092 that the callback has just made.
  EXPECT_EQ(general().pendingWaitOpcode(), std::optional<int>(1092));
  host.deliverPacket(1092, "");
  EXPECT_EQ(first, 0);
  EXPECT_EQ(chained, 1);
  EXPECT_FALSE(general().hasPendingWait());
}

TEST_F(RuntimeGeneral, FailureEventsOfTheSharedReceiverAreIgnored) {
  int fired = 0;
  general().waitForOpcode(1086, [&] { ++fired; });
  for (const char* event : {"luaSendPacketFailed", "luaConnectFailed", "luaTimeout", "luaPacketError"})
    host.failPacket(1086, event);
  // A failure is no answer: it neither runs the callback nor ends the wait. The shared receiver
  // also stays silent, with no request sent again and no message box shown.
  EXPECT_EQ(fired, 0);
  EXPECT_TRUE(general().hasPendingWait());
  EXPECT_TRUE(rec().sent.empty());
  EXPECT_TRUE(rec().msgboxes.empty());
}

TEST_F(RuntimeGeneral, BadBytesOfAPushChangeNothingAndAreLogged) {
  // A known starting value makes a partial application visible; checking against an untouched
  // default could miss one.
  host.serverData().getUserBasicInfo().set_goldcoins(10);
  host.deliverPacket(1002, "\xFF\xFF");
  host.deliverPacket(1072, "\x12\x05");
  EXPECT_EQ(host.serverData().getUserBasicInfo().goldcoins(), 10);
  EXPECT_EQ(host.serverData().pets().count(), 0);
  EXPECT_TRUE(logged("packet 1002 does not parse as UserRewards_pb.OPUserRewardRet"));
  EXPECT_TRUE(logged("packet 1072 does not parse as PetInfo_pb.OPPetInfoRet"));
}

// The pushes the runtime decodes itself, each with a record in every list,
// applied in a process that has used no message file yet, build no
// message file's descriptors: they are read through their accessors.
[[noreturn]] void applyTheRuntimesOwnPushesInAFreshProcess() {
  headless::HeadlessHost host;
  fl::FeatureLayer layer(host, fl::productRegistry());
  layer.start();
  host.callHook("GamePrecedure_preEnterMainMenu", {});
  // The key must be on the board before 1516 is delivered, or the resonance page would not show
  // and the check on the main page's name would fail.
  host.board().setVarible("ResonanceDisciple", "8");
  // Made through their accessors: text would need the descriptors
  // this process must not build.
  ChangePet_pb::OPChangePetRet line;
  line.set_servertime(1);
  auto* battle = line.add_battle();
  battle->set_id(5);
  battle->set_petid(51);
  auto* fate = battle->add_fates();
  fate->set_fateid(2);
  fate->set_status(1);
  ChangePetSkill_pb::OPChangePetSkillRet skill;
  skill.set_servertime(1);
  skill.add_battle()->set_id(6);
  auto* petSkill = skill.add_skill();
  petSkill->set_id(9);
  petSkill->set_itemid(900);
  PetTrial_pb::OPPetTrialInfoRet trial;
  auto* team = trial.add_team();
  team->set_teamid(1);
  team->set_petid(4);
  team->add_panel()->set_status(PetTrial_pb::WAITING);
  ParasiticDoll_pb::OPParasiticRet doll;
  doll.set_servertime(1);
  auto* disciple = doll.add_discipleinfo();
  disciple->set_id(8);
  disciple->set_itemid(80);
  GoddessRebate_pb::OPGoddessRebateAddRet rebate;
  rebate.set_servertime(1);
  rebate.set_totalcount(3);
  rebate.set_addcount(1);
  TransportMineInviteEscort_pb::OPTransportInviteEscortRet escort;
  escort.set_status(1);
  escort.set_playername("Ann");
  PickNoxpod_pb::OPUserFruitSeedsRet seeds;
  auto* seed = seeds.add_userfruitseeds();
  seed->set_id(1);
  seed->set_itemid(5);
  seed->set_count(3);
  const std::pair<int, const google::protobuf::Message*> kPushes[] = {
      {1068, &line}, {1070, &skill}, {1086, &trial}, {1516, &doll}, {223, &rebate}, {256, &escort}, {484, &seeds}};
  // Partial serialising does not insist on required fields, so records given only what the checks
  // need, such as battle 6 with just its id, can still be sent.
  for (const auto& [opcode, push] : kPushes) host.deliverPacket(opcode, push->SerializePartialAsString());
  fl::GoddessAutoReceive* goddess = layer.module<fl::GoddessAutoReceive>();
  // Checked before the descriptors are looked at: a push that was silently dropped would build
  // none either, and the empty list would then prove nothing. In the seed check, 5 is the item id,
  // not the record's id or its count of 3.
  const bool applied = host.serverData().petBattles().byId(5) && host.serverData().petBattles().byId(6) &&
                       host.serverData().petSkills().byId(9) && host.serverData().disciples().byId(8) &&
                       layer.module<GeneralPacketHandler>()->petTrial().isPetIntrial(4) &&
                       host.mainPageName() == "SoulResonancePage" && goddess && goddess->addCount == 1 &&
                       goddess->transportMine().playerName == "Ann" &&
                       layer.module<fl::DropManager>()->UserNoxpodSeedList.count(5) == 1;
  if (!applied) {
    std::fprintf(stderr, "a push was not applied\n");
    std::_Exit(1);
  }
  const std::vector<std::string_view> built = fl::msg::IndexedLibrary::filesBuilt();
  for (std::string_view f : built) std::fprintf(stderr, "built %.*s\n", static_cast<int>(f.size()), f.data());
  // Exit code 0 means no message file was built; otherwise the names just printed tell which were.
  // _Exit leaves without running destructors, so teardown cannot affect the result.
  std::_Exit(built.empty() ? 0 : 1);
}

TEST(RuntimePushes, BuildNoMessageDescriptors) {
  // The threadsafe style runs the test binary anew for the child instead of only forking. A plain
  // fork would inherit descriptors built by earlier tests in this process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(applyTheRuntimesOwnPushesInAFreshProcess(), ::testing::ExitedWithCode(0), "");
}

// Integer fields set by name take a path of their own that needs no
// descriptor; it must leave the message exactly as reflection's set does,
// narrowing included, and leave every other field to reflection.
TEST(RuntimeMessages, SettingAnIntegerByNameMatchesReflection) {
  using google::protobuf::FieldDescriptor;
  struct Case {
    const char* type;
    const char* field;
  };
  const Case fields[] = {
      {"TaskSystem_pb.OPGetTaskInfo", "version"},           // required int32
      {"ConversionDisciple_pb.OPConversionDiscipleRet", "silvercoins"},  // optional int64
      {"UserBattle_pb.OPUserBattleRet.Damage", "effect"},   // enum: reflection's own
  };
  // The values sit on and around the 32-bit limits. In the int32 field 2147483648 wraps to
  // -2147483648, 4294967297 to 1, INT64_MAX to -1 and INT64_MIN to 0; the int64 field keeps them
  // whole.
  const std::int64_t values[] = {0,          1,         -1,         2147483647, 2147483648LL, -2147483649LL,
                                 4294967297LL, INT64_MAX, INT64_MIN};
  for (const Case& c : fields)
    for (const std::int64_t v : values) {
      SCOPED_TRACE(std::string(c.type) + "." + c.field + " = " + std::to_string(v));
      auto bySet = fl::msg::make(c.type);
      auto byReflection = fl::msg::make(c.type);
      ASSERT_TRUE(bySet && byReflection);
      // The integer fields take the index's path, the enum reflection's.
      const fl::msg::IndexedType* indexed = fl::msg::IndexedLibrary::typeOf(*bySet);
      ASSERT_NE(indexed, nullptr);
      const FieldDescriptor* f = byReflection->GetDescriptor()->FindFieldByName(c.field);
      ASSERT_NE(f, nullptr);
      // An enum takes only its own values; a stranger is kept as unknown.
      if (f->cpp_type() == FieldDescriptor::CPPTYPE_ENUM && !f->enum_type()->FindValueByNumber(static_cast<int>(v)))
        continue;
      // Proves that the two paths are really both tested: the index knows the integer fields and
      // has no entry for the enum, which setInt must then pass to reflection.
      EXPECT_EQ(indexed->field(c.field) != nullptr, f->cpp_type() != FieldDescriptor::CPPTYPE_ENUM);
      const auto* r = byReflection->GetReflection();
      switch (f->cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32: r->SetInt32(byReflection.get(), f, static_cast<std::int32_t>(v)); break;
        case FieldDescriptor::CPPTYPE_INT64: r->SetInt64(byReflection.get(), f, v); break;
        case FieldDescriptor::CPPTYPE_ENUM: r->SetEnumValue(byReflection.get(), f, static_cast<int>(v)); break;
        default: FAIL() << "no case for this field's type";
      }
      // setInt gets the full 64-bit value, while the reflection side was given one already cast.
      // Equal bytes below therefore mean setInt narrows in the same way.
      EXPECT_TRUE(fl::msg::setInt(*bySet, c.field, v));
      // Matters most for 0: a field set to its default must still count as present and be written
      // out, not be taken as unset.
      EXPECT_TRUE(bySet->GetReflection()->HasField(*bySet, f));
      EXPECT_EQ(bySet->SerializePartialAsString(), byReflection->SerializePartialAsString());
    }
  // Set twice, the last value stands alone.
  auto twice = fl::msg::make("TaskSystem_pb.OPGetTaskInfo");
  ASSERT_TRUE(fl::msg::setInt(*twice, "version", 5) && fl::msg::setInt(*twice, "version", 1));
  EXPECT_EQ(twice->SerializePartialAsString(), std::string("\x08\x01", 2));
  // No such field, a text field and a list are not set.
  auto ret = fl::msg::make("TaskSystem_pb.OPGetTaskInfoRet");
  for (const char* field : {"nothing", "everydayTaskInfos"}) EXPECT_FALSE(fl::msg::setInt(*ret, field, 1)) << field;
  // A refused set must leave no trace; a message that still serialises to nothing shows that
  // neither name changed it.
  EXPECT_EQ(ret->ByteSizeLong(), 0u);
}

// An enum value by its full name comes from the module its package names,
// built through the message index: the generated pool alone knows only the
// files already used.
TEST(RuntimeMessages, AnEnumValueByItsFullNameFromTheModuleItsPackageNames) {
  // The first two names resolve through different modules. The others fail one step each: a value
  // its module lacks, a module that does not exist, a value name without its package, and an empty
  // name. Each gives no value, not zero.
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"OP_League_pb.OPCODE_GET_LEAGUABUILDING_C", 553},
      {"OP_pb.OPCODE_PLAYER_LOGIN_C", 1},
      {"OP_pb.OPCODE_NO_SUCH_THING", std::nullopt},
      {"Nowhere_pb.OPCODE_PLAYER_LOGIN_C", std::nullopt},
      {"OPCODE_PLAYER_LOGIN_C", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [name, number] : cases) EXPECT_EQ(fl::msg::enumNumber(name), number) << name;
}

}  // namespace
}  // namespace rt
