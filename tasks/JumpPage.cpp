/*
 * Carries out a jump to another screen in three stages: test the named condition, leave the
 * target's number on the board, then change or push the page. Scripts enter through the jumpPage
 * hook, which converts loose arguments to optionals, and C++ callers use the method directly.
 * Conditions read the server data and tables and change nothing. The alliance targets leave early,
 * since a hook or a server request opens their screens instead.
 */
#include "tasks/JumpPage.h"

#include "host/Records.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Messages.h"
#include "host/ServerDateManager.h"

namespace tasks {

namespace {

std::optional<double> numberArg(const host::Args& args, std::size_t i) {
  if (i >= args.size()) return std::nullopt;
  return fl::toNumber(args[i]);
}

// A number is accepted as text, since script callers may pass either. Missing, nil and other kinds
// of value all become "no argument".
std::optional<std::string> textArg(const host::Args& args, std::size_t i) {
  if (i >= args.size() || args[i].isNil()) return std::nullopt;
  if (args[i].isString()) return args[i].asString();
  if (args[i].isNumber()) return fl::numberToText(args[i].asNumber());
  return std::nullopt;
}

}  // namespace

JumpPage::JumpPage(fl::FeatureLayer& layer) : layer_(layer) {
  layer_.require("LianMeng");
  // The keys are the names callers pass as the condition, so renaming one breaks them without a
  // compile error. Each condition receives the jump's number, and adventureOpen is the one that
  // uses it.
  JumpCondition = {
      {"canArena", [this](std::optional<double>) { return canArena(); }},
      {"hasTeamBuff", [this](std::optional<double>) { return hasTeamBuff(); }},
      {"adventureOpen", [this](std::optional<double> id) { return adventureOpen(id); }},
      {"hasLeagua", [this](std::optional<double>) { return hasLeagua(); }},
      {"hasTeamPosition", [this](std::optional<double>) { return hasTeamPosition(); }},
  };
  // Arguments by position: page, number, jump type, condition name, failure text. Without a page
  // name the answer is false and nothing happens.
  layer_.setHook("jumpPage", [this](const host::Args& args) -> host::Value {
    auto page = textArg(args, 0);
    if (!page) return host::Value(false);
    return host::Value(jumpPage(*page, numberArg(args, 1), numberArg(args, 2), textArg(args, 3), textArg(args, 4)));
  });
}

bool JumpPage::canArena() const { return layer_.host().serverData().getUserBasicInfo().level() >= 5; }

bool JumpPage::hasTeamBuff() const {
  const host::TableItem* row = layer_.host().tableManagers().find("TeamBuffTableManager", 1);
  // Without the table row there is no unlock level to compare, so the buff counts as locked.
  if (!row) return false;
  return layer_.host().serverData().getUserBasicInfo().level() >= row->unlocklevel();
}

// The number is an activity type from the table, not an activity id. The first entry of that type
// decides the answer, and later entries of the same type are not looked at.
bool JumpPage::adventureOpen(std::optional<double> id) const {
  if (!id) return false;
  host::Host& h = layer_.host();
  host::ServerDateManager& data = h.serverData();
  for (int i = 0; i < data.getAdventureItemInfoMapTotalNum(); ++i) {
    const host::AdventureItemInfo* entry = data.getAdventureItemInfoByIndex(i);
    if (!entry) continue;
    const host::TableItem* row = h.tableManagers().find("AdventureTableManager", entry->adventureid());
    if (!row || row->adventuretype() != *id) continue;
    switch (row->adventuretype()) {
      case 4: {
        // The server's clock is compared with the row's window, and both ends count as open.
        const std::int64_t now = h.gamePrecedure().getServerTime();
        return now >= row->begintime() && now <= row->endtime();
      }
      case 6: {
        // A missing or unreadable setting keeps the boss closed instead of treating the level as
        // 0.
        auto open = fl::toNumber(h.settings().getSetting("WorldBossOpenLevel"));
        return open && data.getUserBasicInfo().level() >= *open;
      }
      case 5:
        return data.getBattleArraySize() >= 5;
      default:
        return true;
    }
  }
  return false;
}

bool JumpPage::hasLeagua() const {
  // The alliance module answers for membership; without it the player is in none.
  auto v = layer_.callHook("HasLeagua");
  return v && v->truthy();
}

// True when an enabled slot is free, meaning it has no record or its disciple is 0. With no
// enabled slots the loop finds nothing and the answer is false.
bool JumpPage::hasTeamPosition() const {
  host::ServerDateManager& data = layer_.host().serverData();
  for (int i = 0; i < data.getBattleEnableSize(); ++i) {
    const host::UserBattleInfo* slot = data.getUserBattleInfo(i);
    if (!slot || slot->discipleid() == 0) return true;
  }
  return false;
}

// Stores the number as text, adding the variable the first time and overwriting it later. Without
// a number the key keeps its earlier value, and the jump still goes on.
void JumpPage::writeKey(const std::string& key, std::optional<double> id) {
  if (!id) {
    layer_.log("jumpPage: no number for " + key);
    return;
  }
  host::BlackBoard& board = layer_.host().board();
  const std::string text = fl::numberToText(*id);
  if (board.hasVarible(key))
    board.setVarible(key, text);
  else
    board.addVarible(key, text);
}

void JumpPage::askAllianceBuildings() {
  // Both the opcode and the message are looked up by name at run time, so this code builds without
  // the alliance's headers. If either is absent, the request is logged and not sent.
  auto opcode = fl::msg::enumNumber("OP_League_pb.OPCODE_GET_LEAGUABUILDING_C");
  if (!opcode) {
    layer_.log("jumpPage: the alliance building request is not built");
    return;
  }
  // By name: the alliance's messages are another folder's.
  auto request = fl::msg::make("LeagueStruct_pb.OPGetLeaguaBuilding");
  if (!request) {
    layer_.log("Global_OnSendPacket: no message for opcode " + std::to_string(*opcode) + "; not sent");
    return;
  }
  fl::msg::setInt(*request, "version", 1);
  fl::pages::send(layer_, *opcode, *request, true);
}

bool JumpPage::jumpPage(const std::string& pagename, std::optional<double> id, std::optional<double> type,
                        const std::optional<std::string>& logicCond,
                        const std::optional<std::string>& taskJumpFailedStr) {
  host::Host& h = layer_.host();
  if (logicCond) {
    auto it = JumpCondition.find(*logicCond);
    // A name that is not in the map blocks nothing: the jump proceeds as if no condition had been
    // given.
    if (it != JumpCondition.end() && !it->second(id)) {
      // The caller's own text wins unless it is empty or "none"; then a general message is used,
      // with a separate one for the alliance battle page.
      if (taskJumpFailedStr && !taskJumpFailedStr->empty() && *taskJumpFailedStr != "none")
        h.messageBox().Msg_Box(h.language().getString(*taskJumpFailedStr));
      else
        h.messageBox().Msg_Box(h.language().getString(pagename == "LianMengBattlePage" ? "@PleaseFirstJoinOneTeam"
                                                                                       : "@CannotJumpPage"));
      return false;
    }
  }

  // The number must be on the board before a page message is posted, because the target takes it
  // from there when it is entered or refreshed.
  host::BlackBoard& board = h.board();
  // The targets that take their board key on a refresh as well as on entry:
  // a change to one while it is the page shown does not enter it again.
  const bool refreshShown = (pagename == "TaskSystemPage" || pagename == "EnergyCorePage") &&
                            h.mainFrame().getCurShowPageName() == pagename;
  // Stays nil when there is no number. The targets using setField then have their field
  // overwritten with nil, unlike those using writeKey, which keep the old value.
  host::Value idValue;
  if (id) idValue = host::Value(*id);
  if (pagename == "AdventurePage") {
    board.setField("ToAdventruePageType", idValue);
  } else if (pagename == "DisciplePage") {
    board.setField("DisciplePageTab", idValue);
  } else if (pagename == "ArenaPage") {
    writeKey("ArenaPageTab", id);
  } else if (pagename == "BuyPropsPage") {
    writeKey("BuyPropsPageTab", id);
  } else if (pagename == "EquipPage") {
    writeKey("SellEquip", id);
  } else if (pagename == "PackagePage") {
    writeKey("PackagePageTab", id);
  } else if (pagename == "TeamPage") {
    // A negative slot counts from the end of the enabled slots.
    std::optional<double> slot = id;
    // With 6 enabled slots, -2 gives 6 + 2 - 2 = 6, the last enabled slot, and -1 gives 7.
    if (slot && *slot < 0) slot = h.serverData().getBattleEnableSize() + 2 + *slot;
    board.setField("TeamShowIndex", slot ? host::Value(*slot) : host::Value{});
  } else if (pagename == "TaskSystemPage") {
    // Pages stacked above the main page are asked to close before the change to the task page is
    // posted further down.
    fl::pages::postPopPage(layer_, "popAllPage");
    writeKey("TaskSystemPageTab", id);
  } else if (pagename == "EnergyCorePage") {
    writeKey("ToEnergyCorePageType", id);
  } else if (pagename == "LianMengBattlePage") {
    // The jump type plays no part here, and the result is true even if the hook is missing; the
    // log is then the only sign.
    if (!layer_.callHook("GoToLianMengBattlePage")) layer_.log("jumpPage: GoToLianMengBattlePage is not built");
    return true;
  } else if (pagename == "LianMengTotem") {
    if (!layer_.callHook("LianMeng_gotoTotem")) layer_.log("jumpPage: LianMeng_gotoTotem is not built");
    return true;
  } else if (pagename == "LianMengBuildingPage") {
    fl::pages::changePageNow(layer_, "LianMengPage");
    askAllianceBuildings();
    return true;
  }

  // A jump without a type matches neither branch, since an empty optional equals no number. It
  // opens no page but still returns true, with the board key already written.
  if (type == 0) {
    fl::pages::postChangePage(layer_, pagename, true);
    if (refreshShown) fl::pages::postRefreshPage(layer_, pagename);
  } else if (type == 1)
    fl::pages::postPushPage(layer_, pagename);
  return true;
}

}  // namespace tasks
