#pragma once
// A store of records keyed by id, kept in the order they arrived (the host's
// positions 0, 1, 2, ...). Records live behind stable pointers: a record
// handed out stays valid until it is removed.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "IdIndex.h"

namespace host {

template <class Record>
class RecordStore {
 public:
  RecordStore() = default;
  RecordStore(const RecordStore&) = delete;
  RecordStore& operator=(const RecordStore&) = delete;

  int count() const { return static_cast<int>(order_.size()); }
  Record* byIndex(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return order_[static_cast<std::size_t>(index)];
  }
  Record* byId(std::int64_t id) const {
    Record* const* found = index_.find(id);
    return found ? *found : nullptr;
  }
  // The record with that id, created empty (with its id) when missing.
  Record* getAndCreate(std::int64_t id) {
    if (Record* r = byId(id)) return r;
    Record* raw = take();
    raw->set_id(id);
    order_.push_back(raw);
    index_.insert(id, raw);
    return raw;
  }
  // Room for `more` new records, asked for when a list of known size
  // arrives: they then come from one block and nothing grows on the way.
  // Brings the index slot of that id into the cache (IdIndex::prefetch).
  void prefetch(std::int64_t id) const { index_.prefetch(id); }
  void reserve(std::size_t more) {
    order_.reserve(order_.size() + more);
    index_.reserve(order_.size() + more);
    if (spare_.size() < more) addBlock(more - spare_.size());
  }
  bool remove(std::int64_t id) {
    Record* const* found = index_.find(id);
    if (!found) return false;
    Record* raw = *found;
    index_.erase(id);
    std::erase(order_, raw);
    // Its place is reused by the next record, which must start empty.
    raw->Clear();
    spare_.push_back(raw);
    return true;
  }
  // Removes that very record, whatever key it is kept under.
  bool removeRecord(const Record* record) {
    std::optional<std::int64_t> key;
    index_.forEach([&](std::int64_t id, const Record* r) {
      if (r == record) key = id;
    });
    return key && remove(*key);
  }
  void clear() {
    order_.clear();
    index_.clear();
    spare_.clear();
    blocks_.clear();
  }

 private:
  Record* take() {
    if (spare_.empty()) addBlock(std::max<std::size_t>(8, order_.size() / 2));
    Record* r = spare_.back();
    spare_.pop_back();
    return r;
  }
  void addBlock(std::size_t size) {
    blocks_.push_back(std::make_unique<Record[]>(size));
    Record* block = blocks_.back().get();
    // Handed out from the front of the block, so a list lies in memory in its order.
    for (std::size_t i = size; i-- > 0;) spare_.push_back(block + i);
  }

  // Records are allocated a block at a time; removed ones wait in spare_.
  std::vector<std::unique_ptr<Record[]>> blocks_;
  std::vector<Record*> spare_;
  std::vector<Record*> order_;
  IdIndex<Record*> index_;
};

}  // namespace host
