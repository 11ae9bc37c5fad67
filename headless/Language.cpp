/*
 * Looks up language strings by key and does the host's text work: numbers and colours, cutting by
 * characters, dates and durations. A single HLanguage object answers for the three interfaces that
 * HeadlessHost hands out, and setLanguage fills its string table. The character methods all go
 * through codePoints, so they agree on what counts as one character.
 */
#include "headless/Language.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

#include "headless/Impl.h"

namespace headless {

std::string HLanguage::getString(const std::string& key) const {
  if (hostile_) return hostile_.value("language " + key);
  auto it = strings_.find(key);
  // A missing key comes back as its own text, so only hasString tells a miss from a hit.
  return it == strings_.end() ? key : it->second;
}

bool HLanguage::hasString(const std::string& key) const { return hostile_ || strings_.count(key) != 0; }

// --- numbers and colours as text

std::string HLanguage::toString(double n) const {
  // Whole numbers print without point or exponent, 3.0 as "3". The 1e18 bound keeps the cast
  // inside long long's range.
  if (std::isfinite(n) && n == std::floor(n) && std::fabs(n) < 1e18) return std::to_string(static_cast<long long>(n));
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14g", n);
  return buf;
}

double HLanguage::parseInt(const std::string& s) const {
  try {
    std::size_t used = 0;
    // Reads the leading number and ignores what follows: "12abc" gives 12. Text without a number,
    // or one out of range, throws and ends as 0.
    long long v = std::stoll(s, &used);
    return static_cast<double>(v);
  } catch (...) {
    return 0;
  }
}

host::Color3B HLanguage::parseColor3B(const std::string& s) const {
  int r = 0, g = 0, b = 0;
  char tail = 0;
  // The extra %c catches trailing text: "1,2,3" converts three items and passes, "1,2,3x" converts
  // four and gives the default colour.
  if (std::sscanf(s.c_str(), "%d,%d,%d%c", &r, &g, &b, &tail) == 3 && r >= 0 && r <= 255 && g >= 0 && g <= 255 &&
      b >= 0 && b <= 255)
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)};
  return {};
}

// --- text by characters, dates and durations

namespace {
// Splits UTF-8 into code points (a malformed byte counts as one).
std::vector<std::string> codePoints(const std::string& s) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length: 0xE4 >> 4 is 14, so three bytes.
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    // A sequence cut off by the end of the text counts as one byte, which keeps the loop below
    // within bounds.
    if (i + n > s.size()) n = 1;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) { n = 1; break; }
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}
}  // namespace

std::string HLanguage::stringAutoReturnForLua(const std::string& text, int width, int) const {
  if (width <= 0) return text;
  std::string out;
  int col = 0;
  auto cps = codePoints(text);
  for (std::size_t i = 0; i < cps.size(); ++i) {
    if (cps[i] == "\n") {
      out += "\n";
      col = 0;
      continue;
    }
    // The break waits for a further character, so "abcd" at width 2 gives "ab\ncd" with no newline
    // at the end.
    if (col == width) {
      out += "\n";
      col = 0;
    }
    out += cps[i];
    ++col;
  }
  return out;
}

int HLanguage::calculateStringCharacters(const std::string& text) const {
  return static_cast<int>(codePoints(text).size());
}

std::string HLanguage::getStringSubCharacters(const std::string& text, int from, int count) const {
  auto cps = codePoints(text);
  std::string out;
  // The count is not shortened: from -2 with count 3 gives the first three characters.
  if (from < 0) from = 0;
  for (int i = from; i < static_cast<int>(cps.size()) && i < from + count; ++i) out += cps[static_cast<std::size_t>(i)];
  return out;
}

std::string HLanguage::formatTimeToDate(std::int64_t seconds) const {
  std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  // UTC, so the result does not depend on the machine's time zone.
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

std::string HLanguage::formatSecondsToTime(std::int64_t seconds) const {
  if (seconds < 0) seconds = 0;
  char buf[48];
  // Hours do not wrap into days: 90061 gives "25:01:01".
  std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return buf;
}

// --- the driver's side

host::Language& HeadlessHost::language() { return impl_->language; }
host::StringConverter& HeadlessHost::strings() { return impl_->language; }
host::GameMaths& HeadlessHost::maths() { return impl_->language; }
void HeadlessHost::setLanguage(const std::string& k, const std::string& t) { impl_->language.setString(k, t); }

}  // namespace headless
