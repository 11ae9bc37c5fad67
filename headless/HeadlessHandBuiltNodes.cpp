/*
 * Builds labels, lines and tap items as plain HNode objects and lets a driver find and tap the
 * items by tag. createTapItem stores each handler in taps_ under the node's address, findTapItem
 * walks a tree for a registered node, and tap runs its handler. The HeadlessHost methods at the
 * end join these steps for a page.
 */
#include "headless/HeadlessHandBuiltNodes.h"

#include <vector>

#include "headless/Impl.h"

namespace headless {

// What a node is made with is how it was made, not a write of the page's.
std::shared_ptr<host::Label> HHandBuiltNodes::createSystemFontLabel(const std::string& text, const std::string& font,
                                                                    float size) {
  HeadlessHostImpl::HostWrites own(host_);
  auto n = std::make_shared<HNode>(host_, "", host::NodeKind::Ttf);
  n->setString(text);
  n->setFont(font, size);
  return n;
}

std::shared_ptr<host::Label> HHandBuiltNodes::createBitmapFontLabel(const std::string& text,
                                                                    const std::string& fontFile) {
  HeadlessHostImpl::HostWrites own(host_);
  auto n = std::make_shared<HNode>(host_, "", host::NodeKind::Label);
  n->setString(text);
  n->setFont(fontFile, std::nullopt);
  return n;
}

std::shared_ptr<host::Node> HHandBuiltNodes::createLine(host::Point from, host::Point to, host::Color3B color) {
  HeadlessHostImpl::HostWrites own(host_);
  auto n = std::make_shared<HNode>(host_, "", host::NodeKind::Node);
  n->setPosition(from);
  n->setAnchorPoint({0, 0});
  // The size is the signed difference, so the direction survives: from (10, 20) to (4, 50) gives
  // -6 by 30.
  n->setContentSize({to.x - from.x, to.y - from.y});
  n->setColor(color);
  return n;
}

std::shared_ptr<host::Node> HHandBuiltNodes::createTapItem(std::shared_ptr<host::Node> content, TapHandler onTap) {
  // Sweeping on each creation keeps the map from growing as pages rebuild their rows.
  dropFreed();
  HeadlessHostImpl::HostWrites own(host_);
  auto n = std::make_shared<HNode>(host_, "", host::NodeKind::MenuItem);
  if (content) {
    // Read before the move below empties content. Null content is allowed and leaves an item with
    // no child.
    n->setContentSize(content->getContentSize());
    n->addChild(std::move(content));
  }
  // The weak pointer tells a live item from a freed one whose address is still in the map;
  // assigning overwrites any stale entry at a reused address.
  taps_[n.get()] = {n, std::move(onTap)};
  return n;
}

void HHandBuiltNodes::dropFreed() { HeadlessHostImpl::dropExpiredEntries(taps_); }

// Walks depth first with its own stack, taking the last child pushed first. When two sibling items
// carry tag 5, the later sibling is returned.
host::Node* HHandBuiltNodes::findTapItem(host::Node& root, int tag) const {
  std::vector<host::Node*> todo{&root};
  while (!todo.empty()) {
    host::Node* n = todo.back();
    todo.pop_back();
    if (n->getTag() == tag) {
      // The tag alone is not enough: an ordinary node with the same tag is passed over and its
      // children are still searched.
      auto it = taps_.find(n);
      if (it != taps_.end() && !it->second.first.expired()) return n;
    }
    for (auto& child : n->getChildren()) todo.push_back(child.get());
    if (n->kind() == host::NodeKind::ScrollView)
      if (auto* view = dynamic_cast<host::ScrollView*>(n)) todo.push_back(view->getContainer());
  }
  return nullptr;
}

bool HHandBuiltNodes::tap(host::Node& item) {
  auto it = taps_.find(&item);
  if (it == taps_.end() || it->second.first.expired()) return false;
  // The handler may rebuild the rows and so free this item: keep both alive.
  std::shared_ptr<host::Node> keep = it->second.first.lock();
  TapHandler handler = it->second.second;
  // An item made with an empty handler still counts as tapped, so the result is true.
  if (handler) handler(item.getTag());
  return true;
}

std::optional<std::string> HHandBuiltNodes::shownText(const host::Node& item) {
  // The kind is checked as well as the type, because HNode serves for every kind of node here and
  // the cast alone would also accept a line or a menu item. A label with empty text ends the
  // search with an empty string.
  if (auto* label = dynamic_cast<const host::Label*>(&item);
      label && (item.kind() == host::NodeKind::Label || item.kind() == host::NodeKind::Ttf))
    return label->getString();
  for (const auto& child : item.getChildren())
    if (auto text = shownText(*child)) return text;
  return std::nullopt;
}

std::string HHandBuiltNodes::fontOf(const host::Node& node) {
  auto* h = dynamic_cast<const HNode*>(&node);
  return h ? h->fontName() : std::string{};
}

}  // namespace headless

// --- the host's accessor and the driver surface

namespace headless {

namespace {

// Made on first use and then shared, so the pages that create items and the driver that taps them
// work on the same map.
HHandBuiltNodes& handBuilt(HeadlessHostImpl& impl) {
  if (!impl.handBuilt_) impl.handBuilt_ = std::make_shared<HHandBuiltNodes>(impl);
  return *impl.handBuilt_;
}

}  // namespace

host::HandBuiltNodes& HeadlessHost::handBuiltNodes() { return handBuilt(*impl_); }

bool HeadlessHost::tap(host::PageContainer& page, int tag) {
  HeadlessHostImpl::Scope scope(*impl_);
  host::Node* item = handBuilt(*impl_).findTapItem(*page.asNode(), tag);
  return item && handBuilt(*impl_).tap(*item);
}

std::optional<std::string> HeadlessHost::tapItemText(host::PageContainer& page, int tag) {
  host::Node* item = handBuilt(*impl_).findTapItem(*page.asNode(), tag);
  if (!item) return std::nullopt;
  // An item without a label gives an empty string, which keeps it apart from a missing item.
  return HHandBuiltNodes::shownText(*item).value_or("");
}

std::string HeadlessHost::handBuiltFont(const host::Node& node) { return handBuilt(*impl_).fontOf(node); }

}  // namespace headless
