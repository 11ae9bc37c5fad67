#include "framework/runtime/GoddessAutoReceive.h"

#include "framework/common/DropManager.h"
#include "framework/common/Fields.h"
#include "framework/common/LuaCompat.h"
#include "framework/runtime/Loader.h"
#include "framework/runtime/Messages.h"
#include "framework/runtime/Packets.h"

namespace fl {

GoddessAutoReceive::GoddessAutoReceive(FeatureLayer& layer) : layer_(layer) {
  loadAll(layer_, {"GoddessRebate_pb", "TransportMineInviteEscort_pb", "OP_TransportMine_pb", "PickNoxpod_pb"});
  host::Host& host = layer_.host();
  rebate_ = host.newPacketScriptHandler(
      OPCODE_GODDESS_REBATE_ADD_S,
      guard_.wrap([this](const std::string& event, host::PacketScriptHandler& h) { onReceivePkt(event, h); }));
  escort_ = host.newPacketScriptHandler(
      OPCODE_TRANSPORTMINE_INVITEESCORTRET_S,
      guard_.wrap([this](const std::string& event, host::PacketScriptHandler& h) { onReceiveEscortPkt(event, h); }));
  seeds_ = host.newPacketScriptHandler(OPCODE_USER_NOXPOD_SEED_INFO_RET_S,
                                       guard_.wrap([this](const std::string& event, host::PacketScriptHandler& h) {
                                         onReceiveFruitSeedInfo(event, h);
                                       }));
}

void GoddessAutoReceive::onReceivePkt(const std::string& event, host::PacketScriptHandler& handler) {
  if (event != "luaReceivePacket") return;
  Global_OnReceivePacketRet(layer_, handler, messageNamed("GoddessRebate_pb.OPGoddessRebateAddRet"),
                            [this](const host::PacketReceiver&, google::protobuf::Message& m) {
                              mHasRecharge = true;
                              totalCount = fields::whole(m, "totalCount").value_or(0);
                              addCount = fields::whole(m, "addCount").value_or(0);
                              host::Host& host = layer_.host();
                              std::string tip = fill(host.language().getString("@GoddessFlowRechargeTip"),
                                                     {host::Value(static_cast<double>(addCount)),
                                                      host::Value(static_cast<double>(totalCount))});
                              host.messageBox().Msg_Box_Lan(tip);
                            });
}

void GoddessAutoReceive::onReceiveEscortPkt(const std::string& event, host::PacketScriptHandler& handler) {
  if (event != "luaReceivePacket") return;
  Global_OnReceivePacketRet(layer_, handler, messageNamed("TransportMineInviteEscort_pb.OPTransportInviteEscortRet"),
                            [this](const host::PacketReceiver&, google::protobuf::Message& m) {
                              // The status is not looked at.
                              transportMine_.playerName = fields::text(m, "playerName").value_or("");
                              transportMine_.needSyncName = true;
                            });
}

void GoddessAutoReceive::onReceiveFruitSeedInfo(const std::string& event, host::PacketScriptHandler& handler) {
  if (event != "luaReceivePacket") return;
  Global_OnReceivePacketRet(layer_, handler, messageNamed("PickNoxpod_pb.OPUserFruitSeedsRet"),
                            [this](const host::PacketReceiver&, google::protobuf::Message& m) {
                              // Seeds the list leaves out keep their counts.
                              if (auto* drops = layer_.module<DropManager>())
                                for (const auto* seed : fields::messages(m, "userFruitSeeds")) drops->gotFruitSeed(*seed);
                            });
}

}  // namespace fl
