// A page's answer table: what entering registers, what leaving takes back,
// how an answer reaches its handler, and the catalogue the page checks read.
#include "Ping_pb.pb.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/CommonPage.h"
#include "runtime_fixture.h"

namespace rt {
namespace {

// Answer tables are driven through the test host: pages enter, packets are delivered by opcode,
// and the strings pushed into `calls` show who received what and in which order. Page builds a
// module-style table with its own creation hook, while two tests use the table inside a
// CommonPage. What is held follows the visit: standing answers from enter on, a one-shot only once
// it has been asked for, and neither after exit. Checks mostly read the opcodes the host reports,
// so they see the effect of a registration and not just the table's own state.
constexpr int kStanding = 9001, kOneShot = 9003, kRaw = 9005, kUndeclared = 9007;

class RuntimeAnswers : public RuntimeTest {
 protected:
  // A page module's shape: its own creation hook routed through its table.
  struct Page {
    // The table is built first because the hook defined at the end routes its events through it.
    // The handlers keep a reference to `calls`, which therefore has to outlive the page; as a
    // fixture member it does.
    Page(fl::FeatureLayer& layer, std::vector<std::string>& calls) : answers(layer, "AnswersPage") {
      answers.on<Ping_pb::OPPing>(kStanding, [&calls](host::PageContainer&, const Ping_pb::OPPing& m) {
        calls.push_back("standing " + std::to_string(m.time()));
      });
      answers.onceAsked<Ping_pb::OPPing>(kOneShot, [&calls](const Ping_pb::OPPing& m) {
        calls.push_back("one-shot " + std::to_string(m.time()));
      });
      // A receiver handler gets the container instead of a parsed message, so it records the
      // length of the packet as it came.
      answers.onReceiver<Ping_pb::OPPing>(kRaw, [&calls](host::PageContainer& c) {
        calls.push_back("raw " + std::to_string(c.getRecPacketBufferLength()));
      });
      fl::pages::defineCreationHook(layer, answers, "OnCreate__AnswersPage",
                                    [&calls](const std::string& event, host::PageContainer&) {
                                      calls.push_back("page " + event);
                                    });
    }
    fl::Answers answers;
  };

  static Ping_pb::OPPing ping(std::int64_t time) {
    Ping_pb::OPPing m;
    m.set_time(time);
    return m;
  }

  // No receiver but the page's holds these opcodes.
  bool held(int opcode) {
    // The list is taken once so that begin and end belong to the same vector.
    const std::vector<int> all = host.heldOpcodes();
    return std::find(all.begin(), all.end(), opcode) != all.end();
  }

  std::vector<std::string> calls;
};

TEST_F(RuntimeAnswers, EnteringRegistersTheStandingAnswersAndLeavingTakesBackEveryOne) {
  Page page(layer, calls);
  host.pushPage("AnswersPage");
  host::PageContainer* c = host.findPage("AnswersPage");
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(held(kStanding));
  EXPECT_TRUE(held(kRaw));
  EXPECT_FALSE(held(kOneShot)) << "a one-shot waits for its request";

  // With a container, asked() registers the one-shot; with the opcode alone it only tells whether
  // the request is outstanding.
  page.answers.asked(*c, kOneShot);
  EXPECT_TRUE(held(kOneShot));
  EXPECT_TRUE(page.answers.asked(kOneShot));
  // An answer the table lacks is refused, so what a page holds stays declared.
  page.answers.asked(*c, kUndeclared);
  EXPECT_FALSE(held(kUndeclared));
  EXPECT_TRUE(logged("AnswersPage: answer 9007 is not in its table; not registered"));

  // Called directly while the page is still open, so the removal is the table's work and not a
  // result of the host closing the page. The one-shot goes too, although its answer never came.
  page.answers.exit(*c);
  for (int op : {kStanding, kOneShot, kRaw}) EXPECT_FALSE(held(op)) << op;
  EXPECT_FALSE(page.answers.asked(kOneShot)) << "a new visit asks again";
}

// Answers without a type: bytes the host reads, answers nobody reads, and
// the opcode tables whose pages read their answers themselves.
TEST_F(RuntimeAnswers, UntypedAnswersAreHeldAndGoWhereTheirKindSays) {
  auto page = fl::CommonPage::create(layer, "UntypedPage");
  // The three kinds differ in where a packet ends up: onBytes calls its handler with the
  // container, unread drops the packet, and forPage hands it to the page's onReceivePacket.
  page->answers()
      .onBytes(kStanding, [this](host::PageContainer& c) { calls.push_back("bytes " + std::to_string(c.getRecPacketBufferLength())); })
      .unread(kRaw)
      .forPage(kOneShot);
  page->setHandler("onReceivePacket", [this](host::PageContainer& c) {
    calls.push_back("page " + std::to_string(c.getRecPacketOpcode()));
  });
  host.pushPage("UntypedPage");
  host::PageContainer* c = host.findPage("UntypedPage");
  ASSERT_NE(c, nullptr);
  for (int op : {kStanding, kRaw, kOneShot}) EXPECT_TRUE(held(op)) << op;
  host.deliverPacket(kStanding, "xyz");
  host.deliverPacket(kRaw, "xyz");
  host.deliverPacket(kOneShot, "xyz");
  // All three packets carry the same bytes, yet 9005 leaves no entry: an unread answer is held but
  // reaches neither a handler nor the page.
  EXPECT_EQ(calls, (std::vector<std::string>{"bytes 3", "page 9003"}));
  // Without a message type there is nothing to construct, so `make` stays empty, unlike the typed
  // answers in the catalogue test.
  for (const fl::Answers::Answer& a : page->answerTable()->answers()) EXPECT_FALSE(a.make) << a.opcode;

  // An answer the page takes once is taken back when it has come.
  page->answers().answered(*c, kStanding);
  EXPECT_FALSE(held(kStanding));
  EXPECT_TRUE(held(kRaw));
  host.popPage("UntypedPage");
  for (int op : {kRaw, kOneShot}) EXPECT_FALSE(held(op)) << op;
}

TEST_F(RuntimeAnswers, AnAnswerGoesToItsHandlerParsedAndTheRestToThePage) {
  Page page(layer, calls);
  host.pushPage("AnswersPage");
  host::PageContainer* c = host.findPage("AnswersPage");
  ASSERT_NE(c, nullptr);
  page.answers.asked(*c, kOneShot);
  // Entering has already recorded page events, which would otherwise stand ahead of the answers
  // compared below.
  calls.clear();

  deliver(kStanding, ping(7));
  deliver(kOneShot, ping(8));
  deliver(kRaw, ping(9));
  // Bytes that parse as nothing: logged as every receiver logs them, and the
  // handler is not called.
  host.deliverPacket(kStanding, std::string("\x0a\xff", 2));
  // The raw handler sees 2 bytes, a one-byte field tag and a one-byte value. The exact list also
  // shows that a packet the table handles is not passed to the page's own callback as well.
  const std::vector<std::string> want = {"standing 7", "one-shot 8", "raw 2"};
  EXPECT_EQ(calls, want);
  EXPECT_TRUE(logged("packet 9001 does not parse as Ping_pb.OPPing"));
}

TEST_F(RuntimeAnswers, TheHookRegistersBeforeThePageEntersAndRemovesAfterItLeaves) {
  Page page(layer, calls);
  host.pushPage("AnswersPage");
  host::PageContainer* c = host.findPage("AnswersPage");
  ASSERT_NE(c, nullptr);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "page luaEnter"), calls.end());
  host.popPage("AnswersPage");
  EXPECT_NE(std::find(calls.begin(), calls.end(), "page luaExit"), calls.end());
  // This local vector hides the fixture's held(), so the search is written out.
  const std::vector<int> held = host.heldOpcodes();
  for (int op : {kStanding, kRaw}) EXPECT_EQ(std::find(held.begin(), held.end(), op), held.end()) << op;
}

