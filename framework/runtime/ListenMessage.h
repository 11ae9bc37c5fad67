#pragma once
// The global listener on the host's message bus: turns a change to one of six
// activity pages into a change to the activity hub, passes alliance
// contribution updates on to the alliance state, and clears a board key when
// a host page closes.
#include <map>
#include <string>

#include "framework/FeatureLayer.h"
#include "framework/runtime/Guard.h"

namespace fl {

class ListenMessage final : public Module {
 public:
  static constexpr const char* kName = "ListenMessage";

  // Page name to the activity type the hub shows.
  static const std::map<std::string, int>& activityRedirects();

  explicit ListenMessage(FeatureLayer& layer);

 private:
  void onMessage(const host::GameMessage& message);

  FeatureLayer& layer_;
  Guard guard_;
};

}  // namespace fl
