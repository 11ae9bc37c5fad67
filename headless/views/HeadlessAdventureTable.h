#pragma once
// The headless host's activity table: the rows of "AdventureTableManager"
// (`item AdventureTableManager ID { adventureType limitLevel mainType }`);
// an activity type names the row of the lowest id that has that type.
#include "host/AdventureTable.h"

namespace headless {

class HeadlessHostImpl;

class HAdventureTable final : public host::AdventureTableManager {
 public:
  explicit HAdventureTable(HeadlessHostImpl& host) : host_(host) {}
  std::optional<host::AdventureItem> getAdventureItemByType(int type) const override;

 private:
  HeadlessHostImpl& host_;
};

}  // namespace headless
