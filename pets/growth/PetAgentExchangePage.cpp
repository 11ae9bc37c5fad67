/*
 * Runs a page where the player trades one tool for another at rates read from a table file.
 * Entering the page loads the table into config_ and builds a list with one cell per row. Pressing
 * a row's button opens the count picker, whose result comes back over the blackboard; onPicked
 * checks it and sends the request. The answer is handled twice: onExchanged shows the message,
 * while the records handler books the tools and redraws the list.
 */
#include "pets/growth/PetAgentExchangePage.h"

#include <cmath>

#include "OP_pb.pb.h"
#include "PetToolsExchange_pb.pb.h"
#include "framework/common/Common.h"
#include "framework/common/DropManager.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/BuyCountPage.h"
#include "framework/pages/PageKit.h"
#include "host/ServerDateManager.h"
#include "host/TableRows.h"
#include "pets/growth/PetSkillEvolution.h"

namespace pets {

namespace fp = fl::pages;

namespace {
constexpr int kToolType = 60;
constexpr int kToolDetailType = 61001;
constexpr int kPickerStep = 10;
constexpr const char* kList = "mChangeContent";

// Indexed by the answer's status minus 2: status 2 takes the first text and status 6 the fifth.
// The range test in onExchanged has to change together with this list.
const char* const kRefusals[] = {"@ExchangeToolsError", "@BUYVipNotEnough", "@TheToolsNotExchange",
                                 "@TheNeedToolNotExchange", "@BattlePeakError103"};
}  // namespace

PetAgentExchangePage::PetAgentExchangePage(fl::FeatureLayer& layer) : layer_(layer) {
  // onExchange opens this picker, so it is asked for before the page is built.
  layer_.require(fl::BuyCountPage::kName);
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::create(layer_, kName, std::move(o));
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); });
  page_->answers()
      .on<PetToolsExchange_pb::OPPetToolsExchangeRet>(
          OP_pb::OPCODE_PET_TOOLS_EXCHANGE_S,
          [this](const PetToolsExchange_pb::OPPetToolsExchangeRet& m) { onExchanged(m); })
      // The tools an exchange leaves are the player's once, whichever visit asked.
      .records([this](const PetToolsExchange_pb::OPPetToolsExchangeRet& m) {
        if (m.status() != 1) return;
        if (auto* drops = layer_.module<fl::DropManager>())
          for (const auto& tool : m.toolinfo()) drops->gotTool(tool);
        // Comes after gotTool so that the redrawn cells count the new tools. container_ is set
        // between enter and exit, so an answer that arrives after the page has closed books the
        // tools without drawing.
        if (container_) rebuild();
      });
  page_->presses()
      .confirm("onConfirm", [this] { onConfirm(); })
      .row(kList, "onMAECButton",
           [this](host::PageContainer& cell) {
             if (auto index = rowOf(cell)) onExchange(*index);
           })
      .row(kList, "MAECFaceTarget", [this](host::PageContainer& cell) { showTool(cell, true); })
      .row(kList, "onMAECFace1", [this](host::PageContainer& cell) { showTool(cell, false); });
}

std::optional<double> PetAgentExchangePage::price(const PetExchangeRow& row) {
  // A rate of 0 or less (or none) is a broken row, never a free or endless exchange.
  if (!(row.proportion > 0) || !(row.exchangeCount > 0) || !std::isfinite(row.proportion) ||
      !std::isfinite(row.exchangeCount))
    return std::nullopt;
  // The price is the number of tools taken per tool obtained: a proportion of 10 and an
  // exchangeCount of 4 give 2.5. A NaN already fails the comparisons above, and infinity is
  // stopped by isfinite.
  return row.proportion / row.exchangeCount;
}

// The largest count the owned tools pay for, rounded down: 24 tools at a price of 2.5 give 9.6, so
// 9. A row without a price, or a player without the tool, gives 0.
std::int64_t PetAgentExchangePage::maxCount(const PetExchangeRow& row, std::int64_t owned) {
  auto p = price(row);
  if (!p || owned <= 0) return 0;
  // The picker's count goes to the wire as int32.
  return fl::toIntegerClamped<std::int32_t>(std::floor(static_cast<double>(owned) / *p), 0);
}

