#pragma once
// What the pet pages under the title bar hook up alike: their life-cycle goes
// to the page object, the game messages to the title bar.
#include <functional>

#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"

namespace pets {

struct TitledPageEvents {
  std::function<void(host::PageContainer&)> enter, exit, execute;
};

void routeTitledPage(fl::FeatureLayer& layer, fl::CommonPage& page, TitledPageEvents events);

}  // namespace pets
