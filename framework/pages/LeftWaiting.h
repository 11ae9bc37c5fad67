#pragma once
// The requests a page left waiting for their answers when it was left. The
// server did what they asked all the same, so an answer that no request of
// the visit waits for takes one of them, and what it gave or took is the
// player's; with none left it is an answer that came again, whose amounts
// were taken already.
#include <cstddef>
#include <map>

#include "framework/runtime/Answers.h"

namespace fl::pages {

class LeftWaiting {
 public:
  // At the page's exit, while its table still knows what was on its way.
  void leaving(const Answers& answers, int answerOpcode) { owed_[answerOpcode] += answers.onItsWay(answerOpcode); }
  // At the page's entry: an answer asked once is listened for again while
  // one is owed (a standing one is listened for anyway).
  void entering(const Answers& answers, host::PageContainer& c, int answerOpcode) const {
    if (owed(answerOpcode)) answers.asked(c, answerOpcode);
  }
  bool owed(int answerOpcode) const {
    const auto it = owed_.find(answerOpcode);
    return it != owed_.end() && it->second > 0;
  }
  // Whether an answer with no request of this visit on its way answers one
  // left waiting; it is no longer owed.
  bool take(int answerOpcode) {
    auto it = owed_.find(answerOpcode);
    if (it == owed_.end() || it->second == 0) return false;
    --it->second;
    return true;
  }

 private:
  std::map<int, std::size_t> owed_;
};

}  // namespace fl::pages
