#pragma once
// The fruit-picking activity of the hub: one pick for gold (or free once the
// countdown has run out) or ten picks for gold; seeds may come with the
// fruits. A lucky bar shows the lucky points; the featured pictures open the
// event's popup.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PickNoxpod_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/pages/TouchBlock.h"
#include "framework/runtime/CommonPage.h"

namespace items {

class PickNoxpodPage final : public fl::Module {
 public:
  static constexpr const char* kName = "PickNoxpodPage";
  static constexpr const char* kLayout = "NoxpodPage.ccbi";
  static constexpr const char* kTimer = "PickNoxpod_CD";
  static constexpr int kPickOnce = 1, kPickTen = 2;

  explicit PickNoxpodPage(fl::FeatureLayer& layer);

  // Kept for the whole run; only the animation and the countdown labels are
  // reset on exit.
  int freeTimes = 0;
  int luckyPoint = 0;
  std::vector<int> seedIds;
  std::optional<std::string> beginTime, endTime;
  int pickType = 0;
  std::string animationName;
  double coldTime = 0;
  std::vector<std::string> countdownLabels;
  std::optional<float> fullBarScale;
  // Read once at load; shown as they are.
  std::string priceOnce, priceTen;

 private:
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void onExecute(host::PageContainer& c);
  void onAnimationDone(host::PageContainer& c);

  void pick(int type);
  void showEventPopup();

  void onState(host::PageContainer& c, const PickNoxpod_pb::OPFetchPickInfoRet& m);
  void onPicked(host::PageContainer& c, const PickNoxpod_pb::OPPickFruitRet& m, const PickNoxpod_pb::OPPickFruit* asked);

  void requestState();
  void drawState(host::PageContainer& c);
  void drawFeatured(host::PageContainer& c);
  void showFreeTimes(host::PageContainer& c, int n);
  // A price that reads as no number refuses the pick like a short purse.
  bool affords(const std::string& price);

  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  // Up while a single pick's animation runs.
  fl::pages::TouchBlock touchBlock_;
};

}  // namespace items
