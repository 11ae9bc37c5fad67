/*
 * Reads and writes the player's silver as decimal text held in the player data. The difference is
 * worked out in 64-bit integers, while the affordability check compares digit strings and so has
 * no upper limit. The two also read text differently: the check accepts outer blanks and a plus
 * sign, the difference counts such text as zero.
 */
#include "headless/ScriptMath.h"

#include <algorithm>
#include <charconv>

#include "base/Numbers.h"
#include "headless/Impl.h"

namespace headless {

namespace {
// Overflow sets an error code too, so a number beyond 64 bits also gives 0, as do "12a" and empty
// text.
std::int64_t parseSilver(const std::string& text) {
  std::int64_t n = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, n);
  // Anything but a whole decimal number reads as no silver.
  return ec == std::errc() && ptr == end ? n : 0;
}
}  // namespace

void HScriptMath::modifySilverCoins(const std::string& total) {
  data_.touchData("silver");
  data_.basicUnjournalled().set_silvercoins(total);
}

std::string HScriptMath::getSilverCoins() const { return data_.basicUnjournalled().silvercoins(); }

std::string HScriptMath::getDifferenceToSilverCoins(const std::string& total) const {
  return std::to_string(fl::saturatedSub(parseSilver(total), parseSilver(data_.basicUnjournalled().silvercoins())));
}

bool HScriptMath::compaerSilverCoinsOrEquals(const std::string& amount) const {
  // Decimal texts of any length; an amount that is no number is never affordable.
  struct Big {
    bool ok = false, negative = false;
    std::string digits;
  };
  auto parse = [](std::string s) {
    Big b;
    // For text of blanks alone the search returns npos; the min turns that into erasing the whole
    // string.
    s.erase(0, std::min(s.find_first_not_of(" \t"), s.size()));
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
      b.negative = s[0] == '-';
      s.erase(0, 1);
    }
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) return b;
    // Stops one short of the end so that "000" becomes "0" and not empty; "007" becomes "7".
    s.erase(0, std::min(s.find_first_not_of('0'), s.size() - 1));
    b.ok = true;
    // "-0" must count as plain zero, or the sign test below would rank it under "0".
    b.negative = b.negative && s != "0";
    b.digits = s;
    return b;
  };
  auto compareAbs = [](const std::string& a, const std::string& b) {
    // Leading zeros are gone by now, so more digits means a larger number: "1000" beats "999"
    // although it sorts lower as text.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b) < 0 ? -1 : a.compare(b) > 0 ? 1 : 0;
  };
  Big have = parse(data_.basicUnjournalled().silvercoins()), want = parse(amount);
  if (!want.ok) return false;
  // Unreadable or empty held silver counts as zero, which still affords an amount of 0.
  if (!have.ok) have = Big{true, false, "0"};
  if (have.negative != want.negative) return want.negative;
  int c = compareAbs(have.digits, want.digits);
  // Between two negatives the smaller magnitude is the larger value: holding -3 covers -5.
  return have.negative ? c <= 0 : c >= 0;
}

void HScriptMath::setSwallowsTouches(host::Node* node) {
  // A null node, or one that is not an HNode, is ignored.
  if (auto* h = dynamic_cast<HNode*>(node)) h->swallowsTouches = true;
}

void HScriptMath::showTeamBattleView(std::int64_t playerId, int mode, bool flag) {
  host_.log("ScriptMathToLua showTeamBattleView " + std::to_string(playerId) + " " + std::to_string(mode) + " " +
            (flag ? "true" : "false"));
}

host::ScriptMathToLua& HeadlessHost::scriptMath() { return impl_->scriptMath; }

}  // namespace headless
