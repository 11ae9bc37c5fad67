// What is on its way belongs to the tap that sent it: a tap's request for an
// answer the page reads holds back another tap's until its answer, its
// failure or the page's exit, whatever the wait flag; a request under a key
// holds back only its key's; answers declared one per request are matched to
// their requests in order; a page's own requests are never held back; and a
// handler reads the request its answer answers, or none.
#include "Convert_pb.pb.h"
#include "Ping_pb.pb.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/Requests.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Presses.h"
#include "protocol/MessageIndex.h"
#include "runtime_fixture.h"

namespace rt {
namespace {

using Ping_pb::OPPing;

// Answers, and the requests that ask for them.
constexpr int kOnce = 9101, kEach = 9103, kStanding = 9105, kHostOnly = 9107, kEntry = 9109, kFollowUp = 9111,
              kAgain = 9113;
constexpr int kAskOnce = 9201, kAskEach = 9203, kAskStanding = 9205, kAskHostOnly = 9207, kAskEntry = 9209,
              kAskAgain = 9213;

constexpr const char* kPage = "OnItsWayPage";

// A page module's shape: its own creation hook routed through both tables,
// a request asked on entry, and a row list whose cells ask as the page.
struct Page {
  Page(fl::FeatureLayer& l, std::vector<std::string>& calls, const std::string& name = kPage)
      : layer(l), answers(l, name), presses(l, name) {
    answers
        .onceAsked<OPPing>(
            kOnce,
            [&calls](host::PageContainer&, const OPPing& m, const OPPing& asked) {
              calls.push_back("once " + std::to_string(m.time()) + " for " + std::to_string(asked.time()));
            })
        .onceAskedEach<OPPing>(
            kEach,
            [&calls](host::PageContainer&, const OPPing& m, const OPPing& asked) {
              calls.push_back("each " + std::to_string(m.time()) + " for " + std::to_string(asked.time()));
            })
        .on<OPPing>(kStanding,
                    [&calls](host::PageContainer&, const OPPing& m, const OPPing* asked) {
                      calls.push_back("standing " + std::to_string(m.time()) + " for " +
                                      (asked ? std::to_string(asked->time()) : std::string("none")));
                    })
        // Asked again on every tap until one comes.
        .on<OPPing>(kAgain, [&calls](const OPPing& m) { calls.push_back("again " + std::to_string(m.time())); })
        .everyTapAsks()
        .unread(kHostOnly, true)
        .onceAsked<OPPing>(kEntry, [&calls](const OPPing& m) { calls.push_back("entry " + std::to_string(m.time())); })
        // An answer whose handler asks again: the follow-up is the page's own.
        .on<OPPing>(kFollowUp, [this](host::PageContainer& c, const OPPing& m) { ask(c, kOnce, kAskOnce, m.time()); });
    presses.numbered("onOnce", 1, 5, [this](host::PageContainer& c, int n) { ask(c, kOnce, kAskOnce, n); })
        .numbered("onEach", 1, 5, [this](host::PageContainer& c, int n) { ask(c, kEach, kAskEach, n); })
        .numbered("onStanding", 1, 2, [this](host::PageContainer& c, int n) { ask(c, kStanding, kAskStanding, n); })
        .numbered("onAgain", 1, 2, [this](host::PageContainer& c, int n) { ask(c, kAgain, kAskAgain, n); })
        .numbered("onHostOnly", 1, 2, [this](host::PageContainer& c, int n) { ask(c, kHostOnly, kAskHostOnly, n); })
        .on("onEntryAgain", [this](host::PageContainer& c) { ask(c, kEntry, kAskEntry, 1); })
        .row("mList", "onRowOnce", [this](host::PageContainer&) {
          if (container) ask(*container, kOnce, kAskOnce, 100);
        })
        // Claims of rows 1 to 3, each held by its row alone, without the wait flag.
        .numbered("onClaim", 1, 3, [this](int n) {
          OPPing request;
          request.set_time(n);
          fl::pages::askFor(layer, answers, fl::pages::rowKey(n), kStanding, kAskStanding, request, false);
        });
    fl::pages::defineCreationHook(layer, answers, "OnCreate__" + name,
                                  presses.routed(fl::LifeCycle()
                                                     .enter([this](host::PageContainer& c) {
                                                       container = &c;
                                                       entryWasTap = layer.tapping();
                                                       ask(c, kEntry, kAskEntry, 0);
                                                     })
                                                     .exit([this] { container = nullptr; })));
  }
  void ask(host::PageContainer& c, int answer, int opcode, std::int64_t n) {
    OPPing request;
    request.set_time(n);
    fl::pages::ask(layer, answers, c, answer, opcode, request, true);
  }

