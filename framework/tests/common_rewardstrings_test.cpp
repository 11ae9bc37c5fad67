/*
 * Checks the parsers that turn configuration strings such as "60:1001:5" into reward entries,
 * number records, lists and display text. The first tests call the free functions directly and
 * need no host. The later ones name items in a simulated host, because getRewardInfo looks names
 * up there, and call the same functions through their global hooks to see how results appear as
 * host values.
 */
#include <gtest/gtest.h>

#include "common_fixture.h"
#include "framework/common/RewardStrings.h"
#include "host/ResourceSummaries.h"

namespace {

using fl::ParsedReward;
using fl::ResEntry;
using Table = std::vector<std::optional<ResEntry>>;

TEST(commonGetResTable, MalformedEntriesLeaveTheirPositionEmpty) {
  // An entry needs exactly three parts; two or four leave an empty slot, so later entries keep
  // their index. The empty string therefore gives one empty slot, and a trailing comma adds one at
  // the end.
  const std::pair<std::string, Table> cases[] = {
      {"60:1001:5", {ResEntry{"60", "1001", "5"}}},
      {"60:1001,10:1002:50", {std::nullopt, ResEntry{"10", "1002", "50"}}},
      {"", {std::nullopt}},
      {"10:1002:5000,60:1001:5", {ResEntry{"10", "1002", "5000"}, ResEntry{"60", "1001", "5"}}},
      // the texts are kept character for character, a blank after a comma too
      {"10:1:2, 60:3:4", {ResEntry{"10", "1", "2"}, ResEntry{" 60", "3", "4"}}},
      {"1:2:3:4,5:6:7", {std::nullopt, ResEntry{"5", "6", "7"}}},
      {"32001:5:1,", {ResEntry{"32001", "5", "1"}, std::nullopt}},
  };
  for (const auto& [str, want] : cases) EXPECT_EQ(fl::getResTable(str), want) << str;
}

using ParseCase = std::tuple<std::string, std::string, std::string, std::vector<ParsedReward>>;

TEST(commonParseRewardConfig, EveryEntryYieldsARecordOfNumbers) {
  // Here a bad entry stays as a record, and only its missing or non-numeric parts are absent.
  // Since parts become numbers, the blank before 60 does not matter, unlike in getResTable.
  const ParseCase cases[] = {
      {"10:1002:5000, 60:1001:5", ",", ":", {{10, 1002, 5000}, {60, 1001, 5}}},
      {"60-1-2;10-1002-3", ";", "-", {{60, 1, 2}, {10, 1002, 3}}},
      {"60:1001", ",", ":", {{60, 1001, std::nullopt}}},
      {"60:x:5", ",", ":", {{60, std::nullopt, 5}}},
      {"", ",", ":", {{std::nullopt, std::nullopt, std::nullopt}}},
  };
  for (const auto& [str, entrySep, partSep, want] : cases)
    EXPECT_EQ(fl::parseRewardConfig(str, entrySep, partSep), want) << str;
}

TEST(commonParseConfigString, CommaListsAsTextsOrConverted) {
  EXPECT_EQ(fl::parseConfigString(host::Value("7")), (std::vector<std::string>{"7"}));
  EXPECT_EQ(fl::parseConfigString(host::Value(7)), (std::vector<std::string>{"7"}));
  // Empty text gives an empty list, not a list with one empty text.
  EXPECT_TRUE(fl::parseConfigString(host::Value("")).empty());
  EXPECT_TRUE(fl::parseConfigString(host::Value()).empty());
  auto numbers = fl::parseConfigString(host::Value("55,56,57"), [](const std::string& s) { return fl::toNumber(s); });
  EXPECT_EQ(numbers, (std::vector<std::optional<double>>{55, 56, 57}));
  // A converter may also arrive as a host function. This one turns text that is no number into -1,
  // so "55,x" gives 55 and -1.
  host::Value toNum(host::Function([](const host::Args& a) -> host::Value {
    return host::Value(fl::toNumber(a.at(0)).value_or(-1));
  }));
  EXPECT_EQ(fl::parseConfigString(host::Value("55,x"), toNum), (std::vector<host::Value>{55, -1}));
  // A converter that is no function leaves the texts.
  EXPECT_EQ(fl::parseConfigString(host::Value("a,b"), host::Value(3)), (std::vector<host::Value>{"a", "b"}));
}

class commonRewardInfo : public commontest::LayerTest {};

TEST_F(commonRewardInfo, NamesAndCountsOfWellFormedEntries) {
  host.resInfo(60, 1001).set_name("Potion");
  host.resInfo(10, 1002).set_name("Silver");
  // Nil in gives nil out, which callers can tell from the empty text that a string without a
  // usable entry gives. Bad entries are skipped without leaving a stray separator.
  const std::pair<std::optional<std::string>, std::optional<std::string>> cases[] = {
      {std::nullopt, std::nullopt},
      {"60:1001", ""},
      {"", ""},
      {"60:1001:5,10:1002:50", "Potion x 5, Silver x 50"},
      {"60:1001:5,bad,10:1002:50", "Potion x 5, Silver x 50"},
      {"60:abc:5,10:1002:50", "Silver x 50"},  // parts that are no numbers name no item
  };
  for (const auto& [in, want] : cases) EXPECT_EQ(fl::getRewardInfo(host, in), want) << in.value_or("(nil)");
  // The same through its global name.
  EXPECT_EQ(layer.callHook("getRewardInfo", {host::Value("60:1001:5")}), host::Value("Potion x 5"));
  EXPECT_EQ(layer.callHook("getRewardInfo", {host::Value()}), host::Value());
}

TEST_F(commonRewardInfo, AHugeCountIsNotShownNegative) {
  host.resInfo(60, 1001).set_name("Potion");
  // The count is capped at 9200000000000000000, just under the signed 64-bit maximum of
  // 9223372036854775807, so it cannot wrap to a negative number.
  EXPECT_EQ(fl::getRewardInfo(host, std::string("60:1001:1e300")), "Potion x 9200000000000000000");
}

TEST_F(commonRewardInfo, GlobalSplitAndGetResTableHooks) {
  auto parts = layer.callHook("Split", {host::Value("a:b:c"), host::Value(":"), host::Value(2)});
  ASSERT_TRUE(parts && parts->asTable());
  // The limit of 2 cuts the list off: "c" is dropped, not joined to the last part as "b:c".
  EXPECT_EQ(parts->asTable()->list, (std::vector<host::Value>{"a", "b"}));
  auto table = layer.callHook("getResTable", {host::Value("60:1001,10:1002:50")});
  ASSERT_TRUE(table && table->asTable());
  const auto& list = table->asTable()->list;
  ASSERT_EQ(list.size(), 2u);
  // The malformed first entry becomes nil in the list, so the second keeps its position, and its
  // id remains text.
  EXPECT_TRUE(list[0].isNil());
  ASSERT_TRUE(list[1].asTable());
  EXPECT_EQ(list[1].asTable()->fields.at("itemId"), host::Value("1002"));
}

}  // namespace
