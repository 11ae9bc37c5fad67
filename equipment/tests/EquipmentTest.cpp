// The pickers' order, the setting lists, what a base info leaves, the
// equipment view of the headless host, the picker rows' sockets, the quick
// fill, forge maps and the forge page's clock, and the exchange entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "EquipFactory_pb.pb.h"

#include "host/Records.h"
#include "equipment/EquipMapPieceExchangePage.h"
#include "equipment/EquipMultiSelect.h"
#include "equipment/EquipQuenDecompose.h"
#include "equipment/EquipQuenEvolution.h"
#include "equipment/EquipSelect.h"
#include "equipment/EquipText.h"
#include "equipment/SmeltState.h"
#include "equipment/ForgeEquipPiecePage.h"
#include "base/FuzzSettings.h"
#include "headless/HeadlessHost.h"
#include "layer/AllFeatures.h"
#include "host/ServerDateManager.h"

namespace {

using fl::equip::EquipMultiSelect;
using fl::equip::EquipSelect;

// A complete feature layer on a headless host, built anew by each test. The host is declared
// before the layer because the layer is constructed with it; members are destroyed in reverse
// order, so the layer also goes first.
struct EquipRun {
  headless::HeadlessHost host;
  fl::FeatureLayer layer{host, fl::productRegistry()};
  EquipRun() { layer.start(); }
  // select and multi dereference the result without a check, so both modules have to be in
  // productRegistry.
  EquipSelect& select() { return *layer.module<EquipSelect>(); }
  EquipMultiSelect& multi() { return *layer.module<EquipMultiSelect>(); }
  // Matches a part of any recorded line, so a test does not depend on the full wording. Lines stay
  // recorded until a test clears them.
  bool logged(const std::string& part) {
    const auto& logs = host.recording().logs;
    return std::any_of(logs.begin(), logs.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }
};

// Fills the fields that the picker order reads. The quality numbers do not run from worst to best:
// 5 is S, and 1 to 4 are A, B, C and D, so the ranking from the best down is 5, 1, 2, 3, 4.
host::EquipView piece(std::int64_t id, int quality, int level, double quantity, bool inBattle = false,
                      bool carried = false) {
  host::EquipView v;
  v.id = id;
  v.quality = quality;
  v.level = level;
  v.quantity = quantity;
  v.isInBattle = inBattle;
  v.isEquipCarriedBy = carried;
  return v;
}

// --- the order

TEST(EquipPickerOrder, KeysInTheirOrderAndDirection) {
  EquipRun run;
  EquipSelect& s = run.select();
  // The rows pit the keys against each other in order of weight: worn, carried while worn,
  // quality, level, main value. In several of them a lesser key points the other way, such as
  // level 90 against quality S, so a comparison that weighs the keys in the wrong order fails.
  const struct {
    const char* what;
    host::EquipView a, b;
    bool desc;
    bool aFirst;
  } cases[] = {
      {"S level 1 before A level 90, best first", piece(1, 5, 1, 0), piece(2, 1, 90, 0), true, true},
      {"S after D, worst first", piece(1, 5, 1, 0), piece(2, 4, 1, 0), false, false},
      {"worn before free, best first", piece(1, 4, 1, 0, true), piece(2, 5, 99, 9), true, true},
      {"worn before free, worst first", piece(1, 5, 99, 9, true), piece(2, 4, 1, 0), false, true},
      {"carried before merely worn", piece(1, 4, 1, 0, true, true), piece(2, 5, 9, 0, true, false), true, true},
      {"carried does not count when free", piece(1, 4, 1, 0, false, true), piece(2, 5, 1, 0), true, false},
      {"higher level first", piece(1, 2, 30, 0), piece(2, 2, 20, 99), true, true},
      {"lower level first, worst first", piece(1, 2, 30, 0), piece(2, 2, 20, 99), false, false},
      {"higher main value first", piece(1, 2, 30, 5), piece(2, 2, 30, 4), true, true},
      {"lower main value first, worst first", piece(1, 2, 30, 5), piece(2, 2, 30, 4), false, false},
  };
  for (const auto& c : cases) {
    // The direction turns quality, level and main value round but not the worn key: a worn S piece
    // still comes before a free D piece when the worst go first.
    s.block.sortDesc = c.desc;
    EXPECT_EQ(s.sortByQualityAndLevel(c.a, c.b), c.aFirst) << c.what;
    // Swapping the two pieces must turn the answer over, since no row holds equal pieces.
    EXPECT_EQ(s.sortByQualityAndLevel(c.b, c.a), !c.aFirst) << c.what << " (reversed)";
  }
}

TEST(EquipPickerOrder, IsStrictSoEqualPiecesCompareFalse) {
  EquipRun run;
  for (bool desc : {true, false}) {
    run.select().block.sortDesc = desc;
    const host::EquipView a = piece(1, 3, 10, 7, true, true);
    host::EquipView twin = a;
    // Just the id differs, and neither order of the twins may compare true, so the id is no
    // tie-break.
    twin.id = 2;
    EXPECT_FALSE(run.select().sortByQualityAndLevel(a, a));
    EXPECT_FALSE(run.select().sortByQualityAndLevel(a, twin));
    EXPECT_FALSE(run.select().sortByQualityAndLevel(twin, a));
  }
  // Usable by an unstable sort over many ties.
  std::vector<host::EquipView> many;
  // The fixed seed keeps the pieces the same from run to run. Five qualities, three levels and a
  // worn flag give at most 30 different keys for 200 pieces, so many ties are certain.
  std::mt19937 rng(7);
  for (int i = 0; i < 200; ++i)
    many.push_back(piece(i, 1 + static_cast<int>(rng() % 5), static_cast<int>(rng() % 3), 0, rng() % 4 == 0));
  // std::sort requires a strict weak ordering; a comparison that returned true for equal pieces
  // would make this call undefined behaviour. The direction is worst first here, left by the last
  // pass of the loop above.
  std::sort(many.begin(), many.end(), run.select().qualityAndLevelOrder());
  EXPECT_TRUE(std::is_sorted(many.begin(), many.end(), run.select().qualityAndLevelOrder()));
}

TEST(EquipPickerOrder, MultiplePickerPutsTheCountedChoiceFirst) {
  EquipRun run;
  EquipMultiSelect& m = run.multi();
  // Entry 3 is stale: only two are counted.
  m.mSelectedContents = {5, 6, 7};
  m.curContentsNum = 2;
  m.block.sortDesc = true;
  // Piece 5 is within the count, so it goes ahead of an S piece that is worn and carried, although
  // it is itself a free D piece of level 1.
  EXPECT_TRUE(m.sortByQualityAndLevel(piece(5, 4, 1, 0), piece(8, 5, 99, 0, true, true)));
  // Piece 7 is in the list but beyond the count, so it is treated like any other piece and loses
  // as D against S.
  EXPECT_FALSE(m.sortByQualityAndLevel(piece(7, 4, 1, 0), piece(8, 5, 1, 0)));
  EXPECT_EQ(m.chosen(), (std::vector<std::int64_t>{5, 6}));
  // A count past the list reads only what there is.
  m.curContentsNum = 9;
  EXPECT_EQ(m.chosen().size(), 3u);
}

TEST(EquipPickerList, SetListFiltersInSourceOrderAndFallsBackToItsOwnOrder) {
  EquipRun run;
  host::ServerDateManager& data = run.host.serverData();
  // The records are created in the order 3, 1, 2, which differs from the order of their ids, so
  // the checks below can tell source order from sorted order.
  for (int id : {3, 1, 2}) data.getAndCreatUserEquipInfo(id)->set_itemid(100 + id);
  EquipSelect& s = run.select();
  // The filter drops record 1, leaving 3 and then 2, whose item id is 102. With a null order the
  // picker supplies its own, and with the last argument left out the direction is best first.
  s.setList(fl::equip::ownedEquipment(run.layer), [](const host::UserEquipInfo& r) { return r.id() != 1; }, nullptr);
  ASSERT_TRUE(s.block.list.has_value());
  ASSERT_EQ(s.block.list->size(), 2u);
  EXPECT_EQ((*s.block.list)[0].id, 3);
  EXPECT_EQ((*s.block.list)[1].itemID, 102);
  EXPECT_TRUE(s.block.sortDesc);
  ASSERT_TRUE(static_cast<bool>(s.block.sortFunc));
  s.block.sortDesc = true;
  // With the best first, an S piece must precede an A piece, which shows that the order put in is
  // a working one and not just a non-empty function.
  EXPECT_TRUE(s.block.sortFunc(piece(1, 5, 1, 0), piece(2, 1, 1, 0)));
  // A null filter keeps all three records, and the explicit false turns the direction to worst
  // first.
  s.setList(fl::equip::ownedEquipment(run.layer), nullptr, nullptr, false);
  EXPECT_EQ(s.block.list->size(), 3u);
  EXPECT_FALSE(s.block.sortDesc);
}

TEST(EquipPickerList, OfferFillsThePickerKeepsTheDirectionAndChangesToIt) {
  EquipRun run;
  host::ServerDateManager& data = run.host.serverData();
  for (int id : {3, 1, 2}) data.getAndCreatUserEquipInfo(id)->set_itemid(100 + id);
  EquipSelect& s = run.select();
  for (bool descending : {false, true}) {
    SCOPED_TRACE(descending);
    // Set before the offer, because offer has to keep the direction it finds, whereas setList sets
    // one.
    s.block.sortDesc = descending;
    // Both passes use the same host and its posted messages pile up, so the test compares with the
    // count before the offer.
    const std::size_t postedBefore = run.host.recording().posted.size();
    s.offer([](const host::UserEquipInfo& r) { return r.id() != 2; });
    ASSERT_TRUE(s.block.list.has_value());
    ASSERT_EQ(s.block.list->size(), 2u);
    EXPECT_EQ((*s.block.list)[0].id, 3);
    EXPECT_EQ((*s.block.list)[1].id, 1);
    EXPECT_EQ(s.block.sortDesc, descending);
    ASSERT_TRUE(static_cast<bool>(s.block.sortFunc));
    // The picker's own order, in the kept direction.
    EXPECT_EQ(s.block.sortFunc(piece(1, 5, 1, 0), piece(2, 1, 1, 0)), descending);
    ASSERT_EQ(run.host.recording().posted.size(), postedBefore + 1);
    // getTrueType gives a null pointer if the last message is of another type, hence the check
    // before its page name is read.
    const auto* change = run.host.recording().posted.back().getTrueType<host::MsgMainFrameChangePage>();
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->pagename(), EquipSelect::kName);
  }
}

// --- settings and texts

TEST(EquipText, CostShowsItsPictureAndAmount) {
  EquipRun run;
  // Item 4001 is the one the lookup knows. Item 9999 in the second case has no entry, so its
  // picture must end up empty while the sprite is still made visible.
  run.host.resInfo(60, 4001).set_icon("stone.png");
  struct Case {
    fl::equip::ResEntry cost;
    const char* amount;
    const char* picture;
  } cases[] = {{{60, 4001, 3}, "3", "stone.png"}, {{60, 9999, 12000}, "1.2W", ""}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.amount);
    auto c = run.host.createContainer("Cost");
    host::Sprite* pic = c->getVarSprite("mPic");
    host::Label* num = c->getVarLabelBMFont("mNum");
    // Both controls are hidden first, so the visibility checks below prove that showCost turned
    // them on.
    pic->setVisible(false);
    num->setVisible(false);
    fl::equip::showCost(run.layer, pic, num, k.cost, k.amount);
    EXPECT_EQ(pic->getTexture(), k.picture);
    EXPECT_TRUE(pic->isVisible());
    EXPECT_EQ(num->getString(), k.amount);
    EXPECT_TRUE(num->isVisible());
  }
  // Either control may be missing.
  auto c = run.host.createContainer("Cost");
  // Each call leaves out one control. The first has to pass over the null sprite, and the second
  // must still set the picture when there is no label.
  fl::equip::showCost(run.layer, nullptr, c->getVarLabelBMFont("mNum"), {60, 4001, 3}, "3");
  fl::equip::showCost(run.layer, c->getVarSprite("mPic"), nullptr, {60, 4001, 3}, "3");
  EXPECT_EQ(c->getVarSprite("mPic")->getTexture(), "stone.png");
}

