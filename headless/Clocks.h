#pragma once
// The host's clocks and what runs on them: the server, device and running
// clocks, the named countdowns, the scheduled functions and the frames. They
// move only when the driver advances them.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/Numbers.h"
#include "headless/Visits.h"
#include "host/Services.h"

namespace headless {

class HeadlessHostImpl;

class HClocks final : public host::TimeCalculator, public host::GamePrecedure, public host::Scheduler {
 public:
  explicit HClocks(HeadlessHostImpl& host) : host_(host) {}

  // TimeCalculator
  void createTimeCalcultor(const std::string& key, double seconds) override { timers_[key] = deviceTime_ + seconds; }
  bool hasKey(const std::string& key) const override { return timers_.count(key) != 0; }
  double getTimeLeft(const std::string& key) const override;
  void removeTimeCalcultor(const std::string& key) override { timers_.erase(key); }
  // GamePrecedure
  // A clock set at the end of the 64-bit range reads as that end.
  std::int64_t getServerTime() const override { return fl::toIntegerClamped<std::int64_t>(serverTime_); }
  double getFrameTime() const override { return frameTime_; }
  double getTotalTime() const override { return totalTime_; }
  std::int64_t getLocalTime() const override { return fl::toIntegerClamped<std::int64_t>(deviceTime_); }
  // Scheduler
  int scheduleScriptFunc(Func f, double interval, bool paused) override;
  void unscheduleScriptEntry(int id) override { scheduled_.erase(id); }

  void frame(double dt);
  void advance(double seconds);
  void setTime(std::int64_t t) { serverTime_ = deviceTime_ = static_cast<double>(t); }
  // The scheduled functions the visit made that are still scheduled.
  void collectMadeBy(const Visit& visit, std::vector<std::string>& into) const;

 private:
  // Scheduled functions due after dt more seconds; those that run every
  // frame run when the step moves the clock or is a frame.
  void runScheduled(double dt, bool frame);
  // Seconds until the next scheduled function or action comes due;
  // skipDueNow leaves out what is due already.
  double timeToNextDue(bool skipDueNow) const;

  HeadlessHostImpl& host_;
  // Named once: the per-frame call should not build its name every frame.
  const std::string kUpdateHook = "GamePrecedure_update";
  // Named countdowns by when they end. They run nothing of their own, and
  // many outlive the page that starts them (an activity's end, a cool-down),
  // so no visit answers for them.
  std::map<std::string, double> timers_;
  double serverTime_ = 0, deviceTime_ = 0, frameTime_ = 0;
  // Moves only with advance, as the running clock of the host.
  double totalTime_ = 0;
  struct Entry {
    Func f;
    double interval;
    bool paused;
    double acc;
    VisitRef madeBy;
  };
  std::map<int, Entry> scheduled_;
  int nextEntry_ = 1;
};

}  // namespace headless
