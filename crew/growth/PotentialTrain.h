#pragma once
// Potential training, an activity of the hub: a teacher of level 1 to 5 adds
// its contribution to one crew member's trained potential, within a daily
// allowance by VIP level. The player may refresh the teacher (some refreshes
// a day are free) or invite the level-5 teacher for gold.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PotentialTrain_pb.pb.h"
#include "crew/growth/PotentialTrainFlag.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"

namespace crew {

// The first data row of "PotentialTrain.txt".
struct TrainingConfig {
  std::vector<std::int64_t> maxTrainingCounts;  // by VIP level, from 0
  std::vector<std::int64_t> teacherIds;         // levels 1 to 5
  std::vector<std::int64_t> teacherContribs;
  std::int64_t directInvitationCost = 0;
  std::int64_t freeRefreshCount = 0;
  std::int64_t refreshCost = 0;
};

class PotentialTrain final : public fl::Module {
 public:
  static constexpr const char* kName = "PotentialTrain";
  static constexpr const char* kLayout = "MemTraining.ccbi";
  static constexpr const char* kTable = "PotentialTrain.txt";
  static constexpr const char* kPickerKey = "PotentialTrainSelectDisciple";
  static constexpr const char* kTimeKey = "lastRequestPotentialTrainInfo";

  explicit PotentialTrain(fl::FeatureLayer& layer);

  // The day's training allowance for the player's VIP level.
  std::int64_t getMaxTrainingCount();

  // Sent in every info request; replaced by every info answer taken over.
  std::int32_t infoVersion = 0;
  // nullopt while the table has no data row.
  std::optional<TrainingConfig> config;

 private:
  void onLoad(host::PageContainer& c);
  void onEnter(host::PageContainer& c);

  void selectDiscipleToTrain();
  void inviteDirectly(host::PageContainer& c);
  void refreshTeacher(host::PageContainer& c);
  void trainDisciple(host::PageContainer& c);

  void onInfo(host::PageContainer& c, const PotentialTrain_pb::OPPotentialTrainInfoRet& m);
  void onRefresh(host::PageContainer& c, const PotentialTrain_pb::OPRefreshTeacherRet& m);
  void onInvite(host::PageContainer& c, const PotentialTrain_pb::OPDirectInviteRet& m);
  void onTrain(host::PageContainer& c, const PotentialTrain_pb::OPPotentialTrainRet& m,
               const PotentialTrain_pb::OPPotentialTrain* asked);
  // What each answer gives the player and the state the page keeps of the
  // server's, once, whichever page stands.
  void recordInfo(const PotentialTrain_pb::OPPotentialTrainInfoRet& m);
  void recordRefresh(const PotentialTrain_pb::OPRefreshTeacherRet& m);
  void recordInvite(const PotentialTrain_pb::OPDirectInviteRet& m);
  void recordTrain(const PotentialTrain_pb::OPPotentialTrainRet& m, const PotentialTrain_pb::OPPotentialTrain* asked);
  // The page stands: redrawn from what the records left.
  void redrawIfShown();

  void readConfig();
  void requestInfo(host::PageContainer& c);
  // Through the cost confirmation when it is on (which sends the bytes
  // itself once the player agrees), else at once, on its way for `answer`.
  template <class M>
  void sendPaid(host::PageContainer& c, int answer, int opcode, const M& m, const std::string& prompt);
  void showStatus(int status);
  void takeGold(std::int32_t gold);
  void updateIndex();
  void drawCrewSlot(host::PageContainer& c);
  void drawTeachers(host::PageContainer& c);

  fl::FeatureLayer& layer_;
  PotentialTrainFlag& flag_;
  std::shared_ptr<fl::CommonPage> page_;
  int pickerTicket_ = 0;
  // The potential the training answer just recorded added, for its message.
  std::int64_t trainGain_ = 0;
};

}  // namespace crew
