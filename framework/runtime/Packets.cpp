/*
 * Turns messages into bytes for the host's packet manager, and received bytes back into messages
 * for a callback. Both directions can start from a constructor that may yield nothing; then the
 * opcode is logged and false returned. No state is kept here between calls.
 */
#include "framework/runtime/Packets.h"

#include <google/protobuf/arena.h>

#include "framework/runtime/Messages.h"
#include "framework/common/DropManager.h"

namespace fl {

bool isTransportFailure(std::string_view event) {
  return event == "luaSendPacketFailed" || event == "luaConnectFailed" || event == "luaTimeout" ||
         event == "luaPacketError";
}

MessageConstructor messageNamed(std::string fullName) {
  // The name is looked up on each call, so a type that is not built shows up only when a packet is
  // sent or received.
  return [name = std::move(fullName)] { return msg::make(name); };
}

bool Global_OnSendPacket(FeatureLayer& layer, host::PageContainer*, const MessageConstructor& make, int opcode,
                         bool wait, const MessageFill& fill) {
  std::unique_ptr<google::protobuf::Message> m = make ? make() : nullptr;
  if (!m) {
    layer.log("Global_OnSendPacket: no message for opcode " + std::to_string(opcode) + "; not sent");
    return false;
  }
  if (fill) fill(*m);
  std::string bytes;
  m->SerializePartialToString(&bytes);
  // True means the bytes were handed over, not that they arrived.
  layer.host().packetManager().sendPakcet(opcode, bytes, wait);
  return true;
}

bool Global_OnReceivePacketRet(FeatureLayer& layer, const host::PacketReceiver& receiver,
                               const MessageConstructor& make, const MessageReceived& onReceived) {
  // This message only tells the type; the other overload parses into a fresh one.
  const std::unique_ptr<google::protobuf::Message> type = make ? make() : nullptr;
  if (!type) {
    layer.log("Global_OnReceivePacketRet: no message for opcode " + std::to_string(receiver.getRecPacketOpcode()) +
              "; packet dropped");
    return false;
  }
  return Global_OnReceivePacketRet(layer, receiver, *type, onReceived);
}

bool Global_OnReceivePacketRet(FeatureLayer& layer, const host::PacketReceiver& receiver,
                               const google::protobuf::Message& prototype, const MessageReceived& onReceived) {
  // The parsed message lives for this one delivery: on an arena its records
  // are made and dropped together instead of one heap block each, which is
  // most of the cost of a long list. Receivers copy what they keep.
  google::protobuf::ArenaOptions options;
  // Blocks start at 1 KiB and grow to at most 64 KiB, so a short packet stays cheap and a long
  // list needs few allocations.
  options.start_block_size = 1024;
  options.max_block_size = 64 * 1024;
  google::protobuf::Arena arena(options);
  // The arena owns the message: it must not be deleted, and it is gone on return.
  google::protobuf::Message* m = prototype.New(&arena);
  if (!m->ParsePartialFromString(receiver.getRecPacketBuffer())) {
    layer.log("Global_OnReceivePacketRet: packet " + std::to_string(receiver.getRecPacketOpcode()) +
              " does not parse as " + m->GetTypeName());
    return false;
  }
  if (onReceived) onReceived(receiver, *m);
  return true;
}

void Global_RefreshUserRewards(FeatureLayer& layer, host::PageContainer*, const google::protobuf::Message& rewards) {
  // Without a DropManager the rewards are skipped silently.
  if (auto* drops = layer.module<DropManager>()) drops->gotRewards(rewards);
}

}  // namespace fl
