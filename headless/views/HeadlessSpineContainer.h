#pragma once
// The headless host's skeletons: a plain node per skeleton, and every
// animation run or stop logged as "SpineContainer NAME runAnimation TRACK
// ANIMATION LOOP" and "SpineContainer NAME stopAllAnimations". A track runs
// until it is stopped or a scenario reports its end; a stop reports the end
// of every running track, in track order.
#include <memory>
#include <string>
#include <vector>

#include "host/SpineContainer.h"

namespace headless {

class HeadlessHostImpl;
class HSpineContainer;

class HSpineFactory final : public host::SpineFactory {
 public:
  explicit HSpineFactory(HeadlessHostImpl& host) : host_(host) {}
  std::shared_ptr<host::SpineContainer> create(const std::string& path, const std::string& name) override;

  // The newest live skeleton of that name reports the end (or one completed
  // loop) of the track; false when no live skeleton of that name runs it.
  bool reportTrack(const std::string& name, int track, bool loopComplete);

 private:
  HeadlessHostImpl& host_;
  std::vector<std::weak_ptr<HSpineContainer>> made_;
};

}  // namespace headless
