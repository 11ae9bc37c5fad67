// The names and image paths of scene nodes: kept once for the thread while
// there is room, a copy of the node's own past the cap.
#include "headless/NodeText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using headless::NodeText;

TEST(NodeText, EqualTextsShareOneStringAndEachReadsBackAsSet) {
  const std::string texts[] = {"", "mName", "mPK3v3MatchRecordItemName1", "UI/Common/u_frame_blue.png",
                               std::string("with\0nul", 8)};
  for (const std::string& t : texts) {
    NodeText a(t), b;
    b = t;
    EXPECT_EQ(a.str(), t);
    EXPECT_EQ(&a.str(), &b.str()) << t;
    // Set from what it reads, and to another text and back.
    a = a.str();
    EXPECT_EQ(a.str(), t);
    a = "other";
    EXPECT_EQ(a.str(), "other");
    a = t;
    EXPECT_EQ(&a.str(), &b.str()) << t;
  }
}

TEST(NodeText, ATextLongerThanTheLongestKeptIsACopyOfItsOwn) {
  for (std::size_t size : {NodeText::kLongestKept, NodeText::kLongestKept + 1, std::size_t{1} << 20}) {
    const std::string text(size, 'x');
    const std::size_t before = NodeText::kept();
    NodeText a(text), b(text);
    EXPECT_EQ(a.str(), text);
    const bool kept = size <= NodeText::kLongestKept;
    EXPECT_EQ(&a.str() == &b.str(), kept) << size;
    EXPECT_EQ(NodeText::kept(), before + (kept ? 1 : 0)) << size;
    a = a.str();
    EXPECT_EQ(a.str(), text);
  }
}

TEST(NodeText, PastTheCapEachNodeKeepsACopyOfItsOwn) {
  // Whatever the thread kept before stays; fill the rest with texts of this
  // test's own.
  std::vector<std::unique_ptr<NodeText>> filling;
  for (int i = 0; NodeText::kept() < NodeText::kMostKept; ++i)
    filling.push_back(std::make_unique<NodeText>("filler/" + std::to_string(i) + "/a path long enough for the heap"));
  EXPECT_EQ(NodeText::kept(), NodeText::kMostKept);

  const std::string fresh = "UI/past/the/cap/a path long enough for the heap.png";
  NodeText a(fresh), b(fresh);
  EXPECT_EQ(a.str(), fresh);
  EXPECT_EQ(b.str(), fresh);
  EXPECT_NE(&a.str(), &b.str());
  EXPECT_EQ(NodeText::kept(), NodeText::kMostKept);
  // A copy set from itself, replaced by a kept text, by an empty one, and
  // let go of: the sanitizer build checks each copy is freed once.
  a = a.str();
  EXPECT_EQ(a.str(), fresh);
  a = filling.front()->str();
  EXPECT_EQ(&a.str(), &filling.front()->str());
  b = "";
  EXPECT_EQ(b.str(), "");
  b = fresh;
  EXPECT_EQ(b.str(), fresh);
  // Texts kept earlier are still shared.
  NodeText c(filling.back()->str());
  EXPECT_EQ(&c.str(), &filling.back()->str());
}

}  // namespace
