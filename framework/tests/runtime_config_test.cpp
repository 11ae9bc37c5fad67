// The tools table and the configuration cache.
#include <limits>

#include "framework/runtime/TableManagerForLua.h"
#include "host/TableRows.h"
#include "runtime_fixture.h"

namespace rt {
namespace {

using fl::ConfigManager;
using fl::TableManagerForLua;

// Text tables are placed in the test host, read through the tools table or the configuration
// manager, and compared with the records that come out. Tools are loaded when the layer starts, so
// their file has to be set before start(). The configuration getters read their file when first
// called and keep the result under a name, and a missing file leaves no entry behind. Several
// tests mix in rows with bad or missing cells to fix which of them are dropped, defaulted or keyed
// by row number.
class RuntimeConfig : public RuntimeTest {
 protected:
  // The module pointer is used without a check; the tests here call this only after layer.start().
  ConfigManager& config() { return layer.module<TableManagerForLua>()->configManager(); }
};

TEST_F(RuntimeConfig, ToolsListKeepsTheFileOrderAndReadsNumbersAsNumbers) {
  std::vector<std::vector<std::string>> rows = {{"id", "name"}};
  // The ids are deliberately unsorted: in file order the fifth tool is 41, whereas sorting by id
  // would put 9005 there.
  for (int id : {9005, 12, 700, 3, 41})
    rows.push_back({std::to_string(id), "tool" + std::to_string(id), "d", "15", "1", "2", "Page", "Go", "i.png",
                    "b.png", "x", "", "4", "10:1:2", "0", "1"});
  host.setTable("Tools.txt", rows);
  layer.start();
  auto* tables = layer.module<TableManagerForLua>();
  ASSERT_EQ(tables->ToolsList().size(), 5u);
  // tool() takes a position counted from one, not an item id, so with five rows both 0 and 6 give
  // null.
  const fl::ToolItem* fifth = tables->tool(5);
  ASSERT_NE(fifth, nullptr);
  EXPECT_EQ(fifth->itemID, 41);
  EXPECT_EQ(tables->tool(1)->name, "tool9005");
  EXPECT_EQ(fifth->price, 15);
  EXPECT_EQ(fifth->jumpPage, "Page");
  EXPECT_EQ(fifth->includeStr, "10:1:2");
  EXPECT_FALSE(fifth->originPrice.has_value());  // "x"
  EXPECT_FALSE(fifth->pageID.has_value());       // empty
  EXPECT_EQ(fifth->showInBag, 1);
  EXPECT_EQ(tables->tool(0), nullptr);
  EXPECT_EQ(tables->tool(6), nullptr);
}

TEST_F(RuntimeConfig, ShortRowsReadAsEmptyCells) {
  // The row has two cells where a full one has sixteen. A missing text cell reads as an empty
  // string, a missing number as no value, which keeps it distinct from 0.
  host.setTable("Tools.txt", {{"id"}, {"7", "only a name"}});
  layer.start();
  const fl::ToolItem* t = layer.module<TableManagerForLua>()->tool(1);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->name, "only a name");
  EXPECT_EQ(t->iconPic, "");
  EXPECT_FALSE(t->showInBag.has_value());
}

TEST_F(RuntimeConfig, HelpInfoIsReadOnceAndCachedUnderItsName) {
  layer.start();
  // These files appear only after start(), so a result shows that the getter itself reads them.
  host.setTable("AuctionHelp.txt", {{"title", "content"}, {"T1", "C1"}, {"T2", "C2"}});
  host.setTable("arena.txt", {{"title", "content"}, {"A", "B"}});
  const fl::ConfigTable* first = config().getHelpInfo("AuctionHelp");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->at(2).at("content"), "C2");
  // Read once: a changed file is not read again.
  host.setTable("AuctionHelp.txt", {{"title", "content"}});
  // The same pointer comes back, so a table obtained earlier is still the cached one after a
  // repeated call.
  EXPECT_EQ(config().getHelpInfo("AuctionHelp"), first);
  EXPECT_EQ(first->size(), 2u);
  // An explicit file caches under the given name, not the file's.
  ASSERT_NE(config().getHelpInfo("BullFightRankHelp", std::string("arena.txt")), nullptr);
  EXPECT_TRUE(config().isCached("BullFightRankHelp"));
  EXPECT_FALSE(config().isCached("arena"));
}

