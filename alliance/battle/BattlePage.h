#pragma once
// What every page of the alliance battle shares: the creation hook that logs
// the page's line and routes its events to one handler, and the alliance
// model whose battle state the page draws.
#include <string>

#include "alliance/LianMeng.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Guard.h"

namespace alliance {

class BattlePage : public fl::Module {
 protected:
  BattlePage(fl::FeatureLayer& layer, const std::string& page);
  // Every event and layout callback of the page, by name.
  virtual void onFunction(const std::string& event, host::PageContainer& c) = 0;
  // The model, or nullptr with a log line naming the page.
  LianMeng* model();
  // A text label the layout may lack.
  void label(host::PageContainer& c, const std::string& name, const std::string& text);
  void visible(host::PageContainer& c, const std::string& name, bool on);

  fl::FeatureLayer& layer_;
  std::string page_;
  fl::Guard guard_;
};

}  // namespace alliance
