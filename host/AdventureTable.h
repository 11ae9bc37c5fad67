#pragma once
// The activity hub's table of activities (AdventureTableManager), looked up
// by an activity's type: the level it opens at and the hub tab it sits on.
#include <optional>

namespace host {

struct AdventureItem {
  int limitLevel = 0;
  int mainType = 0;
};

class AdventureTableManager {
 public:
  virtual ~AdventureTableManager() = default;
  // nullopt when the table has no activity of that type.
  virtual std::optional<AdventureItem> getAdventureItemByType(int type) const = 0;
};

}  // namespace host
