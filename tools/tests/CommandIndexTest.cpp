// The command index that opens docs/scenarios.md and the table of commands
// (scenario/Commands.def) say the same: every command, in the table's order,
// with its usage, its summary and a link to the section that explains it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "scenario/Commands.h"

namespace scenario {
namespace {

using ::testing::ElementsAreArray;

std::vector<std::string> docLines() {
  std::ifstream in(SCENARIO_DOCS);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The anchor a heading gets: lower case, blanks to '-', other punctuation
// dropped (the rule of GitHub and GitLab).
std::string anchorOf(const std::string& heading) {
  std::string out;
  for (unsigned char ch : heading) {
    if (std::isalnum(ch) || ch == '-' || ch == '_' || ch >= 0x80) out += static_cast<char>(std::tolower(ch));
    else if (ch == ' ') out += '-';
  }
  return out;
}

std::string indexLine(const CommandEntry& c) {
  return "- `" + std::string(c.usage) + "` — " + std::string(c.summary) + " ([" + std::string(c.section) + "](#" +
         anchorOf(std::string(c.section)) + "))";
}

// The lines of the index: the list items under "## Command index".
std::vector<std::string> documentedIndex(const std::vector<std::string>& doc) {
  std::vector<std::string> out;
  bool in = false;
  for (const auto& line : doc) {
    if (line.rfind("## ", 0) == 0) {
      if (in) break;
      in = line == "## Command index";
      continue;
    }
    if (in && line.rfind("- ", 0) == 0) out.push_back(line);
  }
  return out;
}

std::set<std::string> headings(const std::vector<std::string>& doc) {
  std::set<std::string> out;
  for (const auto& line : doc) {
    std::size_t hashes = line.find_first_not_of('#');
    if (hashes > 0 && hashes != std::string::npos && line[hashes] == ' ') out.insert(line.substr(hashes + 1));
  }
  return out;
}

TEST(CommandIndex, OpensTheDocument) {
  const auto doc = docLines();
  ASSERT_FALSE(doc.empty()) << "cannot read " << SCENARIO_DOCS;
  std::size_t firstSection = 0;
  while (firstSection < doc.size() && doc[firstSection].rfind("## ", 0) != 0) ++firstSection;
  ASSERT_LT(firstSection, doc.size());
  EXPECT_EQ(doc[firstSection], "## Command index");
}

TEST(CommandIndex, ListsTheTableOfCommands) {
  std::vector<std::string> expected;
  for (const CommandEntry& c : commandTable()) expected.push_back(indexLine(c));
  std::string paste;
  for (const auto& l : expected) paste += l + "\n";
  EXPECT_THAT(documentedIndex(docLines()), ElementsAreArray(expected))
      << "The command index of " << SCENARIO_DOCS << " should read, after its heading:\n" << paste;
}

TEST(CommandIndex, LinksToSectionsThatExist) {
  const auto found = headings(docLines());
  for (const CommandEntry& c : commandTable())
    EXPECT_TRUE(found.count(std::string(c.section))) << c.verb << ": no heading \"" << c.section << "\"";
}

TEST(CommandTable, EachVerbOnceAndEachUsageBeginsWithItsVerb) {
  std::set<std::string_view> verbs;
  for (const CommandEntry& c : commandTable()) {
    EXPECT_TRUE(verbs.insert(c.verb).second) << c.verb << " twice";
    EXPECT_EQ(c.usage.substr(0, c.verb.size()), c.verb);
    EXPECT_TRUE(c.usage.size() == c.verb.size() || c.usage[c.verb.size()] == ' ') << c.usage;
    EXPECT_EQ(&commandEntry(c.op), &c) << c.verb;
    EXPECT_EQ(findCommand(c.verb), &c) << c.verb;
    EXPECT_NE(c.read, nullptr);
    EXPECT_NE(c.run, nullptr);
  }
}

}  // namespace
}  // namespace scenario
