// A game message reaches every container that held it when it came, even
// when an earlier container's handler makes new containers (list cells).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "headless/HeadlessHost.h"

namespace {

TEST(MessageDelivery, HandlersThatMakeContainersDoNotLoseTheRest) {
  headless::HeadlessHost host;
  std::vector<std::shared_ptr<host::PageContainer>> made;
  auto first = host.createContainer("A.ccbi");
  auto second = host.createContainer("B.ccbi");
  int secondGot = 0;
  first->registerMessage(host::MSG_SEVERINFO_UPDATE);
  second->registerMessage(host::MSG_SEVERINFO_UPDATE);
  first->registerFunctionHandler([&](const std::string&, host::PageContainer&) {
    for (int i = 0; i < 200; ++i) made.push_back(host.createContainer("Cell.ccbi"));
  });
  second->registerFunctionHandler([&](const std::string&, host::PageContainer&) { ++secondGot; });
  host.postMessage(host::GameMessage::make(host::MsgSeverInfoUpdate()));
  EXPECT_EQ(secondGot, 1);
  EXPECT_EQ(made.size(), 200u);
}

}  // namespace
