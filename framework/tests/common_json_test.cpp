// The JSON reader: what it accepts, what it refuses, and the values it gives.
#include <gtest/gtest.h>

#include <string>

#include "framework/common/Json.h"

namespace {

// One refused input; the name is only printed when the expectation fails, to tell the cases apart.
struct Refused {
  const char* name;
  std::string text;
};

TEST(Json, RefusesWhatIsNoJson) {
  // Two cases are well formed and fail on limits only: 1e400 lies beyond the largest double, and
  // the hundred nested arrays are balanced but exceed the permitted depth.
  const Refused cases[] = {
      {"empty", ""},
      {"bare word", "status"},
      {"unclosed object", "{\"s\":1"},
      {"trailing text", "{\"s\":1} x"},
      {"trailing comma", "{\"s\":1,}"},
      {"single quotes", "{'s':1}"},
      {"leading zero", "{\"s\":01}"},
      {"lone minus", "-"},
      {"bad escape", "\"\\q\""},
      {"control character in a string", "\"a\nb\""},
      {"lone low surrogate", "\"\\udc00\""},
      {"overflowing number", "1e400"},
      {"too deep", std::string(100, '[') + std::string(100, ']')},
  };
  for (const auto& c : cases) EXPECT_FALSE(fl::parseJson(c.text)) << c.name;
}

TEST(Json, ReadsAStatusObject) {
  auto v = fl::parseJson(" { \"1\" : 1, \"2\": 0, \"s\": 1500, \"n\": null, \"t\": [true, \"x\"] } ");
  ASSERT_TRUE(v);
  ASSERT_TRUE(v->isObject());
  EXPECT_EQ(v->member("1")->number(), 1.0);
  EXPECT_EQ(v->member("2")->number(), 0.0);
  EXPECT_EQ(v->member("s")->number(), 1500.0);
  // A member holding null is found and says isNull, while a missing member gives a null pointer.
  // Callers can therefore tell the two apart, but must check the pointer before using it.
  EXPECT_TRUE(v->member("n")->isNull());
  EXPECT_TRUE(v->member("t")->isArray());
  EXPECT_EQ(v->member("missing"), nullptr);
}

TEST(Json, NumbersAndStrings) {
  EXPECT_EQ(fl::parseJson("-12.5e1")->number(), -125.0);
  EXPECT_EQ(fl::parseJson("0")->number(), 0.0);
  EXPECT_FALSE(fl::parseJson("\"7\"")->number());  // a string is no number
  EXPECT_TRUE(fl::parseJson("\"\\u00e9\\ud83d\\ude00\"")->isString());
  EXPECT_EQ(fl::parseJson("[1]")->member("0"), nullptr);  // no members outside objects
}

TEST(Json, RepeatedMemberKeepsTheFirst) {
  auto v = fl::parseJson("{\"s\":1,\"s\":2}");
  ASSERT_TRUE(v);
  EXPECT_EQ(v->member("s")->number(), 1.0);
}

}  // namespace
