// The failure key every page of the three-versus-three mode shows, and the
// position order text the captain sends.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "PK3v3_pb.pb.h"
#include "competitions/three-vs-three/PK3v3Common.h"
#include "competitions/three-vs-three/PK3v3TeamNameBox.h"
#include "framework/FeatureLayer.h"
#include "headless/HeadlessHost.h"
#include "layer/AllFeatures.h"
#include "wire_case.h"

namespace {

using fl::competitions::answerStatus;
using fl::competitions::pk3v3ErrorKey;

TEST(PK3v3FailureKey, MinusTheStatusWithoutSign) {
  const std::pair<std::int64_t, std::optional<std::string>> cases[] = {
      {0, std::nullopt},
      // FAILED_UNKNOWN is the status key 1, never the client's own "-1" text.
      {-1, "@PK3v3Error1"},
      // The server's "not in time" shares its text with the client's refusal.
      {-16, fl::competitions::kPK3v3FightRunningKey},
      {-28, "@PK3v3Error28"},
      // A failure newer than this client still names its own key.
      {-40, "@PK3v3Error40"},
      // Not a failure of the protocol's kind: the unknown failure, not "@PK3v3Error-5".
      {5, "@PK3v3Error1"},
      {1, "@PK3v3Error1"},
      {-4294967296LL, "@PK3v3Error1"},
  };
  for (const auto& [status, key] : cases) EXPECT_EQ(pk3v3ErrorKey(status), key) << status;
}

TEST(PK3v3FailureKey, StatusIsReadAsSentEvenWhenTheClientDoesNotKnowIt) {
  struct Case {
    const char* name;
    std::string bytes;
    std::int64_t status;
  };
  const Case cases[] = {
      {"known failure", wire::Hex("08 f0 ff ff ff ff ff ff ff ff 01"), -16},
      {"success", wire::Hex("08 00"), 0},
      {"absent", "", 0},
      // -40 and 5 are no values of the status list: the parser keeps them apart
      // and the field alone would read as success.
      {"unknown failure", wire::Hex("08 d8 ff ff ff ff ff ff ff ff 01"), -40},
      {"unknown positive", wire::Hex("08 05"), 5},
      {"known after unknown", wire::Hex("08 05 08 f3 ff ff ff ff ff ff ff ff 01"), -13},
  };
  // Read through the answer's accessors and, for an answer of any type, by name.
  for (const auto& c : cases) {
    PK3v3_pb::OPQuitTeamRet answer;
    ASSERT_TRUE(answer.ParseFromString(c.bytes)) << c.name;
    EXPECT_EQ(answerStatus(answer), c.status) << c.name;
    EXPECT_EQ(answerStatus(static_cast<const google::protobuf::Message&>(answer)), c.status) << c.name;
  }
  // An answer type without a status never fails.
  PK3v3_pb::OPBattleStatusRet status;
  status.set_stage(PK3v3_pb::FIGHTING);
  EXPECT_EQ(answerStatus(status), 0);
  EXPECT_EQ(answerStatus(static_cast<const google::protobuf::Message&>(status)), 0);
}

TEST(PK3v3Stage, ReadAsSentEvenWhenTheStageListDoesNotNameIt) {
  const std::pair<std::string, std::optional<std::int64_t>> cases[] = {
      {wire::Hex("10 02"), 2},
      {wire::Hex("10 07"), 7},
      {wire::Hex("10 00"), 0},
      {wire::Hex("08 00"), std::nullopt},
  };
  for (const auto& [bytes, stage] : cases) {
    PK3v3_pb::OPBattleStatusRet answer;
    ASSERT_TRUE(answer.ParseFromString(bytes));
    EXPECT_EQ(fl::competitions::enumOnWire(answer, "stage"), stage);
    EXPECT_EQ(fl::competitions::enumOnWire(answer.has_stage(), answer.stage(), answer.unknown_fields(),
                                           PK3v3_pb::OPBattleStatusRet::kStageFieldNumber),
              stage);
  }
}

TEST(PK3v3FailureKey, FailureIsShownOnceAndSuccessShowsNothing) {
  headless::HeadlessHost host;
  fl::FeatureLayer layer{host, fl::productRegistry()};
  host.setLanguage("@PK3v3Error7", "No such team");
  PK3v3_pb::OPSearchTeamRet answer;
  answer.set_status(PK3v3_pb::STATUS_TEAM_NOT_EXISITED);
  EXPECT_TRUE(fl::competitions::showPK3v3Failure(layer, answer));
  answer.set_status(PK3v3_pb::STATUS_SUCCESS);
  EXPECT_FALSE(fl::competitions::showPK3v3Failure(layer, answer));
  PK3v3_pb::OPSearchTeamRet unknown;
  ASSERT_TRUE(unknown.ParseFromString(wire::Hex("08 05")));
  EXPECT_TRUE(fl::competitions::showPK3v3Failure(layer, unknown));
  // An answer of any type is read by name, to the same effect.
  EXPECT_FALSE(fl::competitions::showPK3v3Failure(layer, static_cast<const google::protobuf::Message&>(answer)));
  EXPECT_TRUE(fl::competitions::showPK3v3Failure(layer, static_cast<const google::protobuf::Message&>(unknown)));
  ASSERT_EQ(host.recording().msgboxes.size(), 3u);
  EXPECT_EQ(host.recording().msgboxes[0], "No such team");
}

TEST(PK3v3PositionOrder, ThreeIdsWithMinusOneForEmptyPositions) {
  EXPECT_EQ(fl::competitions::positionOrderText({7, 12, -1}), "7,12,-1");
  EXPECT_EQ(fl::competitions::positionOrderText({-1, -1, -1}), "-1,-1,-1");
  EXPECT_EQ(fl::competitions::positionOrderText({2147483647, -2147483647 - 1, 0}), "2147483647,-2147483648,0");

  PK3v3_pb::OPTeamInfo team;
  team.add_teammembers()->set_playerid(12);
  team.add_teammembers()->set_playerid(7);
  EXPECT_EQ(fl::competitions::positionIds(team), (std::array<std::int32_t, 3>{12, 7, -1}));
  // A swap of the first two positions, as the captain sends it.
  const auto ids = fl::competitions::positionIds(team);
  EXPECT_EQ(fl::competitions::positionOrderText({ids[1], ids[0], ids[2]}), "7,12,-1");
  // A fourth member is no position.
  team.add_teammembers()->set_playerid(3);
  team.add_teammembers()->set_playerid(4);
  EXPECT_EQ(fl::competitions::positionIds(team), (std::array<std::int32_t, 3>{12, 7, 3}));
  EXPECT_EQ(fl::competitions::positionIds(PK3v3_pb::OPTeamInfo()), (std::array<std::int32_t, 3>{-1, -1, -1}));
}

TEST(PK3v3TeamNameBox, TakesOnlyAnInputItOpenedAndOnlyANameThatPasses) {
  headless::HeadlessHost host;
  fl::FeatureLayer layer{host, fl::productRegistry()};
  host.addRestrictedWord("rude");
  struct Step {
    bool open, cancel;
    const char* typed;
    const char* nameAfter;
  } steps[] = {
      {false, false, "Crew", ""},          // a box the popup did not open
      {true, false, "Crew", "Crew"},       // taken
      {false, false, "Other", "Crew"},     // the box was taken once already
      {true, true, "Other", "Crew"},       // closed without a text first
      {true, false, "rudeboys", "Crew"},   // refused: restricted word
      {true, false, "Eightchr", "Crew"},   // refused: longer than seven
      {true, false, "Seven77", "Seven77"}, // seven characters pass
  };
  competitions::TeamNameBox box(7);
  auto c = host.createContainer("PK3v3OperateConfirm");
  for (const Step& k : steps) {
    SCOPED_TRACE(k.typed);
    if (k.open) box.open(layer, *c);
    if (k.cancel) box.cancel();
    c->setField("inputText", host::Value(std::string(k.typed)));
    box.take(layer, *c);
    EXPECT_EQ(box.name(), k.nameAfter);
  }
  EXPECT_EQ(c->getVarLabelTTF("mInputName")->getString(), "Seven77");
  box.clear();
  EXPECT_EQ(box.name(), "");
}

TEST(PK3v3TeamNameBox, ClosingTheBoxIsNoUnexpectedEventOfEitherPopup) {
  for (const char* popup : {"PK3v3CreateTeamPage", "PK3v3SearchTeamPage"}) {
    SCOPED_TRACE(popup);
    headless::HeadlessHost host;
    fl::FeatureLayer layer{host, fl::productRegistry()};
    layer.start();
    host.showPage("MainPage");
    host.pushPage(popup);
    host::PageContainer* c = host.findPage(popup);
    ASSERT_NE(c, nullptr);
    host.press(*c, "onInput");
    host.inputCancel(*c);
    // A text after the box closed is not the popup's.
    host.input(*c, "Late");
    EXPECT_EQ(c->getVarLabelTTF("mInputName")->getString(), "");
    for (const std::string& line : host.recording().logs) EXPECT_EQ(line.find("->luaInputboxCancel"), std::string::npos) << line;
  }
}

}  // namespace
