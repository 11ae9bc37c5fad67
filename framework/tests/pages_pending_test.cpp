// One request a key: a second tap while the first is on its way sends
// nothing and says so; ending the mark, or all marks, lets the next one go.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "framework/pages/PendingRequests.h"
#include "framework/tests/pages_fixture.h"

namespace {

using fl::pages::PendingRequests;

class PendingRequestsTest : public pages_test::PagesTest {};

TEST_F(PendingRequestsTest, ASecondTapWaitsForTheFirstAnswerOfItsKeyOnly) {
  PendingRequests claims;
  EXPECT_TRUE(claims.begin(layer, "Shop", 7));
  EXPECT_FALSE(claims.begin(layer, "Shop", 7));
  EXPECT_TRUE(claims.begin(layer, "Shop", 8));  // another row goes its own way
  EXPECT_TRUE(claims.begin(layer, "Shop", PendingRequests::answer(3038)));
  EXPECT_FALSE(claims.begin(layer, "Shop", PendingRequests::answer(3038)));
  const auto& logs = h.recording().logs;
  EXPECT_EQ(std::count(logs.begin(), logs.end(), "Shop: row 7 has a request on its way; the tap sends nothing"), 1);

  claims.end(PendingRequests::row(7));
  EXPECT_FALSE(claims.pending(PendingRequests::row(7)));
  EXPECT_TRUE(claims.pending(PendingRequests::row(8)));
  EXPECT_TRUE(claims.begin(layer, "Shop", 7));

  claims.endAll();  // leaving the page
  for (const std::string& key : {PendingRequests::row(7), PendingRequests::row(8), PendingRequests::answer(3038)})
    EXPECT_FALSE(claims.pending(key)) << key;
}

}  // namespace
