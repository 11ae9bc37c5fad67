#pragma once
// The bet popup: the player picks one side of a match of the current round
// and bets silver on it. One bet per round: a bet already placed, on any
// match of the round, opens the popup locked.
#include <optional>
#include <string>

#include "competitions/WarKit.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace competitions {

class CrossServerWarDisplayBet final : public fl::Module {
 public:
  static constexpr const char* kName = "CrossServerWarDisplayBet";
  static constexpr const char* kLayout = "CrossServerWarBottomPour.ccbi";

  enum SelectedDir { LEFT_STATE = 1, RIGHT_STATE = 2 };

  // Filled by the bracket view before it opens the popup; outlives it.
  struct GlobalVariable {
    VsRecord PlayerVSInfo;
    std::optional<std::string> betPlayer;
    std::optional<std::string> playerIdentify;
    std::optional<int> battleId;
    bool firstFlag = true;
  };

  explicit CrossServerWarDisplayBet(fl::FeatureLayer& layer);

  // What the bracket view opens it with: the match, the player the view
  // knows a bet on (taken only at the first opening), the player and the war.
  struct Opening {
    VsRecord vs;
    std::optional<std::string> betPlayer;
    std::optional<std::string> playerIdentify;
    std::optional<int> battleId;
  };
  // The popup standing on top, opened for another match, shows that one
  // with no side picked.
  void onOpen(const Opening& opening, host::PageContainer* shown);

  GlobalVariable CrossServerWarDisplayBetGlobalVariable;
  std::optional<SelectedDir> selected;

 private:
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void refreshAllControllersInfo(host::PageContainer& c);
  void lock(host::PageContainer& c, bool locked);
  void checkSelectedDirection(host::PageContainer& c);
  void pick(host::PageContainer& c, SelectedDir side);
  void onBetButton();
  // What a bet's answer keeps (the bet of the round, the silver left), the
  // popup open or not, apart from what it says.
  void recordBet(const CsBattle_pb::OPCSBattleBetPlayerRet& m, const CsBattle_pb::OPCSBattleBetPlayer& asked);
  void onBetAnswer(const CsBattle_pb::OPCSBattleBetPlayerRet& m);
  bool hasRightPlayer() const;
  int battleId() const { return CrossServerWarDisplayBetGlobalVariable.battleId.value_or(0); }

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  fl::Guard guard_;
  host::PageContainer* page_ = nullptr;
};

}  // namespace competitions
