#pragma once
// The host's equipment view of an owned piece, its stone table, its row-mark
// pictures and its sound effects: what the equipment pages draw a piece with.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace host {

// One socket of a piece, by position from 1.
struct EquipStone {
  int status = 0;  // the socket status in the stone table
  int color = 0;
  int stoneId = 0;
};

// The Equip view made from a record id: the record's numbers with what the
// host's equipment tables add. For an id no record has, every member keeps
// its default, so itemID is 0.
struct EquipView {
  std::int64_t id = 0;
  int itemID = 0;
  std::string name;
  std::string iconPic;
  int type = 0;  // the kind: 1 weapon (attack), 2 armour (defence), 3 helmet (health), ...
  int level = 0;
  int quality = 0;  // 1 A, 2 B, 3 C, 4 D, 5 S
  double quantity = 0;  // the main attribute value
  std::string equipValue;  // getEquipValue, as the host formats it
  std::string frameNormal, frameSelected;  // getFrameNormalSpirte, getFrameSelectedSpirte
  std::string qualityImage;  // getQualityImageFile
  std::string atkTypePic;  // getEquipAtkTypePic
  std::int64_t refinexp = 0;
  std::int64_t refineTopExp = 0;  // 0: the piece cannot be refined
  bool isInBattle = false;
  bool isEquipCarriedBy = false;
  std::string carrierName;  // getEquipCarriedBy
  int isLock = 0;  // 1 locked
  std::vector<EquipStone> stones;  // position p is stones[p - 1]
  int stoneNum() const { return static_cast<int>(stones.size()); }
};

class EquipViews {
 public:
  virtual ~EquipViews() = default;
  virtual EquipView equip(std::int64_t id) const = 0;
  // The chosen and not-chosen marks of a list row (getContentSelectedSpirte
  // and getContentUnselectedSpirte, each with a state such as "Normal").
  virtual std::string getContentSelectedSpirte(const std::string& state) const = 0;
  virtual std::string getContentUnselectedSpirte(const std::string& state) const = 0;
};

// A row of the stone tables: a socket status, a stone or a colour.
struct StoneItem {
  int status = 0;
  std::string iconPic;
};

class StoneTableManager {
 public:
  virtual ~StoneTableManager() = default;
  // Signs: "locked", "opened", "inlaid" (statuses); "locked" (stones); "grey" (colours).
  virtual std::optional<StoneItem> getStoneStatusItemBySign(const std::string& sign) const = 0;
  virtual std::optional<StoneItem> getStoneItemBySign(const std::string& sign) const = 0;
  virtual std::optional<StoneItem> getStoneItemByID(int stoneId) const = 0;
  virtual std::optional<StoneItem> getStoneColorItemBySign(const std::string& sign) const = 0;
  virtual std::optional<StoneItem> getStoneColorItemByStatus(int color) const = 0;
};

// A forge map's entry: what one forge costs and what it makes, as reward strings.
struct ForgeEntry {
  std::string pieceConsume;  // three entries: the map, then pieces A and B
  std::string pieceTarget;   // the equipment made
};

class EquipFragmentManager {
 public:
  virtual ~EquipFragmentManager() = default;
  // The entry of a forge map's item id; nullopt for no entry.
  virtual std::optional<ForgeEntry> getItemByID(int itemId) const = 0;
};

// The host's equipment detail of an item, shown over the current page.
class EquipHandInfoPage {
 public:
  virtual ~EquipHandInfoPage() = default;
  virtual void showEquipPage(int itemId, bool flag) = 0;
};

class SoundManager {
 public:
  virtual ~SoundManager() = default;
  virtual void playEffect(const std::string& file) = 0;
};

}  // namespace host
