/*
 * Builds equipment views from a record and its table rows, and answers for stone pictures, forge
 * entries, sounds and the equipment info page. One object stands behind five host interfaces: the
 * HeadlessHost accessors at the end go through equipServices(), which creates it on first use and
 * returns the same one afterwards. Sound calls add to the host's recorded list as well as its log,
 * so their order can be read from either.
 */
#include "headless/views/HeadlessEquipViews.h"

#include <algorithm>
#include <map>

#include "headless/Impl.h"
#include "host/ServerDateManager.h"

namespace headless {

namespace {

// A result of 0 is not looked up as an attribute; it tells equip() to fall back to the lowest
// property.
int mainAttribute(int kind) {
  switch (kind) {
    case 1: return 2;
    case 2: return 3;
    case 3: return 1;
    default: return 0;
  }
}

}  // namespace

host::EquipView HEquipServices::equip(std::int64_t id) const {
  host::EquipView v;
  const host::UserEquipInfo* r = host_.data.equips().byId(id);
  // An unknown id gives a default view without frames or pictures, not an empty optional, so a
  // caller has to tell from the fields that nothing was found.
  if (!r) return v;
  v.id = id;
  v.itemID = r->itemid();
  v.level = r->level();
  v.refinexp = r->refinexp();
  v.refineTopExp = r->refinetopexp();
  v.isInBattle = r->inbattle();
  v.isLock = r->islock();
  // Without a row the record's numbers still show, while name, icon, type and quality keep their
  // defaults. The pictures below are named from type and quality, so they must follow this step.
  if (const host::TableItem* row = host_.tables.find("EquipTableManager", r->itemid())) {
    v.name = row->name();
    v.iconPic = row->iconpic();
    v.type = row->type();
    v.quality = row->quality();
  }
  v.frameNormal = host_.resources.getFrameNormalSpirte(v.quality);
  v.frameSelected = host_.resources.getFrameSelectedSpirte(v.quality);
  v.qualityImage = host_.resources.getQualityImageFile(v.quality);
  v.atkTypePic = "equip_attr_" + std::to_string(v.type) + ".png";

  // Properties by type, ascending.
  std::map<int, double> props(r->propertyinfo().begin(), r->propertyinfo().end());
  double sum = 0;
  for (const auto& [type, value] : props) sum += value;
  // With properties 1: 50 and 2: 30, a kind 1 item shows 30 as its quantity, and a kind 5 item
  // shows 50, the first in ascending order; the value is 80 for both. A kind that has a main
  // attribute the record lacks leaves quantity at its default.
  if (auto it = props.find(mainAttribute(v.type)); it != props.end())
    v.quantity = it->second;
  else if (mainAttribute(v.type) == 0 && !props.empty())
    v.quantity = props.begin()->second;
  v.equipValue = host_.language.toString(sum);

  // The battle flag and a battle id are both required. The item counts as carried once the crew
  // record is found, even if its row is missing and the name stays unset.
  if (v.isInBattle && r->battleid() != 0) {
    if (const host::DiscipleInfo* d = host_.data.disciples().byId(r->battleid())) {
      v.isEquipCarriedBy = true;
      if (const host::TableItem* row = host_.tables.find("DiscipleTableManager", d->itemid())) v.carrierName = row->name();
    }
  }

  // Sockets 1 to the highest position the record holds; a gap is a socket
  // with status 0.
  int top = 0;
  for (const auto& [pos, stone] : r->stoneinfo()) top = std::max(top, pos);
  // Bounds the resize below, so a record's position, however large, cannot make the view hold more
  // than 16 sockets.
  top = std::min(top, 16);
  v.stones.resize(static_cast<std::size_t>(top));
  for (const auto& [pos, stone] : r->stoneinfo()) {
    // The position less one indexes the vector, so positions below 1 or above the cap must be
    // skipped. Stones at 1 and 4 give four sockets, with 2 and 3 left as gaps.
    if (pos < 1 || pos > top) continue;
    auto& s = v.stones[static_cast<std::size_t>(pos - 1)];
    s.status = stone.status();
    s.color = stone.color();
    s.stoneId = stone.stoneid();
  }
  return v;
}

// An unknown sign gives nullopt. The picture lookups below instead build a file name from whatever
// they are given, so they return an item even for a stone or colour that no table lists.
std::optional<host::StoneItem> HEquipServices::getStoneStatusItemBySign(const std::string& sign) const {
  if (sign == "locked") return host::StoneItem{kLocked, ""};
  if (sign == "opened") return host::StoneItem{kOpened, ""};
  if (sign == "inlaid") return host::StoneItem{kInlaid, ""};
  return std::nullopt;
}

std::optional<host::StoneItem> HEquipServices::getStoneItemBySign(const std::string& sign) const {
  return host::StoneItem{0, "stone_" + sign + ".png"};
}

std::optional<host::StoneItem> HEquipServices::getStoneItemByID(int stoneId) const {
  return host::StoneItem{0, "stone_" + std::to_string(stoneId) + ".png"};
}

std::optional<host::StoneItem> HEquipServices::getStoneColorItemBySign(const std::string& sign) const {
  return host::StoneItem{0, "stone_color_" + sign + ".png"};
}

std::optional<host::StoneItem> HEquipServices::getStoneColorItemByStatus(int color) const {
  return host::StoneItem{0, "stone_color_" + std::to_string(color) + ".png"};
}

void HEquipServices::playEffect(const std::string& file) {
  host_.rec.sounds.push_back(file);
  host_.log("SoundManager playEffect " + file);
}

std::optional<host::ForgeEntry> HEquipServices::getItemByID(int itemId) const {
  // Found by the item id given, in the fragment table and not the equipment table; without a row
  // there is no forge entry.
  const host::TableItem* row = host_.tables.find("EquipFragmentManager", itemId);
  if (!row) return std::nullopt;
  return host::ForgeEntry{row->piececonsume(), row->piecetarget()};
}

void HEquipServices::showEquipPage(int itemId, bool flag) {
  host_.log("EquipHandInfoPage showEquipPage " + std::to_string(itemId) + (flag ? " true" : " false"));
}

void HEquipServices::playMusic(const std::string& file) {
  // Effects share this list under their bare file name, so the prefix is what tells music apart.
  host_.rec.sounds.push_back("music " + file);
  host_.log("SoundManager playMusic " + file);
}

void HEquipServices::playGeneralMusic() {
  host_.rec.sounds.push_back("music general");
  host_.log("SoundManager playGeneralMusic");
}

// --- the host interface's accessors

host::EquipViews& HeadlessHost::equipViews() { return equipServices(); }
host::StoneTableManager& HeadlessHost::stoneTable() { return equipServices(); }
host::SoundManager& HeadlessHost::sound() { return equipServices(); }
host::EquipFragmentManager& HeadlessHost::equipFragments() { return equipServices(); }
host::EquipHandInfoPage& HeadlessHost::equipHandInfo() { return equipServices(); }

HEquipServices& HeadlessHost::equipServices() {
  // Creation needs impl_ to be set, as the services keep a reference to it.
  if (!equip_) equip_ = std::make_shared<HEquipServices>(*impl_);
  return *equip_;
}

}  // namespace headless
