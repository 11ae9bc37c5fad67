#pragma once
// Remembers what the last battle gave the player, so that replaying its
// result (b_jiesuan_onReplay) can take those gains back off the player's data.
#include <cstdint>
#include <memory>
#include <optional>

#include "framework/FeatureLayer.h"
#include "framework/runtime/Guard.h"

namespace fl {

class fightbugRepair final : public Module {
 public:
  static constexpr const char* kName = "fightbugRepair";

  explicit fightbugRepair(FeatureLayer& layer);

  // Returns 0, as the host expects.
  int b_jiesuan_onReplay();

  // Absent until the first battle answer.
  std::optional<std::int64_t> exp() const { return exp_; }
  std::optional<std::int64_t> coin() const { return coin_; }

 private:
  void onReceivePkt(const std::string& event, host::PacketScriptHandler& handler);

  FeatureLayer& layer_;
  std::optional<std::int64_t> exp_, coin_;
  std::shared_ptr<host::PacketScriptHandler> receiver_;
  Guard guard_;
};

}  // namespace fl
