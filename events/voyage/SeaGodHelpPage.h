#pragma once
// The sea-god blessing's help index (SeaGodHelpPage): the general help
// first, then one entry per sub-system of the table; an entry opens its
// detail in place of the index.
#include <memory>
#include <string>

#include "events/voyage/SeaGodData.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"
#include "framework/runtime/Guard.h"

namespace events {

class SeaGodHelpPage final : public fl::Module {
 public:
  static constexpr const char* kName = "SeaGodHelpPage";
  // 0 the general help, k the table's k-th sub-system.
  static constexpr const char* kHelpTagKey = "SeaGodHelpTag";

  explicit SeaGodHelpPage(fl::FeatureLayer& layer);

 private:
  void onEnter(host::PageContainer& c);
  void onCell(const std::string& event, host::PageContainer& cell);

  fl::FeatureLayer& layer_;
  SeaGodDataManager& model_;
  std::shared_ptr<fl::CommonPage> page_;
  fl::Guard guard_;
};

}  // namespace events
