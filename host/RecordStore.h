#pragma once
// A store of records keyed by id, kept in the order they arrived (the host's
// positions 0, 1, 2, ...). Records live behind stable pointers: a record
// handed out stays valid until it is removed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "IdIndex.h"

namespace host {

// What every store does, whatever its record. The stores differ only in how a
// block of records is made and freed and how one record is emptied, so the
// rest is written once for all of them: a source that names many stores
// compiles these operations once rather than once a record type.
class RecordSlots {
 public:
  RecordSlots(const RecordSlots&) = delete;
  RecordSlots& operator=(const RecordSlots&) = delete;

  int count() const { return static_cast<int>(order_.size()); }

  // Room for `more` new records, asked for when a list of known size
  // arrives: they then come from one block and nothing grows on the way.
  void reserve(std::size_t more) {
    order_.reserve(order_.size() + more);
    index_.reserve(order_.size() + more);
    if (spare_.size() < more) addBlock(more - spare_.size());
  }
  // Brings the index slot of that id into the cache (IdIndex::prefetch);
  // worth it only while the index outgrows the cache (IdIndex::outgrowsCache).
  void prefetch(std::int64_t id) const { index_.prefetch(id); }
  bool prefetchPays() const { return index_.outgrowsCache(); }

  bool remove(std::int64_t id) {
    void* const* found = index_.find(id);
    if (!found) return false;
    void* raw = *found;
    index_.erase(id);
    std::erase(order_, raw);
    // Its place is reused by the next record, which must start empty.
    kind_.clear(raw);
    spare_.push_back(raw);
    return true;
  }
  void clear() {
    order_.clear();
    index_.clear();
    spare_.clear();
    freeBlocks();
  }

 protected:
  // How the store's records are made, freed and emptied.
  struct Kind {
    std::size_t size;
    void* (*makeBlock)(std::size_t count);
    void (*freeBlock)(void* block);
    void (*clear)(void* record);
  };

  explicit RecordSlots(const Kind& kind) : kind_(kind) {}
  ~RecordSlots() { freeBlocks(); }

  void* at(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return order_[static_cast<std::size_t>(index)];
  }
  void* find(std::int64_t id) const {
    void* const* found = index_.find(id);
    return found ? *found : nullptr;
  }
  // An empty record, not yet kept under an id.
  void* take() {
    if (spare_.empty()) addBlock(std::max<std::size_t>(8, order_.size() / 2));
    void* r = spare_.back();
    spare_.pop_back();
    return r;
  }
  // Keeps a record from take() under its id, last in order.
  void keep(std::int64_t id, void* record) {
    order_.push_back(record);
    index_.insert(id, record);
  }
  std::optional<std::int64_t> keyOf(const void* record) const {
    std::optional<std::int64_t> key;
    index_.forEach([&](std::int64_t id, const void* r) {
      if (r == record) key = id;
    });
    return key;
  }

 private:
  void addBlock(std::size_t count) {
    void* block = kind_.makeBlock(count);
    blocks_.push_back(block);
    // Handed out from the front of the block, so a list lies in memory in its order.
    char* first = static_cast<char*>(block);
    for (std::size_t i = count; i-- > 0;) spare_.push_back(first + i * kind_.size);
  }
  void freeBlocks() {
    for (void* block : blocks_) kind_.freeBlock(block);
    blocks_.clear();
  }

  Kind kind_;
  // Records are allocated a block at a time; removed ones wait in spare_.
  std::vector<void*> blocks_;
  std::vector<void*> spare_;
  std::vector<void*> order_;
  IdIndex<void*> index_;
};

template <class Record>
class RecordStore : public RecordSlots {
 public:
  RecordStore() : RecordSlots(kKind) {}

  Record* byIndex(int index) const { return static_cast<Record*>(at(index)); }
  Record* byId(std::int64_t id) const { return static_cast<Record*>(find(id)); }
  // The record with that id, created empty (with its id) when missing.
  Record* getAndCreate(std::int64_t id) {
    if (Record* r = byId(id)) return r;
    auto* raw = static_cast<Record*>(take());
    raw->set_id(id);
    keep(id, raw);
    return raw;
  }
  // Removes that very record, whatever key it is kept under.
  bool removeRecord(const Record* record) {
    const std::optional<std::int64_t> key = keyOf(record);
    return key && remove(*key);
  }

 private:
  static constexpr Kind kKind{
      sizeof(Record),
      [](std::size_t count) -> void* { return new Record[count]; },
      [](void* block) { delete[] static_cast<Record*>(block); },
      [](void* record) { static_cast<Record*>(record)->Clear(); },
  };
};

}  // namespace host
