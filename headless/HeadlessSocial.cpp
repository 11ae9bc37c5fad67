/*
 * Records social calls in the host's log and answers those that return something from state a test
 * can set. Registering with libOS also keeps a weak reference to the container, which connected
 * looks up and removal erases; libPlatform registration is only logged. The device clock turns the
 * host's clock value into calendar fields.
 */
#include "headless/HeadlessSocial.h"

#include <algorithm>
#include <ctime>

#include "headless/Impl.h"

namespace headless {

namespace {
std::string nameOf(const HeadlessHostImpl& h, const host::PageContainer& c) { return h.describe(&c); }
}  // namespace

bool HSocial::WeChatIsInstalled() const {
  host_.log(std::string("libOS WeChatIsInstalled ") + (chatAppInstalled ? "true" : "false"));
  return chatAppInstalled;
}
void HSocial::weChatShareFriends(const std::string& text) { host_.log("libOS weChatShareFriends " + text); }
void HSocial::WeChatInstall() { host_.log("libOS WeChatInstall"); }
void HSocial::setShareWeChatCallBackEnabled() { host_.log("libOS setShareWeChatCallBackEnabled"); }
void HSocial::setShareWeChatCallBackDisabled() { host_.log("libOS setShareWeChatCallBackDisabled"); }
void HSocial::registerLibOS(host::PageContainer& c) {
  host_.log("registerLibOS " + nameOf(host_, c));
  std::erase_if(connected_, [](const auto& w) { return w.expired(); });
  // A repeated registration is logged but adds no second entry.
  if (connected(c)) return;
  if (auto* h = dynamic_cast<HContainer*>(&c)) connected_.push_back(h->weak_from_this());
}
void HSocial::removeLibOS(host::PageContainer& c) {
  host_.log("removeLibOS " + nameOf(host_, c));
  std::erase_if(connected_, [&c](const auto& w) {
    auto held = w.lock();
    return !held || held.get() == &c;
  });
}
bool HSocial::connected(const host::PageContainer& c) const {
  // Locking before comparing keeps an expired entry from matching a new container at the same
  // address.
  return std::any_of(connected_.begin(), connected_.end(), [&c](const auto& w) {
    auto held = w.lock();
    return held && held.get() == &c;
  });
}
void HSocial::registerLibPlatform(host::PageContainer& c) { host_.log("registerLibPlatform " + nameOf(host_, c)); }
void HSocial::removeLibPlatform(host::PageContainer& c) { host_.log("removeLibPlatform " + nameOf(host_, c)); }

bool HSocial::getShareEngineMessageResult(const host::PageContainer& c) const {
  // The share command's result: "true", "1" or "success" went through.
  const host::Value result = c.getField("shareResult");
  const std::string& r = result.asString();
  // The match is exact: an empty result, or True with a capital, counts as not shared.
  const bool ok = r == "true" || r == "1" || r == "success";
  host_.log(std::string("getShareEngineMessageResult ") + (ok ? "true" : "false"));
  return ok;
}

void HSocial::showWXChat() { host_.log("ScriptMathToLua showWXChat"); }
void HSocial::showEscortFriendsPage() { host_.log("FriendsPage showEscortFriendsPage"); }

host::LocalClockFields HDeviceClock::now() const {
  const std::time_t t = static_cast<std::time_t>(host_.clocks.getLocalTime());
  std::tm parts{};
  // Gives UTC whatever the machine's time zone: 90061 seconds becomes hour 1, minute 1, day 2,
  // second 1, the order returned below.
  gmtime_r(&t, &parts);
  return {parts.tm_hour, parts.tm_min, parts.tm_mday, parts.tm_sec};
}

}  // namespace headless
