#pragma once
// The host's team-battle view: plays a turn of the server-against-server
// battle from its fight bytes, or follows the running battle when given none.
#include <optional>
#include <string>

namespace host {

class TeamBattleView {
 public:
  virtual ~TeamBattleView() = default;
  // The callers expect no result.
  virtual void csTeamBattle_ShowPage(const std::optional<std::string>& bytes, int length, bool replay) = 0;
};

}  // namespace host
