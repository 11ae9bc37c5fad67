// The quantity pickers stay one page however often they are asked for: asked
// again while one shows, or before its push has landed, the one picker shows
// the newest request, confirm hands the count to the newest callback once,
// and nothing is left underneath.
#include <algorithm>
#include <functional>

#include "framework/pages/AddCountPage.h"
#include "framework/pages/BuyCountPage.h"
#include "framework/pages/DecisionPage.h"
#include "framework/tests/pages_fixture.h"

namespace pages_test {
namespace {

using pagesCountPickers = PagesTest;

struct Picker {
  const char* page;
  const char* hook;
  // The hook's arguments for a maximum, a callback and a title.
  std::function<host::Args(double, host::Value, const char*)> args;
  const char* titleLabel;
};

const Picker kPickers[] = {
    {"BuyCountPage", "PopupBuyCountPage",
     [](double max, host::Value cb, const char* title) { return host::Args{2, max, cb, title}; }, "mTitle"},
    {"AddCountPage", "PopupAddCountPage",
     [](double max, host::Value cb, const char* title) { return host::Args{max, cb, title}; }, "mlmjsjuanxiantitle"},
};

int pickersOpen(headless::HeadlessHost& h, const std::string& page) {
  int n = 0;
  for (const std::string& name : h.pushedPages()) n += name == page;
  return n;
}

// Asked for twice in one handler (a double tap that the host delivers before
// the frame in which the first push lands): one picker, with the second goods.
TEST_F(pagesCountPickers, TwoAsksBeforeThePushLandsMakeOnePicker) {
  for (const Picker& p : kPickers) {
    SCOPED_TRACE(p.page);
    std::vector<host::Args> first, second;
    mod<fl::DecisionPage>().show("@Buy", [&](bool) {
      layer.callHook(p.hook, p.args(5, recorder(first), "Pearls"));
      layer.callHook(p.hook, p.args(9, recorder(second), "Shells"));
    });
    posted();
    press("DecisionPage", "onYes");
    const std::vector<std::string> sent = posted();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "MsgMainFramePushPage:" + std::string(p.page)), 1);
    EXPECT_EQ(pickersOpen(h, p.page), 1);
    EXPECT_EQ(label(p.page, p.titleLabel), "Shells");
    press(p.page, "onAddNum");
    press(p.page, "onConfirm");
    EXPECT_TRUE(first.empty());
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0][0], host::Value(2));
    EXPECT_EQ(pickersOpen(h, p.page), 0);
  }
}

// Asked for again while it shows: the one picker shows the new goods from
// their start count, and its buttons act on them.
TEST_F(pagesCountPickers, AskedAgainWhileShowingRefreshesTheOnePicker) {
  for (const Picker& p : kPickers) {
    SCOPED_TRACE(p.page);
    std::vector<host::Args> first, second;
    layer.callHook(p.hook, p.args(5, recorder(first), "Pearls"));
    press(p.page, "onAddNum");
    press(p.page, "onAddNum");
    EXPECT_EQ(label(p.page, "mNum"), "3");
    layer.callHook(p.hook, p.args(9, recorder(second), "Shells"));
    EXPECT_EQ(pickersOpen(h, p.page), 1);
    EXPECT_EQ(label(p.page, p.titleLabel), "Shells");
    EXPECT_EQ(label(p.page, "mNum"), "1");
    press(p.page, "onClose");
    EXPECT_EQ(pickersOpen(h, p.page), 0);
    EXPECT_TRUE(first.empty());
    EXPECT_TRUE(second.empty());
  }
}

// A callback that asks for the picker again keeps it, with the new request;
// the next confirm goes to the new callback and closes it.
TEST_F(pagesCountPickers, ACallbackThatAsksAgainKeepsThePicker) {
  for (const Picker& p : kPickers) {
    SCOPED_TRACE(p.page);
    std::vector<host::Args> second;
    host::Value again(host::Function([&](const host::Args&) -> host::Value {
      layer.callHook(p.hook, p.args(9, recorder(second), "Shells"));
      return {};
    }));
    layer.callHook(p.hook, p.args(5, again, "Pearls"));
    press(p.page, "onConfirm");
    EXPECT_EQ(pickersOpen(h, p.page), 1);
    EXPECT_EQ(label(p.page, p.titleLabel), "Shells");
    press(p.page, "onConfirm");
    EXPECT_EQ(second.size(), 1u);
    EXPECT_EQ(pickersOpen(h, p.page), 0);
  }
}

// Closed by the host (a pop by name), the picker is asked for afresh.
TEST_F(pagesCountPickers, ClosedByTheHostItIsPushedAgain) {
  for (const Picker& p : kPickers) {
    SCOPED_TRACE(p.page);
    layer.callHook(p.hook, p.args(5, {}, "Pearls"));
    h.mainFrame().popPage(p.page);
    EXPECT_EQ(pickersOpen(h, p.page), 0);
    h.advance(2);
    layer.callHook(p.hook, p.args(5, {}, "Shells"));
    EXPECT_EQ(pickersOpen(h, p.page), 1);
    EXPECT_EQ(label(p.page, p.titleLabel), "Shells");
    press(p.page, "onClose");
  }
}

}  // namespace
}  // namespace pages_test
