#pragma once
// The seed panel of both pick result pages: one kind of the seeds a pick
// brought, with its count.
#include <cstdint>
#include <map>

#include "framework/FeatureLayer.h"

namespace items {

// Seed item id to the number of such seeds one pick brought.
using SeedMap = std::map<int, std::int64_t>;

// Runs "01" for an empty map; otherwise draws the smallest seed id's row and
// runs "02" (also when the seed table has no row for it).
void drawSeedPanel(fl::FeatureLayer& layer, host::PageContainer& c, const SeedMap& seeds);

}  // namespace items
