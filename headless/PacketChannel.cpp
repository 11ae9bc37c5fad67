#include "headless/PacketChannel.h"

#include <set>

#include "headless/Impl.h"

namespace headless {

// --- receivers

// A receiver's view of the packet it is handed: what the handler reads back.
template <class Receiver>
class Received : public Receiver {
 public:
  int getRecPacketOpcode() const override { return recOpcode_; }
  const std::string& getRecPacketBuffer() const override { return bytes_; }
  std::uint64_t getRecPacketArrival() const override { return arrival_; }

 protected:
  void take(int opcode, const std::string& bytes, std::uint64_t arrival) {
    recOpcode_ = opcode;
    bytes_ = bytes;
    arrival_ = arrival;
  }

 private:
  int recOpcode_ = 0;
  std::string bytes_;
  std::uint64_t arrival_ = 0;
};

class HScriptHandler final : public Received<host::PacketScriptHandler> {
 public:
  HScriptHandler(int opcode, Handler h, VisitRef madeBy)
      : opcode_(opcode), handler_(std::move(h)), madeBy_(std::move(madeBy)) {}
  int opcode() const override { return opcode_; }
  const VisitRef& madeBy() const { return madeBy_; }
  void deliver(HVisits& visits, int opcode, const std::string& bytes, std::uint64_t arrival, const std::string& event) {
    take(opcode, bytes, arrival);
    HVisits::Acting acting(visits, madeBy_, "packet handler", opcode);
    if (handler_) handler_(event, *this);
  }

 private:
  int opcode_;
  Handler handler_;
  VisitRef madeBy_;
};

class HLuaHandler final : public Received<host::LuaPacketHandler> {
 public:
  explicit HLuaHandler(VisitRef madeBy = {}) : madeBy_(std::move(madeBy)) {}
  const VisitRef& madeBy() const { return madeBy_; }
  void registerPacket(int opcode) override { opcodes_.insert(opcode); }
  void removePacket(int opcode) override { opcodes_.erase(opcode); }
  bool holds(int opcode) const override { return opcodes_.count(opcode) != 0; }
  void collect(std::set<int>& into) const { into.insert(opcodes_.begin(), opcodes_.end()); }
  void registerFunctionHandler(Handler h) override { handler_ = std::move(h); }
  void deliver(HVisits& visits, int opcode, const std::string& bytes, std::uint64_t arrival, const std::string& event) {
    take(opcode, bytes, arrival);
    if (handler_) {
      HVisits::Acting acting(visits, madeBy_, "packet handler", opcode);
      auto h = handler_;
      h(event);
    }
  }

