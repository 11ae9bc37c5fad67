// Arbitrary and truncated bytes to every answer the fruit pages hold: nothing
// crashes (the sanitizer build checks memory too), no touch block outlives
// its page, and the player's data keeps its records.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "host/Records.h"
#include "NoxpodAdvance_pb.pb.h"
#include "PickNoxpod_pb.pb.h"
#include "UserNoxpod_pb.pb.h"
#include "base/FuzzSettings.h"
#include "headless/HeadlessHost.h"
#include "layer/AllFeatures.h"
#include "host/ServerDateManager.h"

namespace {

// A headless game with two fruits in the player's data. Member order matters: layer is built on
// host, and rng takes its seed from fuzzing, so each must come after what it uses.
struct FuzzRun {
  headless::HeadlessHost host;
  fl::FeatureLayer layer{host, fl::productRegistry()};
  const fl::fuzz::Settings fuzzing = fl::fuzz::settings("NoxpodPages", 60, 20261227);
  std::mt19937 rng{fuzzing.seed};

  // Settings, table rows and records are put in before the layer starts. Both fruits and seed 7
  // refer to table item 5001, so the ids in the well-formed answers lead to existing rows.
  FuzzRun() {
    host.setSetting("PickFruit_Price_Once", "20");
    host.setSetting("PickFruit_Price_TenTimes", "180");
    host.tableItem("NoxpodTableManager", 5001).set_quality(5);
    host.tableItem("NoxpodSeedManager", 7).set_fruitid(5001);
    for (int id : {201, 202}) {
      host::NoxpodInfo* r = host.serverData().noxpods().getAndCreate(id);
      r->set_itemid(5001);
      r->set_level(10);
    }
    layer.start();
  }
  // Opcodes held now that were not held before. One that was already held is left out, even if the
  // page holds it too.
  std::vector<int> newOpcodes(const std::vector<int>& before) {
    std::vector<int> added;
    for (int opcode : host.heldOpcodes())
      if (std::find(before.begin(), before.end(), opcode) == before.end()) added.push_back(opcode);
    return added;
  }
  void fuzz(const std::vector<int>& opcodes, const std::string& whole) {
    std::uniform_int_distribution<int> byte(0, 255), length(0, 48);
    for (int opcode : opcodes) {
      for (int round = 0; round < fuzzing.runs; ++round) {
        // The length runs from 0 to 48, so empty packets are among the random ones.
        std::string bytes(static_cast<std::size_t>(length(rng)), '\0');
        for (char& c : bytes) c = static_cast<char>(byte(rng));
        host.deliverPacket(opcode, bytes);
        host.advance(0.5);
      }
      // Delivers each prefix, from no bytes up to and including the whole message: a message of 10
      // bytes makes 11 packets.
      for (std::size_t cut = 0; cut <= whole.size(); ++cut) host.deliverPacket(opcode, whole.substr(0, cut));
      host.failPacket(opcode, "luaTimeout");
    }
  }
  // Shows the page, fuzzes what it newly holds, then leaves it.
  void visit(const std::string& page, const std::string& whole, std::optional<int> tag = {}) {
    // Taken before the page is shown, since its handlers are found by comparing the two lists.
    const auto before = host.heldOpcodes();
    host.showPage(page, tag);
    const auto held = newOpcodes(before);
    // Keeps a visit from passing without fuzzing anything. The assertion leaves this method alone,
    // so the test goes on to the next page.
    ASSERT_FALSE(held.empty()) << page;
    fuzz(held, whole);
    host.showPage("MainPage");
    // Time passes after the page is left, and only then is the touch block checked.
    host.advance(10);
    EXPECT_FALSE(host.noTouchShown()) << page;
  }
};

TEST(NoxpodPagesFuzz, EveryAnswerSurvivesArbitraryBytes) {
  FuzzRun run;
  PickNoxpod_pb::OPPickFruitRet pick;
  pick.add_fruitid(201);
  pick.add_seedid(7);
  pick.add_seedcount(2);
  // The partial form serialises without checking for required fields, so an answer can be filled
  // in only where it matters here.
  run.visit("PickNoxpodPage", pick.SerializePartialAsString(), 135);

  PickNoxpod_pb::OPUserFruitSeedsRet seeds;
  auto* s = seeds.add_userfruitseeds();
  s->set_id(1);
  s->set_itemid(7);
  s->set_count(3);
  run.visit("ExchangeNoxpodPage", seeds.SerializePartialAsString());

  // Names the fruit to advance and has to be set before the page is shown. It is one of the two
  // records added at the start.
  run.host.board().setVarible("SelectNoxAdvanceId", "201");
  NoxpodAdvance_pb::OPDoNoxpodAdvanceRet advance;
  advance.set_issucceed(true);
  advance.mutable_fruitinfo()->set_needtools("61001:1101023:1,80:5001:1");
  run.visit("NoxpodAdvancePage", advance.SerializePartialAsString());

  UserNoxpod_pb::OPNoxpodAwakeRet awake;
  awake.set_state(1);
  awake.set_awakeid(202);
  run.visit("NoxpodAwake", awake.SerializePartialAsString());

  // Checked once all four pages have been through their packets, so it covers the whole run.
  EXPECT_NE(run.host.serverData().getUserNoxpodById(201), nullptr);
}

}  // namespace
