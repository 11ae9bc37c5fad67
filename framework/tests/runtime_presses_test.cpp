// A page's press table: what it matches, what it refuses, how it routes a
// page's and a row's events, and what the catalogue lists.
#include "framework/runtime/Presses.h"

#include "framework/pages/PageKit.h"
#include "framework/runtime/CommonPage.h"
#include "runtime_fixture.h"

namespace rt {
namespace {

using fl::CommonPage;
using fl::Presses;

class RuntimePresses : public RuntimeTest {
 protected:
  std::vector<std::string> calls;
  host::PageContainer* show(const std::string& page) {
    host.showPage(page);
    return host.findPage(page);
  }
};

TEST_F(RuntimePresses, AFamilyMatchesEachMemberOnceSpelledAndNothingElse) {
  Presses table(layer, "Families");
  table.numbered("onLMT", 1, 5, [this](int n) { calls.push_back("lmt" + std::to_string(n)); })
      .on("onLMTRepair", [this] { calls.push_back("repair"); })
      .numbered("onFace", 1, 12, [this](int n) { calls.push_back("face" + std::to_string(n)); });
  auto c = host.createContainer("probe.ccbi");
  struct Case {
    const char* event;
    bool pressed;
  };
  // A longer single name beside a family's stem is its own press; leading
  // zeros, signs, numbers outside the range and the bare stem are none.
  const Case cases[] = {{"onLMT1", true},   {"onLMT5", true},  {"onLMTRepair", true}, {"onLMT0", false},
                        {"onLMT6", false},  {"onLMT01", false}, {"onLMT", false},      {"onLMT+1", false},
                        {"onLMT1x", false}, {"onlmt1", false},  {"onLMT99999999999", false},
                        // The whole trailing number: slot 12 is not slot 1 or 2.
                        {"onFace12", true}, {"onFace13", false}};
  for (const Case& k : cases) EXPECT_EQ(table.press(k.event, *c), k.pressed) << k.event;
  EXPECT_EQ(calls, (std::vector<std::string>{"lmt1", "lmt5", "repair", "face12"}));
  const Presses::Press* family = table.find("onLMT3");
  ASSERT_NE(family, nullptr);
  EXPECT_EQ(family->names(), (std::vector<std::string>{"onLMT1", "onLMT2", "onLMT3", "onLMT4", "onLMT5"}));
  EXPECT_EQ(table.find("onLMTRepair")->names(), (std::vector<std::string>{"onLMTRepair"}));
}

TEST_F(RuntimePresses, TheTableRefusesLifeCycleNamesAndASecondEntryForOneCallback) {
  Presses table(layer, "Refusals");
  table.on("luaEnter", [this] { calls.push_back("enter"); })
      .close("onClose", [this] { calls.push_back("first"); })
      .on("onClose", [this] { calls.push_back("second"); })
      .numbered("onSlot", 1, 3, [this](int) { calls.push_back("family"); })
      .on("onSlot2", [this] { calls.push_back("member"); })
      // A family is refused whole when an earlier press holds one member;
      // the log names the first member taken.
      .on("onTab3", [this] { calls.push_back("tab3"); })
      .numbered("onTab", 1, 12, [this](int) { calls.push_back("tabs"); })
      // The same names in a list's rows are the rows' own, once per list.
      .numberedRow("mList", "onSlot", 1, 3, [this](int) { calls.push_back("row"); })
      .row("mList", "onSlot3", [this] { calls.push_back("row twice"); })
      .row("mOther", "onSlot3", [this] { calls.push_back("other row"); });
  auto c = host.createContainer("probe.ccbi");
  EXPECT_FALSE(table.press("luaEnter", *c));
  EXPECT_TRUE(table.press("onClose", *c));
  EXPECT_TRUE(table.press("onSlot2", *c));
  EXPECT_FALSE(table.press("onTab1", *c));
  EXPECT_TRUE(table.press("onTab3", *c));
  EXPECT_TRUE(table.pressRow("mList", "onSlot3", *c));
  EXPECT_TRUE(table.pressRow("mOther", "onSlot3", *c));
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "family", "tab3", "row", "other row"}));
  ASSERT_EQ(table.presses().size(), 5u);
  EXPECT_EQ(table.find("onClose")->role, Presses::Role::Close);
  EXPECT_TRUE(logged("Refusals: \"luaEnter\" is no layout callback; not a press"));
  for (const char* name : {"onClose", "onSlot2", "onTab3", "onSlot3"})
    EXPECT_EQ(logCount("Refusals: press " + std::string(name) + " is declared twice; the first stands"), 1) << name;
}

