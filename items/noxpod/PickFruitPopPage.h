#pragma once
// The picking event's popup: its period and its featured fruits.
#include <memory>
#include <string>

#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"

namespace items {

class PickFruitPopPage final : public fl::Module {
 public:
  static constexpr const char* kName = "PickFruitPopPage";
  static constexpr const char* kLayout = "NoxpodPop.ccbi";

  explicit PickFruitPopPage(fl::FeatureLayer& layer);
  // PickFruitPopPage_setMsg.
  void setMsg(std::string text) { msg = std::move(text); }

  std::string msg;

 private:
  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
};

}  // namespace items
