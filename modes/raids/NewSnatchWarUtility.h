#pragma once
// Helpers the island-war pages share: checkers on the engine's scheduler that
// run at most once per task record, and opcode tables registered by key.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/FeatureLayer.h"
#include "framework/runtime/Guard.h"

namespace modes {

// A checker's slot: the scheduler's entry while it runs.
struct SnatchTask {
  int id = 0;
  bool working = false;
};

// Opcodes by name; pages register the names that end in "S".
using OpcodeTable = std::vector<std::pair<std::string, int>>;

class NewSnatchWarUtility final : public fl::Module {
 public:
  static constexpr const char* kName = "NewSnatchWarUtility";
  explicit NewSnatchWarUtility(fl::FeatureLayer& layer) : layer_(layer) {}

  // Nothing while the record is working; else schedules func every interval
  // seconds, repeating and not paused, and marks the record working.
  void scheduleTask(SnatchTask& task, std::function<void(double)> func, double interval);
  void unscheduleTask(SnatchTask& task);

 private:
  fl::FeatureLayer& layer_;
  fl::Guard guard_;
};

}  // namespace modes
