#pragma once
// The popup of the player's past three-versus-three matches: each row shows
// the two teams' members with their duel results, the score change, and
// offers each duel's replay and each member's line-up.
#include <optional>
#include <string>
#include <vector>

#include "PK3v3_pb.pb.h"
#include "competitions/WarKit.h"
#include "competitions/three-vs-three/PK3v3Common.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace competitions {

class PK3v3MatchRecordPage final : public fl::Module {
 public:
  static constexpr const char* kName = "PK3v3MatchRecordPage";
  static constexpr const char* kLayout = "PK3v3TopAwardRecord.ccbi";
  static constexpr const char* kRow = "PK3v3RecordContent.ccbi";

  explicit PK3v3MatchRecordPage(fl::FeatureLayer& layer);

  // Duels of the record that the player's team won: winners that are one of
  // its members.
  static int wins(const PK3v3_pb::OPBattleFightInfo& record);

 private:
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void refreshPage(host::PageContainer& c);
  // The record a cell shows, when it is one of the held records.
  std::optional<int> rowOf(const host::PageContainer& cell) const;
  void drawRow(host::PageContainer& cell, const PK3v3_pb::OPBattleFightInfo& record);
  void drawMember(host::PageContainer& cell, const PK3v3_pb::OPBattleFightInfo& record, int position);
  void getPlayback(int row, int duel);
  void showTeamInfo(int row, int position);
  const PK3v3_pb::OPBattleFightInfo* record(int row) const;

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  fl::Guard guard_;
  WarList list_;
  std::optional<std::vector<PK3v3_pb::OPBattleFightInfo>> fightInfos_;
  host::PageContainer* rootContainer_ = nullptr;
  fl::competitions::ReplayHold replay_{layer_};
  fl::competitions::NameLook name_;
};

}  // namespace competitions
