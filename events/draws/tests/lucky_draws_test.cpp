// The turn table's and the lucky prize's reckonings: the ten-draw price, the
// slot a draw stops on, the most units of a shop item, the winning slot, and
// the cut of a long name that keeps whole characters.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "events/draws/LuckyPrize.h"
#include "events/draws/TurnTable.h"
#include "events/draws/TurnTableShop.h"
#include "framework/common/LuaCompat.h"

namespace {

using Reward = UserRewardInfo_pb::OPRewardInfoRet::RewardInfo;

// Takes the type before the id, the reverse of their field numbers, so the arguments are easy to
// swap.
Reward prize(int type, int id, int count) {
  Reward r;
  r.set_itemtype(type);
  r.set_itemid(id);
  r.set_count(count);
  return r;
}

TEST(TurnTablePrices, TenDrawsLessTheFreeOnesNeverBelowZero) {
  struct Case {
    int free, one, ten;
    std::int64_t want;
  };
  // Three free draws take 3 * 20 off 180 and leave 120, while a negative number of free draws
  // counts as none. Twelve free draws would give 180 - 240, which is held at 0. In the last row 2
  // * 2000000000 does not fit a 32-bit int, so the product has to be worked out in 64 bits.
  const Case cases[] = {
      {3, 20, 180, 120},  {0, 20, 180, 180},  {-4, 20, 180, 180},
      {12, 20, 180, 0},   {1, 20, 10, 0},     {2, 2000000000, 2000000000, 0},
  };
  for (const Case& c : cases) {
    TurnPlate_pb::OPTurnPlate pool;
    pool.set_freedrawtimes(c.free);
    pool.set_drawcost(c.one);
    pool.set_drawcost10(c.ten);
    EXPECT_EQ(events::TurnTable::tenDrawPrice(pool), c.want) << c.free << " free, " << c.one << ", " << c.ten;
  }
}

TEST(TurnTableStop, FirstSlotOfTheSamePrize) {
  TurnPlate_pb::OPTurnPlate pool;
  // The twelve prizes share type and id and differ in count alone, so a match has to compare the
  // count too.
  for (int i = 1; i <= 12; ++i) *pool.add_reward() = prize(40, 7, i);
  *pool.mutable_reward(7) = prize(31, 9, 1);
  *pool.mutable_reward(1) = prize(31, 9, 1);
  *pool.add_reward() = prize(40, 8, 1);  // a thirteenth prize is on no slot
  struct Case {
    Reward won;
    std::optional<int> want;
  };
  // The same prize sits at indexes 1 and 7, and the first of them gives slot 2, counted from 1. A
  // count of 99 or a type of 41 matches nothing, and the thirteenth prize is in the pool yet
  // yields no slot.
  const Case cases[] = {
      {prize(31, 9, 1), 2}, {prize(40, 7, 12), 12}, {prize(40, 7, 99), std::nullopt},
      {prize(41, 7, 1), std::nullopt}, {prize(40, 8, 1), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(events::TurnTable::stopSlot(pool, c.won), c.want) << c.won.ShortDebugString();
}

TEST(TurnTableShopLimit, PointsThenServerThenPersonalCap) {
  struct Case {
    int need;
    std::optional<int> left, personal;
    std::int64_t points, want;
  };
  // With 250 points at 100 each, two units are affordable; a personal cap of 1 lowers that to 1,
  // and absent caps leave it at 2. A price of zero or less gives 0 instead of a division, and
  // negative points give 0 as well.
  const Case cases[] = {
      {100, 5, 1, 250, 1}, {100, std::nullopt, std::nullopt, 250, 2}, {100, std::nullopt, std::nullopt, 50, 0},
      {0, 5, 5, 250, 0},   {-3, std::nullopt, std::nullopt, 250, 0},  {50, 2, std::nullopt, 250, 2},
      {10, std::nullopt, 3, -40, 0},
  };
  for (const Case& c : cases) {
    TurnPlate_pb::ShopItem item;
    item.set_needpoint(c.need);
    // A cap is set only if the case names one, so nullopt leaves the field absent rather than
    // zero.
    if (c.left) item.set_leftcount(*c.left);
    if (c.personal) item.set_personallimitcount(*c.personal);
    EXPECT_EQ(events::TurnTableShop::exchangeLimit(item, c.points), c.want) << item.ShortDebugString() << " with " << c.points;
  }
}

TEST(LuckyPrizeWinningSlot, FirstOfTheTenOrSlotOne) {
  std::vector<LuckyDraw_pb::ItemInfo> pool(11);
  for (int i = 0; i < 11; ++i) *pool[static_cast<std::size_t>(i)].mutable_reward() = prize(40, 7, i + 1);
  *pool[3].mutable_reward() = prize(31, 9, 1);
  *pool[6].mutable_reward() = prize(31, 9, 1);
  const Reward matches = prize(31, 9, 1), tenth = prize(40, 7, 10), eleventh = prize(40, 7, 11), none = prize(40, 7, 99);
  // Indexes 3 and 6 hold the same prize; the lower one wins and is reported as slot 4.
  EXPECT_EQ(events::LuckyPrize::winningSlot(pool, &matches), 4);
  EXPECT_EQ(events::LuckyPrize::winningSlot(pool, &tenth), 10);
  // The eleventh prize is in the pool but beyond the ten slots, so it falls back to slot 1 like a
  // prize that is not there.
  EXPECT_EQ(events::LuckyPrize::winningSlot(pool, &eleventh), 1);
  EXPECT_EQ(events::LuckyPrize::winningSlot(pool, &none), 1);
  EXPECT_EQ(events::LuckyPrize::winningSlot(pool, nullptr), 1);
  EXPECT_EQ(events::LuckyPrize::winningSlot({}, &matches), 1);
}

TEST(Utf8Suffix, KeepsWholeCharacters) {
  struct Case {
    std::string text;
    std::size_t bytes;
    std::string want;
  };
  // The limit counts bytes, not characters. In the fourth row the last twelve bytes begin with 96,
  // the second half of a two-byte character, so it is dropped and eleven bytes remain. Two bytes
  // of a single three-byte character leave nothing. That row's literal is split after \x96 because
  // the d behind it would be read as another hex digit.
  const Case cases[] = {
      {"Spirit of the Lighthouse Keeper", 12, "house Keeper"},
      {"short", 12, "short"},
      {"exactly12byt", 12, "exactly12byt"},
      {"Soul of \xC3\x96" "d\xC3\xB6n\xC3\xB6 \xC3\x85sa", 12, "d\xC3\xB6n\xC3\xB6 \xC3\x85sa"},
      {"\xE6\xB5\xB7\xE7\xA5\x9E\xE4\xB9\x8B\xE9\xAD\x82", 4, "\xE9\xAD\x82"},
      {"\xE6\xB5\xB7", 2, ""},
      {"", 12, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(fl::utf8Suffix(c.text, c.bytes), c.want) << c.text << " / " << c.bytes;
}

}  // namespace
