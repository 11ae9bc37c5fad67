#pragma once
// Shared by the wire tests of every message folder: a message built through
// its generated API, next to the bytes its encoding must have, written out by
// hand from the field numbers and types.
#include <google/protobuf/message.h>
#include <google/protobuf/stubs/logging.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace wire {

// "08 96 01" is the three bytes 0x08 0x96 0x01; spaces are ignored.
inline std::string Hex(std::string_view text) {
  std::string out;
  int high = -1;
  for (char c : text) {
    if (std::isspace(static_cast<unsigned char>(c))) continue;
    if (!std::isxdigit(static_cast<unsigned char>(c))) throw std::invalid_argument("not a hex digit");
    const int v = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10;
    if (high < 0) {
      high = v;
    } else {
      out.push_back(static_cast<char>(high << 4 | v));
      high = -1;
    }
  }
  if (high >= 0) throw std::invalid_argument("odd number of hex digits");
  return out;
}

inline std::string ToHex(const std::string& bytes) {
  std::string out;
  char buf[4];
  for (unsigned char b : bytes) {
    std::snprintf(buf, sizeof buf, "%02x ", b);
    out += buf;
  }
  if (!out.empty()) out.pop_back();
  return out;
}

struct Case {
  std::string name;  // test name suffix: letters, digits and underscores
  std::function<std::unique_ptr<google::protobuf::Message>()> build;
  std::string hex;
};

template <typename T>
std::function<std::unique_ptr<google::protobuf::Message>()> Build(std::function<void(T&)> fill) {
  return [fill = std::move(fill)] {
    auto m = std::make_unique<T>();
    fill(*m);
    return std::unique_ptr<google::protobuf::Message>(std::move(m));
  };
}

inline void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

inline std::string CaseName(const ::testing::TestParamInfo<Case>& info) { return info.param.name; }

inline void ExpectEncodes(const Case& c) {
  const auto msg = c.build();
  ASSERT_TRUE(msg->IsInitialized()) << msg->InitializationErrorString();
  std::string bytes;
  ASSERT_TRUE(msg->SerializeToString(&bytes));
  EXPECT_EQ(ToHex(bytes), ToHex(Hex(c.hex)));
}

inline void ExpectParses(const Case& c) {
  const auto expected = c.build();
  std::unique_ptr<google::protobuf::Message> parsed(expected->New());
  ASSERT_TRUE(parsed->ParseFromString(Hex(c.hex))) << parsed->InitializationErrorString();
  std::string diff;
  google::protobuf::util::MessageDifferencer differ;
  differ.ReportDifferencesToString(&diff);
  EXPECT_TRUE(differ.Compare(*expected, *parsed)) << diff;
  EXPECT_TRUE(parsed->GetReflection()->GetUnknownFields(*parsed).empty());
}

}  // namespace wire

// Declares the two directions over a table of cases.
#define WIRE_CASE_SUITE(Suite, table)                                             \
  class Suite : public ::testing::TestWithParam<::wire::Case> {};                 \
  TEST_P(Suite, EncodesToHandComputedBytes) { ::wire::ExpectEncodes(GetParam()); } \
  TEST_P(Suite, ParsesHandComputedBytes) { ::wire::ExpectParses(GetParam()); }     \
  INSTANTIATE_TEST_SUITE_P(Messages, Suite, ::testing::ValuesIn(table), ::wire::CaseName)
