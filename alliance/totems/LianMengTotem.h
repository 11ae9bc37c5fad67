#pragma once
// The own alliance's five totems: their hit points or state, the repair
// countdowns, the officers' repair at a quoted cost, the alliance's automatic
// repair (asked for every 15 seconds of this page's time while it is on), its
// switch popup, and the contribution the totems yield.
#include <functional>
#include <optional>
#include <string>

#include "LeagueStruct_ext_pb.pb.h"
#include "LeagueStruct_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace alliance {

class LianMeng;
struct TotemEntry;

// Seconds as hours, minutes and seconds, none of them padded (3725: "1:2:5").
std::string repairClock(int seconds);
// What each of the five totems (ids 3 to 7) is drawn with: its hit-point
// label on the totem pages and its icon in the rob list.
struct TotemLook {
  const char* hpLabel;
  const char* robIcon;
};
// nullptr for an id outside 3 to 7.
const TotemLook* totemLook(int totemID);
// The hit-point label of a totem id (3 to 7); empty for any other id.
std::string totemHpLabel(int totemID);

class LianMengTotem final : public fl::Module {
 public:
  static constexpr const char* kName = "LianMengTotem";
  static constexpr const char* kLayout = "LianMengTotem.ccbi";
  static constexpr const char* kEnsureTimer = "LianmengTotemRepairEnsureCD";
  static constexpr double kEnsureSeconds = 5;
  static constexpr double kAutoRepairEvery = 15;

  explicit LianMengTotem(fl::FeatureLayer& layer);

  double autoRepairClock() const { return clock_; }
  bool enoughMoney() const { return enoughMoney_; }

 private:
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void onTick(host::PageContainer& c);
  void draw(host::PageContainer& c);
  void drawContribution(host::PageContainer& c);
  void restartTimers();
  void onRepairButton(host::PageContainer& c, int position);
  void onSwitch();
  void onDraw(host::PageContainer& c);
  // The quote for the totem its request named: the dialog's "yes" repairs that one.
  void onCost(host::PageContainer& c, const LeagueStruct_ext_pb::OPGetTotemRepairCostRet& answer, int target);
  // What a repair answer changes of the totems and the switch, whichever
  // page stands, and what the page shows of it.
  void recordRepair(const LeagueStruct_pb::OPRepairTotemRet& answer);
  void onRepair(host::PageContainer& c, const LeagueStruct_pb::OPRepairTotemRet& answer);
  // The contribution a draw's answer brings, whichever page stands.
  void recordDrawn(const LeagueStruct_ext_pb::OPReceiveTotemContributionRet& answer);
  void onDrawn(host::PageContainer& c, const LeagueStruct_ext_pb::OPReceiveTotemContributionRet& answer);
  void sendRepair(int totemID, bool autoRepair);
  bool officer();
  LianMeng* model();

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  // The repair question in the shared dialog; its lapse closes only it.
  std::optional<int> ensureQuestion_;
  bool repairing_ = false;
  bool waiting_ = false;
  bool enoughMoney_ = true;
  double clock_ = 0;
  // The notice the last repair answer's change of the switch calls for,
  // worked out against the switch as it stood before that answer.
  std::string repairNotice_;
  fl::Guard guard_;
};

}  // namespace alliance
