#pragma once
// What the awakening page and its chooser share: the awakening cost of each
// fruit kind, the list of owned fruits, and the chooser's filter and order.
#include <cstdint>
#include <map>
#include <vector>

#include "framework/FeatureLayer.h"

namespace items {

struct AwakeConsume {
  int itemID = 0;
  int toolItemId = 0;
  std::int64_t count = 0;
};

class NoxpodUnitl final : public fl::Module {
 public:
  static constexpr const char* kName = "NoxpodUnitl";
  static constexpr const char* kTable = "NoxpodAwakeConsume.txt";
  static constexpr int kExpFruit = 121;

  explicit NoxpodUnitl(fl::FeatureLayer& layer);

  // The row of a fruit kind; tool 0, count 0 when the table has none.
  AwakeConsume getNoxpodConsumeInfoById(int itemId) const;
  // Record ids of every owned fruit, in the host's order.
  std::vector<std::int64_t> getAllNoxpodList() const;
  // Grade A, free, and not the experience fruit.
  static bool awakeNoxpodMainFilter(const host::NoxpodView& v);
  // Carried rank, quality rank, level (descending), table id; all reversed
  // when descending is false.
  static bool sortByQualityAndLevel(bool descending, const host::NoxpodView& a, const host::NoxpodView& b);

 private:
  fl::FeatureLayer& layer_;
  std::map<int, AwakeConsume> rows_;
};

}  // namespace items
