// Arbitrary bytes to every packet receiver the layer holds: whatever arrives,
// nothing crashes (the sanitizer build checks memory too) and the layer keeps
// answering afterwards.
#include <random>

#include "UserRewards_pb.pb.h"
#include "framework/tests/runtime_fixture.h"

namespace rt {
namespace {

class RuntimeFuzz : public RuntimeTest {};

TEST_F(RuntimeFuzz, RandomAndTruncatedBytesReachEveryHeldOpcodeWithoutHarm) {
  host.dataRecord("basic", 0, true);
  layer.start();
  host.pump();
  host.tick();
  layer.callHook("GamePrecedure_preEnterMainMenu");
  host.showPage("MainPage");
  host.pushPage("TaskSystemPage");
  std::vector<int> opcodes = host.heldOpcodes();
  // The page-independent receivers, the task receivers and the task page.
  ASSERT_GE(opcodes.size(), 10u);

  // A valid reward push, to cut at every length.
  UserRewards_pb::OPUserRewardRet reward;
  reward.set_gold(5);
  reward.set_silver("77");
  auto* tool = reward.add_toolinfo();
  tool->set_id(1);
  tool->set_itemid(2);
  tool->set_count(3);
  std::string whole = reward.SerializePartialAsString();

  std::mt19937 rng(20261227);
  std::uniform_int_distribution<int> byte(0, 255), length(0, 48);
  for (int opcode : opcodes) {
    for (int round = 0; round < 40; ++round) {
      std::string bytes(static_cast<std::size_t>(length(rng)), '\0');
      for (char& c : bytes) c = static_cast<char>(byte(rng));
      host.deliverPacket(opcode, bytes);
    }
    for (std::size_t cut = 0; cut <= whole.size(); ++cut) host.deliverPacket(opcode, whole.substr(0, cut));
    host.failPacket(opcode, "luaTimeout");
  }
  host.tick();

  // Still alive: a ping is echoed as before.
  rec().sent.clear();
  host.deliverPacket(2158, std::string("\x08\x05", 2));
  ASSERT_FALSE(rec().sent.empty());
  EXPECT_EQ(rec().sent.back().opcode, 2159);
}

}  // namespace
}  // namespace rt