  fl::FeatureLayer& layer;
  fl::Answers answers;
  fl::Presses presses;
  host::PageContainer* container = nullptr;
  bool entryWasTap = true;
};

class RuntimeOnItsWay : public RuntimeTest {
 protected:
  static OPPing ping(std::int64_t time) {
    OPPing m;
    m.set_time(time);
    return m;
  }
  // The numbers the requests sent under the opcode carried, in order.
  std::vector<std::int64_t> sentTimes(int opcode) {
    std::vector<std::int64_t> out;
    for (const auto& s : rec().sent) {
      if (s.opcode != opcode) continue;
      OPPing m;
      EXPECT_TRUE(m.ParsePartialFromString(s.bytes));
      out.push_back(m.time());
    }
    return out;
  }
  host::PageContainer& open(const std::string& name = kPage) {
    host.pushPage(name);
    host::PageContainer* c = host.findPage(name);
    EXPECT_NE(c, nullptr);
    return *c;
  }
  static std::string held(int answer) {
    return std::string(kPage) + ": the request answered by " + std::to_string(answer) +
           " is on its way; the tap sends nothing";
  }

  std::vector<std::string> calls;
};

TEST_F(RuntimeOnItsWay, TwoTapsInOneFrameSendOneRequest) {
  Page page(layer, calls);
  host::PageContainer& c = open();
  auto cell = host.createContainer("cell.ccbi");
  cell->registerFunctionHandler(page.presses.rows("mList", nullptr));
  // Two callbacks of the page, and a row's with one of the page's: the first
  // tap's request goes, the second tap sends nothing.
  struct Pair {
    const char* name;
    std::function<void()> first, second;
    std::int64_t sent;
  };
  const Pair pairs[] = {
      {"two buttons", [&] { host.press(c, "onOnce1"); }, [&] { host.press(c, "onOnce2"); }, 1},
      {"a row, then a button", [&] { host.press(*cell, "onRowOnce"); }, [&] { host.press(c, "onOnce3"); }, 100},
      {"a button, then a row", [&] { host.press(c, "onOnce4"); }, [&] { host.press(*cell, "onRowOnce"); }, 4},
  };
  for (const Pair& p : pairs) {
    rec().sent.clear();
    const int before = logCount(held(kOnce));
    p.first();
    p.second();
    EXPECT_EQ(sentTimes(kAskOnce), (std::vector<std::int64_t>{p.sent})) << p.name;
    EXPECT_EQ(logCount(held(kOnce)), before + 1) << p.name;
    EXPECT_EQ(page.answers.onItsWay(kOnce), 1u) << p.name;
    // The answer the first asked for: it answers the first tap, and frees the page.
    calls.clear();
    deliver(kOnce, ping(7));
    EXPECT_EQ(calls, (std::vector<std::string>{"once 7 for " + std::to_string(p.sent)})) << p.name;
    EXPECT_EQ(page.answers.onItsWay(kOnce), 0u) << p.name;
  }
}

// A standing answer holds a second tap back while the first's request is on
// its way, unless every tap asks for it; its answers then pay in order.
TEST_F(RuntimeOnItsWay, AnAnswerEveryTapAsksForLetsTheSecondTapGo) {
  Page page(layer, calls);
  host::PageContainer& c = open();
  host.press(c, "onStanding1");
  host.press(c, "onStanding2");
  EXPECT_EQ(sentTimes(kAskStanding), (std::vector<std::int64_t>{1}));
  host.press(c, "onAgain1");
  host.press(c, "onAgain2");
  EXPECT_EQ(sentTimes(kAskAgain), (std::vector<std::int64_t>{1, 2}));
  EXPECT_EQ(logCount(held(kAgain)), 0);
  EXPECT_EQ(page.answers.onItsWay(kAgain), 2u);
  deliver(kAgain, ping(5));
  deliver(kAgain, ping(6));
  EXPECT_EQ(calls, (std::vector<std::string>{"again 5", "again 6"}));
  EXPECT_EQ(page.answers.onItsWay(kAgain), 0u);
}

TEST_F(RuntimeOnItsWay, TheAnswerFreesTheNextTap) {
  Page page(layer, calls);
  host::PageContainer& c = open();
  host.press(c, "onOnce1");
  deliver(kOnce, ping(50));
  host.press(c, "onOnce2");
  deliver(kOnce, ping(51));
  EXPECT_EQ(sentTimes(kAskOnce), (std::vector<std::int64_t>{1, 2}));
  EXPECT_EQ(calls, (std::vector<std::string>{"once 50 for 1", "once 51 for 2"}));
  EXPECT_FALSE(logged(held(kOnce)));
}

// A failure for another answer's request leaves the tap's on its way (but a
// lost connection, which drops every owed request); one for its own frees
// the tap. The server still owes a request that timed out, so its answer,
// late, is that request's; the other failures end it.
TEST_F(RuntimeOnItsWay, AFailureForItsAnswerFreesItAndOneForAnotherDoesNot) {
  const struct {
    const char* failure;
    bool othersEndIt;
    std::vector<std::string> answered;
  } cases[] = {
      {"luaSendPacketFailed", false, {"once 9 for 3"}},
      {"luaConnectFailed", true, {"once 9 for 3"}},
      {"luaTimeout", false, {"once 9 for 1", "once 10 for 3"}},
      {"luaPacketError", false, {"once 9 for 3"}},
  };
  int n = 0;
  std::vector<std::unique_ptr<Page>> pages;
  for (const auto& k : cases) {
    // A page of its own for each failure, over the one before.
    const std::string name = kPage + std::to_string(++n);
    Page& page = *pages.emplace_back(std::make_unique<Page>(layer, calls, name));
    // The pages before owe nothing: a lost connection dropped it.
    host.failPacket(kEntry, "luaConnectFailed");
    host::PageContainer& c = open(name);
    host.press(c, "onEach1");
    rec().sent.clear();
    host.press(c, "onOnce1");
    host.failPacket(kEach, k.failure);
    host.press(c, "onOnce2");
    EXPECT_EQ(sentTimes(kAskOnce), (k.othersEndIt ? std::vector<std::int64_t>{1, 2} : std::vector<std::int64_t>{1}))
        << k.failure;
    if (k.othersEndIt) continue;
    host.failPacket(kOnce, k.failure);
    EXPECT_EQ(page.answers.onItsWay(kOnce), 0u) << k.failure;
    host.press(c, "onOnce3");
    EXPECT_EQ(sentTimes(kAskOnce), (std::vector<std::int64_t>{1, 3})) << k.failure;
    calls.clear();
    deliver(kOnce, ping(9));
    deliver(kOnce, ping(10));
    EXPECT_EQ(calls, k.answered) << k.failure;
  }
}

// A host that tells a failure under the request's own opcode ends the
// request as one told under its answer does.
TEST_F(RuntimeOnItsWay, AFailureToldUnderTheRequestsOpcodeFreesIt) {
  fl::Answers answers(layer, "FailUnderRequest");
  fl::Presses presses(layer, "FailUnderRequest");
  answers.onceAsked<OPPing>(kOnce, [this](const OPPing& m) { calls.push_back("once " + std::to_string(m.time())); })
      .unread(kAskOnce);
  presses.on("onAsk", [this, &answers] { fl::pages::ask(layer, answers, kOnce, kAskOnce, ping(1), true); });
  fl::pages::defineCreationHook(layer, answers, "OnCreate__FailUnderRequest", presses.routed(fl::LifeCycle()));
  host::PageContainer& c = open("FailUnderRequest");
  host.press(c, "onAsk");
  EXPECT_EQ(answers.onItsWay(kOnce), 1u);
  host.failPacket(kAskOnce, "luaSendPacketFailed");
  EXPECT_EQ(answers.onItsWay(kOnce), 0u);
  host.press(c, "onAsk");
  EXPECT_EQ(sentTimes(kAskOnce), (std::vector<std::int64_t>{1, 1}));
}

TEST_F(RuntimeOnItsWay, LeavingThePageFreesItAndTheNextVisitShowsOnlyItsOwn) {
  Page page(layer, calls);
  host::PageContainer& first = open();
  host.press(first, "onOnce1");
  host.press(first, "onEach1");
  host.popPage(kPage);
  EXPECT_EQ(page.answers.onItsWay(kOnce), 0u);
  EXPECT_EQ(page.answers.onItsWay(kEach), 0u);
  EXPECT_EQ(page.answers.owed(kOnce), 1u) << "the server still owes the answer";
  rec().sent.clear();
  host::PageContainer& c = open();
  host.press(c, "onOnce2");
  EXPECT_EQ(sentTimes(kAskOnce), (std::vector<std::int64_t>{2}));
  // The answer the last visit waited for, coming late, answers the last
  // visit's request: nothing of it shows on this one; the next is this one's.
  deliver(kOnce, ping(3));
  EXPECT_TRUE(calls.empty());
  deliver(kOnce, ping(4));
  EXPECT_EQ(calls, (std::vector<std::string>{"once 4 for 2"}));
  // An answer per request left from the last visit is none of this one's.
  deliver(kEach, ping(5));
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(RuntimeOnItsWay, APagesOwnRequestsAreNotHeldBackNorHoldATapBack) {
  Page page(layer, calls);
  host::PageContainer& c = open();
  EXPECT_FALSE(page.entryWasTap);
  EXPECT_EQ(sentTimes(kAskEntry), (std::vector<std::int64_t>{0}));
  // The entry's request on its way does not hold the tap's back, and each
  // answer answers its own request.
  host.press(c, "onEntryAgain");
  host.press(c, "onEntryAgain");
  EXPECT_EQ(sentTimes(kAskEntry), (std::vector<std::int64_t>{0, 1}));
  EXPECT_EQ(logCount(std::string(kPage) + ": the request answered by " + std::to_string(kEntry)), 1);

  // An answer's follow-up goes while a tap's request is on its way, and the
  // tap's answer, coming first, answers the tap.
  host.press(c, "onOnce1");
  deliver(kFollowUp, ping(77));
  EXPECT_EQ(sentTimes(kAskOnce), (std::vector<std::int64_t>{1, 77}));
  deliver(kOnce, ping(10));
  host.press(c, "onOnce2");
  EXPECT_EQ(sentTimes(kAskOnce), (std::vector<std::int64_t>{1, 77, 2}));
  deliver(kOnce, ping(11));
  deliver(kOnce, ping(12));
  EXPECT_EQ(calls, (std::vector<std::string>{"once 10 for 1", "once 11 for 77", "once 12 for 2"}));
}

TEST_F(RuntimeOnItsWay, APagePushedAtOnceByATapEntersAsItself) {
  Page outer(layer, calls);
  Page inner(layer, calls, "OnItsWayInner");
  outer.presses.on("onOpen", [this] { fl::pages::pushPageNow(layer, "OnItsWayInner"); });
  host.press(open(), "onOpen");
  ASSERT_NE(inner.container, nullptr);
  EXPECT_FALSE(inner.entryWasTap);
  EXPECT_FALSE(inner.answers.tapsRequestOnItsWay(kEntry));
  EXPECT_EQ(sentTimes(kAskEntry), (std::vector<std::int64_t>{0, 0}));
  EXPECT_FALSE(layer.tapping()) << "the mark ends with the tap";
}

TEST_F(RuntimeOnItsWay, AnswersOnePerRequestAreMatchedInOrderAndAPacketErrorEndsTheOldest) {
  Page page(layer, calls);
  host::PageContainer& c = open();
  for (const char* tap : {"onEach1", "onEach2", "onEach3"}) host.press(c, tap);
  EXPECT_EQ(sentTimes(kAskEach), (std::vector<std::int64_t>{1, 2, 3}));
  EXPECT_EQ(page.answers.onItsWay(kEach), 3u);
  deliver(kEach, ping(10));
  host.failPacket(kEach, "luaPacketError");
  deliver(kEach, ping(11));
  EXPECT_EQ(calls, (std::vector<std::string>{"each 10 for 1", "each 11 for 3"}));
  EXPECT_EQ(page.answers.onItsWay(kEach), 0u);
  // One more answer than requests answers none; its handler is not called.
  deliver(kEach, ping(12));
  EXPECT_EQ(calls.size(), 2u);
  EXPECT_TRUE(
      logged(std::string(kPage) + ": answer " + std::to_string(kEach) + " answers no request on its way; dropped"));
}

TEST_F(RuntimeOnItsWay, AnAnswerForTheWholeVisitKnowsItsRequestAndOneForTheHostAloneKeepsNone) {
  Page page(layer, calls);
  host::PageContainer& c = open();
  // Taken for the whole visit: a tap's request holds the next tap's back
  // until its answer, and the answer reads it; one more answer reads none
  // and is still taken.
  host.inOneFrame([&] {
    host.press(c, "onStanding1");
    host.press(c, "onStanding2");
  });
  EXPECT_EQ(sentTimes(kAskStanding), (std::vector<std::int64_t>{1}));
  EXPECT_EQ(page.answers.onItsWay(kStanding), 1u);
  EXPECT_TRUE(logged(held(kStanding)));
  deliver(kStanding, ping(20));
  deliver(kStanding, ping(21));
  host.press(c, "onStanding2");
  deliver(kStanding, ping(22));
  EXPECT_EQ(calls, (std::vector<std::string>{"standing 20 for 1", "standing 21 for none", "standing 22 for 2"}));
  // Read by the host alone: no account, every tap's request goes.
  host.press(c, "onHostOnly1");
  host.press(c, "onHostOnly2");
  EXPECT_EQ(sentTimes(kAskHostOnly), (std::vector<std::int64_t>{1, 2}));
  EXPECT_EQ(page.answers.onItsWay(kHostOnly), 0u);
}

TEST_F(RuntimeOnItsWay, ARequestUnderAKeyHoldsBackOnlyItsKey) {
  Page page(layer, calls);
  host::PageContainer& c = open();
  // Rows 1 and 2 in one frame, then row 1 again: the wait flag is off, and
  // the key alone holds the second claim of row 1 back.
  host.inOneFrame([&] {
    host.press(c, "onClaim1");
    host.press(c, "onClaim2");
    host.press(c, "onClaim1");
  });
  EXPECT_EQ(sentTimes(kAskStanding), (std::vector<std::int64_t>{1, 2}));
  EXPECT_TRUE(logged(std::string(kPage) + ": row 1 has a request on its way; the tap sends nothing"));
  EXPECT_TRUE(page.answers.keyOnItsWay(fl::pages::rowKey(1)));
  EXPECT_FALSE(page.answers.keyOnItsWay(fl::pages::rowKey(3)));
  // Each answer reads its own row's claim, in order.
  deliver(kStanding, ping(30));
  EXPECT_FALSE(page.answers.keyOnItsWay(fl::pages::rowKey(1)));
  host.press(c, "onClaim1");
  deliver(kStanding, ping(31));
  deliver(kStanding, ping(32));
  EXPECT_EQ(calls, (std::vector<std::string>{"standing 30 for 1", "standing 31 for 2", "standing 32 for 1"}));
  // A failure ends the oldest; leaving ends every key.
  host.press(c, "onClaim3");
  host.failPacket(kStanding, "luaTimeout");
  EXPECT_FALSE(page.answers.keyOnItsWay(fl::pages::rowKey(3)));
  host.press(c, "onClaim2");
  host.popPage(kPage);
  EXPECT_FALSE(page.answers.keyOnItsWay(fl::pages::rowKey(2)));
}

TEST_F(RuntimeOnItsWay, AHandlerReadsTheRequestItsAnswerAnswersOrNone) {
  fl::Answers answers(layer, "TypedAskPage");
  answers.onceAsked<OPPing>(
      kOnce, [this](host::PageContainer&, const OPPing& m, const Convert_pb::OPConvertInfo& asked) {
        calls.push_back("answer " + std::to_string(m.time()) + " for " + std::to_string(asked.adventureid()));
      });
  fl::pages::defineCreationHook(layer, answers, "OnCreate__TypedAskPage", nullptr);
  host::PageContainer& c = open("TypedAskPage");
  Convert_pb::OPConvertInfo right;
  right.set_adventureid(42);
  EXPECT_TRUE(fl::pages::ask(layer, answers, c, kOnce, kAskOnce, right, true));
  // The page's copy is kept: what the caller changes after sending is not what was asked.
  right.set_adventureid(43);
  deliver(kOnce, ping(1));
  // A request of another type than the handler reads, and an answer asked by
  // registration alone, carry nothing the handler can act on.
  fl::pages::ask(layer, answers, c, kOnce, kAskOnce, ping(5), true);
  deliver(kOnce, ping(2));
  answers.asked(c, kOnce);
  deliver(kOnce, ping(3));
  EXPECT_EQ(calls, (std::vector<std::string>{"answer 1 for 42"}));
  EXPECT_TRUE(
      logged("TypedAskPage: answer 9101 answers a Ping_pb.OPPing, not the Convert_pb.OPConvertInfo its "
             "handler reads; dropped"));
  EXPECT_TRUE(logged("TypedAskPage: answer 9101 answers no request on its way; dropped"));
}

// Keeping a request and reading it back goes by the request's own type: the
// page's first tap builds no message file's descriptors.
[[noreturn]] void askAndAnswerInAFreshProcess() {
  headless::HeadlessHost host;
  fl::FeatureLayer layer(host, fl::productRegistry());
  std::vector<std::string> calls;
  Page page(layer, calls);
  host.pushPage(kPage);
  host::PageContainer* c = host.findPage(kPage);
  if (!c) std::_Exit(2);
  host.press(*c, "onOnce1");
  host.press(*c, "onStanding1");
  OPPing answer;
  answer.set_time(5);
  host.deliverPacket(kOnce, answer.SerializePartialAsString());
  host.deliverPacket(kStanding, answer.SerializePartialAsString());
  if (calls != std::vector<std::string>{"once 5 for 1", "standing 5 for 1"}) std::_Exit(3);
  const std::vector<std::string_view> built = fl::msg::IndexedLibrary::filesBuilt();
  for (std::string_view f : built) std::fprintf(stderr, "built %.*s\n", static_cast<int>(f.size()), f.data());
  std::_Exit(built.empty() ? 0 : 1);
}

TEST(RuntimeOnItsWayCost, KeepingARequestBuildsNoMessageDescriptors) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(askAndAnswerInAFreshProcess(), ::testing::ExitedWithCode(0), "");
}

// Two pages hold one answer read unparsed: each tells whether it asked.
TEST_F(RuntimeOnItsWay, AnAnswerReadUnparsedTellsThePageThatAskedFromTheOther) {
  struct Reader {
    Reader(fl::FeatureLayer& l, std::vector<std::string>& calls, const std::string& name)
        : answers(l, name), presses(l, name) {
      answers.onReceiverAsked<OPPing>(kStanding, [&calls, name](host::PageContainer&, const google::protobuf::Message* asked) {
        calls.push_back(name + (asked ? " asked" : " did not ask"));
      });
      presses.on("onAsk", [&l, this] {
        fl::pages::ask(l, answers, kStanding, kAskStanding, OPPing{}, true);
      });
      fl::pages::defineCreationHook(l, answers, "OnCreate__" + name, presses.routed(fl::LifeCycle()));
    }
    fl::Answers answers;
    fl::Presses presses;
  };
  Reader asker(layer, calls, "AskingReader"), other(layer, calls, "OtherReader");
  host.pushPage("OtherReader");
  host::PageContainer& c = open("AskingReader");
  host.press(c, "onAsk");
  deliver(kStanding, ping(1));
  std::sort(calls.begin(), calls.end());
  EXPECT_EQ(calls, (std::vector<std::string>{"AskingReader asked", "OtherReader did not ask"}));
}

TEST_F(RuntimeOnItsWay, AnAnswerTakenBackEndsWhatWasOnItsWayForIt) {
  Page page(layer, calls);
  host::PageContainer& c = open();
  host.press(c, "onOnce1");
  page.answers.answered(c, kOnce);
  EXPECT_EQ(page.answers.onItsWay(kOnce), 0u);
  host.press(c, "onOnce2");
  EXPECT_EQ(sentTimes(kAskOnce), (std::vector<std::int64_t>{1, 2}));
}

TEST_F(RuntimeOnItsWay, EndingARequestTakenAsLostEndsTheOnesSentBeforeIt) {
  Page page(layer, calls);
  host::PageContainer& c = open();
  for (const char* row : {"onClaim1", "onClaim2", "onClaim3"}) host.press(c, row);
  const std::vector<const google::protobuf::Message*> sent = page.answers.requestsOnItsWay(kStanding);
  ASSERT_EQ(sent.size(), 3u);
  // Rows 1 and 2 taken as lost; row 3's answer is still to come.
  EXPECT_TRUE(page.answers.answeredThrough(kStanding, sent[1]));
  EXPECT_FALSE(page.answers.keyOnItsWay(fl::pages::rowKey(1)));
  EXPECT_FALSE(page.answers.keyOnItsWay(fl::pages::rowKey(2)));
  EXPECT_TRUE(page.answers.keyOnItsWay(fl::pages::rowKey(3)));
  // A request no longer on its way ends nothing.
  EXPECT_FALSE(page.answers.answeredThrough(kStanding, sent[0]));
  EXPECT_FALSE(page.answers.answeredThrough(kStanding, nullptr));
  EXPECT_EQ(page.answers.onItsWay(kStanding), 1u);
  // Row 1 asks again, and the next answer is row 3's.
  host.press(c, "onClaim1");
  deliver(kStanding, ping(40));
  EXPECT_EQ(calls, (std::vector<std::string>{"standing 40 for 3"}));
}

}  // namespace
}  // namespace rt