TEST(EquipText, SettingListsTakePlainNumbersOnly) {
  EquipRun run;
  // In the third row " 1" fails on its blank, "x" on its letter and "-2" on its sign, which leaves
  // 5 and 3. The last row has eleven digits and the check allows nine. An empty setting gives an
  // empty list and no log line.
  const struct {
    const char* value;
    int most;
    std::vector<int> expected;
    bool logs;
  } cases[] = {
      {"1,2,3", 5, {1, 2, 3}, false},
      {"1,2,3,4,5,6", 5, {1, 2, 3, 4, 5}, false},
      {"5, 1,x,-2,3", 5, {5, 3}, true},
      {"", 5, {}, false},
      {"99999999999", 5, {}, true},
  };
  for (const auto& c : cases) {
    run.host.setSetting("EquipSmeltType", c.value);
    // Cleared for each row, so a line logged by an earlier row cannot satisfy or spoil the check
    // of this one.
    run.host.recording().logs.clear();
    EXPECT_EQ(fl::equip::digitList(run.layer, "EquipSmeltType", c.most), c.expected) << c.value;
    EXPECT_EQ(run.logged("setting EquipSmeltType"), c.logs) << c.value;
  }
}

TEST(EquipText, RewardEntriesAndNumbers) {
  auto e = fl::equip::resEntry("60:4001:3");
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->type, 60);
  EXPECT_EQ(e->itemId, 4001);
  EXPECT_EQ(e->count, 3);
  // These fail in turn on too few parts, too many parts, letters, a blank inside a part, no
  // content and a minus sign. One bad part refuses the whole entry.
  for (const char* bad : {"60:4001", "60:4001:3:1", "a:b:c", "60: 4001:3", "", "60:-1:3"})
    EXPECT_FALSE(fl::equip::resEntry(bad).has_value()) << bad;
  // Trailing zeros are not shown: 30 tenths read "3" and not "3.0".
  EXPECT_EQ(fl::equip::tenths(30), "3");
  EXPECT_EQ(fl::equip::tenths(15), "1.5");
  EXPECT_EQ(fl::equip::tenths(7), "0.7");
  EXPECT_EQ(fl::equip::qualityLetter(1).value_or(""), "mainScene/u_EquipQuenchTextA.png");
  EXPECT_EQ(fl::equip::qualityLetter(5).value_or(""), "mainScene/u_EquipQuenchTextS.png");
  EXPECT_FALSE(fl::equip::qualityLetter(3).has_value());
  EXPECT_FALSE(fl::equip::qualityLetter(4).has_value());
  // Kind 7 is unknown and falls to the default picture, the same one that kind 1 gets.
  EXPECT_EQ(fl::equip::kindPicture(7), "mainScene/u_pgong.png");
}

