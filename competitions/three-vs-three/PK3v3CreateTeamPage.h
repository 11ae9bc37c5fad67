#pragma once
// The popup in which a player without a team founds one: the typed name
// passes the input checks, the gold cost is checked, and a created team is
// the player's, as captain, in PK33Data.
#include <string>

#include "framework/FeatureLayer.h"
#include "framework/runtime/Guard.h"

namespace competitions {

class PK3v3CreateTeamPage final : public fl::Module {
 public:
  static constexpr const char* kName = "PK3v3CreateTeamPage";
  static constexpr const char* kLayout = "PK3v3OperateConfirm.ccbi";
  static constexpr int MAX_NAME_LENGTH = 7;

  explicit PK3v3CreateTeamPage(fl::FeatureLayer& layer);

  // The accepted name, kept from one opening to the next.
  const std::string& nameInput() const { return nameInput_; }

 private:
  void onFunction(const std::string& event, host::PageContainer& c);
  void onLoad(host::PageContainer& c);
  void onInputboxEnter(host::PageContainer& c);
  void onCreateTeam();
  void onReceivePacket(host::PageContainer& c);

  fl::FeatureLayer& layer_;
  fl::Guard guard_;
  std::string nameInput_;
  // Only an input this popup opened is taken.
  bool inputOpen_ = false;
};

}  // namespace competitions