TEST_F(RuntimePresses, APageAndItsRowsAreAskedApart) {
  Presses table(layer, "Rows");
  table.on("onReceive", [this] { calls.push_back("page"); })
      .row("mList", "onReceive", [this](host::PageContainer&) { calls.push_back("row"); })
      .numberedRow("mList", "onFace", 1, 3, [this](host::PageContainer&, int n) {
        calls.push_back("face" + std::to_string(n));
      });
  auto c = host.createContainer("probe.ccbi");
  EXPECT_TRUE(table.press("onReceive", *c));
  EXPECT_TRUE(table.pressRow("mList", "onReceive", *c));
  EXPECT_TRUE(table.pressRow("mList", "onFace2", *c));
  // Another list's rows, and a row's press on the page, are none of these.
  EXPECT_FALSE(table.pressRow("mOther", "onReceive", *c));
  EXPECT_FALSE(table.press("onFace2", *c));
  EXPECT_EQ(calls, (std::vector<std::string>{"page", "row", "face2"}));

  // A row's event function: its presses to the table, the rest (drawing) to the cell.
  host::PageContainer::EventHandler cell =
      table.rows("mList", [this](const std::string& e, host::PageContainer&) { calls.push_back("cell:" + e); });
  calls.clear();
  cell("onFace3", *c);
  cell("luaRefreshItemView", *c);
  cell("onFace4", *c);
  EXPECT_EQ(calls, (std::vector<std::string>{"face3", "cell:luaRefreshItemView", "cell:onFace4"}));
}

TEST_F(RuntimePresses, ARoutedFunctionDoesNothingOnceItsTableIsGone) {
  host::PageContainer::EventHandler routed;
  auto c = host.createContainer("probe.ccbi");
  {
    Presses table(layer, "Gone");
    table.on("onGo", [this] { calls.push_back("go"); });
    routed = table.routed(fl::LifeCycle().enter([this](host::PageContainer&, const std::string& e) { calls.push_back("page:" + e); }).exit([this](host::PageContainer&, const std::string& e) { calls.push_back("page:" + e); }));
    routed("onGo", *c);
    routed("luaEnter", *c);
  }
  routed("onGo", *c);
  routed("luaExit", *c);
  EXPECT_EQ(calls, (std::vector<std::string>{"go", "page:luaEnter"}));
}

TEST_F(RuntimePresses, TheCatalogueListsEachLivingTableUnderItsPage) {
  startLayer();
  const fl::PressCatalogue* catalogue = layer.module<fl::PressCatalogue>();
  ASSERT_NE(catalogue, nullptr);
  {
    Presses table(layer, "Listed");
    EXPECT_EQ(catalogue->of("Listed"), &table);
    // A later table of the same page takes the entry; the earlier one's end
    // leaves it standing.
    {
      Presses earlier(layer, "Twice");
      Presses later(layer, "Twice");
      EXPECT_EQ(catalogue->of("Twice"), &later);
    }
    EXPECT_EQ(catalogue->of("Twice"), nullptr);
  }
  EXPECT_EQ(catalogue->of("Listed"), nullptr);
  // The product's pages list theirs while the layer runs.
  EXPECT_NE(catalogue->of("LianMengTotem"), nullptr);
  EXPECT_NE(catalogue->of("DecisionPage"), nullptr);
}

