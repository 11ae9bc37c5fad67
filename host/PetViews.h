#pragma once
// The host's entity views of pets and their kin (Pet, PetSoul, PetSkill,
// PetSkillScrap): read-only pictures of an owned record, or of a table item
// when the caller says so, with what the host's pet tables add to it. The
// typed pet tables (PetTableManager, PetSkillScrapTableManager,
// PetSoulSkillTableManager) are rows of the host's table managers.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "RecordTypes.h"
#include "Services.h"

namespace host {

// The Pet view.
struct Pet {
  int itemID = 0;
  std::string name;
  std::string iconPic;
  std::string bodyPic;
  std::string describe;
  // getYuanfenDescribe: the pet's fates as one text.
  std::string yuanfenDescribe;
  int quality = 0;
  std::string qualityImageFile;    // getQualityImageFile
  std::string qualityBgImageFile;  // getQualityBgImageFile
  Color3B frameColor{255, 255, 255};  // getFrameColor: the tint of the quality frame
  std::string frameNormal;         // the quality frame, normal and pressed
  std::string frameSelected;
  int level = 0;
  std::int64_t exp = 0;               // accumulated experience
  std::int64_t providerExp = 0;       // getProviderExp
  std::int64_t levelExp = 0;          // getLevelExp: experience within the level
  std::int64_t levelupNeededExp = 0;  // getLevelupNeededExp
  int evolutionLevel = 0;             // getEvolutionLevel
  std::int64_t evolutionExp = 0;       // gathered evolution exp
  std::int64_t expNextEvolution = 0;   // getExpNextEvolution: what the next evolution level needs
  std::int64_t evolutionSwallowExp = 0;  // what the pet is worth when fed to another
  std::int64_t petValue = 0;             // getPetValue: the pet's value figure
  int soulSkill = 0;                  // 0: none
  bool isInBattle = false;            // stands in the pet team
  // The pet's fate ids in table order; the first is the one awakening and
  // the team popup speak of.
  std::vector<int> yuanfens;
  int firstFateId() const { return yuanfens.empty() ? 0 : yuanfens.front(); }
  // The owned pet's own fight attributes (getFightAttr), by FightAttribute id.
  std::vector<std::pair<int, double>> fightAttrs;
  double getFightAttr(int attribute) const {
    for (const auto& [id, value] : fightAttrs)
      if (id == attribute) return value;
    return 0;
  }
  // getExpForLevel(n): the accumulated experience at which level n is reached.
  std::function<std::int64_t(int)> expForLevel;
  std::int64_t getExpForLevel(int n) const { return expForLevel ? expForLevel(n) : 0; }
};

// The PetSoul view of one of the player's soul stacks.
struct PetSoul {
  std::int64_t id = 0;
  int itemID = 0;  // the item id of the pet the souls make
  std::int64_t count = 0;
  bool canRecruit = false;
  std::int64_t gapNum = 0;  // getGapNum: souls still missing, 0 or less when full
  std::string numText;      // getNumText
  std::string oprText;      // getOprText: the recruit button's label
  std::string name;
  std::string iconPic;
  int quality = 0;
};

// The PetSkill view.
struct PetSkill {
  int itemID = 0;
  std::string name;
  std::string iconPic;
  std::string bodyPic;
  std::string describe;
  int quality = 0;
  std::string qualityImageFile;
  std::string frameNormal;
  std::string frameSelected;
  int level = 0;
  // The A attribute: its FightAttribute id and quantity (attriTypeA, quantityA).
  int attriTypeA = 0;
  double quantityA = 0;
  int attriTypeB = 0;  // 0: no second attribute
  std::string attriAIcon, attriBIcon;
  std::string quantityStrA, quantityStrB;
  bool isPetSkillCarriedBy = false;
  std::string petSkillCarriedBy;  // getPetSkillCarriedBy: the carrying pet's name
  bool isInBattle = false;
  bool isBornSkill = false;
  Color3B frameColor{255, 255, 255};  // getFrameColor: the tint of the quality frame
  // getConsumeMoneyNeeded / getCurUpgradeRatioString: the silver and the
  // success-rate text of an upgrade with the board's material set.
  std::int64_t consumeMoneyNeeded = 0;
  std::string curUpgradeRatioString;
};

// The PetSkillScrap view of a fragment item.
struct PetSkillScrap {
  int itemID = 0;
  std::string name;
  std::string iconPic;
  std::string bodyPic;
  std::string describe;
  int quality = 0;
  std::string qualityImageFile;
  std::string frameNormal;
  std::string frameSelected;
  std::string attriAIcon;
  std::string quantityStrA;
};

class PetViews {
 public:
  virtual ~PetViews() = default;
  // An owned pet by id, or a pet table item when isItemID; nullopt when the
  // host knows neither.
  virtual std::optional<Pet> pet(std::int64_t id, bool isItemID = false) = 0;
  // One of the player's soul stacks by record id.
  virtual std::optional<PetSoul> petSoul(std::int64_t id) = 0;
  virtual std::optional<PetSkill> petSkill(std::int64_t id, bool isItemID = false) = 0;
  virtual std::optional<PetSkillScrap> petSkillScrap(int itemId) = 0;
};

// The typed pet tables, by the names the host gives them.
inline const TableItem* getPetItemByID(const TableManagers& managers, int itemId) {
  return managers.find("PetTableManager", itemId);
}
inline const TableItem* getPetSkillItemByID(const TableManagers& managers, int itemId) {
  return managers.find("PetSkillTableManager", itemId);
}
inline const TableItem* getSkillScrapItemByID(const TableManagers& managers, int itemId) {
  return managers.find("PetSkillScrapTableManager", itemId);
}
// A fate's row (getItemByID of PetFateTableManager): its bonus percentage.
inline const TableItem* getFateItemByID(const TableManagers& managers, int fateId) {
  return managers.find("PetFateTableManager", fateId);
}
// A soul skill's row (getSkillItemByID of PetSoulSkillTableManager).
inline const TableItem* getSoulSkillItemByID(const TableManagers& managers, int id) {
  return managers.find("PetSoulSkillTableManager", id);
}

}  // namespace host
