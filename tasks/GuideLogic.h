#pragma once
// Tutorial guides that a task row starts after a successful jump. Each turns
// on one or two of the host's tutorial overlays and listens to page messages
// to turn them off when the player leaves the guided pages.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/FeatureLayer.h"
#include "framework/runtime/Guard.h"

namespace tasks {

class GuideLogic final : public fl::Module {
 public:
  static constexpr const char* kName = "GuideLogic";

  explicit GuideLogic(fl::FeatureLayer& layer);

  // Starts the guide of that name; false when there is none.
  bool start(const std::string& name);
  bool has(const std::string& name) const { return guides_.count(name) != 0; }
  // Whether the guide's listener is registered, and its step (1 or 2).
  bool listening(const std::string& name) const;
  int step(const std::string& name) const;

 private:
  struct Guide {
    std::function<void()> start;
    std::function<void(const host::GameMessage&)> onMessage;
    // Message types the listener is registered for; empty when it is not.
    std::set<int> listening;
    int step = 1;
  };

  void addOnePage(const std::string& name, int guide, const std::string& page, const char* equipField);
  void addTwoStep(const std::string& name, int first, int second, const std::string& listPage,
                  const std::string& stepPage);
  void addSkillPiece();
  void pickSlot(const char* equipField);
  void onMessage(const host::GameMessage& m);

  fl::FeatureLayer& layer_;
  std::map<std::string, Guide> guides_;
  fl::Guard guard_;
};

}  // namespace tasks
