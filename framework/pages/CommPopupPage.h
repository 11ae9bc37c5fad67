#pragma once
// A titled message with a confirm button that runs the caller's function.
#include <functional>
#include <memory>
#include <string>

#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"

namespace fl {

class CommPopupPage final : public Module {
 public:
  static constexpr const char* kName = "CommPopupPage";
  static constexpr const char* kLayout = "PopUp.ccbi";

  explicit CommPopupPage(FeatureLayer& layer);

  // The title's key, the finished message, the confirm caption's key and the
  // function run on confirm; the caller then pushes the page. Callers of the
  // feature layer open it with them instead (fl::pages::open).
  void setText(const std::string& title, const std::string& note1, const std::string& note2,
               std::function<void()> confirm);

  std::string mTitle;
  std::string mNote1;
  std::string mNote2;
  std::function<void()> confirmFun;
  int width = 15;

  struct Opening {
    std::string mTitle, mNote1, mNote2;
    std::function<void()> confirmFun;
  };
  void onOpen(const Opening& opening, host::PageContainer* shown);

  CommonPage& page() { return *page_; }

 private:
  void onEnter(host::PageContainer& c);

  FeatureLayer& layer_;
  std::shared_ptr<CommonPage> page_;
};

}  // namespace fl
