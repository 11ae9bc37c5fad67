#pragma once
// The sea-god blessing's help detail (SeaGodHelpDetailPage): the general help
// rows of the "SeaGodHelp" table, or one sub-system's ways with their points,
// what its gain raises and its six gain levels, the current one in green.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "events/voyage/SeaGodData.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"
#include "framework/runtime/Guard.h"

namespace events {

class SeaGodHelpDetailPage final : public fl::Module {
 public:
  static constexpr const char* kName = "SeaGodHelpDetailPage";
  static constexpr int kLevels = 6;

  explicit SeaGodHelpDetailPage(fl::FeatureLayer& layer);

  // The rate label of each of the six levels: the level's rate and "%", empty
  // for a level past the list or a rate that is no number.
  static std::vector<std::string> levelRates(const std::vector<std::optional<double>>& rates);

  // What this showing explains: 0 the general help, k the table's k-th row.
  int pageType = 0;

 private:
  void onLoad(host::PageContainer& c);
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void buildGeneral(host::PageContainer& c);
  void drawSubSystem(host::PageContainer& c);
  void back();

  fl::FeatureLayer& layer_;
  SeaGodDataManager& model_;
  std::shared_ptr<fl::CommonPage> page_;
  fl::Guard guard_;
};

}  // namespace events
