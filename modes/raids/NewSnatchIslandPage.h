#pragma once
// One mine of the island war: its points cut into islands of at most ten,
// paged by swipes and arrows. A tap opens the occupy or the snatch page of a
// point; one button jumps to the first empty point; fights can be bought.
// A 1-second ticker counts the war down, advances the held times in view and
// asks for fresh basic info every minute; a won occupy or snatch plays its
// animation on the point before the page is drawn again.
#include <memory>
#include <optional>

#include "NewSnatchWar_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/pages/TouchBlock.h"
#include "framework/runtime/CommonPage.h"
#include "framework/runtime/Guard.h"
#include "modes/raids/NewSnatchIslandContainer.h"

namespace modes {

class NewSnatchDataManager;
class NewSnatchWarUtility;

class NewSnatchIslandPage final : public fl::Module {
 public:
  static constexpr const char* kName = "NewSnatchIslandPage";
  static constexpr const char* kLayout = "LootNewIslandPage.ccbi";
  static constexpr float kSwipeDistance = 50;
  static constexpr double kQuickOccupyDelay = 0.5;
  static constexpr int kRefreshTicks = 60;

  // Board keys between this page and the point pages.
  static constexpr const char* kShowResourceKey = "NSShowResourceInfo";
  static constexpr const char* kOccupyResultKey = "NewSnatchOccupyResult";
  static constexpr const char* kSnatchResultKey = "NewSnatchSnatchResult";
  static constexpr const char* kBuyFightKey = "NewSnatchBuyFight";
  static constexpr const char* kOccupyAniKey = "NewSnatchOccupyAni";
  static constexpr const char* kSnatchAniKey = "NewSnatchSnatchAni";

  explicit NewSnatchIslandPage(fl::FeatureLayer& layer);

  // Page p holds the points perPage x (p - 1) + 1 to min(perPage x p, count).
  struct PageRange {
    int first = 1;
    int last = 0;
  };
  static PageRange rangeOf(int page, int perPage, int count);
  // The slot (1 to perPage) of point i; 0 for a position below 1 or no page size.
  static int slotOf(int index, int perPage);
  // -1 previous page, 1 next page, 0 nothing, for a touch moved dx sideways.
  static int turnOf(float dx);

 private:
  void onLoad(host::PageContainer& c);
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void onReceiveMessage(host::PageContainer& c);
  void onIslandFunction(const std::string& event, host::PageContainer& sender);
  bool onTouch(host::TouchEvent event, host::Point location);

  void checkWarEnd();
  void increaseTakenTime();
  void requestNewBasicInfo();
  // Asks for the island's points; false, with nothing changed, while a tap's
  // request for them is on its way.
  bool updateIslandInfo();
  void refreshPage();
  void refreshIsland(NewSnatchIslandContainer& island);
  void setPageButtonStaus();
  void gotoNextPage();
  void gotoPreviousPage();
  void lazyLoad2Islands();
  void gotoPage(int n);
  void showResourceInfo(int slot);
  void gotoResourcePoint();
  void onQuickOccupy();
  void onBuyFightCount();
  void showOccupyResult();
  // An occupy or snatch animation that cannot be made: the end it would
  // have reached, at once.
  void animationNotMade(const char* which);
  void showSnatchResult();
  void onHelp();
  void onReturn();

  int currentPage() const;
  std::shared_ptr<NewSnatchIslandContainer> makeIsland();

  fl::FeatureLayer& layer_;
  NewSnatchDataManager& manager_;
  NewSnatchWarUtility& utility_;
  std::shared_ptr<fl::CommonPage> page_;
  std::shared_ptr<NewSnatchIslandContainer> mainIsland;
  std::shared_ptr<NewSnatchIslandContainer> leftIsland;
  std::shared_ptr<NewSnatchIslandContainer> rightIsland;
  int currentMineId = 0;
  host::PageContainer* containerRef = nullptr;
  // A quick occupy waits its delay: a further tap meanwhile would push the
  // popup a second time, over one the player may have closed.
  bool quickOccupyPending_ = false;
  int secondsCounter = 0;
  host::Point touchPoint;
  // From a won occupy or snatch until its last animation ends.
  bool animating_ = false;
  // Up while an occupy or snatch animation plays.
  fl::pages::TouchBlock touch_;
  fl::Guard guard_;
};

}  // namespace modes
