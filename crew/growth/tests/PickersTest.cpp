// The crew, multi-crew and skill pickers driven through the headless host:
// soul mode, filters, comparators, marks, results and visit tickets.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "host/Records.h"
#include "crew/growth/DiscipleSelect.h"
#include "crew/growth/MultipleDiscipleSelect.h"
#include "crew/growth/PickerPage.h"
#include "crew/growth/SkillSelect.h"
#include "headless/HeadlessHost.h"
#include "layer/AllFeatures.h"
#include "host/ServerDateManager.h"

namespace {

using crew::PickRow;

// The host and the feature layer of one test. The layer is built on the host, so the host has to
// be declared first: it is then constructed earlier and destroyed later.
struct CrewRun {
  headless::HeadlessHost host;
  fl::FeatureLayer layer{host, fl::productRegistry()};
  CrewRun() {
    layer.start();
    host.showPage("MainPage");
  }
  // Table rows are shared by item id, so a second call for the same id overwrites name, icon and
  // quality for everyone who uses that item.
  host::TableItem& kind(const std::string& manager, int id, const std::string& name, int quality) {
    host::TableItem& t = host.tableItem(manager, id);
    t.set_name(name);
    t.set_iconpic(name + ".png");
    t.set_quality(quality);
    return t;
  }
  // Writes both halves of a crew member: the table row with name and quality, and the server
  // record with item and level. Members of the same card are made by repeating the item id with
  // another server id.
  host::DiscipleInfo& crew(std::int64_t id, int itemid, int level, int quality) {
    kind("DiscipleTableManager", itemid, "crew" + std::to_string(itemid), quality);
    host::DiscipleInfo& d = *host.serverData().getAndCreatDiscipleInfo(id);
    d.set_itemid(itemid);
    d.set_level(level);
    return d;
  }
  // Offsetting the slot key by 100 keeps these slots apart from slot 1, which some tests fill by
  // hand.
  void inBattle(std::int64_t crewId) {
    auto* slot = host.serverData().userBattles().getAndCreate(100 + crewId);
    slot->set_discipleid(crewId);
  }
  host::PageContainer& page(const std::string& name) {
    host::PageContainer* c = host.findPage(name);
    EXPECT_NE(c, nullptr) << name;
    return *c;
  }
  // Rows count from 1. The result can be null, which label and marked below accept.
  host::PageContainer* cell(const std::string& pageName, int row) { return host.findCell(page(pageName), row); }
  std::string label(host::PageContainer* c, const std::string& name) {
    host::Label* l = c ? c->getVarLabelBMFont(name) : nullptr;
    return l ? l->getString() : "<none>";
  }
  // The mark is read from the button's normal image, so the tests see what was drawn and not just
  // what the list holds.
  bool marked(host::PageContainer* c) {
    host::MenuItemImage* m = c ? c->getVarMenuItemImage("mSelect") : nullptr;
    return m && m->getImage(host::MenuItemImage::State::Normal) == "row_selected_Normal.png";
  }
  // Navigates by a frame message, so a picker can be left without any of its own buttons being
  // pressed.
  void changeTo(const std::string& name) {
    host::MsgMainFrameChangePage m;
    m.set_pagename(name);
    host.messageManager().sendMessageForScript(host::GameMessage::make(m));
  }
  // The list belongs to the module and outlives a visit to its page. Tests that visit twice in one
  // run rely on this.
  crew::DiscipleSelect& picker() { return *layer.module<crew::DiscipleSelect>(); }
  crew::MultipleDiscipleSelect& multi() { return *layer.module<crew::MultipleDiscipleSelect>(); }
  crew::SkillSelect& skills() { return *layer.module<crew::SkillSelect>(); }
};

// --- crew picker

TEST(CrewPicker, FilterKeepsOnlyExactTrue) {
  // A filter answers with a script value, and 1 or the text "true" would pass a loose truth test.
  // Both members must be dropped for them.
  CrewRun r;
  r.crew(1, 101, 5, 1);
  r.crew(2, 102, 6, 1);
  const struct {
    const char* what;
    host::Value result;
    std::size_t rows;
  } cases[] = {{"true", true, 2}, {"one", 1, 0}, {"text", "true", 0}, {"false", false, 0}, {"nil", host::Value(), 0}};
  for (const auto& c : cases) {
    r.picker().list.setList(crew::allCrew(r.host.serverData()), [&](const PickRow&) { return c.result; });
    // An empty result is still a list. The optional has to hold a value even when the filter
    // refused both rows.
    ASSERT_TRUE(r.picker().list.list.has_value());
    EXPECT_EQ(r.picker().list.list->size(), c.rows) << c.what;
  }
}

TEST(CrewPicker, CrewModeRereadsEachRecordByItemIdAndDropsWhatIsGone) {
  CrewRun r;
  r.crew(1, 101, 5, 1);
  // The caller's level 99 is stale on purpose: the row must come back with 5 from the server
  // record. Item 555 has no record, so its row disappears.
  r.picker().list.setList({{1, 101, 99}, {7, 555, 1}});
  ASSERT_EQ(r.picker().list.list->size(), 1u);
  EXPECT_EQ((*r.picker().list.list)[0].level, 5);
  EXPECT_EQ(r.picker().list.sortDesc, true);
  // The last argument is the direction. Left out, as in the call above, it means descending.
  r.picker().list.setList({{1, 101, 5}}, {}, {}, false);
  EXPECT_FALSE(r.picker().list.sortDesc);
}

// std::sort requires a comparator that is irreflexive, asymmetric and transitive, and breaking
// that is undefined behaviour. The loops try all pairs and triples of eight rows in both
// directions before the comparator is used for a sort.
TEST(CrewPicker, QualityComparatorIsAStrictWeakOrderWithBattleFirstInBothDirections) {
  CrewRun r;
  // Qualities 1..5 and one outside the range.
  const int qualities[] = {1, 2, 3, 4, 5, 9, 5, 1};
  std::vector<PickRow> rows;
  // Levels cycle through 1, 2 and 3 while qualities repeat, so some rows differ by level alone.
  // Row i has id i + 1 and item 200 + i; the two S members are items 204 and 206, and id 6 has the
  // quality outside the range.
  for (int i = 0; i < 8; ++i) {
    r.crew(i + 1, 200 + i, 1 + i % 3, qualities[i]);
    rows.push_back({i + 1, 200 + i, 1 + i % 3});
  }
  // Crew 4 is a D, so neither direction would put it at the front by quality. Being in battle is
  // what takes it there.
  r.inBattle(4);
  crew::DiscipleList& list = r.picker().list;
  for (bool desc : {true, false}) {
    list.sortDesc = desc;
    for (const PickRow& a : rows) {
      EXPECT_FALSE(list.sortByQualityAndLevel(a, a));
      for (const PickRow& b : rows) {
        if (list.sortByQualityAndLevel(a, b)) {
          EXPECT_FALSE(list.sortByQualityAndLevel(b, a));
        }
        for (const PickRow& c : rows) {
          if (list.sortByQualityAndLevel(a, b) && list.sortByQualityAndLevel(b, c)) {
            EXPECT_TRUE(list.sortByQualityAndLevel(a, c));
          }
        }
      }
    }
    std::vector<PickRow> sorted = rows;
    std::sort(sorted.begin(), sorted.end(), [&](auto& a, auto& b) { return list.sortByQualityAndLevel(a, b); });
    EXPECT_EQ(sorted.front().id, 4) << "in battle first, desc " << desc;
    // Then S first when descending, S last when ascending; a quality
    // outside 1 to 5 ranks below D.
    const auto isS = [](const PickRow& p) { return p.itemid == 204 || p.itemid == 206; };
    // Index 0 is held by the member in battle, so the order by quality starts at index 1.
    if (desc) {
      EXPECT_TRUE(isS(sorted[1]));
      EXPECT_EQ(sorted.back().id, 6);
    } else {
      EXPECT_TRUE(isS(sorted.back()));
      EXPECT_EQ(sorted[1].id, 6);
    }
  }
}

TEST(CrewPicker, LevelComparatorBreaksTiesByServerId) {
  CrewRun r;
  crew::DiscipleList& list = r.picker().list;
  // Rows a and b tie at level 5 and differ by id. The tie follows the direction too: descending
  // puts id 2 before id 1, ascending puts id 1 first.
  const PickRow a{1, 1, 5}, b{2, 2, 5}, c{3, 3, 7};
  list.sortDesc = true;
  EXPECT_TRUE(list.sortByLevel(c, a));
  EXPECT_TRUE(list.sortByLevel(b, a));
  list.sortDesc = false;
  EXPECT_TRUE(list.sortByLevel(a, c));
  EXPECT_TRUE(list.sortByLevel(a, b));
}

// Checks the rule on the free function itself, without a list or page. An empty filter lets the
// row pass, while a filter that returns nil refuses it.
TEST(CrewPicker, FilterPassesOnlyAnExactTrueOrNoFilterAtAll) {
  const PickRow row{1, 101, 5};
  const struct {
    const char* what;
    crew::DiscipleList::Filter filter;
    bool passes;
  } cases[] = {
      {"none", {}, true},
      {"true", [](const PickRow&) { return host::Value(true); }, true},
      {"false", [](const PickRow&) { return host::Value(false); }, false},
      {"one", [](const PickRow&) { return host::Value(1); }, false},
      {"text", [](const PickRow&) { return host::Value("true"); }, false},
      {"nil", [](const PickRow&) { return host::Value(); }, false},
  };
  for (const auto& c : cases) EXPECT_EQ(crew::passesFilter(c.filter, row), c.passes) << c.what;
}

TEST(CrewPicker, ChoiceByListPositionStaysInsideTheList) {
  CrewRun r;
  crew::DiscipleList& list = r.picker().list;
  // Positions count from 1, so 1 and 3 are the ends of this list while 0, 4 and -2 fall outside
  // it.
  list.list = std::vector<PickRow>{{11, 101, 5}, {12, 102, 6}, {13, 103, 7}};
  const struct {
    std::optional<int> position;
    std::optional<int> chosen;   // after choose
    int confirmedItem;           // after confirmChoice
    std::int64_t confirmedId;
  } cases[] = {{std::nullopt, std::nullopt, 0, 0}, {0, std::nullopt, 0, 0}, {1, 101, 101, 11},
               {3, 103, 103, 13},                  {4, std::nullopt, 0, 0}, {-2, std::nullopt, 0, 0}};
  // A position outside the list, or none, clears the choice in two different ways: choose leaves
  // no value, while confirmChoice writes 0 for both the item and the server id.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position.value_or(-99));
    // The leftover 55 shows that a bad position really clears the old choice; without it, a choose
    // that did nothing could pass.
    list.selected = 55;
    list.choose(c.position);
    EXPECT_EQ(list.selected, c.chosen);
    list.confirmChoice(c.position);
    EXPECT_EQ(list.selected, c.confirmedItem);
    EXPECT_EQ(list.selectedId, c.confirmedId);
  }
}

