#pragma once
// The sea-god blessing (SeaGodPage): a personal tab with the blessing level,
// five contribution chests on a bar and a grid of the sub-systems that earn
// contribution, and a server tab of server-wide rewards. All event data is
// the shared model's; the page keeps only what it shows.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "events/voyage/SeaGodData.h"
#include "framework/FeatureLayer.h"
#include "framework/common/LuaHelper.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"
#include "host/SpineContainer.h"

namespace events {

// One grid cell: the layout of a sub-system, drawn from its record.
class SeaGodSystemContent {
 public:
  SeaGodSystemContent(fl::FeatureLayer& layer, SeaGodDataManager& model) : layer_(layer), model_(model) {}
  void load(host::PageContainer::EventHandler handler, int tag);
  // Draws the record; false (logged, the layout left as it is) without a row.
  bool refreshContent(SeaGod_pb::SubSystem& record);
  std::shared_ptr<host::PageContainer> container;

 private:
  fl::FeatureLayer& layer_;
  SeaGodDataManager& model_;
};

// The current rate of a sub-system at its gain level, as the grid cell and
// the popup show it: absent at level 0 or beyond the rate list.
std::optional<double> currentGainRate(const std::vector<std::optional<double>>& rates, int gainLevel);
// "+<rate>%", with 0 when there is no rate at the level.
std::string gainRateText(const std::optional<double>& rate);

// The level a sub-system opens at: with the hub page its activity type's
// limit level, otherwise the subPage number; nullopt when subPage is no number.
std::optional<int> requiredLevel(fl::FeatureLayer& layer, const fl::ConfigRow& row);

class SeaGodPage final : public fl::Module {
 public:
  static constexpr const char* kName = "SeaGodPage";
  static constexpr const char* kSystemTagKey = "SeaGodPageSystemTag";
  static constexpr const char* kForceKey = "SeaGodForce";
  static constexpr const char* kTalkTimer = "SeaGodAni";
  enum Status { kNone = 0, kNormal = 1, kAngry = 2 };

  explicit SeaGodPage(fl::FeatureLayer& layer);

  // The bar's fill between 0 and 1 for the chest thresholds (ascending) and
  // the accumulated contribution, with the chest under which the figure
  // stands (from 1).
  struct BarState {
    double fill = 0;
    int labelChest = 1;
  };
  static BarState barState(const std::vector<double>& thresholds, double contribution);

  int currentTab = 0;
  Status status = kNone;
  bool startled = false;

 private:
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void onPersonalTab(host::PageContainer& c);
  void onServerTab(host::PageContainer& c);
  void drawPersonal(host::PageContainer& c);
  void drawChests(host::PageContainer& c);
  void rebuildGrid(host::PageContainer& c);
  void clearGrid(host::PageContainer& c);
  void drawServer(host::PageContainer& c);
  void onServerCell(const std::string& event, host::PageContainer& cell);
  // The server reward a cell of its list shows; nullptr for a row not held.
  const SeaGod_pb::ServerRewardItem* serverRewardOf(const host::PageContainer& cell) const;
  void onContentBtn(host::PageContainer& cell);
  void onChest(int k);
  void onReceiveMessage(host::PageContainer& c);
  void countdown();
  void onClick(host::PageContainer& c);
  void onTrack(int track, bool loopComplete);
  void tick();
  void say(const std::string& key);
  void onBubble(const std::string& event, host::PageContainer& bubble);
  void buildCharacter(host::PageContainer& c);

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  SeaGodDataManager& model_;
  host::PageContainer* container_ = nullptr;
  std::shared_ptr<host::PageContainer> bubble_;
  std::string bubbleTimeline_;
  std::shared_ptr<host::SpineContainer> character_;
  bool characterBuilt_ = false;
  std::vector<std::unique_ptr<SeaGodSystemContent>> cells_;
  bool serverListReady_ = false;
  fl::TaskHandle task_;
  fl::Guard guard_;
};

}  // namespace events
