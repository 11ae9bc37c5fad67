#include "headless/NodeText.h"

#include <deque>
#include <vector>

#include "base/StringMap.h"

namespace headless {

namespace {

// The thread's texts: each kept once, at an address that stays put, and
// found again by an open-addressed table of their hashes. Looked up for
// every node a page makes, so the table keeps each text's hash beside it
// and compares the text only when the hashes agree.
class KeptTexts {
 public:
  // The kept copy of the text, kept now if it was not; nullptr past a cap.
  const std::string* keep(std::string_view text) {
    if (text.size() > NodeText::kLongestKept) return nullptr;
    const std::uint64_t hash = fl::hashText(text);
    std::size_t at = hash & (slots_.size() - 1);
    for (;; at = (at + 1) & (slots_.size() - 1)) {
      Slot& s = slots_[at];
      if (!s.text) break;
      if (s.hash == hash && *s.text == text) return s.text;
    }
    if (texts_.size() >= NodeText::kMostKept) return nullptr;
    const std::string* kept = &texts_.emplace_back(text);
    slots_[at] = {hash, kept};
    if (2 * texts_.size() > slots_.size()) grow();
    return kept;
  }
  std::size_t size() const { return texts_.size(); }

 private:
  static constexpr std::size_t kFirstSlots = 256;
  struct Slot {
    std::uint64_t hash = 0;
    const std::string* text = nullptr;
  };
  void grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    for (const Slot& s : old) {
      if (!s.text) continue;
      std::size_t at = s.hash & (slots_.size() - 1);
      while (slots_[at].text) at = (at + 1) & (slots_.size() - 1);
      slots_[at] = s;
    }
  }

  std::deque<std::string> texts_;
  std::vector<Slot> slots_ = std::vector<Slot>(kFirstSlots);
};

// Made on first use and never let go of: a node held past its thread's end
// by a static object still reads its name.
KeptTexts& keptTexts() {
  thread_local KeptTexts* texts = nullptr;
  if (!texts) texts = new KeptTexts;
  return *texts;
}

}  // namespace

constinit const std::string NodeText::kEmpty;

std::size_t NodeText::kept() { return keptTexts().size(); }

void NodeText::assign(std::string_view text) {
  std::uintptr_t bits = reinterpret_cast<std::uintptr_t>(&kEmpty);
  if (!text.empty()) {
    const std::string* kept = keptTexts().keep(text);
    bits =
        kept ? reinterpret_cast<std::uintptr_t>(kept) : reinterpret_cast<std::uintptr_t>(new std::string(text)) | kOwn;
  }
  // Only now: `text` may view the copy let go of here.
  release();
  bits_ = bits;
}

}  // namespace headless
