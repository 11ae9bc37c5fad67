#include "framework/FeatureLayer.h"

#include <algorithm>

namespace fl {

void ModuleRegistry::add(const std::string& name, Factory factory) {
  factories_.insert_or_assign(name, std::move(factory));
}

const ModuleRegistry::Factory* ModuleRegistry::find(std::string_view name) const {
  auto it = factories_.find(name);
  return it == factories_.end() ? nullptr : &it->second;
}

std::vector<std::string> ModuleRegistry::names() const {
  std::vector<std::string> out;
  out.reserve(factories_.size());
  for (const auto& [name, f] : factories_) out.push_back(name);
  std::sort(out.begin(), out.end());
  return out;
}

FeatureLayer::FeatureLayer(host::Host& host, const ModuleRegistry& registry) : host_(host), registry_(registry) {
  // Start-up loads most modules of the registry, and defines about a hook
  // for each.
  modules_.reserve(registry.size());
  byName_.reserve(registry.size());
  hooks_.reserve(registry.size());
  host_.attachRuntime(this);
}

FeatureLayer::~FeatureLayer() {
  host_.attachRuntime(nullptr);
  hooks_.clear();
  while (!modules_.empty()) modules_.pop_back();
}

void FeatureLayer::start() {
  require("main");
  // The host loads these itself: nothing registers or requires them.
  for (const char* name : {"fightbugRepair", "SnatchSilver"}) require(name);
}

Module* FeatureLayer::require(std::string_view name) {
  if (auto it = byName_.find(name); it != byName_.end()) return it->second;
  // A module that requires itself while loading gets nothing rather than a loop.
  if (std::find(loading_.begin(), loading_.end(), name) != loading_.end()) return nullptr;
  if (const std::string* module = registry_.aliasOf(name)) {
    Module* m = require(*module);
    if (m) byName_.insert_or_assign(std::string(name), m);
    return m;
  }
  const ModuleRegistry::Factory* factory = registry_.find(name);
  if (!factory) {
    log("module " + std::string(name) + " is not built; skipped");
    return nullptr;
  }
  loading_.push_back(name);
  std::unique_ptr<Module> made = (*factory)(*this);
  loading_.pop_back();
  if (!made) return nullptr;
  Module* raw = made.get();
  modules_.emplace_back(std::string(name), std::move(made));
  byName_.insert_or_assign(modules_.back().first, raw);
  return raw;
}

bool FeatureLayer::isLoaded(std::string_view name) const { return byName_.find(name) != byName_.end(); }

void FeatureLayer::setHook(const std::string& name, host::Function fn) { hooks_.insert_or_assign(name, std::move(fn)); }

bool FeatureLayer::hasHook(const std::string& name) const { return hooks_.find(name) != hooks_.end(); }

std::optional<host::Value> FeatureLayer::callHook(const std::string& name, const host::Args& args) {
  auto it = hooks_.find(name);
  if (it == hooks_.end()) return std::nullopt;
  // Copy: the hook may replace itself while it runs.
  host::Function fn = it->second;
  return fn(args);
}

bool FeatureLayer::loadModule(const std::string& name) { return require(name) != nullptr; }

bool FeatureLayer::callCreationHook(const std::string& page, host::PageContainer& container) {
  // A page the host creates without a registration (an activity hub's
  // sub-page) has its module loaded on first use: one marked as host-created,
  // or, once the layer has started, any page module the registry holds.
  if (!hasHook("luaCreat_" + page) &&
      (registry_.isHostCreated(page) || (isLoaded("main") && registry_.find(page))))
    require(page);
  return callHook("luaCreat_" + page, {host::Value(&container)}).has_value();
}

std::optional<host::Value> FeatureLayer::callGlobal(const std::string& name, const host::Args& args) {
  return callHook(name, args);
}

}  // namespace fl
