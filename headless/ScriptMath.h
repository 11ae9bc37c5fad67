#pragma once
// The host's script arithmetic: the player's silver as decimal text of any
// length, and two odd jobs the host files under the same name (touch
// swallowing, another player's line-up).
#include <cstdint>
#include <string>

#include "host/Services.h"

namespace headless {

class HeadlessHostImpl;
class HPlayerData;

class HScriptMath final : public host::ScriptMathToLua {
 public:
  HScriptMath(HPlayerData& data, HeadlessHostImpl& host) : data_(data), host_(host) {}

  void modifySilverCoins(const std::string& total) override;
  bool compaerSilverCoinsOrEquals(const std::string& amount) const override;
  std::string getSilverCoins() const override;
  std::string getDifferenceToSilverCoins(const std::string& total) const override;
  void setSwallowsTouches(host::Node* node) override;
  void showTeamBattleView(std::int64_t playerId, int mode, bool flag) override;

 private:
  HPlayerData& data_;
  HeadlessHostImpl& host_;
};

}  // namespace headless
