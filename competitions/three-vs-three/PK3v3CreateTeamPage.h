#pragma once
// The popup in which a player without a team founds one: the typed name
// passes the input checks, the gold cost is checked, and a created team is
// the player's, as captain, in PK33Data.
#include <string>

#include "competitions/three-vs-three/PK3v3TeamNameBox.h"
#include "PK3v3_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace competitions {

class PK3v3CreateTeamPage final : public fl::Module {
 public:
  static constexpr const char* kName = "PK3v3CreateTeamPage";
  static constexpr const char* kLayout = "PK3v3OperateConfirm.ccbi";
  static constexpr int MAX_NAME_LENGTH = 7;

  explicit PK3v3CreateTeamPage(fl::FeatureLayer& layer);

  // The accepted name, kept from one opening to the next.
  const std::string& nameInput() const { return nameBox_.name(); }

 private:
  fl::LifeCycle lifeCycle();
  void onLoad(host::PageContainer& c);
  void onCreateTeam();
  void recordCreated(const PK3v3_pb::OPCreateTeamRet& m);
  void onCreated(const PK3v3_pb::OPCreateTeamRet& m);

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  fl::Guard guard_;
  TeamNameBox nameBox_{MAX_NAME_LENGTH};
};

}  // namespace competitions
