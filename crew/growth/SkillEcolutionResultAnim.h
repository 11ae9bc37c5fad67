#pragma once
// The popup of an evolution's before and after, filled from the snapshots
// the skill evolution page keeps.
#include <memory>

#include "crew/growth/SkillEvolutionFlags.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"

namespace crew {

class SkillEcolutionResultAnim final : public fl::Module {
 public:
  static constexpr const char* kName = "SkillEcolutionResultAnim";
  static constexpr const char* kLayout = "SkillEcolutionResultAnim.ccbi";

  explicit SkillEcolutionResultAnim(fl::FeatureLayer& layer);

 private:
  void onEnter(host::PageContainer& c);

  fl::FeatureLayer& layer_;
  SkillEvolutionFlags& flags_;
  std::shared_ptr<fl::CommonPage> page_;
};

}  // namespace crew
