#pragma once
// The team-name box of the create and search popups: only an input the popup
// opened itself is taken, and a typed name that passes the input checks
// becomes the popup's name and shows in "mInputName".
#include <string>

#include "framework/FeatureLayer.h"

namespace competitions {

class TeamNameBox {
 public:
  explicit TeamNameBox(int maxLength) : maxLength_(maxLength) {}

  // The host's input box opens for the popup.
  void open(fl::FeatureLayer& layer, host::PageContainer& c);
  // The typed text of luaInputboxEnter.
  void take(fl::FeatureLayer& layer, host::PageContainer& c);
  // The box closed without a text, or the popup left.
  void cancel() { open_ = false; }

  const std::string& name() const { return name_; }
  void clear() { name_.clear(); }

 private:
  int maxLength_;
  bool open_ = false;
  std::string name_;
};

}  // namespace competitions
