#pragma once
// The popup listing the join applications a player without a team has sent:
// date, the team applied to and its reply. The last successful list is kept
// and shown again after a failed answer.
#include <string>
#include <vector>

#include "PK3v3_pb.pb.h"
#include "competitions/WarKit.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace competitions {

class PK3v3ApplyInfoPage final : public fl::Module {
 public:
  static constexpr const char* kName = "PK3v3ApplyInfoPage";
  static constexpr const char* kLayout = "PK3v3ApplyInfo.ccbi";
  static constexpr const char* kRow = "PK3v3ApplyInfoC.ccbi";

  explicit PK3v3ApplyInfoPage(fl::FeatureLayer& layer);

 private:
  fl::LifeCycle lifeCycle();
  void onApplyInfo(host::PageContainer& c, const PK3v3_pb::OPApplyInfoRet& m);
  void rebuildAllItems(host::PageContainer& c);
  void onRow(const std::string& event, host::PageContainer& cell);

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  fl::Guard guard_;
  WarList list_;
  std::vector<PK3v3_pb::OPTeamMessage> messages_;
  // The rows' text size, read again on every entry.
  float nameFontSize_ = 20;
};

}  // namespace competitions
