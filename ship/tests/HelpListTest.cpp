// The team and ship help lists: rows by whole-number id, the list replaced
// by each hook, the list page's rows up to the first gap.
#include <gtest/gtest.h>

#include "headless/HeadlessHost.h"
#include "layer/AllFeatures.h"
#include "ship/LibraryHelpInfoPage.h"
#include "ship/LibraryHelpPage.h"

namespace {

TEST(HelpLists, RowsByWholeIdAndEachHookReplacesTheList) {
  headless::HeadlessHost host;
  fl::FeatureLayer layer{host, fl::productRegistry()};
  // The tables are set before start(). Rows "x", empty and "2.5" have no whole-number id and must
  // be dropped without stopping the rows after them from being read.
  host.setTable("LibraryHelp.txt", {{"id", "title", "text"},
                                    {"1", "Team", "a#b"},
                                    {"x", "Not a row", "-"},
                                    {"", "Empty id", "-"},
                                    {"2.5", "Fraction", "-"},
                                    {"2", "Cabin", "c"},
                                    {"4", "Past the gap", "d"}});
  host.setTable("ShipEnhanceHelp.txt", {{"id", "title", "text"}, {"1", "Ship", "s"}});
  layer.start();
  auto& help = *layer.module<ship::LibraryHelpPage>();
  auto& list = *layer.module<ship::LibraryHelpInfoPage>();
  layer.callHook("TeamPage_onHelp", {});
  // The map keeps id 4 although id 3 is absent, because the gap matters only to the list page.
  // That page counts up from 1 and stops at the missing 3, so it shows two rows.
  EXPECT_EQ(help.LibraryHelpInfo, (std::map<int, ship::LibraryHelpRow>{
                                      {1, {"Team", "a#b"}}, {2, {"Cabin", "c"}}, {4, {"Past the gap", "d"}}}));
  EXPECT_EQ(list.rowCount(), 2);
  layer.callHook("TranslationPage_onHelp", {host::Value()});
  // Both tables have an id 1, so a merge would leave Cabin and the row past the gap behind.
  // Exactly one entry proves the old list was dropped.
  EXPECT_EQ(help.LibraryHelpInfo, (std::map<int, ship::LibraryHelpRow>{{1, {"Ship", "s"}}}));
  EXPECT_EQ(list.rowCount(), 1);
}

}  // namespace
