#pragma once
// The host's stock popups, opened by kind ("NotEnoughGold" and the like).
#include <string>

namespace host {

class PopupPage {
 public:
  virtual ~PopupPage() = default;
  virtual void Pop_Box(const std::string& kind) = 0;
};

}  // namespace host
