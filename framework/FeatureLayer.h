#pragma once
// One run of the feature layer on a host: its loaded modules and its table of
// named hooks. Nothing lives outside this object, so any number of runs can
// share a process.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "base/StringMap.h"
#include "host/Host.h"

namespace fl {

class FeatureLayer;
class Ledger;

// A module's state for one run.
class Module {
 public:
  virtual ~Module() = default;
};

// Module factories by name, filled once by the feature folders' registration
// functions and shared read-only by every run.
class ModuleRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Module>(FeatureLayer&)>;
  void add(const std::string& name, Factory factory);
  // A module class under its name M::kName, made with M(FeatureLayer&).
  template <class M>
  void add() {
    add(M::kName, [](FeatureLayer& l) { return std::make_unique<M>(l); });
  }
  const Factory* find(std::string_view name) const;
  // A further name of a module that builds several pages: loading the page
  // name (as registering it with the host does) loads that module.
  void alias(const std::string& name, const std::string& module) { aliases_[name] = module; }
  // The same lookups with the name as the registry keeps it: nothing is ever
  // taken out of the registry, so that name lives as long as the registry
  // does, and a run can key its modules by it without a copy.
  using FactoryEntry = StringMap<Factory>::value_type;
  using AliasEntry = StringMap<std::string>::value_type;
  const FactoryEntry* findEntry(std::string_view name) const;
  const AliasEntry* findAlias(std::string_view name) const;
  // Every module name, sorted.
  std::vector<std::string> names() const;
  std::size_t size() const { return factories_.size(); }
  // Pages the host creates and loads itself, without a registration (the
  // activity hub's sub-pages): their module is loaded when the host first
  // creates one.
  void markHostCreated(const std::string& name) { hostCreated_.insert(name); }
  bool isHostCreated(std::string_view name) const { return hostCreated_.find(name) != hostCreated_.end(); }

 private:
  StringMap<Factory> factories_;
  StringMap<std::string> aliases_;
  StringSet hostCreated_;
};

// The name of a page's creation hook, luaCreat_<page>.
std::string creationHookName(std::string_view page);

class FeatureLayer final : public host::ScriptRuntime {
 public:
  FeatureLayer(host::Host& host, const ModuleRegistry& registry);
  ~FeatureLayer() override;
  FeatureLayer(const FeatureLayer&) = delete;
  FeatureLayer& operator=(const FeatureLayer&) = delete;

  host::Host& host() { return host_; }
  // What the server owes the run's pages (framework/runtime/Ledger.h).
  Ledger& ledger() { return *ledger_; }

  // Loads the entry module, then the two modules the host loads itself
  // (fightbugRepair, SnatchSilver), as the host does when it loads the layer.
  void start();

  // Loads a module once (the counterpart of require); nullptr and a log line
  // for a module that is not built.
  Module* require(std::string_view name);
  bool isLoaded(std::string_view name) const;
  // The loaded module of type T under its name T::kName, loading it if needed.
  // Checked by the caller: it may be nullptr (a run without that module).
  template <class T>
  T* module() {
    return dynamic_cast<T*>(require(T::kName));
  }
  // A module that a module needs from its load on, taken once in its
  // constructor: one of its own folder or of the framework, registered with
  // it, so a run without it is a wiring fault, thrown at load rather than met
  // later as a null.
  template <class T>
  T& required() {
    T* m = module<T>();
    if (!m) throw std::logic_error(std::string("module ") + T::kName + " is required but not built");
    return *m;
  }

  // Named hooks: globals that the host or other modules call by name. A later
  // definition replaces the earlier one. The name is taken by value: most are
  // built for the call and can move into the table.
  void setHook(std::string name, host::Function fn);
  bool hasHook(const std::string& name) const;
  std::optional<host::Value> callHook(const std::string& name, const host::Args& args = {});

  void log(const std::string& line) { host_.log().log(line); }

  // The page event being handled: a page marks its container for as long as
  // it handles one of its events, presses and answers (the page base, the
  // press and answer tables, the kit's creation hooks). A row of a list
  // marks its cell with the name of the page it stands in. Events nest (a
  // page pushed at once is entered inside its opener's handler), so the
  // marks stack and the innermost one is the page that acts.
  class ActingPage {
   public:
    ActingPage(FeatureLayer& layer, host::PageContainer& container, std::string_view page = {}) : layer_(layer) {
      layer_.acting_.push_back({&container, page.empty() ? std::string_view(container.pageName()) : page});
    }
    ~ActingPage() { layer_.acting_.pop_back(); }
    ActingPage(const ActingPage&) = delete;
    ActingPage& operator=(const ActingPage&) = delete;