TEST(CrewPicker, RowsTheComparatorTiesKeepTheirOrder) {
  CrewRun r;
  crew::DiscipleList& list = r.picker().list;
  // More rows than a short insertion sort would handle; two levels only.
  std::vector<PickRow> rows;
  // Levels alternate 0, 1, 0, 1, so the odd ids get level 0 and the even ids level 1.
  for (int i = 0; i < 40; ++i) rows.push_back({i + 1, 100 + i, i % 2});
  list.list = rows;
  // The comparator looks at the level alone, so 20 rows tie on each level and nothing but a stable
  // sort keeps them in their given order.
  list.sortFunc = [](const crew::DiscipleList&, const PickRow& a, const PickRow& b) { return a.level > b.level; };
  list.sortRows();
  ASSERT_EQ(list.list->size(), rows.size());
  // The level 1 rows come first as ids 2, 4 up to 40, then the level 0 rows as 1, 3 up to 39. For
  // i = 0 that is id 2 at index 0 and id 1 at index 20.
  for (std::size_t i = 0; i < 20; ++i) {
    EXPECT_EQ((*list.list)[i].id, static_cast<std::int64_t>(2 * i + 2));
    EXPECT_EQ((*list.list)[20 + i].id, static_cast<std::int64_t>(2 * i + 1));
  }
  // Without a comparator the rows stay as given.
  list.list = rows;
  list.sortFunc = nullptr;
  list.sortRows();
  EXPECT_EQ(list.list->front().id, 1);
  EXPECT_EQ(list.list->back().id, 40);
}

