#pragma once
// The headless host's skeletons: a plain node per skeleton, and every
// animation run or stop logged as "SpineContainer NAME runAnimation TRACK
// ANIMATION LOOP" and "SpineContainer NAME stopAllAnimations".
#include <memory>
#include <string>

#include "host/SpineContainer.h"

namespace headless {

class HeadlessHostImpl;

class HSpineFactory final : public host::SpineFactory {
 public:
  explicit HSpineFactory(HeadlessHostImpl& host) : host_(host) {}
  std::shared_ptr<host::SpineContainer> create(const std::string& path, const std::string& name) override;

 private:
  HeadlessHostImpl& host_;
};

}  // namespace headless
