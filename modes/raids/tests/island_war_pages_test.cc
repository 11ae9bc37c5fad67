// The home page's hand-built report rows and the shop's exchange maximum.
#include <gtest/gtest.h>

#include <string>

#include "host/Records.h"
#include "NewSnatchWar_pb.pb.h"
#include "headless/HeadlessHost.h"
#include "layer/AllFeatures.h"
#include "modes/raids/NewSnatchShopPage.h"

namespace {

// Drives a headless game host with packets, hooks and button presses, then reads back the nodes
// and scroll offsets that the pages leave behind. Messages are filled in, turned to bytes here and
// delivered under opcode 4002; partial serialization lets a test leave required fields unset. Both
// page tests set the player level, start the layer and call the main menu hook before delivering a
// packet. The exchange maximum needs none of that and is checked as a plain function over a table.
std::string bytesOf(const google::protobuf::Message& m) {
  std::string out;
  m.SerializePartialToString(&out);
  return out;
}

TEST(IslandWarHomePage, ReportRowsAreBuiltByHandWithTappableNameAndQuickLook) {
  headless::HeadlessHost host;
  fl::FeatureLayer layer{host, fl::productRegistry()};
  host.setLanguage("@NewSnatchQuickSee", "look");
  host.serverData().getUserBasicInfo().set_level(20);
  layer.start();
  host.callHook("GamePrecedure_preEnterMainMenu", {});
  host.callHook("MainSceneButten_onNewSnatchWar", {});
  NewSnatchWar_pb::OPSnatchBasicInfoRet m;
  m.set_endlefttime(100);
  for (const char* name : {"Rook", "Vex"}) {
    auto* r = m.add_snatchmessages();
    r->set_snatchername(name);
    r->set_mineid(1);
    r->set_resourceid(100001);
  }
  host.deliverPacket(4002, bytesOf(m));
  host::PageContainer* page = host.findPage("NewSnatchWarPage");
  ASSERT_NE(page, nullptr);
  host::ScrollView* view = page->getVarScrollView("mSV");
  ASSERT_NE(view, nullptr);
  const auto rows = view->getContainer()->getChildren();
  ASSERT_EQ(rows.size(), 2u);
  // Report 1 on top, 30 high, as wide as the list's visible area.
  EXPECT_EQ(rows[0]->getPosition().y, 30);
  // Positions count up from the bottom: with two rows of 30 the first sits at 30, the second at 0,
  // and the content is 60 high.
  EXPECT_EQ(rows[1]->getPosition().y, 0);
  EXPECT_EQ(rows[0]->getContentSize().height, 30);
  EXPECT_EQ(rows[0]->getContentSize().width, view->getViewSize().width);
  EXPECT_EQ(view->getContentSize().height, 60);

  // Item 11 answers with the first report's name in braces, item 22 with the quick-look text set
  // at the start.
  EXPECT_EQ(host.tapItemText(*page, 11), "{Rook}");
  EXPECT_EQ(host.tapItemText(*page, 22), "look");
  // Name: blue, system font, underlined in blue; the report text in the
  // bitmap font.
  const auto pieces = rows[0]->getChildren();
  int lines = 0, bitmap = 0;
  for (const auto& piece : pieces) {
    if (piece->kind() == host::NodeKind::Node) {
      ++lines;
      EXPECT_EQ(piece->getContentSize().height, 0);
    }
    if (piece->kind() == host::NodeKind::Label) {
      ++bitmap;
      EXPECT_EQ(host.handBuiltFont(*piece), "Lang/heiOutline24.fnt");
    }
    if (piece->kind() == host::NodeKind::MenuItem) {
      // Asserted before the child is indexed, so a menu item without its label ends the test
      // instead of reading past the end.
      ASSERT_EQ(piece->getChildren().size(), 1u);
      EXPECT_EQ(host.handBuiltFont(*piece->getChildren()[0]), "Helvetica 20");
    }
  }
  EXPECT_EQ(lines, 2);
  EXPECT_EQ(bitmap, 1);
  EXPECT_EQ(pieces[0]->getColor(), (host::Color3B{0, 0, 255}));
}

TEST(IslandWarShop, TheExchangeMaximumTakesMeritLimitAndTheCap) {
  // The result is the merit divided by the price, rounded down, then held to the limit and to 999:
  // 250 / 30 gives 8, and a limit of 5 lowers it to 5. A limit of -1 means none, while 0 allows
  // nothing. A price of 0 and negative merit both give 0.
  struct Case {
    int needPoint;
    std::optional<int> limit;
    double merit;
    int most;
  } cases[] = {
      {30, 5, 250, 5},      {30, -1, 250, 8},      {30, std::nullopt, 250, 8}, {1, -1, 100000, 999},
      {30, 5, 20, 0},       {0, -1, 500, 0},       {10, 0, 500, 0},            {10, -1, -50, 0},
  };
  for (const Case& c : cases) {
    NewSnatchWar_pb::SnatchShopItem item;
    item.set_needpoint(c.needPoint);
    // An empty limit leaves the field unset, which must count the same as -1.
    if (c.limit) item.set_personallimitnum(*c.limit);
    EXPECT_EQ(modes::NewSnatchShopPage::exchangeMaximum(item, c.merit), c.most)
        << c.needPoint << " " << c.merit;
  }
}

}  // namespace

namespace {

TEST(IslandWarShop, AnUnlimitedItemKeepsTheListWhereItWasALimitedOneForgetsIt) {
  headless::HeadlessHost host;
  fl::FeatureLayer layer{host, fl::productRegistry()};
  host.serverData().getUserBasicInfo().set_level(20);
  layer.start();
  host.callHook("GamePrecedure_preEnterMainMenu", {});
  NewSnatchWar_pb::OPSnatchBasicInfoRet m;
  m.set_fightpoint(100);
  auto* unlimited = m.add_shopitems();
  unlimited->set_id(1);
  unlimited->set_needpoint(10);
  unlimited->set_personallimitnum(-1);
  auto* limited = m.add_shopitems();
  limited->set_id(2);
  limited->set_needpoint(10);
  limited->set_personallimitnum(3);
  host.deliverPacket(4002, bytesOf(m));
  host.pushPage("NewSnatchShopPage");
  host::PageContainer* page = host.findPage("NewSnatchShopPage");
  ASSERT_NE(page, nullptr);
  host::ScrollView* list = page->getVarScrollView("mSlotsScrollView");
  ASSERT_NE(list, nullptr);
  const host::Point top = list->getContentOffset();
  // Posts the update for opcode 4008, after which the list offset is compared.
  auto redraw = [&] {
    host::MsgSeverInfoUpdate u;
    u.set_opcode(4008);
    host.postMessage(host::GameMessage::make(u));
  };

  list->setContentOffset({0, -40});
  host::PageContainer* cell = host.findCell(*page, 1);
  ASSERT_NE(cell, nullptr);
  host.press(*cell, "onRecieve");
  // The count page is closed without confirming an exchange, so the press alone decides whether
  // the offset is kept.
  host.popPage("AddCountPage");
  redraw();
  EXPECT_EQ(list->getContentOffset(), (host::Point{0, -40}));

  // This half starts from the -40 offset that the first half kept, so a return to the top is a
  // real change.
  cell = host.findCell(*page, 2);
  ASSERT_NE(cell, nullptr);
  host.press(*cell, "onRecieve");
  host.popPage("AddCountPage");
  redraw();
  EXPECT_EQ(list->getContentOffset(), top);
}

}  // namespace
