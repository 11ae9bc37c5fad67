#pragma once
// A map from 64-bit ids to small values in one flat array (open addressing,
// linear probing). The record stores look an id up for every record a push
// carries; one probe into contiguous memory is several times cheaper than a
// node-based map, and a store that is filled in one go allocates once.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace host {

template <class Value>
class IdIndex {
 public:
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  // The value kept under that id, or nullptr.
  Value* find(std::int64_t id) {
    if (size_ == 0) return nullptr;
    for (std::size_t i = home(id);; i = next(i)) {
      Slot& s = slots_[i];
      if (!s.used) return nullptr;
      if (s.id == id) return &s.value;
    }
  }
  const Value* find(std::int64_t id) const { return const_cast<IdIndex*>(this)->find(id); }
  bool contains(std::int64_t id) const { return find(id) != nullptr; }

  // Keeps the value under the id unless the id is already there; true when it was added.
  bool insert(std::int64_t id, const Value& value) {
    if (size_ >= limit_) grow(size_ + 1);
    for (std::size_t i = home(id);; i = next(i)) {
      Slot& s = slots_[i];
      if (!s.used) {
        s = Slot{id, value, true};
        ++size_;
        return true;
      }
      if (s.id == id) return false;
    }
  }

  bool erase(std::int64_t id) {
    if (size_ == 0) return false;
    std::size_t hole = home(id);
    for (;; hole = next(hole)) {
      if (!slots_[hole].used) return false;
      if (slots_[hole].id == id) break;
    }
    // Later entries of the probe run move back into the hole, so lookups
    // never need markers for removed entries.
    for (std::size_t i = next(hole); slots_[i].used; i = next(i)) {
      const std::size_t want = home(slots_[i].id);
      // Movable when its home is not cyclically within (hole, i].
      const bool between = hole <= i ? (hole < want && want <= i) : (hole < want || want <= i);
      if (!between) {
        slots_[hole] = slots_[i];
        hole = i;
      }
    }
    slots_[hole].used = false;
    --size_;
    return true;
  }

  // Brings the slot a lookup of the id starts at into the cache, for a caller
  // that knows which ids it looks up next: a long list's lookups otherwise
  // wait on memory one at a time once the index outgrows the cache.
  void prefetch(std::int64_t id) const {
    if (!slots_.empty()) __builtin_prefetch(&slots_[home(id)]);
  }

  // Whether fetching slots ahead pays: only once the slots outgrow the
  // first-level cache. A smaller table stays cached between lookups, and
  // working out the slot to fetch would only add to each one.
  bool outgrowsCache() const { return slots_.size() * sizeof(Slot) > kCachedBytes; }

  // Room for `count` entries in all without another allocation.
  void reserve(std::size_t count) {
    if (count > limit_) grow(count);
  }

  void clear() {
    slots_.clear();
    size_ = 0;
    limit_ = 0;
    mask_ = 0;
    shift_ = 64;
  }

  // Calls f(id, value) for every entry, in no particular order.
  template <class F>
  void forEach(F&& f) const {
    for (const Slot& s : slots_)
      if (s.used) f(s.id, s.value);
  }

 private:
  static constexpr std::size_t kCachedBytes = 32 * 1024;

  struct Slot {
    std::int64_t id = 0;
    Value value{};
    bool used = false;
  };

  // Fibonacci hashing spreads ids that share low bits (multiples of 1000, say).
  std::size_t home(std::int64_t id) const {
    return static_cast<std::size_t>((static_cast<std::uint64_t>(id) * 0x9E3779B97F4A7C15ull) >> shift_);
  }
  std::size_t next(std::size_t i) const { return (i + 1) & mask_; }

  void grow(std::size_t atLeast) {
    // At most three quarters full, so probe runs stay short.
    std::size_t capacity = std::bit_ceil(std::max<std::size_t>(16, atLeast + atLeast / 3 + 1));
    std::vector<Slot> old(capacity);
    old.swap(slots_);
    shift_ = 64 - std::countr_zero(capacity);
    mask_ = capacity - 1;
    limit_ = capacity / 4 * 3;
    size_ = 0;
    for (const Slot& s : old)
      if (s.used) insert(s.id, s.value);
  }

  std::vector<Slot> slots_;
  std::size_t size_ = 0;
  // Kept beside the slots so that a probe step and the fullness check read
  // one member each instead of working them out from the vector's length.
  std::size_t limit_ = 0;  // entries held before the slots grow: three quarters of them
  std::size_t mask_ = 0;   // slots - 1 (a power of two)
  int shift_ = 64;
};

}  // namespace host
