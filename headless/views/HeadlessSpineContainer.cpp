/*
 * Simulates skeleton animations without playing them: a container remembers which tracks run, and
 * a scenario decides when they loop or end. A report enters through HeadlessHost, goes to the
 * factory, which finds the container by name, and ends in the container's listener. The factory
 * holds weak references, so a skeleton lives as long as its users keep it.
 */
#include "headless/views/HeadlessSpineContainer.h"

#include <map>

#include "headless/HeadlessHost.h"
#include "headless/Impl.h"

namespace headless {

class HSpineContainer final : public host::SpineContainer {
 public:
  HSpineContainer(HeadlessHostImpl& host, std::string name)
      : host_(host), name_(std::move(name)), node_(std::make_shared<HNode>(host, "", host::NodeKind::Node)) {}
  std::shared_ptr<host::Node> node() override { return node_; }
  void runAnimation(int track, const std::string& animation, int loopCount) override {
    host_.log("SpineContainer " + name_ + " runAnimation " + std::to_string(track) + " " + animation + " " +
              std::to_string(loopCount));
    // Running a track again replaces its animation without reporting an end for the earlier one.
    running_[track] = animation;
  }
  void stopAllAnimations() override {
    host_.log("SpineContainer " + name_ + " stopAllAnimations");
    // The listener may start a track again; those runs outlive this stop.
    std::map<int, std::string> stopped;
    // With tracks 0 and 2 running and a listener that restarts 0, both ends are reported and 0 is
    // running afterwards.
    stopped.swap(running_);
    for (const auto& [track, _] : stopped) reportEnd(track);
  }
  void setAnimationEndListener(TrackListener listener) override { onEnd_ = std::move(listener); }
  void setLoopCompleteListener(TrackListener listener) override { onLoop_ = std::move(listener); }

  const std::string& name() const { return name_; }
  // Returns false, without logging or calling a listener, when the track isn't running. A
  // completed loop leaves the track running; an end removes it.
  bool report(int track, bool loopComplete) {
    if (!running_.count(track)) return false;
    if (loopComplete) {
      host_.log("SpineContainer " + name_ + " loopComplete " + std::to_string(track));
      if (TrackListener l = onLoop_) l(track);
      return true;
    }
    // Erased before the listener is called, since erasing afterwards would also drop a run the
    // listener had just started on this track.
    running_.erase(track);
    reportEnd(track);
    return true;
  }

 private:
  void reportEnd(int track) {
    host_.log("SpineContainer " + name_ + " end " + std::to_string(track));
    // A copy: the listener may replace or drop itself.
    if (TrackListener l = onEnd_) l(track);
  }

  HeadlessHostImpl& host_;
  std::string name_;
  std::shared_ptr<HNode> node_;
  std::map<int, std::string> running_;
  TrackListener onEnd_, onLoop_;
};

std::shared_ptr<host::SpineContainer> HSpineFactory::create(const std::string& path, const std::string& name) {
  host_.log("SpineContainer create " + path + " " + name);
  auto made = std::make_shared<HSpineContainer>(host_, name);
  // Entries of destroyed skeletons are dropped at each creation, which keeps the list from growing
  // without bound.
  std::erase_if(made_, [](const std::weak_ptr<HSpineContainer>& w) { return w.expired(); });
  made_.push_back(made);
  return made;
}

bool HSpineFactory::reportTrack(const std::string& name, int track, bool loopComplete) {
  for (auto it = made_.rbegin(); it != made_.rend(); ++it) {
    // The lock keeps the skeleton alive through its listener, even if that listener releases the
    // last outside reference. An older namesake isn't tried when this one doesn't run the track.
    std::shared_ptr<HSpineContainer> s = it->lock();
    if (s && s->name() == name) return s->report(track, loopComplete);
  }
  return false;
}

host::SpineFactory& HeadlessHost::spines() {
  if (!spines_) spines_ = std::make_shared<HSpineFactory>(*impl_);
  return *spines_;
}

bool HeadlessHost::reportSpineTrack(const std::string& name, int track, bool loopComplete) {
  if (!spines_) return false;
  // What the listener posts is handled once the report is over, as after a press.
  HeadlessHostImpl::Scope scope(*impl_);
  return spines_->reportTrack(name, track, loopComplete);
}

}  // namespace headless
