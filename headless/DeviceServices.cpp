/*
 * Turns device and guide calls into recordings or log lines, so a driver can see what pages asked
 * for. Besides these, it keeps the container that last asked for input and whether a guide is
 * active.
 */
#include "headless/DeviceServices.h"

#include "headless/Impl.h"

namespace headless {

void HDeviceServices::addNotification(const std::string& text, std::int64_t seconds, bool repeat) {
  host_.rec.add(host_.rec.notifications, Recording::Kind::Notification, Notification{text, seconds, repeat});
}

void HDeviceServices::clearNotification() { host_.log("libOS clearNotification"); }

void HDeviceServices::analyticsLogEvent(const std::string& event) {
  host_.rec.add(host_.rec.analytics, Recording::Kind::Analytics, event);
}

void HDeviceServices::showInputbox(host::PageContainer& c, int, const std::string&) {
  // The target is held weakly, so an open input box does not keep its page alive. A container that
  // is not an HContainer leaves the earlier target in place.
  if (auto* hc = dynamic_cast<HContainer*>(&c)) inputTarget_ = hc->weak_from_this();
}

void HDeviceServices::share(host::PageContainer& c, const std::string& channel, const std::string& text) {
  host_.log("libOS share " + channel + " " + text + " from " + c.pageName());
}

void HDeviceServices::openURL(const std::string& url) { host_.log("libOS openURL " + url); }

void HDeviceServices::beginGuide(int id) {
  guideActive_ = true;
  host_.rec.add(host_.rec.guides, Recording::Kind::Guide, GuideCall{true, id});
}

void HDeviceServices::endGuide(int id) {
  // One flag serves every id: ending a guide clears it whichever id began last.
  guideActive_ = false;
  host_.rec.add(host_.rec.guides, Recording::Kind::Guide, GuideCall{false, id});
}

host::libOS& HeadlessHost::os() { return impl_->device; }
host::GuideManager& HeadlessHost::guides() { return impl_->device; }

}  // namespace headless
