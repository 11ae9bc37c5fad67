#pragma once
// Checks a message against the fields an expectation lists: every listed
// field equal, unlisted fields not compared. Values are compared, not
// presence, so an absent field equals its default. A listed repeated field is
// compared whole: same length, element by element in order, each element
// message checked by the fields listed for it. A listed map must have the same
// keys, each value checked the same way. Numbers compare as the field's type;
// floats and doubles within 1e-6.
#include <string>
#include <vector>

#include <google/protobuf/message.h>

#include "scenario/Messages.h"

namespace scenario {

constexpr double kFloatTolerance = 1e-6;

struct Difference {
  std::string path;  // "rewards[1].itemId", "propertyInfo[3]"
  std::string expected;
  std::string found;
};

// expected and found are of the same type.
std::vector<Difference> compareListed(const google::protobuf::Message& expected, const Selection& listed,
                                      const google::protobuf::Message& found);

// "path: value, path: value" of the expected side and of the found side.
std::string expectedSide(const std::vector<Difference>& diffs);
std::string foundSide(const std::vector<Difference>& diffs);

bool nearlyEqual(double a, double b);

}  // namespace scenario
