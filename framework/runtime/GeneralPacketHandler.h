#pragma once
// Answers and pushes handled whatever page shows, on the host's shared
// LuaPacketHandler: the ping echo, the universal reward push, notification
// timers, pet pushes, the resonance answer and the island war's basic info.
// Also the pet-trial cache and a one-shot wait for an opcode.
#include <google/protobuf/message.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "framework/FeatureLayer.h"
#include "framework/runtime/Guard.h"

namespace fl {

class DropManager;

struct LogicOpcode {
  const char* name;
  int number;
};

// The pets on trial, as the last trial answer or the trial page left them.
class General_PetTrial {
 public:
  struct Team {
    std::optional<std::int64_t> teamId;
    std::optional<std::int64_t> petid;
    // The team as the answer gave it, its panels included; empty for a team
    // the trial page set.
    std::shared_ptr<const google::protobuf::Message> record;
  };

  explicit General_PetTrial(FeatureLayer& layer) : layer_(layer) {}

  // The trial request, version 1, without waiting.
  void sendGetTrialInfoPacket();
  bool isPetIntrial(std::int64_t petId) const;
  // The pet of every team that has one, in the teams' order.
  std::vector<std::int64_t> getPetIntrial() const;

  // Absent until the first trial answer.
  const std::optional<std::vector<Team>>& teams() const { return teams_; }
  void setTeams(std::vector<Team> teams) { teams_ = std::move(teams); }

 private:
  FeatureLayer& layer_;
  std::optional<std::vector<Team>> teams_;
};

class GeneralPacketHandler final : public Module {
 public:
  static constexpr const char* kName = "GeneralPacketHandler";
  static const std::vector<LogicOpcode>& LogicOpcodes();

  explicit GeneralPacketHandler(FeatureLayer& layer);

  void notifyPreEnterMainMenu();
  void registerPackets();
  // Makes (opcode, callback) the one pending wait, replacing any earlier one,
  // whose callback then never runs. The callback runs once, after this
  // receiver's own handling of the first packet of that opcode.
  void waitForOpcode(int opcode, std::function<void()> callback);
  bool hasPendingWait() const { return wait_.has_value(); }
  std::optional<int> pendingWaitOpcode() const { return wait_ ? std::optional<int>(wait_->opcode) : std::nullopt; }

  General_PetTrial& petTrial() { return petTrial_; }

 private:
  struct Wait {
    int opcode;
    std::function<void()> callback;
  };
  void onFunction(const std::string& event);
  void onReceivePacket();
  // The reward module, looked up by name on the first packet that needs it
  // and kept: modules live as long as the layer, and a reward push comes
  // often enough for the lookup to show.
  DropManager* dropManager();
  // Drops the wait's opcode from the receiver unless the receiver holds it
  // for its own handling or the current wait needs it.
  void releaseWaitOpcode(int opcode);

  FeatureLayer& layer_;
  General_PetTrial petTrial_;
  std::optional<Wait> wait_;
  // The opcodes registerPackets holds for the receiver's own handling.
  std::set<int> standing_;
  DropManager* drops_ = nullptr;
  Guard guard_;
};

}  // namespace fl
