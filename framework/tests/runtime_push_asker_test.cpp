// Who asks for a page decides whether a second copy of it may stand: only
// the copy on top, asking from its own event, opens its own kind over itself.
#include <functional>

#include "framework/pages/PageKit.h"
#include "framework/runtime/CommonPage.h"
#include "runtime_fixture.h"

namespace rt {
namespace {

using fl::CommonPage;
using Names = std::vector<std::string>;

constexpr int kAnswer = 9001;

class RuntimePushAsker : public RuntimeTest {
 protected:
  enum class Push { Posted, Now };
  Push push = Push::Posted;
  // What the asker sets for the preview before asking, and what each entry
  // of the preview found: an entry that comes after the second ask shows it.
  std::string feed;
  std::vector<std::string> entries;
  std::shared_ptr<CommonPage> under, preview;

  void ask(const std::string& what) {
    feed = what;
    switch (push) {
      case Push::Posted:
        return fl::pages::postPushPage(layer, "Preview");
      case Push::Now:
        return fl::pages::pushPageNow(layer, "Preview");
    }
  }

  void SetUp() override {
    CommonPage::Options o;
    o.handlerMap = {{"onAsk", "onAsk"}, {"onAskLater", "onAskLater"}};
    o.opcode = {{"OPCODE_UNDER_ANSWER_S", kAnswer}};
    under = CommonPage::create(layer, "Under", o);
    o.opcode.clear();
    preview = CommonPage::create(layer, "Preview", o);
    under->setHandler("onAsk", [this](host::PageContainer&) { ask("from under"); });
    under->setHandler("onReceivePacket", [this](host::PageContainer&) { ask("from the answer"); });
    under->setHandler("onAskLater", [this](host::PageContainer&) {
      // Opens the preview now and asks for it again from a delayed call,
      // which runs with no page acting, once the preview stands over it.
      auto done = std::make_shared<bool>(false);
      host.scheduler().scheduleScriptFunc(
          [this, done](double) {
            if (*done) return;
            *done = true;
            ask("from the delayed call");
          },
          0.5, false);
      ask("first");
    });
    preview->setHandler("onAsk", [this](host::PageContainer&) { ask("from the top copy"); });
    preview->setHandler("onEnter", [this](host::PageContainer&) { entries.push_back(feed); });
  }

  host::PageContainer& page(const std::string& name) {
    host::PageContainer* c = host.findPage(name);
    EXPECT_NE(c, nullptr) << name;
    return *c;
  }
};

TEST_F(RuntimePushAsker, OnlyTheCopyOnTopOpensItsOwnKindOverItself) {
  struct Case {
    const char* name;
    Push push;
    // Drives the second ask, with the preview on top over the page under it.
    std::function<void()> drive;
    Names pushed;
    // What the entries of the preview found, oldest first.
    Names entered;
  };
  const auto press = [this](const char* pageName, const char* callback) {
    return [this, pageName, callback] { host.press(page(pageName), callback); };
  };
  const auto answer = [this] { host.deliverPacket(kAnswer, ""); };
  const auto delayed = [this] {
    host.popPage("Preview");
    host.press(page("Under"), "onAskLater");
    host.advance(1);
  };
  const Names two = {"Under", "Preview", "Preview"}, one = {"Under", "Preview"};
  const std::vector<Case> cases = {
      {"posted, by the copy on top", Push::Posted, press("Preview", "onAsk"), two, {"first", "from the top copy"}},
      {"now, by the copy on top", Push::Now, press("Preview", "onAsk"), two, {"first", "from the top copy"}},
      {"posted, by a press of the page under", Push::Posted, press("Under", "onAsk"), one, {"first", "from under"}},
      {"now, by a press of the page under", Push::Now, press("Under", "onAsk"), one, {"first", "from under"}},
      {"posted, by an answer of the page under", Push::Posted, answer, one, {"first", "from the answer"}},
      {"now, by an answer of the page under", Push::Now, answer, one, {"first", "from the answer"}},
      {"posted, by a delayed call", Push::Posted, delayed, one, {"first", "first", "from the delayed call"}},
      {"now, by a delayed call", Push::Now, delayed, one, {"first", "first", "from the delayed call"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.mainFrame().popAllPage();
    entries.clear();
    push = c.push;
    host.pushPage("Under");
    ask("first");
    ASSERT_EQ(host.pushedPages(), one);
    c.drive();
    EXPECT_EQ(host.pushedPages(), c.pushed);
    EXPECT_EQ(entries, c.entered);
    // The copy on top holds the newest ask.
    EXPECT_EQ(host.topPageName(), "Preview");
  }
}

// Two asks before the first push was handled (two taps in one frame) push
// the page once, whoever asks.
TEST_F(RuntimePushAsker, TwoAsksInOneFramePushOnce) {
  host.pushPage("Under");
  host.inOneFrame([&] {
    host.press(page("Under"), "onAsk");
    host.press(page("Under"), "onAsk");
  });
  EXPECT_EQ(host.pushedPages(), (Names{"Under", "Preview"}));
  EXPECT_EQ(entries, Names{"from under"});
}

// The page acting is the innermost event's: a page entered inside its
// opener's handler acts for itself, and its opener again once it returns.
TEST_F(RuntimePushAsker, TheActingPageIsTheInnermostEvent) {
  std::vector<std::string> seen;
  const auto actor = [this] {
    const host::PageContainer* c = layer.actingPage();
    return c ? c->pageName() : std::string("none");
  };
  under->setHandler("onAsk", [&](host::PageContainer&) {
    seen.push_back("under before: " + actor());
    push = Push::Now;
    ask("nested");
    seen.push_back("under after: " + actor());
  });
  preview->setHandler("onEnter", [&](host::PageContainer&) { seen.push_back("preview enter: " + actor()); });
  host.pushPage("Under");
  EXPECT_EQ(layer.actingPage(), nullptr);
  host.press(page("Under"), "onAsk");
  EXPECT_EQ(seen, (Names{"under before: Under", "preview enter: Preview", "under after: Under"}));
  EXPECT_EQ(layer.actingPage(), nullptr);
}

}  // namespace
}  // namespace rt
