#pragma once
// The peak war's hall of fame: the champion of every term, with a line-up
// view of each. The main page opens it with the champions of its answer.
// The player's close asks for the war's state again, so that the main page
// beneath redraws itself.
#include <optional>
#include <string>
#include <vector>

#include "CSSuperBattle_pb.pb.h"
#include "competitions/WarKit.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace competitions {

class PeakWarHallOfFamePage final : public fl::Module {
 public:
  static constexpr const char* kName = "PeakWarHallOfFamePage";
  static constexpr const char* kLayout = "CrossServerAllWarHallOfFame.ccbi";
  static constexpr const char* kCell = "CrossServerAllWarHallOfFameContent.ccbi";

  explicit PeakWarHallOfFamePage(fl::FeatureLayer& layer);

  struct Row {
    std::string playerIdentify, playerName;
    std::optional<int> playerItemId, playerLevel, termId;
    std::optional<std::string> serverName;
    bool isChampion() const { return !playerIdentify.empty(); }
  };

  // The rows of champion records, latest term first; a record without a term
  // goes last.
  static std::vector<Row> rowsOf(const google::protobuf::RepeatedPtrField<CSSuperBattle_pb::CSSBPlayerInfo>& info);

  struct Opening {
    std::vector<Row> rows;
  };
  // The hall standing on top is redrawn in place with the new rows.
  void onOpen(const Opening& opening, host::PageContainer* shown);

 private:
  fl::LifeCycle lifeCycle();
  void buildList();
  void drawCell(host::PageContainer& cell, const Row& row);
  void onTeamBtn(const Row& row);

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  fl::Guard guard_;
  WarList list_;
  // The rows shown, from the opening to the exit.
  std::vector<Row> PeakWarHallOfFameLists;
};

}  // namespace competitions