TEST_F(RuntimeAnswers, ARoutedHandlerOutlivingItsTableDoesNothing) {
  host::PageContainer::EventHandler routed;
  {
    Page page(layer, calls);
    // The routed handler is kept beyond the block in which its table is destroyed, as a host may
    // keep a callback longer than the module behind it.
    routed = page.answers.routed([this](const std::string& e, host::PageContainer&) { calls.push_back(e); });
  }
  host.pushPage("Other");
  host::PageContainer* c = host.findPage("Other");
  ASSERT_NE(c, nullptr);
  // "Other" merely supplies a live container. With the table gone, neither the wrapped callback
  // nor a registration may happen.
  routed("luaEnter", *c);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(held(kStanding));
}

TEST_F(RuntimeAnswers, TheCatalogueListsEachPagesTableWhileItLives) {
  fl::AnswerCatalogue* catalogue = layer.module<fl::AnswerCatalogue>();
  ASSERT_NE(catalogue, nullptr);
  {
    // The catalogue hands out the address of the table itself, so the entry has to vanish with the
    // table or of() would return a dangling pointer.
    Page page(layer, calls);
    EXPECT_EQ(catalogue->of("AnswersPage"), &page.answers);
    const fl::Answers::Answer* a = page.answers.find(kOneShot);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->oneShot);
    // make() builds an empty message of the declared type, so the type can be learnt from the
    // table without delivering a packet.
    EXPECT_EQ(a->make()->GetTypeName(), "Ping_pb.OPPing");
  }
  EXPECT_EQ(catalogue->of("AnswersPage"), nullptr);
}

TEST_F(RuntimeAnswers, ACommonPageRoutesItsEventsThroughItsTable) {
  auto page = fl::CommonPage::create(layer, "TablePage");
  page->answers().on<Ping_pb::OPPing>(kStanding, [this](const Ping_pb::OPPing& m) {
    calls.push_back("answer " + std::to_string(m.time()));
  });
  page->setHandler("onReceivePacket", [this](host::PageContainer& c) {
    calls.push_back("page " + std::to_string(c.getRecPacketOpcode()));
  });
  bool heldOnEnter = false;
  page->setHandler("onEnter", [&](host::PageContainer&) { heldOnEnter = held(kStanding); });
  host.pushPage("TablePage");
  host::PageContainer* c = host.findPage("TablePage");
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(heldOnEnter) << "the table is registered before the page's own entry runs";
  // Registered on the container directly, past the table: the host then delivers 9007, the table
  // has no entry for it, and it falls through to the page. It is removed by hand below for the
  // same reason.
  c->registerPacket(kUndeclared);
  deliver(kStanding, ping(3));
  deliver(kUndeclared, ping(4));
  const std::vector<std::string> want = {"answer 3", "page 9007"};
  EXPECT_EQ(calls, want);
  c->removePacket(kUndeclared);
  host.popPage("TablePage");
  const std::vector<int> held = host.heldOpcodes();
  EXPECT_EQ(std::find(held.begin(), held.end(), kStanding), held.end());
}

}  // namespace
}  // namespace rt
