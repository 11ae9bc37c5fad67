/*
 * Tests how message bodies written as text are compared with, and applied to, protobuf messages. A
 * parsed body carries both the message and the record of which fields its text listed, and that
 * record is what limits a comparison or an update. The table of cases goes through diffPaths and
 * checks only the paths that differ; the later tests check the reported values, the number
 * tolerance, updates of records and the hex helpers.
 */
#include "scenario/Compare.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "ScenarioTest.pb.h"
#include "host/Records.h"
#include "host/ServerDateManager.h"

namespace scenario {
namespace {

using ::testing::ElementsAreArray;

const google::protobuf::Descriptor* sample() { return ScenarioTest_pb::Sample::descriptor(); }

// Only the listed fields of the expected body steer the comparison; those of the found body are
// not passed on. The paths keep the order in which compareListed reports them.
std::vector<std::string> diffPaths(const char* expected, const char* found) {
  Body exp = parseBody(sample(), expected, 1);
  Body got = parseBody(sample(), found, 1);
  std::vector<std::string> out;
  for (const auto& d : compareListed(*exp.message, *exp.listed, *got.message)) out.push_back(d.path);
  return out;
}

// One row of the table: two bodies as text and the paths that should differ. An empty list means
// the bodies match.
struct CompareCase {
  const char* name;
  const char* expected;
  const char* found;
  std::vector<std::string> differing;
};
// Test names show the case, not its bytes.
void PrintTo(const CompareCase& c, std::ostream* os) { *os << c.name; }


class Compares : public ::testing::TestWithParam<CompareCase> {};

// The matcher compares in order and in full, so a missing path, an extra one or a changed order
// fails the case.
TEST_P(Compares, OnlyListedFields) {
  EXPECT_THAT(diffPaths(GetParam().expected, GetParam().found), ElementsAreArray(GetParam().differing));
}

// Some values sit on an edge. 9007199254740993 is 2^53 + 1, which a double rounds to 2^53, so
// comparing as doubles would miss that difference. A weight off by 0.0000005 still matches, one
// off by 0.00001 does not. Lists of unequal length give the path of the list, while equal lengths
// give one path per differing element, such as numbers[0]. Maps ignore order but report missing
// and extra keys alike: expecting key 1 and finding key 2 gives names[1] and names[2].
INSTANTIATE_TEST_SUITE_P(
    Comparison, Compares,
    ::testing::Values(
        CompareCase{"unlisted_fields_ignored", "id: 1", "id: 1 big: 5 text: \"x\" numbers: 3", {}},
        CompareCase{"empty_body_matches_anything", "", "id: 4 rewards { itemId: 1 }", {}},
        CompareCase{"scalar_differs", "big: 5", "big: 6", {"big"}},
        CompareCase{"every_difference_reported", "id: 1 big: 5 text: \"a\"", "id: 2 big: 5 text: \"b\"", {"id", "text"}},
        CompareCase{"int64_beyond_double_precision", "big: 9007199254740993", "big: 9007199254740992", {"big"}},
        CompareCase{"int64_extremes", "big: -9223372036854775808", "big: -9223372036854775808", {}},
        CompareCase{"uint64_top", "ubig: 18446744073709551615", "ubig: 18446744073709551614", {"ubig"}},
        CompareCase{"bool_differs", "flag: false", "flag: true", {"flag"}},
        CompareCase{"absent_equals_default", "flag: false big: 0 text: \"\"", "id: 3", {}},
        CompareCase{"double_within_tolerance", "weight: 1.0000005", "weight: 1.0", {}},
        CompareCase{"double_beyond_tolerance", "weight: 1.00001", "weight: 1.0", {"weight"}},
        CompareCase{"float_within_tolerance", "ratio: 0.1", "ratio: 0.1000003", {}},
        CompareCase{"float_beyond_tolerance", "ratio: 0.5", "ratio: 0.5001", {"ratio"}},
        CompareCase{"enum_by_name", "colour: GREEN", "colour: BLUE", {"colour"}},
        CompareCase{"enum_by_number", "colour: 1", "colour: GREEN", {}},
        CompareCase{"bytes_exact", "raw: \"\\x01\\x02\"", "raw: \"\\x01\\x03\"", {"raw"}},
        CompareCase{"nested_unlisted_ignored", "reward { itemId: 3 }", "reward { itemId: 3 count: 9 }", {}},
        CompareCase{"nested_differs", "reward { itemId: 3 }", "reward { itemId: 4 }", {"reward.itemId"}},
        CompareCase{"nested_absent_reads_defaults", "reward { count: 0 }", "id: 1", {}},
        CompareCase{"deeply_nested", "inner { child { depth: 2 } }", "inner { depth: 1 child { depth: 3 } }",
                    {"inner.child.depth"}},
        CompareCase{"repeated_equal", "numbers: [1, 2]", "numbers: 1 numbers: 2", {}},
        CompareCase{"repeated_longer_found", "numbers: [1, 2]", "numbers: [1, 2, 3]", {"numbers"}},
        CompareCase{"repeated_shorter_found", "numbers: [1, 2]", "numbers: [1]", {"numbers"}},
        CompareCase{"repeated_order_matters", "numbers: [1, 2]", "numbers: [2, 1]", {"numbers[0]", "numbers[1]"}},
        CompareCase{"listed_empty_list_must_be_empty", "numbers: []", "numbers: [1]", {"numbers"}},
        CompareCase{"listed_empty_list_matches_empty", "numbers: []", "id: 1", {}},
        CompareCase{"repeated_messages_by_their_listed_fields",
                    "rewards { itemId: 1 } rewards { itemId: 2 }",
                    "rewards { itemId: 1 count: 5 } rewards { itemId: 2 name: \"x\" }", {}},
        CompareCase{"repeated_message_element_differs", "rewards { itemId: 1 } rewards { itemId: 2 }",
                    "rewards { itemId: 1 } rewards { itemId: 3 }", {"rewards[1].itemId"}},
        CompareCase{"repeated_messages_counted", "rewards { itemId: 1 }", "rewards { itemId: 1 } rewards { }",
                    {"rewards"}},
        CompareCase{"map_equal_in_any_order", "names { key: 1 value: \"a\" } names { key: 2 value: \"b\" }",
                    "names { key: 2 value: \"b\" } names { key: 1 value: \"a\" }", {}},
        CompareCase{"map_value_differs", "names { key: 1 value: \"a\" }", "names { key: 1 value: \"x\" }",
                    {"names[1]"}},
        CompareCase{"map_key_missing", "names { key: 1 value: \"a\" }", "names { key: 2 value: \"a\" }",
                    {"names[1]", "names[2]"}},
        CompareCase{"map_extra_key", "names { key: 1 value: \"a\" }",
                    "names { key: 1 value: \"a\" } names { key: 5 value: \"e\" }", {"names[5]"}},
        CompareCase{"map_message_values_by_listed_fields", "prizes { key: 1 value { itemId: 3 } }",
                    "prizes { key: 1 value { itemId: 3 count: 2 } }", {}},
        CompareCase{"map_message_value_differs", "prizes { key: 1 value { itemId: 3 } }",
                    "prizes { key: 1 value { itemId: 4 } }", {"prizes[1].itemId"}}),
    [](const auto& tc) { return std::string(tc.param.name); });

// Equal parts of a list are still shown when its length differs: both sides print the whole of
// rewards, one element against two. The quote inside the text must come out escaped again, as it
// was written.
TEST(Comparison, ReportsExpectedAndFoundValues) {
  Body exp = parseBody(sample(), "text: \"a\\\"b\" colour: GREEN rewards { itemId: 1 }", 1);
  Body got = parseBody(sample(), "text: \"c\" colour: BLUE rewards { itemId: 1 } rewards { itemId: 2 }", 1);
  auto diffs = compareListed(*exp.message, *exp.listed, *got.message);
  EXPECT_EQ(expectedSide(diffs), "text: \"a\\\"b\", colour: GREEN, rewards: [{ itemId: 1 }]");
  EXPECT_EQ(foundSide(diffs), "text: \"c\", colour: BLUE, rewards: [{ itemId: 1 }, { itemId: 2 }]");
}

// Both types are messages, but their descriptors differ. The result is a single difference rather
// than one for each field.
TEST(Comparison, DifferentTypesNeverMatch) {
  Body exp = parseBody(sample(), "id: 1", 1);
  ScenarioTest_pb::Reward other;
  EXPECT_EQ(compareListed(*exp.message, *exp.listed, other).size(), 1u);
}

// By the usual floating-point rules NaN differs from itself, and infinity minus infinity is NaN,
// so a plain test of the difference would reject both pairs that must match here.
TEST(Comparison, FloatTolerance) {
  EXPECT_TRUE(nearlyEqual(1.0, 1.0 + 1e-7));
  EXPECT_FALSE(nearlyEqual(1.0, 1.0 + 1e-5));
  EXPECT_TRUE(nearlyEqual(NAN, NAN));
  EXPECT_FALSE(nearlyEqual(NAN, 0));
  EXPECT_TRUE(nearlyEqual(INFINITY, INFINITY));
  EXPECT_FALSE(nearlyEqual(INFINITY, -INFINITY));
}

// Setting a record from a body changes what it lists and nothing else; a
// listed list replaces the old one rather than growing it.
TEST(ApplyListed, UpdatesOnlyListedFields) {
  host::PetInfo pet;
  pet.set_id(4);
  pet.set_level(9);
  pet.set_exp(100);
  pet.add_fightattrs()->set_attrid(1);
  pet.add_fightattrs()->set_attrid(2);

  // Level goes from 9 to 10, and the one listed attribute takes the place of the two old ones. Id
  // and exp are not listed and must keep 4 and 100.
  Body b = parseBody(host::PetInfo::descriptor(), "level: 10 fightAttrs { attrId: 7 value: 1.5 }", 1);
  applyListed(*b.message, *b.listed, pet);
  EXPECT_EQ(pet.id(), 4);
  EXPECT_EQ(pet.level(), 10);
  EXPECT_EQ(pet.exp(), 100);
  ASSERT_EQ(pet.fightattrs_size(), 1);
  EXPECT_EQ(pet.fightattrs(0).attrid(), 7);
  EXPECT_DOUBLE_EQ(pet.fightattrs(0).value(), 1.5);

  // An empty list still counts as listed, so it clears the field, whereas leaving the field out
  // would keep it. The level of 10 from the step before must survive.
  Body clear = parseBody(host::PetInfo::descriptor(), "fightAttrs: []", 1);
  applyListed(*clear.message, *clear.listed, pet);
  EXPECT_EQ(pet.fightattrs_size(), 0);
  EXPECT_EQ(pet.level(), 10);
}

// A sub-message is updated field by field: count becomes 6 and the item id stays 1. A map behaves
// like a list instead: the listed entries replace the old ones, so key 1 is gone and only key 2
// remains.
TEST(ApplyListed, SubMessagesAndMapsField) {
  ScenarioTest_pb::Sample s;
  s.mutable_reward()->set_itemid(1);
  s.mutable_reward()->set_count(5);
  (*s.mutable_names())[1] = "a";
  Body b = parseBody(sample(), "reward { count: 6 } names { key: 2 value: \"b\" }", 1);
  applyListed(*b.message, *b.listed, s);
  EXPECT_EQ(s.reward().itemid(), 1);
  EXPECT_EQ(s.reward().count(), 6);
  ASSERT_EQ(s.names_size(), 1);
  EXPECT_EQ(s.names().at(2), "b");
}

// Blanks and tabs around and between bytes are skipped, digits may be of either case, and two
// bytes may stand together as in 0A0b. Writing back gives lower-case pairs with one blank between
// them. A lone digit and a letter outside the hex range both throw.
TEST(Hex, RoundTripsAndRejects) {
  EXPECT_EQ(parseHex("08 96 01", 1), std::string("\x08\x96\x01"));
  EXPECT_EQ(parseHex("  0A0b\tFF ", 1), std::string("\x0a\x0b\xff"));
  EXPECT_EQ(parseHex("", 1), "");
  EXPECT_EQ(toHex(std::string("\x08\x96\x01")), "08 96 01");
  EXPECT_THROW(parseHex("0", 1), Malformed);
  EXPECT_THROW(parseHex("0g", 1), Malformed);
}

}  // namespace
}  // namespace scenario
