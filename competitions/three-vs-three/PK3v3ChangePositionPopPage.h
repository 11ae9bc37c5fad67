#pragma once
// The captain's position popup of the fight stage: swaps are a preview on a
// working order, and confirming sends the whole new order once, only when it
// differs from the team's. The main page beneath takes the answer.
#include <array>
#include <cstdint>
#include <string>

#include "competitions/three-vs-three/PK3v3Common.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace competitions {

class PK3v3Page;

class PK3v3ChangePositionPopPage final : public fl::Module {
 public:
  static constexpr const char* kName = "PK3v3ChangePositionPopPage";
  static constexpr const char* kLayout = "PK3v3ChangePosPopPage.ccbi";

  explicit PK3v3ChangePositionPopPage(fl::FeatureLayer& layer);

  // The working order after a tap on `tapped` with `selected` chosen, for a
  // team of `members`: one changes nothing, two exchange positions 1 and 2
  // and leave 3 empty, three exchange the tapped and the selected.
  static std::array<std::int32_t, 3> swapped(std::array<std::int32_t, 3> order, int members, int selected, int tapped);

 private:
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void refreshPage(host::PageContainer& c);
  void onPerson(host::PageContainer& c, int j);
  void onChangePosition(host::PageContainer& c, int tapped);
  void onYes();
  int memberCount();
  PK3v3Page* main();

  fl::FeatureLayer& layer_;
  fl::Presses presses_;
  fl::Guard guard_;
  int selectedPlayer_ = 1;  // kept across openings
  std::array<std::int32_t, 3> newPlayerIds_{-1, -1, -1};
  fl::competitions::NameLook name_;
};

}  // namespace competitions
