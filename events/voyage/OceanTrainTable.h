#pragma once
// The sea train's track and tables: 60 tiles round a loop, the kind of each
// tile with its pictures, barriers and their parity, which way the train
// faces, and the three data tables read once at load (tile kinds, lap rewards
// by case, tier texts and featured items by case).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/FeatureLayer.h"
#include "host/Geometry.h"

namespace host {
class PageContainer;
class SpineContainer;
}  // namespace host

namespace events {

enum RewardType { TYPE_HINDER = 0, TYPE_A = 1, TYPE_B = 2, TYPE_C = 3, TYPE_D = 4, TYPE_S = 5, TYPE_NONE = 6 };
enum BarrierType { BARRIER_TYPE_NONE = 0, BARRIER_TYPE_SINGLE = 1, BARRIER_TYPE_EVEN = 2 };
enum FaceDirection { Face_Up = 1, Face_Down = 2, Face_Left = 3, Face_Right = 4 };

struct TrainReward {
  int itemType = 0;
  int itemId = 0;
  int count = 0;
};

struct PathRow {
  std::optional<int> pathId;
  std::optional<int> rewardType;
};
struct CircleRow {
  std::optional<int> caseId;
  std::string circleDes;
  std::vector<TrainReward> rewardlist;
};
struct LevelRow {
  std::optional<int> caseId;
  std::string SLVDes, ALVDes, BLVDes, CLVDes, DLVDes, OtherLVDes;
  std::vector<TrainReward> rewardlist;
};

class OceanTrainTable final : public fl::Module {
 public:
  static constexpr const char* kName = "OceanTrainTable";
  // The number of the last tile; the track has one tile more.
  static constexpr int MapPathLenght = 59;

  explicit OceanTrainTable(fl::FeatureLayer& layer);

  const std::vector<PathRow>& GetOceanTrainPathTable() const { return path_; }
  const std::vector<CircleRow>& GetOceanTrainCircleTable() const { return circle_; }
  const std::vector<LevelRow>& GetOceanTrainLevelTable() const { return level_; }
  // The lap-reward rows of a case, in file order.
  std::vector<CircleRow> filterCaseReward(int caseId) const;
  // The level row of a case: the row at that position (case 1 is the first
  // data row), whatever its id column says; nullptr past the table.
  const LevelRow* levelRowOf(int caseId) const;
  static int getAllPathStepCount() { return MapPathLenght; }

  // Sets the tile pictures of the map layer from the first 59 path rows.
  void paintTrack(host::PageContainer& map) const;

 private:
  fl::FeatureLayer& layer_;
  std::vector<PathRow> path_;
  std::vector<CircleRow> circle_;
  std::vector<LevelRow> level_;
};

// "type:id:count" entries joined by ","; an entry that is not three numbers
// is left out.
std::vector<TrainReward> parseTrainRewards(const std::string& cell);
// True for even numbers: whether a roll passes a barrier of the even kind.
bool judageAnumberisSingle(int n);
int nextTile(int n);
// Which way the train faces at a tile, from its position and the next tile's.
FaceDirection faceBetween(host::Point here, host::Point next);
// The skeleton of a face.
const char* skeletonOf(FaceDirection face);
// The tile pictures of a kind; none for TYPE_NONE and unknown kinds.
std::optional<std::string> platformPicture(int kind);
std::optional<std::string> eventPicture(int kind);
// The arrival timeline of a kind ("Default_Timeline" for none and unknown kinds).
std::string arrivalTimeline(int kind);

// A new figure skeleton for the face, running its own animation for ever,
// mirrored for every face but Face_Right; nullptr when the host cannot make it.
std::shared_ptr<host::SpineContainer> drawFigure(fl::FeatureLayer& layer, FaceDirection face);
// A skeleton of the train folder running its animation of the same name for ever.
std::shared_ptr<host::SpineContainer> trainSkeleton(fl::FeatureLayer& layer, const std::string& name);

}  // namespace events
