#pragma once
// The peak war's bet popup: the two players of a knockout match, the time of
// its battle and the cost of a bet; the player picks a side and bets silver
// on it. One bet per stage: the bet outlives the popup in BetInfo, which the
// bracket page shares, and an answer that comes after the popup closed still
// counts: its stake leaves the silver and its bet marks the bracket.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "CSSuperBattle_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace competitions {

// One knockout match as the bracket page keeps it.
struct PeakMatch {
  CSSuperBattle_pb::CSSBPlayerInfo player1, player2;
  int battleState = 0;
  std::optional<std::string> winPlayerIdentify, betPlayerIdentify;

  // A match whose right side holds no player.
  bool hasPlayer2() const { return player2.playeritemid() != 0 && !player2.playeridentify().empty(); }
  // Stage "^" first identity "^" second identity.
  std::string vsIdentify(int stage) const;
};

class PeakWarBetPage final : public fl::Module {
 public:
  static constexpr const char* kName = "PeakWarBetPage";
  static constexpr const char* kLayout = "CrossServerWarBottomPour.ccbi";

  explicit PeakWarBetPage(fl::FeatureLayer& layer);

  struct Shared {
    std::optional<PeakMatch> BetPlayerInfo;
    int stage = 0;
    std::int64_t betCost = 0;
    std::optional<std::string> betPlayer;
    int betIndex = 0;
    bool hasBet() const { return betPlayer && !betPlayer->empty(); }
  };
  Shared BetInfo;

  // What the bracket opens it with: the match, its stage, the stake and the
  // match's place in the bracket.
  struct Opening {
    PeakMatch match;
    int stage = 0;
    std::int64_t betCost = 0;
    int index = 0;
  };
  // The popup standing on top, opened for another match, shows that one
  // with no side picked.
  void onOpen(const Opening& opening, host::PageContainer* shown);

 private:
  enum Side { LEFT = 1, RIGHT = 2 };

  void initPeakWarBetInfo(const PeakMatch& vsInfo, int stage, std::int64_t betCost, int index);
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void draw(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void drawSide(host::PageContainer& c, const CSSuperBattle_pb::CSSBPlayerInfo& p, bool left, bool present);
  void lock(host::PageContainer& c, bool locked);
  void showBetSide(host::PageContainer& c);
  void pick(host::PageContainer& c, Side side);
  void onConfirm();
  // What a bet's answer gives and takes: the silver and the bet of the stage.
  void recordBet(const CSSuperBattle_pb::OPCSSBBetRet& m, const CSSuperBattle_pb::OPCSSBBet& asked);
  void onBetAnswer(host::PageContainer& c, const CSSuperBattle_pb::OPCSSBBetRet& m);

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  fl::Guard guard_;
  host::PageContainer* page_ = nullptr;
  std::optional<Side> selected;
  std::optional<std::string> selectedPlaerIdenty;
};

}  // namespace competitions
