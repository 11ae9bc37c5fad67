#pragma once
// Pet skill upgrade: a target skill, up to five material skills from the
// board's material set, the silver and rate the host gives for them, and
// the request; the chooser and the result page sit beside it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "PetUpgradeSkill_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"
#include "framework/runtime/Guard.h"
#include "pets/PetChooseUtility.h"

namespace pets {

inline constexpr int kMaxSkillMaterials = 5;

// What the three upgrade pages share on the board.
struct PetSkillUpgradeBoard {
  explicit PetSkillUpgradeBoard(fl::FeatureLayer& layer) : layer_(layer) {}
  // The target; 0 when none.
  std::int64_t target() const;
  void setTarget(std::int64_t id);
  std::string returnPage() const;
  // The material set, in order; ids the player no longer owns left out.
  PetIds materials() const;
  void setMaterials(const PetIds& ids);
  void clearBefore();

 private:
  fl::FeatureLayer& layer_;
};

// PetSkillUpgradeInfo: 1 once the player went on to the chooser or pressed
// upgrade, so leaving the page keeps the target.
struct PetSkillUpgradeInfo {
  int changePageState = 0;
};

class PetSkillUpgradePage final : public fl::Module {
 public:
  static constexpr const char* kName = "PetSkillUpgradePage";
  static constexpr const char* kLayout = "PetSkillUpgrade.ccbi";
  explicit PetSkillUpgradePage(fl::FeatureLayer& layer);

  PetSkillUpgradeInfo info;

  // PetSkillFilter_Upgrade_Allow, GetQuickFillSkills, GetExcludeSkills.
  bool allowForQuickFill(std::int64_t id);
  PetIds quickFillSkills();
  PetIds excludeSkills();

 private:
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void draw(host::PageContainer& c);
  void onQuickUpSkill();
  void onUpgrade();
  void send(std::int64_t target, const PetIds& materials);
  void recordUpgraded(const PetUpgradeSkill_pb::OPPetUpgradeSkillRet& m);

  fl::FeatureLayer& layer_;
  PetSkillUpgradeBoard board_;
  std::shared_ptr<fl::CommonPage> page_;
  host::PageContainer* container_ = nullptr;
  fl::Guard guard_;
};

// Draws a skill's picture block (icon, frame, name, level, attributes) into
// a container; the upgrade and result pages share it.
void drawUpgradeSkill(fl::FeatureLayer& layer, host::PageContainer& c, const host::PetSkill& skill);

}  // namespace pets
