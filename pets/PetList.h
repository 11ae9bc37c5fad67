#pragma once
// The list recipe of the pet pages over the host's recycling list: one row
// per id, the first id on top, live cells only for as many rows as the list
// keeps.
#include <memory>
#include <string>
#include <vector>

#include "framework/FeatureLayer.h"

namespace pets {

struct RowLayout {
  float yOffset = 0;      // every row this much above the plain stacking
  float extraHeight = 0;  // the content this much taller than the rows
};

// Adds the rows and returns the live cells made for them. Ids that do not
// fit a row id are left out with a log line.
std::vector<std::weak_ptr<host::PageContainer>> buildIdRows(fl::FeatureLayer& layer,
                                                            host::CCReViScrollViewFacade& facade,
                                                            const std::vector<std::int64_t>& ids,
                                                            const std::string& cellLayout,
                                                            const host::PageContainer::EventHandler& handler,
                                                            RowLayout layout = {});

// A page's own list: a facade over its scroll view, made on entry and
// deleted on exit.
class PageList {
 public:
  void make(fl::FeatureLayer& layer, host::PageContainer& c, const std::string& scrollView, int setup = 4, int extra = 4);
  // Rows and the scroll content's children go.
  void clear();
  void drop();
  host::CCReViScrollViewFacade* facade() const { return facade_.get(); }
  std::vector<std::weak_ptr<host::PageContainer>> cells;

 private:
  std::shared_ptr<host::CCReViScrollViewFacade> facade_;
};

// The id a list cell shows; nullopt for a container that shows no row.
std::optional<std::int64_t> shownId(const host::PageContainer& cell);

}  // namespace pets
