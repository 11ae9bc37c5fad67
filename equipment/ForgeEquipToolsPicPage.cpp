/*
 * Lists the forge maps the player holds and hands the chosen one to the forge page. The rows, the
 * cells and the choice all speak in positions of the tools list: buildItem collects them, drawRow
 * stores one on its cell, and a tap makes that one the choice. onSure turns the position into an
 * item id, writes it into the slot of ForgeEquipPiecePage and leaves for AdventurePage. The drawn
 * cells are remembered as raw pointers so that a tap can repaint their marks.
 */
#include "equipment/ForgeEquipToolsPicPage.h"

#include <algorithm>

#include "equipment/ForgeEquipPiecePage.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/TableManagerForLua.h"
#include "host/ServerDateManager.h"
#include "host/TableRows.h"

namespace fl::equip {

namespace {

// The tools-list position a cell drew, kept on the cell.
constexpr const char* kDrawnPosition = "drawnPosition";

// The field holds a double, as drawRow writes it, and is turned back into an integer here.
std::optional<int> drawnPosition(const host::PageContainer& cell) {
  return toInteger<int>(cell.getField(kDrawnPosition));
}

}  // namespace

ForgeEquipToolsPicPage::ForgeEquipToolsPicPage(FeatureLayer& layer) : layer_(layer) {
  presses_.confirm("onSure", [this] { onSure(); })
      .row(kScrollView, "onDZAdd", [this](host::PageContainer& cell) { toggleRow(cell); });
  pages::defineCreationHook(layer_, "ForgeEquipToolsPicPage", "OnCreat_ForgeEquipToolsPicPage",
                            presses_.routed(lifeCycle()));
}

fl::LifeCycle ForgeEquipToolsPicPage::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) {
        Common* common = layer_.module<Common>();
        // Each visit starts without a choice, so confirming at once empties the forge slot even if
        // it held a map.
        mCurSellectedContent.reset();
        if (common) common->initScrollView(&c, kScrollView);
        buildItem(c);
      })
      .exit([this](host::PageContainer& c) {
        Common* common = layer_.module<Common>();
        // The cell pointers are dropped before the scroll view is taken down, so no mark can be
        // drawn through them afterwards.
        cells_.clear();
        rows.clear();
        if (common) {
          common->clearScrollView(&c);
          common->deleteScrollView(&c);
        }
      });
}

void ForgeEquipToolsPicPage::buildItem(host::PageContainer& c) {
  Common* common = layer_.module<Common>();
  auto* tables = layer_.module<TableManagerForLua>();
  // Cleared ahead of the module check, so an early return leaves neither old rows nor old cell
  // pointers behind.
  cells_.clear();
  rows.clear();
  if (!common || !tables) return;
  common->clearScrollView(&c);
  const auto& tools = tables->ToolsList();
  for (std::size_t i = 0; i < tools.size(); ++i) {
    auto id = toInteger<int>(tools[i].itemID);
    // The list entry at index 0 is stored as 1, the numbering that tables->tool is given later.
    if (id && ForgeEquipPiecePage::isForgeMap(*id) && common->getToolsCount(*id) > 0)
      rows.push_back(static_cast<int>(i + 1));
  }
  pages::setVisible(layer_, c, "mDZtuText", rows.empty());
  common->buildItems(&c, static_cast<int>(rows.size()), kRowLayout,
                     presses_.rows(kScrollView, [this](const std::string& event, host::PageContainer& cell) {
                       if (event == "luaRefreshItemView") drawRow(cell);
                     }));
}

// --- rows

void ForgeEquipToolsPicPage::toggleRow(host::PageContainer& cell) {
  // The row acts on the map it drew; a cell that drew none ignores the tap.
  const auto position = drawnPosition(cell);
  if (!position) return;
  if (mCurSellectedContent == position) {
    mCurSellectedContent.reset();
  } else {
    mCurSellectedContent = *position;
  }
  // All marks are redrawn, since the row chosen before has to lose its mark too.
  for (host::PageContainer* live : cells_) drawMark(*live);
}

