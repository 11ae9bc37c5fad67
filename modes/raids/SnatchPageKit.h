#pragma once
// Small helpers the island-war pages share: grade names, point numbers,
// transient messages, the data tables and the popups' events.
#include <functional>
#include <optional>
#include <string>

#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/CommonPage.h"
#include "framework/runtime/ConfigManager.h"

namespace UserRewards_pb {
class OPUserRewardRet;
}

namespace modes {
class NewSnatchDataManager;
}

namespace modes::kit {

// "@NewSnatchMineLevel<id>" in the player's language.
std::string gradeName(fl::FeatureLayer& layer, int mineId);
// The point's number within its mine (resource id - 100000 x mine id).
long long pointNumber(int resourceId, int mineId);
// The grade's name followed by the point's number.
std::string pointName(fl::FeatureLayer& layer, int mineId, int resourceId);
void say(fl::FeatureLayer& layer, const std::string& key);
// Board values as text: set (added when absent), read (nullopt when absent,
// removed after reading when asked).
void setBoard(fl::FeatureLayer& layer, const std::string& key, const std::string& value);
std::optional<std::string> board(fl::FeatureLayer& layer, const std::string& key, bool remove = false);
// Fills the help page with the rows of that help table under "@Explanation"
// and pushes it.
void showHelp(fl::FeatureLayer& layer, const std::string& owner, const std::string& table);
// nullptr when the table module is not built.
fl::ConfigManager* configManager(fl::FeatureLayer& layer);
// Lists a reward push on the reward page (the page-independent receiver has
// applied it once); a push with an error code is said instead. True when listed.
bool listRewardPush(fl::FeatureLayer& layer, const UserRewards_pb::OPUserRewardRet& m);

// A popup's entering, leaving and game messages go to the page object (its
// answers go through its table); its "onClose" press pops the page of that name.
struct PopupEvents {
  std::function<void(host::PageContainer&)> enter, exit, message;
};
void routePopup(fl::FeatureLayer& layer, fl::CommonPage& page, const std::string& name, PopupEvents events);

// The war's answers the home and island pages hold while shown (points,
// donation, take, fight purchase); the war's state keeper reads each.
void declareWarAnswers(fl::Answers& answers, NewSnatchDataManager& manager);

}  // namespace modes::kit