TEST_F(RuntimeConfig, AGetterWhoseFileIsMissingCachesNothingAndTriesAgain) {
  layer.start();
  EXPECT_EQ(config().getSnatchBuyConfig(), nullptr);
  EXPECT_FALSE(config().isCached("NewSnatchBuyConfig"));
  // The failed call must not have left an empty table in the cache, or this file would never be
  // noticed.
  host.setTable("NewSnatchBuyConfig.txt", {{"count", "cost"}, {"1", "20"}, {"2", "40"}});
  const fl::ConfigTable* t = config().getSnatchBuyConfig();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->at(2).at("cost"), "40");
  EXPECT_TRUE(config().isCached("NewSnatchBuyConfig"));
}

TEST_F(RuntimeConfig, LoadCfgKeysRowsByANumericKeyCellElseByRowNumber) {
  host.setTable("keyed.txt", {{"id", "v"}, {"30", "a"}, {"x", "b"}, {"30", "c"}, {"", "d"}});
  layer.start();
  // Cell indexes count from zero: "v" is read from cell 1 and the key from cell 0. Row numbers
  // count from one without the heading, which puts "x" at 2 and the empty key at 4.
  auto rows = config().loadCfg("keyed.txt", {{"v", 1}}, 0);
  ASSERT_TRUE(rows.has_value());
  // 30 twice: the later row wins; "x" and "" keep their row numbers 2 and 4.
  EXPECT_EQ(rows->size(), 3u);
  EXPECT_EQ(rows->at(30).at("v"), "c");
  EXPECT_EQ(rows->at(2).at("v"), "b");
  EXPECT_EQ(rows->at(4).at("v"), "d");
  EXPECT_FALSE(config().loadCfg("missing.txt", {{"v", 1}}).has_value());
}

