/*
 * Copies what the smelting server messages carry into the values the pages show and into the
 * player's records. Rates arrive in tenths of a percent and are stored as percent. The numbers and
 * the tools are taken by separate calls, so a caller can rebuild one and overwrite the other.
 */
#include "equipment/SmeltState.h"

#include "equipment/EquipText.h"
#include "framework/common/DropManager.h"
#include "host/ResourceSummaries.h"

namespace fl::equip {

void takeSmeltNumbers(FeatureLayer& layer, const EquipSmelt_pb::OpGetBaseInfoRet& info, SmeltValues& into) {
  into.smeltInfo = {};
  for (const auto& s : info.smeltinfo()) {
    if (s.type() < 1 || s.type() > 3) {
      layer.log("smelt info of type " + std::to_string(s.type()) + " ignored");
      continue;
    }
    // Type 3 with rate 7 is stored at index 2 as 0.7.
    into.smeltInfo[static_cast<std::size_t>(s.type() - 1)] = s.rate() / 10.0;
  }
  into.baseValue = roundDown(info.basevalue());
  into.totalRate = info.totalrate() / 10.0;
  into.totalAdd = roundDown(info.totaladd());
}

void takeSmeltTools(FeatureLayer& layer, const EquipSmelt_pb::OpGetBaseInfoRet& info, SmeltValues& into, bool inPlace) {
  if (!inPlace) into.needToolsInfo.clear();
  host::ResManager& res = layer.host().resources();
  for (int i = 0; i < info.needtoolsinfo_size(); ++i) {
    const auto& t = info.needtoolsinfo(i).toolinfo();
    SmeltTool tool;
    tool.count = t.count();
    if (auto r = res.getResInfoByTypeAndId(kToolItemType, t.itemid(), t.count())) {
      tool.count = r->count();
      tool.name = r->name();
      tool.icon = r->icon();
    }
    // With two stored tools and one in the message, the first is replaced and the second stays. In
    // place, tools beyond the stored end are appended.
    if (inPlace && i < static_cast<int>(into.needToolsInfo.size()))
      into.needToolsInfo[static_cast<std::size_t>(i)] = tool;
    else
      into.needToolsInfo.push_back(tool);
  }
}

void takeSmeltRecords(FeatureLayer& layer, const EquipSmelt_pb::OPDoSmeltRet& answer) {
  DropManager* drops = layer.module<DropManager>();
  if (!drops) return;
  for (const auto& t : answer.toolinfo()) drops->gotTool(t);
  if (answer.has_equipinfo()) drops->gotEquipment(answer.equipinfo());
}

}  // namespace fl::equip
