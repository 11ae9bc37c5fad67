#pragma once
// The score-shop popups that events open above their page on the shared
// "SlotsShop" layout: the popup's set-up, and the score above the rows of
// "SlotsShopContent".
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"

namespace events {

// What a score-shop popup does itself on entering and on leaving; its answers
// are declared in the page's table (answers()).
struct SlotsShopHandlers {
  std::function<void(host::PageContainer&)> onEnter, onExit;
};

// The popup under the name, with its handlers; its close button pops it.
std::shared_ptr<fl::CommonPage> createSlotsShopPage(fl::FeatureLayer& layer, const std::string& name,
                                                    SlotsShopHandlers handlers);

// The score in "mScore", and the list made again with that many rows of
// "SlotsShopContent" (none for 0). False, with nothing drawn, when the
// helper library is not built.
bool rebuildSlotsShop(fl::FeatureLayer& layer, host::PageContainer& c, std::int64_t score, int rows,
                      host::PageContainer::EventHandler rowHandler);

}  // namespace events
