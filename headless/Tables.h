#pragma once
// The host's tables: text tables read by file name (a header row, then
// rows) and the typed table managers' rows by id.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/Services.h"
#include "host/Tables.h"

namespace headless {

class HHostileData;

struct HTable final : host::TableReader {
  std::vector<std::vector<std::string>> rows;
  int getLineCount() const override { return static_cast<int>(rows.size()); }
  std::string getData(int row, int column) const override {
    if (row < 0 || row >= getLineCount() || column < 0) return {};
    const auto& r = rows[static_cast<std::size_t>(row)];
    return column < static_cast<int>(r.size()) ? r[static_cast<std::size_t>(column)] : std::string{};
  }
  int getColumnCount(int row) const override {
    return row >= 0 && row < getLineCount() ? static_cast<int>(rows[static_cast<std::size_t>(row)].size()) : 0;
  }
};

class HTables final : public host::TableReaderManager, public host::TableManagers {
 public:
  explicit HTables(const HHostileData& hostile) : hostile_(hostile) {}

  // TableReaderManager
  const host::TableReader* getTableReader(const std::string& file) const override;
  // The tables are the host's files: releasing a reader keeps the file.
  void removeTableReader(const std::string&) override {}
  // TableManagers
  const host::TableItem* find(const std::string& manager, int id) const override;
  // The rows of one typed table manager by id; nullptr when it has none.
  const std::map<int, host::TableItem>* tableRows(const std::string& manager) const {
    auto m = tableItems_.find(manager);
    return m == tableItems_.end() ? nullptr : &m->second;
  }

  // rows[0] is the header.
  void setTable(const std::string& name, std::vector<std::vector<std::string>> rows);
  host::TableItem& tableItem(const std::string& manager, int id);

 private:
  const HHostileData& hostile_;
  std::map<std::string, std::shared_ptr<HTable>> tables_;
  std::map<std::string, std::map<int, host::TableItem>> tableItems_;
};

}  // namespace headless
