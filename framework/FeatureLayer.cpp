#include "framework/FeatureLayer.h"

#include <algorithm>

#include "framework/runtime/Ledger.h"

namespace fl {

void ModuleRegistry::add(const std::string& name, Factory factory) {
  factories_.insert_or_assign(name, std::move(factory));
}

const ModuleRegistry::Factory* ModuleRegistry::find(std::string_view name) const {
  const FactoryEntry* entry = findEntry(name);
  return entry ? &entry->second : nullptr;
}

const ModuleRegistry::FactoryEntry* ModuleRegistry::findEntry(std::string_view name) const {
  auto it = factories_.find(name);
  return it == factories_.end() ? nullptr : &*it;
}

const ModuleRegistry::AliasEntry* ModuleRegistry::findAlias(std::string_view name) const {
  auto it = aliases_.find(name);
  return it == aliases_.end() ? nullptr : &*it;
}

std::vector<std::string> ModuleRegistry::names() const {
  std::vector<std::string> out;
  out.reserve(factories_.size());
  for (const auto& [name, f] : factories_) out.push_back(name);
  std::sort(out.begin(), out.end());
  return out;
}

std::string creationHookName(std::string_view page) {
  static constexpr std::string_view kPrefix = "luaCreat_";
  std::string name;
  name.reserve(kPrefix.size() + page.size());
  name.append(kPrefix).append(page);
  return name;
}

FeatureLayer::FeatureLayer(host::Host& host, const ModuleRegistry& registry)
    : host_(host), registry_(registry), ledger_(std::make_unique<Ledger>(host)) {
  // Start-up loads most modules of the registry, and defines about a hook
  // for each; modules load each other a few deep.
  modules_.reserve(registry.size());
  byName_.reserve(registry.size());
  hooks_.reserve(registry.size());
  loading_.reserve(16);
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
  if (const ModuleRegistry::AliasEntry* alias = registry_.findAlias(name)) {
    Module* m = require(alias->second);
    if (m) byName_.insert_or_assign(alias->first, m);
    return m;
  }
  const ModuleRegistry::FactoryEntry* entry = registry_.findEntry(name);
  if (!entry) {
    log("module " + std::string(name) + " is not built; skipped");
    return nullptr;
  }
  loading_.push_back(name);
  std::unique_ptr<Module> made = entry->second(*this);
  loading_.pop_back();
  if (!made) return nullptr;
  Module* raw = made.get();
  modules_.push_back(std::move(made));
  byName_.insert_or_assign(entry->first, raw);
  return raw;
}

bool FeatureLayer::isLoaded(std::string_view name) const { return byName_.find(name) != byName_.end(); }

void FeatureLayer::setHook(std::string name, host::Function fn) {
  hooks_.insert_or_assign(std::move(name), std::move(fn));
}

bool FeatureLayer::hasHook(const std::string& name) const { return hooks_.find(name) != hooks_.end(); }

std::optional<host::Value> FeatureLayer::callHook(const std::string& name, const host::Args& args) {
  auto it = hooks_.find(name);
  if (it == hooks_.end()) return std::nullopt;
  // Copy: the hook may replace itself while it runs.
  host::Function fn = it->second;
  return fn(args);
}

bool FeatureLayer::loadModule(std::string_view name) { return require(name) != nullptr; }

bool FeatureLayer::callCreationHook(const std::string& page, host::PageContainer& container) {
  // A page the host creates without a registration (an activity hub's
  // sub-page) has its module loaded on first use: one marked as host-created,
  // or, once the layer has started, any page module the registry holds.
  const std::string hook = creationHookName(page);
  if (!hasHook(hook) && (registry_.isHostCreated(page) || (isLoaded("main") && registry_.find(page)))) require(page);
  // The copy takes the oldest opening waiting for its page, before its
  // creation hook and so before its entry.
  if (auto it = openings_.find(page); it != openings_.end()) {
    Opening opening = std::move(it->second.front().opening);
    it->second.pop_front();
    if (it->second.empty()) openings_.erase(it);
    opening(nullptr);
  }
  return callHook(hook, {host::Value(&container)}).has_value();
}

void FeatureLayer::queueOpening(const std::string& page, Opening opening) {
  openings_[page].push_back({std::move(opening), host_.gamePrecedure().getLocalTime()});
}

bool FeatureLayer::replaceOpening(const std::string& page, Opening opening) {
  if (!openingWaits(page)) return false;
  Waiting& last = openings_.find(page)->second.back();
  last.opening = std::move(opening);
  return true;
}

bool FeatureLayer::openingWaits(const std::string& page) {
  auto it = openings_.find(page);
  if (it == openings_.end()) return false;
  // Older than a moment: its copy never came.
  const std::int64_t now = host_.gamePrecedure().getLocalTime();
  std::erase_if(it->second, [now](const Waiting& w) { return now - w.since > 1; });
  if (!it->second.empty()) return true;
  openings_.erase(it);
  return false;
}

std::optional<host::Value> FeatureLayer::callGlobal(const std::string& name, const host::Args& args) {
  return callHook(name, args);
}

}  // namespace fl
