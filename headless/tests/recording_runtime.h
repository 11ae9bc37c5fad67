#pragma once
// A script runtime for the headless host's own tests: its pages record every
// event they get.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "headless/HeadlessHost.h"

namespace headless_tests {

// A runtime whose pages record every event they get; a page named in
// `native` has no creation hook.
class RecordingRuntime : public host::ScriptRuntime {
 public:
  explicit RecordingRuntime(headless::HeadlessHost& h) : host_(h) { h.attachRuntime(this); }
  ~RecordingRuntime() override { host_.attachRuntime(nullptr); }
  bool loadModule(std::string_view name) override {
    loaded.emplace_back(name);
    return true;
  }
  bool callCreationHook(const std::string& page, host::PageContainer& c) override {
    if (page == "NativeLike") return false;
    c.registerFunctionHandler([this, page](const std::string& ev, host::PageContainer& cont) {
      events.push_back(page + ":" + ev);
      if (auto it = onEvent.find(page + ":" + ev); it != onEvent.end()) it->second(cont);
    });
    return true;
  }
  std::optional<host::Value> callGlobal(const std::string& name, const host::Args&) override {
    if (name == "GamePrecedure_update") ++ticks;
    return std::nullopt;
  }
  headless::HeadlessHost& host_;
  std::vector<std::string> loaded, events;
  std::map<std::string, std::function<void(host::PageContainer&)>> onEvent;
  int ticks = 0;
};

}  // namespace headless_tests
