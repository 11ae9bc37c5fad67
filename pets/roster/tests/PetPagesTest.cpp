// The roster's fragment costs and prompt, and bad answers on the pet pages.
#include "PetRecruit_pb.pb.h"
#include "PetSkillScrapBuild_pb.pb.h"
#include "pets/roster/PetListPage.h"
#include "headless/HeadlessSceneEffects.h"
#include "pets/tests/pets_fixture.h"
#include "host/ServerDateManager.h"

namespace {

using pets_test::PetsTest;

// The tests leave PetListPage and come back to it, because the costs are meant to be kept between
// visits. Answers are handed in as raw packets, so parsing is tested along with the page's
// handling.
class FragmentCostsTest : public PetsTest {
 protected:
  void SetUp() override {
    layer.start();
    // The three texts start with P1, P2 and P3, so a finished prompt shows which of them was
    // chosen as well as what was filled in.
    h.setLanguage("@SkillScrapPrompt1", "P1 [#v1#] [#v2#]");
    h.setLanguage("@SkillScrapPrompt2", "P2 #v1#");
    h.setLanguage("@SkillScrapPrompt3", "P3 [#v1#] [#v2#]");
    h.showPage("PetListPage");
  }
  // One visit: the costs of the five qualities S, A, B, C, D.
  std::string visit(std::array<int, 5> byGrade) {
    // MainPage goes first so that the next line is a new entry to PetListPage and not a page
    // already on show.
    h.showPage("MainPage");
    h.showPage("PetListPage");
    PetSkillScrapBuild_pb::OPPetSkillScrapInfoRet m;
    m.set_status(1);
    // The qualities stand in the order S, A, B, C, D, and S is quality 5, not 1. Costs {10, 5, 0,
    // 0, 0} thus send need 10 for quality 5 and need 5 for quality 1.
    const int qualities[] = {5, 1, 2, 3, 4};
    for (int i = 0; i < 5; ++i) {
      auto* p = m.add_quanlityparams();
      p->set_quanlity(qualities[i]);
      p->set_need(byGrade[static_cast<std::size_t>(i)]);
    }
    deliver(3188, m);
    return mod<pets::PetListPage>().costPrompt();
  }
  void deliver(int opcode, const google::protobuf::Message& m) {
    std::string bytes;
    // Partial serialization skips the check for required fields, so a test may fill in just the
    // fields it cares about.
    m.SerializePartialToString(&bytes);
    h.deliverPacket(opcode, bytes);
  }
};

TEST_F(FragmentCostsTest, PromptByTheCostsThereAre) {
  struct Case {
    std::array<int, 5> costs;  // S, A, B, C, D
    const char* prompt;
  };
  // One shared cost for A, B and C without S gives P2, S alone gives P3, and S with others gives
  // P1. Zero costs are left out of the lists. The cases run on one page that keeps its costs, so
  // each visit sends all five qualities to replace those of the case before.
  const Case cases[] = {
      {{0, 5, 5, 5, 0}, "P2 5"},
      {{10, 5, 0, 0, 0}, "P1 [S A ] [10 5 ]"},
      {{10, 0, 0, 0, 0}, "P3 [S ] [10 ]"},
      {{10, 5, 3, 0, 0}, "P1 [S A B ] [10 5 3 ]"},
      {{0, 0, 0, 0, 0}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(visit(c.costs), c.prompt);
}

TEST_F(FragmentCostsTest, CostsOutlastTheVisitAndAFailedAnswerTakesNone) {
  visit({10, 5, 0, 0, 0});
  h.showPage("MainPage");
  h.showPage("PetListPage");
  PetSkillScrapBuild_pb::OPPetSkillScrapInfoRet failed;
  failed.set_status(0);
  // This entry has no need set, which reads as 0. Had the failed answer been taken, the 10 kept
  // for quality 5 would not survive the check below.
  failed.add_quanlityparams()->set_quanlity(5);
  deliver(3188, failed);
  EXPECT_EQ(mod<pets::PetListPage>().quanlityParam(), (std::map<int, int>{{1, 5}, {5, 10}}));
  // A later successful answer of the same visit still counts.
  PetSkillScrapBuild_pb::OPPetSkillScrapInfoRet ok;
  ok.set_status(1);
  auto* p = ok.add_quanlityparams();
  p->set_quanlity(2);
  p->set_need(4);
  deliver(3188, ok);
  // The answer is merged by quality: 2 is added while 1 and 5 keep their earlier costs.
  EXPECT_EQ(mod<pets::PetListPage>().quanlityParam(), (std::map<int, int>{{1, 5}, {2, 4}, {5, 10}}));
}

TEST_F(FragmentCostsTest, MalformedBytesAreLoggedAndChangeNothing) {
  visit({10, 0, 0, 0, 0});
  h.showPage("MainPage");
  h.showPage("PetListPage");
  // The explicit lengths fix how many bytes are sent. All three bytes here have the continuation
  // bit set, so the first number never ends and the parse fails.
  h.deliverPacket(3188, std::string("\xff\xff\xff", 3));
  h.deliverPacket(1082, std::string("\x12\x05", 2));
  EXPECT_TRUE(logged("packet 3188 does not parse"));
  EXPECT_EQ(mod<pets::PetListPage>().quanlityParam(), (std::map<int, int>{{5, 10}}));
  // The broken recruit packet, 1082, must not open the result page either.
  EXPECT_EQ(h.mainPageName(), "PetListPage");
}

TEST_F(FragmentCostsTest, AStackWithoutACostIsNotBuildable) {
  // Stack 41 holds 50 pieces of item 3001, which is of quality 2. It can be built only once
  // quality 2 has a cost, however large the count is.
  h.tableItem("PetSkillScrapTableManager", 3001).set_quality(2);
  auto* stack = static_cast<host::PetSkillScrapInfo*>(h.dataRecord("PetSkillScrap", 41, true));
  stack->set_itemid(3001);
  stack->set_count(50);
  visit({10, 0, 0, 0, 0});
  EXPECT_FALSE(mod<pets::PetListPage>().canBuildScrap(41));
  EXPECT_FALSE(mod<pets::PetListPage>().canBuildScrap(99));  // no such stack
  h.showPage("MainPage");
  // The cost equals the count, 50 against 50, so an exact match is enough.
  visit({10, 0, 50, 0, 0});
  EXPECT_TRUE(mod<pets::PetListPage>().canBuildScrap(41));
}

TEST_F(FragmentCostsTest, ARecruitOfAnUnknownPetShowsTheResultPageEmpty) {
  PetRecruit_pb::OPRecruitPetRet m;
  m.set_servertime(1);
  // No table row is set up for item 4242, so the page has to open without the pet's data.
  m.mutable_pet()->set_itemid(4242);
  deliver(1082, m);
  h.pump();
  EXPECT_EQ(h.mainPageName(), "PetRecruitResultPage");
  EXPECT_TRUE(logged("PetRecruitResultPage: no pet item 4242"));
}

// The pet walk-through covers the screen with a layer that takes the touches.
class PetTutorialLayerTest : public PetsTest {};

TEST_F(PetTutorialLayerTest, TheCoverIsATouchLayerThatTakesTheTouches) {
  layer.start();
  layer.callHook("PetInstructionSys.start", {});
  host::Node& node = h.mainFrame().getInstructionNode();
  host::Node* cover = node.getChildByTag(999);
  ASSERT_NE(cover, nullptr);
  // The cast checks the real class of the cover: a plain node with the same tag and size would
  // give null here.
  auto* touches = dynamic_cast<host::Layer*>(cover);
  ASSERT_NE(touches, nullptr);
  EXPECT_TRUE(touches->isTouchEnabled());
  EXPECT_EQ(cover->getContentSize().width, 738);
  EXPECT_EQ(cover->getContentSize().height, 1152);
  auto& effects = dynamic_cast<headless::HSceneEffects&>(h.sceneEffects());
  EXPECT_TRUE(effects.swipe(node, 10)) << "the host knows no touch layer on the tutorial node";
}

}  // namespace
