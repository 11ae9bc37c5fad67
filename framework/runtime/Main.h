#pragma once
// The entry module: loads what must exist before the main menu, in a fixed
// order, and defines the hooks by which the host drives the layer.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/FeatureLayer.h"

namespace fl {

class Main final : public Module {
 public:
  static constexpr const char* kName = "main";
  // Later modules rely on earlier ones.
  static const std::vector<std::string>& startupOrder();

  static constexpr int kAllianceLevel = 17;
  static constexpr int OPCODE_GET_USERLEAGUAINFO_C = 523;
  static constexpr int OPCODE_GETTASKINFO_C = 301;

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

  FeatureLayer& layer_;
  // Shared so that a handler removed while it runs finishes its call.
  std::map<std::string, std::shared_ptr<std::function<void()>>> updateHandlers_;
  bool firstTick_ = true;
};

}  // namespace fl