TEST_F(RuntimeConfig, ItemCellsReadThreeNumbersByPosition) {
  struct Case {
    std::string text;
    std::optional<double> type, id, count;
  };
  // Each part is read on its own, so a bad first part in "a:2:3" loses the type but keeps id 2 and
  // count 3. Parts after the third are ignored.
  const std::vector<Case> cases = {{"60:1001:5", 60, 1001, 5},
                                   {"60:1001", 60, 1001, std::nullopt},
                                   {"a:2:3", std::nullopt, 2, 3},
                                   {"", std::nullopt, std::nullopt, std::nullopt},
                                   {"1:2:3:4", 1, 2, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    fl::ItemCfg item = ConfigManager::_getItemCfg(c.text);
    EXPECT_EQ(item.type, c.type);
    EXPECT_EQ(item.id, c.id);
    EXPECT_EQ(item.count, c.count);
  }
}

TEST_F(RuntimeConfig, WishesReadFourOptionsAndTheirHelpListsTheOpenOnes) {
  host.setTable("WishingTreeList.txt", {{"from", "o1", "o2", "o3", "o4", "open"},
                                        {"11", "31:21:1:9", "31:22:1", "", "x", "1"},
                                        {"12", "31:23:1", "", "", "", "0"},
                                        {"13", "31:24:1", "", "", "", "2"},
                                        {"note", "31:25:1", "", "", "", "1"}});
  host.setTable("WishingTreeHelp.txt", {{"type", "title", "content"},
                                        {"1", "Rules", "Wish freely"},
                                        {"3", "Wishes", "#v1# becomes #v2#"},
                                        {"-", "skipped", "row"}});
  for (auto [id, name] : std::vector<std::pair<int, std::string>>{{11, "Ann"}, {21, "Bea"}, {13, "Cid"}})
    host.tableItem("DiscipleTableManager", id).set_name(name);
  layer.start();
  const auto* wishes = config().getWishingTreeCfg();
  ASSERT_NE(wishes, nullptr);
  // Four rows give three wishes, because "note" is not a number and its row is dropped, not filed
  // under a row number as loadCfg would do.
  ASSERT_EQ(wishes->size(), 3u);
  const fl::WishRecord& w = wishes->at(11);
  ASSERT_EQ(w.options.size(), 4u);
  EXPECT_EQ(w.options[0].count, 1);  // the fourth part is dropped
  EXPECT_EQ(w.options[1].id, 22);
  EXPECT_FALSE(w.options[3].type.has_value());
  // The target is the id of the first option: "31:21:1:9" gives 21.
  EXPECT_EQ(w.to, 21);
  EXPECT_EQ(w.isOpen, 1);
  const auto* help = config().getWishingTreeHelpInfo();
  ASSERT_NE(help, nullptr);
  // The "-" row is dropped for its type. The row of type 3 is a template, written out once for
  // each open wish with #v1# and #v2# replaced by names, and joined by line breaks.
  ASSERT_EQ(help->size(), 2u);
  EXPECT_EQ((*help)[0].content, "Wish freely");
  // Wishes 11 and 13 are open; crew 24 has no table row and names nobody.
  EXPECT_EQ((*help)[1].content, "Ann becomes Bea\nCid becomes ");
}

TEST_F(RuntimeConfig, AWishFromAnIdBeyondTheCrewTableNamesNobody) {
  host.setTable("WishingTreeList.txt", {{"from", "o1", "o2", "o3", "o4", "open"},
                                        {"1e12", "31:21:1", "", "", "", "1"}});
  host.setTable("WishingTreeHelp.txt", {{"type", "title", "content"}, {"3", "Wishes", "#v1# becomes #v2#"}});
  host.tableItem("DiscipleTableManager", 21).set_name("Bea");
  // 1e12 is a valid number but does not fit an int, and on common processors an unchecked
  // conversion yields the smallest int. A row waits at exactly that id, so such a conversion would
  // show "Wrong" in the text.
  host.tableItem("DiscipleTableManager", std::numeric_limits<int>::min()).set_name("Wrong");
  layer.start();
  const auto* help = config().getWishingTreeHelpInfo();
  ASSERT_NE(help, nullptr);
  ASSERT_EQ(help->size(), 1u);
  EXPECT_EQ((*help)[0].content, " becomes Bea");
}

TEST_F(RuntimeConfig, ExchangesSplitTheirItemLists) {
  // Semicolons separate the items of a list and colons the parts of one item, so "60:2:1;60:3:1"
  // becomes two items with ids 2 and 3. The "none" row is dropped for its key, although its `from`
  // cell is valid.
  host.setTable("Exchanges.txt", {{"id", "from", "add", "to", "type"},
                                  {"5", "60:1:2", "60:2:1;60:3:1", "31:9:1", "2"},
                                  {"none", "60:1:2", "", "", ""}});
  layer.start();
  const auto* ex = config().getExchanges();
  ASSERT_NE(ex, nullptr);
  ASSERT_EQ(ex->size(), 1u);
  const fl::ExchangeRecord& e = ex->at(5);
  EXPECT_EQ(e.from.count, 2);
  ASSERT_EQ(e.add.size(), 2u);
  EXPECT_EQ(e.add[1].id, 3);
  ASSERT_EQ(e.to.size(), 1u);
  EXPECT_EQ(e.rewardType, 2);
}

TEST_F(RuntimeConfig, CheckConfigFilesFillsWhatItCanAndLeavesTheRestForLater) {
  host.setTable("BullFightReward.txt", {{"rank", "r1", "r2", "r3", "r4"}, {"1-3", "a", "b", "c", "d"}});
  host.setTable("SeaGodSystems.txt", {{"id"}, {"1", "Sea", "w", "5", "50", "g", "1,2", "i.png", "P", "S", "3"}});
  host.setTable("CallOfTavikHelp.txt", {{"title", "content"}, {"t", "c"}});
  layer.start();
  // Only three files exist when the hook runs. The others must stay out of the cache, so that a
  // getter called later can still read a file that has turned up by then.
  host.callHook("checkConfigFiles", {});
  for (const char* name : {"BullFightReward", "SeaGodSystems", "CallOfTavikHelp"})
    EXPECT_TRUE(config().isCached(name)) << name;
  for (const char* name : {"WishingTree", "wishingTreeTimes", "wishingTreeHelp", "exchanges", "SnatchMineLevel",
                           "NewSnatch7pRewards", "NewSnatch8pRewards", "NewSnatchBuyConfig"})
    EXPECT_FALSE(config().isCached(name)) << name;
  // The heading has a single cell, yet "order" is found in the eleventh cell of the row, so
  // columns are taken by position and not by heading.
  EXPECT_EQ(config().getSeaGodSystemConfig()->at(1).at("order"), "3");
  // The rank cell is kept as the text "1-3"; it is not cut down to its first number.
  EXPECT_EQ(config().getBullFightRewardConfig()->at(1).at("rank_str"), "1-3");
}

}  // namespace
}  // namespace rt
