#pragma once
// The sea-god blessing's ranking popup (SeaGodRankPopup): the player's
// contribution with the daily reward and the contribution ranking on one
// tab, the rank-reward brackets with their claims on the other. The data is
// the shared model's; the popup asks for each list once per opening and
// redraws when the model says an answer was applied.
#include <memory>
#include <string>
#include <vector>

#include "events/voyage/SeaGodData.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"
#include "framework/runtime/Guard.h"

namespace events {

class SeaGodRankPopup final : public fl::Module {
 public:
  static constexpr const char* kName = "SeaGodRankPopup";
  enum TabType { None = 0, Rank = 1, Reward = 2 };
  enum RewardStatus { kCanGet = 1, kNotReach = 2, kGotten = 3 };

  explicit SeaGodRankPopup(fl::FeatureLayer& layer);

  // The images that draw a place: the group shown and each sprite's picture;
  // no group for a place below 1.
  struct PlaceImages {
    std::string group;
    std::vector<std::pair<std::string, std::string>> sprites;
  };
  static PlaceImages placeImages(int rank);

  // Kept across openings: the popup reopens on the tab last shown.
  int currentTab = None;
  // Whether each list arrived during this opening.
  bool rankReceived = false;
  bool rewardReceived = false;

 private:
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void showTab(host::PageContainer& c, int tab);
  void drawTab(host::PageContainer& c);
  void drawRankHeader(host::PageContainer& c);
  void rebuildList(host::PageContainer& c);
  void onRankCell(const std::string& event, host::PageContainer& cell);
  void onRewardCell(const std::string& event, host::PageContainer& cell);
  // The row a cell of each list shows; nullptr for a row not held.
  const SeaGod_pb::SeaGodRankItem* rankItemOf(const host::PageContainer& cell) const;
  const SeaGod_pb::SeaGodRewardItem* rewardItemOf(const host::PageContainer& cell) const;
  void onDailyReward();
  void onMessage(host::PageContainer& c);

  fl::FeatureLayer& layer_;
  SeaGodDataManager& model_;
  std::shared_ptr<fl::CommonPage> page_;
  fl::Guard guard_;
};

}  // namespace events
