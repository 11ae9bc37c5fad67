#pragma once
// What the crew, multi-crew and skill pickers share: the recycling list on
// "mChangeContent", the long button and tip of an empty list, the order and
// title labels, row marks, and the live cells a visit has drawn.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/FeatureLayer.h"

namespace crew {

// Quality ranking of crew, souls and skills: 1 (A) 4, 2 (B) 3, 3 (C) 2,
// 4 (D) 1, 5 (S) 5. A quality outside 1 to 5 has no ranking value and ranks
// below D, so every comparator built on it stays a strict weak order.
int qualityRank(int quality);

// The grade letter of a quality ("A" for 1 ... "S" for 5); empty outside.
std::string gradeLetter(int quality);

// The list position (from 0) of the row a cell shows now, read from the
// row's mID; nullopt when it shows none or one past the list's end.
std::optional<std::size_t> shownPosition(const host::PageContainer& cell, std::size_t rows);

class PickerList {
 public:
  static constexpr const char* kList = "mChangeContent";
  static constexpr const char* kLongButton = "LongButton.ccbi";

  PickerList(fl::FeatureLayer& layer, int cells) : layer_(layer), cells_(cells) {}

  // The host's recycling list on the page's scroll view.
  void open(host::PageContainer& page);
  // Every row and every child of the content node gone; the drawn cells forgotten.
  void clear(host::PageContainer& page);
  void close(host::PageContainer& page);

  // The empty list: the long button (events to the page's handler) and the
  // shadowed tip in the middle of the list area.
  void showEmpty(host::PageContainer& page, const host::PageContainer::EventHandler& pageHandler,
                 const std::string& buttonKey, const std::string& tipKey);
  // The shared list recipe, then the scroll view recalculates its children.
  void build(host::PageContainer& page, int rows, const std::string& cellLayout,
             const host::PageContainer::EventHandler& rowHandler);

  void setTitle(host::PageContainer& page, const std::string& label, const std::optional<std::string>& key);
  // The order the button would switch to.
  void setOrderLabel(host::PageContainer& page, bool descending);
  // mSelect of a row cell, both states.
  void drawMark(host::PageContainer& cell, bool marked);

  // The single-choice tap on a cell of a list of `rows`: a tap on the
  // remembered row (a position from 1) forgets it, another row becomes the
  // remembered one; every drawn cell is marked again from the result, so none
  // keeps a mark of a row it no longer shows. A cell showing no row changes
  // nothing.
  std::optional<int> toggle(std::optional<int> current, const host::PageContainer& cell, std::size_t rows);

  // A live cell that has drawn a row in this visit.
  void seen(host::PageContainer& cell);
  const std::vector<host::PageContainer*>& cells() const { return drawn_; }

 private:
  fl::FeatureLayer& layer_;
  int cells_;
  // Valid from the draw until clear: the list holds its cells meanwhile.
  std::vector<host::PageContainer*> drawn_;
  // The empty list's button, kept while it is shown.
  std::shared_ptr<host::PageContainer> button_;
};

}  // namespace crew