   private:
    FeatureLayer& layer_;
  };
  // A tap being handled: the press table marks a press for as long as its
  // handler runs, so that the kit tells what a tap sends from what a page
  // sends on its own (its entry, an answer's follow-up). The mark stands on
  // the acting page's stack, so an event nested in the handler (a page pushed
  // at once and entered) is no tap.
  class Tap {
   public:
    Tap(FeatureLayer& layer, host::PageContainer& container) : layer_(layer) {
      Acting a = layer_.acting_.empty() ? Acting{&container, container.pageName()} : layer_.acting_.back();
      a.tap = true;
      layer_.acting_.push_back(a);
    }
    ~Tap() { layer_.acting_.pop_back(); }
    Tap(const Tap&) = delete;
    Tap& operator=(const Tap&) = delete;

   private:
    FeatureLayer& layer_;
  };
  // True while the innermost page event being handled is a tap.
  bool tapping() const { return !acting_.empty() && acting_.back().tap; }

  // A page whose tap asked to leave (posted its own pop, or a change of the
  // main page that takes it away) or to push a page over it takes no further
  // tap in that frame: a second finger in the same frame finds it leaving or
  // covered, as one a frame later finds it gone or under the page pushed.
  // The marks end once the host has handled what the frame posted (the
  // moves, the button-pressed messages of its taps) and at every update
  // (clearMoved).
  enum class Moved { Leaving, Covered };
  void markMoved(std::string_view page, Moved how = Moved::Leaving) {
    if (!page.empty() && !moved(page)) moved_.push_back({std::string(page), how});
  }
  bool moved(std::string_view page) const { return movedHow(page).has_value(); }
  std::optional<Moved> movedHow(std::string_view page) const {
    for (const auto& [name, how] : moved_)
      if (name == page) return how;
    return std::nullopt;
  }
  void clearMoved() { moved_.clear(); }

  // The container of the innermost page event being handled; nullptr outside
  // every page event (a delayed call, a hook the host calls, a timer).
  host::PageContainer* actingPage() const { return acting_.empty() ? nullptr : acting_.back().container; }
  // The page the innermost event belongs to (a row's: its page's); empty outside every page event.
  std::string_view actingPageName() const { return acting_.empty() ? std::string_view() : acting_.back().page; }

  // What the open route (PageManager::open) hands a page: each waits for the
  // next copy of its page the host creates and runs before that copy's
  // creation hook, so before its entry and after the exit of any copy that
  // left first. `shown` is the container of a page opened again in place
  // (nullptr at a creation). An opening waits at most a moment for its
  // copy, as a posted push does: one the host never makes holds no later one.
  using Opening = std::function<void(host::PageContainer* shown)>;
  void queueOpening(const std::string& page, Opening opening);
  // The newest opening replaces the last one waiting (openings before the
  // push lands open one page with the newest data); false when none waits.
  bool replaceOpening(const std::string& page, Opening opening);
  bool openingWaits(const std::string& page);

  // host::ScriptRuntime
  bool loadModule(std::string_view name) override;
  bool callCreationHook(const std::string& page, host::PageContainer& container) override;
  std::optional<host::Value> callGlobal(const std::string& name, const host::Args& args) override;

 private:
  host::Host& host_;
  const ModuleRegistry& registry_;
  // Made before any module and gone after them all: the answer tables owe
  // into it.
  std::unique_ptr<Ledger> ledger_;
  // Modules in load order; destroyed in reverse.
  std::vector<std::unique_ptr<Module>> modules_;
  // Keyed by the registry's own copies of the names (see findEntry).
  StringViewMap<Module*> byName_;
  std::vector<std::string_view> loading_;
  StringMap<host::Function> hooks_;
  struct Acting {
    host::PageContainer* container;
    std::string_view page;
    bool tap = false;
  };
  std::vector<Acting> acting_;
  std::vector<std::pair<std::string, Moved>> moved_;
  struct Waiting {
    Opening opening;
    std::int64_t since;  // the device time it was queued at
  };
  StringMap<std::deque<Waiting>> openings_;
};

}  // namespace fl
