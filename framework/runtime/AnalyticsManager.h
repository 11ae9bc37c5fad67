#pragma once
// Analytics events for button presses listed in AnalyticsButtonConfig.txt,
// and one entry for logging a named event directly.
#include <map>
#include <string>

#include "framework/FeatureLayer.h"
#include "framework/runtime/Guard.h"

namespace fl {

class AnalyticsManager final : public Module {
 public:
  static constexpr const char* kName = "AnalyticsManager";
  static constexpr const char* kTable = "AnalyticsButtonConfig.txt";

  struct Entry {
    std::string ccb, func, tag, description;
  };

  explicit AnalyticsManager(FeatureLayer& layer);

  // Logs description + "_tag:" + tag.
  void AnalyticsByDescriptionAndTag(const std::string& description, const std::string& tag);
  void onButtonPressed(const host::MsgButtonPressed& press);

  // By index; the first row of an index wins.
  const std::map<double, Entry>& entries() const { return entries_; }

 private:
  void loadTable();

  FeatureLayer& layer_;
  std::map<double, Entry> entries_;
  Guard guard_;
};

}  // namespace fl
