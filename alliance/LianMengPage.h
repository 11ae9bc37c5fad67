#pragma once
// The alliance's main page, as a member sees it: the alliance's name,
// broadcast, level, funds, members and badge, with one button for each part
// of the alliance. Leaders and deputies edit the broadcast here. The module
// also turns the member, application, ranking, building and own-totem answers
// into their pages, whoever asked.
#include <memory>
#include <string>
#include <vector>

#include "LeagueStruct_ext_pb.pb.h"
#include "LeagueStruct_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace alliance {

class LianMeng;

class LianMengPage final : public fl::Module {
 public:
  static constexpr const char* kName = "LianMengPage";
  static constexpr const char* kLayout = "LianMengPage.ccbi";
  // The longest broadcast, in characters as the host counts them.
  static constexpr int kBroadcastMax = 60;

  explicit LianMengPage(fl::FeatureLayer& layer);

  // Asks for the own alliance's totems; the answer opens the totem page.
  void LianMeng_gotoTotem();
  int totemRequestsPending() const { return OPLeagueGotoTotem_commandCount; }
  // A plunder page asks for another alliance's totems: no answer that
  // follows is the own alliance's.
  void clearOwnTotemRequests() { OPLeagueGotoTotem_commandCount = 0; }

  // Page-less answers.
  void onMemberList(const LeagueStruct_pb::OPGetLeaguaMemberRet& answer);
  void onApplyList(const LeagueStruct_pb::OPGetLeaguaApplyInfoRet& answer);
  void onRankList(const LeagueStruct_pb::OPGetLeaguaRankRet& answer);
  void onBuildingList(const LeagueStruct_pb::OPGetLeaguaBuildingRet& answer);
  // The shop asks for the building list for itself: that answer opens no page.
  void shopAsksForBuildings();
  // A page other than this one asks for the building list to show the
  // building page (the weekly rank's return): the answers open it from now on,
  // even if this page was never entered, as after a task jump into the shop.
  void buildingsOpenPage();
  void onOwnTotems(const LeagueStruct_pb::OPGetTotemInfoRet& answer);
  // A failure event for the totem answer: a request that will get no answer
  // is given up (a timeout gives up none: its answer comes late).
  void onOwnTotemsLost(const std::string& event);

 private:
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  // The badge holders the badge answer gives.
  void onBadges(const LeagueStruct_pb::OPGetLeaguaMedalRet& answer);
  void onBroadcast(host::PageContainer& c, const LeagueStruct_ext_pb::OPRefreshLeaguaBroadcastRet& answer);
  void onInput(host::PageContainer& c);
  void onInputEnter(host::PageContainer& c);
  // Leaves the text input service, as confirming, cancelling and leaving do.
  void disconnectInput(host::PageContainer& c);
  void onApply();
  // True, the tap sending nothing, while a tap's request that opens another
  // page in place of this one is on its way; the totem button's own
  // requests do not hold a totem press back.
  bool anotherPageOnItsWay(bool totem);
  // The own totems asked for; with the page's table, as its request.
  void askOwnTotems(const fl::Answers* asking);
  void onBadgePage(host::PageContainer& c);
  void drawBroadcast(host::PageContainer& c, const std::string& text);
  bool officer();
  LianMeng* model();

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  int OPLeagueGotoTotem_commandCount = 0;
  // The page is connected to the text input service between its input
  // button and the input's end.
  bool inputOpen_ = false;
  std::shared_ptr<host::PacketScriptHandler> buildingReceiver_;
  // The building answers open the building page once the page was entered.
  bool buildingsOpenPage_ = false;
  // Building requests the shop sent whose answers are still to come.
  int shopBuildingRequests_ = 0;
  std::vector<std::shared_ptr<host::PacketScriptHandler>> receivers_;
  fl::Guard guard_;
};

}  // namespace alliance
