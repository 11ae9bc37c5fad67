#pragma once
// The rank feedback events of the hub: the level rank, the arena rank and the
// VIP rebate. One base serves the three pages, which differ only in name; the
// info answer's kind decides what a page shows and what its main button does.
// The shared state belongs to the page entered last.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "events/ChargeEvent.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace events {

class RankFeedback final : public fl::Module {
 public:
  static constexpr const char* kName = "RankFeedback";
  static constexpr int LEVEL_RANK = 2;
  static constexpr int ARENA_RANK = 3;
  static constexpr int VIP_REBATE = 4;

  explicit RankFeedback(fl::FeatureLayer& layer);

  // Builds a page of this base under the name (its creation hook).
  void newRankFeedback(const std::string& pageName);

  // --- shared state, one copy for every page built from the base
  struct Shared {
    int adventureId = 0;
    ActivityTexts texts;
    double lastTime = 0;
    std::vector<ChargeItem> items;
    std::optional<int> level, rank, rechargeNum, vipLevel;
    int type = LEVEL_RANK;
    Countdown countdown;
    std::string timerLabel;
    // The container whose list, offset and countdown label the state drives.
    host::PageContainer* owner = nullptr;
    std::optional<host::Point> savedOffset;
    // The reward list popup now open was opened by this event's claim.
    bool claimPopupOpen = false;
  };
  const Shared& shared() const { return shared_; }

 private:
  struct PageState {
    int advenId = -1;
    int tag = 0;
    // The page's answers, asked only once it knows its activity.
    std::unique_ptr<fl::Answers> answers;
    std::unique_ptr<fl::Presses> presses;
  };
  fl::LifeCycle lifeCycle(const std::string& page);
  void onEnter(const std::string& page, host::PageContainer& c);
  void onExit(const std::string& page, host::PageContainer& c);
  void onExecute(host::PageContainer& c);
  void onReceiveMessage(const std::string& page, host::PageContainer& c);
  void onUpRank(host::PageContainer& c);
  // The tier row a cell shows, when it is one of the held rows.
  std::optional<int> rowOf(const host::PageContainer& cell) const;
  void onClaim(const std::string& page, int row);
  void onRewardFace(int row, int slot);
  bool owns(const std::string& page) const;
  // The activity the answer being taken is for: its request's, else the
  // owner's; and whether the page draws it.
  int answered(std::optional<int> activity);
  bool drawsAnswer(const std::string& page) const;
  // What an info answer keeps past the visit: the activity's texts, and the
  // owner's figures.
  void keepInfo(int activity, const ChargeInfoRet& info);
  void sendInfo(const std::string& page);
  // The page's answers, drawn with the rows of the page's own table.
  void takeInfo(const fl::Presses& presses, host::PageContainer& c, const ChargeInfoRet& info);
  void takeClaimAnswer(const fl::Presses& presses, host::PageContainer& c, const ChargeClaimRet& m);
  void buildItem(const fl::Presses& presses, host::PageContainer& c);

  fl::FeatureLayer& layer_;
  Shared shared_;
  std::map<std::string, PageState> pages_;
  // The activity of the answer being taken, set by its records.
  int answeredActivity_ = 0;
  fl::Guard guard_;
};

// The three pages, each a module of its own built from the base.
template <const char* Name>
class RankFeedbackPage final : public fl::Module {
 public:
  static constexpr const char* kName = Name;
  explicit RankFeedbackPage(fl::FeatureLayer& layer) {
    if (auto* base = layer.module<RankFeedback>()) base->newRankFeedback(kName);
  }
};
inline constexpr char kLevelRank[] = "LevelRank";
inline constexpr char kArenaRank[] = "ArenaRank";
inline constexpr char kVipRebate[] = "VipRebate";
using LevelRank = RankFeedbackPage<kLevelRank>;
using ArenaRank = RankFeedbackPage<kArenaRank>;
using VipRebate = RankFeedbackPage<kVipRebate>;

}  // namespace events
