#include "pets/PetTitledPage.h"

#include <utility>

#include "framework/pages/RefreshTitleInfo.h"

namespace pets {

void routeTitledPage(fl::FeatureLayer& layer, fl::CommonPage& page, TitledPageEvents events) {
  page.lifeCycle().enter(std::move(events.enter));
  page.lifeCycle().exit(std::move(events.exit));
  page.lifeCycle().execute(std::move(events.execute));
  page.lifeCycle().message([&layer](host::PageContainer& c) {
    if (auto* title = layer.module<fl::RefreshTitleInfo>()) title->onReceiveMessage(c);
  });
}

}  // namespace pets
