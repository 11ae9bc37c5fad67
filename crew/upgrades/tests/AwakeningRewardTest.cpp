// The awakening reward preview: the base from level, growth, unspent
// potential and break level by quality, each reward rounded up, and the
// floor of "1+" when nothing would come back without the energy item.
#include <gtest/gtest.h>

#include "crew/upgrades/CrewAwakening.h"
#include "host/ServerDateManager.h"

namespace {

struct RewardCase {
  const char* what;
  int level, breakLevel, unspent, quality;
  double growth, n, y;
  bool on;
  const char* withoutItem;
  const char* extra;
};

TEST(AwakeningReward, BaseRoundedUpWithTheFloor) {
  const RewardCase cases[] = {
      {"quality A, toggle on", 30, 2, 10, 1, 2, 0.5, 0.8, true, "99+", "60"},
      {"toggle off shows no extra", 30, 2, 10, 1, 2, 0.5, 0, false, "99+", "0"},
      {"fractional growth rounds each reward up", 11, 0, 0, 2, 1.25, 0.5, 0.8, true, "7+", "3"},
      {"quality S counts 90 a break level", 1, 1, 0, 5, 0, 1, 1, true, "90+", "0"},
      {"a quality outside 1 to 5 counts no break level", 1, 3, 0, 7, 0, 1, 1, true, "1+", "1"},
      {"level 1 with nothing spent floors at 1", 1, 0, 0, 1, 2, 0.5, 0.8, true, "1+", "1"},
      {"more unspent than gained floors too, toggle off", 5, 0, 50, 3, 2, 0.5, 0, false, "1+", "0"},
      {"settings that are no numbers count as 0", 30, 2, 10, 1, 2, 0, 0, true, "1+", "1"},
  };
  for (const RewardCase& c : cases) {
    host::DiscipleInfo member;
    member.set_level(c.level);
    member.set_upgradelevel(c.breakLevel);
    member.set_potentiality(c.unspent);
    host::TableItem row;
    row.set_quality(c.quality);
    row.set_potentialgrowthvalue(c.growth);
    const crew::AwakeningReward r = crew::awakeningReward(member, row, c.n, c.y, c.on);
    EXPECT_EQ(r.withoutItem, c.withoutItem) << c.what;
    EXPECT_EQ(r.extra, c.extra) << c.what;
  }
}

}  // namespace
