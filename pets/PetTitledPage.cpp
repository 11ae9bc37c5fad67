/*
 * The handler looks the title bar up per message and captures layer by reference, so layer must
 * outlive it.
 */
#include "pets/PetTitledPage.h"

#include "framework/pages/RefreshTitleInfo.h"

namespace pets {

std::function<void(host::PageContainer&)> titleBarMessages(fl::FeatureLayer& layer) {
  return [&layer](host::PageContainer& c) {
    if (auto* title = layer.module<fl::RefreshTitleInfo>()) title->onReceiveMessage(c);
  };
}

}  // namespace pets
