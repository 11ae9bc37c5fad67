// Ids narrowed into request fields and totals of outside numbers: an id that
// does not fit is refused with a line, never wrapped or held to the range,
// and sums, differences and products stop at the ends of 64 bits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "crew/OutsideNumbers.h"
#include "headless/HeadlessHost.h"
#include "layer/AllFeatures.h"

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

TEST(OutsideNumbers, SaturatedArithmeticStopsAtTheEnds) {
  struct Case {
    const char* name;
    std::int64_t (*op)(std::int64_t, std::int64_t);
    std::int64_t a, b, expected;
  } cases[] = {
      {"add within", crew::saturatedAdd, 40, 2, 42},
      {"add past the top", crew::saturatedAdd, kMax, 1, kMax},
      {"add past the bottom", crew::saturatedAdd, kMin, -1, kMin},
      {"sub within", crew::saturatedSub, 59, 20, 39},
      {"sub a bottom cost", crew::saturatedSub, 59, kMin, kMax},
      {"sub past the bottom", crew::saturatedSub, kMin + 1, 2, kMin},
      {"mul within", crew::saturatedMul, 6, -7, -42},
      {"mul past the top", crew::saturatedMul, 3, kMax / 2, kMax},
      {"mul of two negatives", crew::saturatedMul, kMin, -1, kMax},
      {"mul past the bottom", crew::saturatedMul, -3, kMax / 2, kMin},
  };
  for (const Case& c : cases) EXPECT_EQ(c.op(c.a, c.b), c.expected) << c.name;
}

TEST(OutsideNumbers, IdsThatDoNotFitAreRefusedWithALine) {
  headless::HeadlessHost host;
  fl::FeatureLayer layer{host, fl::productRegistry()};
  struct Case {
    std::int64_t id;
    bool fits;
  } cases[] = {
      {0, true},
      {2147483647, true},
      {-2147483648LL, true},
      {2147483648LL, false},
      {4294967297LL, false},
      {-2147483649LL, false},
      {kMax, false},
  };
  for (const Case& c : cases) {
    const auto wire = crew::fittingId<std::int32_t>(layer, "Page", "crew member", c.id);
    EXPECT_EQ(wire.has_value(), c.fits) << c.id;
    if (wire) {
      EXPECT_EQ(*wire, c.id);
    }
  }
  const auto& logs = host.recording().logs;
  EXPECT_NE(std::find(logs.begin(), logs.end(), "Page: crew member 4294967297 does not fit its field; refused"),
            logs.end());
  // A field as wide as the id takes every value.
  EXPECT_EQ(crew::fittingId<std::int64_t>(layer, "Page", "crew member", kMax), kMax);
}

}  // namespace
