#include "framework/runtime/Presses.h"

#include <algorithm>
#include <charconv>

#include "base/Numbers.h"

namespace fl {

namespace {

// The host's life-cycle events, every frame's among them, are never presses:
// they pass the table without a look at its entries.
bool hostEvent(std::string_view event) { return event.starts_with("lua"); }

// A family member's number as it stands after the stem: decimal digits, no
// sign and no leading zero, so that each member has one spelling.
std::optional<int> memberNumber(std::string_view digits) {
  if (digits.empty() || (digits.size() > 1 && digits[0] == '0')) return std::nullopt;
  if (!std::all_of(digits.begin(), digits.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) return std::nullopt;
  return toInteger<int>(digits);
}

}  // namespace

std::optional<int> Presses::Press::matches(std::string_view event) const {
  if (!family()) return event == callback ? std::optional<int>(0) : std::nullopt;
  if (event.size() <= callback.size() || event.substr(0, callback.size()) != callback) return std::nullopt;
  const std::optional<int> n = memberNumber(event.substr(callback.size()));
  if (!n || *n < first || *n > last) return std::nullopt;
  return n;
}

namespace {

// Each callback name a press binds, a family's members in order, until
// `visit` returns true; whether it did. A family's members are spelled in
// turn into one buffer, so looking through them makes no list.
template <class Visit>
bool anyName(const Presses::Press& p, Visit&& visit) {
  if (!p.family()) return visit(std::string_view(p.callback));
  std::string name = p.callback;
  for (int n = p.first; n <= p.last; ++n) {
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    name.resize(p.callback.size());
    name.append(digits, end);
    if (visit(std::string_view(name))) return true;
  }
  return false;
}

}  // namespace

std::vector<std::string> Presses::Press::names() const {
  std::vector<std::string> out;
  anyName(*this, [&out](std::string_view name) {
    out.emplace_back(name);
    return false;
  });
  return out;
}

Presses::Presses(FeatureLayer& layer, std::string page)
    : layer_(layer), page_(std::move(page)), listed_(layer.module<PressCatalogue>(), page_, this) {}

Presses::~Presses() = default;

Presses& Presses::add(Press p) {
  // The host's life-cycle events are the page's own, never a press.
  if (p.callback.empty() || hostEvent(p.callback)) {
    layer_.log(page_ + ": \"" + p.callback + "\" is no layout callback; not a press");
    return *this;
  }
  if (p.family() && p.first < 0) {
    layer_.log(page_ + ": the family " + p.callback + " starts below 0; not a press");
    return *this;
  }
  // The first of its names that an earlier press holds keeps that press.
  // Every page declares its presses at start-up, so no list of names is made
  // for the look.
  const bool declaredTwice = anyName(p, [&](std::string_view name) {
    const Press* taken = p.rows == Rows::None ? find(name) : findRow(p.where, name);
    if (taken) layer_.log(page_ + ": press " + std::string(name) + " is declared twice; the first stands");
    return taken != nullptr;
  });
  if (declaredTwice) return *this;
  state_->presses.push_back(std::move(p));
  return *this;
}

const Presses::Press* Presses::find(std::string_view event) const {
  if (hostEvent(event)) return nullptr;
  for (const Press& p : state_->presses)
    if (p.rows == Rows::None && p.matches(event)) return &p;
  return nullptr;
}

const Presses::Press* Presses::findRow(std::string_view where, std::string_view event) const {
  if (hostEvent(event)) return nullptr;
  for (const Press& p : state_->presses)
    if (p.rows != Rows::None && p.where == where && p.matches(event)) return &p;
  return nullptr;
}

bool Presses::run(const Press* p, std::string_view event, host::PageContainer& c) const {
  if (!p) return false;
  if (const std::optional<FeatureLayer::Moved> moved = layer_.movedHow(page_)) {
    const char* after = *moved == FeatureLayer::Moved::Leaving ? " comes after the page asked to leave"
                                                               : " comes after the page asked for a page over it";
    layer_.log(page_ + ": " + std::string(event) + after + "; the tap does nothing");
    return true;
  }
  // A copy: the handler may change the table while it runs.
  const Handler handle = p->handle;
  const int number = *p->matches(event);
  // What the handler sends, a tap sends (the kit holds a second one back).
  FeatureLayer::Tap tap(layer_, c);
  if (handle) handle(c, number);
  return true;
}

bool Presses::press(std::string_view event, host::PageContainer& c) const { return run(find(event), event, c); }

bool Presses::pressRow(std::string_view where, std::string_view event, host::PageContainer& cell) const {
  return run(findRow(where, event), event, cell);
}

host::PageContainer::EventHandler Presses::routed(LifeCycle lifeCycle) const {
  return [table = this, alive = std::weak_ptr<State>(state_), life = std::move(lifeCycle)](const std::string& event,
                                                                                          host::PageContainer& c) {
    if (alive.expired()) return;
    // What the page asks for while it handles the event, it asks as this container.
    FeatureLayer::ActingPage acting(table->layer_, c);
    if (table->press(event, c)) return;
    life.handle(table->layer_, table->page_, event, c);
  };
}

host::PageContainer::EventHandler Presses::rows(std::string where, host::PageContainer::EventHandler cell,
                                                Unknown unknown) const {
  return [table = this, alive = std::weak_ptr<State>(state_), where = std::move(where), cell = std::move(cell),
          unknown](const std::string& event, host::PageContainer& c) {
    if (alive.expired()) return;
    // A row acts for the page it stands in.
    FeatureLayer::ActingPage acting(table->layer_, c, table->page());
    if (table->pressRow(where, event, c)) return;
    // A row's drawing is the host's; a press no table takes is named, as a
    // page's is, and the cell still hears it.
    if (!hostEvent(event) && unknown == Unknown::Named) logUnexpected(table->layer_, table->page_, event);
    if (cell) cell(event, c);
  };
}

}  // namespace fl
