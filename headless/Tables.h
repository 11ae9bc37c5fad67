#pragma once
// The host's tables: text tables read by file name (a header row, then
// rows) and the typed table managers' rows by id.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/Services.h"
#include "host/TableRows.h"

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
  const std::map<int, host::TableItem>* tableRows(const std::string& manager) const;

  // rows[0] is the header.
  void setTable(const std::string& name, std::vector<std::vector<std::string>> rows);
  host::TableItem& tableItem(const std::string& manager, int id);
  // While a filler is set, every typed table manager holds rows 1 to `rows`:
  // a row the layer asks for that no one set is made then, by the filler.
  // So does every text table no one set: a header of kHeldColumns cells and
  // rows 1 to `rows`, each cell of row k reading k.
  void holdRows(int rows, std::function<void(host::TableItem&, int id)> fill);
  static constexpr int kHeldColumns = 40;

 private:
  // The held row of that id when the table has none; nullptr past the held rows.
  host::TableItem* heldRow(const std::string& manager, int id) const;

  const HHostileData& hostile_;
  // A held text table is made on its first read, so const lookups add too.
  mutable std::map<std::string, std::shared_ptr<HTable>> tables_;
  // Made on a read while rows are held, so changed by const lookups too.
  mutable std::map<std::string, std::map<int, host::TableItem>> tableItems_;
  int heldRows_ = 0;
  std::function<void(host::TableItem&, int)> fillRow_;
};

}  // namespace headless
