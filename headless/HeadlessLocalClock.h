#pragma once
// The headless device's calendar: UTC, unless a scenario or test sets the
// device's offset from UTC.
#include <cstdint>

#include "host/LocalClock.h"

namespace headless {

class HLocalClock final : public host::LocalClock {
 public:
  // Seconds east of UTC (negative west of it).
  void setUtcOffset(std::int64_t seconds) { offset_ = seconds; }
  host::LocalDate localDate(std::int64_t seconds) const override;

 private:
  std::int64_t offset_ = 0;
};

}  // namespace headless
