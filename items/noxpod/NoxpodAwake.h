#pragma once
// Awakening of a grade-A fruit of level 5 or more, at a cost in tools fixed
// per fruit kind; a success plays an 8.2-second sequence that ends by showing
// the awakened fruit.
#include <cstdint>
#include <memory>

#include "UserNoxpod_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"
#include "framework/runtime/Guard.h"
#include "framework/pages/TouchBlock.h"

namespace items {

class NoxpodAwake final : public fl::Module {
 public:
  static constexpr const char* kName = "NoxpodAwake";
  static constexpr const char* kLayout = "NoxpodAwaken.ccbi";
  static constexpr const char* kButtonReady = "mainScene/u_NoxpodAwakenBtn01.png";
  static constexpr const char* kButtonResult = "mainScene/u_NoxpodAwakenBtn02.png";

  explicit NoxpodAwake(fl::FeatureLayer& layer);

  struct {
    std::int64_t awakeNoxpodId = 0;
    // 1: leaving keeps the choice.
    int changePageState = 0;
    std::shared_ptr<host::PageContainer> subContainer1, subContainer2;
    bool showAnimationSuccess = false;
  } NoxpodAwakeInfo;

 private:
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void onAwake(host::PageContainer& c);
  void onChooseAwakeNoxpod();
  void onAwakeRect(host::PageContainer& c, const UserNoxpod_pb::OPNoxpodAwakeRet& m);
  void runSuceessAniamtion(host::PageContainer& c, std::int64_t awakeId);
  void showResult(host::PageContainer& c, std::int64_t awakeId);
  void refreshSubContainerPage();

  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  host::PageContainer* container_ = nullptr;
  fl::pages::TouchBlock touch_;
  bool sequenceRunning_ = false;
  fl::Guard guard_;
};

}  // namespace items