bool PetAgentExchangePage::affordable(const PetExchangeRow& row, std::int64_t count, std::int64_t owned) {
  auto p = price(row);
  // Uses the picker's own total, so the check follows the same arithmetic as BuyCountPage. A row
  // without a price is not affordable at any count.
  return p && fl::BuyCountPage::total(static_cast<double>(count), *p) <= static_cast<double>(owned);
}

std::int64_t PetAgentExchangePage::owned(int itemId) {
  fl::Common* common = layer_.module<fl::Common>();
  // Item id 0 stands for an unreadable or empty table cell and counts as none owned.
  return common && itemId ? common->getToolsCount(itemId) : 0;
}

void PetAgentExchangePage::readTable() {
  // Cleared before the file is looked up, so a missing table leaves an empty list and not the rows
  // of the previous file.
  config_.clear();
  const host::TableReader* t = layer_.host().tables().getTableReader(data_.curFileName);
  if (!t) {
    layer_.log("PetAgentExchangePage: no table " + data_.curFileName + "; nothing to exchange");
    return;
  }
  // An unreadable cell becomes 0. In the two rate columns this makes price refuse the row, so it
  // is listed but cannot be exchanged.
  auto number = [t](int row, int col) { return fl::toNumber(t->getData(row, col)).value_or(0); };
  for (int row = 1; row < t->getLineCount(); ++row) {
    PetExchangeRow r;
    r.curToolId = fl::toInteger<int>(number(row, 0)).value_or(0);
    r.needExToolId = fl::toInteger<int>(number(row, 1)).value_or(0);
    r.proportion = number(row, 2);
    r.exchangeCount = number(row, 3);
    // Bad rows are kept as well, so config_[i] is always line i + 1 of the table; the log text in
    // onExchange relies on that.
    config_.push_back(r);
  }
}

void PetAgentExchangePage::onEnter(host::PageContainer& c) {
  container_ = &c;
  if (c.getVarNode("mRepLaceMem")) fp::setLabel(layer_, c, "mRepLaceMem", fp::str(layer_, "@ExchangeTool"));
  fp::setVisible(layer_, c, "mDescButton", false);
  fp::setVisible(layer_, c, "mFuncLable", false);
  // The table is read again on a first entry or when another file name has been set; otherwise
  // config_ from the last visit is used.
  if (data_.firstEnter || data_.curFileName != preFileName_) {
    readTable();
    preFileName_ = data_.curFileName;
    data_.firstEnter = false;
  }
  // The list must exist before rebuild, which returns early without one.
  list_.make(layer_, c, kList, 6, 6);
  rebuild();
}

void PetAgentExchangePage::onExit(host::PageContainer&) {
  list_.destroy();
  // Marks the page as closed for the records handler, which may still be called later.
  container_ = nullptr;
}

void PetAgentExchangePage::rebuild() {
  list_.clear();
  if (!list_.exists()) return;
  std::vector<std::int64_t> ids;
  // Row ids count from 1, as the table's data rows do.
  for (std::size_t i = 0; i < config_.size(); ++i) ids.push_back(static_cast<std::int64_t>(i) + 1);
  list_.buildIds(layer_, "pet list", ids, kCellLayout,
                 guard_.wrap(page_->presses().rows(kList, [this](const std::string& ev, host::PageContainer& cell) {
                   // Other events of a cell draw nothing; a cell is filled in when the list asks
                   // for its refresh.
                   if (ev != "luaRefreshItemView") return;
                   if (auto index = rowOf(cell)) drawRow(cell, config_[*index]);
                 })));
}

// Turns the id shown by a cell into an index, so id 3 becomes 2. The test for less than 1 comes
// before the cast, because a negative id would turn into a huge unsigned number.
std::optional<std::size_t> PetAgentExchangePage::rowOf(const host::PageContainer& cell) const {
  auto id = fl::pages::shownId(cell);
  if (!id || *id < 1 || static_cast<std::size_t>(*id) > config_.size()) return std::nullopt;
  return static_cast<std::size_t>(*id - 1);
}

