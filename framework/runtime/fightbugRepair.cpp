/*
 * Stores the experience and silver from each battle answer and subtracts them from the host's
 * player data when the replay hook fires. Both values are optional, so a replay before the first
 * answer changes nothing, whereas a stored 0 is subtracted without effect.
 */
#include "framework/runtime/fightbugRepair.h"

#include "OP_pb.pb.h"
#include "UserBattle_pb.pb.h"
#include "host/Records.h"
#include "framework/common/LuaCompat.h"
#include "framework/runtime/Packets.h"
#include "host/ServerDateManager.h"

namespace fl {

fightbugRepair::fightbugRepair(FeatureLayer& layer) : layer_(layer) {
  receiver_ = layer_.host().newPacketScriptHandler(
      OP_pb::OPCODE_USER_BATTLERET_S,
      guard_.wrap([this](const std::string& event, host::PacketScriptHandler& h) { onReceivePkt(event, h); }));
  layer_.setHook("b_jiesuan_onReplay", [this](const host::Args&) -> host::Value { return b_jiesuan_onReplay(); });
}

void fightbugRepair::onReceivePkt(const std::string& event, host::PacketScriptHandler& handler) {
  if (event != "luaReceivePacket") return;
  Global_OnReceivePacketRet<UserBattle_pb::OPUserBattleRet>(
      layer_, handler, [this](const host::PacketReceiver&, UserBattle_pb::OPUserBattleRet& m) {
        // Every battle answer overwrites both; an absent field reads as 0.
        exp_ = m.result().gotexp();
        coin_ = m.result().gotcoin();
      });
}

int fightbugRepair::b_jiesuan_onReplay() {
  host::Host& host = layer_.host();
  host::UserBasicInfo& basic = host.serverData().getUserBasicInfo();
  // Experience stops at 0: with 100 held and 150 gained, the result is 0, not -50.
  if (exp_) basic.set_exp(std::max<std::int64_t>(0, basic.exp() - *exp_));
  if (coin_) {
    std::optional<double> silver = toNumber(basic.silvercoins());
    if (!silver) {
      // Silver that is no number cannot be lowered; it is left as the host holds it.
      layer_.log("b_jiesuan_onReplay: silver \"" + basic.silvercoins() + "\" is not a number; kept");
    } else {
      // Silver is kept as text, so it is parsed, lowered and written back. modifySilverCoins gets
      // the remaining total, not the difference: "500" less 120 passes "380", and "500" less 600
      // passes "0".
      const double rest = *silver - static_cast<double>(*coin_);
      host.scriptMath().modifySilverCoins(rest > 0 ? numberToText(rest) : "0");
    }
  }
  return 0;
}

}  // namespace fl
