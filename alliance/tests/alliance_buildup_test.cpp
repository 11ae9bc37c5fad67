// The building description's placeholders by kind and the typed donation's
// grammar, over tables of cases.
#include <gtest/gtest.h>

#include "alliance/LianMengBuildingPage.h"
#include "alliance/LianMengJuanXianPage.h"

namespace {

using alliance::BuildingLvlRow;

TEST(BuildingDescribe, PlaceholdersByKind) {
  const BuildingLvlRow row{"N", "CB", "CE", "DE", "DA", "DD", "DW"};
  struct Case {
    int id;
    std::optional<int> type;
    const char* text;
    const char* want;
  } cases[] = {
      {12, 2, "a%d1b%d2", "aNb%d2"},
      {12, 3, "a%d1b%d2", "aCEbCB"},  // the type wins over the id
      {8, 1, "%d1", "DE"},
      {9, std::nullopt, "%d1", "DA"},
      {10, 1, "%d1", "DD"},
      {11, 1, "%d1", "DW"},
      {4, 1, "%d1 %d2", "%d1 %d2"},
      {8, 1, "%d3 %d %d", "%d3 %d %d"},
      {5, 3, "%d9%d1%", "%d9CE%"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(alliance::fillBuildingDescribe(c.text, c.id, c.type, &row), c.want) << c.id << " " << c.text;
  EXPECT_EQ(alliance::fillBuildingDescribe("x%d1", 12, 3, nullptr), "x%d1");
}

TEST(TypedDonation, Grammar) {
  constexpr std::int64_t cap = 300000000;
  struct Case {
    const char* text;
    std::optional<std::int64_t> want;
  } cases[] = {
      {"+25", 25},
      {"007", 7},
      {"300000000", cap},
      {"300000001", cap + 1},
      {"99999999999999999999999999999", cap + 1},
      {"1e5", std::nullopt},
      {"12.5", std::nullopt},
      {"-3", std::nullopt},
      {"-0", std::nullopt},
      {"0", std::nullopt},
      {"", std::nullopt},
      {"+", std::nullopt},
      {" 5", std::nullopt},
      {"5 ", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(alliance::typedDonation(c.text, cap), c.want) << c.text;
}

}  // namespace
