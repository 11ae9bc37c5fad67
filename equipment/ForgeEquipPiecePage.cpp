/*
 * Runs the forge from the map in the slot to the result. The constructor wires the server answer,
 * the buttons and the life cycle; refresh works out costs and target for the slot's map and leaves
 * its findings in state, which the presses and the answer handler then rely on. A forge press
 * sends the map's id if the last redraw found enough pieces, and an answer of success or failure
 * empties the slot and redraws. The slot id is kept outside state, so the reset at the start of
 * refresh does not lose it.
 */
#include "equipment/ForgeEquipPiecePage.h"

#include "GameMessages.pb.h"
#include "OP_pb.pb.h"
#include "equipment/EquipMapPieceExchangePage.h"
#include "framework/common/Common.h"
#include "framework/common/DropManager.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/GoodsShowSinglePage.h"
#include "framework/pages/MessageBoxPopupPage.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/Requests.h"
#include "framework/runtime/TableManagerForLua.h"
#include "host/ServerDateManager.h"
#include "host/TableRows.h"

namespace fl::equip {

namespace {

namespace pb = ForgeEquipPiece_pb;
constexpr host::Color3B kGreen{0, 255, 0};
constexpr host::Color3B kRed{255, 0, 0};

}  // namespace

ForgeEquipPiecePage::ForgeEquipPiecePage(FeatureLayer& layer) : layer_(layer) {
  answers_
      .on<pb::OPForgeEquipPieceRet>(OP_pb::OPCODE_FORGE_EQUIPRET_S,
                                    [this](host::PageContainer& c, const pb::OPForgeEquipPieceRet& m) { onForgeAnswer(c, m); })
      // A forge, and a failed one too, spends the pieces and may give the
      // piece of equipment: stored once, whichever page stands.
      .records([this](const pb::OPForgeEquipPieceRet& m) {
        // Status 1 is a success and 2 a failed forge, the same two that empty the slot in
        // onForgeAnswer. The other statuses store nothing.
        if (m.status() == 1 || m.status() == 2) applyStacks(m);
      });
  presses_
      .on("onDZAdd1",
          [this](host::PageContainer& c) {
            // From here on the page listens for page changes. The message handler redraws on the
            // first one it gets, which brings in a newly picked map, and then stops listening.
            c.registerMessage(host::MSG_MAINFRAME_CHANGEPAGE);
            pages::postChangePage(layer_, "ForgeEquipToolsPicPage");
          })
      .on("onDZAdd2",
          [this] {
            // Both values come from the last refresh, so without a single readable target the
            // press does nothing.
            if (state.mCanShowEquip && state.mShowEquipId != 0)
              layer_.host().equipHandInfo().showEquipPage(state.mShowEquipId, true);
          })
      .on("onDZ", [this] { onForgeEquip(); })
      .on("onDZHelp",
          [this] {
            if (Common* common = layer_.module<Common>()) common->showHelpPage("ForgeEquipHelp.txt", "AdventurePage");
          })
      .on("onChipMerge",
          [this] {
            pages::postPushPage(layer_, EquipMapPieceExchangePage::kName);
          });
  pages::defineCreationHook(layer_, answers_, "OnCreat_ForgeEquipPiecePage",
                            presses_.routed(lifeCycle()));
  layer_.host().registerScriptPage(EquipMapPieceExchangePage::kName);
}

// Works on the decimal text, so the length of the id does not matter: 5004 and 50041234567 both
// match, while -5004001 fails on its sign.
bool ForgeEquipPiecePage::isForgeMap(long long itemId) {
  const std::string digits = std::to_string(itemId);
  // rfind with position 0 can match at the start of the text and nowhere else, so 15004 is no
  // forge map.
  for (const char* prefix : {"5004", "5005", "5006"})
    if (digits.rfind(prefix, 0) == 0) return true;
  return false;
}

// Lets onForgeEquip tell a player who owns a map but chose none from one who has none to choose.
// If the tables or the counts are unavailable, the answer is false.
bool ForgeEquipPiecePage::hasDuanzaoMap() {
  auto* tables = layer_.module<TableManagerForLua>();
  Common* common = layer_.module<Common>();
  if (!tables || !common) return false;
  const auto& tools = tables->ToolsList();
  for (auto it = tools.rbegin(); it != tools.rend(); ++it) {
    auto id = toInteger<int>(it->itemID);
    if (id && isForgeMap(*id) && common->getToolsCount(*id) > 0) return true;
  }
  return false;
}

// --- page events

fl::LifeCycle ForgeEquipPiecePage::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) {
        resetData();
        refresh(c);
      })
      .execute([this](host::PageContainer& c) {
        const int second = layer_.host().deviceClock().now().second;
        // Second 0 after 59 is not greater, so it draws nothing. Second 1 is due whatever came
        // before, which brings the stored second down from 59 so that the comparison works again
        // in the new minute.
        if (redrawDue(second, state.mLastSec)) {
          refresh(c);
          // Must follow refresh, whose reset puts mLastSec back to 0. Stored before it, second 20
          // would be compared with 0 on the next call and the page would redraw on every execute.
          state.mLastSec = second;
        }
      })
      .exit([this](host::PageContainer& c) {
        layer_.log("ForgeEquipPiecePage.onExit");
        // The slot button's registration would otherwise outlive the page.
        c.removeMessage(host::MSG_MAINFRAME_CHANGEPAGE);
      })
      .unload([this] { layer_.log("ForgeEquipPiecePage.onUnLoad"); })
      .message([this](host::PageContainer& c) {
        const host::GameMessage* m = c.getMessage();
        if (!m || m->getTypeId() != host::MSG_MAINFRAME_CHANGEPAGE) return;
        // One registration serves one redraw; the slot button registers again on its next press.
        c.removeMessage(host::MSG_MAINFRAME_CHANGEPAGE);
        refresh(c);
      });
}

