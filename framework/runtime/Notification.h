#pragma once
// Local notifications: the server announces per key in how many seconds
// something will be ready; the keys count down on host timers and, when the
// application goes to the background, each key still counting that the
// player has switched on becomes one local notification.
#include <string>
#include <vector>

#include "Notification_pb.pb.h"
#include "framework/FeatureLayer.h"

namespace fl {

class GameNotification final : public Module {
 public:
  static constexpr const char* kName = "Notification";

  explicit GameNotification(FeatureLayer& layer) : layer_(layer) {}

  // The server's notification timers (opcode 1514).
  void onReceivePacket(const Notification_pb::OPNotificationRet& message);
  void notifyEnterBackGround();

  // Every key received since start-up, in order of first arrival.
  const std::vector<std::string>& serverKeys() const { return serverKeys_; }

  static std::string timerKey(const std::string& key) { return "NotificationTime" + key; }
  static std::string settingKey(const std::string& key) { return "Notification_" + key + "Stats"; }
  static std::string languageKey(const std::string& key) { return "@Notification_" + key; }

 private:
  FeatureLayer& layer_;
  std::vector<std::string> serverKeys_;
};

}  // namespace fl
