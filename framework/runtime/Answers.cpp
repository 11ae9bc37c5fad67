#include "framework/runtime/Answers.h"

#include <algorithm>

namespace fl {

Answers::Answers(FeatureLayer& layer, std::string page)
    : layer_(layer), page_(std::move(page)), listed_(layer.module<AnswerCatalogue>(), page_, this) {}

Answers::~Answers() = default;

Answers& Answers::add(int opcode, MessageConstructor make, Handler handle, bool oneShot, bool raw) {
  if (find(opcode)) {
    layer_.log(page_ + ": answer " + std::to_string(opcode) + " is declared twice; the first stands");
    return *this;
  }
  answers_.push_back(Answer{opcode, std::move(make), std::move(handle), oneShot, raw});
  return *this;
}

const Answers::Answer* Answers::find(int opcode) const {
  for (const Answer& a : answers_)
    if (a.opcode == opcode) return &a;
  return nullptr;
}

void Answers::enter(host::PageContainer& c) const {
  for (const Answer& a : answers_)
    if (!a.oneShot) c.registerPacket(a.opcode);
}

void Answers::asked(host::PageContainer& c, int opcode) const {
  const Answer* a = find(opcode);
  if (!a) {
    layer_.log(page_ + ": answer " + std::to_string(opcode) + " is not in its table; not registered");
    return;
  }
  if (std::find(asked_.begin(), asked_.end(), opcode) == asked_.end()) asked_.push_back(opcode);
  c.registerPacket(opcode);
}

Answers& Answers::onBytes(int opcode, std::function<void(host::PageContainer&)> handler, bool oneShot) {
  return add(opcode, nullptr,
             [h = std::move(handler)](host::PageContainer& c, const google::protobuf::Message*) { h(c); }, oneShot,
             true);
}

Answers& Answers::unread(int opcode, bool oneShot) { return add(opcode, nullptr, nullptr, oneShot, true); }

Answers& Answers::forPage(int opcode) {
  add(opcode, nullptr, nullptr, false, true);
  if (!answers_.empty() && answers_.back().opcode == opcode) answers_.back().toPage = true;
  return *this;
}

void Answers::answered(host::PageContainer& c, int opcode) const {
  if (declares(opcode)) c.removePacket(opcode);
}

bool Answers::asked(int opcode) const { return std::find(asked_.begin(), asked_.end(), opcode) != asked_.end(); }

void Answers::exit(host::PageContainer& c) const {
  asked_.clear();
  for (const Answer& a : answers_) c.removePacket(a.opcode);
}

bool Answers::deliver(host::PageContainer& c) const {
  const Answer* a = find(c.getRecPacketOpcode());
  if (!a) return false;
  if (a->toPage) return false;
  if (a->raw) {
    if (a->handle) a->handle(c, nullptr);
    return true;
  }
  // The handler may replace the table's entries while it runs.
  const Handler handle = a->handle;
  Global_OnReceivePacketRet(layer_, c, a->make,
                            [&](const host::PacketReceiver&, google::protobuf::Message& m) { handle(c, &m); });
  return true;
}

bool Answers::before(const std::string& event, host::PageContainer& c) const {
  if (event == "luaEnter") {
    enter(c);
    return true;
  }
  if (event == "luaReceivePacket") return !deliver(c);
  return true;
}

void Answers::after(const std::string& event, host::PageContainer& c) const {
  if (event == "luaExit") exit(c);
}

host::PageContainer::EventHandler Answers::routed(host::PageContainer::EventHandler page) const {
  return [table = this, alive = std::weak_ptr<const int>(alive_), page = std::move(page)](
             const std::string& event, host::PageContainer& c) {
    if (alive.expired()) return;
    FeatureLayer::ActingPage acting(table->layer_, c);
    if (!table->before(event, c)) return;
    if (page) page(event, c);
    // The page's handler may have ended the table's owner.
    if (!alive.expired()) table->after(event, c);
  };
}

}  // namespace fl
