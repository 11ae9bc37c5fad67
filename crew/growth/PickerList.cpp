/*
 * Holds the list mechanics that a picker page drives, plus the lookups for quality and for the row
 * a cell shows. A visit opens the scroll view, fills it through showEmpty or build, and ends with
 * close. While rows are up, cells report themselves through seen, and toggle walks those
 * remembered cells to redraw their marks. The stored cells are plain pointers, so clear and close
 * forget them before the scroll view drops its content.
 */
#include "crew/growth/PickerList.h"

#include <algorithm>
#include <climits>

#include "framework/common/Common.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/RowList.h"

namespace crew {

int qualityRank(int quality) {
  // The range check runs before the lookup, so a quality of 0 or 6 gives 0 and never indexes the
  // table.
  static constexpr int kRanks[] = {4, 3, 2, 1, 5};
  return quality >= 1 && quality <= 5 ? kRanks[quality - 1] : 0;
}

std::string gradeLetter(int quality) {
  static constexpr const char* kLetters[] = {"A", "B", "C", "D", "S"};
  return quality >= 1 && quality <= 5 ? kLetters[quality - 1] : "";
}

std::optional<std::size_t> shownPosition(const host::PageContainer& cell, std::size_t rows) {
  // The row count is capped at INT_MAX before it is narrowed to int. Rows come back counted from
  // 1, so row 3 gives position 2.
  const auto row = fl::pages::shownRow(cell, static_cast<int>(std::min<std::size_t>(rows, INT_MAX)));
  if (!row) return std::nullopt;
  return static_cast<std::size_t>(*row - 1);
}

void PickerList::open(host::PageContainer& page) {
  if (fl::Common* common = layer_.module<fl::Common>()) common->initScrollView(&page, kList, cells_, cells_);
}

void PickerList::clear(host::PageContainer& page) {
  drawn_.clear();
  button_.reset();
  if (fl::Common* common = layer_.module<fl::Common>()) common->clearScrollView(&page);
}

// Unlike clear, this deletes the scroll view as well, so open has to run again before rows can be
// built.
void PickerList::close(host::PageContainer& page) {
  drawn_.clear();
  button_.reset();
  if (fl::Common* common = layer_.module<fl::Common>()) common->deleteScrollView(&page);
}

void PickerList::showEmpty(host::PageContainer& page, const host::PageContainer::EventHandler& pageHandler,
                           const std::string& buttonKey, const std::string& tipKey) {
  host::ScrollView* view = page.getVarScrollView(kList);
  if (!view || !view->getContainer()) {
    layer_.log(page.pageName() + ": no list " + kList + " for the empty-list button");
    return;
  }
  host::Host& h = layer_.host();
  auto button = h.createContainer(kLongButton);
  button->registerFunctionHandler(pageHandler);
  fl::pages::setLabel(layer_, *button, "mButtonLabel", fl::pages::str(layer_, buttonKey));
  const host::Size size = button->asNode()->getContentSize();
  button->asNode()->setPosition({0, 0});
  view->getContainer()->addChild(button->asNode());
  view->setContentSize(size);
  // With a view 400 high and a button 80 high the offset is 320, so the button's top edge meets
  // the top of the view.
  view->setContentOffset({0, view->getViewSize().height - size.height});
  // The button is moved into the member last, because the lines above still use the local pointer.
  button_ = std::move(button);

  const host::Size area = view->getViewSize();
  fl::pages::addShadowedTip(layer_, *view->getContainer(), fl::pages::str(layer_, tipKey),
                            {area.width / 2, area.height / 2 - size.height});
}

void PickerList::build(host::PageContainer& page, int rows, const std::string& cellLayout,
                       const host::PageContainer::EventHandler& rowHandler) {
  if (fl::Common* common = layer_.module<fl::Common>()) common->buildItems(&page, rows, cellLayout, rowHandler);
  if (host::ScrollView* view = page.getVarScrollView(kList)) view->forceRecaculateChildren();
}

void PickerList::setTitle(host::PageContainer& page, const std::string& label, const std::optional<std::string>& key) {
  if (key) fl::pages::setLabel(layer_, page, label, fl::pages::str(layer_, *key));
}

void PickerList::setOrderLabel(host::PageContainer& page, bool descending) {
  fl::pages::setLabel(layer_, page, "mFuncLable", fl::pages::str(layer_, descending ? "@OrderByAsce" : "@OrderByDesc"));
}

void PickerList::drawMark(host::PageContainer& cell, bool marked) {
  host::MenuItemImage* mark = cell.getVarMenuItemImage("mSelect");
  if (!mark) {
    layer_.log(cell.pageName() + ": no mSelect");
    return;
  }
  host::Frames& frames = layer_.host().frames();
  const std::string image =
      marked ? frames.getContentSelectedSpirte("Normal") : frames.getContentUnselectedSpirte("Normal");
  mark->setNormalImage(image);
  mark->setSelectedImage(image);
}

// Nothing is stored here, so the caller must keep the result. With row 3 remembered, a tap on row
// 3 returns nullopt and a tap on row 5 returns 5.
std::optional<int> PickerList::toggle(std::optional<int> current, const host::PageContainer& cell, std::size_t rows) {
  const auto at = shownPosition(cell, rows);
  if (!at) return current;
  const int position = static_cast<int>(*at) + 1;
  if (current == position)
    current.reset();
  else
    current = position;
  for (host::PageContainer* shown : drawn_)
    if (auto r = shownPosition(*shown, rows)) drawMark(*shown, current && static_cast<int>(*r) + 1 == *current);
  return current;
}

// A recycled cell draws many rows during a visit but is listed once, so toggle marks it once per
// tap.
void PickerList::seen(host::PageContainer& cell) {
  if (std::find(drawn_.begin(), drawn_.end(), &cell) == drawn_.end()) drawn_.push_back(&cell);
}

}  // namespace crew
