/*
 * Keeps one bid amount that steps and typed text both change, shows it with a prompt on whether
 * the funds cover it, and sends it on confirmation. Each change ends in redraw, while send checks
 * the funds again, since the prompt alone stops nothing. The amount stays between kMinimum and
 * kMaximum, and entering the page resets it to kMinimum.
 */
#include "alliance/battle/LianMengBattleBidEnterPage.h"

#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"

namespace alliance {

TypedBid readTypedBid(const std::string& text) {
  using Page = LianMengBattleBidEnterPage;
  std::size_t i = 0;
  bool negative = false;
  // One sign is consumed before the digit check, so a second one, as in "+-5", counts as a
  // non-digit.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::string digits = text.substr(i);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
    return {0, "@AuctionMustBeANumber"};
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos || negative) return {0, "@AuctionMustBeANumber"};
  // Leading zeros go before the lengths are compared: "0050000000" becomes "50000000", 8 digits
  // against the maximum's 10, and stands as exactly kMinimum.
  const std::string significant = digits.substr(first);
  // More digits than the maximum has can only be larger; they are not read.
  if (significant.size() > std::to_string(Page::kMaximum).size()) return {0, "@AuctionANumberIsLarge"};
  // Ten digits may still exceed the maximum, as 9999000001 does; a failed conversion is made to
  // count as too large.
  const std::int64_t value = fl::toInteger<std::int64_t>(significant).value_or(Page::kMaximum + 1);
  if (value > Page::kMaximum) return {0, "@AuctionANumberIsLarge"};
  if (value < Page::kMinimum) return {0, "@AuctionANumberIsSmall"};
  return {value, ""};
}

LianMengBattleBidEnterPage::LianMengBattleBidEnterPage(fl::FeatureLayer& layer) : BattlePage(layer, kName) {
  presses_.on("onReduceNum", [this](host::PageContainer& c) { step(c, -kSmallStep); })
      .on("onAddNum", [this](host::PageContainer& c) { step(c, kSmallStep); })
      .on("onReduceNum10", [this](host::PageContainer& c) { step(c, -kLargeStep); })
      .on("onAddNum10", [this](host::PageContainer& c) { step(c, kLargeStep); })
      .on("onShowPropInfo1", [this](host::PageContainer& c) { layer_.host().os().showInputbox(c, 0, ""); })
      .confirm("onOK", [this] { send(); });
  leaveFor("onClose", "LianMengBattlePage");
  backToMainPage();
  defineCreationHook(lifeCycle());
}

fl::LifeCycle LianMengBattleBidEnterPage::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) {
        layer_.host().social().registerLibOS(c);
        label(c, "mLMBidPrompt", fl::pages::str(layer_, "@LMBidPrompt"));
        amount_ = kMinimum;
        redraw(c);
      })
      .exit([this](host::PageContainer& c) { layer_.host().social().removeLibOS(c); })
      .on("luaInputboxEnter", [this](host::PageContainer& c) {
        const TypedBid typed = readTypedBid(c.getInputboxContent());
        // A refused text leaves amount_ as it was, and the redraw below shows that earlier amount.
        if (typed.refusal.empty())
          amount_ = typed.amount;
        else
          layer_.host().messageBox().Msg_Box_Lan(typed.refusal);
        redraw(c);
      });
}

// A reduction that reaches or passes the minimum is clamped: 120,000,000 less 100,000,000 gives
// 50,000,000 and hides mReduceButton10w. An addition shows that button again and clamps at the
// top, so 9,950,000,000 plus 100,000,000 becomes 9,999,000,000.
void LianMengBattleBidEnterPage::step(host::PageContainer& c, std::int64_t by) {
  amount_ += by;
  if (by < 0) {
    if (amount_ <= kMinimum) {
      amount_ = kMinimum;
      visible(c, "mReduceButton10w", false);
    }
    visible(c, "mAddButton10w", true);
  } else {
    visible(c, "mReduceButton10w", true);
    if (amount_ > kMaximum) amount_ = kMaximum;
  }
  redraw(c);
}

bool LianMengBattleBidEnterPage::fundsCover() const {
  // A missing module counts as not covered; this lookup writes no log line, as model() would on
  // each redraw.
  const LianMeng* m = layer_.module<LianMeng>();
  return m && m->LeaguaBaseInfo.leaguaFunds >= amount_;
}

void LianMengBattleBidEnterPage::redraw(host::PageContainer& c) {
  label(c, "mNum", std::to_string(amount_));
  label(c, "mLMBidPrompt",
        fl::pages::str(layer_, fundsCover() ? "@LMBidPrompt" : "@LianMengJuanXian_NotEnough"));
}

void LianMengBattleBidEnterPage::send() {
  LianMeng* m = model();
  if (!m) return;
  if (!fundsCover()) {
    layer_.host().messageBox().Msg_Box_Lan("@LianMengJuanXian_NotEnough");
    return;
  }
  const auto number = m->curBidNum();
  if (!number) {
    layer_.log(std::string(kName) + ": no stronghold picked; the bid is not sent");
    return;
  }
  const std::string amount = std::to_string(amount_);
  // The lambda captures amount and number by reference, so it must not be kept beyond this call.
  m->sendJoinBattle([&](LeagueStruct_battle_pb::OPLianMengJoinBattle& r) {
    r.set_bidamount(amount);
    r.set_strongholdindex(*number);
  });
}

}  // namespace alliance
