#pragma once
// The packet channel: requests go out through sendPakcet; each packet that
// arrives goes to every receiver that holds its opcode at that moment.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace host {

// Anything that a packet is delivered to answers for the packet being
// delivered. Every arrival (a packet, or a failure event) has its own
// identity, so that work done once per arrival (applying a reward push,
// settling what the server owed) can tell a second receiver of the same
// arrival from a new arrival with the same bytes.
class PacketReceiver {
 public:
  virtual ~PacketReceiver() = default;
  virtual int getRecPacketOpcode() const = 0;
  virtual const std::string& getRecPacketBuffer() const = 0;
  std::size_t getRecPacketBufferLength() const { return getRecPacketBuffer().size(); }
  // 0 when nothing is being delivered.
  virtual std::uint64_t getRecPacketArrival() const = 0;
};

class PacketManager {
 public:
  virtual ~PacketManager() = default;
  virtual void sendPakcet(int opcode, const std::string& bytes, bool wait) = 0;
  // The arrival being delivered right now; 0 outside a delivery.
  virtual std::uint64_t currentArrival() const = 0;
};

// One opcode, one function, never removed.
class PacketScriptHandler : public PacketReceiver {
 public:
  using Handler = std::function<void(const std::string& event, PacketScriptHandler&)>;
  virtual int opcode() const = 0;
};

// A receiver that holds any number of opcodes and one event function.
class LuaPacketHandler : public PacketReceiver {
 public:
  using Handler = std::function<void(const std::string& event)>;
  virtual void registerPacket(int opcode) = 0;
  virtual void removePacket(int opcode) = 0;
  virtual bool holds(int opcode) const = 0;
  virtual void registerFunctionHandler(Handler) = 0;
};

}  // namespace host
