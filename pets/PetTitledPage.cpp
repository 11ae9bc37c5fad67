#include "pets/PetTitledPage.h"

#include <utility>

#include "framework/pages/RefreshTitleInfo.h"

namespace pets {

void routeTitledPage(fl::FeatureLayer& layer, fl::CommonPage& page, TitledPageEvents events) {
  page.setHandler("onEnter", std::move(events.enter));
  page.setHandler("onExit", std::move(events.exit));
  page.setHandler("onExecute", std::move(events.execute));
  page.setHandler("onReceiveMessage", [&layer](host::PageContainer& c) {
    if (auto* title = layer.module<fl::RefreshTitleInfo>()) title->onReceiveMessage(c);
  });
}

}  // namespace pets
