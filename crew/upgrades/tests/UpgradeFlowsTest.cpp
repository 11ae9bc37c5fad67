// The rules the evolution, super-evolution and rebirth flows rest on: the
// attribute cost of a rebirth, the rebirth table and its keys, the quality
// pictures, and the awakening result page that the awakening flow fills.
#include <gtest/gtest.h>

#include <algorithm>

#include "host/Records.h"
#include "crew/upgrades/CrewRebirth.h"
#include "crew/upgrades/UpgradeAnimation.h"
#include "crew/upgrades/UpgradeCandidates.h"
#include "crew/upgrades/UpgradeFlows.h"
#include "headless/HeadlessHost.h"
#include "layer/AllFeatures.h"
#include "host/ServerDateManager.h"

namespace {

using Values = std::array<std::int64_t, 4>;  // attack, defence, health, volition

// --- attribute cost

struct CostCase {
  const char* what;
  Values now;
  std::int64_t cost;
  Values after;
};

// The smallest value pays first, down to 0, or to 1 for health; ties go volition, health, defence,
// attack. In the first case volition and defence give 80 each and attack the last 40 of 200. With
// four tens, only 39 of 100 can be paid and the other 61 leave no trace in the result. With four
// sevens and a cost of 15, volition gives 7, health 6 and defence 2.
TEST(RebirthAttributeCost, TakesSmallestFirstWithFloors) {
  const CostCase cases[] = {
      {"volition before defence on a tie, then attack pays the rest", {100, 80, 500, 80}, 200, {60, 0, 500, 0}},
      {"all at their floors, the rest shown nowhere", {10, 10, 10, 10}, 100, {0, 0, 1, 0}},
      {"a cost the smallest can pay alone", {100, 80, 500, 30}, 20, {100, 80, 500, 10}},
      {"no cost", {5, 6, 7, 8}, 0, {5, 6, 7, 8}},
      // Health can give only down to 1: the remaining point comes from the next.
      {"health never previews below its floor", {100, 100, 5, 100}, 5, {100, 100, 1, 99}},
      {"health already under its floor is not raised", {50, 50, 0, 50}, 10, {50, 50, 0, 40}},
      {"equal values fall in code order from the top", {7, 7, 7, 7}, 15, {7, 5, 1, 0}},
  };
  for (const CostCase& c : cases) EXPECT_EQ(crew::payAttributeCost(c.now, c.cost), c.after) << c.what;
}

// --- tables and keys

struct FlowsRun {
  // Declared before layer, which is built on it; members are destroyed in reverse, so the host
  // also outlives the layer.
  headless::HeadlessHost host;
  fl::FeatureLayer layer{host, fl::productRegistry()};
  crew::UpgradeFlows& flows() { return *layer.module<crew::UpgradeFlows>(); }
  // Matches a part of a line, anywhere in what this run has logged so far, so a test need not know
  // what else is in the line or when it came.
  bool logged(const std::string& text) {
    const auto& logs = host.recording().logs;
    return std::any_of(logs.begin(), logs.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }
};

TEST(RebirthTable, FirstKeyWinsAndBadKeysAreSkipped) {
  FlowsRun r;
  r.host.setTable("DiscipleRebirth.txt", {{"rebirthID", "n", "lv", "blv", "drugs", "elv", "attr", "pot"},
                                          {"30001", "1", "10", "1", "2", "5", "100", "20"},
                                          {"30001", "1", "99", "9", "9", "9", "9", "9"},
                                          {"three", "2", "10", "1", "2", "5", "100", "20"},
                                          {"30002", "2", "40", "3", "4", "10", "300", "50"}});
  const crew::RebirthTable& t = r.flows().rebirthTable();
  // Four data rows leave two entries: the second 30001 is a duplicate and "three" is no key.
  ASSERT_EQ(t.size(), 2u);
  const crew::RebirthRow& first = t.at(30001);
  EXPECT_EQ(first.limitLevel, 10);
  EXPECT_EQ(first.rebirthCount, "1");
  EXPECT_EQ(first.expendAttribute, 100);
  // The last data row (line count - 1) is read.
  EXPECT_EQ(t.at(30002).rewardPotential, 50);
  // The header counts as row 0, so the bad key on the third data line is reported as row 3.
  EXPECT_TRUE(r.logged("DiscipleRebirth.txt: row 3 has no numeric key \"three\"; skipped"));
}

TEST(RebirthTable, ReadOnceForTheRun) {
  FlowsRun r;
  r.host.setTable("DiscipleRebirth.txt", {{"h"}, {"20001", "1", "1", "0", "1", "1", "1", "1"}});
  EXPECT_NE(r.flows().rebirthRow(20001), nullptr);
  // Replaces the host's table after the first lookup has filled the module's map. The old key must
  // still be found and the new one must not, which shows that later lookups never go back to the
  // host.
  r.host.setTable("DiscipleRebirth.txt", {{"h"}, {"20002", "1", "1", "0", "1", "1", "1", "1"}});
  EXPECT_NE(r.flows().rebirthRow(20001), nullptr);
  EXPECT_EQ(r.flows().rebirthRow(20002), nullptr);
}

TEST(RebirthTable, HeaderOnlyOrMissingIsEmpty) {
  FlowsRun r;
  EXPECT_TRUE(r.flows().rebirthTable().empty());
  EXPECT_TRUE(r.logged("DiscipleRebirth.txt: no such table; read as empty"));
  // A second run is needed because the first has already cached its empty map and would ignore a
  // table set now. With the header alone, the loop that starts at row 1 has nothing to visit.
  FlowsRun s;
  s.host.setTable("DiscipleRebirth.txt", {{"rebirthID"}});
  EXPECT_TRUE(s.flows().rebirthTable().empty());
}

TEST(RebirthTable, KeysOfTheNextAndTheLastRebirth) {
  FlowsRun r;
  r.host.tableItem("DiscipleTableManager", 7001).set_quality(3);
  EXPECT_EQ(r.flows().rebirthKey(7001, 2, true), 30003);
  EXPECT_EQ(r.flows().rebirthKey(7001, 2, false), 30002);
  EXPECT_EQ(r.flows().rebirthKey(7001, 0, false), 30000);
  // Card 7002 has no table row. Without the check for that, its quality of 0 would give the
  // plausible key 0 x 10000 + 0 + 1 = 1 instead of nullopt.
  EXPECT_EQ(r.flows().rebirthKey(7002, 0, true), std::nullopt);
}

TEST(EvolutionTable, ColumnsAndFractionalGrowth) {
  FlowsRun r;
  r.host.setTable("CrewEvolution.txt",
                  {{"itemId"},
                   {"3001", "Ana", "1", "3002", "30", "2", "5", "60:1101010:1", "3", "2", "10", "8", "20", "4.5", "5"},
                   {"3001", "Again", "0", "0", "0", "0", "0", "", "0", "0", "0", "0", "0", "0", "0"}});
  // Calls the reader directly, so neither the module nor its cached tables take part.
  const crew::EvolutionTable t = crew::readEvolutionTable(r.layer, "CrewEvolution.txt");
  ASSERT_EQ(t.size(), 1u);
  const crew::EvolutionRow& row = t.at(3001);
  // The repeated 3001 is dropped whole: no cell of "Again" overwrites or fills in the first row.
  EXPECT_EQ(row.name, "Ana");
  EXPECT_EQ(row.evolutionId, 3002);
  EXPECT_EQ(row.limitEssence, "60:1101010:1");
  // Column 13 goes through the floating-point conversion. The integer one used for its neighbours
  // would not keep the half.
  EXPECT_DOUBLE_EQ(row.volutionGrowthValue, 4.5);
  EXPECT_EQ(row.decreaseLVValue, 5);
}

TEST(QualityPictures, GradesOneToFiveOnly) {
  // Besides the five grades, 0 and 6 test the values just outside each end, where the grade array
  // must not be indexed.
  const std::pair<int, const char*> backgrounds[] = {
      {1, "person/u_qAbg.png"}, {2, "person/u_qBbg.png"}, {3, "person/u_qCbg.png"},
      {4, "person/u_qDbg.png"}, {5, "person/u_qSbg.png"}, {0, ""}, {6, ""}};
  for (const auto& [quality, file] : backgrounds) EXPECT_EQ(crew::qualityBackground(quality), file) << quality;
  EXPECT_EQ(crew::gradePicture(4), "person/u_qD.png");
  EXPECT_EQ(crew::gradePicture(-1), "");
}

// --- the awakening result page

struct AwakeningRun : FlowsRun {
  // The base has already built host and layer when this body runs. The layer is started before the
  // main page shows, and both precede any cover message from show().
  AwakeningRun() {
    layer.start();
    host.showPage("MainPage");
  }
  crew::CrewAwakeningAnimation& page() { return *layer.module<crew::CrewAwakeningAnimation>(); }
  // Opens the page by message, as a cover request, and looks it up only after the pump. The result
  // may be null, so callers assert on it before reading controls. Page parameters have to be set
  // before this call, since the page is filled on the way.
  host::PageContainer* show() {
    host::MsgMainFrameCoverShow m;
    m.set_pagename(crew::CrewAwakeningAnimation::kName);
    host.postMessage(host::GameMessage::make(m));
    host.pump();
    return host.findPage(crew::CrewAwakeningAnimation::kName);
  }
};

std::string label(host::PageContainer* c, const char* name) {
  host::Label* l = c ? c->getVarLabelBMFont(name) : nullptr;
  return l ? l->getString() : "<none>";
}
std::string sprite(host::PageContainer* c, const char* name) {
  host::Sprite* s = c ? c->getVarSprite(name) : nullptr;
  return s ? s->getTexture() : "<none>";
}

TEST(AwakeningAnimation, AfterSideIsLevelOneWithTheSameRebirths) {
  AwakeningRun r;
  host::TableItem& before = r.host.tableItem("AwakenDiscipleTableManager", 5001);
  before.set_name("Eve");
  before.set_bodypic("eve.png");
  before.set_quality(4);
  // Only the card id, level 60, break level 7 and an absent rebirth count are handed over; name
  // and quality of the before side come from table row 5001.
  r.page().animationDiscipleBeforeServer = crew::AwakeningBefore{5001, 60, 7, std::nullopt};
  r.page().animationDiscipleAfterLocal = crew::AwakeningAfter{"Eve Awake", "eve2.png", 5};
  host::PageContainer* c = r.show();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(label(c, "mMemNameTex"), "Eve");
  EXPECT_EQ(label(c, "mMemLV"), "60");
  EXPECT_EQ(label(c, "mBreakNum"), "7");
  EXPECT_EQ(sprite(c, "mQualitybg"), "person/u_qDbg.png");
  // The absent rebirth count is drawn as "0", not left blank.
  EXPECT_EQ(label(c, "mRenascenceSubscriptNum"), "0");
  EXPECT_EQ(label(c, "mMemNameTex2"), "Eve Awake");
  // AwakeningAfter carries no level, so the 1 is the page's own value and not a copy of the 60 on
  // the before side.
  EXPECT_EQ(label(c, "mMemLV2"), "1");
  EXPECT_EQ(sprite(c, "mMemPic2"), "eve2.png");
  EXPECT_EQ(label(c, "mRenascenceSubscriptNum2"), "0");
  EXPECT_EQ(sprite(c, "mQualitybg2"), "person/u_qSbg.png");
  // Must be fatal: back() on an empty list is undefined.
  ASSERT_FALSE(r.host.recording().animations.empty());
  EXPECT_EQ(r.host.recording().animations.back().name, "Default Timeline");

  // Its own name takes it off the cover.
  r.host.animationDone(*c, "Default Timeline");
  // Read after animationDone, so the last posted message is the page's reaction to the end of its
  // timeline.
  const auto& posted = r.host.recording().posted;
  ASSERT_FALSE(posted.empty());
  const auto* hide = posted.back().getTrueType<host::MsgMainFrameCoverHide>();
  ASSERT_NE(hide, nullptr);
  EXPECT_EQ(hide->pagename(), "CrewAwakeningAnimation");
}

TEST(AwakeningAnimation, MissingParameterFillsNothingButStillRuns) {
  AwakeningRun r;
  r.page().animationDiscipleAfterLocal = crew::AwakeningAfter{"Eve Awake", "eve2.png", 5};
  // Counted before show(), so that the check below sees just the one animation the page adds,
  // whatever start-up has run.
  const std::size_t runs = r.host.recording().animations.size();
  host::PageContainer* c = r.show();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(r.host.recording().animations.size(), runs + 1);
  // The after data was set, yet its side stays unfilled too: one absent parameter stops both
  // sides, not just its own.
  EXPECT_NE(label(c, "mMemNameTex2"), "Eve Awake");
  EXPECT_NE(label(c, "mMemLV2"), "1");
}

// --- the candidate lists

TEST(UpgradeCandidates, OwnedRecordsOfPassingCardsOnly) {
  FlowsRun r;
  host::ServerDateManager& data = r.host.serverData();
  data.getAndCreatDiscipleInfo(1)->set_itemid(101);
  data.getAndCreatDiscipleInfo(2)->set_itemid(102);
  // Asking for id 1 again reaches the record made above, so item 101 and level 9 end up on one
  // record.
  data.getAndCreatDiscipleInfo(1)->set_level(9);
  std::vector<host::DiscipleInfo> listed(3);
  listed[0].set_itemid(102);
  listed[1].set_itemid(555);  // not owned
  listed[2].set_itemid(101);
  listed[2].set_level(1);     // the owned record is taken, not the listed one
  // The empty braces make an empty std::function, which stands for no filter.
  const auto all = crew::ownedCandidates(data, listed, {});
  ASSERT_EQ(all.size(), 2u);
  // Card 102 is listed first, so server id 2 leads although id 1 was created first: the result
  // follows the listed order.
  EXPECT_EQ(all[0].id(), 2);
  EXPECT_EQ(all[1].level(), 9);
  // This filter lets card 555 through as well; it is dropped because he does not own it, which
  // leaves only card 101.
  const auto some = crew::ownedCandidates(data, listed, [](const host::DiscipleInfo& d) { return d.itemid() != 102; });
  ASSERT_EQ(some.size(), 1u);
  EXPECT_EQ(some[0].id(), 1);
  EXPECT_EQ(crew::allCrewRecords(data).size(), 2u);
}

TEST(UpgradeCandidates, EligibleFirstEachPartInOrderTiesKept) {
  struct Row {
    int key, id;
  };
  const auto less = [](const Row& a, const Row& b) { return a.key < b.key; };
  const auto rows = crew::eligibleFirst(std::vector<Row>{{2, 1}, {1, 2}, {2, 3}}, std::vector<Row>{{0, 4}, {5, 5}, {0, 6}}, less);
  std::vector<int> ids;
  for (const Row& row : rows) ids.push_back(row.id);
  // The eligible keys 2, 1, 2 sort to ids 2, 1, 3, and the others' keys 0, 5, 0 to ids 4, 6, 5.
  // Ids 4 and 6 have the lowest key of all but still come after the eligible part.
  EXPECT_EQ(ids, (std::vector<int>{2, 1, 3, 4, 6, 5}));
}

TEST(UpgradeCandidates, OneMarkMovesWithTapsAndRecycledCells) {
  FlowsRun r;
  crew::PickerList view(r.layer, 6);
  auto a = r.host.createContainer("Row");
  auto b = r.host.createContainer("Row");
  const auto marked = [](host::PageContainer& c) {
    return c.getVarMenuItemImage("mSelect")->getImage(host::MenuItemImage::State::Normal) == "row_selected_Normal.png";
  };
  // Both are passed by reference and carried from step to step, so the steps depend on their
  // order: "b again" takes the mark off only because the step before put it there.
  std::int64_t id = 0;
  host::PageContainer* cell = nullptr;
  struct Step {
    const char* what;
    host::PageContainer* tapped;
    std::int64_t row;
    std::int64_t idAfter;
    host::PageContainer* cellAfter;
    bool aMarked, bMarked;
  } steps[] = {
      {"mark a", a.get(), 7, 7, a.get(), true, false},
      {"move to b", b.get(), 8, 8, b.get(), false, true},
      {"b again takes it off", b.get(), 8, 0, nullptr, false, false},
      {"a again", a.get(), 7, 7, a.get(), true, false},
  };
  for (const Step& k : steps) {
    SCOPED_TRACE(k.what);
    crew::tapCandidate(view, *k.tapped, k.row, id, cell);
    EXPECT_EQ(id, k.idAfter);
    EXPECT_EQ(cell, k.cellAfter);
    EXPECT_EQ(marked(*a), k.aMarked);
    EXPECT_EQ(marked(*b), k.bMarked);
  }
  // Cell a is recycled for another row: it lets the mark go; b drawing the marked row takes it.
  crew::drawCandidateMark(view, *a, 9, id, cell);
  EXPECT_FALSE(marked(*a));
  // The cell pointer is dropped while the id stays 7, so the choice outlives its cell and can be
  // drawn again wherever row 7 next appears.
  EXPECT_EQ(cell, nullptr);
  crew::drawCandidateMark(view, *b, 7, id, cell);
  EXPECT_TRUE(marked(*b));
  EXPECT_EQ(cell, b.get());
  // Nothing marked draws no mark, even on a row of id 0.
  crew::drawCandidateMark(view, *a, 0, 0, cell);
  EXPECT_FALSE(marked(*a));
}

TEST(UpgradeCandidates, BoundCrewIsRefusedWithItsMessage) {
  FlowsRun r;
  r.host.setLanguage("@Host", "is a host");
  r.host.setLanguage("@Doll", "is a doll");
  host::ServerDateManager& data = r.host.serverData();
  data.getAndCreatDiscipleInfo(1)->set_itemid(101);
  data.getAndCreatDiscipleInfo(2)->set_itemid(102);
  // A record that names a doll is the host of the pair, and one that names a host is the doll.
  // Hence member 2 must get the host message and member 3 the doll message.
  data.getAndCreatDiscipleInfo(2)->set_dollid(5);
  data.getAndCreatDiscipleInfo(3)->set_itemid(103);
  data.getAndCreatDiscipleInfo(3)->set_hostid(6);
  const struct {
    std::int64_t marked;
    bool refused;
    const char* message;
  } cases[] = {{0, false, nullptr}, {1, false, nullptr}, {2, true, "is a host"}, {3, true, "is a doll"}, {44, false, nullptr}};
  // Id 0 means nothing is marked, 1 is an unbound member and 44 has no record. These three pass
  // without a message.
  for (const auto& k : cases) {
    SCOPED_TRACE(k.marked);
    // Message boxes pile up over the cases in one host, so each case is measured against the count
    // it started with.
    const std::size_t before = r.host.recording().msgboxes.size();
    EXPECT_EQ(crew::refusedAsBound(r.layer, k.marked, "@Host", "@Doll"), k.refused);
    const auto& boxes = r.host.recording().msgboxes;
    ASSERT_EQ(boxes.size(), before + (k.message ? 1 : 0));
    // For an accepted member back() would be a message of an earlier case, or undefined on an
    // empty list.
    if (k.message) {
      EXPECT_EQ(boxes.back(), k.message);
    }
  }
}

}  // namespace
