#pragma once
// What the quench tab and the smelt page keep of a base info: the increase of
// each smelt type in percent, the anvil's numbers and the tool of each type.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "EquipSmelt_pb.pb.h"
#include "framework/FeatureLayer.h"

namespace fl::equip {

// The tool of one smelt type, as the host's item lookup gives it.
struct SmeltTool {
  std::int64_t count = 0;
  std::string name;
  std::string icon;
};

struct SmeltValues {
  // Types 1 to 3, in percent; 0 for a type the base info did not list.
  std::array<double, 3> smeltInfo{};
  double baseValue = 0;  // rounded down
  double totalRate = 0;  // in percent
  double totalAdd = 0;   // rounded down
  std::vector<SmeltTool> needToolsInfo;

  double increase(int type) const { return type >= 1 && type <= 3 ? smeltInfo[static_cast<std::size_t>(type - 1)] : 0; }
  // The tool of a type; nullptr when the base info listed fewer tools.
  const SmeltTool* tool(int type) const {
    return type >= 1 && type <= static_cast<int>(needToolsInfo.size()) ? &needToolsInfo[static_cast<std::size_t>(type - 1)]
                                                                       : nullptr;
  }
};

// The increases and the anvil's numbers of a base info. A type outside 1 to 3
// is ignored.
void takeSmeltNumbers(FeatureLayer& layer, const EquipSmelt_pb::OpGetBaseInfoRet& info, SmeltValues& into);
// The tools of a base info, in its order: rebuilt whole, or (inPlace) written
// over entries 1 to n and the rest kept.
void takeSmeltTools(FeatureLayer& layer, const EquipSmelt_pb::OpGetBaseInfoRet& info, SmeltValues& into, bool inPlace);

// What a smelt answer gives the player: the tools it spent and the piece it
// changed, into his records.
void takeSmeltRecords(FeatureLayer& layer, const EquipSmelt_pb::OPDoSmeltRet& answer);

// The item type of tools in the item lookup.
inline constexpr int kToolItemType = 61001;

}  // namespace fl::equip
