/*
 * Keeps the content of three server pushes for code that reads it later. The constructor registers
 * one host packet handler per opcode, and each handler passes its packet to
 * Global_OnReceivePacketRet, which hands the lambda a typed message. The rebate counts and their
 * flag land in public fields, the escort answer in transportMine_, and the seeds go straight to
 * DropManager. A newer push overwrites what an older one left, so readers see the latest one and
 * no queue.
 */
#include "framework/runtime/GoddessAutoReceive.h"

#include "GoddessRebate_pb.pb.h"
#include "OP_pb.pb.h"
#include "PickNoxpod_pb.pb.h"
#include "TransportMineInviteEscort_pb.pb.h"
#include "framework/common/DropManager.h"
#include "framework/common/LuaCompat.h"
#include "framework/runtime/Loader.h"
#include "framework/runtime/Packets.h"

namespace fl {

GoddessAutoReceive::GoddessAutoReceive(FeatureLayer& layer) : layer_(layer) {
  loadAll(layer_, {"GoddessRebate_pb", "TransportMineInviteEscort_pb", "OP_TransportMine_pb", "PickNoxpod_pb"});
  host::Host& host = layer_.host();
  // The lambdas hold this, so each goes through guard_. As the last member declared, guard_ is
  // destroyed first, and its token has expired before the other fields go.
  rebate_ = host.newPacketScriptHandler(
      OP_pb::OPCODE_GODDESS_REBATE_ADD_RET,
      guard_.wrap([this](const std::string& event, host::PacketScriptHandler& h) { onReceivePkt(event, h); }));
  escort_ = host.newPacketScriptHandler(
      OP_pb::OPCODE_TRANSPORTMINE_INVITEESCORTRET_S,
      guard_.wrap([this](const std::string& event, host::PacketScriptHandler& h) { onReceiveEscortPkt(event, h); }));
  seeds_ = host.newPacketScriptHandler(OP_pb::OPCODE_USER_NOXPOD_SEED_INFO_RET_S,
                                       guard_.wrap([this](const std::string& event, host::PacketScriptHandler& h) {
                                         onReceiveFruitSeedInfo(event, h);
                                       }));
}

void GoddessAutoReceive::onReceivePkt(const std::string& event, host::PacketScriptHandler& handler) {
  if (event != "luaReceivePacket") return;
  Global_OnReceivePacketRet<GoddessRebate_pb::OPGoddessRebateAddRet>(
      layer_, handler, [this](const host::PacketReceiver&, GoddessRebate_pb::OPGoddessRebateAddRet& m) {
        // Nothing in this class lowers the flag again. Two pushes before it is read leave only the
        // second one's counts.
        mHasRecharge = true;
        totalCount = m.totalcount();
        addCount = m.addcount();
        host::Host& host = layer_.host();
        // The added amount fills the first place and the total the second: with 50 added to reach
        // 300, the arguments are 50, then 300.
        std::string tip = fill(host.language().getString("@GoddessFlowRechargeTip"),
                               {host::Value(static_cast<double>(addCount)), host::Value(static_cast<double>(totalCount))});
        host.messageBox().Msg_Box_Lan(tip);
      });
}

void GoddessAutoReceive::onReceiveEscortPkt(const std::string& event, host::PacketScriptHandler& handler) {
  if (event != "luaReceivePacket") return;
  Global_OnReceivePacketRet<TransportMineInviteEscort_pb::OPTransportInviteEscortRet>(
      layer_, handler,
      [this](const host::PacketReceiver&, TransportMineInviteEscort_pb::OPTransportInviteEscortRet& m) {
        // The status is not looked at.
        transportMine_.playerName = m.playername();
        // Raised on each answer, even when the name is the same as before.
        transportMine_.needSyncName = true;
      });
}

void GoddessAutoReceive::onReceiveFruitSeedInfo(const std::string& event, host::PacketScriptHandler& handler) {
  if (event != "luaReceivePacket") return;
  Global_OnReceivePacketRet<PickNoxpod_pb::OPUserFruitSeedsRet>(
      layer_, handler, [this](const host::PacketReceiver&, PickNoxpod_pb::OPUserFruitSeedsRet& m) {
        // Seeds the list leaves out keep their counts.
        if (auto* drops = layer_.module<DropManager>())
          for (const auto& seed : m.userfruitseeds()) drops->gotFruitSeed(seed);
      });
}

}  // namespace fl
