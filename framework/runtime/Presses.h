#pragma once
// A page's presses, each declared once: the layout callback, the handler it
// runs and what it is to the player (the page's close, its confirm, or a
// plain press). A numbered family ("onLMT1" to "onLMT5") is one entry whose
// handler is told the number; a list's row callbacks are declared with that
// list. The page's event function is routed through the table, so what a
// page offers and what it does on a tap cannot drift apart, and the checks
// that play every page read its presses here.
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/FeatureLayer.h"
#include "framework/runtime/LifeCycle.h"
#include "framework/runtime/PageTables.h"

namespace fl {

class Presses {
 public:
  // What a press is to the player.
  enum class Role {
    Plain,
    // Leaves the page without its choice (close, back, cancel).
    Close,
    // Takes the page's choice (a chooser's or a dialog's confirm).
    Confirm,
  };
  // Where a row's containers stand: the cells of the list over a scroll view
  // (or the cells a page adds under one), or the containers a page puts
  // under a control of its own.
  enum class Rows { None, List, Under };

  // The container the press arrived on (for a row, its cell) and the number
  // of a numbered family's member (0 for a single callback).
  using Handler = std::function<void(host::PageContainer&, int number)>;

  struct Press {
    // The callback, or a numbered family's stem.
    std::string callback;
    // A family's members: callback + first to callback + last; a single
    // callback has none (last < first).
    int first = 0;
    int last = -1;
    Role role = Role::Plain;
    Rows rows = Rows::None;
    // The scroll view of the list, or the control the containers stand under.
    std::string where;
    Handler handle;

    bool family() const { return last >= first; }
    // The member number the event names: 0 for a single callback, nullopt
    // when the event is none of this press.
    std::optional<int> matches(std::string_view event) const;
    // Every callback name the press binds, a family's members in order.
    std::vector<std::string> names() const;
  };

  // The table of one page, listed in the layer's catalogue under its name
  // while it lives.
  Presses(FeatureLayer& layer, std::string page);
  ~Presses();
  Presses(const Presses&) = delete;
  Presses& operator=(const Presses&) = delete;

  // --- the page's own presses; F takes (host::PageContainer&) or ()
  template <class F>
  Presses& on(std::string callback, F f) {
    return add(Press{std::move(callback), 0, -1, Role::Plain, Rows::None, {}, single(std::move(f))});
  }
  template <class F>
  Presses& close(std::string callback, F f) {
    return add(Press{std::move(callback), 0, -1, Role::Close, Rows::None, {}, single(std::move(f))});
  }
  template <class F>
  Presses& confirm(std::string callback, F f) {
    return add(Press{std::move(callback), 0, -1, Role::Confirm, Rows::None, {}, single(std::move(f))});
  }
  // stem + first to stem + last; F takes (host::PageContainer&, int) or (int).
  template <class F>
  Presses& numbered(std::string stem, int first, int last, F f) {
    return add(Press{std::move(stem), first, last, Role::Plain, Rows::None, {}, family(std::move(f))});
  }
  // A family whose buttons are named by two digits ("onSlotsPraze07"): the
  // members below 10 under stem + "0", the others under the stem.
  template <class F>
  Presses& numberedTwoDigits(const std::string& stem, int first, int last, F f) {
    if (first <= 9) numbered(stem + "0", first, std::min(last, 9), f);
    if (last >= 10) numbered(stem, std::max(first, 10), last, std::move(f));
    return *this;
  }

  // --- a list's rows, named by the list's scroll view; F takes the cell
  // (host::PageContainer&), a family's (host::PageContainer&, int)
  template <class F>
  Presses& row(std::string list, std::string callback, F f) {
    return add(Press{std::move(callback), 0, -1, Role::Plain, Rows::List, std::move(list), single(std::move(f))});
  }
  template <class F>
  Presses& numberedRow(std::string list, std::string stem, int first, int last, F f) {
    return add(Press{std::move(stem), first, last, Role::Plain, Rows::List, std::move(list), family(std::move(f))});
  }
  // The presses of containers a page puts under its control `node` (a slot,
  // a part, a card of its own layout).
  template <class F>
  Presses& under(std::string node, std::string callback, F f) {
    return add(Press{std::move(callback), 0, -1, Role::Plain, Rows::Under, std::move(node), single(std::move(f))});
  }
  template <class F>
  Presses& numberedUnder(std::string node, std::string stem, int first, int last, F f) {
    return add(Press{std::move(stem), first, last, Role::Plain, Rows::Under, std::move(node), family(std::move(f))});
  }

  // --- dispatch
  // Runs the page's press the event names; false when it names none (a
  // life-cycle event, an answer, or no press of this page). While the
  // handler runs the layer knows a tap is being handled
  // (FeatureLayer::tapping), which is how the kit tells a tap's requests
  // from a page's own (fl::pages::ask).
  bool press(std::string_view event, host::PageContainer& c) const;
  // The same for a press of the rows in `where`.
  bool pressRow(std::string_view where, std::string_view event, host::PageContainer& cell) const;
  // The page's event function: a press goes to its handler, any other event
  // to the page's life cycle, which logs what neither takes
  // (fl::LifeCycle). Once the table is gone the routed function does nothing.
  host::PageContainer::EventHandler routed(LifeCycle lifeCycle) const;
  // Who names a press of the rows no table takes: the kit, in the line a
  // page's own press gets, or the cell function, where the page has a line
  // of its own for it.
  enum class Unknown { Named, CellsOwnLine };
  // A row's event function routed the same way: the presses of the rows in
  // `where` to their handlers, every other event to `cell`.
  host::PageContainer::EventHandler rows(std::string where, host::PageContainer::EventHandler cell,
                                         Unknown unknown = Unknown::Named) const;

  // --- what the table declares
  const Press* find(std::string_view event) const;
  const Press* findRow(std::string_view where, std::string_view event) const;
  const std::vector<Press>& presses() const { return state_->presses; }
  bool empty() const { return state_->presses.empty(); }
  const std::string& page() const { return page_; }

 private:
  template <class F>
  static Handler single(F f) {
    if constexpr (std::is_invocable_v<F&, host::PageContainer&>)
      return [f = std::move(f)](host::PageContainer& c, int) mutable { f(c); };
    else
      return [f = std::move(f)](host::PageContainer&, int) mutable { f(); };
  }
  template <class F>
  static Handler family(F f) {
    if constexpr (std::is_invocable_v<F&, host::PageContainer&, int>)
      return [f = std::move(f)](host::PageContainer& c, int n) mutable { f(c, n); };
    else
      return [f = std::move(f)](host::PageContainer&, int n) mutable { f(n); };
  }
  Presses& add(Press p);
  // Runs the press found for the event, marked as a tap on the layer; false
  // when none was.
  bool run(const Press* p, std::string_view event, host::PageContainer& c) const;

  // Kept apart so that a routed function can tell the table is gone.
  struct State {
    std::vector<Press> presses;
  };

  FeatureLayer& layer_;
  std::string page_;
  std::shared_ptr<State> state_ = std::make_shared<State>();
  PageTables<Presses>::Entry listed_;
};

// Every page's press table by page name, for the checks that play every page.
class PressCatalogue final : public Module, public PageTables<Presses> {
 public:
  static constexpr const char* kName = "PressCatalogue";
  explicit PressCatalogue(FeatureLayer&) {}
};

}  // namespace fl
