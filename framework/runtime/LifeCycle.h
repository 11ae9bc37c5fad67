#pragma once
// A page's life cycle, declared once: the host's events the page takes
// ("luaLoad", "luaEnter", ...), each with its handler, in one form for every
// page. A page with its own event function routes it through its press table
// (`presses_.routed(fl::LifeCycle().load(...).enter(...))`); a page on
// fl::CommonPage declares it on `page_->lifeCycle()`.
//
// What a page does not declare: one of the host's page events
// (CommonPage::commonHandlerMap) passes, as a page with nothing to do then;
// any other event, a press no table takes among them, is logged in one
// shape naming the page and the event ("error===>unExpected event Name :
// PAGE->EVENT"), unless the page gives its own line (`unexpected`).
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "host/Container.h"

namespace fl {

class FeatureLayer;

class LifeCycle {
 public:
  using Handler = std::function<void(host::PageContainer&, const std::string& event)>;

  // F takes (host::PageContainer&, const std::string& event),
  // (host::PageContainer&) or (). A later declaration of an event replaces
  // the earlier one.
  template <class F>
  LifeCycle& init(F f) { return on("luaInit", std::move(f)); }
  template <class F>
  LifeCycle& load(F f) { return on("luaLoad", std::move(f)); }
  template <class F>
  LifeCycle& unload(F f) { return on("luaUnLoad", std::move(f)); }
  template <class F>
  LifeCycle& enter(F f) { return on("luaEnter", std::move(f)); }
  template <class F>
  LifeCycle& exit(F f) { return on("luaExit", std::move(f)); }
  template <class F>
  LifeCycle& execute(F f) { return on("luaExecute", std::move(f)); }
  template <class F>
  LifeCycle& animationDone(F f) { return on("luaOnAnimationDone", std::move(f)); }
  // A game message the page registered for.
  template <class F>
  LifeCycle& message(F f) { return on("luaGameMessage", std::move(f)); }
  // An answer the page's answer table does not take.
  template <class F>
  LifeCycle& packet(F f) { return on("luaReceivePacket", std::move(f)); }
  // Every transport failure of a request: send failed, no connection,
  // timeout, packet error (the handler may tell them apart by the event).
  template <class F>
  LifeCycle& failure(F f) {
    Handler h = handler(std::move(f));
    for (const char* e : kFailures) add(e, h);
    return *this;
  }
  // Another of the host's events, by its name ("luaInputboxEnter"). A
  // layout callback is no life-cycle event: it belongs in the page's press
  // table, and declaring it here is a wiring fault, thrown as the page is
  // made.
  template <class F>
  LifeCycle& on(std::string event, F f) {
    return add(std::move(event), handler(std::move(f)));
  }
  // The page's own line for an event it does not take, where it has one:
  // F takes (const std::string& event) and runs for every event not
  // declared, the host's page events among them.
  template <class F>
  LifeCycle& unexpected(F f) {
    unexpected_ = std::move(f);
    return *this;
  }
  // The same for the usual own line: `prefix` followed by the event.
  LifeCycle& unexpected(FeatureLayer& layer, std::string prefix);
  // For a page whose events it does not name, a stray press among them,
  // pass without a word.
  LifeCycle& silent() {
    unexpected_ = [](const std::string&) {};
    return *this;
  }

  // The handler declared for the event; nullptr when none is.
  const Handler* find(std::string_view event) const;
  // Runs the event's handler, or does for it what an undeclared event gets.
  void handle(FeatureLayer& layer, std::string_view page, const std::string& event, host::PageContainer& c) const;
  // What an undeclared event gets: the page's own line, else nothing for a
  // host page event and the one line for any other.
  void unhandled(FeatureLayer& layer, std::string_view page, const std::string& event) const;

 private:
  static constexpr const char* kFailures[] = {"luaSendPacketFailed", "luaConnectFailed", "luaTimeout",
                                              "luaPacketError"};
  template <class F>
  static Handler handler(F f) {
    if constexpr (std::is_invocable_v<F&, host::PageContainer&, const std::string&>)
      return Handler(std::move(f));
    else if constexpr (std::is_invocable_v<F&, host::PageContainer&>)
      return [f = std::move(f)](host::PageContainer& c, const std::string&) mutable { f(c); };
    else
      return [f = std::move(f)](host::PageContainer&, const std::string&) mutable { f(); };
  }
  LifeCycle& add(std::string event, Handler h);

  std::vector<std::pair<std::string, Handler>> handlers_;
  std::function<void(const std::string&)> unexpected_;
};

// True for the host's page events (CommonPage::commonHandlerMap's): a page
// that does not take one lets it pass.
bool hostPageEvent(std::string_view event);
// The one line of an event no table and no handler of the page takes.
void logUnexpected(FeatureLayer& layer, std::string_view page, std::string_view event);

}  // namespace fl