TEST(CrewPicker, ATapMovesTheMarkAndTheOrderButtonForgetsTheRow) {
  CrewRun r;
  r.crew(1, 101, 5, 1);
  r.crew(2, 102, 9, 1);
  crew::DiscipleList& list = r.picker().list;
  list.setList(crew::allCrew(r.host.serverData()));
  list.open();
  r.changeTo("DiscipleSelect");
  // Level order, highest first: row 1 is crew 2.
  r.host.press(*r.cell("DiscipleSelect", 1), "onSelected");
  // The choice is kept as an item id, 102 for crew 2, not as a row number. That is what lets it
  // survive the change of order further down.
  EXPECT_EQ(list.selected, 102);
  EXPECT_TRUE(r.marked(r.cell("DiscipleSelect", 1)));
  r.host.press(*r.cell("DiscipleSelect", 2), "onSelected");
  EXPECT_EQ(list.selected, 101);
  EXPECT_FALSE(r.marked(r.cell("DiscipleSelect", 1)));
  EXPECT_TRUE(r.marked(r.cell("DiscipleSelect", 2)));
  // A second tap on the marked row takes the choice back and leaves no value.
  r.host.press(*r.cell("DiscipleSelect", 2), "onSelected");
  EXPECT_FALSE(list.selected.has_value());
  r.host.press(*r.cell("DiscipleSelect", 1), "onSelected");
  // The order flips; the choice stays with its crew member, not its row.
  r.host.press(r.page("DiscipleSelect"), "onOrderByDesc");
  // Crew 2 has moved from row 1 to row 2 after the flip. The row is drawn again before its mark is
  // read.
  r.host.refreshRow(r.page("DiscipleSelect"), 2);
  EXPECT_TRUE(r.marked(r.cell("DiscipleSelect", 2)));
  r.host.press(r.page("DiscipleSelect"), "onConfirm");
  EXPECT_EQ(list.selected, 102);
  EXPECT_EQ(list.selectedId, 2);
}

