#pragma once
// The registry of feature-host-test: the whole product plus the pages that
// exist only for scenarios. The product's own registry never holds them.
#include "framework/FeatureLayer.h"

namespace testpages {

// Adds the test modules, and has the entry module load them once it has
// loaded the product's, since nothing in the product requires them.
void registerTestPages(fl::ModuleRegistry& registry);

// The product's modules and the test modules, built once.
const fl::ModuleRegistry& testRegistry();

}  // namespace testpages
