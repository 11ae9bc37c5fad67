// Arbitrary and truncated bytes to every answer the exchange and training
// pages hold: nothing crashes (the sanitizer build checks memory too), and
// the pages still take a sound answer afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "ConversionDisciple_pb.pb.h"
#include "CrewEvolution_pb.pb.h"
#include "CrewRebirth_pb.pb.h"
#include "CrewSuperEvolution_pb.pb.h"
#include "host/Records.h"
#include "PotentialTrain_pb.pb.h"
#include "crew/upgrades/UpgradeFlows.h"
#include "base/FuzzSettings.h"
#include "headless/HeadlessHost.h"
#include "layer/AllFeatures.h"
#include "host/ServerDateManager.h"

namespace {

// The opcodes a page took on showing: other features' receivers (which may
// change the page) are fuzzed by the layer-wide fuzz test.
std::vector<int> showAndTakeOpcodes(headless::HeadlessHost& host, const std::string& page) {
  // The difference between the opcodes held before and after the showing is what the page took. An
  // opcode that was already held before would not be listed, so callers check that the result is
  // not empty or has the size they expect.
  const auto before = host.heldOpcodes();
  host.showPage(page);
  std::vector<int> added;
  for (int opcode : host.heldOpcodes())
    if (std::find(before.begin(), before.end(), opcode) == before.end()) added.push_back(opcode);
  return added;
}

// Three kinds of input go to each opcode: random bytes, the sound message cut at every length, and
// a failed request. The same sound message goes to all the opcodes given, so some of them receive
// another answer's bytes.
void fuzz(headless::HeadlessHost& host, const std::vector<int>& opcodes, const std::string& whole, std::mt19937& rng,
          int runs) {
  // Both ends are included, so an empty packet is among the random ones and the longest has 48
  // bytes.
  std::uniform_int_distribution<int> byte(0, 255), length(0, 48);
  for (int opcode : opcodes) {
    for (int round = 0; round < runs; ++round) {
      std::string bytes(static_cast<std::size_t>(length(rng)), '\0');
      for (char& c : bytes) c = static_cast<char>(byte(rng));
      host.deliverPacket(opcode, bytes);
    }
    // The cuts start at nothing and, through <=, end with the whole message, so the success path
    // is walked as well.
    for (std::size_t cut = 0; cut <= whole.size(); ++cut) host.deliverPacket(opcode, whole.substr(0, cut));
    host.failPacket(opcode, "luaTimeout");
  }
}

TEST(CrewReceivers, SurviveArbitraryBytes) {
  headless::HeadlessHost host;
  fl::FeatureLayer layer{host, fl::productRegistry()};
  host.setTable("ConversionDiscipleConfig.txt", {{"q"}, {"1", "1", "60", "1", "1", "1", "1", "5"}});
  host.setTable("PotentialTrain.txt", {{"id"}, {"1", "3", "1,2,3,4,5", "1,2,3,4,5", "5", "1", "5"}});
  // Members 1 to 3 with cards 101 to 103 exist before the pages open. The sound answers name
  // members 2 and 1, so they meet real records and do not stop at a failed lookup.
  for (int i = 1; i <= 3; ++i) {
    host::DiscipleInfo* d = host.serverData().getAndCreatDiscipleInfo(i);
    d->set_itemid(100 + i);
    d->set_level(5);
    host.tableItem("DiscipleTableManager", 100 + i).set_quality(1);
  }
  layer.start();
  const fl::fuzz::Settings fuzzing = fl::fuzz::settings("CrewReceivers", 60, 20261227);
  // One seeded generator serves both pages in turn, so the same settings repeat the same bytes.
  // Adding a draw for the first page changes what the second one gets.
  std::mt19937 rng(fuzzing.seed);

  // Status 0 is this message's success, so the uncut bytes reach the code behind the status check.
  ConversionDisciple_pb::OPConversionDiscipleRet exchange;
  exchange.set_status(0);
  exchange.set_type(2);
  exchange.add_discipleid(2);
  exchange.add_usedcounts(1);
  auto* tool = exchange.add_toolinfo();
  tool->set_id(9);
  tool->set_itemid(5);
  tool->set_count(4);
  const auto exchangeOpcodes = showAndTakeOpcodes(host, "ConversionDisciple");
  ASSERT_FALSE(exchangeOpcodes.empty());
  host.press(*host.findPage("ConversionDisciple"), "onQuickUpMem");
  fuzz(host, exchangeOpcodes, exchange.SerializePartialAsString(), rng, fuzzing.runs);
  // Switching to type 1, the request for used counts, turns the same message into the answer that
  // redraws the counters. One use is reported, and the label must show it as "1/5" after all the
  // noise.
  exchange.set_type(1);
  host.deliverPacket(718, exchange.SerializePartialAsString());
  host::Label* counts = host.findPage("ConversionDisciple")->getVarLabelBMFont("mMemExchangeNum1");
  ASSERT_NE(counts, nullptr);
  EXPECT_EQ(counts->getString(), "1/5");

  PotentialTrain_pb::OPPotentialTrainRet train;
  train.set_status(PotentialTrain_pb::SUCCESS);
  train.mutable_disciplepotential()->set_discipleid(1);
  train.mutable_disciplepotential()->set_trainedvalue(3);
  train.mutable_disciplepotential()->set_maxtrainvalue(9);
  train.set_trainedcount(1);
  // The training page is opened after the exchange page has been fuzzed on the same host, so
  // anything left behind there is still in place.
  const auto trainOpcodes = showAndTakeOpcodes(host, "PotentialTrain");
  ASSERT_FALSE(trainOpcodes.empty());
  fuzz(host, trainOpcodes, train.SerializePartialAsString(), rng, fuzzing.runs);
  PotentialTrain_pb::OPPotentialTrainInfoRet info;
  info.set_version(1);
  info.set_currentlevel(1);
  info.set_trainedcount(2);
  info.set_refreshedcount(0);
  info.set_status(PotentialTrain_pb::SUCCESS);
  // The text has to be set before the answer arrives, because the answer draws the label. Two
  // trainings are reported as used and the label must say one is left, which fits the 3 in the
  // table row above.
  host.setLanguage("@TodayLeftTrainCount", "left #v1#");
  host.deliverPacket(738, info.SerializePartialAsString());
  host::Label* left = host.findPage("PotentialTrain")->getVarLabelBMFont("mTrainingExplainTex");
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->getString(), "left 1");
}

