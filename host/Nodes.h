#pragma once
// Scene nodes of the kinds pages use. Pages reach them by control name from a
// container and set or read their properties; the host owns them.
#include <memory>
#include <string>
#include <vector>

#include "Action.h"
#include "Geometry.h"

namespace host {

enum class NodeKind { Node, Label, Ttf, Sprite, MenuItem, ScrollView, Layer };

class Node {
 public:
  virtual ~Node() = default;
  virtual NodeKind kind() const = 0;
  virtual const std::string& name() const = 0;

  virtual void setVisible(bool) = 0;
  virtual bool isVisible() const = 0;
  virtual void setScale(float s) { setScaleX(s); setScaleY(s); }
  virtual void setScaleX(float) = 0;
  virtual void setScaleY(float) = 0;
  virtual float getScaleX() const = 0;
  virtual float getScaleY() const = 0;
  float getScale() const { return getScaleX(); }
  virtual void setPosition(Point) = 0;
  virtual Point getPosition() const = 0;
  virtual void setAnchorPoint(Point) = 0;
  virtual Point getAnchorPoint() const = 0;
  virtual void setContentSize(Size) = 0;
  virtual Size getContentSize() const = 0;
  virtual void setColor(Color3B) = 0;
  virtual Color3B getColor() const = 0;
  virtual void setOpacity(int) = 0;
  virtual int getOpacity() const = 0;
  virtual void setRotation(float) = 0;
  virtual float getRotation() const = 0;
  virtual void setTag(int) = 0;
  virtual int getTag() const = 0;

  // Children: pages add cells, sprites and effects under layout nodes.
  virtual void addChild(std::shared_ptr<Node> child) = 0;
  virtual void removeChild(Node* child) = 0;
  virtual void removeAllChildren() = 0;
  virtual std::vector<std::shared_ptr<Node>> getChildren() const = 0;
  virtual Node* getChildByTag(int tag) const = 0;
  virtual Node* getParent() const = 0;
  virtual void removeFromParent() = 0;

  virtual void runAction(const Action&) = 0;
  virtual void stopAllActions() = 0;
  // (Re)starts the node's per-frame update at that priority (a particle
  // system's emission, for one).
  virtual void scheduleUpdateWithPriority(int priority) = 0;
  virtual int numberOfRunningActions() const = 0;
  // Holds the node's running actions where they are, and lets them go on.
  virtual void pauseSchedulerAndActions() = 0;
  virtual void resumeSchedulerAndActions() = 0;
};

// Bitmap-font and TTF labels share their text operations.
class Label : public virtual Node {
 public:
  virtual void setString(const std::string&) = 0;
  virtual const std::string& getString() const = 0;
  virtual void setDimensions(Size) = 0;
  // The point size the text is drawn at, in place of the one its font or
  // layout gives.
  virtual void setFontSize(float size) = 0;
};

class Sprite : public virtual Node {
 public:
  virtual void setTexture(const std::string& file) = 0;
  virtual const std::string& getTexture() const = 0;
};

class MenuItemImage : public virtual Node {
 public:
  enum class State { Normal, Selected, Disabled };
  virtual void setEnabled(bool) = 0;
  virtual bool isEnabled() const = 0;
  virtual void selected() = 0;
  virtual void unselected() = 0;
  virtual bool isSelected() const = 0;
  virtual void setImage(State, const std::string& file) = 0;
  virtual const std::string& getImage(State) const = 0;
  void setNormalImage(const std::string& f) { setImage(State::Normal, f); }
  void setSelectedImage(const std::string& f) { setImage(State::Selected, f); }
  void setDisabledImage(const std::string& f) { setImage(State::Disabled, f); }
};

class ScrollView : public virtual Node {
 public:
  // The inner node that holds the cells.
  virtual Node* getContainer() = 0;
  virtual void setContentOffset(Point) = 0;
  virtual Point getContentOffset() const = 0;
  virtual Size getViewSize() const = 0;
  virtual void setViewSize(Size) = 0;
  virtual void setTouchEnabled(bool) = 0;
  virtual bool isTouchEnabled() const = 0;
  virtual void setBounceable(bool) = 0;
  virtual void forceRecaculateChildren() = 0;
};

class Layer : public virtual Node {
 public:
  virtual void setTouchEnabled(bool) = 0;
  virtual bool isTouchEnabled() const = 0;
};

}  // namespace host
