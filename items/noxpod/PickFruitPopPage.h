#pragma once
// The picking event's popup: its period and its featured fruits.
#include <memory>
#include <string>

#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"

namespace items {

class PickFruitPopPage final : public fl::Module {
 public:
  static constexpr const char* kName = "PickFruitPopPage";
  static constexpr const char* kLayout = "NoxpodPop.ccbi";

  explicit PickFruitPopPage(fl::FeatureLayer& layer);

  // The picking page opens the popup with its message (fl::pages::open).
  struct Opening {
    std::string msg;
  };
  void onOpen(const Opening& opening, host::PageContainer* shown);

 private:
  void draw(host::PageContainer& c);

  std::string msg;
  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
};

}  // namespace items
