#pragma once
// Page navigation: every call posts one main-frame message on the host's
// message bus; what it does is the host's page stack.
#include <optional>
#include <string>

#include "framework/FeatureLayer.h"

namespace fl {

class PageManager final : public Module {
 public:
  static constexpr const char* kName = "PageManager";
  explicit PageManager(FeatureLayer& layer) : layer_(layer) {}

  // needPopAllPage is the flag, true when it is absent.
  void showPage(const std::string& pageName, std::optional<bool> popAll = {});
  void pushPage(const std::string& pageName);
  // "popAllPage" closes every pushed page.
  void popPage(const std::string& pageName);
  void refreshPage(const std::string& pageName);
  void showCover(const std::string& pageName);
  void hideCover(const std::string& pageName);
  // The tag as a number (or numeric text); nothing for nil or no number.
  void removeAdventure(const host::Value& tag);
  // Plays a battle answer on the cover layer; with `playback` as a replay.
  void showFight(const std::string& bytes, std::size_t length, bool playback);

 private:
  FeatureLayer& layer_;
};

}  // namespace fl
