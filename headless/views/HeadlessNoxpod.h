#pragma once
// The headless host's Noxpod fruit services.
//
// A fruit view joins the record (data Noxpod: itemId, level, advanceLevel,
// carrierId) with the row of "NoxpodTableManager" of its kind (name, iconPic,
// quality, abilityNames, and price as the fruit's value); the carrier is the
// crew record of carrierId, named by its "DiscipleTableManager" row. Seed rows
// are the rows of "NoxpodSeedManager" (fruitId, cost, nameSuf, flagIcon). The
// card and the info page log what they are asked. Draws come from the host's one
// random source.
#include <cstdint>

#include "host/Noxpod.h"
#include "host/Random.h"

namespace headless {

class HeadlessHostImpl;

class HNoxpodServices final : public host::NoxpodServices {
 public:
  HNoxpodServices(HeadlessHostImpl& host, host::RandomSource& random) : host_(host), random_(random) {}

  std::optional<host::NoxpodView> noxpod(std::int64_t id, bool byItemId = false) override;
  std::optional<host::NoxpodSeedRow> getSeedItemById(int seedId) override;
  std::unique_ptr<host::NoxpodCard> newCard(std::int64_t recordId) override;
  void showNoxpodPage(int itemId, bool byItemId, bool flag) override;
  int randomInt(int low, int high) override;

 private:
  HeadlessHostImpl& host_;
  host::RandomSource& random_;
};

}  // namespace headless
