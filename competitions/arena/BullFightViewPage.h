#pragma once
// The arena's small popup for a chosen opponent: challenge or view. The
// arena page hands it the text and the two actions before it opens.
#include <functional>
#include <string>

#include "framework/FeatureLayer.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace competitions {

class BullFightViewPage final : public fl::Module {
 public:
  static constexpr const char* kName = "BullFightViewPage";
  static constexpr const char* kLayout = "Decision2.ccbi";

  // The popup's parameter block.
  struct Info {
    std::string userinfo;
    std::function<void()> YesFunc, NoFunc;
  };

  explicit BullFightViewPage(fl::FeatureLayer& layer);

  // Opens the popup at once with the text and the actions.
  void ShowBullFightViewPage(const std::string& text, std::function<void()> yes, std::function<void()> no);

  Info BullFightViewInfo;

  // What the arena page opens it with: the opponent's line and what each
  // button does.
  using Opening = Info;
  // The popup standing on top shows the newest opponent and takes its actions.
  void onOpen(const Opening& opening, host::PageContainer* shown);

 private:
  fl::LifeCycle lifeCycle();
  void onLoad(host::PageContainer& c);
  void drawOpponent(host::PageContainer& c);
  void closeThen(const std::function<void()>& action);

  fl::FeatureLayer& layer_;
  fl::Presses presses_;
  fl::Guard guard_;
};

}  // namespace competitions
