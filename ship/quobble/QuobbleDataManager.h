#pragma once
// What the Quobble feeding page knows about the balls: the ball and limit
// tables, what the server reported of the chosen crew member and of all crew
// members, and the ball list of the current quality tab in its order.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "crew/growth/DiscipleSelect.h"
#include "framework/FeatureLayer.h"

namespace ship {

// A row of Quobble.txt.
struct QuobbleRow {
  int quobbleItemId = 0;
  int toolItemId = 0;
  int quality = 0;
  int attrId = 0;
  std::int64_t attrValue = 0;
};

// A limit cell of QuobbleLimit.txt ("id:count" entries joined by ","), read
// into ball id (as text) to count; an entry that is no such pair is skipped.
std::map<std::string, std::int64_t> parseQuobbleLimits(const std::string& cell, const std::function<void(const std::string&)>& log);

// The ball order's state of a row for a chosen crew member: 3 usable, 2 none
// owned, 1 limit reached.
int quobbleState(std::int64_t limit, std::int64_t eaten, std::int64_t owned);

class QuobbleDataManager final : public fl::Module {
 public:
  static constexpr const char* kName = "QuobbleDataManager";
  static constexpr const char* kBallTable = "Quobble.txt";
  static constexpr const char* kLimitTable = "QuobbleLimit.txt";

  explicit QuobbleDataManager(fl::FeatureLayer& layer);

  struct DiscipleQuobbleInfo {
    std::map<int, std::int64_t> attributes;
    std::vector<std::pair<int, std::int64_t>> quobbleInfo;  // {quobbleId, usedcount}
  };
  struct UseInfo {
    std::int64_t discipleId = 0;
    std::int64_t usedCount = 0;
  };

  std::int64_t getDiscipleQuobbleLimitCount(int discipleItemId, int quobbleId) const;
  const std::map<int, QuobbleRow>& getQuobbleTable() const { return balls_; }
  const std::map<int, std::map<std::string, std::int64_t>>& getQuobbleLimitTable() const { return limits_; }
  void setDiscipleQuobbleInfo(DiscipleQuobbleInfo info) { chosen_ = std::move(info); }
  const DiscipleQuobbleInfo& getDiscipleQuobbleInfo() const { return chosen_; }
  std::int64_t getUserQuobbleItemCount(int quobbleId) const;
  bool DiscipleCanUseQuobble(int discipleItemId) const { return limits_.count(discipleItemId) != 0; }
  void setDiscipleUseQuobbleInfo(std::vector<UseInfo> list) { totals_ = std::move(list); }
  std::int64_t getDiscipleUseQuobbleCount(std::int64_t discipleId) const;
  bool fileterQuobble(const QuobbleRow& row) const { return typeState_ == 0 || row.quality == typeState_; }
  void setQuobble_type_State(int state) { typeState_ = state; }
  int quobbleTypeState() const { return typeState_; }
  void setShowQuobbleList();
  const std::vector<QuobbleRow>& getShowQuobbleTable() const { return shown_; }
  // Ball order; reads the feeding page's chosen crew member.
  bool sortQuobble(const QuobbleRow& a, const QuobbleRow& b) const;
  // The picker's default order: in battle, in line-up, quality, level.
  bool sortDisciple(const crew::DiscipleList& block, const crew::PickRow& a, const crew::PickRow& b) const;
  // The owned count of a ball's tool item; 0 without a record.
  std::int64_t ownedCount(const QuobbleRow& row) const;

  // The chosen crew member's instance id, which the feeding page keeps.
  std::int64_t selectDisicipleId = 0;

 private:
  void readTables();

  fl::FeatureLayer& layer_;
  std::map<int, QuobbleRow> balls_;
  std::map<int, std::map<std::string, std::int64_t>> limits_;
  DiscipleQuobbleInfo chosen_;
  std::vector<UseInfo> totals_;
  int typeState_ = 0;
  std::vector<QuobbleRow> shown_;
};

}  // namespace ship
