// Ids narrowed into request fields: an id that does not fit is refused with
// a line, never wrapped or held to the range.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "framework/common/OutsideNumbers.h"
#include "headless/HeadlessHost.h"
#include "layer/AllFeatures.h"

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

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
    const auto wire = fl::fittingId<std::int32_t>(layer, "Page", "crew member", c.id);
    EXPECT_EQ(wire.has_value(), c.fits) << c.id;
    if (wire) {
      EXPECT_EQ(*wire, c.id);
    }
  }
  const auto& logs = host.recording().logs;
  EXPECT_NE(std::find(logs.begin(), logs.end(), "Page: crew member 4294967297 does not fit its field; refused"),
            logs.end());
  // A field as wide as the id takes every value.
  EXPECT_EQ(fl::fittingId<std::int64_t>(layer, "Page", "crew member", kMax), kMax);
}

}  // namespace
