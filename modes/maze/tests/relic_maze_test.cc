// The relic maze's rules: square neighbours, the floor art's seed and name
// cutting at a character boundary.
#include <gtest/gtest.h>

#include "modes/maze/LiteratureSearching.h"

namespace {

using modes::LiteratureSearching;

TEST(RelicMazeRules, NeighboursRightLeftBelowAbove) {
  const struct {
    int square;
    std::vector<int> neighbours;
  } cases[] = {{4, {3, 8}}, {13, {14, 9}}, {6, {7, 5, 10, 2}}, {1, {2, 5}}, {16, {15, 12}}, {8, {7, 12, 4}}};
  for (const auto& c : cases) EXPECT_EQ(LiteratureSearching::neighbours(c.square), c.neighbours) << c.square;
}

TEST(RelicMazeRules, FloorSeed) {
  EXPECT_EQ(LiteratureSearching::floorSeed(1), 12524u);
  EXPECT_EQ(LiteratureSearching::floorSeed(2), 25050u);
  EXPECT_EQ(LiteratureSearching::floorSeed(3), 37578u);
}

TEST(RelicMazeRules, LastBytesKeepWholeCharacters) {
  const struct {
    std::string text;
    std::string kept;
  } cases[] = {
      {"Spirit of the Deep Sea", "the Deep Sea"},  // plain text keeps exactly 12 bytes
      {"Short", "Short"},
      // "\xe6\xb5\xb7" is one three-byte character; a cut inside it moves on.
      {"ab\xe6\xb5\xb7\xe6\xb5\xb7\xe6\xb5\xb7\xe6\xb5\xb7x", "\xe6\xb5\xb7\xe6\xb5\xb7\xe6\xb5\xb7x"},
      {"\xe6\xb5\xb7\xe6\xb5\xb7\xe6\xb5\xb7\xe6\xb5\xb7\xe6\xb5\xb7", "\xe6\xb5\xb7\xe6\xb5\xb7\xe6\xb5\xb7\xe6\xb5\xb7"},
  };
  for (const auto& c : cases) EXPECT_EQ(LiteratureSearching::lastBytes(c.text, 12), c.kept) << c.text;
}

}  // namespace
