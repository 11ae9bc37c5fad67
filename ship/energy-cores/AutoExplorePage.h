#pragma once
// The popup before automatic exploration: whether cores of grade C and of
// grade D are sold when the player reaches the core limit.
#include <functional>
#include <memory>

#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"
#include "framework/runtime/Guard.h"

namespace ship {

class AutoExplorePage final : public fl::Module {
 public:
  static constexpr const char* kName = "AutoExplorePage";
  static constexpr const char* kLayout = "EnergyCorePopAutomatic.ccbi";
  using Callback = std::function<void(bool isSellC, bool isSellD)>;

  explicit AutoExplorePage(fl::FeatureLayer& layer);

  // The energy core page opens the popup with the callback a start calls.
  struct Opening {
    Callback callback;
  };
  void onOpen(const Opening& opening, host::PageContainer* shown);

 private:
  void onEnter(host::PageContainer& c);
  void toggle(host::PageContainer& c, bool& option, const char* button);
  void close();

  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  Callback callback_;
  bool isSellC_ = false;
  bool isSellD_ = false;
  fl::Guard guard_;
};

}  // namespace ship