void ForgeEquipToolsPicPage::drawMark(host::PageContainer& cell) {
  host::MenuItemImage* button = cell.getVarMenuItemImage("mDZAdd");
  if (!button) return;
  const auto position = drawnPosition(cell);
  // Without the test of position, two empty optionals would compare equal and a cell without a map
  // would be marked while nothing is chosen.
  if (position && mCurSellectedContent == position) {
    button->selected();
  } else {
    button->unselected();
  }
}

void ForgeEquipToolsPicPage::drawRow(host::PageContainer& cell) {
  // A cell can be drawn more than once, so its pointer is added just the first time.
  if (std::find(cells_.begin(), cells_.end(), &cell) == cells_.end()) cells_.push_back(&cell);
  const host::CCReViSvItemData* data = cell.getItemDate();
  auto* tables = layer_.module<TableManagerForLua>();
  Common* common = layer_.module<Common>();
  // Row numbers start at 1, so 0 stands for missing data and fails the range check below. With
  // rows {12, 40}, row 2 gives tools-list position 40.
  const int row = data ? data->mID : 0;
  const ToolItem* tool =
      tables && row >= 1 && row <= static_cast<int>(rows.size()) ? tables->tool(rows[static_cast<std::size_t>(row - 1)])
                                                                 : nullptr;
  auto id = tool ? toInteger<int>(tool->itemID) : std::nullopt;
  if (!tool || !id || !common) {
    // Otherwise a cell used again would keep the position of a map it no longer shows, and a tap
    // would choose that map.
    cell.setField(kDrawnPosition, {});
    return;
  }
  cell.setField(kDrawnPosition, host::Value(static_cast<double>(rows[static_cast<std::size_t>(row - 1)])));
  pages::setLabel(layer_, cell, "mEQName", tool->name);
  pages::setSprite(layer_, cell, "mHead1", tool->iconPic);
  const host::TableItem* typed = layer_.host().tableManagers().find("ToolTableManager", *id);
  common->setQualityColor(cell.getVarNode("mFrame1"),
                          typed ? host::Value(static_cast<double>(typed->quality())) : host::Value());
  const std::int64_t owned = common->getToolsCount(*id);
  pages::setLabel(layer_, cell, "mDZTuNum", std::to_string(owned));
  // A missing or non-positive width leaves the description without added line breaks.
  const int width = pages::settingNumber(layer_, "ForgeEquipToolsLineCount").value_or(0);
  pages::setLabel(layer_, cell, "mDZAText", width > 0 ? pages::autoReturn(layer_, tool->describe, width) : tool->describe);
  if (host::MenuItemImage* button = cell.getVarMenuItemImage("mDZAdd")) {
    button->unselected();
    button->setEnabled(owned > 0);
  }
  drawMark(cell);
}

void ForgeEquipToolsPicPage::onSure() {
  auto* forge = layer_.module<ForgeEquipPiecePage>();
  auto* tables = layer_.module<TableManagerForLua>();
  Common* common = layer_.module<Common>();
  if (forge) {
    if (!mCurSellectedContent) {
      layer_.host().messageBox().Msg_Box_Lan("@ForgeEquipNoSel");
      // Confirming without a choice is also the way to take a map out of the slot.
      forge->ForgeEquipPiecePageCurrSelToolId = 0;
    } else {
      const ToolItem* tool = tables ? tables->tool(*mCurSellectedContent) : nullptr;
      auto id = tool ? toInteger<int>(tool->itemID) : std::nullopt;
      // The count is read again because it may have dropped since the row was drawn. On failure
      // the slot keeps the map it had.
      if (!id || !common || common->getToolsCount(*id) <= 0) {
        layer_.host().messageBox().Msg_Box_Lan("@ForgeEquipNotEnough");
      } else {
        forge->ForgeEquipPiecePageCurrSelToolId = *id;
      }
    }
  }
  pages::postChangePage(layer_, "AdventurePage");
}

}  // namespace fl::equip
