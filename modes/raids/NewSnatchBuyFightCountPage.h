#pragma once
// The popup in which the player chooses how many island-war fights to buy.
// Each fight's price rises in tiers with the purchases made before it; the
// popup shows the total and hands the chosen count to the caller, which
// sends the purchase.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"

namespace modes {

class NewSnatchBuyFightCountPage final : public fl::Module {
 public:
  static constexpr const char* kName = "NewSnatchBuyFightCountPage";
  static constexpr const char* kLayout = "LootBuyPopUp.ccbi";

  using Callback = std::function<void(long long)>;

  struct Params {
    long long hasBuyCount = 0;
    host::Value leftBuyTime;
    long long maxNum = 0;
    long long leftFightCount = 0;
    std::string title;
    std::string notice;
    Callback callback;
    long long minNum = 1;
    long long step = 10;
    long long curNum = 0;
  };

  // One price tier: purchases up to number `count` cost `cost` each.
  struct Tier {
    long long count = 0;
    long long cost = 0;
  };

  explicit NewSnatchBuyFightCountPage(fl::FeatureLayer& layer);

  // The popup is opened with its parameters (fl::pages::open); opened again
  // while it stands, it shows the new ones in place.
  using Opening = Params;
  void onOpen(const Opening& opening, host::PageContainer* shown);

  // Opens the popup with these parameters. Numbers that are absent or no
  // whole number take their defaults.
  void ShowSnatchWarBuyPage(const host::Value& hasBuyCount, const host::Value& leftBuyTime, const host::Value& maxNum,
                            const host::Value& leftFightCount, const std::string& title, const std::string& notice,
                            Callback callback, const host::Value& minNum = {}, const host::Value& step = {});

  const Params& params() const { return params_; }
  // The price of the n-th purchase, counting those made before.
  static long long priceOf(const std::vector<Tier>& tiers, long long n);
  // The sum of the prices of the next k purchases after `made`.
  static long long totalOf(const std::vector<Tier>& tiers, long long made, long long k);

 private:
  void onEnter(host::PageContainer& c);
  void change(host::PageContainer& c, long long to);
  void redraw(host::PageContainer& c);
  void takeTable();

  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  Params params_;
  std::vector<Tier> tiers_;
  bool tableTaken_ = false;
};

}  // namespace modes
