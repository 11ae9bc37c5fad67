// The headless host's checks of typed text.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "headless/HeadlessHost.h"

namespace {

struct TextCase {
  const char* name;
  std::string text;
  bool ok;
};

// A case is named by its name alone: in a test's name, and where a log shows
// its parameter.
std::string caseName(const ::testing::TestParamInfo<TextCase>& c) { return c.param.name; }
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class RestrictedWords : public ::testing::TestWithParam<TextCase> {};

TEST_P(RestrictedWords, RefusesATextHoldingAWordAnywhere) {
  headless::HeadlessHost h;
  h.addRestrictedWord("pirate");
  h.addRestrictedWord("\xe6\xb5\xb7");  // a three-byte character
  h.addRestrictedWord("");              // restricts nothing
  EXPECT_EQ(h.textCheck().isStringOK(GetParam().text), GetParam().ok);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RestrictedWords,
    ::testing::Values(TextCase{"Clean", "a calm sea", true}, TextCase{"Empty", "", true},
                      TextCase{"Inside", "the pirates sail", false}, TextCase{"OtherCase", "PiRaTe", false},
                      TextCase{"Split", "pi rate", true}, TextCase{"MultiByte", "\xe5\xa4\xa7\xe6\xb5\xb7", false},
                      TextCase{"Prefix", "pirat", true}),
    caseName);

TEST(RestrictedWords, NoWordsRefusesNothing) {
  headless::HeadlessHost h;
  EXPECT_TRUE(h.textCheck().isStringOK("anything at all"));
}

class FourByteCharacters : public ::testing::TestWithParam<TextCase> {};

TEST_P(FourByteCharacters, FoundByTheirLeadByte) {
  headless::HeadlessHost h;
  // ok here means "holds a four-byte character".
  EXPECT_EQ(h.textCheck().isStringHasUTF8mb4(GetParam().text), GetParam().ok);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FourByteCharacters,
    ::testing::Values(TextCase{"Ascii", "ahoy", false}, TextCase{"TwoBytes", "caf\xc3\xa9", false},
                      TextCase{"ThreeBytes", "\xe6\xb5\xb7", false}, TextCase{"Emoji", "ship \xf0\x9f\x9a\xa2", true},
                      TextCase{"LoneLeadByte", "\xf4", true}, TextCase{"Empty", "", false}),
    caseName);

}  // namespace
