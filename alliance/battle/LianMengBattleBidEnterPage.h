#pragma once
// The bid itself: the amount of alliance funds set by steps or typed, checked
// against the funds, and sent for the picked stronghold.
#include <cstdint>
#include <string>

#include "alliance/battle/BattlePage.h"

namespace alliance {

// What a typed amount comes to: the amount, or the message that refuses it.
struct TypedBid {
  std::int64_t amount = 0;
  std::string refusal;  // empty when the amount stands
};
// Reads an optional sign and decimal digits, of any length: anything else, or
// a value not above 0, must be a number; a value past the maximum is too
// large (a long text saturates, never wraps), one below the minimum too small.
TypedBid readTypedBid(const std::string& text);

class LianMengBattleBidEnterPage final : public BattlePage {
 public:
  static constexpr const char* kName = "LianMengBattleBidEnterPage";
  static constexpr const char* kLayout = "LianMengBattleBidEnter.ccbi";
  static constexpr std::int64_t kSmallStep = 10'000'000;
  static constexpr std::int64_t kLargeStep = 100'000'000;
  static constexpr std::int64_t kMinimum = 50'000'000;
  static constexpr std::int64_t kMaximum = 9'999'000'000;

  explicit LianMengBattleBidEnterPage(fl::FeatureLayer& layer);

  std::int64_t amount() const { return amount_; }

 private:
  fl::LifeCycle lifeCycle();
  void step(host::PageContainer& c, std::int64_t by);
  void redraw(host::PageContainer& c);
  void send();
  bool fundsCover() const;

  std::int64_t amount_ = kMinimum;
};

}  // namespace alliance
