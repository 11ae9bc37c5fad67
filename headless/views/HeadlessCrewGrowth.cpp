/*
 * Answers level questions by looking up one row per level on each call and caching nothing, so a
 * change in the rows shows at the next call.
 */
#include "headless/views/HeadlessCrewGrowth.h"
#include "host/Records.h"
#include "host/ServerDateManager.h"

namespace headless {

namespace {
constexpr const char* kLevels = "ParasiticTableManager";
}  // namespace

const host::TableItem* HCrewGrowth::level(int n) const { return n >= 1 ? tables_.find(kLevels, n) : nullptr; }

int HCrewGrowth::getTotalNum() const {
  int top = 0;
  while (level(top + 1)) ++top;
  return top;
}

// Needs thresholds that rise with the level, as the walk stops at the first one above exp. With
// thresholds 0, 100 and 300, an exp of 150 gives 2 and exactly 300 gives 3.
int HCrewGrowth::getLevelByExp(std::int64_t exp) const {
  int reached = 0;
  for (int n = 1; const host::TableItem* row = level(n); ++n) {
    if (row->exp() > exp) break;
    reached = n;
  }
  return reached;
}

double HCrewGrowth::getAddtionByLevel(int n) const {
  const host::TableItem* row = level(n);
  return row ? row->addtion() : 0;
}

std::int64_t HCrewGrowth::getUpgradeExpByLevel(int n) const {
  const host::TableItem* row = level(n);
  return row ? row->exp() : 0;
}

// With no rows the top level is 0, which has no row, so the maximum is 0.
std::int64_t HCrewGrowth::getMaxExp() const { return getUpgradeExpByLevel(getTotalNum()); }

void HCrewGrowth::showSkillPage(std::int64_t skillId, bool flag) {
  log_("SkillHandInfoPage showSkillPage " + std::to_string(skillId) + (flag ? " true" : " false"));
}

}  // namespace headless
