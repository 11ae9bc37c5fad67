#pragma once
// The entry module: loads what must exist before the main menu, in a fixed
// order, and defines the hooks by which the host drives the layer.
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/FeatureLayer.h"

namespace fl {

class Main final : public Module {
 public:
  static constexpr const char* kName = "main";
  // Later modules rely on earlier ones.
  static std::span<const std::string_view> startupOrder();

  static constexpr int kAllianceLevel = 17;

  explicit Main(FeatureLayer& layer);

  void GamePrecedure_update();
  void GamePrecedure_preEnterMainMenu();
  void GamePrecedure_enterBackGround();
  void GamePrecedure_enterForeground();

  // A later registration under the same name replaces the earlier one.
  void RegisterUpdateHandler(const std::string& name, std::function<void()> handler);
  void RemoveUpdateHandler(const std::string& name);
  bool hasUpdateHandler(const std::string& name) const { return updateHandlers_.count(name) != 0; }
  std::size_t updateHandlerCount() const { return updateHandlers_.size(); }

 private:
  void sendStartupRequests();
  void defineHooks();

  // One registered name. A tick walks the slots in name order without
  // looking names up; a slot dropped during the tick is marked, not freed.
  struct UpdateSlot {
    // Behind a pointer so that a handler replaced or removed while it runs
    // stays where it is until the tick ends.
    std::unique_ptr<std::function<void()>> handler;
    bool live = true;
  };
  using SlotList = std::vector<std::shared_ptr<UpdateSlot>>;
  // A handler taken out during a tick waits here until the tick ends.
  void retire(UpdateSlot& slot);

  FeatureLayer& layer_;
  std::map<std::string, std::shared_ptr<UpdateSlot>> updateHandlers_;
  // The slots in name order, rebuilt only after the set of names changed.
  std::shared_ptr<const SlotList> updateOrder_;
  std::vector<std::unique_ptr<std::function<void()>>> retired_;
  int ticking_ = 0;
  bool firstTick_ = true;
};

}  // namespace fl
