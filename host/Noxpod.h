#pragma once
// The host's Noxpod fruit services: the fruit view of a record or of a table
// kind, the seed table, the fruit card and the fruit info page, and a random
// source that a test can fix.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace host {

class Node;

// The Noxpod view, made from a fruit record id, or from a fruit table id when
// the flag is true.
struct NoxpodView {
  std::int64_t id = 0;  // the record id; 0 for a view of a table kind
  int itemID = 0;
  std::string name;
  std::string iconPic;
  int quality = 0;
  int level = 0;
  int advanceLevel = 0;
  bool isInBattle = false;
  std::string carriedBy;  // getCarriedBy: the carrier's name, empty when free
  std::int64_t value = 0;  // getNoxpodValue
  std::string frameNormal, frameSelected;  // getFrameNormalSpirte, getFrameSelectedSpirte
  std::string qualityImage;  // getQualityImageFile
  std::string abilityNames;  // getAbilityNameStr: "index_name" entries joined by "#"
};

// A row of the seed table (getSeedItemById of NoxpodSeedManager).
struct NoxpodSeedRow {
  int fruitId = 0;  // the fruit table id the seed grows into
  int cost = 0;     // seeds of this kind one breeding needs
  std::string nameSuf;   // getNameSuf
  std::string flagIcon;  // getFlagIcon
};

// The host's fruit card (NoxpodCardPage) of one record; it leaves the scene
// when the object goes.
class NoxpodCard {
 public:
  virtual ~NoxpodCard() = default;
  virtual void init() = 0;
  virtual void addCardToNode(Node& node) = 0;
  virtual void setCardVisible(bool visible) = 0;
};

class NoxpodServices {
 public:
  virtual ~NoxpodServices() = default;
  // nullopt when no record (or, by table id, no kind) has the id.
  virtual std::optional<NoxpodView> noxpod(std::int64_t id, bool byItemId = false) = 0;
  // nullopt when the seed table has no row of that seed item id.
  virtual std::optional<NoxpodSeedRow> getSeedItemById(int seedId) = 0;
  virtual std::unique_ptr<NoxpodCard> newCard(std::int64_t recordId) = 0;
  // showNoxpodPage of NoxpodInfoPage.
  virtual void showNoxpodPage(int itemId, bool byItemId, bool flag) = 0;
  // An integer from low to high, both included, each equally likely.
  virtual int randomInt(int low, int high) = 0;
};

}  // namespace host
