#pragma once
// The headless host's team-battle view: it logs what it was asked to play.
#include "host/TeamBattleView.h"

namespace headless {

class HeadlessHostImpl;

class HTeamBattleView final : public host::TeamBattleView {
 public:
  explicit HTeamBattleView(HeadlessHostImpl& host) : host_(host) {}
  // Logs "csTeamBattle_ShowPage <byte count> <true|false>".
  void csTeamBattle_ShowPage(const std::optional<std::string>& bytes, int length, bool replay) override;

 private:
  HeadlessHostImpl& host_;
};

}  // namespace headless
