#pragma once
// The badges a plunder target holds; a row's button sends the badge plunder
// to the row's owner. The list closes after each fight and on a refusal.
#include <string>

#include "framework/FeatureLayer.h"
#include "framework/pages/RowList.h"
#include "framework/runtime/Guard.h"

namespace alliance {

class LianMengTotemFlagsListPage final : public fl::Module {
 public:
  static constexpr const char* kName = "LianMengTotemFlagsListPage";
  static constexpr const char* kLayout = "LianMengTotemRobFlags.ccbi";
  static constexpr const char* kCell = "LianMengTotemRobFlagsContent.ccbi";
  static constexpr const char* kPopup = "LianMengTotemRobFlagsPopPage";

  explicit LianMengTotemFlagsListPage(fl::FeatureLayer& layer);

 private:
  void onFunction(const std::string& event, host::PageContainer& c);
  void onCell(const std::string& event, host::PageContainer& cell);
  void onAnswer(host::PageContainer& c);
  void onFightExit(host::PageContainer& c);
  void showPopup();

  fl::FeatureLayer& layer_;
  int rows_ = 0;
  fl::pages::RowList list_;
  fl::Guard guard_;
};

}  // namespace alliance