// --- drawing

void ForgeEquipPiecePage::refresh(host::PageContainer& c) {
  // Nothing of the previous map may survive. If the new map has no fragment entry, mCanPiece stays
  // false and a forge press ends in the missing-pieces popup.
  resetData();
  Common* common = layer_.module<Common>();
  // Indexed by cost position. The first cost counts towards mCanPiece but has no amount label; the
  // second and third feed the two labels at the end.
  std::array<std::int64_t, 3> need{};
  std::array<host::Color3B, 3> colour{kGreen, kGreen, kGreen};
  const int map = ForgeEquipPiecePageCurrSelToolId;
  bool targetShown = false;
  if (map != 0) {
    pages::setVisible(layer_, c, "mEQpic1", true);
    if (const host::TableItem* tool = layer_.host().tableManagers().find("ToolTableManager", map))
      pages::setSprite(layer_, c, "mEQpic1", tool->iconpic());
    pages::setVisible(layer_, c, "mDuanzaoTa", false);
    if (auto entry = layer_.host().equipFragments().getItemByID(map)) {
      state.mCanPiece = true;
      const auto consume = getResTable(entry->pieceConsume);
      // Only the first three costs have a place; a missing or malformed one needs nothing.
      for (std::size_t i = 0; i < consume.size() && i < need.size(); ++i) {
        if (!consume[i]) continue;
        auto type = toInteger<int>(std::string_view(consume[i]->type));
        auto item = toInteger<int>(std::string_view(consume[i]->itemId));
        auto count = toInteger<std::int64_t>(std::string_view(consume[i]->count));
        if (!type || !item || !count) {
          layer_.log("ForgeEquipPiecePage: cost " + std::to_string(i + 1) + " of map " + std::to_string(map) +
                     " is no number; it needs nothing");
          continue;
        }
        auto res = layer_.host().resources().getResInfoByTypeAndId(*type, *item, *count);
        // The count from the item lookup wins when it has one; otherwise the number parsed from
        // the cost string stands.
        need[i] = res && res->has_count() ? res->count() : *count;
        // Without the Common module the owned count is 0, so a positive cost blocks the forge. One
        // cost that is not covered is enough: needing 5 with 4 owned clears mCanPiece.
        if (need[i] > (common ? common->getToolsCount(*item) : 0)) {
          state.mCanPiece = false;
          colour[i] = kRed;
        }
      }
      const auto target = getResTable(entry->pieceTarget);
      // Two or more targets, or one that could not be parsed, count as no target.
      if (target.size() == 1 && target[0]) {
        auto type = toInteger<int>(std::string_view(target[0]->type));
        auto item = toInteger<int>(std::string_view(target[0]->itemId));
        auto count = toInteger<std::int64_t>(std::string_view(target[0]->count));
        // The target, its id and the flag are set together once all three numbers are read, so a
        // true mCanShowEquip means that the other two describe the same piece.
        if (type && item && count) {
          auto res = layer_.host().resources().getResInfoByTypeAndId(*type, *item, *count);
          pages::setSprite(layer_, c, "mEQpic2", res ? res->icon() : std::string{});
          pages::setLabel(layer_, c, "mName", res ? res->name() : std::string{});
          state.mPieceTarget = target[0];
          state.mShowEquipId = *item;
          state.mCanShowEquip = true;
          targetShown = true;
        }
      }
    }
    pages::setEnabled(layer_, c, "mDZ", true);
  } else {
    pages::setVisible(layer_, c, "mEQpic1", false);
    pages::setVisible(layer_, c, "mDuanzaoTa", true);
  }
  // Without one known target the slot shows the lock, not the last map's target.
  if (!targetShown) {
    pages::setLabel(layer_, c, "mName", "");
    pages::setSprite(layer_, c, "mEQpic2", kLockPicture);
  }
  // The labels pair kPieceA with the second cost and kPieceB with the third by position, so the
  // fragment entry must list its costs in that order for amounts and colours to match.
  const std::int64_t ownedA = common ? common->getToolsCount(kPieceA) : 0;
  const std::int64_t ownedB = common ? common->getToolsCount(kPieceB) : 0;
  pages::setLabel(layer_, c, "mSuipianAnum1", std::to_string(ownedA) + " / " + std::to_string(need[1]));
  pages::setLabel(layer_, c, "mSuipianAnum2", std::to_string(ownedB) + " / " + std::to_string(need[2]));
  if (host::Label* l = c.getVarLabelBMFont("mSuipianAnum1")) l->setColor(colour[1]);
  if (host::Label* l = c.getVarLabelBMFont("mSuipianAnum2")) l->setColor(colour[2]);
}

