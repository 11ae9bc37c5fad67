#pragma once
// The arena: three offered opponents fought one at a time with a limited
// number of fights, fights bought for gold, a refresh of the opponents after
// a cooldown, and a five-box gift track that the arena score fills. The
// arena's last known state (BullFightData) and the cooldown outlive the page.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "BullFight_pb.pb.h"
#include "competitions/WarKit.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace competitions {

struct BullFightState {
  int version = 1;
  int leftFightCount = 0;
  int fightScore = 0;
  int giftLevel = 0;
  std::string helpInfo;
  int leftBuyCount = 0;
  // Slots 0 to 2; a slot without an opponent yet holds none.
  std::optional<BullFight_pb::OPBullFightPlayerInfo> playerinfo[3];
  int refreshTime = 0;
  int buyPrice = 0;
  int refreshPrice = 0;
  float standardScale = 0;
  int toGetGiftLevel = 1;
  std::string timerName = "BUllFightTimer";
  int lastTime = 0;
  int chosenEnemy = 0;
  int add_win_point = 0;
};

// One box of the gift track.
struct BullFightGift {
  int index = 0;
  std::optional<double> score;  // none when the table's cell is no number
  int id = 0;
  std::string pic;
};

class BullFight final : public fl::Module {
 public:
  static constexpr const char* kName = "BullFight";
  static constexpr const char* kLayout = "BullfightArena.ccbi";
  static constexpr const char* kBoxLayout = "BullfightArenaAnim.ccbi";
  static constexpr const char* kRankPage = "BullFightRankPage";
  static constexpr int kMaxFights = 10;
  static constexpr int kGiftLevels = 5;

  explicit BullFight(fl::FeatureLayer& layer);

  BullFightState BullFightData;
  std::map<int, BullFightGift> BullFightGiftsInfo;

  // Takes a state answer: present fields replace the kept ones, three
  // opponents replace every slot, one replaces the slot last chosen.
  // A single opponent record goes to `slot`, the slot its request named.
  void applyState(const BullFight_pb::OPBullFightInfoRet& m, int slot);
  void applyState(const BullFight_pb::OPBullFightInfoRet& m) { applyState(m, BullFightData.chosenEnemy); }

  // The gift level on show for the boxes claimed so far.
  static int giftLevelOnShow(int giftLevel) { return giftLevel >= kGiftLevels ? kGiftLevels : giftLevel + 1; }
  // The bar's fraction, 0 to 1, for a score between the level's two
  // thresholds (from 0 for level 1); a band of no width is full.
  static double barFraction(double score, std::optional<double> from, double to);
  // How many fights the picker allows: the gold's worth (none for a price of
  // 0 or less), the purchases left, and room up to 10 held; nullopt with the
  // refusal's key otherwise.
  struct BuyLimit {
    int count = 0;
    std::optional<std::string> refusal;
  };
  static BuyLimit buyLimit(std::int64_t gold, int price, int leftBuyCount, int leftFightCount);

  // The layout position (1 to 3) where a slot (0 to 2) is drawn.
  static int positionOf(int slot) { return slot == 0 ? 2 : slot == 1 ? 1 : 3; }

 private:
  fl::LifeCycle lifeCycle();
  void onLoad(host::PageContainer& c);
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void onExecute(host::PageContainer& c);
  void declareAnswers();
  void onBattleResult(host::PageContainer& c);
  void onReceiveMessage(host::PageContainer& c);
  void loadGifts();
  void refreshPage(host::PageContainer& c);
  void drawRefreshButton(host::PageContainer& c, bool cooling);
  void declarePresses();
  void onBox();
  void onBuyBtn();
  void onHelp();
  void choose(int slot);
  void fight(int slot);
  void view(int slot);
  int timeLeft() const;
  const BullFightGift* gift(int level) const;

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  fl::Guard guard_;
  host::PageContainer* page_ = nullptr;
  std::shared_ptr<host::PageContainer> boxItem_;
  bool cardDrawn_[3] = {false, false, false};
  bool battleHeld_ = false;
};

}  // namespace competitions
