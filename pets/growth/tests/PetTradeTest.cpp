// The exchange rate rules: the picker's maximum and what a confirmed count
// costs, including rows whose rate is broken.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "pets/growth/PetAgentExchangePage.h"

namespace {

using pets::PetAgentExchangePage;
using pets::PetExchangeRow;

struct RateCase {
  double proportion, exchangeCount;
  std::int64_t owned;
  std::int64_t max;           // the picker's maximum
  std::int64_t count;         // a confirmed count
  bool affordable;            // whether the owned tools pay for it
};

TEST(PetExchangeRate, MaximumAndCost) {
  const double inf = std::numeric_limits<double>::infinity();
  const RateCase cases[] = {
      {10, 1, 35, 3, 3, true},    // ten given for one
      {10, 1, 35, 3, 4, false},
      {1, 5, 2, 10, 10, true},    // a fifth of a tool each: ten cost two
      {1, 5, 2, 10, 11, false},   // eleven cost 2.2, raised to three
      {1, 5, 2, 10, 3, true},     // counting obtained tools against owned ones would refuse this
      {3, 2, 4, 2, 2, true},
      {3, 2, 1, 0, 1, false},     // cannot pay for one
      {0, 1, 50, 0, 1, false},    // broken rates: nothing to exchange, no division by zero
      {5, 0, 50, 0, 1, false},
      {-2, 1, 50, 0, 1, false},
      {1, -1, 50, 0, 1, false},
      {inf, 1, 50, 0, 1, false},
      {NAN, 1, 50, 0, 1, false},
  };
  for (const RateCase& c : cases) {
    const PetExchangeRow row{1, 2, c.proportion, c.exchangeCount};
    SCOPED_TRACE(testing::Message() << c.proportion << "/" << c.exchangeCount << " owned " << c.owned);
    EXPECT_EQ(PetAgentExchangePage::maxCount(row, c.owned), c.max);
    EXPECT_EQ(PetAgentExchangePage::affordable(row, c.count, c.owned), c.affordable);
  }
}

TEST(PetExchangeRate, HugeHoldingsStayWithinTheWire) {
  const PetExchangeRow cheap{1, 2, 1, 1000};
  EXPECT_EQ(PetAgentExchangePage::maxCount(cheap, std::int64_t{1} << 40), std::numeric_limits<std::int32_t>::max());
}

}  // namespace
