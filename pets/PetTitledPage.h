#pragma once
// The pet pages under the title bar hand their game messages to the bar.
#include <functional>

#include "framework/FeatureLayer.h"
#include "host/Container.h"

namespace pets {

// The message handler of such a page: the title bar redraws what a message
// changed; without a title bar the message is dropped.
std::function<void(host::PageContainer&)> titleBarMessages(fl::FeatureLayer& layer);

}  // namespace pets