TEST(EquipText, EvolutionAmountsAndProgress) {
  using fl::equip::EquipQuenEvolution;
  // Exactly 10000 is still written out; the short form starts at 10001 and counts in ten
  // thousands, so 25000 becomes "2.5W".
  EXPECT_EQ(EquipQuenEvolution::amountText(10000), "10000");
  EXPECT_EQ(EquipQuenEvolution::amountText(10001), "1.0001W");
  EXPECT_EQ(EquipQuenEvolution::amountText(20000), "2W");
  EXPECT_EQ(EquipQuenEvolution::amountText(25000), "2.5W");
  EXPECT_EQ(EquipQuenEvolution::percentText(456, 1000), "45.6%");
  EXPECT_EQ(EquipQuenEvolution::percentText(500, 1000), "50%");
  EXPECT_EQ(EquipQuenEvolution::percentText(1, 3), "33.3%");
  // The percentage is cut after one decimal, not rounded: two thirds are 66.66 and more, which
  // gives "66.6%" where rounding would give "66.7%".
  EXPECT_EQ(EquipQuenEvolution::percentText(2, 3), "66.6%");
  // A total of 0 must give "0%" instead of dividing by it.
  EXPECT_EQ(EquipQuenEvolution::percentText(5, 0), "0%");
}

