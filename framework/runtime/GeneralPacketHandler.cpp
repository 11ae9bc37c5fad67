/*
 * Takes packets from the host's shared receiver and passes each to the module or cache that keeps
 * its data. notifyPreEnterMainMenu registers the opcodes and the receive function, then requests
 * the trial teams; arrivals come through onFunction to onReceivePacket, which picks the decoding
 * by opcode. standing_ records the opcodes held for that switch and wait_ the single one-shot
 * wait, and releaseWaitOpcode checks both before it drops an opcode from the receiver.
 */
#include "framework/runtime/GeneralPacketHandler.h"

#include "ChangePetSkill_pb.pb.h"
#include "ChangePet_pb.pb.h"
#include "Notification_pb.pb.h"
#include "OP_pb.pb.h"
#include "ParasiticDoll_pb.pb.h"
#include "PetInfo_pb.pb.h"
#include "PetTrial_pb.pb.h"
#include "Ping_pb.pb.h"
#include "UserRewards_pb.pb.h"
#include "framework/common/DropManager.h"
#include "framework/runtime/Loader.h"
#include "framework/runtime/Notification.h"
#include "framework/runtime/Packets.h"

namespace fl {

// The last letter of a name matters: registerPackets registers the entries ending in "S", which
// takes in OPCODE_GET_REWORDS. A new entry of that kind also needs a case in onReceivePacket, or
// its packets fall through to default.
const std::vector<LogicOpcode>& GeneralPacketHandler::LogicOpcodes() {
  static const std::vector<LogicOpcode> kOpcodes = {
      {"OPCODE_PING_FROM_SERVER_S", OP_pb::OPCODE_PING_FROM_SERVER_S_RET},
      {"OPCODE_PING_FROM_CLIENT_C", OP_pb::OPCODE_PING_FROM_CLIENT_C},
      {"OPCODE_PET_SKILL_CHANGE_S", OP_pb::OPCODE_PET_SKILL_CHANGE_S_RET},
      {"OPCODE_PET_BATTLE_CHANGE_S", OP_pb::OPCODE_PET_BATTLE_CHANGE_S_RET},
      {"OPCODE_PET_TRIAL_INFO_C", OP_pb::OPCODE_PET_TRIAL_INFO_C},
      {"OPCODE_PET_TRIAL_INFO_S", OP_pb::OPCODE_PET_TRIAL_INFO_S_RET},
      {"OPCODE_GET_REWORDS", OP_pb::OPCODE_GOT_REWARDS},
      {"OPCODE_NOTIFICATION_S", OP_pb::OPCODE_NOTIFICATION_S},
      {"OPCODE_NEW_SNATCH_BASICINFO_S", OP_pb::OPCODE_NEW_SNATCH_BASICINFO_S},
      {"OPCODE_PET_INFO_S_RET", OP_pb::OPCODE_PET_INFO_S_RET},
      {"OPCODE_PARASITIC_S", OP_pb::OPCODE_PARASITIC_S},
  };
  return kOpcodes;
}

// --- General_PetTrial

void General_PetTrial::sendGetTrialInfoPacket() {
  // Nothing is returned here; the answer is taken up by the OPCODE_PET_TRIAL_INFO_S_RET case of
  // onReceivePacket, which fills teams_.
  Global_OnSendPacket<PetTrial_pb::OPPetTrialInfo>(layer_, nullptr, OP_pb::OPCODE_PET_TRIAL_INFO_C, false,
                                                   [](PetTrial_pb::OPPetTrialInfo& m) { m.set_version(1); });
}

// False also while no answer has come, so a caller that must tell "not on trial" from "not known
// yet" has to look at teams(). Teams without a pet match no id.
bool General_PetTrial::isPetIntrial(std::int64_t petId) const {
  if (!teams_) return false;
  for (const Team& t : *teams_)
    if (t.petid && *t.petid == petId) return true;
  return false;
}

std::vector<std::int64_t> General_PetTrial::getPetIntrial() const {
  std::vector<std::int64_t> out;
  if (!teams_) return out;
  for (const Team& t : *teams_)
    if (t.petid) out.push_back(*t.petid);
  return out;
}

// --- GeneralPacketHandler

GeneralPacketHandler::GeneralPacketHandler(FeatureLayer& layer) : layer_(layer), petTrial_(layer) {
  loadAll(layer_, {"PetUtility", "Ping_pb", "Notification_pb", "Notification", "PetInfo_pb", "ParasiticDoll_pb",
                   "NewSnatchDataManager"});
}

// Registration goes first so that the trial answer's opcode is already held when the request
// leaves.
void GeneralPacketHandler::notifyPreEnterMainMenu() {
  registerPackets();
  petTrial_.sendGetTrialInfoPacket();
}

// A lookup that finds nothing leaves drops_ null and is tried again on the next call, so callers
// test the result each time.
DropManager* GeneralPacketHandler::dropManager() {
  if (!drops_) drops_ = layer_.module<DropManager>();
  return drops_;
}

void GeneralPacketHandler::registerPackets() {
  layer_.log("register general packet handlers");
  host::LuaPacketHandler& receiver = layer_.host().luaPacketHandler();
  for (const LogicOpcode& op : LogicOpcodes()) {
    std::string_view name = op.name;
    if (!name.ends_with('S')) continue;
    receiver.registerPacket(op.number);
    standing_.insert(op.number);
  }
  // This name ends in "T", so the loop above passes it by and it is registered by hand.
  receiver.registerPacket(OP_pb::OPCODE_PET_INFO_S_RET);
  standing_.insert(OP_pb::OPCODE_PET_INFO_S_RET);
  receiver.registerFunctionHandler(guard_.wrap([this](const std::string& event) { onFunction(event); }));
}

// The new wait is registered and stored before the old opcode is released, because
// releaseWaitOpcode judges by the current wait. Going from a wait on 50 to one on 60 registers 60,
// then removes 50 unless it is standing; waiting on 50 again only swaps the callback.
void GeneralPacketHandler::waitForOpcode(int opcode, std::function<void()> callback) {
  std::optional<Wait> replaced = std::move(wait_);
  layer_.host().luaPacketHandler().registerPacket(opcode);
  wait_ = Wait{opcode, std::move(callback)};
  if (replaced && replaced->opcode != opcode) releaseWaitOpcode(replaced->opcode);
}

void GeneralPacketHandler::releaseWaitOpcode(int opcode) {
  // Removing a standing opcode would take away the registration that the switch in onReceivePacket
  // depends on.
  if (standing_.count(opcode)) return;
  if (wait_ && wait_->opcode == opcode) return;
  layer_.host().luaPacketHandler().removePacket(opcode);
}

void GeneralPacketHandler::onFunction(const std::string& event) {
  // Failure events are ignored: no message, no retry.
  if (event == "luaReceivePacket") onReceivePacket();
}

void GeneralPacketHandler::onReceivePacket() {
  host::LuaPacketHandler& receiver = layer_.host().luaPacketHandler();
  // Read once, before any handler runs, so the wait check at the end compares the packet that
  // started this call.
  const int opcode = receiver.getRecPacketOpcode();
  switch (opcode) {
    case OP_pb::OPCODE_PING_FROM_SERVER_S_RET:
      Global_OnReceivePacketRet<Ping_pb::OPPing>(
          layer_, receiver, [this](const host::PacketReceiver&, Ping_pb::OPPing& m) {
            // The decoded ping goes back with the same content under the client's opcode. The
            // partial form serializes even when a required field is unset.
            std::string bytes;
            m.SerializePartialToString(&bytes);
            layer_.host().packetManager().sendPakcet(OP_pb::OPCODE_PING_FROM_CLIENT_C, bytes, false);
          });
      break;
    case OP_pb::OPCODE_PET_SKILL_CHANGE_S_RET:
      Global_OnReceivePacketRet<ChangePetSkill_pb::OPChangePetSkillRet>(
          layer_, receiver, [this](const host::PacketReceiver&, ChangePetSkill_pb::OPChangePetSkillRet& m) {
            if (DropManager* drops = dropManager())
              drops->gotRewards(RewardRecord{
                  {{"petSkillInfo", rewardList(m.skill())}, {"petBattle", rewardList(m.battle())}}, std::nullopt,
                  std::nullopt});
          });
      break;
    case OP_pb::OPCODE_PET_BATTLE_CHANGE_S_RET:
      Global_OnReceivePacketRet<ChangePet_pb::OPChangePetRet>(
          layer_, receiver, [this](const host::PacketReceiver&, ChangePet_pb::OPChangePetRet& m) {
            if (DropManager* drops = dropManager())
              drops->gotRewards(RewardRecord{{{"petBattle", rewardList(m.battle())}}, std::nullopt, std::nullopt});
          });
      break;
    case OP_pb::OPCODE_PET_TRIAL_INFO_S_RET:
      Global_OnReceivePacketRet<PetTrial_pb::OPPetTrialInfoRet>(
          layer_, receiver, [this](const host::PacketReceiver&, PetTrial_pb::OPPetTrialInfoRet& m) {
            // Fields the answer left out become nullopt rather than 0. Each record is a copy, so
            // it outlives the decoded message. The list replaces the former one whole, and an
            // answer without teams still makes teams() present, though empty.
            std::vector<General_PetTrial::Team> teams;
            teams.reserve(static_cast<std::size_t>(m.team_size()));
            for (const PetTrial_pb::PetTrialTeam& t : m.team())
              teams.push_back({t.has_teamid() ? std::optional<std::int64_t>(t.teamid()) : std::nullopt,
                               t.has_petid() ? std::optional<std::int64_t>(t.petid()) : std::nullopt,
                               std::make_shared<PetTrial_pb::PetTrialTeam>(t)});
            petTrial_.setTeams(std::move(teams));
          });
      break;
    case OP_pb::OPCODE_GOT_REWARDS:
      // Applied once per arrival however many receivers hold 1002.
      Global_OnReceivePacketRet<UserRewards_pb::OPUserRewardRet>(
          layer_, receiver,
          [this](const host::PacketReceiver& r, UserRewards_pb::OPUserRewardRet& m) {
            if (DropManager* drops = dropManager()) drops->gotRewards(m, r.getRecPacketBuffer());
          });
      break;
    case OP_pb::OPCODE_NOTIFICATION_S:
      Global_OnReceivePacketRet<Notification_pb::OPNotificationRet>(
          layer_, receiver, [this](const host::PacketReceiver&, Notification_pb::OPNotificationRet& m) {
            if (auto* n = layer_.module<GameNotification>()) n->onReceivePacket(m);
          });
      break;
    case OP_pb::OPCODE_NEW_SNATCH_BASICINFO_S:
      // The manager gets the receiver itself and does its own decoding. A module that is not a
      // PacketConsumer comes out of the cast as null, and the packet is then passed over.
      if (auto* manager = dynamic_cast<PacketConsumer*>(layer_.require("NewSnatchDataManager")))
        manager->onReceivePacket(receiver);
      break;
    case OP_pb::OPCODE_PET_INFO_S_RET:
      Global_OnReceivePacketRet<PetInfo_pb::OPPetInfoRet>(
          layer_, receiver, [this](const host::PacketReceiver&, PetInfo_pb::OPPetInfoRet& m) {
            if (DropManager* drops = dropManager())
              for (const auto& pet : m.pet()) drops->gotPet(pet);
          });
      break;
    case OP_pb::OPCODE_PARASITIC_S:
      Global_OnReceivePacketRet<ParasiticDoll_pb::OPParasiticRet>(
          layer_, receiver, [this](const host::PacketReceiver&, ParasiticDoll_pb::OPParasiticRet& m) {
            if (DropManager* drops = dropManager())
              for (const auto& d : m.discipleinfo()) drops->gotDisciple(d);
            // The disciples are handed over first, so the page opens after the update. It is shown
            // only while the board has this variable, whether or not the drop manager was found.
            if (layer_.host().board().hasVarible("ResonanceDisciple"))
              layer_.host().mainFrame().showPage("SoulResonancePage");
          });
      break;
    // An opcode registered only by waitForOpcode ends up here: it has no handling of its own, but
    // the wait below still runs.
    default:
      break;
  }

  // The wait runs after this receiver's own handling, once. It is taken out
  // of its slot before its callback runs, so a wait the callback makes stands.
  if (wait_ && wait_->opcode == opcode) {
    Wait done = std::move(*wait_);
    // Moving the value out leaves the optional engaged, so it has to be reset for hasPendingWait
    // to turn false before the callback runs.
    wait_.reset();
    if (done.callback) done.callback();
    // Released after the callback, so that a callback which waits for the same opcode again keeps
    // it registered.
    releaseWaitOpcode(opcode);
  }
}

}  // namespace fl
