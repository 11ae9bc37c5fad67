#pragma once
// The headless host's social services and device clock: every call is logged
// with its arguments; the chat app is installed unless a test says not.
#include <set>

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

 private:
  HeadlessHostImpl& host_;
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
