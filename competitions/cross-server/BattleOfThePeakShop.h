#pragma once
// The peak score event's points shop: offers exchanged for the event's
// points, one at a time or, for offers without a server-wide limit, as many
// as the count picker allows; the reward comes with the exchange answer.
#include "OP_pb.pb.h"
#include "competitions/cross-server/CSTeamBattlePointsShop.h"

namespace competitions {

class BattleOfThePeakShop final : public PointsShopPage {
 public:
  static constexpr const char* kName = "BattleOfThePeakShop";
  // The largest count the picker offers when neither the points nor a limit
  // bound it (an offer for no points without a limit of its own).
  static constexpr int kUnboundedPickerCap = 999;

  explicit BattleOfThePeakShop(fl::FeatureLayer& layer);

  // Set by the score event's main page on every entry.
  struct ShopVar {
    int adventureId = 41;
    int exchangeOpcode = OP_pb::OPCODE_PEAK_WAR_EXCHANGE_SCORE_INFO_C;
    void setBasic(int id, int opcode) {
      adventureId = id;
      exchangeOpcode = opcode;
    }
  };
  ShopVar BattleOfThePeakShopVar;
  // The offer tapped last.
  int selectedItemId = 1;

  // The picker's largest count: what the points pay for, within the player's
  // own limit; an offer for no points is bound by its limit alone.
  static int pickerBound(int points, int needPoint, int leftCount);

 private:
  void sendListRequest() override;
  void onRecieve(const Item& item) override;
  void sendInfo(int itemId, int count);
};

}  // namespace competitions
