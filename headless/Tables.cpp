/*
 * Keeps text tables by file name and typed rows by manager and id. A lookup tries what was set
 * explicitly first; when that misses and a filler is set, it makes the held table or row and
 * stores it, so later reads find the same object. Hostile data, when on, answers text table reads
 * instead.
 */
#include "headless/Tables.h"

#include "headless/Impl.h"
#include "host/ServerDateManager.h"
#include "host/TableRows.h"

namespace headless {

const host::TableReader* HTables::getTableReader(const std::string& file) const {
  auto it = tables_.find(file);
  // A table that was set, even an empty one, is never replaced by a held one.
  if (it == tables_.end() && fillRow_) {
    auto held = std::make_shared<HTable>();
    std::vector<std::string> header;
    for (int column = 0; column < kHeldColumns; ++column) header.push_back("column" + std::to_string(column));
    held->rows.push_back(std::move(header));
    // With 2 held rows the table has 3 lines: the header, a row of "1" cells and a row of "2"
    // cells.
    for (int row = 1; row <= heldRows_; ++row)
      held->rows.emplace_back(static_cast<std::size_t>(kHeldColumns), std::to_string(row));
    it = tables_.emplace(file, std::move(held)).first;
  }
  if (hostile_) {
    // Only the header row is passed on, and null when the table is missing or has no rows, since
    // front() needs one.
    const bool hasHeader = it != tables_.end() && !it->second->rows.empty();
    return hostile_.table(file, hasHeader ? &it->second->rows.front() : nullptr);
  }
  return it == tables_.end() ? nullptr : it->second.get();
}

const host::TableItem* HTables::find(const std::string& manager, int id) const {
  auto m = tableItems_.find(manager);
  if (m != tableItems_.end())
    if (auto it = m->second.find(id); it != m->second.end()) return &it->second;
  return heldRow(manager, id);
}

const std::map<int, host::TableItem>* HTables::tableRows(const std::string& manager) const {
  // Each lookup makes the row if it is missing, so the map returned below includes all held rows
  // beside those set explicitly.
  for (int id = 1; id <= heldRows_; ++id) find(manager, id);
  auto m = tableItems_.find(manager);
  return m == tableItems_.end() ? nullptr : &m->second;
}

host::TableItem* HTables::heldRow(const std::string& manager, int id) const {
  if (!fillRow_ || id < 1 || id > heldRows_) return nullptr;
  // Map entries stay in place as others are added, so row pointers handed out earlier remain
  // valid.
  host::TableItem& item = tableItems_[manager][id];
  fillRow_(item, id);
  // Set after the filler runs, so the row's id matches its key whatever the filler wrote.
  item.set_id(id);
  return &item;
}

void HTables::holdRows(int rows, std::function<void(host::TableItem&, int id)> fill) {
  // Tested before the move below empties it. Without a filler no rows are held, but those already
  // made stay.
  heldRows_ = fill ? rows : 0;
  fillRow_ = std::move(fill);
}

void HTables::setTable(const std::string& name, std::vector<std::vector<std::string>> rows) {
  auto t = std::make_shared<HTable>();
  t->rows = std::move(rows);
  // Replacing a table drops this map's hold on the old one, so a reader pointer obtained earlier
  // must not be used afterwards.
  tables_[name] = std::move(t);
}

host::TableItem& HTables::tableItem(const std::string& manager, int id) {
  auto& item = tableItems_[manager][id];
  item.set_id(id);
  return item;
}

host::TableReaderManager& HeadlessHost::tables() { return impl_->tables; }
host::TableManagers& HeadlessHost::tableManagers() { return impl_->tables; }

void HeadlessHost::setTable(const std::string& name, std::vector<std::vector<std::string>> rows) {
  impl_->tables.setTable(name, std::move(rows));
}
host::TableItem& HeadlessHost::tableItem(const std::string& manager, int id) { return impl_->tables.tableItem(manager, id); }
void HeadlessHost::holdTableRows(int rows, std::function<void(host::TableItem&, int id)> fill) {
  impl_->tables.holdRows(rows, std::move(fill));
}

}  // namespace headless
