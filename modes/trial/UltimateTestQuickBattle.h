#pragma once
// The quick battle's result page: one row per fight the server ran for the
// boss, the last fight on top, with the experience, silver, crew gains and
// the item won. Closing it lets the trial page show a reward it holds.
#include <functional>
#include <string>
#include <vector>

#include "framework/FeatureLayer.h"
#include "framework/pages/RowList.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace modes {

class UltimateTestQuickBattle final : public fl::Module {
 public:
  static constexpr const char* kName = "UltimateTestQuickBattle";
  static constexpr const char* kLayout = "lianchuang.ccbi";
  static constexpr const char* kCellLayout = "lianchuangContent.ccbi";
  static constexpr const char* kLineSetting = "UltimateTestQuickBattleLineCount";

  struct Premiums {
    int itemId = 0;
    int itemType = 0;
    int counts = 0;
  };
  struct DiscipleResult {
    int itemId = 0;
    int gainExp = 0;
    int level = 0;
    bool isUpgarade = false;
  };
  struct BattleResult {
    int gotCoins = 0;
    int gotExps = 0;
    int gotGolds = 0;
    Premiums gotItem;
    std::vector<DiscipleResult> discipleResult;
  };
  // What the trial page hands the page as it opens it (fl::pages::open); a
  // further opening while it stands redraws it in place.
  struct Opening {
    std::vector<BattleResult> battleResults;
    std::function<void()> onCloseCallBack;
  };

  explicit UltimateTestQuickBattle(fl::FeatureLayer& layer);

  void onOpen(const Opening& opening, host::PageContainer* shown);

 private:
  fl::LifeCycle lifeCycle();
  void onLoad(host::PageContainer& c);
  void rebuild(host::PageContainer& c);
  void drawCell(host::PageContainer& cell);
  void close();

  fl::FeatureLayer& layer_;
  fl::Presses presses_{layer_, kName};
  fl::pages::RowList list_;
  host::ScrollView* view_ = nullptr;
  Opening shown_;
  fl::Guard guard_;
};

}  // namespace modes
