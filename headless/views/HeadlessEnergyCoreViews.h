#pragma once
// The headless host's energy core services.
//
// A core view joins the record (data EnergyCore: itemId as its type, level,
// exp, attrIds with attrValues, carrierId, value, isFusionCore) with the row
// of "EnergyCoreTableManager" of its type (name, iconPic, quality,
// dynamicPic, coreAttrIds with coreAttrValues and coreAttrGrowths, maxLevel,
// mergeCost, mergeLimit, canMerge, fusionWreck, levelExps). The mergeable
// types are the rows with canMerge, in id order. A type's level for an
// experience is 1 plus the levelExps reached; an attribute's value at a level
// is its value at level 1 plus its growth for each level above 1. The pages
// the host owns log their calls; each chooser opened writes the next pick a
// scenario queued (`pick KEY "VALUE"`) to the board.
#include <deque>
#include <string>
#include <utility>

#include "host/EnergyCoreViews.h"

namespace headless {

class HeadlessHostImpl;

class HEnergyCoreServices final : public host::EnergyCoreServices {
 public:
  explicit HEnergyCoreServices(HeadlessHostImpl& host) : host_(host) {}

  std::optional<host::EnergyCoreView> energyCore(std::int64_t id, bool byType) override;
  int getCanMergeCount() override;
  int getCanMergeEnergyCoreIdByIndex(int index) override;
  double getEnergyCoreFusionWreckById(int targetType) override;
  int getlevelByCoreIDAndExp(int type, double exp) override;
  std::int64_t getFightAttrValueByIndex(int type, int level, int index) override;
  void showEnergyCorePage(std::int64_t id, bool byType, bool flag) override;
  void showEnergyCoreUpgradePage(std::int64_t coreId) override;
  void showFusionChoosePage() override;
  void showEnergyCoreFusionChoosePage() override;

  void queuePick(std::string key, std::string value) { picks_.emplace_back(std::move(key), std::move(value)); }

 private:
  void takePick();

  HeadlessHostImpl& host_;
  std::deque<std::pair<std::string, std::string>> picks_;
};

}  // namespace headless
