#pragma once
// The fuzz's source of hostile data: while it is set, every setting,
// language text, board value and table cell the layer reads is the source's
// answer for the read it names. It keeps the last reads it answered (what a
// finding names) and the tables made from it.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace headless {

struct HTable;

class HHostileData {
 public:
  HHostileData();
  ~HHostileData();

  explicit operator bool() const { return static_cast<bool>(source_); }
  // A new source (an empty one ends it) forgets what the last one made.
  void set(std::function<std::string(const std::string&)> source);
  // The source's answer for a read; noted among the last reads.
  std::string value(const std::string& where) const;
  // A hostile copy of a table whose header is `header`.
  const HTable* table(const std::string& file, const std::vector<std::string>* header) const;
  std::vector<std::string> reads() const { return {reads_.begin(), reads_.end()}; }

 private:
  std::function<std::string(const std::string&)> source_;
  mutable std::map<std::string, std::shared_ptr<HTable>> tables_;
  mutable std::deque<std::string> reads_;
};

}  // namespace headless
