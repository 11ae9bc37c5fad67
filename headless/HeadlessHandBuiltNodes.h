#pragma once
// The headless host's hand-built nodes: labels keep their font, lines
// are plain nodes from one point to another, and tap items keep their
// handler so that a test can tap them by tag.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "host/HandBuiltNodes.h"

namespace headless {

class HeadlessHostImpl;

class HHandBuiltNodes final : public host::HandBuiltNodes {
 public:
  explicit HHandBuiltNodes(HeadlessHostImpl& host) : host_(host) {}

  std::shared_ptr<host::Label> createSystemFontLabel(const std::string& text, const std::string& font,
                                                     float size) override;
  std::shared_ptr<host::Label> createBitmapFontLabel(const std::string& text, const std::string& fontFile) override;
  std::shared_ptr<host::Node> createLine(host::Point from, host::Point to, host::Color3B color) override;
  std::shared_ptr<host::Node> createTapItem(std::shared_ptr<host::Node> content, TapHandler onTap) override;

  // Lets go of the handlers of tap items that are gone.
  void dropFreed();

  // The tap item with that tag in the tree under root (scroll views
  // included); nullptr when none is there.
  host::Node* findTapItem(host::Node& root, int tag) const;
  // Calls the item's handler with its tag; false when it is no tap item.
  bool tap(host::Node& item);
  // The text an item shows: its own, or its first label's.
  static std::optional<std::string> shownText(const host::Node& item);
  // The font as the headless host names it (HNode::fontName): "Helvetica
  // 20" for a system-font label, the font file for a bitmap label; empty for
  // a node that is no label.
  static std::string fontOf(const host::Node& node);

 private:
  HeadlessHostImpl& host_;
  std::map<const host::Node*, std::pair<std::weak_ptr<host::Node>, TapHandler>> taps_;
};

}  // namespace headless
