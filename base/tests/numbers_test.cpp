/*
 * Pins down how numbers are read from text, narrowed to integers, saturated at the 64-bit ends and
 * printed back. Most tests walk a table of inputs paired with the wanted result, where an empty
 * optional means the input must be refused. Floating-point results are compared exactly, with no
 * tolerance, so a value one rounding step off fails. The tests share no state and can run in any
 * order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "base/Numbers.h"

namespace {

TEST(NumbersToNumber, TextsReadAsTheScriptsReadThem) {
  // Too large and too small differ: 1e999 is refused, while 1e-400 becomes 0. Blank text is
  // refused too, not read as 0.
  const std::pair<std::string, std::optional<double>> cases[] = {
      {"42", 42},       {" 42 ", 42},    {"\t-7\n", -7},  {"+3", 3},       {"3.5", 3.5},   {".5", 0.5},
      {"5.", 5},        {"1e3", 1000},   {"2E-2", 0.02},  {"0x1A", 26},    {"0XfF", 255},  {"-0x10", -16},
      {"0042", 42},     {"", std::nullopt},               {"   ", std::nullopt},           {"abc", std::nullopt},
      {"12abc", std::nullopt},           {"1 2", std::nullopt},           {".", std::nullopt},
      {"1e", std::nullopt},              {"0x", std::nullopt},            {"0x1g", std::nullopt},
      {"inf", std::nullopt},             {"nan", std::nullopt},           {"1e999", std::nullopt},
      {"-", std::nullopt},               {"1e-400", 0},
      // Nineteen digits and more pass the 64-bit range: read, never wrapped.
      {"9223372036854775808", 9223372036854775808.0},   {"-9223372036854775809", -9223372036854775808.0},
      {"9999999999999999999", 1e19},     {"123456789012345678", 123456789012345678.0},
      {"-999999999999999999", -999999999999999999.0},
  };
  // The quotes in the message make blank and padded inputs visible when a row fails.
  for (const auto& [text, want] : cases) EXPECT_EQ(fl::toNumber(text), want) << '"' << text << '"';
}

// Hexadecimal texts read as the C library reads them: fractions and binary
// exponents included, and a long one rounded once, not at every digit.
TEST(NumbersToNumber, HexadecimalTextsReadInOneCorrectlyRoundedStep) {
  // 0x200000000000011 is 2^57 + 17, where doubles lie 32 apart, so one rounding goes up to 2^57 +
  // 32. Rounding at every digit would first turn 2^53 + 1 into 2^53, lose that 1 and end at 2^57.
  const std::pair<std::string, std::optional<double>> cases[] = {
      {"0x1p4", 16},
      {"0x.8", 0.5},
      {"0X1.8P1", 3},
      {"-0x1p-2", -0.25},
      {" 0xA.8p+0 ", 10.5},
      {"0x10.", 16},
      {"0x200000000000011", 144115188075855904.0},
      {"0x1fffffffffffff", 9007199254740991.0},
      {"0x20000000000001", 9007199254740992.0},
      {"0x1p-1080", 0},
      {"0x1p99999", std::nullopt},
      {"0x" + std::string(300, 'f'), std::nullopt},
      {"0x.", std::nullopt},
      {"0x1p", std::nullopt},
      {"0x1p+", std::nullopt},
      {"0xp4", std::nullopt},
      {"0x-1", std::nullopt},
      {"0x1.2.3", std::nullopt},
      {"0x1e", 30},
      {"0x1pA", std::nullopt},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(fl::toNumber(text), want) << '"' << text << '"';
}

TEST(NumbersToInteger, OutsideNumbersNarrowOnlyWhenTheyFit) {
  const double inf = std::numeric_limits<double>::infinity();
  // The fraction is cut toward zero, so -7.9 gives -7 and -0.5 gives 0. The lowest int is written
  // as a subtraction because 2147483648 alone is no int literal.
  const std::pair<double, std::optional<int>> toInt[] = {
      {42, 42},          {-7.9, -7},                {7.9, 7},           {-0.5, 0},
      {2147483647, 2147483647},                     {-2147483648.0, -2147483647 - 1},
      {2147483648.0, std::nullopt},                 {-2147483649.0, std::nullopt},
      {1e30, std::nullopt},                         {-1e300, std::nullopt},
      {inf, std::nullopt},                          {std::nan(""), std::nullopt},
  };
  for (const auto& [n, want] : toInt) EXPECT_EQ(fl::toInteger<int>(n), want) << n;
  // The 64-bit ends: 2^63 itself does not fit, the largest double below it does.
  EXPECT_EQ(fl::toInteger<std::int64_t>(9223372036854775808.0), std::nullopt);
  // Doubles just below 2^63 lie 1024 apart, hence this value. The largest int64 turned into a
  // double rounds up to 2^63, so a "not above the maximum" test in doubles would let 2^63 through.
  EXPECT_EQ(fl::toInteger<std::int64_t>(9223372036854774784.0), 9223372036854774784LL);
  EXPECT_EQ(fl::toInteger<std::int64_t>(-9223372036854775808.0), std::numeric_limits<std::int64_t>::min());
  // The fraction goes before the range is judged: 255.5 lies above 255 but still fits.
  EXPECT_EQ(fl::toInteger<std::uint8_t>(255.5), 255);
  EXPECT_EQ(fl::toInteger<std::uint8_t>(256), std::nullopt);
  EXPECT_EQ(fl::toInteger<unsigned>(-1), std::nullopt);
  // Texts and values are read as numbers first.
  EXPECT_EQ(fl::toInteger<int>("1e30"), std::nullopt);
  EXPECT_EQ(fl::toInteger<int>(" 12 "), 12);
  EXPECT_EQ(fl::toInteger<int>("x"), std::nullopt);
  // A missing number stays missing, so the result of a failed read can be passed straight on.
  EXPECT_EQ(fl::toInteger<int>(std::optional<double>()), std::nullopt);
  // Clamped: past an end gives that end, not finite the fallback.
  EXPECT_EQ(fl::toIntegerClamped<int>(1e30), std::numeric_limits<int>::max());
  EXPECT_EQ(fl::toIntegerClamped<int>(-1e30), std::numeric_limits<int>::min());
  // Infinity counts as not finite, so it takes the fallback and not the upper end.
  EXPECT_EQ(fl::toIntegerClamped<int>(inf, -1), -1);
  EXPECT_EQ(fl::toIntegerClamped<int>(std::nan(""), 5), 5);
  EXPECT_EQ(fl::toIntegerClamped<int>(12.7), 12);
}

// A whole number in text converts exactly, past the 53 bits a double keeps;
// anything else reads as a number first, as before.
TEST(NumbersToInteger, WholeTextsConvertExactlyAtAnySize) {
  // 9007199254740993 is 2^53 + 1; by way of a double it would come back as 9007199254740992.
  // Hexadecimal, exponent and fraction forms still go through a number and are cut, so 12.9 gives
  // 12.
  const std::pair<std::string, std::optional<std::int64_t>> cases[] = {
      {"9007199254740993", 9007199254740993LL},   {"-9007199254740993", -9007199254740993LL},
      {"9223372036854775807", 9223372036854775807LL},  {" +12 ", 12},  {"-0", 0},
      {"9223372036854775808", std::nullopt},      {"-9223372036854775809", std::nullopt},
      {"+-7", std::nullopt},  {"+", std::nullopt},  {"-", std::nullopt},  {"--7", std::nullopt},
      {"0x10", 16},  {"1e3", 1000},  {"12.9", 12},  {"", std::nullopt},  {"12abc", std::nullopt},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(fl::toInteger<std::int64_t>(text), want) << '"' << text << '"';
  // Texts obey the target type's own range as well: 2147483648 fits 64 bits but is one past the
  // largest int.
  EXPECT_EQ(fl::toInteger<unsigned>("-1"), std::nullopt);
  EXPECT_EQ(fl::toInteger<int>("2147483648"), std::nullopt);
}

// Ids narrow exactly or not at all; totals saturate at the 64-bit ends.
TEST(NumbersNarrowAndSaturate, IdsNeverWrapAndTotalsStopAtTheEnds) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  // 4294967297 is 2^32 + 1; keeping only its low 32 bits would give 1, which looks like a valid
  // id.
  EXPECT_EQ(fl::narrowed<std::int32_t>(std::int64_t{4294967297}), std::nullopt);
  EXPECT_EQ(fl::narrowed<std::int32_t>(std::int64_t{-2147483648}), -2147483647 - 1);
  EXPECT_EQ(fl::narrowed<std::uint32_t>(-1), std::nullopt);
  EXPECT_EQ(fl::narrowed<std::int64_t>(std::uint64_t{9223372036854775808ULL}), std::nullopt);
  EXPECT_EQ(fl::narrowed<std::int64_t>(std::uint64_t{9223372036854775807ULL}), kMax);
  // Each row serves all three operations. The lowest value times -1 would be 2^63, one past the
  // top, so it stops at kMax; 4000000000 squared is 1.6e19, also past it.
  const struct {
    std::int64_t a, b, sum, difference, product;
  } cases[] = {
      {2, 3, 5, -1, 6},
      {kMax, 1, kMax, kMax - 1, kMax},
      {kMin, -1, kMin, kMin + 1, kMax},
      {kMin, 1, kMin + 1, kMin, kMin},
      {4000000000, 4000000000, 8000000000, 0, kMax},
      {-4000000000, 4000000000, 0, -8000000000, kMin},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fl::saturatedAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
    EXPECT_EQ(fl::saturatedSub(c.a, c.b), c.difference) << c.a << " - " << c.b;
    EXPECT_EQ(fl::saturatedMul(c.a, c.b), c.product) << c.a << " * " << c.b;
  }
}

TEST(NumbersToText, WholeNumbersPrintWithoutAFraction) {
  // Fractions keep 14 significant digits, which hides the error in 0.1 + 0.2. Whole numbers show
  // the double's own value, so 123456789012345678 ends in 680, the nearest double; 1e300 takes
  // exponent form, and negative zero loses its sign.
  const std::pair<double, std::string> cases[] = {
      {5, "5"},          {-12, "-12"},     {0, "0"},          {-0.0, "0"},   {0.5, "0.5"},
      {12.3, "12.3"},    {1e15, "1000000000000000"},             {123456789012345678.0, "123456789012345680"},
      {1e300, "1e+300"}, {0.1 + 0.2, "0.3"},                     {1.0 / 3, "0.33333333333333"},
  };
  for (const auto& [n, want] : cases) EXPECT_EQ(fl::numberToText(n), want) << n;
  // This text does not read back: toNumber refuses "nan".
  EXPECT_EQ(fl::numberToText(std::nan("")), "nan");
  EXPECT_EQ(fl::numberToText(-HUGE_VAL), "-inf");
}

}  // namespace
