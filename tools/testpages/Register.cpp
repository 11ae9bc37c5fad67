/*
 * Builds a registry from all the features plus the test pages, and wraps the "main" factory so
 * that starting a layer also loads those pages.
 */
#include "testpages/Register.h"

#include <string>
#include <vector>

#include "layer/AllFeatures.h"
#include "testpages/TestFontPage.h"
#include "testpages/TestRankPages.h"
#include "testpages/TestSkillCaller.h"

namespace testpages {

namespace {
// A page added in registerTestPages but left out of this list is registered yet not loaded by the
// wrapped entry.
const std::vector<std::string>& testModules() {
  static const std::vector<std::string> kModules = {TestRankPages::kName, TestSkillCaller::kName, TestFontPage::kName};
  return kModules;
}
}  // namespace

void registerTestPages(fl::ModuleRegistry& registry) {
  registry.add<TestRankPages>();
  registry.add<TestSkillCaller>();
  registry.add<TestFontPage>();
  const fl::ModuleRegistry::Factory* entry = registry.find("main");
  if (!entry) return;
  // The factory is copied before "main" is added again, because entry points at what the registry
  // holds under that name. The lambda then owns its copy.
  fl::ModuleRegistry::Factory productEntry = *entry;
  registry.add("main", [productEntry](fl::FeatureLayer& layer) {
    std::unique_ptr<fl::Module> made = productEntry(layer);
    for (const std::string& name : testModules()) layer.require(name);
    return made;
  });
}

const fl::ModuleRegistry& testRegistry() {
  static const fl::ModuleRegistry registry = [] {
    fl::ModuleRegistry r;
    fl::registerAllFeatures(r);
    registerTestPages(r);
    return r;
  }();
  return registry;
}

}  // namespace testpages
