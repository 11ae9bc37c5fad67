#pragma once
// What every Vantaform page shares: the owned item lists, the four sort
// orders, the reward-type code of a quality, the star display of a star level,
// and the decomposition yields read once from "VantaformDecmposeConfig.txt".
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/FeatureLayer.h"
#include "host/Host.h"
#include "host/RecordTypes.h"

namespace items {

class VantaformManager final : public fl::Module {
 public:
  static constexpr const char* kName = "VantaformUntil";
  static constexpr const char* kDecomposeTable = "VantaformDecmposeConfig.txt";
  static constexpr int kPracticeActivity = 198;
  static constexpr const char* kStarPattern = "mainScene/u_FormvantaStar0%s.png";

  explicit VantaformManager(fl::FeatureLayer& layer) : layer_(layer) {}

  // --- lists, in the host's order
  std::vector<const host::VantaformInfo*> getAllVantaformInfo();
  std::vector<const host::VantaformInfo*> getAllVantaformInfoNotInbattle();
  std::vector<std::int64_t> getAllVantaformIdNotInbattle();
  std::vector<const host::VantaformInfo*> getAllVantaformByQuality(int quality);
  // Instance ids of the owned items of that slot type, without selectedId.
  std::vector<std::int64_t> getVantaformInfoByType(int sixType, std::int64_t selectedId);

  // 90001 to 90005 for the quality of the table item; 0 when the kind or
  // its quality is unknown.
  int getTypeByItemId(int itemId);
  static int typeOfQuality(int quality);
  // The star image and the number of stars shown.
  static std::pair<std::string, int> getImageAndCountByVantaformLevel(int level);
  // Stars sprite<1..3> drawn for a star level.
  void drawStars(host::PageContainer& c, const std::string& prefix, int level);

  // The player header the Vantaform pages share: name, level, gold, silver.
  void drawPlayerHeader(host::PageContainer& c);
  // "@CarriedBy" with its one %s filled.
  std::string carriedByText(const std::string& name);
  // Goes to the hub with the practice activity in front.
  void backToPractice();

  // The yield text of one item of that kind and star level; empty when no
  // row of the unbroken run of keys from 1 holds it.
  std::string getToolInfoBySixIdAndLevel(int sixId, int level);

  // --- order tests: true when a comes before b
  bool sortVantaformInfoByDesc(const host::VantaformInfo* a, const host::VantaformInfo* b);
  bool sortVantaformInfoByAsce(const host::VantaformInfo* a, const host::VantaformInfo* b);
  bool sortVantaformIdByDesc(std::int64_t a, std::int64_t b);
  bool sortVantaformIdByAsce(std::int64_t a, std::int64_t b);
  // The same tests on two views.
  static bool comesFirstDesc(const host::VantaformView& a, const host::VantaformView& b);
  static bool comesFirstAsce(const host::VantaformView& a, const host::VantaformView& b);

  // VantaformDecmposeTable.data: row key to its row, first row of a key kept.
  struct DecomposeRow {
    int sixId = 0;
    int level = 0;
    std::string toolInfo;
  };
  struct DecomposeTable {
    std::optional<std::map<int, DecomposeRow>> data;
  } VantaformDecmposeTable;
  void readTable();

 private:
  std::optional<host::VantaformView> view(std::int64_t id);

  fl::FeatureLayer& layer_;
};

// The item a list cell's row shows from `ids` (rows from 1), noted on the
// cell so that a later tap acts on the item drawn even when the list changed
// since; none, and the note cleared, for a row the list lacks.
std::optional<std::int64_t> noteShownVantaform(host::PageContainer& cell, const std::vector<std::int64_t>& ids);
// The item a cell noted when it was drawn.
std::optional<std::int64_t> drawnVantaform(const host::PageContainer& cell);

}  // namespace items