// --- base info

TEST(SmeltState, BaseInfoTakesKnownTypesAndShortToolLists) {
  EquipRun run;
  auto& tool = run.host.resInfo(fl::equip::kToolItemType, 4001);
  tool.set_name("Hammer");
  tool.set_icon("hammer.png");
  EquipSmelt_pb::OpGetBaseInfoRet info;
  info.set_status(1);
  // Rates are in tenths, so 30 becomes 3 percent and 7 becomes 0.7. Type 2 is not listed and has
  // to read 0; types 4 and 0 lie outside 1 to 3 and are ignored with a log line.
  for (auto [type, rate] : {std::pair{1, 30}, {3, 7}, {4, 90}, {0, 50}}) {
    auto* s = info.add_smeltinfo();
    s->set_type(type);
    s->set_rate(rate);
  }
  // 12.9 must become 12, and the -0.5 below must become -1. The negative value is the one that
  // tells rounding down from cutting off the decimals, which would give 0.
  info.set_basevalue(12.9f);
  info.set_totaladd(-0.5f);
  auto* t = info.add_needtoolsinfo()->mutable_toolinfo();
  t->set_id(1);
  t->set_itemid(4001);
  t->set_count(5);
  auto* unknown = info.add_needtoolsinfo()->mutable_toolinfo();
  unknown->set_itemid(9999);
  unknown->set_count(2);

  fl::equip::SmeltValues v;
  fl::equip::takeSmeltNumbers(run.layer, info, v);
  fl::equip::takeSmeltTools(run.layer, info, v, false);
  EXPECT_EQ(v.increase(1), 3);
  EXPECT_EQ(v.increase(2), 0);
  EXPECT_DOUBLE_EQ(v.increase(3), 0.7);
  // An out-of-range type gives 0 here instead of reading past the array of three.
  EXPECT_EQ(v.increase(4), 0);
  EXPECT_TRUE(run.logged("smelt info of type 4 ignored"));
  EXPECT_EQ(v.baseValue, 12);
  EXPECT_EQ(v.totalAdd, -1);
  // Stops the test if the size is wrong, because the lines below dereference tool(1) and tool(2),
  // which would then be null.
  ASSERT_EQ(v.needToolsInfo.size(), 2u);
  EXPECT_EQ(v.tool(1)->name, "Hammer");
  // A tool the item lookup does not know keeps its count and has no name or icon.
  EXPECT_EQ(v.tool(2)->count, 2);
  EXPECT_EQ(v.tool(2)->icon, "");
  // Two tools were listed, so asking for a third gives a null pointer and not an empty tool.
  EXPECT_EQ(v.tool(3), nullptr);

  // In place: entries 1 to n overwritten, the rest kept; else rebuilt.
  EquipSmelt_pb::OpGetBaseInfoRet one;
  one.add_needtoolsinfo()->mutable_toolinfo()->set_count(9);
  // The copy lets both modes start from the same two tools: one call overwrites in the copy, the
  // other rebuilds the original.
  fl::equip::SmeltValues kept = v;
  fl::equip::takeSmeltTools(run.layer, one, kept, true);
  ASSERT_EQ(kept.needToolsInfo.size(), 2u);
  EXPECT_EQ(kept.tool(1)->count, 9);
  EXPECT_EQ(kept.tool(2)->count, 2);
  fl::equip::takeSmeltTools(run.layer, one, v, false);
  EXPECT_EQ(v.needToolsInfo.size(), 1u);
}

