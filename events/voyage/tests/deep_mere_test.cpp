// The most a DeepMere shop row lets one take: score over cost, capped by the
// personal limit and the stock when present and not negative.
#include <gtest/gtest.h>

#include "events/voyage/DeepMereTreasureRoom.h"

namespace {

struct Case {
  const char* name;
  int score;
  int cost;
  std::optional<int> personal, stock;
  long long most;
};

TEST(DeepMereShop, MostOneMayTake) {
  const Case cases[] = {
      {"no limits", 250, 100, {}, {}, 2},
      {"personal limit", 250, 100, 1, {}, 1},
      {"no stock", 250, 100, {}, 0, 0},
      {"negative limits mean none", 250, 100, -1, -1, 2},
      {"stock below the personal limit", 900, 100, 5, 3, 3},
      {"free row", 250, 0, {}, {}, 0},
      {"negative cost", 250, -5, {}, {}, 0},
      {"negative score", -50, 100, {}, {}, 0},
  };
  for (const Case& c : cases) {
    DeepMere_pb::ShopItem item;
    item.set_needpoint(c.cost);
    if (c.personal) item.set_personallimitcount(*c.personal);
    if (c.stock) item.set_leftcount(*c.stock);
    EXPECT_EQ(events::DeepMereTreasureRoom::maximumOf(c.score, item), c.most) << c.name;
  }
}

}  // namespace
