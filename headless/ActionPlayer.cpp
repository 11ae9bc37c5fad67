#include "headless/ActionPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "base/Numbers.h"
#include "headless/Impl.h"

namespace headless {

// --- the watched nodes

void HActionPlayer::watch(const std::shared_ptr<HNode>& n) {
  for (const auto& w : animated_)
    if (w.lock() == n) return;
  animated_.push_back(n);
}

void HActionPlayer::step(double dt) {
  if (animated_.empty()) return;
  auto nodes = animated_;
  for (auto& w : nodes)
    if (auto n = w.lock()) n->stepActions(dt);
  std::erase_if(animated_, [](auto& w) {
    auto n = w.lock();
    return !n || n->numberOfRunningActions() == 0;
  });
  // A node listed twice steps twice: keep one entry per node.
  std::vector<std::weak_ptr<HNode>> unique;
  for (auto& w : animated_) {
    auto n = w.lock();
    bool seen = std::any_of(unique.begin(), unique.end(), [&](auto& u) { return u.lock() == n; });
    if (!seen) unique.push_back(w);
  }
  animated_ = std::move(unique);
}

double HActionPlayer::timeToNextDue(bool skipDueNow, double dueNow) const {
  double soonest = std::numeric_limits<double>::infinity();
  for (const auto& w : animated_)
    if (auto n = w.lock()) {
      const double t = n->timeToNextBoundary();
      if (!(skipDueNow && t <= dueNow)) soonest = std::min(soonest, t);
    }
  return soonest;
}

// --- what one node runs

namespace {
struct StartValues {
  host::Point position;
  float scaleX = 1, scaleY = 1, value = 0;
};
}  // namespace

struct RunningAction {
  host::Action action;
  double elapsed = -1;  // negative: not started, so it starts at the next step whatever that step's length
  bool cancelled = false;
  std::map<const host::Action*, StartValues> starts;
  // The visit that began it: its callbacks are that visit's doing.
  VisitRef madeBy;
  HVisits* visits = nullptr;
};

namespace {

void forget(const host::Action& a, RunningAction& ra) {
  ra.starts.erase(&a);
  for (const auto& c : a.children) forget(c, ra);
}

void applyTimed(HNode& n, const host::Action& a, RunningAction& ra, double to) {
  using K = host::Action::Kind;
  auto [it, fresh] = ra.starts.try_emplace(&a);
  StartValues& st = it->second;
  if (fresh) {
    st.position = n.getPosition();
    st.scaleX = n.getScaleX();
    st.scaleY = n.getScaleY();
    st.value = a.kind == K::FadeTo ? static_cast<float>(n.getOpacity()) : n.getRotation();
  }
  double t = a.duration <= 0 ? 1.0 : std::clamp(to / a.duration, 0.0, 1.0);
  auto lerp = [t](float from, float target) { return static_cast<float>(from + (target - from) * t); };
  switch (a.kind) {
    case K::MoveTo: n.setPosition({lerp(st.position.x, a.point.x), lerp(st.position.y, a.point.y)}); break;
    case K::MoveBy:
      n.setPosition({lerp(st.position.x, st.position.x + a.point.x), lerp(st.position.y, st.position.y + a.point.y)});
      break;
    case K::ScaleTo: n.setScaleX(lerp(st.scaleX, a.scaleX)); n.setScaleY(lerp(st.scaleY, a.scaleY)); break;
    case K::FadeTo: n.setOpacity(static_cast<int>(std::lround(lerp(st.value, a.value)))); break;
    case K::RotateTo: n.setRotation(lerp(st.value, a.value)); break;
    case K::RotateBy: n.setRotation(lerp(st.value, st.value + a.value)); break;
    case K::JumpBy: {
      // The engine's arc: each jump rises and falls once, on top of an even move.
      const int jumps = std::max(1, a.times);
      const double frac = std::fmod(t * jumps, 1.0);
      const double lift = t >= 1.0 ? 0.0 : a.value * 4 * frac * (1 - frac);
      n.setPosition({lerp(st.position.x, st.position.x + a.point.x),
                     static_cast<float>(st.position.y + a.point.y * t + lift)});
      break;
    }
    default: break;
  }
}

// A moment this close after the end of a step counts as reached by it, so
// that a sum of durations that floating point puts a hair past the step runs
// in it. Every test of "reached" below allows the same margin, so a moment
// runs in exactly one step.
constexpr double kReached = 1e-9;

// Plays the part of an action that falls in the window (from, to], in
// seconds from the action's own start. A negative "from" means the window
// includes the start, so what happens at time 0 runs.
void play(HNode& n, const host::Action& a, double from, double to, RunningAction& ra) {
  using K = host::Action::Kind;
  if (ra.cancelled || to < -kReached) return;
  // An instant at the action's time 0: not run by an earlier step.
  const bool instantDue = from < -kReached;
  switch (a.kind) {
    case K::Delay: return;
    case K::CallFunc:
      if (instantDue && a.callback) {
        HVisits::Acting acting(*ra.visits, ra.madeBy, "delayed call");
        a.callback();
      }
      return;
    case K::Show:
      if (instantDue) n.setVisible(true);
      return;
    case K::Hide:
      if (instantDue) n.setVisible(false);
      return;
    case K::MoveTo: case K::MoveBy: case K::ScaleTo: case K::FadeTo: case K::RotateTo:
    case K::RotateBy: case K::JumpBy:
      if (from >= 0 && from >= a.duration) return;
      applyTimed(n, a, ra, to);
      return;
    case K::Spawn:
      for (const auto& c : a.children) play(n, c, from, to, ra);
      return;
    case K::Sequence: {
      double off = 0;
      for (const auto& c : a.children) {
        if (ra.cancelled) return;
        double d = c.totalDuration();
        if (to - off < -kReached) return;
        if (d < 0 || from - off < d || (d == 0 && from - off < -kReached)) play(n, c, from - off, to - off, ra);
        if (d < 0) return;
        off += d;
      }
      return;
    }
    case K::Repeat: case K::RepeatForever: {
      if (a.children.empty()) return;
      const host::Action& body = a.children[0];
      double bd = body.totalDuration();
      long long times = a.kind == K::Repeat ? a.times : std::numeric_limits<long long>::max();
      if (bd <= 0) {
        // A body that takes no time runs once per step, never in a loop.
        if (from < 0 || a.kind == K::RepeatForever) play(n, body, -1, 0, ra);
        return;
      }
      // A body far shorter than the step counts more turns than a 64-bit
      // count holds: the count stops at its end (and at `times` below).
      long long first = from < 0 ? 0 : fl::toIntegerClamped<long long>(std::floor(from / bd));
      long long last = fl::toIntegerClamped<long long>(std::floor((to + kReached) / bd));
      last = std::min(last, times - 1);
      for (long long k = first; k <= last && !ra.cancelled; ++k) {
        double start = static_cast<double>(k) * bd;
        if (from - start < -kReached) forget(body, ra);
        play(n, body, from - start, to - start, ra);
      }
      return;
    }
  }
}

constexpr double kNever = std::numeric_limits<double>::infinity();

// The first moment after `e` (seconds from the action's start, e >= 0) at
// which something happens in the action: a timed part or a delay ends, the
// next part of a sequence or turn of a repeat begins. A moment within
// kReached of `e` has been reached already. kNever when nothing more comes.
// The clock stops at each such moment, so that what a callback starts there
// starts on time.
double nextBoundary(const host::Action& a, double e) {
  using K = host::Action::Kind;
  switch (a.kind) {
    case K::CallFunc: case K::Show: case K::Hide: return kNever;
    case K::Delay: case K::MoveTo: case K::MoveBy: case K::ScaleTo: case K::FadeTo: case K::RotateTo:
    case K::RotateBy: case K::JumpBy:
      return e + kReached < a.duration ? a.duration : kNever;
    case K::Spawn: {
      double soonest = kNever;
      for (const auto& c : a.children) soonest = std::min(soonest, nextBoundary(c, e));
      return soonest;
    }
    case K::Sequence: {
      double off = 0;
      for (const auto& c : a.children) {
        if (off > e + kReached) return off;
        const double d = c.totalDuration();
        if (d < 0) return off + nextBoundary(c, e - off);
        if (e + kReached - off < d) return off + std::min(nextBoundary(c, e - off), d);
        off += d;
      }
      return kNever;
    }
    case K::Repeat: case K::RepeatForever: {
      if (a.children.empty()) return kNever;
      const host::Action& body = a.children[0];
      const double bd = body.totalDuration();
      // A body that takes no time runs once per step: it sets no moment.
      if (bd <= 0) return kNever;
      const long long times = a.kind == K::Repeat ? a.times : std::numeric_limits<long long>::max();
      // The turn under way, and the one after it when floating point puts
      // the moment found at `e` itself.
      for (long long k = fl::toIntegerClamped<long long>(std::floor((e + kReached) / bd)), tries = 0;
           k < times && tries < 2; ++k, ++tries) {
        const double start = static_cast<double>(k) * bd;
        const double at = start + std::min(nextBoundary(body, std::max(0.0, e - start)), bd);
        if (at > e + kReached) return at;
      }
      return kNever;
    }
  }
  return kNever;
}
}  // namespace

void HNode::runAction(const host::Action& a) {
  auto ra = std::make_shared<RunningAction>();
  ra->action = a;
  ra->madeBy = host_.visits.acting();
  ra->visits = &host_.visits;
  motion().actions.push_back(std::move(ra));
  host_.actions.watch(shared_from_this());
}

void HNode::stopAllActions() {
  if (!motion_) return;
  for (auto& a : motion_->actions) a->cancelled = true;
  motion_->actions.clear();
  motion_->easedMoves.clear();
  motion_->offsetMove.reset();
}

int HNode::numberOfRunningActions() const {
  if (!motion_) return 0;
  return static_cast<int>(motion_->actions.size() + motion_->easedMoves.size()) + (motion_->offsetMove ? 1 : 0);
}

void HNode::runEasedMoveBy(double seconds, host::Point by, float rate, bool easeIn, std::function<void()> done) {
  EasedMove m;
  m.from = position_;
  m.by = by;
  m.duration = seconds;
  m.rate = rate > 0 ? rate : 1.0f;
  m.easeIn = easeIn;
  m.done = std::move(done);
  m.madeBy = host_.visits.acting();
  motion().easedMoves.push_back(std::move(m));
  host_.actions.watch(shared_from_this());
}

void HNode::setContentOffsetInDuration(host::Point p, float seconds) {
  wrote(Written::Offset);
  if (seconds <= 0) {
    if (motion_) motion_->offsetMove.reset();
    offset_ = p;
    return;
  }
  motion().offsetMove = OffsetMove{offset_, p, seconds, 0, false};
  host_.actions.watch(shared_from_this());
}

double HNode::timeToNextBoundary() const {
  if (paused_ || !motion_) return kNever;
  const auto& [actions, easedMoves, offsetMove] = *motion_;
  double soonest = kNever;
  for (const auto& ra : actions) {
    if (ra->cancelled) continue;
    if (ra->elapsed < 0) return 0;
    soonest = std::min(soonest, nextBoundary(ra->action, ra->elapsed) - ra->elapsed);
  }
  if (offsetMove) {
    if (!offsetMove->started) return 0;
    soonest = std::min(soonest, offsetMove->duration - offsetMove->elapsed);
  }
  for (const auto& m : easedMoves) {
    if (!m.started) return 0;
    soonest = std::min(soonest, m.duration - m.elapsed);
  }
  return std::max(soonest, 0.0);
}

void HNode::stepActions(double dt) {
  // A paused node keeps its actions where they stand.
  if (paused_ || !motion_) return;
  auto keep = shared_from_this();
  // The node's motion outlives the step: only the node's teardown frees it.
  Motion& motion = *motion_;
  auto running = motion.actions;
  for (auto& ra : running) {
    if (ra->cancelled) continue;
    double from = ra->elapsed;
    // An action begun since the last step starts now: the step it was begun
    // in has passed before it.
    const double to = from < 0 ? 0 : from + dt;
    play(*this, ra->action, from, to, *ra);
    ra->elapsed = to;
    double total = ra->action.totalDuration();
    if (total >= 0 && to >= total - kReached) ra->cancelled = true;
  }
  std::erase_if(motion.actions, [](auto& a) { return a->cancelled; });
  // The time a move has had, snapped onto its end when it is that close.
  auto moved = [dt](bool& started, double& elapsed, double duration) {
    if (!started) {
      started = true;
    } else {
      elapsed += dt;
      if (elapsed < duration && duration - elapsed <= kReached) elapsed = duration;
    }
  };
  if (motion.offsetMove) {
    OffsetMove& m = *motion.offsetMove;
    moved(m.started, m.elapsed, m.duration);
    const double t = std::clamp(m.elapsed / m.duration, 0.0, 1.0);
    wrote(Written::Offset);
    offset_ = {static_cast<float>(m.from.x + (m.to.x - m.from.x) * t), static_cast<float>(m.from.y + (m.to.y - m.from.y) * t)};
    if (t >= 1.0) motion.offsetMove.reset();
  }
  // Moves whose time is up finish in order; a done callback may start the next.
  auto moves = std::move(motion.easedMoves);
  motion.easedMoves.clear();
  std::vector<std::pair<std::function<void()>, VisitRef>> finished;
  for (auto& m : moves) {
    moved(m.started, m.elapsed, m.duration);
    const double t = m.duration <= 0 ? 1.0 : std::clamp(m.elapsed / m.duration, 0.0, 1.0);
    const double e = m.easeIn ? std::pow(t, m.rate) : std::pow(t, 1.0 / m.rate);
    wrote(Written::Position);
    position_ = {static_cast<float>(m.from.x + m.by.x * e), static_cast<float>(m.from.y + m.by.y * e)};
    if (t >= 1.0) {
      if (m.done) finished.emplace_back(std::move(m.done), std::move(m.madeBy));
    } else {
      motion.easedMoves.push_back(std::move(m));
    }
  }
  for (auto& [f, madeBy] : finished) {
    HVisits::Acting acting(host_.visits, madeBy, "move's end");
    f();
  }
}

namespace {
bool hasCallback(const host::Action& a) {
  if (a.kind == host::Action::Kind::CallFunc && a.callback) return true;
  return std::any_of(a.children.begin(), a.children.end(), hasCallback);
}
}  // namespace

void HNode::collectMadeBy(const Visit& visit, std::vector<std::string>& into) const {
  if (!motion_) return;
  for (const auto& ra : motion_->actions)
    if (!ra->cancelled && ra->madeBy.get() == &visit && hasCallback(ra->action))
      into.push_back("delayed call on " + name_.str());
  for (const auto& m : motion_->easedMoves)
    if (m.done && m.madeBy.get() == &visit) into.push_back("move with an end on " + name_.str());
}

void HActionPlayer::collectMadeBy(const Visit& visit, HContainer& page, std::vector<std::string>& into) const {
  for (const auto& w : animated_)
    if (auto n = w.lock(); n && n->owner() != &page && !HeadlessHost::inSceneOf(page, *n)) n->collectMadeBy(visit, into);
}

double HNode::timeToLastEnd() const {
  // A paused node's actions end only once it resumes.
  if (paused_ || !motion_) return 0;
  const auto& [actions, easedMoves, offsetMove] = *motion_;
  double last = 0;
  for (const auto& ra : actions) {
    if (ra->cancelled) continue;
    const double total = ra->action.totalDuration();
    if (total >= 0) last = std::max(last, total - std::max(ra->elapsed, 0.0));
  }
  if (offsetMove) last = std::max(last, offsetMove->duration - offsetMove->elapsed);
  for (const auto& m : easedMoves) last = std::max(last, m.duration - m.elapsed);
  return last;
}

int HNode::delayedCallsOf(const std::string& page) const {
  int n = 0;
  if (!motion_) return n;
  for (const auto& ra : motion_->actions) {
    if (ra->cancelled || !hasCallback(ra->action)) continue;
    // With no page named, every call waiting on the node counts, whoever made
    // it, even a visit that has left (what it started still acts on the node).
    if (page.empty() || (ra->madeBy && !ra->madeBy->left && ra->madeBy->page == page)) ++n;
  }
  return n;
}

void HActionPlayer::stopAll() {
  for (const auto& w : animated_)
    if (auto n = w.lock()) n->stopAllActions();
}

double HActionPlayer::timeToLastEnd() const {
  double last = 0;
  for (const auto& w : animated_)
    if (auto n = w.lock()) last = std::max(last, n->timeToLastEnd());
  return last;
}

void HActionPlayer::delayedCallsOf(const std::string& page, std::map<std::string, int>& into) const {
  for (const auto& w : animated_)
    if (auto n = w.lock())
      if (const int k = n->delayedCallsOf(page)) into[n->name()] += k;
}

}  // namespace headless
