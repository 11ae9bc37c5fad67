/*
 * Builds fruit views from a player's record or from a bare item id, looks up seed rows, makes
 * cards that log what is done to them, and draws random numbers. A view by record id needs the
 * record but can do without the table row; a view by item id needs the row. The carrier's name
 * comes from the crew views.
 */
#include "headless/views/HeadlessNoxpod.h"

#include <algorithm>

#include "headless/Impl.h"
#include "host/ServerDateManager.h"

namespace headless {

namespace {
constexpr const char* kFruitTable = "NoxpodTableManager";
constexpr const char* kSeedTable = "NoxpodSeedManager";

// Draws nothing: construction, destruction and the calls between each leave a log line with the
// record id, so a transcript shows a card's whole life. The host must outlive the card, because
// the destructor logs too.
class HNoxpodCard final : public host::NoxpodCard {
 public:
  HNoxpodCard(HeadlessHostImpl& host, std::int64_t id) : host_(host), id_(id) {
    host_.log("NoxpodCardPage new " + std::to_string(id_));
  }
  ~HNoxpodCard() override { host_.log("NoxpodCardPage delete " + std::to_string(id_)); }
  void init() override { host_.log("NoxpodCardPage init " + std::to_string(id_)); }
  void addCardToNode(host::Node&) override { host_.log("NoxpodCardPage addCardToNode " + std::to_string(id_)); }
  void setCardVisible(bool visible) override {
    host_.log("NoxpodCardPage setCardVisible " + std::to_string(id_) + (visible ? " true" : " false"));
  }

 private:
  HeadlessHostImpl& host_;
  std::int64_t id_;
};
}  // namespace

std::optional<host::NoxpodView> HNoxpodServices::noxpod(std::int64_t id, bool byItemId) {
  host::NoxpodView v;
  const host::NoxpodInfo* record = nullptr;
  if (byItemId) {
    // An id beyond the int range lands on the range's end instead of wrapping onto another fruit's
    // number.
    v.itemID = static_cast<int>(std::clamp<std::int64_t>(id, INT32_MIN, INT32_MAX));
  } else {
    record = host_.data.getUserNoxpodById(id);
    if (!record) return std::nullopt;
    v.id = record->id();
    v.itemID = record->itemid();
    v.level = record->level();
    v.advanceLevel = record->advancelevel();
  }
  const host::TableItem* row = host_.tables.find(kFruitTable, v.itemID);
  if (byItemId && !row) return std::nullopt;
  if (row) {
    v.name = row->name();
    v.iconPic = row->iconpic();
    v.quality = row->quality();
    v.abilityNames = row->abilitynames();
    v.value = row->price();
  }
  // A carrier id of 0 means nobody carries the fruit. Any other id marks it as in battle, even
  // when crewName finds no name and returns an empty one.
  if (record && record->carrierid() != 0) {
    v.isInBattle = true;
    v.carriedBy = host_.crewViews.crewName(record->carrierid());
  }
  // Reads v.quality, so it has to come after the row is applied.
  drawQuality(v, host_.resources);
  return v;
}

std::optional<host::NoxpodSeedRow> HNoxpodServices::getSeedItemById(int seedId) {
  const host::TableItem* row = host_.tables.find(kSeedTable, seedId);
  if (!row) return std::nullopt;
  return host::NoxpodSeedRow{row->fruitid(), row->cost(), row->namesuf(), row->flagicon()};
}

// The caller owns the card; the record id is not checked here.
std::unique_ptr<host::NoxpodCard> HNoxpodServices::newCard(std::int64_t recordId) {
  return std::make_unique<HNoxpodCard>(host_, recordId);
}

void HNoxpodServices::showNoxpodPage(int itemId, bool byItemId, bool flag) {
  host_.log("NoxpodInfoPage showNoxpodPage " + std::to_string(itemId) + (byItemId ? " true" : " false") +
            (flag ? " true" : " false"));
}

int HNoxpodServices::randomInt(int low, int high) {
  // Bounds given in reverse are put in order, so 9 and 3 draw as 3 and 9.
  if (high < low) std::swap(low, high);
  return random_.uniform(low, high);
}

}  // namespace headless