// --- presses

void ForgeEquipPiecePage::popupText(const std::string& key) {
  pages::open<MessageBoxPopupPage>(layer_, {"@ShowMsgBoxTitle", pages::str(layer_, key), "@Confirm", {}});
}

void ForgeEquipPiecePage::onForgeEquip() {
  if (ForgeEquipPiecePageCurrSelToolId == 0) {
    if (hasDuanzaoMap()) {
      layer_.host().messageBox().Msg_Box_Lan("@DuanzaoT3");
    } else {
      popupText("@GoToGetDuanZaoMap");
    }
    return;
  }
  // This is as recent as the last redraw. The server may still answer with status 4, which has its
  // own message.
  if (!state.mCanPiece) {
    popupText("@GoToGetDuanZaoPiece");
    return;
  }
  pages::ask<pb::OPForgeEquipPiece>(layer_, answers_, OP_pb::OPCODE_FORGE_EQUIPRET_S, OP_pb::OPCODE_FORGE_EQUIP_C, true,
                                     [this](pb::OPForgeEquipPiece& m) { m.set_euipitem(ForgeEquipPiecePageCurrSelToolId); });
}

// --- answers

void ForgeEquipPiecePage::applyStacks(const pb::OPForgeEquipPieceRet& m) {
  // Called by the records hook of the answer, so onForgeAnswer stores nothing itself.
  DropManager* drops = layer_.module<DropManager>();
  if (!drops) return;
  if (m.has_equipsinfo()) drops->gotEquipment(m.equipsinfo());
  for (const auto& tool : m.toolsinfo()) drops->gotTool(tool);
}

void ForgeEquipPiecePage::onForgeAnswer(host::PageContainer& c, const pb::OPForgeEquipPieceRet& m) {
  switch (m.status()) {
    // The preview is opened first because the reset below drops mPieceTarget and mShowEquipId.
    case 1: {
      // The preview needs the one target the redraw knew; without it the slot still empties.
      if (state.mCanShowEquip && state.mPieceTarget) {
        auto type = toInteger<int>(std::string_view(state.mPieceTarget->type));
        auto count = toInteger<std::int64_t>(std::string_view(state.mPieceTarget->count));
        if (type && count) {
          pages::open<GoodsShowSinglePage>(layer_, {*type, state.mShowEquipId, *count, 0, "@PackPreviewPageMsg"});
        }
      } else {
        layer_.log("ForgeEquipPiecePage: forged without one known target; no preview");
      }
      // The slot must be emptied before refresh, or the redraw would show the used map again.
      ForgeEquipPiecePageCurrSelToolId = 0;
      resetData();
      refresh(c);
      break;
    }
    case 2:
      ForgeEquipPiecePageCurrSelToolId = 0;
      resetData();
      refresh(c);
      layer_.host().messageBox().Msg_Box_Lan("@ForgeEquipPieceFail");
      break;
    // Statuses 3, 4 and 0 leave the slot and state as they are, so the same map can be tried
    // again.
    case 3: layer_.host().messageBox().Msg_Box_Lan("@ForgeEquipClose"); break;
    case 4: layer_.host().messageBox().Msg_Box_Lan("@ForgeEquipToolsNotEnough"); break;
    case 0: layer_.host().messageBox().Msg_Box_Lan("@ExceptionFound"); break;
    default: break;
  }
}

}  // namespace fl::equip
