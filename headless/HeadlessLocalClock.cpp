#include "headless/HeadlessLocalClock.h"

namespace headless {

namespace {

// Floor division, so that times before 1970 fall on the day before.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

host::LocalDate HLocalClock::localDate(std::int64_t seconds) const {
  // Days since 1970 to a proleptic Gregorian date (H. Hinnant's civil_from_days).
  const std::int64_t days = floorDiv(seconds + offset_, 86400) + 719468;
  const std::int64_t era = floorDiv(days, 146097);
  const std::int64_t doe = days - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
  const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
  const std::int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
  return host::LocalDate{static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
}

}  // namespace headless
