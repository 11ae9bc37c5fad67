#pragma once
// The sea behind the main page: a scrolling coastal city, the player's own
// ship in the middle and two other players' ships that sail across, each
// replaced by another when it has crossed. Taps open the team page's ship
// slot (own ship) or the other player's popup.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/Records.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"
#include "host/ServerDateManager.h"

namespace ship {

class Tidereach final : public fl::Module {
 public:
  static constexpr const char* kName = "Tidereach";
  static constexpr const char* kBackground = "MainFrameBG2.ccbi";
  static constexpr const char* kShipCell = "MainFrameSeaShip.ccbi";

  explicit Tidereach(fl::FeatureLayer& layer);

  struct ShipLook {
    std::string name;
    double scale = 1;
  };
  // The worn skin's skeleton, or the default ship's.
  ShipLook getSelfShipName();
  ShipLook getDefaultShip();
  bool reachTidepathLevel();
  // Builds a ship cell into the node (its old content replaced) and returns it.
  std::shared_ptr<host::PageContainer> createOneShip(const std::string& shipName, double shipScale, host::Node* shipNode);
  // Ship cells the named hook built without a holder, for the caller to place.
  std::size_t looseShipCount() const { return looseShips_.size(); }

  // One drifting slot.
  struct Slot {
    std::shared_ptr<host::PageContainer> cell;
    host::Node* node = nullptr;
    std::optional<host::SeaRouteShip> shipinfo;
    double time = 0;
    double totaltime = 0;
    bool left2right = true;
  };

  bool hasEnterMainPage = false;
  std::shared_ptr<host::PageContainer> background;
  std::shared_ptr<host::PageContainer> selfShip;
  Slot ships[2];
  std::optional<std::vector<int>> shipIndexs;
  int curCity = 0;

 private:
  void init();
  void runCityAnimation();
  void loadSelfShip();
  void initOtherPlayerShip(int slot);
  std::optional<host::SeaRouteShip> randomSelectOneShip();
  void setShipPosition(int slot);
  void execute();
  // The tap on a ship cell: the own ship leads to the team page, another's
  // opens its popup.
  void onShipPic(host::PageContainer& cell);
  void onSelfShipClicked();

  fl::FeatureLayer& layer_;
  fl::Presses presses_;
  // The hook hands out a bare pointer: a cell it placed nowhere lives here,
  // with the module, so that pointer stays good for the run.
  std::vector<std::shared_ptr<host::PageContainer>> looseShips_;
  fl::Guard guard_;
};

}  // namespace ship