TEST(CrewPicker, SoulModeDrawsSoulsAndEndsWithTheVisitHoweverItIsLeft) {
  CrewRun r;
  r.kind("SoulTableManager", 301, "soulA", 2);
  r.kind("SoulTableManager", 302, "soulB", 5);
  // Each tuple is the soul's server id, its item id and its count. The last two differ from the
  // id, so a mix-up shows in the label or the result.
  for (auto [id, item, count] : {std::tuple{1, 301, 7}, std::tuple{2, 302, 3}}) {
    host::SoulInfo* s = r.host.serverData().getAndCreatSoulInfo(id);
    s->set_itemid(item);
    s->set_count(count);
  }
  r.host.setLanguage("@MPQuantity", "x");
  crew::DiscipleList& list = r.picker().list;
  // Both ways out run on the same list, so the second pass also shows that soul mode can be
  // entered again after it ended.
  for (bool confirm : {true, false}) {
    // Soul mode has to be on before the rows are handed over: in crew mode setList looks for crew
    // records, and these item ids have none.
    list.isSelectingSoul = true;
    std::vector<PickRow> souls;
    for (int i = 0; i < r.host.serverData().getSoulInfoTotalNum(); ++i)
      souls.push_back(crew::rowOf(*r.host.serverData().getUserSoulInfoByIndex(i)));
    list.setList(souls, {}, &crew::DiscipleList::sortSoulByQuality, true);
    list.setSelected(301);
    const int ticket = list.open();
    r.changeTo("DiscipleSelect");
    host::PageContainer* first = r.cell("DiscipleSelect", 1);
    // soulB has quality 5 and therefore comes first in descending order. The quantity text is the
    // language prefix followed by the count, "x" and 3.
    EXPECT_EQ(r.label(first, "mName"), "soulB");
    EXPECT_EQ(r.label(first, "mMemLevel"), "0");
    EXPECT_EQ(r.label(first, "mMemValue"), "x3");
    EXPECT_FALSE(first->getVarNode("mBanners")->isVisible());
    // The preset item 301 is soulA, which the sort put on row 2; the mark follows the item.
    EXPECT_TRUE(r.marked(r.cell("DiscipleSelect", 2)));
    if (confirm) {
      r.host.press(r.page("DiscipleSelect"), "onConfirm");
      EXPECT_TRUE(list.confirmedFor(ticket));
      // The result carries the soul's server id 1 beside its item id 301, although nothing was
      // tapped in this visit.
      EXPECT_EQ(list.selectedId, 1);
      EXPECT_EQ(list.selected, 301);
    } else {
      // Left by the host's own navigation: no confirm, soul mode still ends.
      r.changeTo("MainPage");
      EXPECT_FALSE(list.confirmedFor(ticket));
    }
    EXPECT_FALSE(list.isSelectingSoul) << "confirm " << confirm;
  }
  // The next crew caller gets crew rows.
  r.crew(9, 109, 1, 1);
  // If soul mode had stayed on after either exit, this call would not treat its rows as crew.
  list.setList(crew::allCrew(r.host.serverData()));
  ASSERT_EQ(list.list->size(), 1u);
  EXPECT_EQ((*list.list)[0].id, 9);
}

// Each open hands out a ticket, and a confirm counts for the visit it was made in. A caller that
// asks with an older ticket must not take a later caller's result for its own; 0 never counts as
// confirmed.
TEST(CrewPicker, AConfirmBelongsToTheVisitThatWasOpened) {
  CrewRun r;
  r.crew(1, 101, 5, 1);
  crew::DiscipleList& list = r.picker().list;
  list.setList(crew::allCrew(r.host.serverData()));
  const int first = list.open();
  r.changeTo("DiscipleSelect");
  r.changeTo("MainPage");  // left without confirm
  const int second = list.open();
  r.changeTo("DiscipleSelect");
  r.host.press(*r.cell("DiscipleSelect", 1), "onSelected");
  r.host.press(r.page("DiscipleSelect"), "onConfirm");
  EXPECT_FALSE(list.confirmedFor(first));
  EXPECT_TRUE(list.confirmedFor(second));
  EXPECT_FALSE(list.confirmedFor(0));
  EXPECT_EQ(list.selectedId, 1);
}

