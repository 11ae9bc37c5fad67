#pragma once
// The small page on which a member pays tribute to the building selected on
// the construction page, in one of four ways whose cost and yield are the
// server's. The answer's fields are applied whatever its status.
#include <string>

#include "LeagueStruct_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace alliance {

class LianMeng;

// Applies a tribute answer's fields to the alliance state and the player.
void applyTribute(fl::FeatureLayer& layer, LianMeng& m, const LeagueStruct_pb::OPDonateBuildingRet& answer);

class LianMengJinGongPage final : public fl::Module {
 public:
  static constexpr const char* kName = "LianMengJinGongPage";
  static constexpr const char* kLayout = "lianmengjsjingong.ccbi";

  explicit LianMengJinGongPage(fl::FeatureLayer& layer);

 private:
  fl::LifeCycle lifeCycle();
  void donate(host::PageContainer& c, int type);
  void onAnswer(const LeagueStruct_pb::OPDonateBuildingRet& answer);

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  fl::Guard guard_;
};

}  // namespace alliance
