// The building description's placeholders by kind, the typed donation's
// grammar, the repair clock and the per-id names of the totem and shop pages.
#include <gtest/gtest.h>

#include "alliance/buildings/LianMengBuildingPage.h"
#include "alliance/buildings/LianMengJuanXianPage.h"
#include "alliance/buildings/LianMengShopPage.h"
#include "alliance/totems/LianMengRobRank.h"
#include "alliance/totems/LianMengTotem.h"
#include "alliance/totems/LianMengTotemRob.h"

namespace {

using alliance::BuildingLvlRow;

// Only the placeholders that a kind knows are filled. Building 12 of type 2 fills %d1 and leaves
// %d2 standing, and building 4 of type 1 fills nothing. Other marks stay as typed: "%d9%d1%"
// becomes "%d9CE%".
TEST(BuildingDescribe, PlaceholdersByKind) {
  // The seven cells all differ, so a result shows which column it came from: type 3 puts the third
  // cell, CE, at %d1 and the second, CB, at %d2.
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
  // Without a level row the text comes back unchanged, even for type 3, which would otherwise fill
  // %d1.
  EXPECT_EQ(alliance::fillBuildingDescribe("x%d1", 12, 3, nullptr), "x%d1");
}

TEST(TypedDonation, Grammar) {
  // Amounts above the cap all come back as cap + 1, so a caller can tell "too much" from the cap
  // itself. The long run of nines shows that digits beyond 64 bits end there too instead of
  // overflowing.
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
  // Zero counts as no donation, just like unreadable text. A leading plus and leading zeros are
  // accepted, but spaces are not trimmed.
  for (const auto& c : cases) EXPECT_EQ(alliance::typedDonation(c.text, cap), c.want) << c.text;
}

TEST(RepairClock, UnpaddedHoursMinutesSeconds) {
  struct Case {
    int seconds;
    const char* want;
  } cases[] = {{3725, "1:2:5"}, {0, "0:0:0"}, {-4, "0:0:0"}, {59, "0:0:59"}, {360000, "100:0:0"}};
  // 3725 is 1 * 3600 + 2 * 60 + 5. Hours do not roll over into days, so 360000 gives 100 hours,
  // and negative time shows as zero.
  for (const auto& c : cases) EXPECT_EQ(alliance::repairClock(c.seconds), c.want) << c.seconds;
}

TEST(TotemLooks, EachTotemKeepsItsLabelAndItsRobIcon) {
  struct Case {
    int id;
    const char* hpLabel;
    const char* robIcon;
  } cases[] = {{2, "", ""},
               {3, "mbloodjin", "lianmeng/u_LianMengRBIcePic.png"},
               {4, "mbloodmu", "lianmeng/u_LianMengRBFirePic.png"},
               {5, "mbloodshui", "lianmeng/u_LianMengRBWindPic.png"},
               {6, "mbloodhuo", "lianmeng/u_LianMengRBDustPic.png"},
               {7, "mbloodtu", "lianmeng/u_LianMengRBThunderPic.png"},
               {8, "", ""},
               {-1, "", ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(alliance::totemHpLabel(c.id), c.hpLabel) << c.id;
    EXPECT_EQ(alliance::robTotemIcon(c.id), c.robIcon) << c.id;
    // A look must exist exactly for the ids that have a label, here 3 to 7; the neighbours 2 and 8
    // and the id -1 give null.
    EXPECT_EQ(alliance::totemLook(c.id) != nullptr, *c.hpLabel != '\0') << c.id;
  }
}

TEST(TotemAndShopNames, ById) {
  EXPECT_EQ(alliance::totemHpLabel(3), "mbloodjin");
  EXPECT_EQ(alliance::totemHpLabel(7), "mbloodtu");
  EXPECT_EQ(alliance::totemHpLabel(8), "");
  EXPECT_EQ(alliance::totemNameKey(3), "@LMTotemName1");
  EXPECT_EQ(alliance::totemNameKey(7), "@LMTotemName5");
  EXPECT_EQ(alliance::totemNameKey(2), "");
  // The key's number falls as the grade rises: grade 4 gives Buy1 and grade 2 gives Buy3.
  EXPECT_EQ(alliance::shopGradeKey(4), "@LianMengShop_Buy1");
  EXPECT_EQ(alliance::shopGradeKey(2), "@LianMengShop_Buy3");
  EXPECT_EQ(alliance::shopGradeKey(1), "");
}

}  // namespace