// The tool the row gives (obtained) or the one it takes.
void PetAgentExchangePage::showTool(host::PageContainer& cell, bool obtained) {
  auto index = rowOf(cell);
  if (!index) return;
  const PetExchangeRow& row = config_[*index];
  const int item = obtained ? row.curToolId : row.needExToolId;
  if (item == 0) return;
  if (fl::Common* common = layer_.module<fl::Common>()) common->showResInfo(kToolType, item);
}

void PetAgentExchangePage::drawRow(host::PageContainer& cell, const PetExchangeRow& row) {
  // A cell has room for three tools to give, and an exchange takes one kind, so places 2 and 3 are
  // hidden.
  for (const char* suffix : {"2", "3"})
    for (const char* base : {"mMAECEqNameNum", "mMAECNum", "mMAECIcoPic", "mMAECFace"})
      fp::setVisible(layer_, cell, std::string(base) + suffix, false);
  const std::int64_t given = owned(row.needExToolId), obtained = owned(row.curToolId);
  const host::TableManagers& tables = layer_.host().tableManagers();
  const host::TableItem* givenTool = tables.find("ToolTableManager", row.needExToolId);
  const host::TableItem* gotTool = tables.find("ToolTableManager", row.curToolId);
  fp::setLabel(layer_, cell, "mMAECEqNameNum1", givenTool ? givenTool->name() : "");
  fp::setSprite(layer_, cell, "mMAECIcoPic1", givenTool ? givenTool->iconpic() : "");
  // Shows owned against needed: 24 owned at a proportion of 10 reads "(24/10)".
  fp::setLabel(layer_, cell, "mMAECNum1",
               "(" + std::to_string(given) + "/" + fl::numberToText(row.proportion) + ")");
  fp::setLabel(layer_, cell, "mMAECEqNameNumTarget", gotTool ? gotTool->name() : "");
  fp::setSprite(layer_, cell, "mMAECIcoPicTarget", gotTool ? gotTool->iconpic() : "");
  fp::setLabel(layer_, cell, "mMAECNumTarget", "(" + std::to_string(obtained) + ")");
  // Picks the frame quality: 0 for an unknown item, a fixed 4 when the resource's main type is the
  // tool type, and otherwise the resource's own quality.
  auto quality = [this](int item) {
    auto res = layer_.host().resources().getResInfoByTypeAndId(kToolDetailType, item, 100);
    if (!res) return 0;
    if (layer_.host().resources().getResMainType(res->type()) == kToolType) return 4;
    return res->quality();
  };
  fl::Common* common = layer_.module<fl::Common>();
  if (common) {
    if (host::MenuItemImage* face = cell.getVarMenuItemImage("mMAECFace1"))
      common->setFrameQuality(face, host::Value(static_cast<double>(quality(row.needExToolId))));
    if (host::MenuItemImage* face = cell.getVarMenuItemImage("mMAECFaceTarget"))
      face->setNormalImage(
          layer_.host().frames().getFrameNormalSpirte(quality(row.curToolId)));
  }
  if (cell.getVarNode("mMAECExChangeNum"))
    fp::setLabel(layer_, cell, "mMAECExChangeNum",
                 fp::langString(layer_, "@PersonalLimitCount", {host::Value(fp::str(layer_, "@NoLimit"))}));
}

void PetAgentExchangePage::onExchange(std::size_t index) {
  // The picker's callback does not say which row it was opened for, so the index is remembered
  // here for onPicked.
  pressed_ = index;
  const PetExchangeRow& row = config_[index];
  auto p = price(row);
  if (!p) {
    layer_.log("PetAgentExchangePage: row " + std::to_string(index + 1) + " of " + preFileName_ +
               " has no usable rate; it cannot be exchanged");
    return;
  }
  // A max of 0 ends with a message before the picker opens, so the picker gets an upper limit of
  // at least 1.
  const std::int64_t max = maxCount(row, owned(row.needExToolId));
  host::MessageBoxPage& box = layer_.host().messageBox();
  if (max == 0) return box.Msg_Box_Lan("@BattlePeakError103");
  fl::BuyCountPage* picker = layer_.module<fl::BuyCountPage>();
  if (!picker) return;
  // The number passed to the callback is ignored; onPicked reads the count from the blackboard
  // under kCountKey.
  picker->popup(host::Value(*p), host::Value(static_cast<double>(max)),
                guard_.wrap([this](double) { onPicked(); }), fp::str(layer_, "@ExchangeTools"),
                fp::str(layer_, "@Not Enough Gold"), host::Value(0.0), host::Value(static_cast<double>(kPickerStep)),
                fp::str(layer_, "@NeedExchangeToolCount"), false, host::Value(row.exchangeCount));
  picker->isShowMaxNumTip(true, "@BattlePeakError103");
}

