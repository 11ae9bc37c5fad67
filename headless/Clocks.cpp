#include "headless/Clocks.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "headless/Impl.h"

namespace headless {

// A due time this close to the end of a step counts as reached (as for the
// nodes' actions).
constexpr double kReached = 1e-9;
// The longest advance the host plays: a year of days, well past any
// countdown or cool-down a page runs.
constexpr double kLongestAdvance = 366.0 * 24 * 60 * 60;

double HClocks::getTimeLeft(const std::string& key) const {
  auto it = timers_.find(key);
  return it == timers_.end() ? 0 : it->second - deviceTime_;
}

int HClocks::scheduleScriptFunc(Func f, double interval, bool paused) {
  int id = nextEntry_++;
  scheduled_[id] = Entry{std::move(f), interval, paused, 0, host_.visits.acting()};
  return id;
}

void HClocks::runScheduled(double dt, bool frame) {
  if (scheduled_.empty()) return;
  std::vector<int> ids;
  for (auto& [id, e] : scheduled_) ids.push_back(id);
  for (int id : ids) {
    auto it = scheduled_.find(id);
    if (it == scheduled_.end() || it->second.paused) continue;
    Entry& e = it->second;
    if (e.interval <= 0) {
      // Every frame, and every step of the clock that moves it.
      if (frame || dt > 0) {
        auto f = e.f;
        HVisits::Acting acting(host_.visits, e.madeBy, "schedule", id);
        f(dt);
      }
      continue;
    }
    e.acc += dt;
    if (e.acc < e.interval - kReached) continue;
    // One call a step: the clock stops at every due time, so a missed
    // interval is the next step's.
    e.acc = std::max(0.0, e.acc - e.interval);
    auto f = e.f;
    double interval = e.interval;
    HVisits::Acting acting(host_.visits, e.madeBy, "schedule", id);
    f(interval);
  }
}

void HClocks::collectMadeBy(const Visit& visit, std::vector<std::string>& into) const {
  for (const auto& [id, e] : scheduled_)
    if (e.madeBy.get() == &visit) into.push_back("schedule " + std::to_string(id));
}

double HClocks::timeToNextDue(bool skipDueNow) const {
  double soonest = std::numeric_limits<double>::infinity();
  for (const auto& [id, e] : scheduled_) {
    if (e.paused || e.interval <= 0) continue;
    const double t = std::max(0.0, e.interval - e.acc);
    if (!(skipDueNow && t <= kReached / 2)) soonest = std::min(soonest, t);
  }
  return std::min(soonest, host_.actions.timeToNextDue(skipDueNow, kReached / 2));
}

void HClocks::frame(double dt) {
  HeadlessHostImpl::Scope scope(host_);
  frameTime_ = dt;
  if (host_.runtime) host_.runtime->callGlobal(kUpdateHook, {});
  for (auto& c : host_.pages.shownPages())
    if (c->live) c->fire("luaExecute");
  runScheduled(0, true);
  host_.actions.step(0);
}

void HClocks::advance(double seconds) {
  if (!(seconds > 0)) seconds = 0;
  // Every second of an advance is stepped, so a length no run needs would
  // hold the driver for hours (2^31 s some twenty minutes) or for ever
  // (past 2^53 s a step no longer moves the sum): it is refused whole.
  if (seconds > kLongestAdvance) {
    host_.log("HeadlessHost: advance of " + fl::numberToText(seconds) + " s refused: the longest is " +
              fl::numberToText(kLongestAdvance) + " s (366 days); the clocks stay where they are");
    return;
  }
  // The clocks stop at every moment something comes due (a scheduled
  // function, an action's part, a move's end), so that what runs there runs
  // at its own time and what it begins starts from it. Between those
  // moments they move at most a second at a time, as frames pass for the
  // functions that run every frame. The clocks are set from where they
  // started, so that many short steps leave them where one long one would.
  // Each step is a scope of its own: what its functions post is handled at
  // its moment, before the clock moves on.
  const double server = serverTime_, device = deviceTime_, total = totalTime_;
  constexpr double kLongestStep = 1.0;
  // Things that come due at one moment and make more due at that moment
  // (an instant that starts an instant) get this many turns before the
  // clock moves on.
  constexpr int kTurnsAtOneMoment = 1000;
  double moved = 0;
  int turns = 0;
  while (true) {
    const bool stuck = turns >= kTurnsAtOneMoment;
    const double due = timeToNextDue(stuck);
    double step = 0;
    // Due now: begun and not started, or a hair short of its time.
    if (stuck || due > kReached / 2) {
      const double left = seconds - moved;
      if (left <= 0) break;
      step = std::min({due, left, kLongestStep});
      moved = step == left ? seconds : moved + step;
      turns = 0;
    } else if (++turns == kTurnsAtOneMoment) {
      host_.log("HeadlessHost: " + std::to_string(kTurnsAtOneMoment) +
                " turns of actions and scheduled functions at one moment; the clock moves on");
    }
    serverTime_ = server + moved;
    deviceTime_ = device + moved;
    totalTime_ = total + moved;
    HeadlessHostImpl::Scope scope(host_);
    runScheduled(step, false);
    host_.actions.step(step);
  }
  frame(seconds);
}

// --- the driver's side

host::TimeCalculator& HeadlessHost::timers() { return impl_->clocks; }
host::GamePrecedure& HeadlessHost::gamePrecedure() { return impl_->clocks; }
host::Scheduler& HeadlessHost::scheduler() { return impl_->clocks; }

void HeadlessHost::setTime(std::int64_t t) { impl_->clocks.setTime(t); }

void HeadlessHost::tick(int frames) {
  for (int i = 0; i < frames; ++i) impl_->clocks.frame(0);
}
void HeadlessHost::advance(double seconds) { impl_->clocks.advance(seconds); }
void HeadlessHost::inOneFrame(const std::function<void()>& f) {
  HeadlessHostImpl::Scope scope(*impl_);
  f();
}

}  // namespace headless
