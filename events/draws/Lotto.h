#pragma once
// The number lottery (LottoPage): the player picks a set of ball numbers, or
// asks the server for one, and bets it before the period's draw; after the
// draw the page shows the winning numbers and the winners, polling while the
// server says the draw has not taken place. LottoPastPage lists past draws
// or the player's bets, as its opener hands them over.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Lotto_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/pages/RowList.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace events {

class LottoPastPage final : public fl::Module {
 public:
  static constexpr const char* kName = "LottoPastPage";
  // What its opener hands it: the title, the line of each row ("#v1#" the
  // row's id), each row's numbers and the rows in order.
  struct Opening {
    std::string title, subTitle;
    std::map<int, std::vector<int>> content;
    std::vector<int> orderIds;
  };
  // A copy standing on top shows the new rows at once.
  void onOpen(const Opening& opening, host::PageContainer* shown);

  explicit LottoPastPage(fl::FeatureLayer& layer);

 private:
  fl::LifeCycle lifeCycle();
  void draw(host::PageContainer& c);
  void onRow(const std::string& event, host::PageContainer& cell);

  fl::FeatureLayer& layer_;
  Opening input_;
  fl::Presses presses_;
  fl::pages::RowList list_;
  fl::Guard guard_;
};

class LottoPage final : public fl::Module {
 public:
  static constexpr const char* kName = "LottoPage";
  static constexpr int USER_PROPERTY = 11001;
  static constexpr int USER_PROPERTY_GOLD_COINS = 1001;
  static constexpr double REQUEST_DURATION_TIME = 15;
  enum class RequestType { nonResuest = 1, requesting = 2, success = 3, requestFailed = 4 };

  struct Consume {
    int consumeType = 0, consumeId = 0, consumeQuantity = 0;
  };
  struct Winner {
    std::string name;
    int guessRightNum = 0;
  };
  // AdventureInfo.
  struct AdventureInfo {
    int adventureId = 40;
    int version = 1;
    int bNeedUpdate = 1;
    std::optional<std::string> contentHelpTitle, contentHeadTitle, contentTailTitle;
  } adventureInfo;
  // LottoInfo.
  struct Info {
    double coolTime = 0;
    std::optional<int> version;
    int betTime = 0, totalTimes = 0;
    int ballNum = 0, ballSelectNum = 0;
    Consume currentConsume;
    std::vector<std::vector<std::pair<std::string, int>>> rewardIdList;
    std::vector<std::vector<int>> betInfoList;
    std::vector<int> periodIds;
    std::map<int, std::vector<int>> pastWinInfoList;
    std::vector<int> awardFigureInfo;
    std::vector<Winner> rewardNewsList;
  } info;
  // CueerntBetInfo: one slot per number of a bet, each a ball or empty.
  std::vector<std::optional<int>> picks;
  int SelectNum = 0;
  RequestType requestStatus = RequestType::nonResuest;
  double durationTime = 0;
  bool isNeedRefresh = true;

  explicit LottoPage(fl::FeatureLayer& layer);

  // The ball button of a number: two digits at least ("mLottoNum07").
  static std::string ballButton(int n);

 private:
  fl::LifeCycle lifeCycle();
  void declareAnswers();
  void declarePresses();
  // Without a state the buttons have nothing to act on: false, with a line
  // naming the press, until the first state.
  bool stateHeld(const std::string& press);
  // What each answer gives the module and the player (taken once, whichever
  // visit asked), and what it shows on the visit that asked.
  void takeLottoInfo(const Lotto_pb::OPLottoRet& m);
  void showLottoInfo(host::PageContainer& c);
  void takeLottoResult(const Lotto_pb::OPLottoResultRet& m);
  void setLottoResult(host::PageContainer& c, const Lotto_pb::OPLottoResultRet& m);
  // `asked`: the bet the answer answers.
  void takeLottoBet(const Lotto_pb::OPLottoBetRet& m, const Lotto_pb::OPLottoBet& asked);
  // `asked`: nullptr for a bet answer no bet of this page's waits for.
  void setLottoBetResult(host::PageContainer& c, const Lotto_pb::OPLottoBetRet& m, const Lotto_pb::OPLottoBet* asked);
  void setBetInfo(host::PageContainer& c, const Lotto_pb::OPRandomRet& m);
  void refreshPage(host::PageContainer& c);
  void refreshResultPage(host::PageContainer& c);
  void onTimer();
  void poll();
  void onNumClick(host::PageContainer& c, int index);
  void onBet();
  void openHistory(bool pastDraws);
  void requestResult();
  void fillSlot(host::PageContainer& c, std::size_t slot, int ball);
  void emptySlot(host::PageContainer& c, std::size_t slot);
  void emptyPicks(host::PageContainer& c);
  void slotImage(host::PageContainer& c, std::size_t slot, const char* setting);
  void drawPrice(host::PageContainer& c);
  void drawBetCount(host::PageContainer& c);
  std::string prizeText();
  void onWinnerRow(const std::string& event, host::PageContainer& cell);

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  std::string helpKey_, headKey_, tailKey_, timerKey_;
  host::PageContainer* page_ = nullptr;
  bool hasState_ = false;
  fl::pages::RowList winners_;
  fl::Guard guard_;
};

}  // namespace events
