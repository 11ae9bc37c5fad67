#pragma once
// The energy core screen: explore the route pools for cores (by hand or
// automatically), merge core pieces into cores, list the owned cores, and fuse
// two cores into a chosen type. Button 9 of the main frame and the task jumps
// open it; the jumps name the tab first.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/FeatureLayer.h"
#include "framework/common/Common.h"
#include "framework/pages/RowList.h"
#include "framework/runtime/CommonPage.h"
#include "framework/runtime/Guard.h"
#include "host/EnergyCoreViews.h"
#include "ship/energy-cores/FusionPage.h"

namespace ExploreEnergyCore_pb {
class OPFetchExploreInfoRet;
class OPExploreEnergyCoreRet;
class OPMergeEnergyCore;
class OPMergeEnergyCoreRet;
class OPUpdateMergeDataRet;
}  // namespace ExploreEnergyCore_pb

namespace ship {

// Draws a core's picture (its animated layout, else its icon) and its quality
// frame into named controls of any container.
void addEffectForEnergyCore(fl::FeatureLayer& layer, host::PageContainer& c, const host::EnergyCoreView& core,
                            const std::string& nodeName, const std::string& picName, const std::string& quaityName,
                            std::optional<float> Scale = {});

// The tab named by a number from outside: 1 to 4, Fusion only while its panel
// exists; nullopt otherwise.
std::optional<int> tabOf(std::optional<std::int64_t> number, bool fusionOpen);

// The merge-count text of a type: the count capped at the limit over the
// limit; the bare count when the type has no limit.
std::string mergeTimesText(int count, int limit);

class EnergyCorePage final : public fl::Module {
 public:
  static constexpr const char* kName = "EnergyCorePage";
  static constexpr const char* kLayout = "EnergyCorePage.ccbi";
  static constexpr const char* kTabKey = "ToEnergyCorePageType";
  static constexpr const char* kLastExploreKey = "LastExploreTime";
  static constexpr const char* kFromPageKey = "JumpEnergyCoreFromPage";
  static constexpr const char* kCountdown = "coolDownText";
  static constexpr const char* kAutoExplore = "autoExplore";
  // The scroll view of the merge and list tabs' rows.
  static constexpr const char* kContent = "mContent";
  static constexpr int ENERGYCORE_TYPE = 81;
  static constexpr int MAX_POOLID = 5;
  static constexpr int COUNT_PERLINE_OF_GOTLIST = 7;
  static constexpr int COUNT_FOR_NO_LIMIT = -1;
  static constexpr double kOneDay = 86400;
  static constexpr double preTime = 2;
  // PageType
  enum : int { Explore = 1, Merge = 2, List = 3, Fusion = 4 };

  explicit EnergyCorePage(fl::FeatureLayer& layer);

  // --- frame operations the tabs use
  void rebuildAllItem();
  void refreshTitle();
  void showRewardView(const std::vector<fl::GoodsEntry>& list);
  void switchPageType(std::optional<int> tab, bool force);
  void onSendExplore(int typeId, bool wait);
  // The current pool's silver price as decimal text; "0" when the setting is
  // missing or no number.
  std::string poolPrice() const;
  host::PageContainer* container() { return container_; }
  // The screen's answers, which keep what its taps have on their way.
  const fl::Answers& answers() const { return page_->answers(); }
  std::optional<int> pageType() const { return pageType_; }
  bool exploring() const { return exploreTag; }

  // Merge counts by core type, as the server last pushed them.
  std::map<int, int> CoreMergeTimes;

 private:
  // --- life cycle
  void onEnter(host::PageContainer& c);
  void onExecute(host::PageContainer& c);
  void declareAnswers();
  void onReceiveMessage(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void requestExploreInfo();
  // Reads and deletes the board's tab key: the tab it names (the last tab
  // when it names one that cannot be shown), nullopt when it is absent.
  std::optional<int> takeAskedTab();
  // The tab of the previous visit when it can be shown, else Explore.
  int lastTab() const;

  // --- explore tab
  // Type 1 the route, 2 the pool, 3 automatic exploration (start or stop), 4 the far route.
  void onExplore(host::PageContainer& c, int type);
  void showExplore(host::PageContainer& c);
  void onExploreInfo(const ExploreEnergyCore_pb::OPFetchExploreInfoRet& m);
  void recordExplore(const ExploreEnergyCore_pb::OPExploreEnergyCoreRet& m);
  void onExploreAnswer(const ExploreEnergyCore_pb::OPExploreEnergyCoreRet& m);
  void buildGotList(host::PageContainer& c);
  // The got row's core n (1 to COUNT_PERLINE_OF_GOTLIST).
  void showGotCore(host::PageContainer& cell, int n);
  void drawGotRow(host::PageContainer& cell);

  // --- automatic exploration
  void onLuckDrawTen(host::PageContainer& c);
  void startAuto(bool sellC, bool sellD);
  void autoCycle();
  void stopAuto();
  void enableExploreButtons();
  // Sends the sale of the chosen grades; false when nothing went.
  bool onSendSell();

  // --- merge and list tabs
  void buildMergeList(host::PageContainer& c);
  void buildCoreList(host::PageContainer& c);
  void declareTabPresses();
  void drawMergeRow(host::PageContainer& cell);
  void drawCoreRow(host::PageContainer& cell);
  void drawAttributes(host::PageContainer& cell, const host::EnergyCoreView& core);
  void onMerge(int type);
  void onMergeAnswer(const ExploreEnergyCore_pb::OPMergeEnergyCoreRet& m, const ExploreEnergyCore_pb::OPMergeEnergyCore* asked);
  void onMergeCounts(const ExploreEnergyCore_pb::OPUpdateMergeDataRet& m);
  void onSell();
  void goExplore();

  bool silverCovers(const std::string& amount) const;
  std::int64_t gold() const;
  int ownedCores() const;
  void msg(const std::string& key, const std::vector<host::Value>& values = {});
  std::optional<host::EnergyCoreView> core(std::int64_t id, bool byType) const;

  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  FusionPage fusion_;
  fl::pages::RowList exploreList_;
  fl::pages::RowList contentList_;
  std::shared_ptr<host::PageContainer> longButton_;

  // Page state; it outlives the page's exits unless noted.
  std::optional<int> pageType_;
  bool isFirstEnter = true;
  int poolId = 1;
  std::optional<int> curPoolId;  // forgotten on exit
  int typeId = 0;
  int freeTimes = 0;
  int energyCoreLimit = 0;
  std::vector<std::int64_t> coreList;  // forgotten on exit
  bool needRefresh = false;
  int mergeCoreId = 0;
  // ExploreTimes
  double coolDownTime = kOneDay;
  int usedTimes = 0;
  int totalTimes = 10;
  // Gold prices and the piece tool, read when the module loads.
  std::int64_t tidelanePrice = 0;
  std::int64_t adventurePrice = 0;
  int CORE_PIECE_TOOL_ID = 0;

  // What the explore answer being taken gained, per tool item (its records
  // count it, its screen shows it).
  std::vector<std::pair<int, std::int64_t>> exploreGains_;

  // Automatic exploration.
  bool exploreTag = false;
  bool isSellC = false;
  bool isSellD = false;
  // The container of the latest entry, for the cycles that run outside page
  // events; cleared on exit.
  host::PageContainer* container_ = nullptr;

  fl::Guard guard_;
};

}  // namespace ship
