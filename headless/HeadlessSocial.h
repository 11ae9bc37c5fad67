#pragma once
// The headless host's social services and device clock: every call is logged
// with its arguments; the chat app is installed unless a test says not.
#include <memory>
#include <set>
#include <vector>

#include "host/DeviceClock.h"
#include "host/Social.h"

namespace headless {

class HeadlessHostImpl;

class HSocial final : public host::Social {
 public:
  explicit HSocial(HeadlessHostImpl& host) : host_(host) {}
  bool WeChatIsInstalled() const override;
  void weChatShareFriends(const std::string& text) override;
  void WeChatInstall() override;
  void setShareWeChatCallBackEnabled() override;
  void setShareWeChatCallBackDisabled() override;
  void registerLibOS(host::PageContainer& container) override;
  void removeLibOS(host::PageContainer& container) override;
  void registerLibPlatform(host::PageContainer& container) override;
  void removeLibPlatform(host::PageContainer& container) override;
  bool getShareEngineMessageResult(const host::PageContainer& container) const override;
  void showWXChat() override;
  void showEscortFriendsPage() override;

  bool chatAppInstalled = true;
  // Whether the container is connected to libOS (registerLibOS and not
  // removeLibOS since), which is how a device's text input reaches it.
  bool connected(const host::PageContainer& container) const;

 private:
  HeadlessHostImpl& host_;
  std::vector<std::weak_ptr<host::PageContainer>> connected_;
};

// The device clock in UTC, so that scenarios read the hours they set.
class HDeviceClock final : public host::DeviceClock {
 public:
  explicit HDeviceClock(HeadlessHostImpl& host) : host_(host) {}
  host::LocalClockFields now() const override;

 private:
  HeadlessHostImpl& host_;
};

}  // namespace headless
