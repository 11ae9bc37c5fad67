#pragma once
// The headless host's ship views. Skin rows are the rows of
// "ShipSkinTableManager" in id order (`item ShipSkinTableManager ID { name
// spineName spineScale activeLevel addPercent }`), part rows those of
// "ShipPartTableManager" (name, iconPic). The ship's parts, attribute values,
// factor, worn skin, held set bonuses and the sea-route list are fields of the
// basic record (shipParts, shipAttrs, shipFactor, shipSkin, shipSuits,
// seaRouteShips).
#include "host/RecordTypes.h"
#include "host/ShipViews.h"

namespace headless {

class HeadlessHostImpl;

class HShipViews final : public host::ShipViews {
 public:
  explicit HShipViews(HeadlessHostImpl& host) : host_(host) {}
  int getTotalNum() const override;
  std::optional<host::ShipSkinRow> getItemByIndex(int index) const override;
  std::optional<host::ShipSkinRow> getItemByID(int itemId) const override;
  std::optional<host::ShipPartRow> getPartItemByID(int partId) const override;
  const host::ShipPartInfo* getCorsairDetailInfo(int partId) const override;
  double getCorsairFightAttriValue(int attribute) const override;
  double getPercentAttrValue() const override;
  int getActivedSuitEffect() const override;
  int getTidespanShipInfoSize() const override;
  const host::SeaRouteShip* getTidespanShipByIndex(int index) const override;

 private:
  HeadlessHostImpl& host_;
};

}  // namespace headless
