#pragma once
// The packet channel: what the feature layer sends, and the receivers the
// server's packets are delivered to (page containers, script handlers and
// the packet handlers pages make).
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "headless/Visits.h"
#include "host/Packets.h"

namespace headless {

class HeadlessHostImpl;
class HScriptHandler;
class HLuaHandler;

class HPacketChannel final : public host::PacketManager {
 public:
  explicit HPacketChannel(HeadlessHostImpl& host);
  ~HPacketChannel() override;

  void sendPakcet(int opcode, const std::string& bytes, bool wait) override;
  std::uint64_t currentArrival() const override { return delivering_; }

  // Hands the packet to everyone holding the opcode now; event is
  // "luaReceivePacket" for an arrival, else the failure event.
  void deliver(int opcode, const std::string& bytes, const std::string& event);
  std::shared_ptr<host::PacketScriptHandler> makeScriptHandler(int opcode, host::PacketScriptHandler::Handler h);
  std::shared_ptr<host::LuaPacketHandler> makeLuaHandler();
  host::LuaPacketHandler& sharedLuaHandler();
  // Every opcode some receiver holds now, ascending.
  std::vector<int> heldOpcodes(const host::PacketReceiver* besides = nullptr) const;
  // The opcodes the containers of that page (not list cells nor other
  // containers a page made) hold registered now, ascending; a container
  // whose page left counts while something still keeps it.
  std::vector<int> heldOpcodesOf(const std::string& pageName) const;
  // The arrival id of the packet last delivered.
  std::uint64_t lastArrival() const { return arrival_; }
  // The handlers the visit made that are still listed.
  void collectMadeBy(const Visit& visit, std::vector<std::string>& into) const;
  // Lets go of the handlers whose makers let go of them.
  void dropFreed();

 private:
  HeadlessHostImpl& host_;
  std::uint64_t arrival_ = 0;
  std::uint64_t delivering_ = 0;
  std::vector<std::shared_ptr<HScriptHandler>> scriptHandlers_;
  std::vector<std::weak_ptr<HLuaHandler>> luaHandlers_;
  std::size_t luaHandlersPruneAt_;
  std::shared_ptr<HLuaHandler> sharedLua_;
};

}  // namespace headless
