/*
 * Stacks one list row per id from the bottom up and holds the facade through which a page drives
 * its list. PageList::make binds that facade to a named scroll view, buildIdRows fills a facade
 * with rows and measured cells, and clear or drop empties it again. Each row carries its id in
 * mID, which is how shownId gets from a cell back to the id.
 */
#include "pets/PetList.h"

#include <algorithm>

#include "framework/common/LuaCompat.h"

namespace pets {

std::vector<std::weak_ptr<host::PageContainer>> buildIdRows(fl::FeatureLayer& layer,
                                                            host::CCReViScrollViewFacade& facade,
                                                            const std::vector<std::int64_t>& ids,
                                                            const std::string& cellLayout,
                                                            const host::PageContainer::EventHandler& handler,
                                                            RowLayout layout) {
  std::vector<int> rows;
  rows.reserve(ids.size());
  for (std::int64_t id : ids) {
    if (auto r = fl::toInteger<int>(static_cast<double>(id)))
      rows.push_back(*r);
    else
      layer.log("pet list: id " + std::to_string(id) + " does not fit a row; left out");
  }
  std::vector<std::weak_ptr<host::PageContainer>> cells;
  const int live = facade.getMaxDynamicControledItemViewsNum();
  const int n = static_cast<int>(rows.size());
  host::Size cell;
  for (int k = 0; k < n; ++k) {
    // For ids 7, 8, 9 the passes put 9 at y 0, 8 at one cell height and 7 at two, each plus
    // yOffset. The height is still zero on the first pass, where k is 0 anyway.
    const int place = n - k;  // from the last id up, so the first one is on top
    host::CCReViSvItemData row{rows[static_cast<std::size_t>(place - 1)], place,
                               {0, cell.height * static_cast<float>(k) + layout.yOffset}};
    if (k >= live) {
      facade.addItem(row);
      continue;
    }
    std::shared_ptr<host::PageContainer> made = layer.host().createContainer(cellLayout);
    made->setId(k);
    made->registerFunctionHandler(handler);
    const host::Size s = made->asNode()->getContentSize();
    cell.width = std::max(cell.width, s.width);
    cell.height = std::max(cell.height, s.height);
    // The weak handle is taken before the move below empties made. The handles run from the bottom
    // row up, so cells[0] shows the last id.
    cells.push_back(made);
    facade.addItem(row, std::move(made));
  }
  if (host::ScrollView* view = facade.scrollView()) {
    const float height = cell.height * static_cast<float>(n) + layout.extraHeight;
    view->setContentSize({cell.width, height});
    // Lines up the top of the content with the top of the view: a view 400 high over 1000 of
    // content at scale 1 gets offset -600.
    view->setContentOffset({0, view->getViewSize().height - height * view->getScaleY()});
  }
  facade.setDynamicItemsStartPosition(n - 1);
  return cells;
}

void PageList::make(fl::FeatureLayer& layer, host::PageContainer& c, const std::string& scrollView, int setup,
                    int extra) {
  // Reset first, so that a missing scroll view leaves facade() null rather than on an earlier
  // list.
  facade_.reset();
  cells.clear();
  host::ScrollView* view = c.getVarScrollView(scrollView);
  if (!view) {
    layer.log(c.pageName() + ": no list " + scrollView);
    return;
  }
  facade_ = layer.host().createScrollViewFacade(*view);
  if (facade_) facade_->init(setup, extra);
}

void PageList::clear() {
  cells.clear();
  if (!facade_) return;
  facade_->clearAllItems();
  if (host::ScrollView* v = facade_->scrollView())
    if (host::Node* inner = v->getContainer()) inner->removeAllChildren();
}

void PageList::drop() {
  // clear reaches the scroll view through the facade, so the reset has to come second.
  clear();
  facade_.reset();
}

std::optional<std::int64_t> shownId(const host::PageContainer& cell) {
  const host::CCReViSvItemData* row = cell.getItemDate();
  if (!row) return std::nullopt;
  return row->mID;
}

}  // namespace pets
