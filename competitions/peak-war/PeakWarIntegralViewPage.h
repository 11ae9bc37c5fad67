#pragma once
// The peak war's round-match view: the points ranking with the player's own
// row, and the player's rounds with each opponent's line-up. It follows the
// rounds by the clock, asks again when a round ends, and closes itself once
// the first knockout stage has begun.
#include <cstdint>
#include <string>
#include <vector>

#include "CSSuperBattle_pb.pb.h"
#include "competitions/WarKit.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace competitions {

class PeakWarIntegralViewPage final : public fl::Module {
 public:
  static constexpr const char* kName = "PeakWarIntegralViewPage";
  static constexpr const char* kLayout = "CrossServerAllWarIntegralRank.ccbi";
  static constexpr const char* kRankCell = "CrossServerAllWarIntegralRankContent.ccbi";
  static constexpr const char* kRoundCell = "CrossServerAllWarIntegralRankContent2.ccbi";
  static constexpr const char* kTimer = "IntegralViewPageTimer";
  static constexpr const char* kBye = "BYEMARK";

  explicit PeakWarIntegralViewPage(fl::FeatureLayer& layer);

  struct PageInfo {
    int selectIndex = 1;
    std::string ccbiFileName = kRankCell;
    int totalRoundTimes = 0;
    int currentRound = 0;
    bool canRequestRoundInfo = true;
    int currentTerm = 0;
    bool isInMatch = true;
    std::int64_t defaultTime = 0;
  };
  struct MyInfo {
    int rankId = 0;
    std::string playerIdentify;
    int firstPoint = 0, secondPoint = 0, thirdPoint = 0;
  };
  PageInfo IntegralPageInfo;
  std::vector<CSSuperBattle_pb::OPCSSBRoundBattleInfoRet::RoundRankInfo> RoundRankInfo;
  std::vector<CSSuperBattle_pb::OPCSSBRoundBattleInfoRet::RoundMyBattle> RoundMyBattle;
  MyInfo RoundMyInfo;

  // What its callers open it with: the rounds, the term and the tab.
  struct Opening {
    int totalRounds = 0, currentRound = 0, currentTerm = 0, index = 1;
  };
  // The view standing on top is redrawn with the rounds and tab it is opened with.
  void onOpen(const Opening& opening, host::PageContainer* shown);

 private:
  void initPeakWarIntegralPageData(int totalRounds, int curRounds, int curTerm, int index);
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void onExecute();
  void switchTab(host::PageContainer& c, int tab);
  void onRanking(host::PageContainer& c, const CSSuperBattle_pb::OPCSSBRoundBattleInfoRet& m);
  void refreshPage(host::PageContainer& c);
  void rebuild();
  void refreshMyRound(host::PageContainer& c);
  void refreshCurrentRound(host::PageContainer& c);
  void notInMatch(host::PageContainer& c);
  void requestRounds();
  void onRow(const std::string& event, host::PageContainer& cell);

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  fl::Guard guard_;
  host::PageContainer* page_ = nullptr;
  WarList list_;
};

}  // namespace competitions
