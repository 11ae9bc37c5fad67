#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "framework/common/LuaCompat.h"

namespace {

using Parts = std::vector<std::string>;

struct SplitCase {
  std::string str, delim;
  int maxNb;
  Parts want;
};

TEST(commonSplit, DelimitersLimitsAndEmptyParts) {
  const SplitCase cases[] = {
      {"a,b,c", ",", 0, {"a", "b", "c"}},
      {"abc", ",", 0, {"abc"}},
      {"", ",", 0, {""}},
      {"a,", ",", 0, {"a", ""}},
      {",a", ",", 0, {"", "a"}},
      {"a,,b", ",", 0, {"a", "", "b"}},
      // limits: the rest after the last counted part is dropped
      {"a,b,c", ",", 2, {"a", "b"}},
      {"a:b:c", ":", 3, {"a", "b", "c"}},
      {"a:b", ":", 3, {"a", "b"}},
      {"a:b:c:d", ":", 3, {"a", "b", "c"}},
      {"a,b", ",", 1, {"a"}},
      {"a,b,c", ",", -4, {"a", "b", "c"}},
      // no match: the whole text, however limited
      {"abc", ",", 1, {"abc"}},
      // characters that are special in patterns are literal here
      {"1*2*3", "*", 0, {"1", "2", "3"}},
      {"x.y", ".", 0, {"x", "y"}},
      {"2-3", "-", 0, {"2", "3"}},
      {"a b", " ", 0, {"a", "b"}},
      {"l1\nl2", "\n", 0, {"l1", "l2"}},
      // the three sets callers use
      {"1-2:3#4", "[-:#]", 0, {"1", "2", "3", "4"}},
      {"1-2#3:4", "[-#]", 0, {"1", "2", "3:4"}},
      {"1-2 3\t4", "[-%s]", 0, {"1", "2", "3", "4"}},
      // a multi-byte text is never cut inside a character
      {"\xE5\xA5\xBD,\xE4\xBA\xBA", ",", 0, {"\xE5\xA5\xBD", "\xE4\xBA\xBA"}},
      // an empty delimiter delimits nothing
      {"abc", "", 0, {"abc"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(fl::Split(c.str, c.delim, c.maxNb), c.want) << '"' << c.str << "\" on \"" << c.delim << "\" max " << c.maxNb;
}

struct FillCase {
  std::string text;
  std::vector<host::Value> values;
  std::string want;
};

TEST(commonFill, PlaceholdersAreFilledInOrderWithPercentEscapes) {
  const FillCase cases[] = {
      {"#v1# beats #v2#, #v1# wins", {"A", "B"}, "A beats B, A wins"},
      {"#v1#/#v2#", {5}, "5/#v2#"},
      {"rate #v1#", {"30%%"}, "rate 30%"},
      {"#v1#", {"%a%"}, "a%"},
      {"#v1#", {2.5}, "2.5"},
      {"#v1#", {-3.0}, "-3"},
      // a nil value leaves its placeholder; later values still fill
      {"#v1#-#v2#", {host::Value(), "x"}, "#v1#-x"},
      // a value holding a higher placeholder is filled again in that later step
      {"#v1#", {"<#v2#>", "B"}, "<B>"},
      // ... but not a lower one
      {"#v2#", {"A", "#v1#"}, "#v1#"},
      {"#v10# #v1#", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "10 1"},
      // two placeholders sharing a '#': the lower value takes it first
      {"#v2#v1#", {"A", "B"}, "#v2A"},
      {"#v1#v2#", {"A", "B"}, "Av2#"},
      {"#v9#v1#", {1, 2, 3, 4, 5, 6, 7, 8, "N"}, "#v91"},
      {"no placeholders", {"A"}, "no placeholders"},
      {"#v1#", {true}, "true"},
  };
  for (const auto& c : cases) EXPECT_EQ(fl::fill(c.text, c.values), c.want) << c.text;
  EXPECT_EQ(fl::fill("#v1# of #v2#", "one", 2), "one of 2");
}

TEST(commonTrim, BlanksAroundThenEveryIdeographicSpace) {
  const std::string ideo = "\xE3\x80\x80";
  const std::pair<host::Value, std::string> cases[] = {
      {host::Value("  ab  "), "ab"},
      {host::Value(), ""},
      {host::Value(5), "5"},
      {host::Value("a" + ideo + "b"), "ab"},
      // the blank behind a leading ideographic space survives: blanks go first
      {host::Value(ideo + " a"), " a"},
      {host::Value("\t\r\n\v\fx\n"), "x"},
      {host::Value(ideo + ideo), ""},
      {host::Value(""), ""},
  };
  for (const auto& [in, want] : cases) EXPECT_EQ(fl::trim(in), want) << fl::valueText(in);
  EXPECT_EQ(fl::trim(" q "), "q");
  EXPECT_EQ(fl::trim(std::string(" q ")), "q");
}

// The values replace their placeholders one after another, each in the text
// the one before left: the plain form the one-pass filling must agree with.
std::string fillOneAfterAnother(std::string text, const std::vector<host::Value>& values) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (values[i].isNil()) continue;
    const std::string placeholder = "#v" + std::to_string(i + 1) + "#";
    std::string repl;
    const std::string raw = fl::valueText(values[i]);
    for (std::size_t k = 0; k < raw.size(); ++k) repl += raw[k] == '%' && k + 1 < raw.size() ? raw[++k] : raw[k];
    std::string next;
    std::size_t pos = 0;
    for (std::size_t hit = text.find(placeholder); hit != std::string::npos; hit = text.find(placeholder, pos)) {
      next += text.substr(pos, hit - pos) + repl;
      pos = hit + placeholder.size();
    }
    text = next + text.substr(pos);
  }
  return text;
}

// Texts built from placeholder pieces and values that could make, break or
// join placeholders: every one fills as the one-after-another form does.
TEST(commonFill, OnePassAgreesWithFillingValueAfterValue) {
  const std::string pieces[] = {"#", "v", "1", "2", "x", "#v1#", "#v2#", "#v3#"};
  const host::Value choices[] = {host::Value(), "", "A", "2", "v", "#v2#", "1%", 3, 2.5, "v3"};
  std::vector<std::string> texts = {""};
  for (int round = 0; round < 3; ++round) {
    const std::size_t before = texts.size();
    for (std::size_t t = 0; t < before; ++t)
      for (const auto& p : pieces) texts.push_back(texts[t] + p);
  }
  int checked = 0;
  for (const auto& text : texts)
    for (const auto& a : choices)
      for (const auto& b : choices) {
        const std::vector<host::Value> values = {a, b, host::Value("v")};
        ASSERT_EQ(fl::fill(text, values), fillOneAfterAnother(text, values))
            << '"' << text << "\" with " << fl::valueText(a) << ", " << fl::valueText(b);
        ++checked;
      }
  EXPECT_GT(checked, 50000);
  // Nine values still fill in one pass, ten in turn: both agree at that edge.
  const std::string edgePieces[] = {"#", "v", "9", "1", "0", "#v9#", "#v10#", "#v1#"};
  std::vector<std::string> edgeTexts = {""};
  for (int round = 0; round < 3; ++round) {
    const std::size_t before = edgeTexts.size();
    for (std::size_t t = 0; t < before; ++t)
      for (const auto& p : edgePieces) edgeTexts.push_back(edgeTexts[t] + p);
  }
  for (const std::size_t count : {9u, 10u})
    for (const auto& text : edgeTexts)
      for (const auto& a : choices) {
        std::vector<host::Value> values(count, host::Value("1"));
        values[8] = a;
        values[count - 1] = count == 10 ? host::Value("0#") : a;
        ASSERT_EQ(fl::fill(text, values), fillOneAfterAnother(text, values))
            << '"' << text << "\" with " << count << " values, " << fl::valueText(a);
      }
  // The typed entry point gives what the list of values gives.
  EXPECT_EQ(fl::fill("#v1# beats #v2#, #v1# wins at #v3#", "Ann", "Bo", 42), "Ann beats Bo, Ann wins at 42");
  EXPECT_EQ(fl::fill("#v2##v1#", std::string("1"), "#v"), "#v1");
  EXPECT_EQ(fl::fill("#v1#", -0.0), "0");
  EXPECT_EQ(fl::fill("#v1#", 1e300), "1e+300");
}

// Host values are read as numbers the way texts are (the readers themselves
// are tested with base/).
TEST(commonToNumber, ValuesReadAsTheirNumberOrText) {
  EXPECT_EQ(fl::toNumber(host::Value(7)), 7);
  EXPECT_EQ(fl::toNumber(host::Value("8")), 8);
  EXPECT_EQ(fl::toNumber(host::Value(true)), std::nullopt);
  EXPECT_EQ(fl::toNumber(host::Value()), std::nullopt);
  EXPECT_EQ(fl::toInteger<int>(host::Value(3.0)), 3);
}

TEST(commonDeepCopy, SharedAndCyclicTablesKeepTheirPattern) {
  auto root = std::make_shared<host::Table>();
  auto shared = std::make_shared<host::Table>();
  shared->fields["n"] = 1;
  root->fields["a"] = shared;
  root->fields["b"] = shared;
  root->fields["self"] = root;  // a cycle
  root->list.push_back(host::Value("x"));
  root->list.push_back(host::Value(shared));

  host::Value copy = fl::deepCopy(host::Value(root));
  auto c = copy.asTable();
  ASSERT_TRUE(c);
  EXPECT_NE(c.get(), root.get());
  // the copy holds the copy under the same key
  EXPECT_EQ(c->fields["self"].asTable().get(), c.get());
  // a table met twice is copied once, and both places share the copy
  auto ca = c->fields["a"].asTable();
  EXPECT_NE(ca.get(), shared.get());
  EXPECT_EQ(ca.get(), c->fields["b"].asTable().get());
  EXPECT_EQ(ca.get(), c->list[1].asTable().get());
  // copies are independent of the original
  ca->fields["n"] = 2;
  EXPECT_EQ(shared->fields["n"], host::Value(1));
  EXPECT_EQ(c->list[0], host::Value("x"));
  root->fields.clear();  // break the original's cycle so it is freed
  c->fields.clear();

  EXPECT_EQ(fl::deepCopy(host::Value(3)), host::Value(3));
  EXPECT_EQ(fl::deepCopy(host::Value("s")), host::Value("s"));
}

TEST(commonUtf8Prefix, ACutByBytesNeverSplitsACharacter) {
  const std::string text = "a\xE5\xA5\xBD\xF0\x9F\x98\x80z";  // a, 3-byte, 4-byte, z
  const std::pair<std::size_t, std::string> cases[] = {
      {0, ""}, {1, "a"}, {2, "a"}, {3, "a"}, {4, "a\xE5\xA5\xBD"}, {7, "a\xE5\xA5\xBD"},
      {8, "a\xE5\xA5\xBD\xF0\x9F\x98\x80"}, {9, text}, {50, text},
  };
  for (const auto& [bytes, want] : cases) EXPECT_EQ(fl::utf8Prefix(text, bytes), want) << bytes;
}

}  // namespace