// --- the host's equipment view

TEST(EquipView, RecordAndTableMakeTheView) {
  EquipRun run;
  auto& row = run.host.tableItem("EquipTableManager", 301);
  row.set_name("Cutlass");
  row.set_iconpic("cutlass.png");
  row.set_type(2);
  row.set_quality(1);
  // The name of the carrier takes two steps: the equipment record points to disciple 77, whose
  // record points to table row 900, where the name stands.
  run.host.tableItem("DiscipleTableManager", 900).set_name("Rook");
  run.host.serverData().getAndCreatDiscipleInfo(77)->set_itemid(900);
  host::UserEquipInfo* r = run.host.serverData().getAndCreatUserEquipInfo(11);
  r->set_itemid(301);
  r->set_level(4);
  r->set_inbattle(true);
  r->set_battleid(77);
  r->set_refinexp(3);
  r->set_refinetopexp(10);
  (*r->mutable_propertyinfo())[3] = 40;
  (*r->mutable_propertyinfo())[1] = 2.5;
  (*r->mutable_stoneinfo())[2].set_status(3);
  (*r->mutable_stoneinfo())[2].set_stoneid(8);

  const host::EquipView e = run.host.equipViews().equip(11);
  EXPECT_EQ(e.itemID, 301);
  EXPECT_EQ(e.name, "Cutlass");
  EXPECT_EQ(e.type, 2);
  // The main value is one property, the 40, while equipValue is the text of both together: 40 and
  // 2.5 make "42.5".
  EXPECT_EQ(e.quantity, 40);
  EXPECT_EQ(e.equipValue, "42.5");
  EXPECT_TRUE(e.isEquipCarriedBy);
  EXPECT_EQ(e.carrierName, "Rook");
  EXPECT_EQ(e.refineTopExp, 10);
  // A socket record exists for position 2 alone, yet the view has two sockets: position 1 is
  // filled in with status 0, so index 1 of the list is socket 2.
  ASSERT_EQ(e.stoneNum(), 2);
  EXPECT_EQ(e.stones[0].status, 0);
  EXPECT_EQ(e.stones[1].stoneId, 8);
  EXPECT_EQ(e.qualityImage, "quality_1.png");
  // No record: item id 0.
  EXPECT_EQ(run.host.equipViews().equip(12).itemID, 0);
  // A carrier the player does not have is no carrier.
  r->set_battleid(78);
  // Disciple 78 has no record. The piece is still marked as in battle, so the flag alone does not
  // make it carried.
  EXPECT_FALSE(run.host.equipViews().equip(11).isEquipCarriedBy);
}

