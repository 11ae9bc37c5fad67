#pragma once
// The treasure roulette on the activity hub: three tiers of eight prize
// slots; the player spends silver (tier 1) or gold (tiers 2 and 3) on a spin,
// the server picks the prize, a highlight runs over the slots to it and the
// prize is previewed. Each tier has its own spins left for the day.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "DeepwaterExplore_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"
#include "framework/pages/TouchBlock.h"

namespace events {

class DeepSeaTreasure final : public fl::Module {
 public:
  static constexpr const char* kName = "DeepSeaTreasure";
  static constexpr int USER_PROPERTY_TYPE = 10;
  static constexpr int DISCIPLE_TYPE = 31;
  static constexpr int SOUL_TYPE = 32;
  static constexpr int TOOLS_TYPE = 60;
  static constexpr int TreasureCountPerTab = 8;

  struct Slot {
    int index = 0, type = 0, itemId = 0, level = 0, count = 0;
    std::string iconpic, symbolpic;
  };
  struct Consume {
    int type = 0, price = 0;
  };
  struct Prize {
    int index = 0, itemId = 0, partId = 0;
    long long count = 0;
  };

  // Module state for the whole run; leaving the page resets only the spin.
  bool mIsInitData = false;
  bool mIsFirstIn = true;
  struct Msg {
    int lastTimes1 = 0, lastTimes2 = 0, lastTimes3 = 0, lastDays = 0;
  } msg;
  std::array<Consume, 4> mConsume{};  // entries 1 to 3
  int mCurrTab = 0;
  std::vector<int> mAnimationTable;
  int mAnimationIndex = 0;
  bool mShowAni = false;
  std::optional<Prize> mRewardRes;
  int mLastInitDay = 0;
  bool isHavSkillBook = false;
  // DeepSeaTreasureTable: absent until the first answer.
  std::optional<std::vector<Slot>> DeepSeaTreasureTable;

  explicit DeepSeaTreasure(fl::FeatureLayer& layer);

  // Slot i (1..8) of tier t as an entry of the slot table, from 1.
  static int entryOf(int tier, int slot) { return TreasureCountPerTab * (tier - 1) + slot; }
  // Whether entering reloads: the day of the month differs from the one of
  // the last load and the hour is more than ten minutes old.
  static bool dayChanged(int lastInitDay, int dayOfMonth, int minute) {
    return lastInitDay != 0 && dayOfMonth != lastInitDay && minute > 10;
  }

 private:
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void tierOneLook(host::PageContainer& c);
  void showTier(host::PageContainer& c, int tier);
  void drawSlot(host::PageContainer& c, int slot, const Slot* entry);
  void recolourFrames(host::PageContainer& c);
  void spin(int tier);
  void sendRequest(std::optional<int> kind);
  void declareAnswers();
  // `tier`: the tier the answered spin was for (the one shown for the data request).
  void recordAnswer(const DeepwaterExplore_pb::OPDeepWaterExploreRet& m);
  void onAnswer(host::PageContainer& c, const DeepwaterExplore_pb::OPDeepWaterExploreRet& m, int tier);
  void takePrize(const DeepwaterExplore_pb::OPDeepWaterExploreRet& m, Prize& prize);
  void onAnimationDone(host::PageContainer& c);
  void endSpin();
  void showSlotDetails(int slot);
  const Slot* entry(int index) const;
  int tierSpinsLeft(int tier) const;

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  // The slot offset of the tier shown (0, 8 or 16).
  // The prize of the answer being taken, read by its records for its preview.
  std::optional<Prize> answeredPrize_;
  int buttonFlag_ = 0;
  // Touches this page blocked for a spin and has not freed yet.
  fl::pages::TouchBlock touch_;
  // The layout scale of each slot icon, so a crew icon's 1.0 does not stay
  // on the slot when the next tier puts another item there.
  std::array<std::optional<float>, 9> iconScale_{};
  fl::Guard guard_;
};

}  // namespace events
