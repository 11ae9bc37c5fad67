#pragma once
// One way for every feature to send the player to another screen: an
// optional named condition, a number handed to the target through the
// board, then a page change or push.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "framework/FeatureLayer.h"

namespace tasks {

class JumpPage final : public fl::Module {
 public:
  static constexpr const char* kName = "JumpPage";
  using Condition = std::function<bool(std::optional<double> id)>;

  explicit JumpPage(fl::FeatureLayer& layer);

  // True when the jump was carried out (or handed to an alliance entry),
  // false when its condition failed. type 0 changes the main page, 1 pushes
  // the page, anything else opens nothing.
  bool jumpPage(const std::string& pagename, std::optional<double> id, std::optional<double> type,
                const std::optional<std::string>& logicCond, const std::optional<std::string>& taskJumpFailedStr);

  std::map<std::string, Condition> JumpCondition;

 private:
  bool canArena() const;
  bool hasTeamBuff() const;
  bool adventureOpen(std::optional<double> id) const;
  bool hasLeagua() const;
  bool hasTeamPosition() const;
  void writeKey(const std::string& key, std::optional<double> id);
  // Asks for the alliance buildings, whose answer opens their page.
  void askAllianceBuildings();

  fl::FeatureLayer& layer_;
};

}  // namespace tasks
