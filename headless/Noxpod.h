#pragma once
// The headless host's Noxpod fruit services.
//
// A fruit view joins the record (data Noxpod: itemId, level, advanceLevel,
// carrierId) with the row of "NoxpodTableManager" of its kind (name, iconPic,
// quality, abilityNames, and price as the fruit's value); the carrier is the
// crew record of carrierId, named by its "DiscipleTableManager" row. Seed rows
// are the rows of "NoxpodSeedManager" (fruitId, cost, nameSuf, flagIcon). The
// card and the info page log what they are asked. The random source hands out
// the values a test queued, then those of a fixed-seed generator.
#include <cstdint>
#include <deque>

#include "host/Noxpod.h"

namespace headless {

class HeadlessHostImpl;

class HNoxpodServices final : public host::NoxpodServices {
 public:
  explicit HNoxpodServices(HeadlessHostImpl& host) : host_(host) {}

  std::optional<host::NoxpodView> noxpod(std::int64_t id, bool byItemId = false) override;
  std::optional<host::NoxpodSeedRow> getSeedItemById(int seedId) override;
  std::unique_ptr<host::NoxpodCard> newCard(std::int64_t recordId) override;
  void showNoxpodPage(int itemId, bool byItemId, bool flag) override;
  int randomInt(int low, int high) override;

  // The next results of randomInt, oldest first; a value outside the asked
  // range is clamped into it.
  std::deque<int> queuedRandom;

 private:
  HeadlessHostImpl& host_;
  std::uint64_t state_ = 0x2545f4914f6cdd1dULL;
};

}  // namespace headless
