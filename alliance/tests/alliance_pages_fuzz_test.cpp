// Arbitrary and truncated bytes to every answer the alliance pages hold on
// their containers: nothing crashes (the sanitizer build checks memory too),
// and each page still takes a sound answer afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "host/Records.h"
#include "LeagueStruct_ext_pb.pb.h"
#include "LeagueStruct_pb.pb.h"
#include "OP_League_pb.pb.h"
#include "alliance/LianMeng.h"
#include "framework/runtime/Ledger.h"
#include "base/FuzzSettings.h"
#include "headless/HeadlessHost.h"
#include "layer/AllFeatures.h"
#include "host/ServerDateManager.h"

namespace {

namespace op = OP_League_pb;

// Runs the alliance pages on a headless host and feeds their answers damaged bytes. A test sets up
// the model, notes the held opcodes, opens a page and presses its buttons, takes the opcodes that
// were added, fuzzes those and then sends a sound answer to see that the page still works. Member
// order matters: layer is built on host and rng on fuzzing, so each is declared after what it
// uses.
struct FuzzRun {
  headless::HeadlessHost host;
  fl::FeatureLayer layer{host, fl::productRegistry()};
  alliance::LianMeng* model = nullptr;
  const fl::fuzz::Settings fuzzing = fl::fuzz::settings("AlliancePages", 60, 20261227);
  std::mt19937 rng{fuzzing.seed};

