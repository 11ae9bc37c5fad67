#pragma once
// The universal reward push (opcode 1002) of `items` tools, as the reward
// benchmarks send it.
#include <string>

#include "UserRewards_pb.pb.h"

namespace bench {

constexpr int kRewardPushOpcode = 1002;

inline std::string rewardPushBytes(int items) {
  UserRewards_pb::OPUserRewardRet push;
  for (int i = 0; i < items; ++i) {
    auto* tool = push.add_toolinfo();
    tool->set_id(10000 + i);
    tool->set_itemid(1000 + i % 50);
    tool->set_count(i);
  }
  push.set_gold(99);
  push.set_silver("123456");
  return push.SerializeAsString();
}

}  // namespace bench
