#include "framework/runtime/Answers.h"

#include <algorithm>
#include <iterator>

#include "framework/pages/PageKit.h"

namespace fl {

Answers::Answers(FeatureLayer& layer, std::string page)
    : layer_(layer), page_(std::move(page)), listed_(layer.module<AnswerCatalogue>(), page_, this) {}

Answers::~Answers() = default;

Answers& Answers::add(int opcode, MessageConstructor make, Handler handle, bool oneShot, bool raw, bool perRequest) {
  if (find(opcode)) {
    layer_.log(page_ + ": answer " + std::to_string(opcode) + " is declared twice; the first stands");
    return *this;
  }
  Answer a{opcode, std::move(make), std::move(handle), oneShot, raw};
  a.perRequest = perRequest;
  answers_.push_back(std::move(a));
  return *this;
}

const Answers::Answer* Answers::find(int opcode) const {
  for (const Answer& a : answers_)
    if (a.opcode == opcode) return &a;
  return nullptr;
}

void Answers::enter(host::PageContainer& c) const {
  entered_ = &c;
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

bool Answers::ask(host::PageContainer& c, int opcode, std::shared_ptr<const google::protobuf::Message> request,
                  bool fromTap, std::string_view key, int requestOpcode) const {
  return keep(&c, opcode, std::move(request), fromTap, key, requestOpcode);
}

bool Answers::ask(int opcode, std::shared_ptr<const google::protobuf::Message> request, bool fromTap,
                  std::string_view key, int requestOpcode) const {
  return keep(entered_, opcode, std::move(request), fromTap, key, requestOpcode);
}

bool Answers::keep(host::PageContainer* c, int opcode, std::shared_ptr<const google::protobuf::Message> request,
                   bool fromTap, std::string_view key, int requestOpcode) const {
  const Answer* a = find(opcode);
  // Only an answer the page reads keeps an account; one read by the host
  // alone, or none of the table's, is registered (or not) as it was.
  const bool kept = a && a->handle;
  if (kept && fromTap) {
    const bool held = !key.empty() ? tapsRequestOnItsWay(opcode, key) : !a->perRequest && tapsRequestOnItsWay(opcode);
    if (held) return false;
  }
  if (!a || a->oneShot) {
    if (!c) {
      layer_.log(page_ + ": answer " + std::to_string(opcode) + " asked while the page is not entered; not registered");
      return true;
    }
    asked(*c, opcode);
  }
  if (kept && request) onItsWay_[opcode].push_back(Sent{std::move(request), fromTap, std::string(key), requestOpcode});
  return true;
}

std::size_t Answers::onItsWay(int opcode) const {
  auto it = onItsWay_.find(opcode);
  return it == onItsWay_.end() ? 0 : it->second.size();
}

bool Answers::tapsRequestOnItsWay(int opcode, std::string_view key) const {
  auto it = onItsWay_.find(opcode);
  if (it == onItsWay_.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(),
                     [key](const Sent& s) { return s.fromTap && (key.empty() || s.key == key); });
}

bool Answers::keyOnItsWay(std::string_view key) const {
  for (const auto& [opcode, sent] : onItsWay_)
    for (const Sent& s : sent)
      if (s.key == key) return true;
  return false;
}

std::vector<const google::protobuf::Message*> Answers::requestsOnItsWay(int opcode) const {
  std::vector<const google::protobuf::Message*> out;
  if (auto it = onItsWay_.find(opcode); it != onItsWay_.end())
    for (const Sent& s : it->second) out.push_back(s.request.get());
  return out;
}

bool Answers::answeredThrough(int opcode, const google::protobuf::Message* request) const {
  auto it = onItsWay_.find(opcode);
  if (it == onItsWay_.end() || !request) return false;
  auto& sent = it->second;
  const auto found =
      std::find_if(sent.begin(), sent.end(), [request](const Sent& s) { return s.request.get() == request; });
  if (found == sent.end()) return false;
  sent.erase(sent.begin(), std::next(found));
  if (sent.empty()) onItsWay_.erase(it);
  return true;
}

std::shared_ptr<const google::protobuf::Message> Answers::takeOldest(int opcode) const {
  auto it = onItsWay_.find(opcode);
  if (it == onItsWay_.end()) return nullptr;
  std::shared_ptr<const google::protobuf::Message> oldest = std::move(it->second.front().request);
  it->second.pop_front();
  if (it->second.empty()) onItsWay_.erase(it);
  return oldest;
}

void Answers::droppedUnasked(int opcode, const google::protobuf::Message* asked, const std::string& wanted) const {
  if (!asked)
    layer_.log(page_ + ": answer " + std::to_string(opcode) + " answers no request on its way; dropped");
  else
    layer_.log(page_ + ": answer " + std::to_string(opcode) + " answers a " + asked->GetDescriptor()->full_name() +
               ", not the " + wanted + " its handler reads; dropped");
}

Answers& Answers::onBytes(int opcode, std::function<void(host::PageContainer&)> handler, bool oneShot) {
  return add(
      opcode, nullptr,
      [h = std::move(handler)](host::PageContainer& c, const google::protobuf::Message*,
                               const google::protobuf::Message*) { h(c); },
      oneShot, true);
}

Answers& Answers::unread(int opcode, bool oneShot) { return add(opcode, nullptr, nullptr, oneShot, true); }

Answers& Answers::forPage(int opcode) {
  add(opcode, nullptr, nullptr, false, true);
  if (!answers_.empty() && answers_.back().opcode == opcode) answers_.back().toPage = true;
  return *this;
}

void Answers::answered(host::PageContainer& c, int opcode) const {
  if (!declares(opcode)) return;
  c.removePacket(opcode);
  onItsWay_.erase(opcode);
}

bool Answers::asked(int opcode) const { return std::find(asked_.begin(), asked_.end(), opcode) != asked_.end(); }

void Answers::exit(host::PageContainer& c) const {
  if (entered_ == &c) entered_ = nullptr;
  asked_.clear();
  onItsWay_.clear();
  for (const Answer& a : answers_) c.removePacket(a.opcode);
}

bool Answers::deliver(host::PageContainer& c) const {
  const Answer* a = find(c.getRecPacketOpcode());
  if (!a) return false;
  if (a->toPage) return false;
  // The answer ends the oldest request on its way, whether or not it parses;
  // kept alive here for the handler that reads it.
  const std::shared_ptr<const google::protobuf::Message> asked = takeOldest(a->opcode);
  if (a->raw) {
    if (a->handle) a->handle(c, nullptr, asked.get());
    return true;
  }
  // The handler may replace the table's entries while it runs.
  const Handler handle = a->handle;
  Global_OnReceivePacketRet(layer_, c, a->make, [&](const host::PacketReceiver&, google::protobuf::Message& m) {
    handle(c, &m, asked.get());
  });
  return true;
}

bool Answers::before(const std::string& event, host::PageContainer& c) const {
  if (event == "luaEnter") {
    enter(c);
    return true;
  }
  if (event == "luaReceivePacket") return !deliver(c);
  // A failure for an answer of the table: its request is on its way no
  // longer, and the page still hears of the failure.
  if (pages::isTransportFailure(event)) failed(c.getRecPacketOpcode());
  return true;
}

void Answers::failed(int opcode) const {
  if (onItsWay(opcode) > 0) {
    takeOldest(opcode);
    return;
  }
  for (auto it = onItsWay_.begin(); it != onItsWay_.end(); ++it) {
    auto& sent = it->second;
    const auto found = std::find_if(sent.begin(), sent.end(), [opcode](const Sent& s) { return s.requestOpcode == opcode; });
    if (found == sent.end()) continue;
    sent.erase(found);
    if (sent.empty()) onItsWay_.erase(it);
    return;
  }
}

void Answers::after(const std::string& event, host::PageContainer& c) const {
  if (event == "luaExit") exit(c);
}

host::PageContainer::EventHandler Answers::routed(host::PageContainer::EventHandler page) const {
  return [table = this, alive = std::weak_ptr<const int>(alive_), page = std::move(page)](const std::string& event,
                                                                                          host::PageContainer& c) {
    if (alive.expired()) return;
    FeatureLayer::ActingPage acting(table->layer_, c);
    if (!table->before(event, c)) return;
    if (page) page(event, c);
    // The page's handler may have ended the table's owner.
    if (!alive.expired()) table->after(event, c);
  };
}

}  // namespace fl
