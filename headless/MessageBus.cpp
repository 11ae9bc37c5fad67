/*
 * Queues game messages and handles them one at a time in the order they were queued. Each goes
 * first to the page stack if it is one of the main frame's, then to the containers that hold its
 * type, then to the subscribed listeners. What a handler sends meanwhile waits in the queue until
 * the current dispatch has finished.
 */
#include "headless/MessageBus.h"

#include <algorithm>

#include "headless/Impl.h"

namespace headless {

void HMessageBus::sendMessageForScript(const host::GameMessage& m) {
  host_.rec.add(host_.rec.posted, Recording::Kind::Posted, m);
  host_.visits.did("posted message " + std::to_string(m.getTypeId()));
  queue_.push_back(m);
  // Outside any handler the message is handled before this call returns; inside one, depth_ is
  // above zero and it stays queued.
  if (depth_ == 0) pump();
}

void HMessageBus::pump() {
  // A nested call leaves its messages to the loop already running, so dispatches never overlap.
  if (pumping_) return;
  pumping_ = true;
  while (!queue_.empty()) {
    // Copied because pop_front destroys the queued one.
    host::GameMessage m = queue_.front();
    queue_.pop_front();
    ++depth_;
    dispatch(m);
    --depth_;
  }
  pumping_ = false;
  host_.dropWhatLeftPagesHeldWhenIdle();
}

void HMessageBus::dispatch(const host::GameMessage& m) {
  // The main frame acts on its own messages.
  HPageStack& pages = host_.pages;
  if (const auto* c = m.getTrueType<host::MsgMainFrameChangePage>()) {
    if (c->needpopallpage()) pages.popAllPage();
    pages.showPage(c->pagename());
  } else if (const auto* p = m.getTrueType<host::MsgMainFramePushPage>()) {
    pages.pushPage(p->pagename());
  } else if (const auto* q = m.getTrueType<host::MsgMainFramePopPage>()) {
    if (q->pagename() == "popAllPage") pages.popAllPage(); else pages.popPage(q->pagename());
  } else if (const auto* s = m.getTrueType<host::MsgMainFrameCoverShow>()) {
    pages.showCover(s->pagename());
  } else if (const auto* h = m.getTrueType<host::MsgMainFrameCoverHide>()) {
    pages.hideCover(h->pagename());
  } else if (const auto* k = m.getTrueType<host::MsgCallPageMenuItem>()) {
    pages.callPageMenuItem(k->pagename(), k->itemname());
  }
  // A handler may make containers (list cells), which grows the list: walk
  // it by index, up to the containers that were there when the message came.
  {
    HeadlessHostImpl::Walking walking(host_);
    const auto& containers = host_.containers();
    // The second bound covers a list that shrinks during the walk, and the locked pointer keeps
    // the container alive through its handler.
    for (std::size_t i = 0, n = containers.size(); i < n && i < containers.size(); ++i)
      if (auto c = containers[i].lock(); c && c->holdsMessage(m.getTypeId())) c->deliverMessage(m);
  }
  // Handlers may subscribe or unsubscribe, so the walk uses a copy, which also keeps each listener
  // alive. One added now first hears the next message.
  auto subs = subscribers_;
  for (auto& sub : subs) {
    if (sub.type != m.getTypeId()) continue;
    // A listener removed by an earlier handler of this same message is skipped.
    bool still = std::any_of(subscribers_.begin(), subscribers_.end(),
                             [&](const Subscriber& s) { return s.type == sub.type && s.listener == sub.listener; });
    if (!still) continue;
    HVisits::Acting acting(host_.visits, sub.madeBy, "listener of message", sub.type);
    sub.listener->handle(m);
  }
}

VisitRef HMessageBus::madeNow() const { return host_.visits.acting(); }

void HMessageBus::collectMadeBy(const Visit& visit, std::vector<std::string>& into) const {
  for (const Subscriber& s : subscribers_)
    if (s.madeBy.get() == &visit) into.push_back("listener of message " + std::to_string(s.type));
}

host::MessageManager& HeadlessHost::messageManager() { return impl_->bus; }

void HeadlessHost::postMessage(const host::GameMessage& message) {
  // Only queues: post neither records the message nor pumps.
  impl_->bus.post(message);
  HeadlessHostImpl::Scope scope(*impl_);
}

void HeadlessHost::pump() { HeadlessHostImpl::Scope scope(*impl_); }

}  // namespace headless
