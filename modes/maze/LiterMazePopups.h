#pragma once
// The relic maze's small popups over its main page: the locked relic with its
// unlock conditions, a box or monster square (and the clearance rewards), the
// lost fight, the action power purchase and giving up a run.
#include <memory>
#include <optional>
#include <string>

#include "LiteratureSearching_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"

namespace modes {

class LiteratureSearching;

// A popup built on CommonPage that reaches the maze's shared state.
class LiterMazePopup : public fl::Module {
 protected:
  LiterMazePopup(fl::FeatureLayer& layer, const char* name, const char* layout);
  LiteratureSearching& maze() const { return maze_; }
  void close();
  // The relic of the detail the shared state holds, as a popup draws it.
  std::optional<int> detailRelic() const;

  fl::FeatureLayer& layer_;
  // The maze page owns the state every popup reads.
  LiteratureSearching& maze_;
  const char* name_;
  std::shared_ptr<fl::CommonPage> page_;
};

class LiterMazeLockPopPage final : public LiterMazePopup {
 public:
  static constexpr const char* kName = "LiterMazeLockPopPage";
  static constexpr const char* kLayout = "MazeExploreUnlockPop.ccbi";
  explicit LiterMazeLockPopPage(fl::FeatureLayer& layer);
  // The needed items as name, "*", count and a blank each.
  std::string getNeedGoodsItemDes() const;
  // Draws the held detail again, when the popup shows.
  void redraw();

 private:
  void initMazeEntryInfoUI(host::PageContainer& c);
  void onQuitPage();
  void onEnterMazeMap();

  host::PageContainer* shown_ = nullptr;
  // The relic of the detail drawn: the unlock is for it.
  std::optional<int> relic_;
};

class LiterSearchMapMazeEntryInfoPage final : public LiterMazePopup {
 public:
  static constexpr const char* kName = "LiterSearchMapMazeEntryInfoPage";
  static constexpr const char* kLayout = "MazeExploreEntrancePop.ccbi";
  static constexpr const char* kToggleOn = "mainScene/u_buttenselect2a.png";
  static constexpr const char* kToggleOff = "mainScene/u_buttenselect2b.png";
  explicit LiterSearchMapMazeEntryInfoPage(fl::FeatureLayer& layer);

  // Draws the held detail again, when the popup shows; the toggles stay.
  void redraw();

 private:
  struct AutoSearchParam {
    bool autoSearch = false;
    bool autoOpenBox = false;
    bool autoBuyPower = false;
  };
  void refreshMazeEntryInfoUI(host::PageContainer& c);
  void setAutoSprites(host::PageContainer& c);
  void onEnterMazeMap();
  void declareAnswers();
  void onQuitPage();

  host::PageContainer* shown_ = nullptr;
  // The relic of the detail drawn: entering and the reset button are for it.
  std::optional<int> relic_;
  AutoSearchParam autoSearchParam;
};

class LiterMazeGoodsPopPage final : public LiterMazePopup {
 public:
  static constexpr const char* kName = "LiterMazeGoodsPopPage";
  static constexpr const char* kLayout = "MazeExploreGoodsPop.ccbi";
  explicit LiterMazeGoodsPopPage(fl::FeatureLayer& layer);

 private:
  enum class Mode { None, Clearance, Box, Monster };
  Mode mode() const;
  void initMazeGoodsInfoUI(host::PageContainer& c);
  void onOpenBoxOrMonsterHandle();
  void declareAnswers();
  void onReceiveMessage(host::PageContainer& c);
  void onExitPage();

  // The outcome code of the last answer that carried one; 3 or more lost.
  int isWin = 0;
};

class LiterMazeFailedPopPage final : public LiterMazePopup {
 public:
  static constexpr const char* kName = "LiterMazeFailedPopPage";
  static constexpr const char* kLayout = "MazeExploreInfoPop.ccbi";
  explicit LiterMazeFailedPopPage(fl::FeatureLayer& layer);
};

class LiterMazePurchasePopPage final : public LiterMazePopup {
 public:
  static constexpr const char* kName = "LiterMazePurchasePopPage";
  static constexpr const char* kLayout = "MazeExplorePurchasePop.ccbi";
  explicit LiterMazePurchasePopPage(fl::FeatureLayer& layer);

  // The offer it shows, and whether the player asked for it (the wording);
  // a further offer while the popup stands redraws it in place.
  struct Opening {
    LiteratureSearching_pb::OPLiterSearchActivityPowerBuyRet offer;
    bool asked = false;
  };
  void onOpen(const Opening& opening, host::PageContainer* shown);

 private:
  void initPageUI(host::PageContainer& c);

  LiteratureSearching_pb::OPLiterSearchActivityPowerBuyRet offer_;
  // Shown once in the asked-for wording; a later showing of the same offer
  // takes the other.
  bool asked_ = false;
};

class LiterMazeQuitPopPage final : public LiterMazePopup {
 public:
  static constexpr const char* kName = "LiterMazeQuitPopPage";
  static constexpr const char* kLayout = "MazeExploreQuitPop.ccbi";
  explicit LiterMazeQuitPopPage(fl::FeatureLayer& layer);
};

}  // namespace modes
