#pragma once
// What a page's requests left waiting when the page was left. The server did
// what they asked all the same, so an answer that no request of the visit
// waits for answers one of them, and what it gave or took is the player's;
// with none left it is an answer that came again. Three accounts, by what
// the answer needs to know of its request:
// - LeftWaiting: how many (an answer that carries its amounts);
// - LastAsked: the subject of the last one, asked one at a time (the pet
//   it named);
// - SentByVisit: the subject of each, and the visit that sent it.
#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <utility>

#include "framework/runtime/Answers.h"

namespace fl::pages {

// How many of a kind the page left waiting.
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

// The subject of the last request of a kind, kept past the page's exit until
// an answer comes.
template <class T>
class LastAsked {
 public:
  void sent(T subject) {
    unanswered_ = std::move(subject);
    answered_ = false;
  }
  // What an answer answers when no request of the visit waits for it.
  struct Unasked {
    // The request sent before the page was left.
    std::optional<T> left;
    // None was left and one was answered already: the answer came twice.
    bool again = false;
  };
  // Each answer, asked or not, closes the account.
  Unasked answered() {
    Unasked u;
    u.again = !unanswered_ && answered_;
    u.left = std::exchange(unanswered_, std::nullopt);
    answered_ = true;
    return u;
  }

 private:
  std::optional<T> unanswered_;
  bool answered_ = false;
};

// The subject of each request of a kind on its way, with the visit that sent
// it, oldest first, kept past the page's exit.
template <class T>
class SentByVisit {
 public:
  // At the page's entry: a visit begins.
  void entering() { ++visit_; }
  void sent(T subject) { sent_.push_back({visit_, std::move(subject)}); }
  struct Taken {
    T subject;
    // Sent by the visit now open; else by one before it.
    bool thisVisit = false;
  };
  // The oldest: answers come in the order their requests went.
  std::optional<Taken> takeOldest() {
    if (sent_.empty()) return std::nullopt;
    return take(sent_.begin());
  }
  // This visit's oldest, else the oldest of an earlier visit.
  std::optional<Taken> takeThisVisitFirst() {
    if (sent_.empty()) return std::nullopt;
    auto it = sent_.begin();
    while (it != sent_.end() && it->visit != visit_) ++it;
    return take(it != sent_.end() ? it : sent_.begin());
  }

 private:
  struct Sent {
    int visit;
    T subject;
  };
  Taken take(typename std::deque<Sent>::iterator it) {
    Taken t{std::move(it->subject), it->visit == visit_};
    sent_.erase(it);
    return t;
  }
  std::deque<Sent> sent_;
  int visit_ = 0;
};

}  // namespace fl::pages
