#pragma once
// The team search popup: a typed team name passes the input checks, is
// searched as typed, and the found team can be applied to.
#include <optional>
#include <string>

#include "PK3v3_pb.pb.h"
#include "competitions/three-vs-three/PK3v3TeamNameBox.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace competitions {

class PK3v3SearchTeamPage final : public fl::Module {
 public:
  static constexpr const char* kName = "PK3v3SearchTeamPage";
  static constexpr const char* kLayout = "PK3v3OperateConfirm.ccbi";
  static constexpr int MAX_NAME_LENGTH = 7;

  explicit PK3v3SearchTeamPage(fl::FeatureLayer& layer);

 private:
  fl::LifeCycle lifeCycle();
  void onLoad(host::PageContainer& c);
  void onConfirm();
  void onApply();
  void onFound(host::PageContainer& c, const PK3v3_pb::OPSearchTeamRet& m);
  void redraw(host::PageContainer& c);

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  fl::Guard guard_;
  TeamNameBox nameBox_{MAX_NAME_LENGTH};
  std::optional<PK3v3_pb::OPTeamInfo> teamInfo_;
};

}  // namespace competitions
