#pragma once
// The host's stock popups, opened by kind ("NotEnoughGold" and the like).
#include <string>

namespace host {

class PopupPage {
 public:
  virtual ~PopupPage() = default;
  virtual void Pop_Box(const std::string& kind) = 0;
  // The not-enough popup of PopupNotEnoughPage (Pop_NotEnough_Box), by kind
  // ("VitalityNotEnough").
  virtual void Pop_NotEnough_Box(const std::string& kind) = 0;
};

}  // namespace host
