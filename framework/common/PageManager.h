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
  // The open route: the page takes what its caller hands it (`opening`) as it
  // is entered, so no exit of a copy that leaves first can clear it.
  // - Copies::One: the page stands once. Standing on top, it is opened again
  //   in place (the opening runs with its container: no exit, no entry);
  //   standing under another page, it leaves and comes back with the
  //   opening. Openings before the push lands open one page with the newest.
  //   Only the page on top, opening its own kind from its own event, opens a
  //   copy over itself, as pushPage does.
  // - Copies::Stack: each opening goes over the copy standing (a list of
  //   what each server push brought), and closing the newest shows the one
  //   before; taps open one copy, as Copies::One.
  enum class Copies { One, Stack };
  void open(const std::string& pageName, FeatureLayer::Opening opening, Copies copies = Copies::One);
  // The same at once, through the main frame.
  static void openNow(FeatureLayer& layer, const std::string& pageName, FeatureLayer::Opening opening,
                      Copies copies = Copies::One);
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
  // Posts the push of a copy, over the page itself when it stands.
  void postPush(const std::string& pageName);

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
