#include "framework/runtime/Notification.h"

#include "framework/common/LuaCompat.h"

#include <algorithm>

namespace fl {

void GameNotification::onReceivePacket(const Notification_pb::OPNotificationRet& message) {
  host::TimeCalculator& timers = layer_.host().timers();
  for (const auto& event : message.events()) {
    const std::string& key = event.notifykey();
    if (std::find(serverKeys_.begin(), serverKeys_.end(), key) == serverKeys_.end()) serverKeys_.push_back(key);
    // The newest push for a key wins.
    timers.createTimeCalcultor(timerKey(key), event.seconds());
  }
}

void GameNotification::notifyEnterBackGround() {
  host::Host& host = layer_.host();
  for (const std::string& key : serverKeys_) {
    const double left = host.timers().getTimeLeft(timerKey(key));
    if (left <= 0) {
      host.timers().removeTimeCalcultor(timerKey(key));
      continue;
    }
    // Switched off: keep counting, so a later background entry can still schedule it.
    if (host.settings().getSetting(settingKey(key)) != "1") continue;
    host.os().addNotification(host.language().getString(languageKey(key)), toIntegerClamped<std::int64_t>(left), false);
    host.timers().removeTimeCalcultor(timerKey(key));
  }
}

}  // namespace fl