  // Tables and the player's level go in before layer.start(), and the model is looked up only
  // after it. The pointer may stay null, which is why each test asserts it first.
  FuzzRun() {
    host.setTable("WeekRankLimit.txt", {{"0"}});
    host.setTable("LianmengBadge.txt", {{"id"}, {"1", "a", "", "a.png"}, {"2", "b", "", "b.png"}, {"3", "c", "", "c.png"}});
    host.serverData().getUserBasicInfo().set_level(20);
    layer.start();
    model = layer.module<alliance::LianMeng>();
  }
  host::PageContainer& page(const std::string& name) {
    host::PageContainer* c = host.findPage(name);
    // Throws where a null would otherwise be followed, as press hands the page on by reference.
    // The test framework turns the exception into a failure that names the page.
    if (!c) throw std::runtime_error("no page " + name);
    return *c;
  }
  void press(const std::string& name, const std::string& callback) { host.press(page(name), callback); }
  // The opcodes the page holds now that it did not hold before (the
  // ledger's own receiver, which holds what is owed, is no page).
  std::vector<int> newOpcodes(const std::vector<int>& before) {
    // An opcode already in before is not reported even if a new page holds it too, so before has
    // to be taken once older pages with the same answer are gone.
    std::vector<int> added;
    for (int opcode : host.heldOpcodesBesides(layer.ledger().receiver()))
      if (std::find(before.begin(), before.end(), opcode) == before.end()) added.push_back(opcode);
    return added;
  }
  // Sends each opcode fuzzing.runs random packets, then every prefix of whole, then one failure.
  // whole goes to all the opcodes given, including those that expect another message, so
  // well-formed bytes of the wrong type are tried too.
  void fuzz(const std::vector<int>& opcodes, const std::string& whole) {
    // Draws ints because the standard does not allow char types in uniform_int_distribution. Both
    // ends are included, so a random packet has 0 to 48 bytes.
    std::uniform_int_distribution<int> byte(0, 255), length(0, 48);
    for (int opcode : opcodes) {
      for (int round = 0; round < fuzzing.runs; ++round) {
        std::string bytes(static_cast<std::size_t>(length(rng)), '\0');
        for (char& c : bytes) c = static_cast<char>(byte(rng));
        host.deliverPacket(opcode, bytes);
      }
      // cut runs up to size() itself: a 4-byte answer is sent as 0, 1, 2, 3 and 4 bytes, so both
      // the empty and the complete packet are covered. The model may therefore already have
      // changed when fuzz returns.
      for (std::size_t cut = 0; cut <= whole.size(); ++cut) host.deliverPacket(opcode, whole.substr(0, cut));
      host.failPacket(opcode, "luaTimeout");
    }
  }
};

alliance::MemberEntry member(int id, int grade) { return alliance::MemberEntry{id, "m", 20, grade, 5, 0}; }

TEST(AlliancePagesFuzz, ApplicationsAndBadgesSurviveArbitraryBytes) {
  FuzzRun run;
  ASSERT_NE(run.model, nullptr);
  // State is written straight into the model, so the page opens with an alliance and one
  // application without any earlier answers.
  run.model->LeaguaBaseInfo.leaguaID = 7;
  run.model->LeaguaBaseInfo.playerGrade = 4;
  run.model->LeaguaBaseInfo.leaguaLevel = 9;
  run.model->LeaguaApplyInfoList[5] = alliance::ApplyEntry{5, 1, "a", 20};

  auto before = run.host.heldOpcodesBesides(run.layer.ledger().receiver());
  run.host.showPage("LianMengAccedePage");
  LeagueStruct_ext_pb::OPDealApplyLeaguaRet deal;
  deal.set_status(1);
  deal.set_leaguacurmembercount(4);
  const auto accede = run.newOpcodes(before);
  ASSERT_FALSE(accede.empty());
  run.press("LianMengAccedePage", "onAllAccept");
  // SerializePartialAsString skips the required-field check, so an answer can be sent with just
  // the fields that the test cares about.
  run.fuzz(accede, deal.SerializePartialAsString());
  // Pressed again because the fuzzing ended with a failed packet; the sound answer below then
  // follows a fresh press.
  run.press("LianMengAccedePage", "onAllAccept");
  run.host.deliverPacket(op::OPCODE_DEAL_APPLY_LEAGUARET_S, deal.SerializePartialAsString());
  EXPECT_TRUE(run.model->LeaguaApplyInfoList.empty());
  EXPECT_EQ(run.model->LeaguaBaseInfo.leaguaCurMemberCount, 4);

  before = run.host.heldOpcodesBesides(run.layer.ledger().receiver());
  run.model->LeagueMedalInfoList[2] = alliance::MedalEntry{0, ""};
  run.model->LeagueMedalInfoList[3] = alliance::MedalEntry{0, ""};
  run.host.showPage("lianmenghuizhang");
  run.press("lianmenghuizhang", "onAll");
  run.press("lianmenghuizhang", "onChange");
  // Read after the presses, since a button can add receivers as well as the opening of a page.
  const auto badges = run.newOpcodes(before);
  ASSERT_GE(badges.size(), 4u);
  LeagueStruct_pb::OPReceiveLeaguaMedalRet claimed;
  claimed.set_status(1);
  auto* medal = claimed.add__medalinfolist();
  medal->set_medalid(3);
  medal->set_ownerleaguaid(7);
  medal->set_ownerleaguaname("Tide");
  run.fuzz(badges, claimed.SerializePartialAsString());
  run.host.deliverPacket(op::OPCODE_RECEIVE_LEAGUAMEDALRET_S, claimed.SerializePartialAsString());
  // The count comes before at(), which would throw if the medal were missing.
  ASSERT_EQ(run.model->LeagueMedalInfoList.count(3), 1u);
  EXPECT_EQ(run.model->LeagueMedalInfoList.at(3).ownerLeaguaID, 7);
}

TEST(AlliancePagesFuzz, MemberWeekRankAndCreationSurviveArbitraryBytes) {
  FuzzRun run;
  ASSERT_NE(run.model, nullptr);
  run.model->LeaguaBaseInfo.playerGrade = 2;
  run.model->LeaguaMemberInfoList = {member(1, 4), member(2, 2)};

  auto before = run.host.heldOpcodesBesides(run.layer.ledger().receiver());
  run.host.showPage("LianMengMemberPage");
  run.press("LianMengMemberPage", "onFound");
  run.press("DecisionPage", "onYes");
  run.press("LianMengMemberPage", "onPromote");
  run.press("DecisionPage", "onYes");
  const auto members = run.newOpcodes(before);
  ASSERT_GE(members.size(), 2u);
  LeagueStruct_pb::OPUpgradeLeaguaMemberRet promoted;
  promoted.set_status(1);
  promoted.set_playergrade(3);
  auto* m = promoted.add__memberinfolist();
  m->set_playerid(2);
  m->set_playername("me");
  m->set_playerlevel(20);
  m->set_playergrade(3);
  m->set_playercontribution(5);
  m->set_playerkillcount(0);
  run.fuzz(members, promoted.SerializePartialAsString());
  run.host.deliverPacket(op::OPCODE_UPGRADE_LEAGUA_MEMBERRET_S, promoted.SerializePartialAsString());
  EXPECT_EQ(run.model->LeaguaBaseInfo.playerGrade, 3);
  // Two members went in and one is left: the answer's list replaces the model's and is not merged
  // into it.
  ASSERT_EQ(run.model->LeaguaMemberInfoList.size(), 1u);

  run.model->LeaguaBaseInfo.playerGrade = 1;
  run.model->LeaguaBaseInfo.inRank = 1;
  run.model->LeaguaBaseInfo.weekContrubition = 10;
  run.model->isLeagueWeekRank = true;
  // Taken once the member page, which held the same answer, is gone.
  run.host.showPage("LianMengMemberWeekRank");
  before = run.host.heldOpcodesBesides(run.layer.ledger().receiver());
  run.press("LianMengMemberWeekRank", "onPromote");
  run.press("DecisionPage", "onYes");
  const auto week = run.newOpcodes(before);
  ASSERT_FALSE(week.empty());
  run.fuzz(week, promoted.SerializePartialAsString());
  // The same opcode and message as on the member page, but here the entry must land in
  // LeagueWeekRankInfoList.
  run.host.deliverPacket(op::OPCODE_UPGRADE_LEAGUA_MEMBERRET_S, promoted.SerializePartialAsString());
  ASSERT_EQ(run.model->LeagueWeekRankInfoList.size(), 1u);
  EXPECT_EQ(run.model->LeagueWeekRankInfoList[0].playerGrade, 3);

  run.model->LeaguaRankInfoList.clear();
  run.model->isLeagueWeekRank = false;
  run.host.showPage("LianMengAddPage");
  run.host.serverData().getUserBasicInfo().set_viplevel(7);
  run.press("LianMengAddPage", "onFound");
  run.press("LianMengCreatePage", "onLMInput");
  run.host.input(run.page("LianMengCreatePage"), "Sea");
  // Taken with the creation page already open and the name entered, so only what onOK adds is
  // fuzzed.
  before = run.host.heldOpcodesBesides(run.layer.ledger().receiver());
  run.press("LianMengCreatePage", "onOK");
  const auto create = run.newOpcodes(before);
  ASSERT_FALSE(create.empty());
  // A refusal to fuzz with, since a success closes the page.
  LeagueStruct_pb::OPCreateLeaguaRet created;
  created.set_status(2);
  created.set_goldcoins(5);
  run.fuzz(create, created.SerializePartialAsString());
  ASSERT_NE(run.host.findPage("LianMengCreatePage"), nullptr);
  created.set_status(1);
  // 6 and not the refusal's 5, so a balance left over from the refusal can't satisfy the check
  // below.
  created.set_goldcoins(6);
  run.host.deliverPacket(op::OPCODE_CREATE_LEAGUARET_S, created.SerializePartialAsString());
  EXPECT_EQ(run.host.serverData().getUserBasicInfo().goldcoins(), 6);
}

TEST(AlliancePagesFuzz, BuildUpAndPlunderPagesSurviveArbitraryBytes) {
  FuzzRun run;
  ASSERT_NE(run.model, nullptr);
  run.model->LeaguaBaseInfo.playerGrade = 4;
  run.model->LianMengBuildings[1] = alliance::BuildingRow{1, 1, "a", "%d1", "a.png"};
  // Totem 3 stands first because the check after the repair reads index 0.
  run.model->LeagueTotemInfo._totemInfoList = {alliance::TotemEntry{3, 10, 5, 1, 0}, alliance::TotemEntry{4, 10, 0, 2, 0}};
  run.model->LeagueTotemInfo.status = 1;

  auto before = run.host.heldOpcodesBesides(run.layer.ledger().receiver());
  run.host.showPage("LianMengBuildingPage");
  run.host.pushPage("LianMengJinGongPage");
  run.press("LianMengJinGongPage", "onlianmengjingong1");
  run.host.pushPage("LianMengJuanXianPage");
  run.press("LianMengJuanXianPage", "onConfirm");
  const auto donations = run.newOpcodes(before);
  ASSERT_EQ(donations.size(), 2u);
  LeagueStruct_pb::OPDonateBuildingRet tribute;
  tribute.set_status(1);
  tribute.set_goldcoins(9);
  run.fuzz(donations, tribute.SerializePartialAsString());
  run.host.deliverPacket(op::OPCODE_DONATE_BUILDINGRET_S, tribute.SerializePartialAsString());
  EXPECT_EQ(run.host.serverData().getUserBasicInfo().goldcoins(), 9);

  // Closes the donation pages first, so that an opcode they hold can't hide one of the shop page's
  // from the difference.
  run.host.mainFrame().popAllPage();
  before = run.host.heldOpcodesBesides(run.layer.ledger().receiver());
  run.host.showPage("LianMengShopPage");
  run.press("LianMengShopPage", "onCOButton");
  // The clearing's answer is waited for once the player says yes.
  run.press("DecisionPage", "onYes");
  const auto shop = run.newOpcodes(before);
  ASSERT_GE(shop.size(), 3u);
  LeagueStruct_ext_pb::OPGetLeaguaShopInfoRet goods;
  auto* g = goods.add__shopgoodinfolist();
  g->set_id(4);
  g->set_goodcount(2);
  goods.set_refreshtime(3);
  run.fuzz(shop, goods.SerializePartialAsString());
  run.host.deliverPacket(op::OPCODE_GET_LEAGUASHOPINFORET_S, goods.SerializePartialAsString());
  // Still one entry although the same goods were also delivered during the fuzzing, so each answer
  // replaces the list.
  ASSERT_EQ(run.model->LeaguaShopInfo.shopGoodInfoList.size(), 1u);
  // Moves the clock beyond the refresh time of 3 sent above, with the shop page still open.
  run.host.advance(5);

  run.host.mainFrame().popAllPage();
  before = run.host.heldOpcodesBesides(run.layer.ledger().receiver());
  run.host.showPage("LianMengTotem");
  run.press("LianMengTotem", "onLMT1");
  run.press("LianMengTotem", "onDraw");
  const auto totems = run.newOpcodes(before);
  ASSERT_GE(totems.size(), 3u);
  LeagueStruct_pb::OPRepairTotemRet repaired;
  repaired.set_status(1);
  auto* t = repaired.add__toteminfolist();
  t->set_totemid(3);
  t->set_status(3);
  t->set_repairtime(5);
  run.fuzz(totems, repaired.SerializePartialAsString());
  run.host.deliverPacket(op::OPCODE_REPAIR_TOTEMRET_S, repaired.SerializePartialAsString());
  EXPECT_EQ(run.model->LeagueTotemInfo._totemInfoList[0].status, 3);
  // Likewise beyond the repair time of 5.
  run.host.advance(20);

  before = run.host.heldOpcodesBesides(run.layer.ledger().receiver());
  run.host.showPage("LianMengRobRank");
  const auto ranks = run.newOpcodes(before);
  LeagueStruct_pb::OPGetTotemInfoRet target;
  auto* tt = target.add__toteminfolist();
  tt->set_totemid(3);
  tt->set_status(1);
  tt->set_totemtotalhp(10);
  run.fuzz(ranks, target.SerializePartialAsString());
  run.host.deliverPacket(op::OPCODE_GET_TOTEMINFORET_S, target.SerializePartialAsString());
  // An answer with the target's totems opens this page from the rank list, and the presses below
  // would throw without it.
  ASSERT_NE(run.host.findPage("LianMengTotemRob"), nullptr);
  before = run.host.heldOpcodesBesides(run.layer.ledger().receiver());
  run.press("LianMengTotemRob", "mLMTotem1");
  run.press("LianMengTotemRob", "onPlunder");
  const auto rob = run.newOpcodes(before);
  ASSERT_GE(rob.size(), 2u);
  LeagueStruct_pb::OPGetLeaguaOwnMedalRet medals;
  auto* md = medals.add__medalinfolist();
  md->set_medalid(1);
  md->set_ownerleaguaid(8);
  run.fuzz(rob, medals.SerializePartialAsString());
  // The badge-list registration went with the first answer that parsed.
  run.model->LeaguaBaseInfo.robCountersKnown = false;
  run.press("LianMengTotemRob", "onPlunder");
  run.host.deliverPacket(op::OPCODE_GET_LEAGUA_OWN_MEDAL_INFORET_S, medals.SerializePartialAsString());
  // The badge list opens this page in turn; it has to be there before onConfirm is pressed on it.
  ASSERT_NE(run.host.findPage("LianMengTotemFlagsListPage"), nullptr);
  before = run.host.heldOpcodesBesides(run.layer.ledger().receiver());
  run.press("LianMengTotemFlagsListPage", "onConfirm");
  run.host.pushPage("LianMengTotemFlagsListPage");
  const auto flags = run.newOpcodes(before);
  LeagueStruct_ext_pb::OPRobLeaguaMedalRet plunder;
  plunder.set_status(3);
  plunder.set_roblefttimes(2);
  run.fuzz(flags, plunder.SerializePartialAsString());
  run.host.deliverPacket(op::OPCODE_ROB_LEAGUA_MEDALRET_S, plunder.SerializePartialAsString());
  // The remaining plunders are taken over from the answer even though its status is 3 and not 1.
  EXPECT_EQ(run.model->LeaguaBaseInfo.robLeftTimes, 2);
}

}  // namespace
