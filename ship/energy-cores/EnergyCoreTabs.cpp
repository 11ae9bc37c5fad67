// The merge and list tabs of the energy core screen: core pieces merged into
// cores within the server's merge limits, and every owned core with its
// carrier, upgrade and info buttons.
#include <algorithm>

#include "ExploreEnergyCore_pb.pb.h"
#include "OP_pb.pb.h"
#include "framework/common/DropManager.h"
#include "framework/common/LuaCompat.h"
#include "framework/common/PlayerDataViews.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Packets.h"
#include "ship/energy-cores/EnergyCorePage.h"

namespace ship {

namespace pb = ExploreEnergyCore_pb;

namespace {
constexpr const char* kMergeRowLayout = "EnergyCoreChipContent.ccbi";
constexpr const char* kCoreRowLayout = "EnergyCoreContent.ccbi";
constexpr const char* kLongButton = "LongButton.ccbi";
// Tells a press what the row shows: a merge type on the merge tab, an owned core's id on the list
// tab. The row drawers set it, and clear it when they find nothing to show, so a press on such a
// row does nothing.
constexpr const char* kDrawn = "drawnCore";

// Row ids 1 to rows, as the player sees them from the top.
std::vector<int> idsFromTop(int rows) {
  std::vector<int> ids;
  for (int r = 1; r <= rows; ++r) ids.push_back(r);
  return ids;
}

std::optional<std::int64_t> drawnOf(const host::PageContainer& cell) { return fl::toInteger<std::int64_t>(cell.getField(kDrawn)); }
}  // namespace

// The merge-count text: the count capped at the limit over the limit, or the
// bare count for a type without a limit.
std::string mergeTimesText(int count, int limit) {
  // A count of 12 against a limit of 10 gives "10/10", and 3 gives "3/10". The no-limit value is
  // tested first, as it would otherwise be printed as a real limit.
  if (limit == EnergyCorePage::COUNT_FOR_NO_LIMIT) return std::to_string(count);
  return std::to_string(std::min(count, limit)) + "/" + std::to_string(limit);
}

// --- the rows' presses

void EnergyCorePage::declareTabPresses() {
  // The merge tab's rows and the list tab's share the content list; the tab
  // shown is the one whose rows it holds (a change of tab rebuilds it).
  const auto listedCore = [this](const host::PageContainer& cell) {
    // The false marks the number as an owned core's id; the merge tab passes true with a core
    // type. The view is fetched at the press, not kept from the drawing.
    const auto id = drawnOf(cell);
    return id ? core(*id, false) : std::nullopt;
  };
  // The rows of both tabs and the long button go through these presses, hence the handlers' own
  // checks of pageType_: the same number would be read as a type on one tab and as a core id on
  // the other.
  page_->presses()
      .row(kContent, "onSplit",
           [this](host::PageContainer& cell) {
             if (pageType_ != Merge) return;
             if (const auto type = drawnOf(cell)) onMerge(static_cast<int>(*type));
           })
      .row(kContent, "onUpgrade",
           [this, listedCore](host::PageContainer& cell) {
             if (pageType_ != List) return;
             const auto view = listedCore(cell);
             if (!view) return;
             if (view->level >= view->maxLevel) return msg("@EnergyCoreIsTopLevel");
             layer_.host().board().setVarible(kFromPageKey, kName);
             layer_.host().energyCoreServices().showEnergyCoreUpgradePage(view->id);
           })
      .row(kContent, "onShowFruitInfo",
           [this, listedCore](host::PageContainer& cell) {
             if (pageType_ == Merge) {
               if (const auto type = drawnOf(cell)) layer_.host().energyCoreServices().showEnergyCorePage(*type, true, false);
             } else if (pageType_ == List) {
               const auto view = listedCore(cell);
               if (!view) return;
               layer_.host().board().setVarible(kFromPageKey, kName);
               layer_.host().energyCoreServices().showEnergyCorePage(view->id, false, false);
             }
           })
      // The list tab's button below its rows.
      .row(kContent, "onFunciton", [this] { goExplore(); });
}

// --- merge tab

void EnergyCorePage::buildMergeList(host::PageContainer&) {
  const int rows = std::max(0, layer_.host().energyCoreServices().getCanMergeCount());
  contentList_.buildTopFirst(layer_.host(), idsFromTop(rows), kMergeRowLayout,
                             guard_.wrap(page_->presses().rows(kContent, [this](const std::string& event,
                                                                                host::PageContainer& cell) {
                               if (event == "luaRefreshItemView") drawMergeRow(cell);
                             })));
}

// Draws the attribute icons for both tabs; an attribute id of 0 means the core lacks that
// attribute, and its part is hidden. The first attribute's number is left to the callers, since a
// merge row shows the initial value and a list row the present one.
void EnergyCorePage::drawAttributes(host::PageContainer& cell, const host::EnergyCoreView& view) {
  fl::pages::setVisible(layer_, cell, "mNature", view.attrIds[0] != 0);
  if (view.attrIds[0] != 0) fl::pages::setSprite(layer_, cell, "mNature", view.attrIcons[0]);
  const bool second = view.attrIds[1] != 0;
  fl::pages::setVisible(layer_, cell, "mNatureNode2", second);
  if (second) {
    fl::pages::setLabel(layer_, cell, "mNatureNum2", std::to_string(view.getFightAttrValueById(view.attrIds[1])));
    fl::pages::setSprite(layer_, cell, "mNature2", view.attrIcons[1]);
  }
}

void EnergyCorePage::drawMergeRow(host::PageContainer& cell) {
  const host::CCReViSvItemData* row = cell.getItemDate();
  // Row ids start at 1 and the service's index at 0, so row 1 asks for index 0. A type of 0 stands
  // for no core and skips the lookup.
  const int type = row ? layer_.host().energyCoreServices().getCanMergeEnergyCoreIdByIndex(row->mID - 1) : 0;
  const auto view = type != 0 ? core(type, true) : std::nullopt;
  // Set before the early return: a cell that finds no core must drop a type left from an earlier
  // drawing, or onSplit would merge that one.
  cell.setField(kDrawn, view ? host::Value(type) : host::Value{});
  if (!view) {
    layer_.log("EnergyCorePage: no mergeable type at row " + std::to_string(row ? row->mID : 0));
    return;
  }
  fl::Common* common = layer_.module<fl::Common>();
  const std::int64_t pieces = common ? common->getToolsCount(CORE_PIECE_TOOL_ID) : 0;
  const auto counted = CoreMergeTimes.find(type);
  const int count = counted == CoreMergeTimes.end() ? 0 : counted->second;
  fl::pages::setLabel(layer_, cell, "mCoreName", view->name);
  fl::pages::setLabel(layer_, cell, "mCoreNum",
                      fl::pages::langString(layer_, "@MergeNeedPieces", {host::Value(static_cast<double>(pieces)), host::Value(view->mergeCost)}));
  fl::pages::setLabel(layer_, cell, "mMergeTimes", mergeTimesText(count, view->mergeLimit));
  fl::pages::setLabel(layer_, cell, "mNatureNum", view->attrIds[0] != 0 ? std::to_string(view->initAttrValues[0]) : "");
  addEffectForEnergyCore(layer_, cell, *view, "mCorePicNode", "mFruitPic", "mFace", 0.85f);
  fl::pages::setSprite(layer_, cell, "mEquipQuality", view->qualityImage);
  drawAttributes(cell, *view);
}

void EnergyCorePage::onMerge(int type) {
  const auto view = core(type, true);
  if (!view) return;
  fl::Common* common = layer_.module<fl::Common>();
  const std::int64_t pieces = common ? common->getToolsCount(CORE_PIECE_TOOL_ID) : 0;
  // With a cost of 50, 49 pieces are refused and 50 pass. Having no pieces is refused even at a
  // cost of 0, and a missing common module counts as no pieces.
  if (pieces <= 0 || pieces < view->mergeCost) return msg("@PieceNotEnough");
  const auto counted = CoreMergeTimes.find(type);
  const int count = counted == CoreMergeTimes.end() ? 0 : counted->second;
  // A limit of 3 lets counts 0 to 2 through. The no-limit value is ruled out first, because it is
  // a marker and not a number to compare the count with.
  if (view->mergeLimit != COUNT_FOR_NO_LIMIT && count >= view->mergeLimit) return msg("@NoMoreMergeTimes");
  // One merge at a time: a second row's tap before the answer would name
  // its type over the first's, and the first's core would show as the second.
  if (!fl::pages::ask<pb::OPMergeEnergyCore>(layer_, page_->answers(), OP_pb::OPCODE_MERGE_ENERGYCORE_RET_S,
                                             OP_pb::OPCODE_MERGE_ENERGYCORE_C, true,
                                             [type](pb::OPMergeEnergyCore& m) { m.set_type(type); }))
    return;
  // Changed only once the request is accepted, so a refused tap leaves the type of the merge still
  // waiting for its answer.
  mergeCoreId = type;
}

// Turns a merge answer into the reward window. Name, icon and quality come from the type's view,
// as the answer itself is not read. If no view is found, the entry is still shown with its kind
// and a count of 1.
void EnergyCorePage::onMergeAnswer(const pb::OPMergeEnergyCoreRet&, const pb::OPMergeEnergyCore* asked) {
  // The core made is the type its request asked for; a merge answer no
  // request of the page's waits for shows the last merge's.
  if (asked) mergeCoreId = asked->type();
  const auto view = core(mergeCoreId, true);
  fl::GoodsEntry entry;
  entry.type = ENERGYCORE_TYPE;
  entry.count = 1;
  if (view) {
    entry.name = view->name;
    entry.icon = view->iconPic;
    entry.quality = view->quality;
  }
  showRewardView({entry});
}

void EnergyCorePage::onMergeCounts(const pb::OPUpdateMergeDataRet& m) {
  // The answer replaces the whole table: a type it leaves out is gone from the map and reads as 0
  // in drawMergeRow and onMerge.
  CoreMergeTimes.clear();
  if (m.count_size() < m.type_size())
    layer_.log("EnergyCorePage: " + std::to_string(m.type_size() - m.count_size()) + " merge counts missing; 0 is used");
  // Types and counts pair up by position. Types 7, 8, 9 with counts 2, 5 give 7:2, 8:5 and 9:0; a
  // type named twice keeps its later entry.
  for (int i = 0; i < m.type_size(); ++i) CoreMergeTimes[m.type(i)] = i < m.count_size() ? m.count(i) : 0;
  if (pageType_ == Merge) rebuildAllItem();
}

// --- list tab

void EnergyCorePage::buildCoreList(host::PageContainer& c) {
  auto* cores = layer_.module<fl::UserEnergyCoreManager>();
  // drawCoreRow finds a row's core by its place in this list, so the list and the rows must be
  // made together. Without the manager the list is empty and the long button is still built.
  coreList = cores ? cores->getAllCores() : std::vector<std::int64_t>{};
  host::ScrollView* view = c.getVarScrollView(kContent);
  longButton_ = layer_.host().createContainer(kLongButton);
  float below = 0;
  if (longButton_) {
    longButton_->registerFunctionHandler(guard_.wrap(page_->presses().rows(kContent, {})));
    fl::pages::setLabel(layer_, *longButton_, "mButtonLabel", fl::pages::str(layer_, "@GoExploreEnergyCore"));
    // The height is handed to the list as the room to keep below the rows; it stays 0 if the
    // button could not be made.
    below = longButton_->asNode()->getContentSize().height;
  }
  contentList_.buildTopFirst(
      layer_.host(), idsFromTop(static_cast<int>(coreList.size())), kCoreRowLayout,
      guard_.wrap(page_->presses().rows(kContent,
                                        [this](const std::string& event, host::PageContainer& cell) {
                                          if (event == "luaRefreshItemView") drawCoreRow(cell);
                                        })),
      below);
  if (longButton_ && view && view->getContainer()) {
    longButton_->asNode()->setPosition({0, 0});
    view->getContainer()->addChild(longButton_->asNode());
    if (coreList.empty()) {
      view->setContentSize(longButton_->asNode()->getContentSize());
      fl::pages::scrollToTop(*view);
    }
  }
}

void EnergyCorePage::drawCoreRow(host::PageContainer& cell) {
  const host::CCReViSvItemData* row = cell.getItemDate();
  const int r = row ? row->mID : 0;
  // Row 1 shows coreList[0]. The range check covers a cell without row data, which gives 0, and a
  // row past the end.
  const auto view = r >= 1 && r <= static_cast<int>(coreList.size()) ? core(coreList[static_cast<std::size_t>(r - 1)], false)
                                                                      : std::nullopt;
  // The id is stored as a double, which holds whole numbers exactly up to 2^53; drawnOf turns it
  // back into an integer.
  cell.setField(kDrawn, view ? host::Value(static_cast<double>(view->id)) : host::Value{});
  if (!view) return;
  fl::pages::setLabel(layer_, cell, "mCoreName", view->name);
  fl::pages::setLabel(layer_, cell, "mFruitLevel", std::to_string(view->level));
  fl::pages::setLabel(layer_, cell, "mValue", std::to_string(view->value));
  fl::pages::setLabel(layer_, cell, "mNatureNum",
                      view->attrIds[0] != 0 ? std::to_string(view->getFightAttrValueById(view->attrIds[0])) : "");
  const bool carried = !view->carriedBy.empty();
  fl::pages::setLabel(layer_, cell, "mCarriedBy",
                      carried ? fl::Common::format(fl::pages::str(layer_, "@CarriedBy"), {host::Value(view->carriedBy)}) : "");
  fl::pages::setVisible(layer_, cell, "mMPInBattlePic", carried);
  addEffectForEnergyCore(layer_, cell, *view, "mCorePicNode", "mFruitPic", "mFace", 0.85f);
  fl::pages::setSprite(layer_, cell, "mEquipQuality", view->qualityImage);
  fl::pages::setVisible(layer_, cell, "mUpgrade", view->canUpgradeLevel);
  fl::pages::setVisible(layer_, cell, "mUpgradeText", view->canUpgradeLevel);
  drawAttributes(cell, *view);
}

void EnergyCorePage::onSell() {
  layer_.host().board().setVarible("SellEquip", "6");
  fl::pages::postChangePage(layer_, "EquipSellPage");
}

void EnergyCorePage::goExplore() {
  // The wanted tab goes on the board before the refresh of this same screen is posted, so it is
  // there when the refresh is handled.
  layer_.host().board().setVarible(kTabKey, "1");
  fl::pages::postRefreshPage(layer_, kName);
}

}  // namespace ship
