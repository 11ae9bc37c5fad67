#pragma once
// Scene nodes of the headless host. One node class serves every kind, so a
// permissive layout can hand out whatever kind a page asks for; the kind it
// was declared or first asked as is kept for checks and dumps.
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "host/Container.h"
#include "host/FightCardSprite.h"
#include "host/Motion.h"
#include "host/Nodes.h"
#include "host/SceneEffects.h"

namespace headless {

class HeadlessHostImpl;
class HContainer;
class HFacade;

struct RunningAction;

class HNode final : public host::Label,
                    public host::FightCardSprite,  // a sprite that may be a battle card
                    public host::MenuItemImage,
                    public host::ScrollView,
                    public host::Layer,
                    public host::ScrollMotion,
                    public host::EasedMotion,
                    public std::enable_shared_from_this<HNode> {
 public:
  HNode(HeadlessHostImpl& host, std::string name, host::NodeKind kind);
  ~HNode() override;

  host::NodeKind kind() const override { return kind_; }
  const std::string& name() const override { return name_; }
  void setVisible(bool v) override { visible_ = v; }
  bool isVisible() const override { return visible_; }
  void setScaleX(float s) override { scaleX_ = s; }
  void setScaleY(float s) override { scaleY_ = s; }
  float getScaleX() const override { return scaleX_; }
  float getScaleY() const override { return scaleY_; }
  void setPosition(host::Point p) override { position_ = p; }
  host::Point getPosition() const override { return position_; }
  void setAnchorPoint(host::Point p) override { anchor_ = p; }
  host::Point getAnchorPoint() const override { return anchor_; }
  void setContentSize(host::Size s) override { size_ = s; }
  host::Size getContentSize() const override { return size_; }
  void setColor(host::Color3B c) override { color_ = c; }
  host::Color3B getColor() const override { return color_; }
  void setOpacity(int o) override { opacity_ = o; }
  int getOpacity() const override { return opacity_; }
  void setRotation(float r) override { rotation_ = r; }
  float getRotation() const override { return rotation_; }
  void setTag(int t) override { tag_ = t; }
  int getTag() const override { return tag_; }

  void addChild(std::shared_ptr<host::Node> child) override;
  void removeChild(host::Node* child) override;
  void removeAllChildren() override;
  std::vector<std::shared_ptr<host::Node>> getChildren() const override { return children_; }
  host::Node* getChildByTag(int tag) const override;
  host::Node* getParent() const override { return parent_; }
  void removeFromParent() override;

  void runAction(const host::Action& a) override;
  void stopAllActions() override;
  void scheduleUpdateWithPriority(int priority) override;
  int numberOfRunningActions() const override;
  void pauseSchedulerAndActions() override { paused_ = true; }
  void resumeSchedulerAndActions() override { paused_ = false; }
  bool isPaused() const { return paused_; }

  // Label
  void setString(const std::string& s) override { text_ = s; }
  const std::string& getString() const override { return text_; }
  void setDimensions(host::Size s) override { dimensions_ = s; }
  // Sprite
  void setTexture(const std::string& f) override { texture_ = f; }
  const std::string& getTexture() const override { return texture_; }
  // FightCardSprite: only nodes made as cards are cards.
  void setLifeTo(float f) override { life_ = f; }
  float getLife() const override { return life_; }
  void markCard() { card_ = true; }
  bool isCard() const { return card_; }
  // MenuItemImage
  void setEnabled(bool e) override { enabled_ = e; }
  bool isEnabled() const override { return enabled_; }
  void selected() override { selected_ = true; }
  void unselected() override { selected_ = false; }
  bool isSelected() const override { return selected_; }
  void setImage(State s, const std::string& f) override { images_[static_cast<int>(s)] = f; }
  const std::string& getImage(State s) const override { return images_[static_cast<int>(s)]; }
  // ScrollView and Layer
  host::Node* getContainer() override;
  // A jump ends an offset move under way, as the engine's does.
  void setContentOffset(host::Point p) override {
    offsetMove_.reset();
    offset_ = p;
  }
  void setContentOffsetInDuration(host::Point p, float seconds) override;
  bool isDragging() const override { return dragging_; }
  void runEasedMoveBy(double seconds, host::Point by, float rate, bool easeIn, std::function<void()> done) override;
  // The player's finger on the view (scenarios' drag command).
  void setDragging(bool on) { dragging_ = on; }
  host::Point getContentOffset() const override { return offset_; }
  host::Size getViewSize() const override { return viewSize_; }
  void setViewSize(host::Size s) override { viewSize_ = s; }
  void setTouchEnabled(bool t) override { touch_ = t; }
  bool isTouchEnabled() const override { return touch_; }
  void setBounceable(bool) override {}
  void forceRecaculateChildren() override {}

  void setKind(host::NodeKind k) { kind_ = k; }
  // The container whose layout holds this node (nullptr for free nodes).
  HContainer* owner() const { return owner_; }
  void setOwner(HContainer* c) { owner_ = c; }
  // A container shown as this node's content (a cell or sub-page).
  void setContent(std::weak_ptr<HContainer> c) { content_ = std::move(c); }
  std::shared_ptr<HContainer> content() const { return content_.lock(); }
  // The recycling list over this scroll view; the view keeps it alive.
  void setFacade(std::shared_ptr<HFacade> f) { facade_ = std::move(f); }
  HFacade* facade() const { return facade_.get(); }
  bool swallowsTouches = false;
  // The blend factors (source, destination) a page set on this sprite.
  std::optional<std::pair<int, int>> blendFunc;

  // Steps running actions by dt seconds (0 runs what is due now). What was
  // begun since the last step starts in this one and has none of dt.
  void stepActions(double dt);
  // Seconds until the next moment something happens in the node's actions
  // (a part ends, an instant runs, a move arrives): 0 when one was begun
  // and has not started; infinity when nothing is due or the node is paused.
  double timeToNextBoundary() const;
  std::string describeState() const;

 private:
  HeadlessHostImpl& host_;
  std::string name_;
  host::NodeKind kind_;
  bool visible_ = true;
  float scaleX_ = 1, scaleY_ = 1;
  host::Point position_, anchor_{0.5f, 0.5f};
  host::Size size_, dimensions_, viewSize_;
  host::Color3B color_;
  int opacity_ = 255;
  float rotation_ = 0;
  int tag_ = -1;
  std::vector<std::shared_ptr<host::Node>> children_;
  host::Node* parent_ = nullptr;
  std::string text_, texture_;
  bool card_ = false;
  float life_ = 1;
  bool enabled_ = true, selected_ = false, touch_ = true;
  std::string images_[3];
  host::Point offset_;
  // A move begun since the last step has had no time yet (started false).
  struct OffsetMove {
    host::Point from, to;
    double duration = 0, elapsed = 0;
    bool started = false;
  };
  std::optional<OffsetMove> offsetMove_;
  struct EasedMove {
    host::Point from, by;
    double duration = 0, elapsed = 0;
    float rate = 1;
    bool easeIn = true;
    std::function<void()> done;
    bool started = false;
  };
  std::vector<EasedMove> easedMoves_;
  bool dragging_ = false;
  std::shared_ptr<HNode> inner_;
  HContainer* owner_ = nullptr;
  std::weak_ptr<HContainer> content_;
  std::shared_ptr<HFacade> facade_;
  // The container this node is the root of, kept while the node is in a tree.
  std::shared_ptr<HContainer> heldContent_;
  void attach(HNode* parent);
  void detach();
  std::vector<std::shared_ptr<RunningAction>> actions_;
  bool paused_ = false;
};

}  // namespace headless