// Each visit starts from what its caller hands over: nothing chosen in an
// earlier visit, or for another caller, is marked, and confirm without a tap
// gives back what the caller handed over (0 and 0 when it handed nothing).
TEST(CrewPicker, AVisitMarksWhatItsCallerHolds) {
  // What a caller hands over when it opens the picker, the ids that must then be marked, and the
  // server id that confirm must return without a tap.
  struct Case {
    const char* what;
    std::function<int(crew::DiscipleList&)> open;
    std::vector<std::int64_t> markedIds;
    std::int64_t confirmedId;
  };
  // Two members of card 103 (levels 30 and 12) and one of card 101.
  const std::vector<Case> cases = {
      {"nothing handed over", [](crew::DiscipleList& l) { return l.open(); }, {}, 0},
      {"the second member by server id", [](crew::DiscipleList& l) { return l.open({103, 2}); }, {2}, 2},
      {"a member of the card the list leaves out", [](crew::DiscipleList& l) { return l.open({103, 7}); }, {}, 0},
      {"the card alone", [](crew::DiscipleList& l) { return l.open({103}); }, {1}, 1},
      {"the card preset the older way",
       [](crew::DiscipleList& l) {
         // After the earlier visits the list holds 103 as well, yet a plain open marks nothing. A
         // setSelected made just before open counts as handed over and marks the first listed
         // member of the card.
         l.setSelected(103);
         return l.open();
       },
       {1},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new run per case keeps the marks and choices of one case out of the next.
    CrewRun r;
    r.crew(1, 103, 30, 3);
    r.crew(2, 103, 12, 3);
    r.crew(3, 101, 5, 3);
    r.crew(7, 103, 40, 3);
    crew::DiscipleList& list = r.picker().list;
    // Member 7 has the highest level of card 103 but is left out of the list. A caller that holds
    // it must see no mark at all, not one on members 1 or 2 of the same card.
    const auto listed = [](const PickRow& row) { return host::Value(row.id != 7); };
    // An earlier visit chose the card's other member, and a later one was
    // left after a tap on the third crew member.
    list.setList(crew::allCrew(r.host.serverData()), listed);
    // The tap moves the choice from member 1 to member 2, so the confirmed member differs from the
    // one handed over.
    list.open({103, 1});
    r.changeTo("DiscipleSelect");
    r.host.press(*r.cell("DiscipleSelect", 2), "onSelected");
    r.host.press(r.page("DiscipleSelect"), "onConfirm");
    r.changeTo("MainPage");
    list.open();
    r.changeTo("DiscipleSelect");
    // Row 3 is member 3 of card 101. Leaving now has to drop that tap, so the item goes back to
    // 103.
    r.host.press(*r.cell("DiscipleSelect", 3), "onSelected");
    r.changeTo("MainPage");
    // Left without confirm, the visit leaves the choice as it found it, so
    // that a block its caller keeps (the Quobble feeding's) marks what it holds.
    EXPECT_EQ(list.selected, 103);
    EXPECT_EQ(list.markedId, 0);

    list.setList(crew::allCrew(r.host.serverData()), listed);
    const int ticket = c.open(list);
    r.changeTo("DiscipleSelect");
    // Level order, highest first: members 1, 2 and 3.
    for (int row = 1; row <= 3; ++row) {
      // Levels 30, 12 and 5 put members 1, 2 and 3 on the rows with the same numbers, so the row
      // serves as the id.
      const std::int64_t id = row;
      const bool expected = std::find(c.markedIds.begin(), c.markedIds.end(), id) != c.markedIds.end();
      EXPECT_EQ(r.marked(r.cell("DiscipleSelect", row)), expected) << "row " << row;
    }
    // No row was tapped in this visit, so confirm has to return what was marked at its start, or 0
    // when nothing was.
    r.host.press(r.page("DiscipleSelect"), "onConfirm");
    EXPECT_TRUE(list.confirmedFor(ticket));
    EXPECT_EQ(list.selectedId, c.confirmedId);
  }
}

TEST(CrewPicker, UnmappedEventsAreLogged) {
  CrewRun r;
  r.changeTo("DiscipleSelect");
  r.host.sendEvent(r.page("DiscipleSelect"), "onNothing");
  bool found = false;
  // The log may hold other lines as well, so the whole of it is searched instead of its last
  // entry.
  for (const auto& l : r.host.recording().logs) found |= l == "unExpected event Name : onNothing";
  EXPECT_TRUE(found);
}

// --- multi-crew picker

TEST(MultiCrewPicker, IdsNoRowCarriesComeFirstOnConfirm) {
  CrewRun r;
  for (int i = 1; i <= 3; ++i) r.crew(i, 100 + i, i, 4);
  crew::MultipleDiscipleList& list = r.multi().list;
  list.setList(crew::allCrew(r.host.serverData()), {}, &crew::MultipleDiscipleList::sortByLevel, false);
  // Id 77 stands for a member that is chosen but not in the list. It sits between two listed ones,
  // so that its move to the front on confirm is visible.
  list.selected = std::vector<std::int64_t>{3, 77, 1};
  list.maxSelectedCount = 5;
  // The index helpers count from 1 and use 0 for an id that is not there: 77 is second among the
  // chosen, 5 is not among them.
  EXPECT_EQ(list.getIndexInSelectedItems(77), 2);
  EXPECT_EQ(list.getIndexInSelectedItems(5), 0);
  EXPECT_FALSE(list.isSelected(5));
  r.changeTo("MultipleDiscipleSelect");
  EXPECT_EQ(list.getIndexInListByServerId(1), 1);
  EXPECT_EQ(list.getIndexInListByServerId(77), 0);
  EXPECT_TRUE(r.marked(r.cell("MultipleDiscipleSelect", 3)));
  EXPECT_FALSE(r.marked(r.cell("MultipleDiscipleSelect", 2)));
  r.host.press(r.page("MultipleDiscipleSelect"), "onConfirm");
  // The listed ids come back in row order, not in the order they were chosen: {3, 77, 1} becomes
  // 77, then 1 and 3.
  EXPECT_EQ(*list.selected, (std::vector<std::int64_t>{77, 1, 3}));
}

TEST(MultiCrewPicker, WithoutAMaximumNothingCanBeChosen) {
  CrewRun r;
  r.crew(1, 101, 1, 4);
  crew::MultipleDiscipleList& list = r.multi().list;
  list.setList(crew::allCrew(r.host.serverData()));
  // Selection and maximum are both without a value, as when a caller sets neither. The tap must
  // leave an empty selection and bring up exactly one message box.
  list.selected.reset();
  list.maxSelectedCount.reset();
  r.changeTo("MultipleDiscipleSelect");
  r.host.press(*r.cell("MultipleDiscipleSelect", 1), "onSelected");
  EXPECT_TRUE(list.selected->empty());
  EXPECT_EQ(r.host.recording().msgboxes.size(), 1u);
}

// --- skill picker

struct SkillRun : CrewRun {
  // The in-battle flag is set on the skill record alone. It names no carrier; a test that wants
  // one has to fill a battle slot or a cabin as well.
  host::SkillInfo& skill(std::int64_t id, int itemid, int level, int quality, bool innate = false, bool battle = false) {
    kind("SkillTableManager", itemid, "skill" + std::to_string(id), quality);
    host::SkillInfo& s = *host.serverData().getAndCreatSkillInfo(id);
    s.set_itemid(itemid);
    s.set_level(level);
    s.set_isbornskill(innate);
    s.set_inbattle(battle);
    return s;
  }
  // Passes the list's present direction back in, so that opening again doesn't undo an order the
  // test has switched. It takes no visit ticket; a test that needs one calls open on the list
  // itself.
  void open() {
    skills().list.setList(crew::allSkills(host.serverData()), {}, &crew::SkillList::sortByQualityAndLevel,
                          skills().list.sortDesc);
    changeTo("SkillSelect");
  }
};

TEST(SkillPicker, SixKeysOrderCarriedAndInnateFirstAndAscendingIsTheReverse) {
  SkillRun r;
  // Crew 50 carries skill 1 through battle slot 1. Without the carrier, skill 1 would be a free D
  // and rank behind the free S and A skills.
  r.crew(50, 500, 1, 1);
  r.host.serverData().userBattles().getAndCreate(1)->set_discipleid(50);
  r.host.serverData().userBattles().getAndCreate(1)->set_skill1(1);
  r.skill(1, 11, 1, 4);                        // carried D
  r.skill(2, 12, 1, 4, true, false);           // innate D
  r.skill(3, 13, 1, 5, false, true);           // free S in battle
  r.skill(4, 14, 1, 5);                        // free S level 1
  r.skill(5, 15, 10, 1);                       // free A level 10
  r.skill(6, 16, 9, 1);                        // free A level 9
  r.open();
  const auto order = [&] {
    std::vector<std::int64_t> ids;
    for (const auto& v : *r.skills().list.list) ids.push_back(v.id);
    return ids;
  };
  // Innate skill 2 and carried skill 1 lead although both are D. Among the free ones S goes before
  // A, battle puts 3 ahead of 4, and level 10 puts 5 ahead of 6.
  EXPECT_EQ(order(), (std::vector<std::int64_t>{2, 1, 3, 4, 5, 6}));
  r.host.press(r.page("SkillSelect"), "onOrderByDesc");
  // Ascending reverses the whole order, so the carried and innate skills end up last instead of
  // staying in front.
  EXPECT_EQ(order(), (std::vector<std::int64_t>{6, 5, 4, 3, 1, 2}));
  EXPECT_EQ(r.label(&r.page("SkillSelect"), "mFuncLable"), "@OrderByDesc");
}

TEST(SkillPicker, FlagAndCarrierRules) {
  SkillRun r;
  r.host.setSetting("Flag_Equiped", "equiped.png");
  r.host.setSetting("Flag_Spared", "spared.png");
  r.host.setSetting("Flag_InLineup", "lineup.png");
  r.host.setLanguage("@InbornSkillCarriedBy", "by ");
  r.host.setLanguage("@bornSkill", "'s own");
  // The skill on the crew record makes crew 50 the innate owner. This is separate from skills
  // carried in a battle slot, set below for crew 51, or in a cabin.
  r.crew(50, 500, 1, 1).set_skill1(2);  // innate owner of skill 2
  r.crew(51, 501, 1, 1);
  r.host.serverData().userBattles().getAndCreate(1)->set_discipleid(51);
  r.host.serverData().userBattles().getAndCreate(1)->set_skill1(1);
  auto* cabin = static_cast<host::CabinInfo*>(r.host.dataRecord("Cabin", 1, true));
  cabin->set_discipleid(50);
  cabin->set_skill1(4);
  r.skill(1, 11, 1, 4, false, true);  // carried, in battle
  r.skill(2, 12, 1, 4, true, false);  // innate
  r.skill(3, 13, 1, 4, false, true);  // in battle, not carried
  r.skill(4, 14, 1, 4);               // carried in the cabin
  r.skill(5, 15, 1, 4);               // free
  r.open();
  // Skills 1 and 3 are both flagged in battle, but only 1 has a carrier, so 3 gets the spared
  // picture and no name. A cabin gives the lineup picture, and skill 5 hides the sprite.
  const struct {
    std::int64_t id;
    std::optional<std::string> flag;
    std::string carrier;
  } cases[] = {{1, "equiped.png", "by crew501"},
               {2, "equiped.png", "crew500's own"},
               {3, "spared.png", ""},
               {4, "lineup.png", "by crew500"},
               {5, std::nullopt, ""}};
  const auto& rows = *r.skills().list.list;
  for (const auto& c : cases) {
    // The sort decides which row a skill lands on, so the row is looked up by id; one is added
    // because cells count from 1.
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const auto& v) { return v.id == c.id; });
    ASSERT_NE(it, rows.end());
    host::PageContainer* cell = r.cell("SkillSelect", static_cast<int>(it - rows.begin()) + 1);
    ASSERT_NE(cell, nullptr) << c.id;
    host::Sprite* flag = cell->getVarSprite("mMPInBattlePic");
    EXPECT_EQ(flag->isVisible(), c.flag.has_value()) << c.id;
    if (c.flag) {
      EXPECT_EQ(flag->getTexture(), *c.flag) << c.id;
    }
    EXPECT_EQ(r.label(cell, "mSkillCarriedBy"), c.carrier) << c.id;
  }
}

