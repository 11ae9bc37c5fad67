#pragma once
// The result pages of the crew upgrade flows: the card before the upgrade
// beside the card after it, played on the cover layer once the answer is in
// the player's data. Each flow fills its page's parameters before every show;
// the page only reads them, runs "Default Timeline" and takes itself off the
// cover when the timeline ends.
#include <optional>
#include <string>

#include "framework/FeatureLayer.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/LifeCycle.h"
#include "host/RecordTypes.h"

namespace crew {

class UpgradeAnimation : public fl::Module {
 protected:
  UpgradeAnimation(fl::FeatureLayer& layer, const char* name, const char* layout);
  virtual void setAllUIInformation(host::PageContainer& c) = 0;
  // Name, picture and quality background of one side; nothing for a missing row.
  void drawCard(host::PageContainer& c, const host::TableItem* row, const char* name, const char* pic,
                const char* background);
  fl::FeatureLayer& layer_;

 private:
  fl::LifeCycle lifeCycle();
  const char* name_;
  const char* layout_;
  fl::Guard guard_;
};

// The parameters of the evolution, super-evolution and rebirth pages: the card
// before with its level, break level and rebirth count, and the card after.
struct CardAnimationParams {
  int itemId = 0;
  int level = 0;
  int upgradelevel = 0;
  std::optional<int> rebirthCount;
  int afterItemId = 0;  // evolutionDiscipleAfterLocal / rebirthDiscipleAfterLocal
};

class CardAnimation : public UpgradeAnimation {
 public:
  CardAnimationParams params;

 protected:
  using UpgradeAnimation::UpgradeAnimation;
  void setAllUIInformation(host::PageContainer& c) override;
};

class CrewEvolutionAnimation final : public CardAnimation {
 public:
  static constexpr const char* kName = "CrewEvolutionAnimation";
  explicit CrewEvolutionAnimation(fl::FeatureLayer& layer) : CardAnimation(layer, kName, "CrewAnagenesisPageAni.ccbi") {}
};

class CrewSuperEvolutionAnimation final : public CardAnimation {
 public:
  static constexpr const char* kName = "CrewSuperEvolutionAnimation";
  explicit CrewSuperEvolutionAnimation(fl::FeatureLayer& layer)
      : CardAnimation(layer, kName, "CrewAnagenesisPageAni.ccbi") {}
};

class CrewRebirthAnimation final : public CardAnimation {
 public:
  static constexpr const char* kName = "CrewRebirthAnimation";
  explicit CrewRebirthAnimation(fl::FeatureLayer& layer) : CardAnimation(layer, kName, "RenascencePageAni.ccbi") {}
};

// The awakening page: the crew member as it was before (card item id, level,
// break level, rebirth count) and the awakening-table row of the card after.
struct AwakeningBefore {
  int itemid = 0;
  int level = 0;
  int upgradelevel = 0;
  std::optional<int> rebirthCount;
};
struct AwakeningAfter {
  std::string name;
  std::string bodyPic;
  int quality = 0;
};

class CrewAwakeningAnimation final : public UpgradeAnimation {
 public:
  static constexpr const char* kName = "CrewAwakeningAnimation";
  explicit CrewAwakeningAnimation(fl::FeatureLayer& layer) : UpgradeAnimation(layer, kName, "UpgradeCardsAni.ccbi") {}

  std::optional<AwakeningBefore> animationDiscipleBeforeServer;
  std::optional<AwakeningAfter> animationDiscipleAfterLocal;

 protected:
  void setAllUIInformation(host::PageContainer& c) override;
};

}  // namespace crew
