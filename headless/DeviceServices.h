/*
 * Groups the device's services and the tutorial guide in one object, reached through two
 * interfaces that share its state. It borrows the host by reference, so the host must outlive it.
 */
#pragma once
// The device's services: notifications, analytics, the text input box,
// sharing, links, and the tutorial guide.
#include <cstdint>
#include <memory>
#include <string>

#include "host/Services.h"

namespace headless {

class HeadlessHostImpl;
class HContainer;

class HDeviceServices final : public host::libOS, public host::GuideManager {
 public:
  explicit HDeviceServices(HeadlessHostImpl& host) : host_(host) {}

  // libOS
  void addNotification(const std::string& text, std::int64_t seconds, bool repeat) override;
  void clearNotification() override;
  void analyticsLogEvent(const std::string& event) override;
  void showInputbox(host::PageContainer& c, int maxLength, const std::string& initial) override;
  void share(host::PageContainer& c, const std::string& channel, const std::string& text) override;
  void openURL(const std::string& url) override;
  // GuideManager
  void beginGuide(int id) override;
  void endGuide(int id) override;
  bool isInGuide() const override { return guideActive_; }

 private:
  HeadlessHostImpl& host_;
  // Weak, so remembering a container here does not keep it alive; lock it and check the result
  // before use.
  std::weak_ptr<HContainer> inputTarget_;
  // The one value isInGuide answers from; it holds no guide id.
  bool guideActive_ = false;
};

}  // namespace headless
