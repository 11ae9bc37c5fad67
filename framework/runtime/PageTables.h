#pragma once
// Every page's table of one kind (its answers, its presses) by page name,
// for the checks that walk every page. A table lists itself while it lives:
// a later table of the same page takes the entry, and a table takes out only
// its own entry. The list is shared with the tables, so that a table that
// outlives the layer's modules can still take itself out; it is keyed by the
// table's own page name, which lives as long as the entry (start-up copies no
// name).
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/StringMap.h"

namespace fl {

template <class Table>
class PageTables {
 public:
  using Map = StringViewMap<const Table*>;

  // nullptr for a page without a table.
  const Table* of(std::string_view page) const {
    auto it = map_->find(page);
    return it == map_->end() ? nullptr : it->second;
  }
  // Every table, by page name.
  std::vector<const Table*> all() const {
    std::vector<const Table*> out;
    out.reserve(map_->size());
    for (const auto& [name, table] : *map_) out.push_back(table);
    std::sort(out.begin(), out.end(), [](const Table* a, const Table* b) { return a->page() < b->page(); });
    return out;
  }

  // A table's entry in the list, held by the table.
  class Entry {
   public:
    Entry() = default;
    // `page` must be the table's own name, which the entry keys on.
    Entry(PageTables* tables, const std::string& page, const Table* table) {
      if (!tables) return;
      listed_ = tables->map_;
      listed_->erase(page);
      listed_->emplace(page, table);
      page_ = page;
      table_ = table;
    }
    ~Entry() {
      if (!listed_) return;
      auto it = listed_->find(page_);
      if (it != listed_->end() && it->second == table_) listed_->erase(it);
    }
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

   private:
    std::shared_ptr<Map> listed_;
    std::string_view page_;
    const Table* table_ = nullptr;
  };

 private:
  std::shared_ptr<Map> map_ = std::make_shared<Map>();
};

}  // namespace fl