// The evolution, super-evolution and rebirth panels with a crew member
// chosen, so that answers which happen to parse as a success walk the whole
// road (records, removal, animation, redraw).
TEST(CrewReceivers, UpgradePanelsSurviveArbitraryBytes) {
  headless::HeadlessHost host;
  fl::FeatureLayer layer{host, fl::productRegistry()};
  // The two rows form a short chain: 101 names 102 in its fourth column, and 102 has 0 there.
  const std::vector<std::string> evolution = {"101", "A", "1", "102", "1", "0", "0", "60:9:1", "0",
                                              "1", "1", "1", "1", "1", "1"};
  const std::vector<std::string> target = {"102", "B", "0", "0", "0", "0", "0", "60:9:1", "0",
                                           "2", "2", "2", "2", "2", "0"};
  host.setTable("CrewEvolution.txt", {{"itemId"}, evolution, target});
  host.setTable("CrewSuperEvolution.txt", {{"itemId"}, evolution, target});
  host.setTable("DiscipleRebirth.txt", {{"id"}, {"10001", "1", "1", "0", "0", "1", "10", "5"}});
  for (int card : {101, 102}) host.tableItem("DiscipleTableManager", card).set_quality(1);
  host::DiscipleInfo* d = host.serverData().getAndCreatDiscipleInfo(1);
  d->set_itemid(101);
  d->set_level(5);
  layer.start();
  crew::UpgradeFlows& flows = *layer.module<crew::UpgradeFlows>();
  const fl::fuzz::Settings fuzzing = fl::fuzz::settings("CrewUpgradePanels", 60, 20261228);
  std::mt19937 rng(fuzzing.seed);

  // The records hold little more than ids, so the message is serialized partially; the full call
  // would object to required fields that are unset.
  CrewEvolution_pb::OPCrewEvolutionRet evolved;
  evolved.set_result(1);
  auto* made = evolved.add_currentdisciplelist();
  made->set_id(2);
  made->set_itemid(102);
  evolved.add_currenttoollist()->set_id(3);
  evolved.add_currentskilllist()->set_id(4);
  const struct {
    const char* page;
    // A reference, so the choice made in the loop lands in the module's own selection and not in a
    // copy.
    crew::FlowSelection& flow;
    std::string whole;
  } panels[] = {{"CrewEvolution", flows.evolution, evolved.SerializePartialAsString()},
                {"CrewSuperEvolution", flows.superEvolution, evolved.SerializePartialAsString()}};
  for (const auto& p : panels) {
    // The member is chosen before the page is shown, so the panel opens with a selection already
    // there.
    p.flow.selectedCrew = 101;
    const auto opcodes = showAndTakeOpcodes(host, p.page);
    // The count is pinned so that a receiver added or lost on showing is noticed here and does not
    // silently change what is fuzzed.
    ASSERT_EQ(opcodes.size(), 2u) << p.page;
    fuzz(host, opcodes, p.whole, rng, fuzzing.runs);
  }

  CrewRebirth_pb::OPCrewRebirthRet reborn;
  reborn.set_result(1);
  auto* again = reborn.add_currentdisciplelist();
  again->set_id(1);
  again->set_itemid(101);
  again->set_rebirthcount(1);
  flows.rebirth.selectedCrew = 101;
  const auto rebirthOpcodes = showAndTakeOpcodes(host, "CrewRebirth");
  ASSERT_EQ(rebirthOpcodes.size(), 2u);
  fuzz(host, rebirthOpcodes, reborn.SerializePartialAsString(), rng, fuzzing.runs);
  // The closing answer is a refusal, whose message can be checked exactly. Fuzzing may have left
  // other boxes in the recording, so the last one is compared.
  reborn.set_result(-3);
  host.deliverPacket(2130, reborn.SerializePartialAsString());
  ASSERT_FALSE(host.recording().msgboxes.empty());
  EXPECT_EQ(host.recording().msgboxes.back(), "@RebirthFailed3");
}

}  // namespace
