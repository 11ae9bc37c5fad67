#pragma once
// One island of the island view: a page of a mine drawn with ten resource
// slots. The view makes up to three, slides them sideways for page turns,
// fills them with a page's points and asks them for the occupy, snatch and
// highlight animations on a slot. Slot taps and timeline ends go to the
// listener the view passes in, the island's own taps to the second one; the
// island decides nothing about the war.
#include <array>
#include <memory>
#include <vector>

#include "NewSnatchWar_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Guard.h"

namespace modes {

class NewSnatchIslandContainer {
 public:
  static constexpr const char* ccbiFile = "LootNewIsland.ccbi";
  static constexpr const char* islandCcbifile = "LootNewIslandContent.ccbi";
  static constexpr int kSlots = 10;
  static constexpr float safeBorderWidth = 51;
  static constexpr double kScrollSeconds = 0.5;
  static constexpr const char* kHighlightKey = "NSHightLightAni";
  static constexpr const char* kRefreshPage = "NewSnatchDODORefresh";

  // Owner types of a point, worked out by the island view.
  enum Owner { kOther = 0, kSelf = 1, kEnemy = 2 };

  NewSnatchIslandContainer(fl::FeatureLayer& layer, host::PageContainer::EventHandler functionListener,
                           host::PageContainer::EventHandler islandListener = {});

  void load();
  void addResources();
  void scrollToRight();
  void scrollToLeft();
  void moveBy(float distance);
  // Points begin to theEnd (from 1) of the list; ownerTypes is indexed like it.
  void refreshPage(int mineId, const std::vector<NewSnatchWar_pb::ResourceInfo>& resourceInfos,
                   const std::vector<int>& ownerTypes, int begin, int theEnd);
  void refreshResource(int mineId, int ownerType, int index, const NewSnatchWar_pb::ResourceInfo& info);
  void highlightResource(int index);
  // Each is false when the animation cannot be made (no slot, no slot node):
  // the caller then has no end to wait for.
  bool runOccupyAnimation(int index);
  bool runPreSnatchAnimation(int index);
  // `done` runs when the walk has ended, before the refresh page is popped.
  bool runPostSnatchAnimation(int index, std::function<void()> done = {});

  // One page step: the island's width and the gap to its neighbour.
  float step() const { return width + safeBorderWidth; }
  host::PageContainer* container() const { return ccbContainer.get(); }
  host::PageContainer* slot(int index) const;

  // The island picture and background of a mine (ids 1 to 3).
  static std::string islandPicture(int mineId);
  static std::string background(int mineId);

  float width = 668;
  float height = 800;

 private:
  // The plain node that carries a walking figure; nullptr without the slot node.
  std::shared_ptr<host::Node> walker(int index, host::Point from, const char* path, const char* name);
  void walk(const std::shared_ptr<host::Node>& node, std::function<void()> then);

  fl::FeatureLayer& layer_;
  host::PageContainer::EventHandler functionListener_;
  host::PageContainer::EventHandler islandListener_;
  std::shared_ptr<host::PageContainer> ccbContainer;
  std::array<std::shared_ptr<host::PageContainer>, kSlots + 1> slots_{};
  // The name label's own colour from the slot layout, for ordinary holders.
  std::array<host::Color3B, kSlots + 1> nameColours_{};
  fl::Guard guard_;
};

}  // namespace modes
