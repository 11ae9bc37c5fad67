#pragma once
// Page navigation: every call posts one main-frame message on the host's
// message bus; what it does is the host's page stack.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/FeatureLayer.h"

namespace fl {

class PageManager final : public Module {
 public:
  static constexpr const char* kName = "PageManager";
  explicit PageManager(FeatureLayer& layer);
  ~PageManager() override;
  PageManager(const PageManager&) = delete;
  PageManager& operator=(const PageManager&) = delete;

  // needPopAllPage is the flag, true when it is absent.
  void showPage(const std::string& pageName, std::optional<bool> popAll = {});
  // A caller's page stands on the stack once. Asked for again while it
  // stands pushed, under another page or on top, it leaves and comes back on
  // top, entered again with what its caller set for it since; asked for
  // again before the first push was handled (two taps in one frame), nothing
  // more is pushed. Only the page on top, asking from its own event (the
  // layer's acting page), opens its own kind over itself (a preview opened
  // from a preview's row); a page underneath, or a delayed call while no
  // page acts, gets the one copy back.
  void pushPage(const std::string& pageName);
  // The same at once, through the main frame.
  static void pushPageNow(FeatureLayer& layer, const std::string& pageName);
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
  // Pushes posted and not yet handled, by page, with the device time they
  // were posted at: the main frame's handling of the message ends the entry,
  // and a push the host never handles holds no later one back for longer
  // than a moment.
  std::map<std::string, std::int64_t> posted_;
  std::shared_ptr<host::MessageScriptHandler> pushHandled_;
  // The listeners of a posted pop, a change and a button press, in that order.
  std::vector<std::shared_ptr<host::MessageScriptHandler>> moveHandled_;
};

}  // namespace fl
