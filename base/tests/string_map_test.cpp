#include "base/StringMap.h"

#include <gtest/gtest.h>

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
