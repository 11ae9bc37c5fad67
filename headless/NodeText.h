#pragma once
// The name or an image path of a scene node. The same few hundred recur in
// every cell of a list and on every page that shows them, so the thread
// keeps each distinct text once and a node points at it: making a node
// copies none, and a page's teardown frees none. Past a cap on their count
// and on a text's length (a name or a path can be built from a table's
// data, which may be anything), a node keeps a copy of its own.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace headless {

class NodeText {
 public:
  NodeText() noexcept : bits_(reinterpret_cast<std::uintptr_t>(&kEmpty)) {}
  explicit NodeText(std::string_view text) : NodeText() { assign(text); }
  ~NodeText() { release(); }
  NodeText(const NodeText&) = delete;
  NodeText& operator=(const NodeText&) = delete;

  const std::string& str() const noexcept { return *reinterpret_cast<const std::string*>(bits_ & ~kOwn); }
  // `text` may be this text itself.
  NodeText& operator=(std::string_view text) {
    assign(text);
    return *this;
  }

  // The most texts a thread keeps, the longest text it keeps, and how many
  // it keeps now.
  static constexpr std::size_t kMostKept = 8192;
  static constexpr std::size_t kLongestKept = 255;
  static std::size_t kept();

 private:
  // Set on a copy of the node's own; the texts kept for the thread (and the
  // empty text) are never freed while a node can point at them.
  static constexpr std::uintptr_t kOwn = 1;
  static const std::string kEmpty;
  void assign(std::string_view text);
  void release() noexcept {
    if (bits_ & kOwn) delete reinterpret_cast<const std::string*>(bits_ & ~kOwn);
  }

  std::uintptr_t bits_;
};

}  // namespace headless