TEST(SkillPicker, MarkConfirmAndTheCallersFallback) {
  SkillRun r;
  // With two cells for four skills, drawing row 3 has to reuse a cell. A mark left over from row 1
  // would then show on the wrong skill.
  r.host.setListCells(2);
  // Quality is equal and levels fall from 4 to 1, so skill i lands on row i.
  for (int i = 1; i <= 4; ++i) r.skill(i, 10 + i, 5 - i, 4);
  crew::SkillList& list = r.skills().list;
  list.selectedId = 0;
  list.selectedConfirmId = 3;  // what the caller holds now
  const int ticket = list.open();
  r.open();
  // Mark row 1, scroll it away, mark row 3: confirm returns row 3.
  r.host.press(*r.cell("SkillSelect", 1), "onSelected");
  EXPECT_EQ(list.selectedId, (*list.list)[0].id);
  // Brings row 3 into view. It must be unmarked although the caller holds skill 3, because the tap
  // on row 1 has moved the mark.
  r.host.refreshRow(r.page("SkillSelect"), 3);
  EXPECT_FALSE(r.marked(r.cell("SkillSelect", 3)));
  r.host.press(*r.cell("SkillSelect", 3), "onSelected");
  EXPECT_TRUE(r.marked(r.cell("SkillSelect", 3)));
  r.host.refreshRow(r.page("SkillSelect"), 1);
  EXPECT_FALSE(r.marked(r.cell("SkillSelect", 1)));
  r.host.press(r.page("SkillSelect"), "onConfirm");
  EXPECT_TRUE(list.confirmedFor(ticket));
  EXPECT_EQ(list.selectedConfirmId, (*list.list)[2].id);
  EXPECT_EQ(r.host.mainPageName(), "AdventurePage");

  // Marked again next time; tapping it off and confirming writes 0.
  r.open();
  host::PageContainer* shown = nullptr;
  // Each row has to be drawn before its mark can be read, as not all of them fit. The loop ends at
  // the first marked one.
  for (int row = 1; row <= 4 && !shown; ++row) {
    r.host.refreshRow(r.page("SkillSelect"), row);
    if (r.marked(r.cell("SkillSelect", row))) shown = r.cell("SkillSelect", row);
  }
  ASSERT_NE(shown, nullptr);
  r.host.press(*shown, "onSelected");
  r.host.press(r.page("SkillSelect"), "onConfirm");
  // Taking the mark off is a choice too: confirm overwrites the earlier result with 0 instead of
  // keeping it.
  EXPECT_EQ(list.selectedConfirmId, 0);
}

