#pragma once
// The card-level war's hall of fame: per division the champion of every past
// term and an open row for the running term, with a line-up view of each
// champion. What the last answer held outlives the page.
#include <array>
#include <string>
#include <vector>

#include "LimitCardLevelCsBattle_pb.pb.h"
#include "competitions/WarKit.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace competitions {

class LimitCardHallOfFamePage final : public fl::Module {
 public:
  static constexpr const char* kName = "LimitCardHallOfFamePage";
  static constexpr const char* kLayout = "LimitLevelHallOfFame.ccbi";
  static constexpr const char* kCell = "CrossServerAllWarHallOfFameContent.ccbi";

  explicit LimitCardHallOfFamePage(fl::FeatureLayer& layer);

  struct Entry {
    LimitCardLevelCsBattle_pb::PlayerInfo playerInfo;  // an empty identify for the open row
    int termId = 0;
  };
  struct HallOfFameInfo {
    std::array<std::vector<Entry>, 3> championPlayer;  // five, six, seven
    int myBattlecount = 0;
    int curSelectIndex = 0;
    int curTermId = 0;
  };
  HallOfFameInfo LimitCardHallOfFameInfo;

  // The tab of a division: 1 for five, 2 for six, 3 for any other.
  static int tabOf(int battleCount) { return battleCount == 5 ? 1 : battleCount == 6 ? 2 : 3; }
  void dealFamousHallInfo(const LimitCardLevelCsBattle_pb::OPFamousHallInfoRet& m);

 private:
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void setButtonSelect(int index);
  void rebuildAllItemViews();
  // The entry a cell shows, when it is one of the chosen division's entries.
  const Entry* shownEntry(const host::PageContainer& cell) const;
  void refreshItemView(host::PageContainer& cell, const Entry& entry);
  void onTeamBtn(const Entry& entry);

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  fl::Guard guard_;
  host::PageContainer* page_ = nullptr;
  WarList list_;
};

}  // namespace competitions
