#pragma once
// The device's local clock broken into calendar fields, for features that go
// by the player's own hours and days rather than the server's.
namespace host {

struct LocalClockFields {
  int hour = 0;        // 0 to 23
  int minute = 0;      // 0 to 59, within the hour
  int dayOfMonth = 1;  // 1 to 31
  int second = 0;      // 0 to 59, within the minute
};

class DeviceClock {
 public:
  virtual ~DeviceClock() = default;
  virtual LocalClockFields now() const = 0;
};

}  // namespace host