TEST_F(RuntimePresses, ACommonPageRunsItsTableBeforeItsHandlerMap) {
  CommonPage::Options o;
  o.handlerMap = {{"onClose", "mapped"}, {"onHelp", "help"}};
  auto page = CommonPage::create(layer, "Table", o);
  page->setHandler("mapped", [this](CommonPage&, host::PageContainer&, const std::string&) { calls.push_back("map"); });
  page->setHandler("help", [this](CommonPage&, host::PageContainer&, const std::string&) { calls.push_back("help"); });
  page->setHandler("onEnter", [this](CommonPage&, host::PageContainer&, const std::string&) { calls.push_back("enter"); });
  page->presses().close("onClose", [this] { calls.push_back("table"); });
  host::PageContainer* c = show("Table");
  ASSERT_NE(c, nullptr);
  host.press(*c, "onClose");
  host.press(*c, "onHelp");
  host.press(*c, "onNothing");
  EXPECT_EQ(calls, (std::vector<std::string>{"enter", "table", "help"}));
  EXPECT_TRUE(logged("error===>unExpected event Name : Table->onNothing"));
}

// A page that asked to leave takes no further tap in that frame, however it
// asked (its own pop, a change of the main page, a page pushed over it, a
// request whose answer moves the player), and taps again once the frame is
// done.
TEST_F(RuntimePresses, APageThatAskedToLeaveTakesNoSecondTapInTheFrame) {
  startLayer();
  auto page = CommonPage::create(layer, "Leaving", {});
  page->presses()
      .close("onClose", [this] { fl::pages::postPopPage(layer, "Leaving"); })
      .on("onAway", [this] { fl::pages::postChangePage(layer, "MainPage"); })
      .on("onBuy", [this] { calls.push_back("buy"); })
      .on("onStay", [this] { fl::pages::postPopPage(layer, "SomethingElse"); })
      .on("onCover", [this] { fl::pages::postPushPage(layer, "CommonHelpPage"); })
      .on("onCoverAtOnce", [this] { fl::pages::pushPageNow(layer, "CommonHelpPage"); })
      .on("onMoveLater", [this] { fl::pages::leavesOnItsAnswer(layer); });
  struct Case {
    const char* name;
    bool pushed;
    const char* first;
    bool bought;
  };
  const Case cases[] = {{"its pop", true, "onClose", false},
                        {"a change of page, pushed", true, "onAway", false},
                        {"a change of page, as the main page", false, "onAway", false},
                        {"the pop of another page", true, "onStay", true},
                        {"a page pushed over it", true, "onCover", false},
                        {"a page pushed over it at once", true, "onCoverAtOnce", false},
                        {"a page pushed over the main page at once", false, "onCoverAtOnce", false},
                        {"a request whose answer moves the player", true, "onMoveLater", false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    calls.clear();
    if (k.pushed)
      host.pushPage("Leaving");
    else
      host.showPage("Leaving");
    host::PageContainer* c = host.findPage("Leaving");
    ASSERT_NE(c, nullptr);
    host.inOneFrame([&] {
      host.press(*c, k.first);
      host.press(*c, "onBuy");
    });
    EXPECT_EQ(calls.size(), k.bought ? 1u : 0u);
    host.tick();
    while (host.findPage("CommonHelpPage")) host.popPage("CommonHelpPage");
    if (host.findPage("Leaving")) host.popPage("Leaving");
    host.showPage("MainPage");
  }
  EXPECT_TRUE(logged("Leaving: onBuy comes after the page asked to leave; the tap does nothing"));
  EXPECT_TRUE(logged("Leaving: onBuy comes after the page asked for a page over it; the tap does nothing"));
  // A pop the host has acted on ends the mark, even one that left the page standing.
  host.pushPage("Leaving");
  host::PageContainer* c = host.findPage("Leaving");
  ASSERT_NE(c, nullptr);
  calls.clear();
  host.press(*c, "onStay");
  host.press(*c, "onBuy");
  // A frame's taps handled, the next frame's tap is a tap again.
  host.press(*c, "onMoveLater");
  host.press(*c, "onBuy");
  EXPECT_EQ(calls, (std::vector<std::string>{"buy", "buy"}));
}

}  // namespace
}  // namespace rt
