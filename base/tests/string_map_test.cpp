#include "base/StringMap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

// Names differ in one byte anywhere, or only in length: every byte, the
// eight-byte words and the short tail, must reach the hash.
TEST(HashText, EveryByteAndTheLengthCount) {
  for (std::size_t size : {1u, 7u, 8u, 9u, 15u, 16u, 17u, 31u}) {
    const std::string base(size, 'a');
    std::set<std::uint64_t> seen = {fl::hashText(base)};
    for (std::size_t at = 0; at < size; ++at) {
      std::string other = base;
      other[at] = 'b';
      EXPECT_TRUE(seen.insert(fl::hashText(other)).second) << size << " at " << at;
    }
    EXPECT_TRUE(seen.insert(fl::hashText(base + '\0')).second) << size;
    EXPECT_NE(fl::hashText(base.substr(0, size - 1)), fl::hashText(base)) << size;
  }
}

// The hash's values stay what they were: maps keyed by it are walked in its
// order. A plain copy of the tail is the reference, at every tail length
// and alignment.
TEST(HashText, ReadsTheTailAsAPlainCopyWould) {
  const auto reference = [](std::string_view text) {
    constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;
    std::uint64_t h = text.size() * kMul;
    const auto mix = [&h](std::uint64_t w) {
      h ^= w;
      h *= kMul;
      h ^= h >> 32;
    };
    std::size_t at = 0;
    for (; text.size() - at >= 8; at += 8) {
      std::uint64_t w;
      std::memcpy(&w, text.data() + at, 8);
      mix(w);
    }
    if (at < text.size()) {
      std::uint64_t w = 0;
      std::memcpy(&w, text.data() + at, text.size() - at);
      mix(w);
    }
    return h ^ (h >> 29);
  };
  const std::string bytes = "onReceiveRewardBtn\x01\xff\x80mMatchRecordItemName0123456789";
  for (std::size_t from = 0; from < 8; ++from)
    for (std::size_t size = 0; from + size <= bytes.size(); ++size) {
      const std::string_view text(bytes.data() + from, size);
      EXPECT_EQ(fl::hashText(text), reference(text)) << from << " " << size;
    }
}

TEST(StringMap, FindsByAnyTextWithoutAString) {
  fl::StringMap<int> map;
  map.emplace("TaskSystemPage", 1);
  map.emplace("TaskSystem", 2);
  const std::string_view view = "TaskSystemPage";
  EXPECT_EQ(map.find(view)->second, 1);
  EXPECT_EQ(map.find("TaskSystem")->second, 2);
  EXPECT_EQ(map.find(view.substr(0, 10))->second, 2);
  EXPECT_EQ(map.find("TaskSystemPag"), map.end());
  EXPECT_EQ(map.find(""), map.end());
}

}  // namespace
