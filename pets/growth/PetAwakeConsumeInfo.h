#pragma once
// The awakening cost table: per A-quality pet item id, the two tools it takes
// and the item id of its S-quality form. Read once, the first row of an item
// id winning.
#include <map>
#include <string>
#include <vector>

#include "framework/FeatureLayer.h"

namespace pets {

struct PetAwakeCost {
  int itemId = 0;
  std::int64_t count = 0;
};

struct PetAwakeConsumeRow {
  int itemID = 0;
  std::string toolIdsAndCounts;
  int sItemId = 0;
  // The row as the table has it; false for the default row of an unlisted pet.
  bool listed = false;
  // Entry n (0 the agent, 1 the essence); 0 and 0 when the text lacks it.
  PetAwakeCost cost(std::size_t n) const;
};

class PetAwakeConsumeInfo final : public fl::Module {
 public:
  static constexpr const char* kName = "PetAwakeConsumeInfo";
  static constexpr const char* kTable = "PetAwakeConsume.txt";
  explicit PetAwakeConsumeInfo(fl::FeatureLayer& layer);

  std::map<int, PetAwakeConsumeRow> petAwakeTable;
  PetAwakeConsumeRow getPetConsumeInfoById(int itemId) const;
};

}  // namespace pets
