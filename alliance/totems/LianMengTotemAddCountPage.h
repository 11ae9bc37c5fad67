#pragma once
// Buys further plunder attempts for 200 gold; the server says how many.
#include <string>

#include "LeagueStruct_ext_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace alliance {

class LianMengTotemAddCountPage final : public fl::Module {
 public:
  static constexpr const char* kName = "LianMengTotemAddCountPage";
  static constexpr const char* kLayout = "LianMengTotemRobcococo.ccbi";
  static constexpr int kPrice = 200;

  explicit LianMengTotemAddCountPage(fl::FeatureLayer& layer);

 private:
  fl::LifeCycle lifeCycle();
  void onBuy(host::PageContainer& c);
  // The gold and attempts a purchase's answer brings, whichever page stands.
  void record(const LeagueStruct_ext_pb::OPAddAttackNumRet& answer);
  void onAnswer(host::PageContainer& c, const LeagueStruct_ext_pb::OPAddAttackNumRet& answer);

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  fl::Guard guard_;
};

}  // namespace alliance
