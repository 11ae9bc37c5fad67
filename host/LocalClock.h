#pragma once
// The device's calendar: the local date of a time, in the device's time zone.
#include <cstdint>

namespace host {

struct LocalDate {
  int year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to 31
};

class LocalClock {
 public:
  virtual ~LocalClock() = default;
  // The local date of a time given in seconds since 1970 (UTC).
  virtual LocalDate localDate(std::int64_t seconds) const = 0;
};

}  // namespace host
