#include "headless/HeadlessNodes.h"

#include <algorithm>
#include <sstream>

#include "headless/Impl.h"

namespace headless {

namespace {

const char* kindName(host::NodeKind k) {
  switch (k) {
    case host::NodeKind::Node:
      return "node";
    case host::NodeKind::Label:
      return "label";
    case host::NodeKind::Ttf:
      return "ttf";
    case host::NodeKind::Sprite:
      return "sprite";
    case host::NodeKind::MenuItem:
      return "menuitem";
    case host::NodeKind::ScrollView:
      return "scrollview";
    case host::NodeKind::Layer:
      return "layer";
  }
  return "node";
}

std::string num(float v) {
  std::ostringstream o;
  o << v;
  return o.str();
}

}  // namespace

const char* writtenName(Written w) {
  switch (w) {
    case Written::Text:
      return "text";
    case Written::Visible:
      return "visible";
    case Written::Image:
      return "image";
    case Written::Color:
      return "color";
    case Written::Opacity:
      return "opacity";
    case Written::Scale:
      return "scale";
    case Written::Position:
      return "position";
    case Written::Anchor:
      return "anchor";
    case Written::Size:
      return "size";
    case Written::Rotation:
      return "rotation";
    case Written::Enabled:
      return "enabled";
    case Written::Selected:
      return "selected";
    case Written::Offset:
      return "offset";
    case Written::Font:
      return "font";
    case Written::Dimensions:
      return "dimensions";
    case Written::Children:
      return "children";
    case Written::Tag:
      return "tag";
    case Written::Life:
      return "life";
    case Written::Count:
      break;
  }
  return "?";
}

std::optional<Written> writtenByName(std::string_view name) {
  for (std::size_t i = 0; i < static_cast<std::size_t>(Written::Count); ++i)
    if (name == writtenName(static_cast<Written>(i))) return static_cast<Written>(i);
  return std::nullopt;
}

HNode::HNode(HeadlessHostImpl& host, std::string_view name, host::NodeKind kind, NodeStore* store)
    : store_(store), name_(name), host_(host), kind_(kind) {
  ++host_.madeCounts.nodes;
}

void HNode::wrote(Written w) {
  if (std::uint64_t stamp = host_.stampWrite()) {
    written_[static_cast<std::size_t>(w)] = stamp;
    host_.visits.wrote(name_.str());
  }
}

std::pair<Written, std::uint64_t> HNode::lastWriteOfAny() const {
  std::pair<Written, std::uint64_t> last{Written::Count, 0};
  for (std::size_t i = 0; i < written_.size(); ++i)
    if (written_[i] > last.second) last = {static_cast<Written>(i), written_[i]};
  return last;
}

const std::string& HNode::getImage(State s) const {
  static const std::string kNone;
  return extras_ ? extras_->images[static_cast<int>(s)].str() : kNone;
}

std::string HNode::fontName() const {
  if (kind_ != host::NodeKind::Label && kind_ != host::NodeKind::Ttf) return {};
  std::string name = extras_ && !extras_->font.empty() ? extras_->font : ofLayout_ ? "layout" : "default";
  if (fontSize_) name += " " + num(*fontSize_);
  return name;
}

void HNode::setFacade(std::shared_ptr<HFacade> f) {
  // Every live list made over this view is told when it goes, the replaced
  // one too; one already gone needs no word.
  Extras& e = extras();
  if (f)
    if (HContainer* owner = this->owner()) owner->listMade();
  std::erase_if(e.facades, [](const std::weak_ptr<HFacade>& w) { return w.expired(); });
  if (f) e.facades.push_back(f);
  e.facade = std::move(f);
}

void HNode::retireLists() {
  Extras& e = *extras_;
  for (const auto& w : e.facades)
    if (auto f = w.lock()) f->viewGone();
  e.facades.clear();
  e.facade.reset();
}

HNode::~HNode() {
  retire();
  // A leaf, as most nodes are, has no children to let go of.
  if (!children_.empty()) detachAll();
}

// A container shown in the scene is kept by the scene, as the engine keeps a
// layout node it was given: a page may add a cell and keep no reference.
void HNode::attach(HNode* parent) {
  parent_ = parent;
  if (HContainer* owner = this->owner(); owner && owner->asNode().get() == static_cast<host::Node*>(this))
    extras().heldContent = owner->weak_from_this().lock();
}

void HNode::addChild(std::shared_ptr<host::Node> child) {
  if (!child || child.get() == static_cast<host::Node*>(this)) return;
  auto* h = dynamic_cast<HNode*>(child.get());
  if (h && h->parent_) h->parent_->removeChild(h);
  wrote(Written::Children);
  children_.push_back({std::move(child), h});
  if (h) h->attach(this);
}

void HNode::removeChild(host::Node* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [child](const Child& c) { return c.node.get() == child; });
  if (it == children_.end()) return;
  wrote(Written::Children);
  std::shared_ptr<host::Node> keep = it->node;
  HNode* h = it->own;
  children_.erase(it);
  if (h) h->detach();
}

void HNode::removeAllChildren() {
  wrote(Written::Children);
  detachAll();
}

std::vector<std::shared_ptr<host::Node>> HNode::getChildren() const {
  std::vector<std::shared_ptr<host::Node>> out;
  out.reserve(children_.size());
  for (const Child& c : children_) out.push_back(c.node);
  return out;
}

