#pragma once
// The pet trial: four islands, one per trial team. A team is bought, given a
// pet through the pet chooser, sent on one of three modes from the mode popup,
// and sped up or stopped while it trains; the server owns every state and
// each answer carries the changed team, which its island draws. Arrivals and
// departures of pets, the exp effect and the countdowns run on the host's
// clock.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PetTrial_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"
#include "framework/runtime/Guard.h"

namespace pets {

// What outlives a visit of the trial page.
struct PetTrialData {
  // Absent before the first trial-info answer.
  std::optional<std::vector<PetTrial_pb::PetTrialTeam>> teams;
  std::optional<int> moveUpLeft, moveUpTotal;
  // Team number to the id of its pet, 0 for none; made on the first entry.
  std::optional<std::map<int, std::int64_t>> PetInTrial;
  int selTeamID = 0;
  bool enterFromSellecingPage = false;
};

class PetTrialPage final : public fl::Module {
 public:
  static constexpr const char* kName = "PetTrialPage";
  static constexpr const char* kLayout = "PetTrialIslandPage.ccbi";
  static constexpr int kTeams = 4;
  static constexpr int TRIAL_TIME_SCALE = 1;
  static constexpr int kTrialSeconds = 14400 * TRIAL_TIME_SCALE;
  static constexpr const char* kCostTimer = "PetTrialCost";
  static constexpr int kResyncSeconds = 60;
  static constexpr int kSkeletonTag = 100;

  explicit PetTrialPage(fl::FeatureLayer& layer);

  PetTrialData trial;
  static std::string countdownKey(int team) { return "PET_TRIAL_LEFT_TIME_" + std::to_string(team); }

  const PetTrial_pb::PetTrialTeam* team(int n) const;
  bool isTeamLocked(int n) const { return team(n) == nullptr; }
  bool hasPetInteam(int n) const;
  // The first training panel and its position (1 to 3), when there is one.
  std::optional<std::pair<const PetTrial_pb::TrailPanel*, int>> hasPetInTrainingStatus(int n) const;
  bool hasPetInOverStatus(int n) const;
  // Finishes every pending arrival at once, drawing its record.
  void stopSpineAnimation();
  // A confirmed speed-up of a team with a pet waits for its answer: while
  // this visit's request for it is owed.
  bool moveUpFlag() const;
  int defaultTime() const { return defaultTime_; }

 private:
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void onExecute(host::PageContainer& c);
  void refreshUI();
  void refreshUnlockedContent(const PetTrial_pb::PetTrialTeam& t);
  void refreshLockedContent(int n);
  void storeTeam(const PetTrial_pb::PetTrialTeam& t);
  // A team as an answer gives it: kept, shared with the page-independent
  // handling, and its training's countdown set from the server's time.
  void recordTeam(const PetTrial_pb::PetTrialTeam& t);
  // A kept team's training countdown, from the time its answer gives.
  void takeCountdown(const PetTrial_pb::PetTrialTeam& t);
  void recordAndDraw(const PetTrial_pb::PetTrialTeam& t);
  void syncGeneral();
  float expBarScale(host::PageContainer& c);
  void onUnlockImgmenu(int n);
  void onChooseTrialPet(int n);
  void onStartTrialPet(int n, int mode);
  void onPetTrialStop(int n);
  void sendGetTrialInfoPacket();
  void onPutInPetSucess(const PetTrial_pb::PetTrialTeam& t);
  void addSpineAnimation(const PetTrial_pb::PetTrialTeam& t);
  void playComeInAnimation(const PetTrial_pb::PetTrialTeam& t);
  void playLeaveAwayAnimation(const PetTrial_pb::PetTrialTeam& t);
  void finishArrival(int n);
  void addExperienceAnimation(int n);
  void setIslandEnabled(int n, bool on);
  host::Node* holder(int n);

  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  host::PageContainer* container_ = nullptr;
  std::int64_t beforeChoosePet_ = 0;
  std::array<std::optional<PetTrial_pb::PetTrialTeam>, kTeams + 1> aniData_;
  std::array<std::shared_ptr<host::PageContainer>, kTeams + 1> floorAni_;
  std::array<std::shared_ptr<host::SpineContainer>, kTeams + 1> spine_;
  std::optional<float> expBarScale_;
  int digitID_ = 999;
  int defaultTime_ = kResyncSeconds;
  fl::Guard guard_;
};

// The mode popup's block: the team, and what to call with the chosen mode.
struct PetTrialModeData {
  int teamID = 0;
  std::function<void(int)> callback;
  void initdata(int team = 0, std::function<void(int)> cb = nullptr) {
    teamID = team;
    callback = std::move(cb);
  }
};

class PetTrialModePage final : public fl::Module {
 public:
  static constexpr const char* kName = "PetTrialModePage";
  static constexpr const char* kLayout = "PetTrialIslandInfo.ccbi";
  explicit PetTrialModePage(fl::FeatureLayer& layer);
  // The trial page opens the popup with its team and what the chosen mode calls.
  using Opening = PetTrialModeData;
  void onOpen(const Opening& opening, host::PageContainer* shown);

 private:
  PetTrialModeData data;
  void onEnter(host::PageContainer& c);
  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
};

}  // namespace pets
