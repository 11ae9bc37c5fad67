#pragma once
// A store of records keyed by id, kept in the order they arrived (the host's
// positions 0, 1, 2, ...). Records live behind stable pointers: a record
// handed out stays valid until it is removed.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace host {

template <class Record>
class RecordStore {
 public:
  int count() const { return static_cast<int>(order_.size()); }
  Record* byIndex(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return order_[static_cast<std::size_t>(index)].get();
  }
  Record* byId(std::int64_t id) const {
    auto it = index_.find(id);
    return it == index_.end() ? nullptr : it->second;
  }
  // The record with that id, created empty (with its id) when missing.
  Record* getAndCreate(std::int64_t id) {
    if (Record* r = byId(id)) return r;
    auto rec = std::make_unique<Record>();
    rec->set_id(id);
    Record* raw = rec.get();
    order_.push_back(std::move(rec));
    index_[id] = raw;
    return raw;
  }
  bool remove(std::int64_t id) {
    auto it = index_.find(id);
    if (it == index_.end()) return false;
    Record* raw = it->second;
    index_.erase(it);
    std::erase_if(order_, [raw](const std::unique_ptr<Record>& r) { return r.get() == raw; });
    return true;
  }
  // Removes that very record, whatever key it is kept under.
  bool removeRecord(const Record* record) {
    for (auto it = index_.begin(); it != index_.end(); ++it)
      if (it->second == record) return remove(it->first);
    return false;
  }
  void clear() {
    order_.clear();
    index_.clear();
  }

 private:
  std::vector<std::unique_ptr<Record>> order_;
  std::unordered_map<std::int64_t, Record*> index_;
};

}  // namespace host
