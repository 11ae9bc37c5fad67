#pragma once
// Scene nodes a page builds itself instead of loading them from a layout: text
// in a system or bitmap font, plain lines (underlines), and tappable items
// whose tap hands the item's tag to the page.
#include <functional>
#include <memory>
#include <string>

#include "Geometry.h"
#include "Nodes.h"

namespace host {

class HandBuiltNodes {
 public:
  using TapHandler = std::function<void(int tag)>;
  virtual ~HandBuiltNodes() = default;
  // A label in a system font ("Helvetica") of that point size.
  virtual std::shared_ptr<Label> createSystemFontLabel(const std::string& text, const std::string& font,
                                                       float size) = 0;
  // A label in a bitmap font file ("Lang/heiOutline24.fnt").
  virtual std::shared_ptr<Label> createBitmapFontLabel(const std::string& text, const std::string& fontFile) = 0;
  // A straight line between two points of its parent, in one colour.
  virtual std::shared_ptr<Node> createLine(Point from, Point to, Color3B color) = 0;
  // A tappable item that shows `content`; a tap calls the handler with the
  // item's tag (setTag) as it is at that moment.
  virtual std::shared_ptr<Node> createTapItem(std::shared_ptr<Node> content, TapHandler onTap) = 0;
};

}  // namespace host