 private:
  std::set<int> opcodes_;
  Handler handler_;
  VisitRef madeBy_;
};

// --- the channel

HPacketChannel::HPacketChannel(HeadlessHostImpl& host)
    : host_(host), luaHandlersPruneAt_(HeadlessHostImpl::kPruneFloor), sharedLua_(std::make_shared<HLuaHandler>()) {
  luaHandlers_.push_back(sharedLua_);
}

HPacketChannel::~HPacketChannel() = default;

host::LuaPacketHandler& HPacketChannel::sharedLuaHandler() { return *sharedLua_; }

std::shared_ptr<host::PacketScriptHandler> HPacketChannel::makeScriptHandler(int opcode,
                                                                             host::PacketScriptHandler::Handler h) {
  auto made = std::make_shared<HScriptHandler>(opcode, std::move(h), host_.visits.acting());
  scriptHandlers_.push_back(made);
  return made;
}

std::shared_ptr<host::LuaPacketHandler> HPacketChannel::makeLuaHandler() {
  auto made = HeadlessHostImpl::makeWeaklyListed<HLuaHandler>(host_.visits.acting());
  host_.pruneExpired(luaHandlers_, luaHandlersPruneAt_);
  luaHandlers_.push_back(made);
  return made;
}

void HPacketChannel::dropFreed() { host_.prune(luaHandlers_, luaHandlersPruneAt_); }

void HPacketChannel::sendPakcet(int opcode, const std::string& bytes, bool wait) {
  host_.rec.add(host_.rec.sent, Recording::Kind::Sent, SentPacket{opcode, bytes, wait});
  host_.visits.did("sent " + std::to_string(opcode));
}

void HPacketChannel::deliver(int opcode, const std::string& bytes, const std::string& event) {
  HeadlessHostImpl::Scope scope(host_);
  // A failure event is an arrival of its own too: every receiver hears the
  // one event, and what is done once per event can tell.
  std::uint64_t arrival = ++arrival_;
  // Nested deliveries (a handler that makes the server answer at once) keep
  // their own identity and restore the outer one afterwards.
  std::uint64_t outer = delivering_;
  delivering_ = arrival;
  struct Restore {
    std::uint64_t& slot;
    std::uint64_t value;
    ~Restore() { slot = value; }
  } restore{delivering_, outer};
  // Everyone holding the opcode now; a receiver that lets go of it before its
  // turn comes is skipped.
  std::vector<std::weak_ptr<HContainer>> pages;
  for (auto& w : host_.containers())
    if (auto c = w.lock(); c && c->holdsPacket(opcode)) pages.push_back(c);
  std::vector<std::shared_ptr<HScriptHandler>> scripts;
  for (auto& h : scriptHandlers_)
    if (h->opcode() == opcode) scripts.push_back(h);
  std::vector<std::weak_ptr<HLuaHandler>> luas;
  for (auto& w : luaHandlers_)
    if (auto h = w.lock(); h && h->holds(opcode)) luas.push_back(h);
  for (auto& w : pages)
    if (auto c = w.lock(); c && c->holdsPacket(opcode)) c->deliver(opcode, bytes, arrival, event);
  for (auto& h : scripts) h->deliver(host_.visits, opcode, bytes, arrival, event);
  for (auto& w : luas)
    if (auto h = w.lock(); h && h->holds(opcode)) h->deliver(host_.visits, opcode, bytes, arrival, event);
}

std::vector<int> HPacketChannel::heldOpcodes(const host::PacketReceiver* besides) const {
  std::set<int> held;
  for (const auto& h : scriptHandlers_) held.insert(h->opcode());
  for (const auto& w : luaHandlers_)
    if (auto h = w.lock(); h && h.get() != besides) h->collect(held);
  for (const auto& w : host_.containers())
    if (auto c = w.lock(); c && c->live) c->collectPackets(held);
  return {held.begin(), held.end()};
}

void HPacketChannel::collectMadeBy(const Visit& visit, std::vector<std::string>& into) const {
  for (const auto& h : scriptHandlers_)
    if (h->madeBy().get() == &visit) into.push_back("packet handler " + std::to_string(h->opcode()));
  for (const auto& w : luaHandlers_) {
    auto h = w.lock();
    if (!h || h->madeBy().get() != &visit) continue;
    std::set<int> held;
    h->collect(held);
    for (int op : held) into.push_back("packet handler " + std::to_string(op));
  }
}

std::vector<int> HPacketChannel::heldOpcodesOf(const std::string& pageName) const {
  std::set<int> held;
  // The weak list, not the page stack: a page on its way out (its exit
  // handler running) still holds what it registered, and a container whose
  // page left but which something still keeps holds what was registered on
  // it since (never delivered, but not let go either).
  for (const auto& w : host_.containers())
    if (auto c = w.lock(); c && !c->madeByPage && c->pageName() == pageName) c->collectPackets(held);
  return {held.begin(), held.end()};
}

// --- the server's side of the channel

namespace {
constexpr int kFriendListAnswer = 86;
}  // namespace

void HeadlessHost::deliverPacket(int opcode, const std::string& bytes) {
  // The host applies the friend-list answer to its friend store itself
  // before the receivers see it.
  if (opcode == kFriendListAnswer) impl_->data.applyFriendList(bytes, kFriendListAnswer);
  impl_->packets.deliver(opcode, bytes, "luaReceivePacket");
}

void HeadlessHost::failPacket(int opcode, const std::string& event) { impl_->packets.deliver(opcode, "", event); }

host::PacketManager& HeadlessHost::packetManager() { return impl_->packets; }
std::shared_ptr<host::PacketScriptHandler> HeadlessHost::newPacketScriptHandler(int opcode,
                                                                                host::PacketScriptHandler::Handler h) {
  return impl_->packets.makeScriptHandler(opcode, std::move(h));
}
host::LuaPacketHandler& HeadlessHost::luaPacketHandler() { return impl_->packets.sharedLuaHandler(); }
std::shared_ptr<host::LuaPacketHandler> HeadlessHost::newLuaPacketHandler() { return impl_->packets.makeLuaHandler(); }

std::vector<int> HeadlessHost::heldOpcodes() const { return impl_->packets.heldOpcodes(); }
std::vector<int> HeadlessHost::heldOpcodesBesides(const host::PacketReceiver& receiver) const {
  return impl_->packets.heldOpcodes(&receiver);
}
std::vector<int> HeadlessHost::heldOpcodesOf(const std::string& pageName) const {
  return impl_->packets.heldOpcodesOf(pageName);
}
std::uint64_t HeadlessHost::lastArrival() const { return impl_->packets.lastArrival(); }

}  // namespace headless