TEST(SkillPicker, EmptyListLeadsToTheCareerPageAndKeepsTheResult) {
  SkillRun r;
  crew::SkillList& list = r.skills().list;
  list.setList({}, {}, &crew::SkillList::sortByQualityAndLevel);
  list.selectedConfirmId = 8;
  r.changeTo("SkillSelect");
  host::PageContainer* button = r.host.findSub(r.page("SkillSelect"), "LongButton.ccbi");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(r.label(button, "mButtonLabel"), "@GoCreerGetSkill");
  // The event name has to be spelled exactly like this to reach the button's handler.
  r.host.press(*button, "onFunciton");
  EXPECT_EQ(r.host.mainPageName(), "CareerPage");
  // Leaving by this button is not a confirm, so the caller's 8 stays as it was.
  EXPECT_EQ(list.selectedConfirmId, 8);
}

TEST(SkillPicker, AFilterThatIsNotExactlyTrueDropsTheRecord) {
  SkillRun r;
  r.skill(1, 11, 1, 4);
  // The skill list follows the same strict rule as the crew list: the number 1 is not true.
  r.skills().list.setList(crew::allSkills(r.host.serverData()), [](const host::SkillInfo&) { return host::Value(1); },
                          &crew::SkillList::sortByQualityAndLevel);
  EXPECT_TRUE(r.skills().list.list->empty());
}

