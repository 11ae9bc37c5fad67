#pragma once
// Scene nodes of the headless host. One node class serves every kind, so a
// permissive layout can hand out whatever kind a page asks for; the kind it
// was declared or first asked as is kept for checks and dumps. The actions a
// node runs are played in headless/ActionPlayer.cpp.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "headless/NodeText.h"
#include "headless/Visits.h"
#include "host/Container.h"
#include "host/FightCardSprite.h"
#include "host/Motion.h"
#include "host/Nodes.h"
#include "host/SceneEffects.h"

namespace headless {

class HeadlessHostImpl;
class HContainer;
class HFacade;
class NodeStore;

struct RunningAction;

// The properties of a node that a page writes, as `expect untouched` names
// them. Each write of one (through the host interface, or by a step of an
// action or move the page runs) is stamped on the node; what the host does
// itself (a layout's declared values, a list placing its cells, the
// player's scroll) is not a page's write.
enum class Written {
  Text,
  Visible,
  Image,
  Color,
  Opacity,
  Scale,
  Position,
  Anchor,
  Size,
  Rotation,
  Enabled,
  Selected,
  Offset,
  Font,
  Dimensions,
  Children,
  Tag,
  Life,
  Count
};
// The name a scenario writes ("text", "visible", ...), and back.
const char* writtenName(Written w);
std::optional<Written> writtenByName(std::string_view name);

class HNode final : public host::Label,
                    public host::FightCardSprite,  // a sprite that may be a battle card
                    public host::MenuItemImage,
                    public host::ScrollView,
                    public host::Layer,
                    public host::ScrollMotion,
                    public host::EasedMotion,
                    public std::enable_shared_from_this<HNode> {
 public:
  // A node from a container's store has that container for its owner.
  HNode(HeadlessHostImpl& host, std::string_view name, host::NodeKind kind, NodeStore* store = nullptr);
  ~HNode() override;

  host::NodeKind kind() const override { return kind_; }
  const std::string& name() const override { return name_.str(); }
  void setVisible(bool v) override {
    wrote(Written::Visible);
    visible_ = v;
  }
  bool isVisible() const override { return visible_; }
  void setScaleX(float s) override {
    wrote(Written::Scale);
    scaleX_ = s;
  }
  void setScaleY(float s) override {
    wrote(Written::Scale);
    scaleY_ = s;
  }
  float getScaleX() const override { return scaleX_; }
  float getScaleY() const override { return scaleY_; }
  void setPosition(host::Point p) override {
    wrote(Written::Position);
    position_ = p;
  }
  host::Point getPosition() const override { return position_; }
  void setAnchorPoint(host::Point p) override {
    wrote(Written::Anchor);
    anchor_ = p;
  }
  host::Point getAnchorPoint() const override { return anchor_; }
  void setContentSize(host::Size s) override {
    wrote(Written::Size);
    size_ = s;
  }
  host::Size getContentSize() const override { return size_; }
  void setColor(host::Color3B c) override {
    wrote(Written::Color);
    color_ = c;
  }
  host::Color3B getColor() const override { return color_; }
  void setOpacity(int o) override {
    wrote(Written::Opacity);
    opacity_ = o;
  }
  int getOpacity() const override { return opacity_; }
  void setRotation(float r) override {
    wrote(Written::Rotation);
    rotation_ = r;
  }
  float getRotation() const override { return rotation_; }
  void setTag(int t) override {
    wrote(Written::Tag);
    tag_ = t;
  }
  int getTag() const override { return tag_; }

  void addChild(std::shared_ptr<host::Node> child) override;
  void removeChild(host::Node* child) override;
  void removeAllChildren() override;
  std::vector<std::shared_ptr<host::Node>> getChildren() const override;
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
  void setString(const std::string& s) override {
    wrote(Written::Text);
    text_ = s;
  }
  const std::string& getString() const override { return text_; }
  void setDimensions(host::Size s) override {
    wrote(Written::Dimensions);
    dimensions_ = s;
  }
  void setFontSize(float size) override {
    wrote(Written::Font);
    fontSize_ = size;
  }
  // Sprite
  void setTexture(const std::string& f) override {
    wrote(Written::Image);
    texture_ = f;
  }
  const std::string& getTexture() const override { return texture_.str(); }
  // FightCardSprite: only nodes made as cards are cards.
  void setLifeTo(float f) override {
    wrote(Written::Life);
    life_ = f;
  }
  float getLife() const override { return life_; }
  void markCard() { card_ = true; }
  bool isCard() const { return card_; }
  // MenuItemImage
  void setEnabled(bool e) override {
    wrote(Written::Enabled);
    enabled_ = e;
  }
  bool isEnabled() const override { return enabled_; }
  void selected() override {
    wrote(Written::Selected);
    selected_ = true;
  }
  void unselected() override {
    wrote(Written::Selected);
    selected_ = false;
  }
  bool isSelected() const override { return selected_; }
  void setImage(State s, const std::string& f) override {
    wrote(Written::Image);
    extras().images[static_cast<int>(s)] = f;
  }
  const std::string& getImage(State s) const override;
  // ScrollView and Layer
  host::Node* getContainer() override;
  // A jump ends an offset move under way, as the engine's does.
  void setContentOffset(host::Point p) override {
    wrote(Written::Offset);
    if (motion_) motion_->offsetMove.reset();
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

  // The font as the headless host names it: the font a label was made with
  // ("Helvetica", a bitmap font file), "default" for a label made plainly
  // and "layout" for one of a layout; then the point size when it has one.
  // Empty for a node that is no label.
  std::string fontName() const;
  void setFont(std::string font, std::optional<float> size) {
    extras().font = std::move(font);
    fontSize_ = size;
  }
  std::optional<float> fontSize() const { return fontSize_; }
  // The stamp of the page's last write of the property (0: never written).
  std::uint64_t lastWrite(Written w) const { return written_[static_cast<std::size_t>(w)]; }
  // The property written last, and its stamp (0: nothing written).
  std::pair<Written, std::uint64_t> lastWriteOfAny() const;

  void setKind(host::NodeKind k) { kind_ = k; }
  // The container whose layout holds this node: nullptr for a free node,
  // and once the container has gone. Read through the node's store, which
  // the container clears once when it goes rather than on every node.
  HContainer* owner() const;
  // Made for a container's layout (its root or a control).
  void setOfLayout() { ofLayout_ = true; }
  // A container shown as this node's content (a cell or sub-page).
  void setContent(std::weak_ptr<HContainer> c) { extras().content = std::move(c); }
  std::shared_ptr<HContainer> content() const { return extras_ ? extras_->content.lock() : nullptr; }
  // The recycling list over this scroll view; the view keeps it alive.
  void setFacade(std::shared_ptr<HFacade> f);
  HFacade* facade() const { return extras_ ? extras_->facade.get() : nullptr; }
  // The layout that held the view is gone (unloaded or loaded anew): the
  // lists over it let go of it, though the scene may still hold the node.
  // Most nodes never had a list, and every teardown asks.
  void retire() {
    if (extras_ && (extras_->facade || !extras_->facades.empty())) retireLists();
  }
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
  // The delayed calls and moves with an end that the visit began and that
  // still run here.
  void collectMadeBy(const Visit& visit, std::vector<std::string>& into) const;
  // Seconds until the last of its actions with an end has ended (0 when
  // none runs; those that repeat for ever are left out).
  double timeToLastEnd() const;
  // Its waiting delayed calls that visits of the page made and that have not
  // left; with no page named, all of them, whoever made them.
  int delayedCallsOf(const std::string& page) const;
  std::string describeState() const;

 private:
  // What only some nodes use (a menu item's images, a hand-made label's
  // font, a scroll view's inner node and lists, the container a root in a
  // tree holds), made on first use: a plain node stays small, and its
  // teardown has less to read and free.
  struct Extras {
    NodeText images[3];
    std::shared_ptr<HNode> inner;
    std::weak_ptr<HContainer> content;
    std::shared_ptr<HFacade> facade;
    std::vector<std::weak_ptr<HFacade>> facades;
    std::string font;
    // The container this node is the root of, kept while the node is in a
    // tree.
    std::shared_ptr<HContainer> heldContent;
  };
  Extras& extras() {
    if (!extras_) extras_ = std::make_unique<Extras>();
    return *extras_;
  }
  void retireLists();
  // A move begun since the last step has had no time yet (started false).
  struct OffsetMove {
    host::Point from, to;
    double duration = 0, elapsed = 0;
    bool started = false;
  };
  struct EasedMove {
    host::Point from, by;
    double duration = 0, elapsed = 0;
    float rate = 1;
    bool easeIn = true;
    std::function<void()> done;
    bool started = false;
    VisitRef madeBy;
  };
  // The actions and moves a node runs, made when it first runs one: most
  // nodes never do.
  struct Motion {
    std::vector<std::shared_ptr<RunningAction>> actions;
    std::vector<EasedMove> easedMoves;
    std::optional<OffsetMove> offsetMove;
  };
  Motion& motion() {
    if (!motion_) motion_ = std::make_unique<Motion>();
    return *motion_;
  }
  // A child, and the same child as the host's own node (nullptr for any
  // other kind), cast once when added rather than on every removal.
  struct Child {
    std::shared_ptr<host::Node> node;
    HNode* own;
  };

  // The members a teardown visits come first, right after the base classes'
  // table pointers, which the teardown writes too: with its counts, which
  // precede it in its slot, they lie in the slot's first four cache lines, and
  // freeing a tree of nodes reads no other line of a node.
  std::unique_ptr<Extras> extras_;
  std::unique_ptr<Motion> motion_;
  NodeStore* store_;  // the store whose slot holds the node, if any
  host::Node* parent_ = nullptr;
  std::vector<Child> children_;
  NodeText name_;
  std::string text_;
  NodeText texture_;

  HeadlessHostImpl& host_;
  host::NodeKind kind_;
  bool visible_ = true;
  bool card_ = false;
  bool enabled_ = true, selected_ = false, touch_ = true;
  bool dragging_ = false;
  bool paused_ = false;
  // Made for a container's layout: its label font is the layout's, even
  // once the container has gone.
  bool ofLayout_ = false;
  float scaleX_ = 1, scaleY_ = 1;
  host::Point position_, anchor_{0.5f, 0.5f};
  host::Size size_, dimensions_, viewSize_;
  host::Color3B color_;
  int opacity_ = 255;
  float rotation_ = 0;
  int tag_ = -1;
  float life_ = 1;
  host::Point offset_;
  std::optional<float> fontSize_;
  std::array<std::uint64_t, static_cast<std::size_t>(Written::Count)> written_{};

  // The children go, each told first that it has no parent (one held
  // elsewhere lives on, detached) and let go of right after, while what it
  // reads of the child is at hand. Inlined: a tree's teardown runs it for
  // every node with children.
  [[gnu::always_inline]] void detachAll() {
    auto old = std::move(children_);
    children_.clear();
    for (Child& c : old) {
      if (c.own) c.own->detach();
      c.node.reset();
    }
  }
  void attach(HNode* parent);
  void detach() {
    parent_ = nullptr;
    // The container may go with its last holder; this node outlives the call.
    if (extras_ && extras_->heldContent) {
      auto released = std::move(extras_->heldContent);
    }
  }
  void wrote(Written w);
};

// Room for the nodes one container makes (its root and its layout's
// controls), a slot at a time from a few blocks: a list's cells and their
// controls then go with a few blocks freed rather than every node on its
// own. The store lasts while its container or any of its nodes does (a node
// held elsewhere keeps it, and so does a weak reference to one), and the
// slots of nodes that went serve the container's next ones, so it holds no
// more than the most nodes the container had at once. The blocks of a store
// that went wait, up to a cap, for the next stores of the thread: a page
// that leaves hands its cells' blocks on instead of freeing each, and the
// next page takes them instead of asking the allocator again.
class NodeStore {
 public:
  // A container's hold on its store, let go with the container.
  class Hold {
   public:
    Hold() : store_(new NodeStore) {}
    ~Hold() { store_->release(); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    std::shared_ptr<HNode> makeNode(HeadlessHostImpl& host, std::string_view name, host::NodeKind kind) const;
    // The container the store's nodes belong to (nullptr once it went).
    void setOwner(HContainer* c) const { store_->owner_ = c; }

   private:
    NodeStore* store_;
  };

  // What a node's shared_ptr allocates with: the node and its counts take
  // one slot.
  template <class T>
  class Allocator {
   public:
    using value_type = T;
    explicit Allocator(NodeStore& store) noexcept : store_(&store) {}
    template <class U>
    Allocator(const Allocator<U>& other) noexcept : store_(other.store_) {}
    T* allocate(std::size_t n) {
      static_assert(alignof(T) <= kAlign);
      return static_cast<T*>(store_->take(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { store_->give(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>& other) const noexcept {
      return store_ == other.store_;
    }

   private:
    template <class U>
    friend class Allocator;
    NodeStore* store_;
  };

  NodeStore(const NodeStore&) = delete;
  NodeStore& operator=(const NodeStore&) = delete;

  HContainer* owner() const { return owner_; }

  // The most the blocks kept for later stores hold, and what they hold now
  // on this thread.
  static constexpr std::size_t kMostKeptBytes = 512 * 1024;
  static std::size_t keptBytes();
  // Whether nodes share blocks at all (not under the address sanitizer).
  static constexpr bool sharesBlocks() { return kShared; }

 private:
  // Slots and blocks start on a cache line, so that what a teardown reads of
  // a node (see HNode) spans as few lines as it can.
  static constexpr std::size_t kAlign = 64;
  static void* newBlock(std::size_t bytes) { return ::operator new(bytes, std::align_val_t{kAlign}); }
  static void deleteBlock(void* b) noexcept { ::operator delete(b, std::align_val_t{kAlign}); }
  // Under the address sanitizer every node has a block of its own, so that
  // a node used after it went is still caught.
#if defined(__SANITIZE_ADDRESS__)
  static constexpr bool kShared = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  static constexpr bool kShared = false;
#else
  static constexpr bool kShared = true;
#endif
#else
  static constexpr bool kShared = true;
#endif
  // Blocks grow from a few slots (a container may make its root alone) to
  // this many.
  static constexpr std::size_t kFirstBlockSlots = 4, kMostBlockSlots = 16;
  struct Block {
    Block* next;
    std::size_t slots;
  };
  struct FreeSlot {
    FreeSlot* next;
  };
  struct Kept;
  NodeStore() = default;
  ~NodeStore();
  void release() {
    released_ = true;
    if (live_ == 0) delete this;
  }
  static std::size_t rounded(std::size_t size) { return (size + kAlign - 1) / kAlign * kAlign; }
  bool fits(std::size_t size) {
    if (slotSize_ == 0) slotSize_ = rounded(size);
    return kShared && rounded(size) == slotSize_;
  }
  void* take(std::size_t size) {
    void* slot;
    if (!fits(size)) {
      slot = ::operator new(size);
    } else if (free_) {
      slot = free_;
      free_ = free_->next;
    } else {
      if (!blocks_ || usedInNewest_ == blocks_->slots) addBlock();
      slot = reinterpret_cast<std::byte*>(blocks_) + kHeader + slotSize_ * usedInNewest_++;
    }
    ++live_;
    return slot;
  }
  // Every slot handed out names this store, so the store outlives the last.
  void give(void* slot, std::size_t size) noexcept {
    if (!fits(size)) {
      ::operator delete(slot);
    } else {
      free_ = ::new (slot) FreeSlot{free_};
    }
    if (--live_ == 0 && released_) delete this;
  }
  void addBlock();
  static constexpr std::size_t kHeader = (sizeof(Block) + kAlign - 1) / kAlign * kAlign;

  HContainer* owner_ = nullptr;
  std::size_t slotSize_ = 0;  // set by the first slot asked for
  Block* blocks_ = nullptr;   // the newest first
  std::size_t usedInNewest_ = 0;
  FreeSlot* free_ = nullptr;
  std::size_t live_ = 0;  // slots handed out and not yet given back
  bool released_ = false;
};

inline HContainer* HNode::owner() const { return store_ ? store_->owner() : nullptr; }

}  // namespace headless
