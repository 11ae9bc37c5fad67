/*
 * Finds the handler a page declared for an event and decides what happens to an event without one.
 * Declarations build up a small list through add; handle searches it by name and falls back to
 * unhandled, where the page's own line comes before the host event check and the common log line.
 */
#include "framework/runtime/LifeCycle.h"

#include <stdexcept>

#include "base/StringMap.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"

namespace fl {

LifeCycle& LifeCycle::add(std::string event, Handler h) {
  if (!event.starts_with("lua"))
    throw std::logic_error("LifeCycle: " + event + " is a press; declare it in the page's press table");
  for (auto& [name, declared] : handlers_)
    if (name == event) {
      // Replaced in place, so the list holds one entry per name.
      declared = std::move(h);
      return *this;
    }
  handlers_.emplace_back(std::move(event), std::move(h));
  return *this;
}

// The pointer leads into the handler list, so a later add may leave it dangling.
const LifeCycle::Handler* LifeCycle::find(std::string_view event) const {
  for (const auto& [name, declared] : handlers_)
    if (name == event) return &declared;
  return nullptr;
}

LifeCycle& LifeCycle::unexpected(FeatureLayer& layer, std::string prefix) {
  // Holds the layer by reference; the layer must outlive this object.
  unexpected_ = [&layer, prefix = std::move(prefix)](const std::string& event) { layer.log(prefix + event); };
  return *this;
}

void LifeCycle::handle(FeatureLayer& layer, std::string_view page, const std::string& event,
                       host::PageContainer& c) const {
  if (const Handler* h = find(event)) return (*h)(c, event);
  unhandled(layer, page, event);
}

void LifeCycle::unhandled(FeatureLayer& layer, std::string_view page, const std::string& event) const {
  if (unexpected_) return unexpected_(event);
  if (!hostPageEvent(event)) logUnexpected(layer, page, event);
}

bool hostPageEvent(std::string_view event) {
  // Asked on every frame of a page that takes no tick: looked up without
  // building a string.
  static const StringSet kEvents = [] {
    // Filled once, on the first call; names added to the common map after that are not seen.
    StringSet events;
    for (const auto& [name, handler] : CommonPage::commonHandlerMap()) events.insert(name);
    return events;
  }();
  return kEvents.find(event) != kEvents.end();
}

void logUnexpected(FeatureLayer& layer, std::string_view page, std::string_view event) {
  std::string line = "error===>unExpected event Name : ";
  line += page;
  line += "->";
  line += event;
  layer.log(line);
}

}  // namespace fl