// --- host services

TEST(HostServices, CostConfirmationSendsThePreparedRequestOnlyOnYes) {
  CrewRun r;
  // The refusal comes first and must send nothing, so the count taken before each round is
  // compared with 0 or 1 new requests.
  for (bool yes : {false, true}) {
    const std::size_t before = r.host.recording().sent.size();
    r.host.costWarning().showPage("Title", "Prompt", 731, std::string("\x08\x02", 2), true);
    EXPECT_TRUE(r.host.answerCostConfirm(yes));
    // Stops the test on a wrong count, because the lines below read the last request and there may
    // be none.
    ASSERT_EQ(r.host.recording().sent.size(), before + (yes ? 1 : 0));
    if (yes) {
      EXPECT_EQ(r.host.recording().sent.back().opcode, 731);
      EXPECT_EQ(r.host.recording().sent.back().bytes, std::string("\x08\x02", 2));
      EXPECT_TRUE(r.host.recording().sent.back().wait);
    }
  }
  // The answer used up the question, so a further one finds nothing to confirm and returns false.
  EXPECT_FALSE(r.host.answerCostConfirm(true));
}

TEST(HostServices, CrewViewsByServerIdAndByItemId) {
  CrewRun r;
  host::DiscipleInfo& d = r.crew(5, 105, 12, 3);
  d.set_attack(10);
  d.set_rp(5);
  auto v = r.host.crewViews().disciple(5);
  ASSERT_TRUE(v);
  EXPECT_EQ(v->itemID, 105);
  EXPECT_EQ(v->quality, 3);
  // The value is the sum of the attributes set above, 10 attack and 5 rp.
  EXPECT_EQ(v->value, 15);
  EXPECT_FALSE(v->isInBattle);
  r.inBattle(5);
  EXPECT_TRUE(r.host.crewViews().disciple(5)->isInBattle);
  // With the second argument true the number is read as an item id. The view then describes the
  // card itself, so its server id is 0.
  auto kind = r.host.crewViews().disciple(105, true);
  ASSERT_TRUE(kind);
  EXPECT_EQ(kind->id, 0);
  EXPECT_EQ(kind->iconPic, "crew105.png");
  EXPECT_FALSE(r.host.crewViews().disciple(6));
  EXPECT_FALSE(r.host.crewViews().disciple(999, true));
  // Crew 5 is in battle at this point and still not in the lineup; here it is the cabin record
  // that changes the answer.
  EXPECT_FALSE(r.host.crewViews().isInLineup(5));
  static_cast<host::CabinInfo*>(r.host.dataRecord("Cabin", 1, true))->set_discipleid(5);
  EXPECT_TRUE(r.host.crewViews().isInLineup(5));
  EXPECT_EQ(r.host.serverData().getUserDiscipleInfoByItemID(105), &d);
  EXPECT_TRUE(r.host.serverData().removeDiscipleInfoById(5));
  // The views follow the server data: once the record is removed, the same id gives no view, and a
  // second removal reports false.
  EXPECT_FALSE(r.host.crewViews().disciple(5));
  EXPECT_FALSE(r.host.serverData().removeDiscipleInfoById(5));
}

}  // namespace
