#pragma once
// The wishing tree (WishingTree): the player wishes on one of their own crew
// members, the source, and gets souls of one of the four crew members the
// table lists for it, revealed on tarot cards. The day's counts are asked for
// only when they may be stale. WishingTreePopReward shows the souls won.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/ConfigManager.h"
#include "framework/pages/TouchBlock.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace events {

class WishingTree final : public fl::Module {
 public:
  static constexpr const char* kName = "WishingTree";
  static constexpr int A_SOUL = 32001;

  // Module state: kept across visits.
  bool firstIn = true;
  int animationIndex = 0;
  bool isSelecting = false;
  bool isWishing = false;
  std::optional<std::array<std::string, 3>> animation;
  int canWishTimes = 1;
  int freeWishTimes = 1;
  int wishedTimes = 0;
  int wishFrom = 0;
  int wishTo = 0;
  std::int64_t itemCount = 0;

  // WishingTreePopRewardInfo: the souls of the last wish.
  struct PopRewardInfo {
    int discipleId = 0;
    int count = 0;
  } popRewardInfo;

  struct WishTimes {
    int freeTimes = 0, totalTimes = 0;
  };
  // The row of the highest VIP level not above the player's; 0 and 0 when none.
  static WishTimes wishTimesFor(const fl::ConfigTable* table, int vipLevel);

  explicit WishingTree(fl::FeatureLayer& layer);

 private:
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void declareAnswers();
  void onAnimationDone(host::PageContainer& c);
  void chooseSource();
  void wish();
  void takeWish(host::PageContainer& c, int from, int itemId, int soulCount);
  void draw(host::PageContainer& c);
  void applyVipTimes();
  const fl::WishRecord* source(int crewId);
  void takeSource(int crewId);
  void showHelp();

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  std::optional<int> tarotToolId_;
  int pickerTicket_ = 0;
  // Up while the reveal plays.
  fl::pages::TouchBlock touch_;
  fl::Guard guard_;
};

class WishingTreePopReward final : public fl::Module {
 public:
  static constexpr const char* kName = "WishingTreePopReward";
  explicit WishingTreePopReward(fl::FeatureLayer& layer);

  // What the tree opens it with: the souls its wish gave.
  using Opening = WishingTree::PopRewardInfo;
  void onOpen(const Opening& opening, host::PageContainer* shown);

 private:
  fl::LifeCycle lifeCycle();
  void fill(host::PageContainer& c);

  fl::FeatureLayer& layer_;
  Opening souls_;
  fl::Presses presses_;
  fl::Guard guard_;
};

}  // namespace events
