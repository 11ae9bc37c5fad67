/*
 * Stands in for skeleton animation with a plain node and log lines. The host hands out one
 * factory, and each container that factory creates logs its calls under its own name; no animation
 * state is kept, so repeated runs or stops are simply logged again.
 */
#include "headless/SpineContainer.h"

#include "headless/HeadlessHost.h"
#include "headless/Impl.h"

namespace headless {

namespace {

class HSpineContainer final : public host::SpineContainer {
 public:
  HSpineContainer(HeadlessHostImpl& host, std::string name)
      : host_(host), name_(std::move(name)), node_(std::make_shared<HNode>(host, "", host::NodeKind::Node)) {}
  std::shared_ptr<host::Node> node() override { return node_; }
  void runAnimation(int track, const std::string& animation, int loopCount) override {
    host_.log("SpineContainer " + name_ + " runAnimation " + std::to_string(track) + " " + animation + " " +
              std::to_string(loopCount));
  }
  void stopAllAnimations() override { host_.log("SpineContainer " + name_ + " stopAllAnimations"); }

 private:
  HeadlessHostImpl& host_;
  std::string name_;
  std::shared_ptr<HNode> node_;
};

}  // namespace

// The path is only logged; nothing is loaded from it. The container keeps a reference to the host,
// which must outlive it.
std::shared_ptr<host::SpineContainer> HSpineFactory::create(const std::string& path, const std::string& name) {
  host_.log("SpineContainer create " + path + " " + name);
  return std::make_shared<HSpineContainer>(host_, name);
}

host::SpineFactory& HeadlessHost::spines() {
  // Built on first use and kept, so later calls return the same factory.
  if (!spines_) spines_ = std::make_shared<HSpineFactory>(*impl_);
  return *spines_;
}

}  // namespace headless
