#pragma once
// The turn table: a diamond pool priced in gold and a silver pool priced in
// silver, twelve prizes each, drawn once or ten times, refreshed, with the
// pool's server-wide limited prizes, the prize history and the points shop.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "TurnPlate_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"
#include "framework/pages/TouchBlock.h"

namespace events {

class TurnTable final : public fl::Module {
 public:
  static constexpr const char* kName = "TurnTable";
  static constexpr int PrizeCountPerSlot = 12;
  static constexpr int DefinitivePrizeCount = 4;
  static constexpr int USER_PROPERTY = 11001;
  static constexpr int USER_PROPERTY_SILVER_COINS = 1002;
  struct PoolId {
    static constexpr int DIAMOND = 1;
    static constexpr int PEXEL = 2;
  };
  struct CurrencyId {
    static constexpr int GoldCoins = 0;
    static constexpr int SilverCoins = 1;
  };

  struct Status {
    int poolId = PoolId::DIAMOND;
    bool btnClicked = false;
    // Nothing before the first draw, the stop slot while it spins, "static" after.
    std::optional<std::string> animation;
    std::string helpKey, versionKey;
  };
  struct AdventureInfo {
    int adventureId = 0;
    int version = 1;
    std::optional<std::string> help;
    int point = 0;
    int termId = 0;
    std::vector<TurnPlate_pb::OPTurnPlate> pools;
    std::map<int, TurnPlate_pb::OPLimitReward> limits;
  };

  explicit TurnTable(fl::FeatureLayer& layer);

  const Status& status() const { return status_; }
  const AdventureInfo& adventureInfo() const { return info_; }

  // What ten draws cost once the free draws are taken off; never below 0.
  static std::int64_t tenDrawPrice(const TurnPlate_pb::OPTurnPlate& pool);
  // The first slot (from 1) whose prize is the same prize; nullopt for none.
  static std::optional<int> stopSlot(const TurnPlate_pb::OPTurnPlate& pool,
                                     const UserRewardInfo_pb::OPRewardInfoRet::RewardInfo& won);

 private:
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void declareAnswers();
  void declarePresses();
  void onAnimationDone(host::PageContainer& c);
  // What an answer gives the module and the player, taken once as it comes
  // whichever visit asked, and what it shows on the visit that asked.
  void takeState(const TurnPlate_pb::OPTurnPlateInfoRet& m);
  void drawState(host::PageContainer& c);
  void takeDraw(const TurnPlate_pb::OPDrawRet& m);
  void showDraw(host::PageContainer& c, const TurnPlate_pb::OPDrawRet& m);
  void takeExchange(const TurnPlate_pb::OPGetShopItemRet& m);
  void showExchange(const TurnPlate_pb::OPGetShopItemRet& m);
  void takeHistory(const TurnPlate_pb::OPPrizeRet& m);
  void redrawLimits(host::PageContainer& c);
  void redrawWheel(host::PageContainer& c);
  void switchPool(host::PageContainer& c, int pool);
  bool checkCurrency(int currency, std::int64_t cost);
  void refreshPrize(host::PageContainer& c);
  void draw(int times);
  void onHelp();
  void showResInfo(int slot);
  void showDefinitivePrize(int place);
  const TurnPlate_pb::OPTurnPlate* shownPool() const;
  const TurnPlate_pb::OPLimitReward* shownLimits() const;
  void drawPrize(host::PageContainer& c, const UserRewardInfo_pb::OPRewardInfoRet::RewardInfo& prize, const std::string& icon,
                 const std::string& frame, int countSlot);

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  Status status_;
  AdventureInfo info_;
  // Where the last draw answer stops the wheel: found in the pool shown
  // before the answer's own state replaced it.
  struct Stop {
    int slot = 0;
    UserRewardInfo_pb::OPRewardInfoRet::RewardInfo prize;
  };
  std::optional<Stop> stop_;
  std::map<int, std::string> currencyIcon_, itemIcon_;
  fl::pages::TouchBlock touch_;
  fl::Guard guard_;
};

}  // namespace events
