/*
 * Runs the picker page on a list block of its own. setQuobbleChooseDiciple fills the block, the
 * creation hook set up in the constructor ties the page events to the choice list, and drawRow
 * paints a cell from the block, the crew view and the data manager's eaten counts. Nothing here
 * asks the server for those counts, so the caller must store them and fill the block before it
 * changes to this page.
 */
#include "ship/quobble/QuobbleDiscipleSelect.h"

#include "crew/growth/PickerPage.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "ship/quobble/QuobbleDataManager.h"

namespace ship {

QuobbleDiscipleSelect::QuobbleDiscipleSelect(fl::FeatureLayer& layer)
    : QuobbleChooseDiciple(layer),
      layer_(layer),
      data_(layer.required<QuobbleDataManager>()),
      presses_(layer, kName),
      choice_(layer, QuobbleChooseDiciple, 16) {
  // Gives the block an order from the start, so it can be sorted before setQuobbleChooseDiciple
  // has been called.
  QuobbleChooseDiciple.sortFunc = [this](const crew::DiscipleList& b, const crew::PickRow& x, const crew::PickRow& y) {
    return data_.sortDisciple(b, x, y);
  };
  presses_.confirm("onConfirm", [this] { confirm(); })
      .on("onOrderByDesc", [this](host::PageContainer& c) { choice_.reorder(c, QuobbleDiscipleSelectStatus.title); })
      .on("onFunciton", [this] { fl::pages::postChangePage(layer_, "MarketPage"); })
      .row(crew::PickerList::kList, "onSelected", [this](host::PageContainer& cell) { choice_.tap(cell); });
  // The empty list's button hands its presses to the page's function.
  const host::PageContainer::EventHandler page = guard_.wrap(presses_.routed(lifeCycle()));
  // The page handler goes both to the choice list and to the creation hook below, so a press on
  // either route ends in the same routing. Row events go through onPickerRow, which is handed
  // drawRow as its drawing callback.
  choice_.setHandlers(page, guard_.wrap(presses_.rows(crew::PickerList::kList,
                                                      [this](const std::string& event, host::PageContainer& cell) {
                                                        crew::onPickerRow(layer_, event, cell,
                                                                          [this](host::PageContainer& row) { drawRow(row); });
                                                      }, fl::Presses::Unknown::CellsOwnLine)));
  fl::pages::defineCreationHook(layer_, kName, "OnCreate__QuobbleDiscipleSelect", page);
}

void QuobbleDiscipleSelect::setQuobbleChooseDiciple(const std::vector<crew::PickRow>& records,
                                                    const crew::DiscipleList::Filter& filter,
                                                    crew::DiscipleList::Comparator sortFunc, std::optional<bool> descending) {
  // An empty function counts as no order given and is replaced by the default one.
  if (!sortFunc)
    sortFunc = [this](const crew::DiscipleList& b, const crew::PickRow& x, const crew::PickRow& y) {
      return data_.sortDisciple(b, x, y);
    };
  QuobbleChooseDiciple.setDiscipleList(records, filter, std::move(sortFunc), descending);
}

fl::LifeCycle QuobbleDiscipleSelect::lifeCycle() {
  return crew::pickerLifeCycle(layer_)
      .load([](host::PageContainer& c) { c.loadCcbiFile(crew::DiscipleSelect::kLayout); })
      .enter([this](host::PageContainer& c) { choice_.enter(c, QuobbleDiscipleSelectStatus.title); })
      .exit([this](host::PageContainer& c) { choice_.leave(c); });
}

void QuobbleDiscipleSelect::drawRow(host::PageContainer& cell) {
  // Gives the cell's index into the block's list. A cell without one is left as it is.
  const auto at = QuobbleChooseDiciple.shownRow(cell);
  if (!at) return;
  const crew::PickRow& row = (*QuobbleChooseDiciple.list)[*at];
  host::Host& h = layer_.host();
  fl::Common* common = layer_.module<fl::Common>();
  // Without a view the name and value are blanked and the pictures stay untouched, while level and
  // eaten count are still drawn, as they come from the row and the data manager.
  const auto v = h.crewViews().disciple(row.id);
  if (v) {
    fl::pages::setSprite(layer_, cell, "mHeadPic", v->iconPic);
    fl::pages::setMenuImages(cell, "mQualityFrame", v->frameNormal, v->frameSelected);
    fl::pages::setSprite(layer_, cell, "mMemQuality", v->qualityImage);
  }
  fl::pages::setVisible(layer_, cell, "mBanners", true);
  if (common) fl::pages::setSprite(layer_, cell, "mBanners", common->getSettingVar("SmallIcon_GoldCoins"));
  fl::pages::setLabel(layer_, cell, "mName", v ? v->name : "");
  fl::pages::setLabel(layer_, cell, "mMemLevel", fl::numberToText(row.level));
  fl::pages::setLabel(layer_, cell, "mMemValue", v ? fl::numberToText(static_cast<double>(v->value)) : "");
  fl::pages::setLabel(layer_, cell, "mTakeNum", fl::numberToText(static_cast<double>(data_.getDiscipleUseQuobbleCount(row.id))));
  fl::pages::setVisible(layer_, cell, "mTakeNode", true);
  const bool battle = v && v->isInBattle;
  // Battle wins over line-up: a crew member that is in both gets the battle flag.
  const bool lineup = !battle && h.crewViews().isInLineup(row.id);
  if ((battle || lineup) && common)
    fl::pages::setSprite(layer_, cell, "mBannerPic", common->getSettingVar(battle ? "Flag_InBattle" : "Flag_InLineup"));
  // Set for both outcomes, so a redrawn cell drops a flag that no longer holds.
  fl::pages::setVisible(layer_, cell, "mSubscriptPic", battle || lineup);
  choice_.drawMark(cell, *at);
}

void QuobbleDiscipleSelect::confirm() {
  // The choice is settled before the page change is posted, because the page opened next reads the
  // selected id from the block. "AdventurePage" serves when no previous page was marked.
  choice_.confirm();
  fl::pages::postChangePage(layer_, QuobbleDiscipleSelectStatus.prevPage.value_or("AdventurePage"));
}

}  // namespace ship
