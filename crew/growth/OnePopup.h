#pragma once
// A popup of the crew pages that stays one page however often it is asked
// for (a double tap on its opener): asked while it shows, it is drawn again;
// asked before its push has landed, it waits for that push.
#include <string>

#include "framework/FeatureLayer.h"
#include "framework/pages/PageKit.h"

namespace crew {

class OnePopup {
 public:
  explicit OnePopup(std::string page) : page_(std::move(page)) {}

  // Returns the open popup to draw again, or nullptr once its push is posted.
  host::PageContainer* ask(fl::FeatureLayer& layer) { return showing_.ask(layer, page_); }
  void entered(host::PageContainer& c) { showing_.shown(c); }
  // A popup closed by its buttons is gone already; a push asked for since stays pending.
  void left(host::PageContainer& c) {
    if (showing_.container() == &c) showing_.gone();
  }
  // The pop lands later: a popup asked for meanwhile is a new one.
  void close(fl::FeatureLayer& layer) {
    showing_.gone();
    fl::pages::postPopPage(layer, page_);
  }

 private:
  std::string page_;
  fl::pages::OneShowing showing_;
};

}  // namespace crew
