// A game message reaches every container that held it when it came, even
// when an earlier container's handler makes new containers (list cells).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/dynamic_message.h>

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

// A game message knows its type by its class: in a fresh process, typing one
// of every class builds no descriptor of the game messages' file, and a body
// of another kind (a message made from the descriptor) is typed by its name.
TEST(MessageDelivery, AGameMessageIsTypedWithoutItsFilesDescriptors) {
  // A fresh process: the test binary run again for this test alone.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        bool right = true;
        for (const host::GameMessageClass& c : host::kGameMessageClasses)
          right = right && host::messageTypeOf(c.name) == c.id;
        right = right && host::GameMessage::make(host::MsgMainFramePushPage()).getTypeId() ==
                             host::MSG_MAINFRAME_PUSHPAGE &&
                host::GameMessage::make(host::MsgCallPageMenuItem()).getTypeId() == host::MSG_CALL_PAGE_MENU_ITEM;
        right = right && !google::protobuf::DescriptorPool::generated_pool()->InternalIsFileLoaded(
                             "GameMessages.proto");
        google::protobuf::DynamicMessageFactory factory;
        const google::protobuf::Message* prototype = factory.GetPrototype(host::MsgButtonPressed::descriptor());
        right = right && host::GameMessage(std::shared_ptr<const google::protobuf::Message>(prototype->New()))
                                 .getTypeId() == host::MSG_BUTTON_PRESSED;
        std::_Exit(right ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
