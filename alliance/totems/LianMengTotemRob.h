#pragma once
// The target page of a plunder: the chosen alliance's five totems, its
// contribution figures and the player's plunder counters. A totem button
// sends the attack; the fight record plays on the host's fight page, and when
// it closes a result popup follows on the cover layer. The module keeps the
// last plunder's outcome and every fight record received.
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
class LianMengRobRank;

// The language key of a totem's name as the fight page's opponent; empty for
// an id outside 3 to 7.
std::string totemNameKey(int totemID);

class LianMengTotemRob final : public fl::Module {
 public:
  static constexpr const char* kName = "LianMengTotemRob";
  static constexpr const char* kLayout = "LianMengTotemRob.ccbi";

  explicit LianMengTotemRob(fl::FeatureLayer& layer);

  // Whether the target holds totem `totemID` in a state that can be attacked.
  bool attackable(int totemID);
  // Whether the player has no attempt left; false while no answer has given
  // the count, the server deciding then.
  bool noAttemptsLeft();
  // Sends the attack on totem `totemID`, its answers registered on `sender`;
  // nothing while another attack is on its way, from whichever page: this
  // page's table keeps the attack until its answer.
  void attack(host::PageContainer& sender, int totemID);
  // What an attack answer changes of the last plunder and the counters,
  // whichever page stands; `asked` is the attack it answers (nullptr: none).
  void recordAttack(const LeagueStruct_ext_pb::OPGetLeaguaRobRet& answer, const LeagueStruct_ext_pb::OPGetLeaguaRob* asked);
  // The attack answer and the fight record, on whichever page sent the attack.
  void onAttackAnswer(host::PageContainer& receiver, const LeagueStruct_ext_pb::OPGetLeaguaRobRet& answer);
  void onFightRecord(host::PageContainer& receiver);
  // A page that sends attacks (this page, the result popup) leaves: the
  // attack's wait there ends.
  void onSenderExit(host::PageContainer& sender);
  // A transport failure on such a page: one for the attack's answers ends
  // the attack's wait there.
  void onSenderFailure(const std::string& event, host::PageContainer& sender);
  // Takes over the counters of a plunder answer.
  template <class Answer>
  void takeCounters(const Answer& a);

  int mAttackId = 0;
  std::optional<int> status;
  int contribution = 0;
  std::optional<int> gotBadgeID;
  std::optional<int> intrestLeftTimes, intrestMaxTimes, robLeftTimes, robMaxTimes;
  std::string fightmessage;

 private:
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  // The target's totems again (on entering and after each fight).
  void requestTargetTotems(host::PageContainer& c);
  void onTargetTotems(host::PageContainer& c, const LeagueStruct_pb::OPGetTotemInfoRet& answer);
  void onBadges(host::PageContainer& c, const LeagueStruct_pb::OPGetLeaguaOwnMedalRet& answer);
  void draw(host::PageContainer& c);
  void onFightExit(host::PageContainer& c);
  void onPlunder(host::PageContainer& c);
  void onTotemButton(host::PageContainer& c, int position);
  LianMeng* model();
  LianMengRobRank* targets();

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  fl::Guard guard_;
};

}  // namespace alliance
