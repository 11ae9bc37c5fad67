/*
 * Supplies the island-war pages with shared steps: composing point names, reading and writing the
 * host's board, opening the help and reward pages, and wiring a popup's events. The functions keep
 * no state of their own; they reach the host and the modules through the layer passed in. Modules
 * are looked up at each call, and a missing one ends the call early. declareWarAnswers differs in
 * that it only registers callbacks, which run later and hand the server's answers to the data
 * manager.
 */
#include "modes/raids/SnatchPageKit.h"

#include <limits>
#include <utility>

#include "NewSnatchWar_pb.pb.h"
#include "UserRewards_pb.pb.h"
#include "framework/common/Common.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/TableManagerForLua.h"
#include "modes/raids/NewSnatchDataManager.h"

namespace modes::kit {

std::string gradeName(fl::FeatureLayer& layer, int mineId) {
  return fl::pages::str(layer, "@NewSnatchMineLevel" + std::to_string(mineId));
}

long long pointNumber(int resourceId, int mineId) {
  // The 100000LL factor makes the product 64-bit, so a large mine id cannot overflow an int.
  // Resource 300012 in mine 3 gives 300012 - 300000 = 12.
  return static_cast<long long>(resourceId) - 100000LL * mineId;
}

std::string pointName(fl::FeatureLayer& layer, int mineId, int resourceId) {
  return gradeName(layer, mineId) + std::to_string(pointNumber(resourceId, mineId));
}

void say(fl::FeatureLayer& layer, const std::string& key) { layer.host().messageBox().Msg_Box_Lan(key); }

void setBoard(fl::FeatureLayer& layer, const std::string& key, const std::string& value) {
  host::BlackBoard& b = layer.host().board();
  if (b.hasVarible(key))
    b.setVarible(key, value);
  else
    b.addVarible(key, value);
}

std::optional<std::string> board(fl::FeatureLayer& layer, const std::string& key, bool remove) {
  host::BlackBoard& b = layer.host().board();
  if (!b.hasVarible(key)) return std::nullopt;
  // The text is copied out before the entry is deleted, so the returned value does not depend on
  // it.
  std::string value = b.getVarible(key);
  if (remove) b.delVarible(key);
  return value;
}

fl::ConfigManager* configManager(fl::FeatureLayer& layer) {
  auto* tables = layer.module<fl::TableManagerForLua>();
  return tables ? &tables->configManager() : nullptr;
}

void showHelp(fl::FeatureLayer& layer, const std::string& owner, const std::string& table) {
  auto* common = layer.module<fl::Common>();
  auto* config = configManager(layer);
  if (!common || !config) return;
  std::vector<fl::HelpRecord> rows;
  // An unreadable table leaves rows empty and is logged; the help page still opens.
  if (const fl::ConfigTable* help = config->getHelpInfo(table))
    for (const auto& [key, row] : *help) {
      // A row without a title gets empty text; one without content gets an empty optional, so
      // missing content stays distinct from blank content.
      auto title = row.find("title");
      auto content = row.find("content");
      rows.push_back({title == row.end() ? "" : title->second,
                      content == row.end() ? std::optional<std::string>() : content->second});
    }
  else
    layer.log(owner + ": the help table " + table + " cannot be read");
  common->CommonHelpPageVar.set(layer.host().language(), std::move(rows), "@Explanation");
  fl::pages::pushPageNow(layer, "CommonHelpPage");
}

bool listRewardPush(fl::FeatureLayer& layer, const UserRewards_pb::OPUserRewardRet& m) {
  if (m.has_errorcode()) {
    layer.host().messageBox().Msg_Box(fl::pages::str(layer, "@GetRewardError"));
    return false;
  }
  auto* common = layer.module<fl::Common>();
  if (!common) return false;
  common->prepareRewardPage2(fl::Common::rewardItems(m.reward()), "@RewardTitle", "@RewardMsgContent");
  fl::pages::openRewardList(layer);
  return true;
}

void routePopup(fl::FeatureLayer& layer, fl::CommonPage& page, const std::string& name, PopupEvents events) {
  page.lifeCycle()
      .enter(std::move(events.enter))
      .exit(std::move(events.exit))
      .message(std::move(events.message));
  // The name is captured by value because the press comes after this call has returned; the layer
  // is captured by reference and must outlive the page.
  page.presses().close("onClose", [&layer, name] { fl::pages::postPopPage(layer, name); });
}

void declareWarAnswers(fl::Answers& answers, NewSnatchDataManager& manager) {
  using M = NewSnatchDataManager;
  namespace pb = NewSnatchWar_pb;
  // The war's state keeper takes each answer once, as the records of the
  // request it pays (the page that asked declares them), or of a push here;
  // the pages redraw on what it posts.
  answers
      .on<pb::OPResourceInfoRet>(M::OPCODE_NEW_SNATCH_RESOURCE_INFO_S, [](const pb::OPResourceInfoRet&) {})
      .records([&manager](const pb::OPResourceInfoRet& m, const pb::OPResourceInfo*) { manager.takeResourceInfo(m); })
      .on<pb::OPSnatchBasicInfoRet>(M::OPCODE_NEW_SNATCH_GIVE_S, [](const pb::OPSnatchBasicInfoRet&) {})
      .records([&manager](const pb::OPSnatchBasicInfoRet& m, const pb::OPGive*) {
        // The donation and the fight purchase answer with the same message type, so the opcode
        // tells the manager which one it is.
        manager.takeBasicInfoAnswer(M::OPCODE_NEW_SNATCH_GIVE_S, m);
      })
      .on<pb::OPTakeRet>(M::OPCODE_NEW_SNATCH_TAKE_S, [](const pb::OPTakeRet&) {})
      .records([&manager](const pb::OPTakeRet& m, const pb::OPTake* asked) { manager.takeTaken(m, asked); })
      .on<pb::OPSnatchBasicInfoRet>(M::OPCODE_NEW_SNATCH_BUY_FIGHT_S, [](const pb::OPSnatchBasicInfoRet&) {})
      .records([&manager](const pb::OPSnatchBasicInfoRet& m, const pb::OPBuyFightCount*) {
        manager.takeBasicInfoAnswer(M::OPCODE_NEW_SNATCH_BUY_FIGHT_S, m);
      });
}

}  // namespace modes::kit