TEST(EquipPickerRows, SocketsDrawnByStatus) {
  EquipRun run;
  run.host.tableItem("EquipTableManager", 301).set_quality(5);
  host::UserEquipInfo* r = run.host.serverData().getAndCreatUserEquipInfo(11);
  r->set_itemid(301);
  auto& stones = *r->mutable_stoneinfo();
  // One socket for each status. Status 1 shows the lock on a grey ground, status 2 shows its
  // colour without a stone, and status 3 shows both the stone and its colour.
  stones[1].set_status(1);
  stones[2].set_status(2);
  stones[2].set_color(4);
  stones[3].set_status(3);
  stones[3].set_color(5);
  stones[3].set_stoneid(8);
  // The width of 30 is what puts the three sockets at 0, 30 and 60 in the expected positions
  // below.
  run.host.setLayoutSize("EquipmentContentStoneItem", {30, 30});
  EquipSelect& s = run.select();
  s.setList(fl::equip::ownedEquipment(run.layer), nullptr, nullptr);
  run.host.showPage("EquipSelect");
  host::PageContainer* page = run.host.findPage("EquipSelect");
  ASSERT_NE(page, nullptr);
  host::PageContainer* cell = run.host.findCell(*page, 1);
  ASSERT_NE(cell, nullptr);
  host::Node* holder = run.host.findControl(*cell, "mStone");
  ASSERT_NE(holder, nullptr);
  auto items = holder->getChildren();
  // Must hold before the loops, which use the position of an item as an index into the three
  // expected rows.
  ASSERT_EQ(items.size(), 3u);
  const struct {
    bool stoneShown;
    const char* stone;
    const char* colour;
    float x;
  } expected[] = {{true, "stone_locked.png", "stone_color_grey.png", 0},
                  {false, "", "stone_color_4.png", 30},
                  {true, "stone_8.png", "stone_color_5.png", 60}};
  for (std::size_t i = 0; i < items.size(); ++i) EXPECT_FLOAT_EQ(items[i]->getPosition().x, expected[i].x) << i;
  // Each socket cell is its own container; look its sprites up through the tree.
  int checked = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    for (const auto& child : items[i]->getChildren()) {
      auto* sprite = dynamic_cast<host::Sprite*>(child.get());
      if (!sprite) continue;
      if (child->name() == "mStonePic") {
        EXPECT_EQ(child->isVisible(), expected[i].stoneShown) << i;
        // The texture is compared just for a visible stone; for the empty socket it is enough that
        // the sprite is hidden.
        if (expected[i].stoneShown) {
          EXPECT_EQ(sprite->getTexture(), expected[i].stone) << i;
        }
        ++checked;
      } else if (child->name() == "mStoneColor") {
        EXPECT_EQ(sprite->getTexture(), expected[i].colour) << i;
        ++checked;
      }
    }
  }
  // Three sockets with two sprites each make 6. Without this count a sprite that was missing or
  // had another name would be passed over and the test would still succeed.
  EXPECT_EQ(checked, 6);
}

// --- the quick fill

TEST(DecomposeQuickFill, EligibleChoiceStaysFirstThenWorstAndLowestFirst) {
  EquipRun run;
  // The table names items 301, 302, 303 and 305. Item 304 is left out, so piece 9 is not offered
  // although its quality is D and it is neither locked nor worn.
  run.host.setTable("EquipDecomposeConfig.txt", {{"index", "equipId"}, {"1", "301"}, {"2", "302"}, {"3", "303"},
                                                {"4", "305"}});
  // Item 301 is D, 302 C, 303 B, 305 S; 304 has no row.
  const int qualities[][2] = {{301, 4}, {302, 3}, {303, 2}, {304, 4}, {305, 5}};
  for (auto [item, quality] : qualities) run.host.tableItem("EquipTableManager", item).set_quality(quality);
  const struct {
    std::int64_t id;
    int item, level;
    bool locked, worn;
  } pieces[] = {
      {1, 303, 5, false, false}, {2, 302, 9, false, false}, {3, 305, 1, false, false}, {4, 301, 7, false, false},
      {5, 301, 2, false, false}, {6, 302, 1, false, false}, {7, 301, 1, true, false},  {8, 301, 1, false, true},
      {9, 304, 1, false, false},
  };
  for (const auto& p : pieces) {
    host::UserEquipInfo* r = run.host.serverData().getAndCreatUserEquipInfo(p.id);
    r->set_itemid(p.item);
    r->set_level(p.level);
    r->set_islock(p.locked ? 1 : 0);
    r->set_inbattle(p.worn);
  }
  // The page is entered through the hook that the main menu uses, and the host is pumped before
  // the module is asked to fill the choice.
  run.layer.callHook("MainSceneButten_onEquipPromotion2");
  run.host.pump();
  auto* decompose = run.layer.module<fl::equip::EquipQuenDecompose>();
  ASSERT_NE(decompose, nullptr);
  EquipMultiSelect& multi = run.multi();

  // Chosen: a B piece, the S piece, a C piece. The S piece drops out; B and C stay first,
  // then D before C, lower level first; locked, worn and undecomposable pieces never come in.
  multi.mSelectedContents = {1, 3, 2};
  multi.curContentsNum = 3;
  decompose->onQuickInto();
  // Of the choice, 2 is C and 1 is B, so worst first puts 2 ahead of 1. The free pieces follow: 5
  // and 4 are D with levels 2 and 7, and 6 is C. Piece 7 is locked, 8 is worn and 9 has no row in
  // the table.
  EXPECT_EQ(multi.chosen(), (std::vector<std::int64_t>{2, 1, 5, 4, 6}));
  EXPECT_FALSE(multi.block.sortDesc);

  // Nothing eligible: the choice empties.
  for (std::int64_t id : {1, 2, 4, 5, 6}) run.host.serverData().getAndCreatUserEquipInfo(id)->set_islock(1);
  // The five pieces just locked are all that the first fill accepted. Those already chosen must go
  // as well, so the earlier choice gives them no right to stay.
  decompose->onQuickInto();
  EXPECT_TRUE(multi.chosen().empty());
}

