#pragma once
// Host services the crew growth pages call beyond the crew views: the
// resonance level data of host-and-doll pairs and the host's skill page.
#include <cstdint>

namespace host {

// ParasiticManager: resonance levels of a host crew member. Thresholds rise
// from level to level; threshold(L) <= exp < threshold(L + 1) for the level
// L of exp below the top.
class ParasiticManager {
 public:
  virtual ~ParasiticManager() = default;
  virtual int getLevelByExp(std::int64_t exp) const = 0;
  // The bonus percentage of a level.
  virtual double getAddtionByLevel(int level) const = 0;
  // The total resonance exp at which the level is reached.
  virtual std::int64_t getUpgradeExpByLevel(int level) const = 0;
  // The top level.
  virtual int getTotalNum() const = 0;
  // At and above it no training is allowed.
  virtual std::int64_t getMaxExp() const = 0;
};

// SkillHandInfoPage: the host's detail page of an owned skill.
class SkillHandInfoPage {
 public:
  virtual ~SkillHandInfoPage() = default;
  virtual void showSkillPage(std::int64_t skillId, bool flag) = 0;
};

}  // namespace host
