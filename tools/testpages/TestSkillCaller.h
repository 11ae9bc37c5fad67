#pragma once
// A page that exists only for the scenarios: a caller of the skill picker, as
// the skill pages will be. "onOpen" fills the picker with every skill the
// player owns (sorted by quality and level, in the picker's last direction),
// marks this page to return to with the title "@TestSkillTitle" and opens
// it; "onOpenMarked" does the same with the board value "TestSkillCaller.mark"
// as the marked skill. Entered again after a visit it opened, it logs
// "TestSkillCaller took N" when the visit ended in confirm (N the confirmed
// server id) or "TestSkillCaller took nothing", and resets both results.
#include "framework/FeatureLayer.h"
#include "framework/runtime/Guard.h"

namespace testpages {

class TestSkillCaller final : public fl::Module {
 public:
  static constexpr const char* kName = "TestSkillCaller";
  explicit TestSkillCaller(fl::FeatureLayer& layer);

 private:
  void onFunction(const std::string& event, host::PageContainer& c);
  void open(bool marked);

  fl::FeatureLayer& layer_;
  int ticket_ = 0;
  bool opened_ = false;
  fl::Guard guard_;
};

}  // namespace testpages
