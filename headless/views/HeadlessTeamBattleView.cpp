#include "headless/views/HeadlessTeamBattleView.h"

#include "headless/HeadlessHost.h"
#include "headless/Impl.h"

namespace headless {

void HTeamBattleView::csTeamBattle_ShowPage(const std::optional<std::string>& bytes, int length, bool replay) {
  // The count of the bytes handed over, so a scenario sees a replay passed whole.
  const std::size_t count = bytes ? bytes->size() : 0;
  (void)length;
  host_.log("csTeamBattle_ShowPage " + std::to_string(count) + " " + (replay ? "true" : "false"));
}

host::TeamBattleView& HeadlessHost::teamBattleView() {
  if (!teamBattle_) teamBattle_ = std::make_unique<HTeamBattleView>(*impl_);
  return *teamBattle_;
}

}  // namespace headless
