/*
 * Loads the sea train's three text tables when the module is built and turns their cells into
 * typed rows, looked up later by case or by tile. An id or kind cell that is not an integer
 * becomes an empty optional and its row is kept, so positions stay as in the file. The free
 * functions hold the track's rules: the order of tiles, the facing from one tile to the next, and
 * the art that belongs to a kind or a facing. paintTrack() joins the two, putting the art of the
 * loaded kinds on the map's sprites.
 */
#include "events/voyage/OceanTrainTable.h"

#include "framework/common/LuaCompat.h"
#include "host/Container.h"
#include "host/Host.h"
#include "host/SpineContainer.h"

namespace events {

namespace {

constexpr const char* kSkeletonFolder = "mainScene/SeaTrain/";

// Art of one tile kind. The kind is the index into kArt and differs from the number in the names:
// kind 1 uses the entries numbered 4 and kind 4 those numbered 1, so the order of the rows
// matters.
struct KindArt {
  const char* platform;
  const char* event;
  const char* timeline;
};
// By kind 0 to 5; kind 6 has no pictures.
constexpr KindArt kArt[] = {
    {"mainScene/u_SeaTrainPlatForm06.png", "mainScene/u_SeaTrainEvent06.png", "Timeline6"},
    {"mainScene/u_SeaTrainPlatForm04.png", "mainScene/u_SeaTrainEvent04.png", "Timeline4"},
    {"mainScene/u_SeaTrainPlatForm03.png", "mainScene/u_SeaTrainEvent03.png", "Timeline3"},
    {"mainScene/u_SeaTrainPlatForm02.png", "mainScene/u_SeaTrainEvent02.png", "Timeline2"},
    {"mainScene/u_SeaTrainPlatForm01.png", "mainScene/u_SeaTrainEvent01.png", "Timeline1"},
    {"mainScene/u_SeaTrainPlatForm05.png", "mainScene/u_SeaTrainEvent05.png", "Timeline5"},
};

const KindArt* artOf(int kind) { return kind >= 0 && kind <= 5 ? &kArt[kind] : nullptr; }

// None for a cell that is not an integer. parseTrainRewards() then drops the entry, while the
// table rows keep the gap.
std::optional<int> number(const std::string& cell) { return fl::toInteger<int>(cell); }

// Copies the data rows and lets the host release its reader at once.
template <class Fill>
void readTable(fl::FeatureLayer& layer, const std::string& file, Fill&& fill) {
  host::TableReaderManager& tables = layer.host().tables();
  const host::TableReader* reader = tables.getTableReader(file);
  if (!reader) {
    layer.log("OceanTrainTable: " + file + " cannot be read; its rows stay empty");
    return;
  }
  // Row 0 is skipped, so a file of 61 lines gives 60 data rows.
  for (int row = 1; row < reader->getLineCount(); ++row) fill(*reader, row);
  // Has to follow the loop, since fill still reads through the manager's reader there.
  tables.removeTableReader(file);
}

}  // namespace

std::vector<TrainReward> parseTrainRewards(const std::string& cell) {
  std::vector<TrainReward> out;
  if (cell.empty()) return out;
  for (const std::string& entry : fl::Split(cell, ",")) {
    auto parts = fl::Split(entry, ":");
    // Parts after the third are ignored. The cell 1:2:3,4:5,6:x:7 gives a single reward, {1, 2,
    // 3}.
    if (parts.size() < 3) continue;
    auto type = number(parts[0]), id = number(parts[1]), count = number(parts[2]);
    if (!type || !id || !count) continue;
    out.push_back({*type, *id, *count});
  }
  return out;
}

// Go by the test and not the name: 4 gives true, 3 gives false, and 0 counts as even.
bool judageAnumberisSingle(int n) { return n % 2 == 0; }

// Tile 58 leads to 59, and 59 leads back to 0, which closes the loop.
int nextTile(int n) { return n >= OceanTrainTable::MapPathLenght ? 0 : n + 1; }

// The horizontal difference decides first, and the vertical one counts only when both x values are
// equal: going from (10, 5) to (12, 9) gives Face_Right.
FaceDirection faceBetween(host::Point here, host::Point next) {
  if (next.x > here.x) return Face_Right;
  if (next.x < here.x) return Face_Left;
  // Moving up the map the train shows its back.
  if (next.y > here.y) return Face_Down;
  // Also the answer when both points coincide.
  return Face_Up;
}

// Left and right share the side skeleton; drawFigure() tells them apart by mirroring.
const char* skeletonOf(FaceDirection face) {
  switch (face) {
    case Face_Up: return "Train_Fron";
    case Face_Down: return "Train_Back";
    default: return "Train_Side";
  }
}

std::optional<std::string> platformPicture(int kind) {
  if (const KindArt* a = artOf(kind)) return a->platform;
  return std::nullopt;
}
std::optional<std::string> eventPicture(int kind) {
  if (const KindArt* a = artOf(kind)) return a->event;
  return std::nullopt;
}
std::string arrivalTimeline(int kind) {
  if (const KindArt* a = artOf(kind)) return a->timeline;
  return "Default_Timeline";
}

// The name serves twice, for the skeleton and for the animation inside it, so the two must match.
std::shared_ptr<host::SpineContainer> trainSkeleton(fl::FeatureLayer& layer, const std::string& name) {
  auto spine = layer.host().spines().create(kSkeletonFolder, name);
  if (!spine) {
    layer.log("OceanTrainTable: the skeleton " + name + " cannot be made");
    return nullptr;
  }
  spine->stopAllAnimations();
  spine->runAnimation(1, name, -1);
  return spine;
}

std::shared_ptr<host::SpineContainer> drawFigure(fl::FeatureLayer& layer, FaceDirection face) {
  auto spine = trainSkeleton(layer, skeletonOf(face));
  if (spine) spine->node()->setScaleX(face == Face_Right ? 1.0f : -1.0f);
  return spine;
}

OceanTrainTable::OceanTrainTable(fl::FeatureLayer& layer) : layer_(layer) {
  readTable(layer_, "OceanTrainPath.txt", [this](const host::TableReader& r, int row) {
    path_.push_back({number(r.getData(row, 0)), number(r.getData(row, 1))});
  });
  readTable(layer_, "OceanTrainCircleCfg.txt", [this](const host::TableReader& r, int row) {
    circle_.push_back({number(r.getData(row, 0)), r.getData(row, 1), parseTrainRewards(r.getData(row, 2))});
  });
  // A row is stored even when its case id is unreadable. levelRowOf() counts positions, so
  // dropping a row would shift the cases after it by one.
  readTable(layer_, "OceanTrainLevelCfg.txt", [this](const host::TableReader& r, int row) {
    LevelRow l;
    l.caseId = number(r.getData(row, 0));
    l.SLVDes = r.getData(row, 1);
    l.ALVDes = r.getData(row, 2);
    l.BLVDes = r.getData(row, 3);
    l.CLVDes = r.getData(row, 4);
    l.DLVDes = r.getData(row, 5);
    l.OtherLVDes = r.getData(row, 6);
    l.rewardlist = parseTrainRewards(r.getData(row, 7));
    level_.push_back(std::move(l));
  });
}

// Returns copies of the rows. A row without a readable case id matches no case, because an empty
// optional never equals a number.
std::vector<CircleRow> OceanTrainTable::filterCaseReward(int caseId) const {
  std::vector<CircleRow> out;
  for (const CircleRow& r : circle_)
    if (r.caseId == caseId) out.push_back(r);
  return out;
}

// The pointer leads into level_, which is filled only in the constructor, so it holds for as long
// as the module does.
const LevelRow* OceanTrainTable::levelRowOf(int caseId) const {
  // With three rows, cases 1 to 3 give indices 0 to 2, while 0 and 4 give null.
  if (caseId < 1 || caseId > static_cast<int>(level_.size())) return nullptr;
  return &level_[static_cast<std::size_t>(caseId - 1)];
}

void OceanTrainTable::paintTrack(host::PageContainer& map) const {
  const int rows = std::min<int>(getAllPathStepCount(), static_cast<int>(path_.size()));
  for (int i = 0; i < rows; ++i) {
    const PathRow& row = path_[static_cast<std::size_t>(i)];
    if (!row.pathId || !row.rewardType) continue;
    // Sprites are found by the row's own pathId, not by its position: a pathId of 7 paints
    // mPlatForm7 and mAward7.
    const std::string n = std::to_string(*row.pathId);
    if (auto pic = platformPicture(*row.rewardType)) {
      if (host::Sprite* s = map.getVarSprite("mPlatForm" + n)) s->setTexture(*pic);
    } else {
      layer_.log("OceanTrainTable: tile " + n + " of kind " + std::to_string(*row.rewardType) + " has no pictures");
      continue;
    }
    // eventPicture() has a value here, as both pictures come from the same kArt entry and the
    // platform's was just found.
    if (host::Sprite* s = map.getVarSprite("mAward" + n)) s->setTexture(*eventPicture(*row.rewardType));
  }
}

}  // namespace events
