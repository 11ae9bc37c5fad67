#pragma once
// Another player's ship, tapped on the sea: their name and portrait, a view
// of their line-up and a friend request.
#include <memory>
#include <optional>

#include "host/Records.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"
#include "host/ServerDateManager.h"

namespace ship {

class TidepathPopupPage final : public fl::Module {
 public:
  static constexpr const char* kName = "TidepathPopupPage";
  static constexpr const char* kLayout = "TranslationMemberInfo.ccbi";

  explicit TidepathPopupPage(fl::FeatureLayer& layer);

  // What the sea hands the popup: the ship tapped.
  struct Opening {
    host::SeaRouteShip shipinfo;
  };
  void onOpen(const Opening& opening, host::PageContainer* shown);

 private:
  // The sea-route ship shown.
  std::optional<host::SeaRouteShip> shipinfo;
  void onEnter(host::PageContainer& c);
  void draw(host::PageContainer& c);

  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
};

}  // namespace ship
