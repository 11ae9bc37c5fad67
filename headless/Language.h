#pragma once
// The host's texts: the language strings by key, and its conversions and
// arithmetic of text (numbers as text, colours, lines cut by characters,
// dates and durations).
#include <cstdint>
#include <map>
#include <string>

#include "host/Services.h"

namespace headless {

class HHostileData;

class HLanguage final : public host::Language, public host::StringConverter, public host::GameMaths {
 public:
  explicit HLanguage(const HHostileData& hostile) : hostile_(hostile) {}

  // Language
  std::string getString(const std::string& key) const override;
  bool hasString(const std::string& key) const override;
  // StringConverter
  std::string toString(double n) const override;
  double parseInt(const std::string& s) const override;
  host::Color3B parseColor3B(const std::string& s) const override;
  // GameMaths
  std::string stringAutoReturnForLua(const std::string& text, int width, int mode) const override;
  int calculateStringCharacters(const std::string& text) const override;
  std::string getStringSubCharacters(const std::string& text, int from, int count) const override;
  std::string formatTimeToDate(std::int64_t seconds) const override;
  std::string formatSecondsToTime(std::int64_t seconds) const override;

  void setString(const std::string& key, const std::string& text) { strings_[key] = text; }

 private:
  const HHostileData& hostile_;
  std::map<std::string, std::string> strings_;
};

}  // namespace headless
