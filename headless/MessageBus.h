#pragma once
// The message bus: game messages posted by the feature layer or the host are
// handled after the handler that posted them returns, by the main frame, the
// containers that registered for them and the subscribed listeners.
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "headless/Visits.h"
#include "host/GameMessage.h"
#include "host/Services.h"

namespace headless {

class HeadlessHostImpl;

class HMessageBus final : public host::MessageManager {
 public:
  explicit HMessageBus(HeadlessHostImpl& host) : host_(host) {}

  void sendMessageForScript(const host::GameMessage& m) override;
  using host::MessageManager::regisiterMessageHandler;
  void regisiterMessageHandler(int type, std::shared_ptr<host::MessageScriptHandler> listener) override {
    if (listener) subscribers_.push_back(Subscriber{type, std::move(listener), madeNow()});
  }
  void removeMessageHandler(int type, const host::MessageScriptHandler* listener) override {
    std::erase_if(subscribers_, [&](const Subscriber& s) { return s.type == type && s.listener.get() == listener; });
  }
  // The listeners the visit subscribed that are still subscribed.
  void collectMadeBy(const Visit& visit, std::vector<std::string>& into) const;

  // One handler's work: what it posts is handled when the outermost scope ends.
  struct Scope {
    explicit Scope(HMessageBus& bus) : bus_(bus) { ++bus_.depth_; }
    ~Scope() {
      if (--bus_.depth_ == 0) bus_.pump();
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    HMessageBus& bus_;
  };
  // Handles the messages posted so far.
  void pump();
  // A message of the host's own, not recorded as the feature layer's.
  void post(const host::GameMessage& m) { queue_.push_back(m); }

 private:
  void dispatch(const host::GameMessage& m);
  VisitRef madeNow() const;
  HeadlessHostImpl& host_;
  int depth_ = 0;
  bool pumping_ = false;
  std::deque<host::GameMessage> queue_;
  struct Subscriber {
    int type;
    std::shared_ptr<host::MessageScriptHandler> listener;
    VisitRef madeBy;
  };
  std::vector<Subscriber> subscribers_;
};

}  // namespace headless