void PetAgentExchangePage::onPicked() {
  host::BlackBoard& board = layer_.host().board();
  // Checked again because config_ may have been reloaded with fewer rows since the press.
  if (pressed_ >= config_.size()) return;
  const PetExchangeRow& row = config_[pressed_];
  const auto count =
      board.hasVarible(kCountKey) ? fl::toInteger<std::int32_t>(board.getVarible(kCountKey)) : std::optional<std::int32_t>{};
  // A missing entry and a text that is no int32 both end here.
  if (!count) {
    layer_.log("PetAgentExchangePage: the picked count is no whole number; nothing is sent");
    return;
  }
  if (*count <= 0) return;
  // The whole cost, a part tool rounded up, must be owned; not the count obtained.
  if (!affordable(row, *count, owned(row.needExToolId))) {
    layer_.host().messageBox().Msg_Box_Lan("@BattlePeakError103");
    return;
  }
  // Built from the current row: the tool to give goes in as the consumed item and the one to
  // obtain as the exchanged item. No tools are deducted here; the counts change through the
  // answer.
  fp::ask<PetToolsExchange_pb::OPPetToolsExchange>(layer_, page_->answers(), OP_pb::OPCODE_PET_TOOLS_EXCHANGE_S,
                                                   OP_pb::OPCODE_PET_TOOLS_EXCHANGE_C, true,
                                                   [&](PetToolsExchange_pb::OPPetToolsExchange& m) {
                                                     m.set_consumeitemid(row.needExToolId);
                                                     m.set_exchangeitemid(row.curToolId);
                                                     m.set_count(*count);
                                                   });
  // Removes the count once it has been used, so a later pick cannot read it by mistake.
  board.delVarible(kCountKey);
}

// Shows the message alone, since the records handler takes care of the tools. A status outside 1
// to 6 shows nothing.
void PetAgentExchangePage::onExchanged(const PetToolsExchange_pb::OPPetToolsExchangeRet& m) {
  if (m.status() >= 2 && m.status() <= 6) {
    layer_.host().messageBox().Msg_Box_Lan(kRefusals[m.status() - 2]);
    return;
  }
  if (m.status() == 1) layer_.host().messageBox().Msg_Box_Lan("@SuccessedAcquiredMoney");
}

void PetAgentExchangePage::onConfirm() {
  // The panel that opened the page (its name is on the board) keeps its
  // choice; the other's was abandoned and must not come back. Without the
  // name both keep theirs.
  host::BlackBoard& board = layer_.host().board();
  const std::string opener = board.hasVarible("ExchangePrePage") ? board.getVarible("ExchangePrePage") : std::string();
  const bool known = opener == PetSkillEvolution::kName || opener == "PetAwakePage";
  // If the skill panel opened the page, its flag alone is set; if the awake page did, the block
  // below sets the other one. An unknown or missing opener sets both.
  if (!known || opener == PetSkillEvolution::kName)
    if (auto* skill = layer_.module<PetSkillEvolution>()) skill->data.confirmExit = true;
  // The cast gives null if the module does not implement PetAwakeInfoOwner, and the flag is then
  // skipped.
  if (!known || opener == "PetAwakePage")
    if (auto* awake = dynamic_cast<PetAwakeInfoOwner*>(layer_.require("PetAwakePage")))
      awake->petAwakeInfo().confirmExit = true;
  // The flags are set before the page change, so they are in place by the time the next page
  // opens.
  fl::pages::changePageNow(layer_, "AdventurePage");
}

}  // namespace pets