// --- forging

TEST(ForgeRules, AMapIsKnownByTheFirstFourDigitsOfItsId) {
  // 5004 is matched as a whole id, and 50041234567 does not fit 32 bits, which is why the
  // parameter is a long long. 500 is too short to match, and the text of -5004001 begins with its
  // sign.
  const struct {
    long long id;
    bool map;
  } cases[] = {
      {5004001, true}, {5005999, true}, {5006000, true}, {5004, true},     {50041234567, true},
      {5003001, false}, {5003002, false}, {5007001, false}, {500, false}, {-5004001, false}, {0, false},
  };
  for (const auto& c : cases) EXPECT_EQ(fl::equip::ForgeEquipPiecePage::isForgeMap(c.id), c.map) << c.id;
}

TEST(ForgeRules, RedrawOnANewSecondAndInSecondOne) {
  // An unchanged second is not due (20 after 20), nor is the step from 59 to 0. Second 1 is due
  // even when it was the last one drawn, as the row with 1 and 1 shows.
  const struct {
    int second, last;
    bool due;
  } cases[] = {
      {20, 0, true}, {21, 20, true}, {20, 20, false}, {0, 59, false}, {1, 59, true}, {1, 1, true}, {2, 1, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(fl::equip::ForgeEquipPiecePage::redrawDue(c.second, c.last), c.due) << c.second << " after " << c.last;
}

// --- the map-piece exchange

ForgeEquipPiece_pb::MapItemInfo entry(int piece, int map, int need = 1, int owned = 0, int left = 0) {
  // With the defaults the entry needs one piece, with none owned and no exchange left, so tests of
  // the lookup have to name just the piece and the map.
  ForgeEquipPiece_pb::MapItemInfo e;
  e.set_itemid(piece);
  e.set_mapid(map);
  e.set_needcount(need);
  e.set_ownedcount(owned);
  e.set_leftcount(left);
  return e;
}

TEST(MapExchange, AnAnswerFindsTheEntryOfItsPieceAndItsMap) {
  using fl::equip::EquipMapPieceExchangePage;
  // Two maps take piece 1; map 10 is made of pieces 1 and 2.
  const std::vector<ForgeEquipPiece_pb::MapItemInfo> list = {entry(1, 10), entry(1, 20), entry(2, 10)};
  // Piece and map must both match. Going by the piece alone, piece 1 of map 20 would be found at
  // index 0 instead of 1; going by the map alone, piece 2 of map 10 would be found at 0 instead of
  // 2.
  const struct {
    int piece, map;
    std::optional<std::size_t> at;
  } cases[] = {{1, 10, 0}, {1, 20, 1}, {2, 10, 2}, {2, 20, std::nullopt}, {3, 10, std::nullopt}};
  for (const auto& c : cases)
    EXPECT_EQ(EquipMapPieceExchangePage::entryOf(list, entry(c.piece, c.map)), c.at) << c.piece << "/" << c.map;
  EXPECT_EQ(EquipMapPieceExchangePage::entryOf({}, entry(1, 10)), std::nullopt);
}

TEST(MapExchange, TheButtonNeedsThePiecesAndAnExchangeLeft) {
  // A left count of -1 permits the exchange just as a positive one does, while 0 and -2 refuse it.
  // It does not replace the pieces: 4 owned of 5 needed is refused with -1 too. Needing 0 and
  // owning 0 is enough.
  const struct {
    int need, owned, left;
    bool enabled;
  } cases[] = {
      {5, 5, 1, true},  {5, 4, 1, false}, {5, 9, 0, false}, {5, 9, -1, true},
      {5, 4, -1, false}, {0, 0, -1, true}, {5, 9, -2, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(fl::equip::EquipMapPieceExchangePage::canExchange(entry(1, 10, c.need, c.owned, c.left)), c.enabled)
        << c.need << " " << c.owned << " " << c.left;
}

// --- bad bytes

TEST(EquipPagesFuzz, ArbitraryAnswersOnEveryTabAndTheSmeltPageDoNoHarm) {
  EquipRun run;
  run.host.tableItem("EquipTableManager", 301).set_type(1);
  run.host.serverData().getAndCreatUserEquipInfo(11)->set_itemid(301);
  // Gives the tabs a selected piece, so answers meet pages that have something to draw.
  run.layer.module<EquipSelect>()->selectedId = 11;

  // A valid smelt answer and a valid decompose answer, to cut at every length.
  EquipSmelt_pb::OPDoSmeltRet smelt;
  smelt.set_status(1);
  smelt.mutable_baseinfo()->set_status(1);
  smelt.mutable_baseinfo()->add_smeltinfo()->set_type(2);
  smelt.add_toolinfo()->set_id(1);
  smelt.mutable_equipinfo()->set_id(11);
  EquipFactory_pb::OPEquipDoDecomposeRet decompose;
  decompose.set_status(1);
  decompose.add_equipid(11);
  decompose.mutable_rewards()->add_reward()->set_count(1);
  // The partial form serializes a message even if required fields are unset, which the sparsely
  // filled messages above may need.
  const std::string wholes[] = {smelt.SerializePartialAsString(), decompose.SerializePartialAsString()};

  const fl::fuzz::Settings fuzzing = fl::fuzz::settings("EquipmentPages", 30, 16);
  std::mt19937 rng(fuzzing.seed);
  std::uniform_int_distribution<int> byte(0, 255), length(0, 40);
  // Only what the equipment pages took: other features' receivers (which may
  // change the page) are fuzzed by the layer-wide fuzz test.
  const std::vector<int> others = run.host.heldOpcodes();
  // For each opcode that an equipment page holds at the moment, sends random packets of 0 to 40
  // bytes, then the prefixes of both valid answers, then a failure. Opcodes held before the first
  // equipment page was shown are skipped.
  auto pound = [&] {
    for (int opcode : run.host.heldOpcodes()) {
      if (std::find(others.begin(), others.end(), opcode) != others.end()) continue;
      for (int round = 0; round < fuzzing.runs; ++round) {
        std::string bytes(static_cast<std::size_t>(length(rng)), '\0');
        for (char& c : bytes) c = static_cast<char>(byte(rng));
        run.host.deliverPacket(opcode, bytes);
      }
      // Both answers go to each opcode, so a receiver also gets well-formed bytes of a message
      // type it does not expect. The cut runs from 0 to the full size, so the empty and the
      // complete packet are included.
      for (const std::string& whole : wholes)
        for (std::size_t cut = 0; cut <= whole.size(); ++cut) run.host.deliverPacket(opcode, whole.substr(0, cut));
      run.host.failPacket(opcode, "luaTimeout");
    }
  };
  for (int tab = 1; tab <= 4; ++tab) {
    run.layer.callHook("MainSceneButten_onEquipPromotion" + std::to_string(tab));
    run.host.pump();
    pound();
    host::PageContainer* hub = run.host.findPage("EquipPromotion");
    // The hub is dereferenced just below, so the test stops here if the packets made the page go
    // away.
    ASSERT_NE(hub, nullptr);
    // Reports these animations as finished after the packets, so the handlers for their end run on
    // whatever state the packets left.
    for (const char* arm : {"quench3", "quench", "switch1", "respire2"}) run.host.animationDone(*hub, arm);
    run.host.showPage("MainPage");
    // Whatever the packets did, leaving the page must not leave the touch block on the screen.
    EXPECT_FALSE(run.host.noTouchShown()) << "after leaving tab " << tab;
  }
  run.host.showPage("EquipSmelt");
  pound();
  run.host.showPage("MainPage");
  EXPECT_FALSE(run.host.noTouchShown());

  // The forge page with a map in its slot, and the exchange page over it with a list.
  run.host.tableItem("EquipFragmentManager", 5004001).set_piececonsume("60:5004001:1,60:5003001:1,60:5003002:1");
  run.host.tableItem("EquipFragmentManager", 5004001).set_piecetarget("61:301:1");
  // Written straight into the slot, without the picker, and before the page is shown, so that the
  // redraw on entering already finds the map and its single target.
  run.layer.module<fl::equip::ForgeEquipPiecePage>()->ForgeEquipPiecePageCurrSelToolId = 5004001;
  run.host.showPage("ForgeEquipPiecePage");
  pound();
  run.host.pushPage("EquipMapPieceExchangePage");
  ForgeEquipPiece_pb::OPEquipMapInfoRet list;
  list.set_status(0);
  *list.add_iteminfos() = entry(5003001, 5004001, 1, 3, -1);
  run.host.deliverPacket(2142, list.SerializePartialAsString());
  // Shows that the well-formed list was taken, so the packets that follow hit an exchange page
  // with an entry in it and not an empty one.
  EXPECT_EQ(run.layer.module<fl::equip::EquipMapPieceExchangePage>()->itemInfos.size(), 1u);
  pound();
  run.host.showPage("MainPage");
}

}  // namespace
