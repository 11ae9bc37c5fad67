#pragma once
// The small page on which a member donates silver to the alliance funds: an
// amount set by steps or typed, held below a cap and the player's silver,
// kept for the run until a donation is sent.
#include <cstdint>
#include <optional>
#include <string>

#include "LeagueStruct_ext_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace alliance {

// A typed amount: an optional sign, then one or more decimal digits and
// nothing else, above 0; nullopt otherwise. A value past `cap` reads as
// `cap + 1`, however many digits it has, so that it never wraps.
std::optional<std::int64_t> typedDonation(const std::string& text, std::int64_t cap);

class LianMengJuanXianPage final : public fl::Module {
 public:
  static constexpr const char* kName = "LianMengJuanXianPage";
  static constexpr const char* kLayout = "lianmengjsjuanxian.ccbi";
  static constexpr std::int64_t kSmallStep = 20000;
  static constexpr std::int64_t kLargeStep = 2000000;
  static constexpr std::int64_t kCap = 300000000;

  explicit LianMengJuanXianPage(fl::FeatureLayer& layer);

  std::int64_t amount() const { return amount_; }

 private:
  fl::LifeCycle lifeCycle();
  void redraw(host::PageContainer& c);
  void reduce(std::int64_t step);
  void add(std::int64_t step);
  void onTyped(host::PageContainer& c);
  void onConfirm(host::PageContainer& c);
  // What a donation answer moves, whichever page stands, and what it shows.
  void record(const LeagueStruct_ext_pb::OPDonateFoundsRet& answer);
  void onAnswer(const LeagueStruct_ext_pb::OPDonateFoundsRet& answer);
  bool covers(std::int64_t n);

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  std::int64_t amount_ = 0;
  fl::Guard guard_;
};

}  // namespace alliance
