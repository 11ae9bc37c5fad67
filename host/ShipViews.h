#pragma once
// The host's ship tables and the ship's state: the skin table
// (ShipSkinTableManager), the part table (ShipPartTableManager), the part
// records, attribute values, factor and worn skin of the player's ship
// (ServerDateManager), and the other players' ships on the sea route.
#include <optional>
#include <string>

#include "RecordTypes.h"

namespace host {

// A row of the ship skin table.
struct ShipSkinRow {
  int itemID = 0;
  std::string name;
  std::string spineName;
  double spineScale = 1;
  int activeLevel = 0;
  double addPercent = 0;
};

// A row of the ship part table.
struct ShipPartRow {
  std::string name;
  std::string iconPic;
};

class ShipViews {
 public:
  virtual ~ShipViews() = default;
  // The skin table in its order, from 0; getItemByID is nullopt for an id it lacks.
  virtual int getTotalNum() const = 0;
  virtual std::optional<ShipSkinRow> getItemByIndex(int index) const = 0;
  virtual std::optional<ShipSkinRow> getItemByID(int itemId) const = 0;
  virtual std::optional<ShipPartRow> getPartItemByID(int partId) const = 0;
  // The part record of part 1 to 4; nullptr when the host has none.
  virtual const ShipPartInfo* getCorsairDetailInfo(int partId) const = 0;
  // The ship's value of one fight attribute; 0 when it has none.
  virtual double getCorsairFightAttriValue(int attribute) const = 0;
  virtual double getPercentAttrValue() const = 0;
  // The skin worn; 0 when none.
  virtual int getActivedSuitEffect() const = 0;
  virtual int getTidespanShipInfoSize() const = 0;
  // nullptr outside the list.
  virtual const SeaRouteShip* getTidespanShipByIndex(int index) const = 0;
};

}  // namespace host
