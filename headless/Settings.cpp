/*
 * Looks up settings and user defaults in two separate maps and forwards the host's calls to them.
 * A missing key gives nullopt, which differs from a key stored with empty text.
 */
#include "headless/Settings.h"

#include "headless/Impl.h"

namespace headless {

std::optional<std::string> HSettings::find(const std::string& key) const {
  // While hostile data is on, stored settings are not consulted; user defaults are unaffected.
  if (hostile_) return hostile_.value("setting " + key);
  auto it = settings_.find(key);
  if (it == settings_.end()) return std::nullopt;
  return it->second;
}

std::optional<std::string> HSettings::get(const std::string& key) const {
  auto it = userDefaults_.find(key);
  if (it == userDefaults_.end()) return std::nullopt;
  return it->second;
}

host::VaribleManager& HeadlessHost::settings() { return impl_->settings; }
host::UserDefaults& HeadlessHost::userDefaults() { return impl_->settings; }

void HeadlessHost::setSetting(const std::string& k, const std::string& v) { impl_->settings.setSetting(k, v); }
void HeadlessHost::setUserDefault(const std::string& k, const std::string& v) { impl_->settings.setUserDefault(k, v); }
std::optional<std::string> HeadlessHost::userDefault(const std::string& k) const { return impl_->settings.get(k); }
// Affects only later writes through set(); values already stored still read back.
void HeadlessHost::failUserDefaultWrites(bool fail) { impl_->settings.userDefaultWritesFail = fail; }

}  // namespace headless