host::Node* HNode::getChildByTag(int tag) const {
  for (const Child& c : children_)
    if (c.node->getTag() == tag) return c.node.get();
  return nullptr;
}

void HNode::removeFromParent() {
  if (parent_) parent_->removeChild(this);
}

void HNode::scheduleUpdateWithPriority(int priority) {
  host_.log("Node " + name_.str() + " scheduleUpdateWithPriority " + std::to_string(priority));
}

host::Node* HNode::getContainer() {
  Extras& e = extras();
  if (!e.inner) {
    e.inner = std::make_shared<HNode>(host_, name_.str() + "RootNode", host::NodeKind::Node);
    e.inner->parent_ = this;
  }
  return e.inner.get();
}

std::string HNode::describeState() const {
  std::ostringstream o;
  o << kindName(kind_) << ' ' << name_.str();
  switch (kind_) {
    case host::NodeKind::Label:
    case host::NodeKind::Ttf:
      o << " text=\"" << text_ << '"';
      // The font only when something set it: a layout's own is no news.
      if ((extras_ && !extras_->font.empty()) || fontSize_) o << " font=\"" << fontName() << '"';
      break;
    case host::NodeKind::Sprite:
      o << " image=\"" << texture_.str() << '"';
      if (card_) o << " card life=" << num(life_);
      break;
    case host::NodeKind::MenuItem:
      o << " enabled=" << (enabled_ ? "true" : "false") << " selected=" << (selected_ ? "true" : "false");
      if (!getImage(State::Normal).empty()) o << " image=\"" << getImage(State::Normal) << '"';
      break;
    default:
      break;
  }
  o << " visible=" << (visible_ ? "true" : "false");
  if (scaleX_ != 1 || scaleY_ != 1) o << " scale=" << num(scaleX_) << (scaleX_ != scaleY_ ? "," + num(scaleY_) : "");
  if (paused_) o << " paused";
  return o.str();
}

// --- node storage

std::shared_ptr<HNode> NodeStore::Hold::makeNode(HeadlessHostImpl& host, std::string_view name,
                                                 host::NodeKind kind) const {
  return std::allocate_shared<HNode>(Allocator<HNode>(*store_), host, name, kind, store_);
}

// The blocks that stores of this thread let go of, kept for its next stores
// by their count of slots. Every block kept has slots of one size, and all
// of them together hold no more than kMostKeptBytes: a block past that is
// freed.
struct NodeStore::Kept {
  static constexpr std::size_t kSizes = 3;
  static_assert(kFirstBlockSlots << (kSizes - 1) == kMostBlockSlots, "one list for each block size");
  // The list for blocks of that many slots; kSizes for a count no block has.
  static std::size_t listOf(std::size_t slots) {
    std::size_t at = 0;
    for (std::size_t s = kFirstBlockSlots; s != slots && at < kSizes; s *= 2) ++at;
    return at;
  }
  // The thread's kept blocks, made on first use (a thread that never makes a
  // node pays nothing for them); nullptr once they went with the thread.
  static Kept* mine();
  ~Kept();
  Block* first[kSizes] = {};
  std::size_t slotSize = 0;
  std::size_t bytes = 0;
  static thread_local Kept* here;
  // Set once the thread's kept blocks went: a store that goes later (one
  // held by a static object) frees its blocks.
  static thread_local bool gone;
};

thread_local NodeStore::Kept* NodeStore::Kept::here = nullptr;
thread_local bool NodeStore::Kept::gone = false;

NodeStore::Kept* NodeStore::Kept::mine() {
  if (!here && !gone) {
    thread_local Kept kept;
    here = &kept;
  }
  return here;
}

NodeStore::Kept::~Kept() {
  for (Block*& list : first)
    while (Block* b = list) {
      list = b->next;
      deleteBlock(b);
    }
  bytes = 0;
  here = nullptr;
  gone = true;
}

std::size_t NodeStore::keptBytes() { return Kept::here ? Kept::here->bytes : 0; }

NodeStore::~NodeStore() {
  Kept* kept = blocks_ ? Kept::mine() : nullptr;
  while (Block* b = blocks_) {
    blocks_ = b->next;
    const std::size_t bytes = kHeader + b->slots * slotSize_;
    const std::size_t at = Kept::listOf(b->slots);
    if (kept && at < Kept::kSizes && (kept->bytes == 0 || kept->slotSize == slotSize_) &&
        kept->bytes + bytes <= kMostKeptBytes) {
      kept->slotSize = slotSize_;
      b->next = kept->first[at];
      kept->first[at] = b;
      kept->bytes += bytes;
    } else {
      deleteBlock(b);
    }
  }
}

void NodeStore::addBlock() {
  const std::size_t slots = blocks_ ? std::min(2 * blocks_->slots, kMostBlockSlots) : kFirstBlockSlots;
  Block* b = nullptr;
  if (Kept* kept = Kept::mine(); kept && kept->slotSize == slotSize_) {
    const std::size_t at = Kept::listOf(slots);
    if (at < Kept::kSizes && (b = kept->first[at])) {
      kept->first[at] = b->next;
      kept->bytes -= kHeader + slots * slotSize_;
      b->next = blocks_;
      b->slots = slots;
    }
  }
  if (!b) b = ::new (newBlock(kHeader + slots * slotSize_)) Block{blocks_, slots};
  blocks_ = b;
  usedInNewest_ = 0;
}

}  // namespace headless
