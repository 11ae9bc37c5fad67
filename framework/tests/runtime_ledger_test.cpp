// What the server owes is answered once: a request is owed until its answer,
// a failed send or a lost connection, across timeouts and visits; answers of
// a kind pay owed requests in the order they went (or the one they name);
// an answer's records reach the player once, whichever page stands, and
// what it shows shows on the visit that asked, while that visit stands; an
// answer that came again changes nothing.
#include "Ping_pb.pb.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/Requests.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Ledger.h"
#include "framework/runtime/Presses.h"
#include "host/Records.h"
#include "runtime_fixture.h"

namespace rt {
namespace {

using Ping_pb::OPPing;

constexpr int kGive = 9302, kAskGive = 9301;
constexpr int kDetail = 9304, kAskDetail = 9303;
constexpr int kState = 9306, kAskState = 9305;

// A page whose tap asks for a tool (the request names it, the answer's time
// is the count given): the records give the tool, the page shows the answer.
// A detail is asked per item and its answer names the item it is for.
struct GiftPage {
  GiftPage(fl::FeatureLayer& l, const std::string& called, std::vector<std::string>& shown)
      : layer(l), name(called), answers(l, called), presses(l, called) {
    answers
        .onceAsked<OPPing>(kGive,
                           [this, &shown](host::PageContainer& c, const OPPing& m, const OPPing& asked) {
                             shown.push_back(name + " shows tool " + std::to_string(asked.time()) + " x" +
                                             std::to_string(m.time()));
                             fl::pages::setLabel(layer, c, "mShown", "tool " + std::to_string(asked.time()));
                           })
        .records([this](const OPPing& m, const OPPing& asked) {
          host::ToolInfo* tool = layer.host().serverData().getAndCreatToolInfo(asked.time());
          tool->set_count(tool->count() + m.time());
        })
        .onceAsked<OPPing>(kDetail,
                           [this, &shown](host::PageContainer&, const OPPing& m, const OPPing& asked) {
                             shown.push_back(name + " shows detail " + std::to_string(m.time()) + " for " +
                                             std::to_string(asked.time()));
                           })
        .names([](const OPPing& m, const OPPing& asked) { return m.time() == asked.time(); })
        .on<OPPing>(kState, [this, &shown](host::PageContainer&, const OPPing& m, const OPPing* asked) {
          shown.push_back(name + " shows state " + std::to_string(m.time()) + (asked ? " asked" : " pushed"));
        });
    presses.numbered("onGive", 1, 9, [this](host::PageContainer& c, int n) { ask(c, kGive, kAskGive, n); })
        .numbered("onDetail", 1, 9, [this](host::PageContainer& c, int n) { ask(c, kDetail, kAskDetail, n); })
        .on("onState", [this](host::PageContainer& c) { ask(c, kState, kAskState, 0); });
    fl::pages::defineCreationHook(layer, answers, "OnCreate__" + called, presses.routed(fl::LifeCycle()));
  }
  void ask(host::PageContainer& c, int answer, int opcode, std::int64_t n) {
    OPPing request;
    request.set_time(n);
    fl::pages::ask(layer, answers, c, answer, opcode, request, true);
  }
  fl::FeatureLayer& layer;
  std::string name;
  fl::Answers answers;
  fl::Presses presses;
};

class RuntimeLedger : public RuntimeTest {
 protected:
  static OPPing ping(std::int64_t time) {
    OPPing m;
    m.set_time(time);
    return m;
  }
  host::PageContainer& open(const std::string& name) {
    host.pushPage(name);
    host::PageContainer* c = host.findPage(name);
    EXPECT_NE(c, nullptr);
    return *c;
  }
  int tools(std::int64_t id) {
    const host::ToolInfo* t = host.serverData().tools().byId(id);
    return t ? static_cast<int>(t->count()) : 0;
  }
  std::size_t sent(int opcode) {
    return static_cast<std::size_t>(std::count_if(rec().sent.begin(), rec().sent.end(),
                                                  [opcode](const auto& s) { return s.opcode == opcode; }));
  }
  std::vector<std::string> shown;
};

// The roads a late answer takes, each from one tap of tool 3: what the
// player then holds, what the asking visit shows, and what the same answer
// again changes (nothing).
TEST_F(RuntimeLedger, ALateAnswerRecordsOnceAndShowsOnTheVisitThatAsked) {
  const struct {
    const char* road;
    std::function<void()> before;
    bool shows;
  } roads[] = {
      {"on time", [] {}, true},
      {"after a timeout", [this] { host.failPacket(kGive, "luaTimeout"); }, true},
      {"after the page left", [this] { host.popPage("GiftPage"); }, false},
      {"after the page left and was opened again",
       [this] {
         host.popPage("GiftPage");
         open("GiftPage");
       },
       false},
      {"after the page was covered by another", [this] { open("OtherPage"); }, true},
  };
  GiftPage page(layer, "GiftPage", shown);
  GiftPage other(layer, "OtherPage", shown);
  for (const auto& r : roads) {
    host.serverData().tools().remove(3);
    shown.clear();
    host::PageContainer& c = open("GiftPage");
    host.press(c, "onGive3");
    r.before();
    deliver(kGive, ping(2));
    EXPECT_EQ(tools(3), 2) << r.road;
    EXPECT_EQ(shown, r.shows ? std::vector<std::string>{"GiftPage shows tool 3 x2"} : std::vector<std::string>{})
        << r.road;
    deliver(kGive, ping(2));
    EXPECT_EQ(tools(3), 2) << r.road << ", then again";
    EXPECT_EQ(shown.size(), r.shows ? 1u : 0u) << r.road << ", then again";
    while (host.findPage("OtherPage")) host.popPage("OtherPage");
    while (host.findPage("GiftPage")) host.popPage("GiftPage");
  }
  EXPECT_TRUE(logged("GiftPage: answer 9302 came again and answers no request; it changes nothing"));
}

// A timeout frees the tap, and the server owes both requests: each answer
// pays its own, in order.
TEST_F(RuntimeLedger, ATapAfterATimeoutIsAnsweredAfterTheOneBefore) {
  GiftPage page(layer, "GiftPage", shown);
  host::PageContainer& c = open("GiftPage");
  host.press(c, "onGive3");
  host.press(c, "onGive4");
  EXPECT_EQ(sent(kAskGive), 1u) << "held while the first is on its way";
  host.failPacket(kGive, "luaTimeout");
  host.press(c, "onGive4");
  EXPECT_EQ(sent(kAskGive), 2u);
  deliver(kGive, ping(1));
  deliver(kGive, ping(5));
  EXPECT_EQ(shown, (std::vector<std::string>{"GiftPage shows tool 3 x1", "GiftPage shows tool 4 x5"}));
  EXPECT_EQ(tools(3), 1);
  EXPECT_EQ(tools(4), 5);
}

// What each failure ends: the answer after it pays the request still owed.
TEST_F(RuntimeLedger, EachFailureEndsWhatItSays) {
  const struct {
    const char* failure;
    int toldUnder;
    std::vector<std::string> paid;
  } cases[] = {
      // Two taps, each freed by a timeout: the failure ends the request it names.
      {"luaSendPacketFailed", kGive, {"tool 1", "tool 2"}},
      {"luaSendPacketFailed", kAskGive, {"tool 1", "tool 2"}},
      {"luaPacketError", kGive, {"tool 2", "tool 3"}},
      {"luaTimeout", kGive, {"tool 1", "tool 2"}},
      {"luaConnectFailed", kState, {"tool 4"}},
  };
  GiftPage page(layer, "GiftPage", shown);
  host::PageContainer& c = open("GiftPage");
  for (const auto& k : cases) {
    host.failPacket(kGive, "luaConnectFailed");
    shown.clear();
    for (const char* tap : {"onGive1", "onGive2", "onGive3"}) {
      host.press(c, tap);
      host.failPacket(kGive, "luaTimeout");
    }
    host.failPacket(k.toldUnder, k.failure);
    host.press(c, "onGive4");
    deliver(kGive, ping(1));
    deliver(kGive, ping(2));
    std::vector<std::string> paid;
    for (const std::string& s : shown) paid.push_back(s.substr(std::string("GiftPage shows ").size(), 6));
    EXPECT_EQ(paid, k.paid) << k.failure << " under " << k.toldUnder;
  }
}

// An answer that names its request pays the one it names, so a detail
// whose answer never came takes no later detail's answer.
TEST_F(RuntimeLedger, AnAnswerThatNamesItsRequestPaysTheOneItNames) {
  GiftPage page(layer, "GiftPage", shown);
  host::PageContainer& c = open("GiftPage");
  host.press(c, "onDetail5");
  host.failPacket(kDetail, "luaTimeout");
  host.press(c, "onDetail7");
  deliver(kDetail, ping(7));
  deliver(kDetail, ping(5));
  EXPECT_EQ(shown, (std::vector<std::string>{"GiftPage shows detail 7 for 7", "GiftPage shows detail 5 for 5"}));
  EXPECT_EQ(layer.ledger().size(), 0u);
}

// Two pages ask for one answer: the server answers in the order they went,
// whichever page stands when each answer comes.
TEST_F(RuntimeLedger, AnswersOfAKindPayInTheOrderTheyWentWhicheverPageAsked) {
  GiftPage first(layer, "GiftPage", shown);
  GiftPage second(layer, "OtherPage", shown);
  host.press(open("GiftPage"), "onGive1");
  host.popPage("GiftPage");
  host.press(open("OtherPage"), "onGive2");
  deliver(kGive, ping(3));
  deliver(kGive, ping(4));
  EXPECT_EQ(tools(1), 3);
  EXPECT_EQ(tools(2), 4);
  EXPECT_EQ(shown, (std::vector<std::string>{"OtherPage shows tool 2 x4"}));
}

// With no page that asked standing, the ledger's own receiver takes the
// answer to the player's records.
TEST_F(RuntimeLedger, AnAnswerNoPageHoldsStillReachesTheRecords) {
  GiftPage page(layer, "GiftPage", shown);
  host.press(open("GiftPage"), "onGive6");
  host.popPage("GiftPage");
  EXPECT_TRUE(host.heldOpcodesOf("GiftPage").empty());
  deliver(kGive, ping(9));
  EXPECT_EQ(tools(6), 9);
  EXPECT_TRUE(shown.empty());
}

// An answer no request waits for that repeats nothing is a push: taken, as
// the page's own answer table says.
TEST_F(RuntimeLedger, APushIsTakenAndOnlyARepeatOfAnAnswerIsDropped) {
  GiftPage page(layer, "GiftPage", shown);
  host::PageContainer& c = open("GiftPage");
  host.press(c, "onState");
  deliver(kState, ping(1));
  deliver(kState, ping(1));
  deliver(kState, ping(2));
  deliver(kState, ping(2));
  EXPECT_EQ(shown, (std::vector<std::string>{"GiftPage shows state 1 asked", "GiftPage shows state 2 pushed",
                                             "GiftPage shows state 2 pushed"}));
  // Asked by a visit that has left: the visit that stands shows nothing of it.
  shown.clear();
  host.press(c, "onState");
  host.popPage("GiftPage");
  open("GiftPage");
  deliver(kState, ping(3));
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(logged("GiftPage: answer 9306 answers a request of an earlier visit; its records are kept"));
}

// An answer its page takes whenever it comes acts again when it comes again,
// and on the visit that stands; one that any failure ends is ended by a
// timeout.
TEST_F(RuntimeLedger, AnAnswerTakenWheneverAndOneEndedByAnyFailure) {
  std::vector<std::string> calls;
  fl::Answers answers(layer, "WheneverPage");
  fl::Presses presses(layer, "WheneverPage");
  answers
      .on<OPPing>(kState,
                  [&calls](host::PageContainer&, const OPPing& m, const OPPing* asked) {
                    calls.push_back("throw " + std::to_string(m.time()) + (asked ? " asked" : ""));
                  })
      .takenWhenever()
      .onceAsked<OPPing>(kGive, [&calls](host::PageContainer&, const OPPing& m,
                                         const OPPing&) { calls.push_back("deal " + std::to_string(m.time())); })
      .endedByFailure();
  presses.on("onThrow", [&] { fl::pages::ask(layer, answers, kState, kAskState, ping(0), true); })
      .on("onDeal", [&] { fl::pages::ask(layer, answers, kGive, kAskGive, ping(0), true); });
  fl::pages::defineCreationHook(layer, answers, "OnCreate__WheneverPage", presses.routed(fl::LifeCycle()));
  host.press(open("WheneverPage"), "onThrow");
  host.popPage("WheneverPage");
  host::PageContainer& c = open("WheneverPage");
  deliver(kState, ping(1));
  deliver(kState, ping(1));
  host.press(c, "onDeal");
  host.failPacket(kGive, "luaTimeout");
  EXPECT_EQ(answers.owed(kGive), 0u);
  deliver(kGive, ping(2));
  EXPECT_EQ(calls, (std::vector<std::string>{"throw 1 asked", "throw 1"}));
}

TEST_F(RuntimeLedger, ARequestNeverAnsweredIsGivenUpPastTheBound) {
  GiftPage page(layer, "GiftPage", shown);
  host::PageContainer& c = open("GiftPage");
  for (std::size_t i = 0; i < fl::Ledger::kMostOwedOfAnAnswer + 3; ++i) page.ask(c, kState, kAskState, 0);
  EXPECT_EQ(page.answers.owed(kState), fl::Ledger::kMostOwedOfAnAnswer);
  EXPECT_EQ(logCount("Ledger: 256 requests are owed answer 9306; the oldest is given up"), 3);
}

}  // namespace
}  // namespace rt
