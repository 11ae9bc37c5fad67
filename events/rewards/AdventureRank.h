#pragma once
// The top-ten popup of a level-rank event: each row a player's place, name,
// level text and score, with a button to that player's line-up.
#include <string>
#include <vector>

#include "events/ActivityPage.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace events {

class AdventureRank final : public fl::Module {
 public:
  static constexpr const char* kName = "AdventureRank";
  // The level rank of a new server, when the board names none.
  static constexpr int kDefaultActivity = 32;

  explicit AdventureRank(fl::FeatureLayer& layer);

  struct RankItem {
    int rank = 0;
    std::string name;
    int playerId = 0;
    std::string level;
    int exp = 0;
  };
  std::vector<RankItem> RankItems;

 private:
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  // The rank row a cell shows, when it is one of the held rows.
  const RankItem* itemOf(const host::PageContainer& cell) const;
  void drawCell(host::PageContainer& cell, const RankItem& item);

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  fl::Guard guard_;
};

}  // namespace events
