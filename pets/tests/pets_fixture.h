/*
 * Gives each test its own host, registry and layer, and helpers that write pet records and table
 * rows straight into the host. Tests fill the host first, then reach a module through mod or drive
 * pages through h.
 */
#pragma once
// A run of the framework and the pet modules on a headless host, with a
// native main page under the pet pages.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "host/Records.h"
#include "framework/FeatureLayer.h"
#include "framework/Modules.h"
#include "headless/HeadlessHost.h"
#include "pets/Register.h"
#include "host/ServerDateManager.h"

namespace pets_test {

inline fl::ModuleRegistry petRegistry() {
  fl::ModuleRegistry r;
  fl::registerFrameworkModules(r);
  fl::registerPetModules(r);
  return r;
}

class PetsTest : public ::testing::Test {
 protected:
  template <class M>
  M& mod() {
    // Throws on a missing module so that the test fails with a message instead of dereferencing
    // null.
    M* m = layer.module<M>();
    if (!m) throw std::runtime_error("module not built");
    return *m;
  }
  host::PetInfo& pet(std::int64_t id, int itemId, int level) {
    auto* p = static_cast<host::PetInfo*>(h.dataRecord("Pet", id, true));
    p->set_itemid(itemId);
    p->set_level(level);
    return *p;
  }
  void petItem(int itemId, int quality, const std::string& name = "") {
    host::TableItem& row = h.tableItem("PetTableManager", itemId);
    row.set_quality(quality);
    row.set_name(name);
  }
  bool logged(const std::string& text) {
    for (const auto& l : h.recording().logs)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }

  // The order matters: layer is built from h and registry, so it must be declared after them, and
  // it is then destroyed before them.
  headless::HeadlessHost h;
  fl::ModuleRegistry registry = petRegistry();
  fl::FeatureLayer layer{h, registry};
};

}  // namespace pets_test
