/*
 * Lets the player choose a number of battles that the owned gold, power and vitality can pay for.
 * The opener first stores the costs of one battle through the hook, then shows the page; onEnter
 * reads the owned amounts and sets the starting count. Each press changes the count and calls
 * refreshPageInfo, which enables only the buttons that still make sense. close hands the result to
 * the flags of BattleOfThePeak and removes the popup.
 */
#include "competitions/cross-server/QuickBattleCountPage.h"

#include "host/Records.h"
#include "competitions/cross-server/BattleOfThePeak.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "host/ServerDateManager.h"

namespace competitions {

QuickBattleCountPage::QuickBattleCountPage(fl::FeatureLayer& layer) : layer_(layer), presses_(layer, kName) {
  // Each change of the count is shown at once.
  presses_
      .on("onAddNum",
          [this](host::PageContainer& c) {
            // No check here: refreshPageInfo disables the button as soon as one more battle cannot
            // be paid.
            ++count;
            refreshPageInfo(c);
          })
      .on("onAddNum10",
          [this](host::PageContainer& c) {
            // Takes the largest step up to ten that can be paid. With 75 gold, a cost of 10 and a
            // count of 1, steps 10 to 7 fail and 6 fits, giving 7.
            for (int n = 10; n >= 1; --n)
              if (canAttack(n)) {
                count += n;
                break;
              }
            refreshPageInfo(c);
          })
      .on("onReduceNum",
          [this](host::PageContainer& c) {
            --count;
            refreshPageInfo(c);
          })
      .on("onReduceNum10",
          [this](host::PageContainer& c) {
            // Stops at one instead of zero: 15 becomes 5, while 10 becomes 1.
            count = count > 10 ? count - 10 : 1;
            refreshPageInfo(c);
          })
      .confirm("onConfirm",
               [this] {
                 // With a count of zero the press does nothing and the popup stays open.
                 if (count > 0) close(true);
               })
      .close("onClose", [this] { close(false); });
  fl::pages::defineCreationHook(
      layer_, kName, "OnCreate__QuickBattleCountPage",
      guard_.wrap(presses_.routed(lifeCycle())));
  // The opener's entry point, by the name other modules call.
  layer_.setHook("QuickBattleCostInfo_setCostInfo", [this](const host::Args& args) -> host::Value {
    // An argument that is not a number becomes absent, which makes setCostInfo ignore the whole
    // call.
    auto number = [&](std::size_t i) -> std::optional<long long> {
      const host::Value& v = fl::pages::arg(args, i);
      return v.isNumber() ? fl::toInteger<long long>(v.asNumber()) : std::nullopt;
    };
    setCostInfo(number(0), number(1), number(2));
    return {};
  });
}

void QuickBattleCountPage::setCostInfo(std::optional<long long> gold, std::optional<long long> power,
                                       std::optional<long long> vitality) {
  // All three or none, so costs of two different calls never mix.
  if (!gold || !power || !vitality) return;
  costs_ = Costs{*gold, *power, *vitality};
}

bool QuickBattleCountPage::canAttackNMoreTimes(const Costs& cost, const Costs& owned, long long count, long long n) {
  // The total, not the step, is what must be paid: 100 gold at 10 each covers k = 10 but not 11. A
  // cost of zero or less pays for any k.
  const long long k = count + n;
  // Compared by division where multiplying could overflow.
  auto pays = [k](long long have, long long each) { return each <= 0 || (k >= 0 && have / each >= k); };
  return pays(owned.gold, cost.gold) && pays(owned.power, cost.power) && pays(owned.vitality, cost.vitality);
}

bool QuickBattleCountPage::canAttack(long long n) const { return costs_ && canAttackNMoreTimes(*costs_, owned_, count, n); }

fl::LifeCycle QuickBattleCountPage::lifeCycle() {
  return fl::LifeCycle()
      .load([this](host::PageContainer& c) {
        c.loadCcbiFile(kLayout);
        fl::pages::setLabel(layer_, c, "mTitle", fl::pages::str(layer_, "@BattlePeakQuickBattleCount"));
        for (const char* hidden : {"mNeedTex", "mBanner", "mTotalNum", "mPropNote"}) fl::pages::setVisible(layer_, c, hidden, false);
      })
      .enter([this](host::PageContainer& c) { onEnter(c); });
}

void QuickBattleCountPage::onEnter(host::PageContainer& c) {
  const host::UserBasicInfo& basic = layer_.host().serverData().getUserBasicInfo();
  owned_ = {basic.goldcoins(), basic.power(), basic.vitality()};
  if (!costs_) layer_.log("QuickBattleCountPage: opened before any cost was set; nothing can be chosen");
  // canAttack counts from the current count, so a value left from the last opening must go before
  // the test.
  count = 0;
  if (canAttack(1)) count = 1;
  refreshPageInfo(c);
}

void QuickBattleCountPage::refreshPageInfo(host::PageContainer& c) {
  fl::pages::setLabel(layer_, c, "mNum", std::to_string(count));
  // One test serves both add buttons, since the ten-step falls back to smaller steps.
  const bool more = canAttack(1);
  fl::pages::setEnabled(layer_, c, "mAddButton", more);
  fl::pages::setEnabled(layer_, c, "mAddButton10", more);
  fl::pages::setEnabled(layer_, c, "mReduceButton", count > 1);
  fl::pages::setEnabled(layer_, c, "mReduceButton10", count > 1);
}

void QuickBattleCountPage::close(bool agreed) {
  if (BattleOfThePeak* main = layer_.module<BattleOfThePeak>()) {
    main->PeakWarFlags.agreeToQuickBattle = agreed;
    // A refusal leaves the earlier count in place, so agreeToQuickBattle must be read before it.
    if (agreed) main->PeakWarFlags.quickBattleCount = count;
  }
  fl::pages::postPopPage(layer_, kName);
}

}  // namespace competitions
