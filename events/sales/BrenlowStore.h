#pragma once
// The Brenlow rebate-coupon store (activity 39): one coupon to claim, then
// shown in use and later used up, under the store's countdown.
#include <string>
#include <vector>

#include "BrenlowShop_pb.pb.h"
#include "events/ActivityPage.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace events {

class BrenlowStore final : public fl::Module {
 public:
  static constexpr const char* kName = "BrenlowStore";
  static constexpr int ADVENTURE_ID = 39;
  enum PageStatus { CAN_GET_COUPON = 1, CAN_USE_COUPON = 2, NOT_CAN_GETANDUSE_COUPON = 3 };

  explicit BrenlowStore(fl::FeatureLayer& layer);

 private:
  fl::LifeCycle lifeCycle();
  void onLoad(host::PageContainer& c);
  void declareAnswers();
  // An answer's state, kept as it comes; and what it shows, the claim's
  // popup with it.
  void takeAnswer(const BrenlowShop_pb::OPBrenlowShopInfoRet& m);
  void showAnswer(host::PageContainer& c, const BrenlowShop_pb::OPBrenlowShopInfoRet& m, bool claim);
  void showState(host::PageContainer& c, int status);
  void tick(host::PageContainer& c);

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  struct {
    std::string help, tailTitle;
    double lastTime = 0;
    std::vector<BrenlowShop_pb::Coupon> coupon;
    int status = 0;
  } controllersInfo_;
  std::string timer_ = "BrenlowStore_" + std::to_string(ADVENTURE_ID);
  bool counting_ = false;  // a countdown was started this run
  bool labelHeld_ = false; // an answer of this visit made "mTime" the display
  int tag_ = 0;
  fl::Guard guard_;
};

}  // namespace events
