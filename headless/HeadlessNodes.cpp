#include "headless/HeadlessNodes.h"

#include <algorithm>
#include <sstream>

#include "headless/Impl.h"

namespace headless {

namespace {

const char* kindName(host::NodeKind k) {
  switch (k) {
    case host::NodeKind::Node: return "node";
    case host::NodeKind::Label: return "label";
    case host::NodeKind::Ttf: return "ttf";
    case host::NodeKind::Sprite: return "sprite";
    case host::NodeKind::MenuItem: return "menuitem";
    case host::NodeKind::ScrollView: return "scrollview";
    case host::NodeKind::Layer: return "layer";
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
    case Written::Text: return "text";
    case Written::Visible: return "visible";
    case Written::Image: return "image";
    case Written::Color: return "color";
    case Written::Opacity: return "opacity";
    case Written::Scale: return "scale";
    case Written::Position: return "position";
    case Written::Anchor: return "anchor";
    case Written::Size: return "size";
    case Written::Rotation: return "rotation";
    case Written::Enabled: return "enabled";
    case Written::Selected: return "selected";
    case Written::Offset: return "offset";
    case Written::Font: return "font";
    case Written::Dimensions: return "dimensions";
    case Written::Children: return "children";
    case Written::Tag: return "tag";
    case Written::Life: return "life";
    case Written::Count: break;
  }
  return "?";
}

std::optional<Written> writtenByName(std::string_view name) {
  for (std::size_t i = 0; i < static_cast<std::size_t>(Written::Count); ++i)
    if (name == writtenName(static_cast<Written>(i))) return static_cast<Written>(i);
  return std::nullopt;
}

HNode::HNode(HeadlessHostImpl& host, std::string name, host::NodeKind kind)
    : host_(host), name_(std::move(name)), kind_(kind) {
  ++host_.madeCounts.nodes;
}

void HNode::wrote(Written w) {
  if (std::uint64_t stamp = host_.stampWrite()) {
    written_[static_cast<std::size_t>(w)] = stamp;
    host_.visits.wrote(name_);
  }
}

std::pair<Written, std::uint64_t> HNode::lastWriteOfAny() const {
  std::pair<Written, std::uint64_t> last{Written::Count, 0};
  for (std::size_t i = 0; i < written_.size(); ++i)
    if (written_[i] > last.second) last = {static_cast<Written>(i), written_[i]};
  return last;
}

std::string HNode::fontName() const {
  if (kind_ != host::NodeKind::Label && kind_ != host::NodeKind::Ttf) return {};
  std::string name = !font_.empty() ? font_ : owner_ ? "layout" : "default";
  if (fontSize_) name += " " + num(*fontSize_);
  return name;
}

void HNode::setFacade(std::shared_ptr<HFacade> f) {
  // Every live list made over this view is told when it goes, the replaced
  // one too; one already gone needs no word.
  std::erase_if(facades_, [](const std::weak_ptr<HFacade>& w) { return w.expired(); });
  if (f) facades_.push_back(f);
  facade_ = std::move(f);
}

void HNode::retire() {
  for (const auto& w : facades_)
    if (auto f = w.lock()) f->viewGone();
  facades_.clear();
  facade_.reset();
}

HNode::~HNode() {
  retire();
  detachAll();
}

void HNode::detachAll() {
  auto old = std::move(children_);
  auto own = std::move(ownChildren_);
  children_.clear();
  ownChildren_.clear();
  for (HNode* h : own)
    if (h) h->detach();
}

// A container shown in the scene is kept by the scene, as the engine keeps a
// layout node it was given: a page may add a cell and keep no reference.
void HNode::attach(HNode* parent) {
  parent_ = parent;
  if (owner_ && owner_->asNode().get() == static_cast<host::Node*>(this)) heldContent_ = owner_->weak_from_this().lock();
}

void HNode::detach() {
  parent_ = nullptr;
  // The container may go with its last holder; this node outlives the call.
  auto released = std::move(heldContent_);
}

void HNode::addChild(std::shared_ptr<host::Node> child) {
  if (!child || child.get() == static_cast<host::Node*>(this)) return;
  auto* h = dynamic_cast<HNode*>(child.get());
  if (h && h->parent_) h->parent_->removeChild(h);
  wrote(Written::Children);
  children_.push_back(child);
  ownChildren_.push_back(h);
  if (h) h->attach(this);
}

void HNode::removeChild(host::Node* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [child](auto& c) { return c.get() == child; });
  if (it == children_.end()) return;
  wrote(Written::Children);
  std::shared_ptr<host::Node> keep = *it;
  const auto at = it - children_.begin();
  HNode* h = ownChildren_[static_cast<std::size_t>(at)];
  children_.erase(it);
  ownChildren_.erase(ownChildren_.begin() + at);
  if (h) h->detach();
}

void HNode::removeAllChildren() {
  wrote(Written::Children);
  detachAll();
}

host::Node* HNode::getChildByTag(int tag) const {
  for (const auto& c : children_)
    if (c->getTag() == tag) return c.get();
  return nullptr;
}

void HNode::removeFromParent() {
  if (parent_) parent_->removeChild(this);
}

void HNode::scheduleUpdateWithPriority(int priority) {
  host_.log("Node " + name_ + " scheduleUpdateWithPriority " + std::to_string(priority));
}

host::Node* HNode::getContainer() {
  if (!inner_) {
    inner_ = std::make_shared<HNode>(host_, name_ + "RootNode", host::NodeKind::Node);
    inner_->parent_ = this;
  }
  return inner_.get();
}

std::string HNode::describeState() const {
  std::ostringstream o;
  o << kindName(kind_) << ' ' << name_;
  switch (kind_) {
    case host::NodeKind::Label: case host::NodeKind::Ttf:
      o << " text=\"" << text_ << '"';
      // The font only when something set it: a layout's own is no news.
      if (!font_.empty() || fontSize_) o << " font=\"" << fontName() << '"';
      break;
    case host::NodeKind::Sprite:
      o << " image=\"" << texture_ << '"';
      if (card_) o << " card life=" << num(life_);
      break;
    case host::NodeKind::MenuItem:
      o << " enabled=" << (enabled_ ? "true" : "false") << " selected=" << (selected_ ? "true" : "false");
      if (!images_[0].empty()) o << " image=\"" << images_[0] << '"';
      break;
    default: break;
  }
  o << " visible=" << (visible_ ? "true" : "false");
  if (scaleX_ != 1 || scaleY_ != 1) o << " scale=" << num(scaleX_) << (scaleX_ != scaleY_ ? "," + num(scaleY_) : "");
  if (paused_) o << " paused";
  return o.str();
}

}  // namespace headless
