#pragma once
// The headless host's resonance level data and skill page. Resonance levels
// are the rows of "ParasiticTableManager" by level from 1: `exp` the level's
// threshold, `addtion` its bonus percentage; the top level is the last of the
// unbroken run of rows from 1, and the maximum exp is its threshold.
#include <cstdint>
#include <functional>
#include <string>

#include "host/CrewGrowth.h"
#include "host/RecordTypes.h"
#include "host/Services.h"

namespace headless {

class HCrewGrowth final : public host::ParasiticManager, public host::SkillHandInfoPage {
 public:
  HCrewGrowth(const host::TableManagers& tables, std::function<void(const std::string&)> log)
      : tables_(tables), log_(std::move(log)) {}

  int getLevelByExp(std::int64_t exp) const override;
  double getAddtionByLevel(int level) const override;
  std::int64_t getUpgradeExpByLevel(int level) const override;
  int getTotalNum() const override;
  std::int64_t getMaxExp() const override;

  // Logs "SkillHandInfoPage showSkillPage ID".
  void showSkillPage(std::int64_t skillId, bool flag) override;

 private:
  const host::TableItem* level(int n) const;

  const host::TableManagers& tables_;
  std::function<void(const std::string&)> log_;
};

}  // namespace headless
