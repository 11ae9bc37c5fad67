#pragma once
// The host's settings (read only, by key) and the device's user defaults,
// whose writes can be made to fail as on a full device.
#include <map>
#include <optional>
#include <string>

#include "host/Services.h"

namespace headless {

class HHostileData;

class HSettings final : public host::VaribleManager, public host::UserDefaults {
 public:
  HSettings(const HHostileData& hostile, host::Log& log) : hostile_(hostile), log_(log) {}

  // VaribleManager
  std::optional<std::string> find(const std::string& key) const override;
  // UserDefaults
  std::optional<std::string> get(const std::string& key) const override;
  void set(const std::string& key, const std::string& value) override {
    if (userDefaultWritesFail) return log_.log("UserDefaults write of " + key + " failed");
    userDefaults_[key] = value;
  }
  void flush() override { log_.log("UserDefaults flush"); }

  void setSetting(const std::string& key, const std::string& value) { settings_[key] = value; }
  // The driver's write, which always takes.
  void setUserDefault(const std::string& key, const std::string& value) { userDefaults_[key] = value; }
  bool userDefaultWritesFail = false;

 private:
  const HHostileData& hostile_;
  host::Log& log_;
  std::map<std::string, std::string> settings_, userDefaults_;
};

}  // namespace headless
