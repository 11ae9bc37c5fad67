#include "headless/HostileData.h"

#include "headless/Impl.h"

namespace headless {

HHostileData::HHostileData() = default;
HHostileData::~HHostileData() = default;

void HHostileData::set(std::function<std::string(const std::string&)> source) {
  source_ = std::move(source);
  tables_.clear();
  reads_.clear();
}

std::string HHostileData::value(const std::string& where) const {
  std::string v = source_(where);
  reads_.push_back(where + " = \"" + v.substr(0, 40) + "\"");
  if (reads_.size() > 12) reads_.pop_front();
  return v;
}

// The header the host has (so columns found by name are found), a few rows
// of hostile cells, the later ones cut short. Kept, so the reader handed out
// stays valid while the source is set.
const HTable* HHostileData::table(const std::string& file, const std::vector<std::string>* own) const {
  auto& made = tables_[file];
  if (made) return made.get();
  made = std::make_shared<HTable>();
  std::vector<std::string> header;
  if (own) header = *own;
  if (header.size() < 8) header.resize(8);
  made->rows.push_back(header);
  for (int row = 1; row <= 4; ++row) {
    const std::size_t width = row <= 2 ? header.size() : header.size() / static_cast<std::size_t>(row);
    std::vector<std::string> cells;
    for (std::size_t column = 0; column < width; ++column)
      cells.push_back(value("table " + file + " row " + std::to_string(row) + " column " + std::to_string(column)));
    made->rows.push_back(std::move(cells));
  }
  return made.get();
}

void HeadlessHost::setHostileData(std::function<std::string(const std::string& where)> source) {
  impl_->hostile.set(std::move(source));
}

std::vector<std::string> HeadlessHost::hostileReads() const { return impl_->hostile.reads(); }

}  // namespace headless
