#pragma once
// What every page of the alliance battle shares: the creation hook that logs
// the page's line and routes its presses to its press table, its other events
// to its life cycle and its answers to its answer table, and the alliance
// model whose battle state the page draws; and what the two pages of one
// stronghold share.
#include <optional>
#include <string>

#include "alliance/LianMeng.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace alliance {

class BattlePage : public fl::Module {
 protected:
  BattlePage(fl::FeatureLayer& layer, const std::string& page);
  // Defines the page's creation hook with its life cycle; the page's
  // constructor calls it once its tables are declared.
  void defineCreationHook(fl::LifeCycle lifeCycle);
  // The model, or nullptr with a log line naming the page.
  LianMeng* model();
  // A text label the layout may lack.
  void label(host::PageContainer& c, const std::string& name, const std::string& text);
  void visible(host::PageContainer& c, const std::string& name, bool on);
  // A press that leaves for another page at once, without the page's choice.
  void leaveFor(std::string callback, std::string page);
  // The ways back to the alliance's main page most battle pages share.
  void backToMainPage();

  fl::FeatureLayer& layer_;
  std::string page_;
  // The page's answers and presses, declared by the page's constructor.
  fl::Answers answers_;
  fl::Presses presses_;
  fl::Guard guard_;
};

// A page about the stronghold picked on the battle map (the bid and the
// match): its layout, the re-request at a stage's end, the bid button and the
// ways back are the same on both, and a page declares its own presses beside
// them. It draws the picked stronghold, or the one it drew last when the
// board names none.
class StrongholdPage : public BattlePage {
 protected:
  StrongholdPage(fl::FeatureLayer& layer, const std::string& page, std::string layout);
  // Entering with the model; hold is nullptr when the battle has no such stronghold.
  virtual void onEnter(host::PageContainer& c, LianMeng& m, const LeagueStruct_battle_pb::StrongHold* hold) = 0;

 private:
  fl::LifeCycle lifeCycle();

  std::string layout_;
  std::optional<int> number_;
};

}  // namespace alliance
