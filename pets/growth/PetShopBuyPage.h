#pragma once
// The pet shop's quantity popup: a count between the bounds, the total in
// tokens, and four step buttons that act only when their step fits.
#include <functional>
#include <memory>
#include <string>

#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"

namespace pets {

class PetShopBuyPage final : public fl::Module {
 public:
  static constexpr const char* kName = "PetShopBuyPage";
  static constexpr const char* kLayout = "PropsBuyPopUp.ccbi";
  static constexpr int kTokenItem = 1513001;
  using Callback = std::function<void(double count)>;
  explicit PetShopBuyPage(fl::FeatureLayer& layer);

  // The shop opens the popup with the bounds, the goods and what a confirm calls.
  struct Opening {
    host::Value minNum, maxNum, step;
    std::string name;
    double price = 0;
    Callback callback;
  };
  void onOpen(const Opening& opening, host::PageContainer* shown);

 private:
  double count = 0, minNum = 0, maxNum = 0, step = 10, price = 0;
  std::string name;
  void onEnter(host::PageContainer& c);
  void draw(host::PageContainer& c);
  void change(host::PageContainer& c, bool allowed, double delta);

  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  Callback callback_;
};

// The token's icon, from the tool table.
std::string petShopTokenIcon(fl::FeatureLayer& layer);

}  // namespace pets
