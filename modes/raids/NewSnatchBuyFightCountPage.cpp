/*
 * Lets the player pick a count and prices it from a tier table. The script hook or a direct call
 * of ShowSnatchWarBuyPage packs the arguments into Params, onOpen stores them, and onEnter reads
 * the tiers once and fills the labels. The buttons then move params_.curNum through change, which
 * redraws the count and its total. Confirming passes the count to the stored callback and asks for
 * the popup to close.
 */
#include "modes/raids/NewSnatchBuyFightCountPage.h"

#include <algorithm>
#include <limits>

#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "modes/raids/SnatchPageKit.h"

namespace modes {

namespace {

// Counts are held in int's range so that sums of them and their prices
// cannot overflow.
long long whole(const host::Value& v, long long fallback) { return fl::toInteger<int>(v).value_or(fallback); }

}  // namespace

NewSnatchBuyFightCountPage::NewSnatchBuyFightCountPage(fl::FeatureLayer& layer) : layer_(layer) {
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::createSub(layer_, nullptr, kName, std::move(o));
  page_->lifeCycle().enter([this](host::PageContainer& c) { onEnter(c); });
  // No button is disabled: a step that cannot move leaves the count alone.
  page_->presses()
      .on("onAddNum",
          [this](host::PageContainer& c) {
            if (params_.curNum < params_.maxNum) change(c, params_.curNum + 1);
          })
      .on("onAddNum10",
          [this](host::PageContainer& c) {
            // The inner min caps the jump at the maximum: 5 plus 10 with a maximum of 8 gives 8.
            // The outer max keeps an add button from ever lowering the count, for instance when
            // the maximum is below it.
            change(c, std::max(params_.curNum, std::min(params_.curNum + params_.step, params_.maxNum)));
          })
      .on("onReduceNum",
          [this](host::PageContainer& c) {
            if (params_.curNum > params_.minNum) change(c, params_.curNum - 1);
          })
      .on("onReduceNum10",
          [this](host::PageContainer& c) {
            // Mirrors the add step: 8 minus 10 with a minimum of 1 gives 1. The outer min keeps a
            // count of 0 at 0 instead of raising it to the minimum.
            change(c, std::min(params_.curNum, std::max(params_.curNum - params_.step, params_.minNum)));
          })
      .confirm("onConfirm",
               [this] {
                 // Copied first: the callback may open the popup again with new parameters.
                 Callback cb = params_.callback;
                 // Read before the call for the same reason as the callback: reopening replaces
                 // params_.
                 const long long count = params_.curNum;
                 if (cb) cb(count);
                 fl::pages::postPopPage(layer_, kName);
               })
      .close("onClose", [this] { fl::pages::postPopPage(layer_, kName); });

  layer_.setHook("ShowSnatchWarBuyPage", [this](const host::Args& a) -> host::Value {
    // The callback is argument 6, ahead of the minimum (7) and the step (8). When it is not a
    // function, cb stays empty and confirming just closes the popup.
    host::Value fn = fl::pages::arg(a, 6);
    Callback cb;
    if (fn.isFunction()) cb = [fn](long long n) { fn({host::Value(static_cast<double>(n))}); };
    ShowSnatchWarBuyPage(fl::pages::arg(a, 0), fl::pages::arg(a, 1), fl::pages::arg(a, 2), fl::pages::arg(a, 3),
                         fl::pages::textArg(fl::pages::arg(a, 4)).value_or(""),
                         fl::pages::textArg(fl::pages::arg(a, 5)).value_or(""), std::move(cb), fl::pages::arg(a, 7),
                         fl::pages::arg(a, 8));
    return {};
  });
}

void NewSnatchBuyFightCountPage::ShowSnatchWarBuyPage(const host::Value& hasBuyCount, const host::Value& leftBuyTime,
                                                      const host::Value& maxNum, const host::Value& leftFightCount,
                                                      const std::string& title, const std::string& notice,
                                                      Callback callback, const host::Value& minNum,
                                                      const host::Value& step) {
  Params p;
  // A negative number of past purchases counts as none, so pricing starts at the first purchase.
  p.hasBuyCount = std::max(0LL, whole(hasBuyCount, 0));
  // Kept as the raw value, since it is only inserted into a label and never calculated with.
  p.leftBuyTime = leftBuyTime;
  p.maxNum = whole(maxNum, 0);
  p.leftFightCount = whole(leftFightCount, 0);
  p.title = title;
  p.notice = notice;
  p.callback = std::move(callback);
  p.minNum = whole(minNum, 1);
  p.step = whole(step, 10);
  // The choice starts at one fight, or at zero when the maximum allows none; the add buttons then
  // cannot move it.
  p.curNum = p.maxNum > 0 ? 1 : 0;
  fl::pages::open<NewSnatchBuyFightCountPage>(layer_, std::move(p));
}

void NewSnatchBuyFightCountPage::onOpen(const Opening& opening, host::PageContainer* shown) {
  // The parameters are stored first because onEnter reads them. If the popup is not on screen yet,
  // its enter handler does the drawing.
  params_ = opening;
  if (shown) onEnter(*shown);
}

void NewSnatchBuyFightCountPage::takeTable() {
  // Set before the read, so the table is read once in the module's life, even if it is missing.
  tableTaken_ = true;
  tiers_.clear();
  auto* config = kit::configManager(layer_);
  const fl::ConfigTable* table = config ? config->getSnatchBuyConfig() : nullptr;
  if (!table) return;
  // The tiers keep the table's order, which priceOf and totalOf depend on when they look for the
  // first row that reaches a purchase.
  for (const auto& [key, row] : *table) {
    const std::optional<int> n = fl::wholeCell(row, "count"), c = fl::wholeCell(row, "cost");
    // A row that is no pair of numbers prices nothing; the rest still serve.
    if (!n || !c) {
      layer_.log("NewSnatchBuyFightCountPage: row " + fl::numberToText(key) + " of NewSnatchBuyConfig.txt is not a number");
      continue;
    }
    tiers_.push_back({*n, *c});
  }
}

long long NewSnatchBuyFightCountPage::priceOf(const std::vector<Tier>& tiers, long long n) {
  if (tiers.empty()) return 0;
  // The first row whose count reaches n sets the price. With rows (3, 10) and (5, 20), purchase 3
  // costs 10 and purchase 4 costs 20; purchase 9 is past the table and costs the last row's 20.
  for (const Tier& t : tiers)
    if (t.count >= n) return t.cost;
  return tiers.back().cost;
}

long long NewSnatchBuyFightCountPage::totalOf(const std::vector<Tier>& tiers, long long made, long long k) {
  if (tiers.empty() || k <= 0) return 0;
  // Tier by tier rather than fight by fight: a row serves the purchases above
  // every count before it, up to its own.
  // Counts from outside may lie near the ends of the range: the sums hold there.
  using fl::saturatedAdd, fl::saturatedMul, fl::saturatedSub;
  // The purchases priced are numbers first to last, both included. With rows (3, 10) and (5, 20),
  // made 2 and k 5, they are 3 to 7: one at 10, two at 20 from the second row and two at 20 past
  // the table, 90 in all.
  const long long first = saturatedAdd(made, 1), last = saturatedAdd(made, k);
  auto span = [](long long from, long long to) { return saturatedAdd(saturatedSub(to, from), 1); };
  long long total = 0, below = std::numeric_limits<long long>::min();
  for (const Tier& t : tiers) {
    // A row that does not rise above the earlier counts serves nothing, as in priceOf, where an
    // earlier row would already have matched.
    if (t.count > below) {
      const long long from = std::max(first, below == std::numeric_limits<long long>::min() ? first : below + 1);
      const long long to = std::min(last, t.count);
      if (to >= from) total = saturatedAdd(total, saturatedMul(span(from, to), t.cost));
      below = t.count;
    }
  }
  // Purchases beyond the highest count are charged at the last row's cost, which keeps the total
  // equal to the sum of priceOf.
  const long long from = std::max<long long>(first, saturatedAdd(below, 1));
  if (last >= from) total = saturatedAdd(total, saturatedMul(span(from, last), tiers.back().cost));
  return total;
}

void NewSnatchBuyFightCountPage::onEnter(host::PageContainer& c) {
  if (!tableTaken_) takeTable();
  // Without a single usable price the popup tells the player and closes before any label is
  // filled.
  if (tiers_.empty()) {
    layer_.log("NewSnatchBuyFightCountPage: NewSnatchBuyConfig.txt has no prices");
    kit::say(layer_, "@GrowingTask_GetReward_NoTask");
    fl::pages::postPopPage(layer_, kName);
    return;
  }
  fl::pages::setLabel(layer_, c, "mTitle", params_.title);
  fl::pages::setLabel(layer_, c, "mPropNote", params_.notice);
  fl::pages::setLabel(layer_, c, "mSnatchNumberText",
                      fl::pages::langString(layer_, "@NewSnatchLeftFightCount",
                                            {host::Value(static_cast<double>(params_.leftFightCount))}));
  fl::pages::setLabel(layer_, c, "mPurchaseNumberText",
                      fl::pages::langString(layer_, "@NewSnatchLeftBuyTime", {params_.leftBuyTime}));
  redraw(c);
}

void NewSnatchBuyFightCountPage::change(host::PageContainer& c, long long to) {
  params_.curNum = to;
  redraw(c);
}

void NewSnatchBuyFightCountPage::redraw(host::PageContainer& c) {
  fl::pages::setLabel(layer_, c, "mNum", std::to_string(params_.curNum));
  // The purchases already made shift the starting tier, so the same count can cost more for a
  // player who has bought before.
  fl::pages::setLabel(layer_, c, "mTotalNum", std::to_string(totalOf(tiers_, params_.hasBuyCount, params_.curNum)));
}

}  // namespace modes
