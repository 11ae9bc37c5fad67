#pragma once
// The claims and purchases a page sends without the host's wait state, by
// what they name (a row, or the answer they wait for): while one is on its way
// a further tap on it sends nothing. The answer, the reward push or a packet
// failure ends its mark; so does leaving the page.
//
// A request for an answer the page's table declares one-shot, sent with
// fl::pages::ask, needs none of this: the table keeps what a tap has on its
// way by the same key (`answer(opcode)`) and ends it on the answer, its
// failure or the exit (Requests.h). These marks are for what the table does
// not see: a row's claim, a request whose end is a push or another page's.
#include <cstdint>
#include <set>
#include <string>

#include "framework/FeatureLayer.h"

namespace fl::pages {

class PendingRequests {
 public:
  // True, and the key marked, when nothing is on its way for it; false, with
  // the line "PAGE: KEY has a request on its way; the tap sends nothing".
  bool begin(FeatureLayer& layer, const std::string& page, const std::string& key) {
    if (keys_.insert(key).second) return true;
    layer.log(page + ": " + key + " has a request on its way; the tap sends nothing");
    return false;
  }
  bool begin(FeatureLayer& layer, const std::string& page, std::int64_t rowId) {
    return begin(layer, page, row(rowId));
  }
  void end(const std::string& key) { keys_.erase(key); }
  bool pending(const std::string& key) const { return keys_.count(key) != 0; }
  void endAll() { keys_.clear(); }

  // The keys of a row by its id and of a request by the answer it waits for.
  static std::string row(std::int64_t id) { return "row " + std::to_string(id); }
  static std::string answer(int opcode) { return "the request answered by " + std::to_string(opcode); }

 private:
  std::set<std::string> keys_;
};

}  // namespace fl::pages
