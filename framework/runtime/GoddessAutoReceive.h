#pragma once
// Pushes caught whatever page shows, kept for the pages that read them later:
// the recharge rebate (223), the escort invitation answer (256) and the
// fruit-seed list (484).
#include <cstdint>
#include <memory>
#include <string>

#include "framework/FeatureLayer.h"
#include "framework/runtime/Guard.h"

namespace fl {

// The last escort invitation answer, until the mine transport page takes it.
struct TransportMineAutoReceive {
  std::string playerName;
  bool needSyncName = false;
};

class GoddessAutoReceive final : public Module {
 public:
  static constexpr const char* kName = "GoddessAutoReceive";

  explicit GoddessAutoReceive(FeatureLayer& layer);

  // A rebate push arrived that the rebate page has not taken yet.
  bool mHasRecharge = false;
  std::int64_t totalCount = 0;
  std::int64_t addCount = 0;

  TransportMineAutoReceive& transportMine() { return transportMine_; }

 private:
  void onReceivePkt(const std::string& event, host::PacketScriptHandler& handler);
  void onReceiveEscortPkt(const std::string& event, host::PacketScriptHandler& handler);
  void onReceiveFruitSeedInfo(const std::string& event, host::PacketScriptHandler& handler);

  FeatureLayer& layer_;
  TransportMineAutoReceive transportMine_;
  std::shared_ptr<host::PacketScriptHandler> rebate_, escort_, seeds_;
  Guard guard_;
};

}  // namespace fl
