#include "headless/Tables.h"

#include "headless/Impl.h"
#include "host/ServerDateManager.h"

namespace headless {

const host::TableReader* HTables::getTableReader(const std::string& file) const {
  auto it = tables_.find(file);
  if (hostile_) {
    const bool hasHeader = it != tables_.end() && !it->second->rows.empty();
    return hostile_.table(file, hasHeader ? &it->second->rows.front() : nullptr);
  }
  return it == tables_.end() ? nullptr : it->second.get();
}

const host::TableItem* HTables::find(const std::string& manager, int id) const {
  auto m = tableItems_.find(manager);
  if (m == tableItems_.end()) return nullptr;
  auto it = m->second.find(id);
  return it == m->second.end() ? nullptr : &it->second;
}

void HTables::setTable(const std::string& name, std::vector<std::vector<std::string>> rows) {
  auto t = std::make_shared<HTable>();
  t->rows = std::move(rows);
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

}  // namespace headless
