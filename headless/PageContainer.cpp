#include "headless/PageContainer.h"

#include <algorithm>
#include <sstream>

#include "headless/Impl.h"

namespace headless {

namespace {
std::string stripLayoutSuffix(const std::string& layout) {
  const std::string suffix = ".ccbi";
  if (layout.size() > suffix.size() && layout.compare(layout.size() - suffix.size(), suffix.size(), suffix) == 0)
    return layout.substr(0, layout.size() - suffix.size());
  return layout;
}

// Whether a control declared as `have` serves a request for `want`.
bool serves(host::NodeKind have, host::NodeKind want) {
  using K = host::NodeKind;
  if (want == K::Node || have == want) return true;
  // Both label kinds answer text requests.
  return (want == K::Label || want == K::Ttf) && (have == K::Label || have == K::Ttf);
}
}  // namespace

HContainer::HContainer(HeadlessHostImpl& host, std::string pageName)
    : host_(host), serial_(++host.containerSerials), visit_(host.visits.acting()), pageName_(std::move(pageName)),
      root_(std::make_shared<HNode>(host, pageName_, host::NodeKind::Node)) {
  root_->setOwner(this);
  ++host_.madeCounts.containers;
}

HContainer::~HContainer() {
  root_->setOwner(nullptr);
  retireControls();
}

void HContainer::retireControls() {
  for (auto& [name, control] : controls_) control->retire();
}

void HContainer::loadCcbiFile(const std::string& layout) {
  HeadlessHostImpl::HostWrites own(host_);
  layout_ = layout;
  // The old layout's controls are gone for what watches them (a list over
  // one of its views), though the scene may still hold the nodes.
  retireControls();
  controls_.clear();
  controlOrder_.clear();
  // Node fields point into the old layout's controls.
  nodeFields_.clear();
  if (auto it = host_.layoutSizes_.find(stripLayoutSuffix(layout)); it != host_.layoutSizes_.end())
    root_->setContentSize(it->second);
  else if (madeByPage)
    root_->setContentSize(kUndeclaredCellSize);
  const std::vector<ControlDecl>* decl = host_.layoutDecl(stripLayoutSuffix(layout));
  strict_ = decl != nullptr;
  if (!decl) return;
  for (const auto& d : *decl) {
    auto n = std::make_shared<HNode>(host_, d.name, d.kind);
    n->setOwner(this);
    if (d.size) n->setContentSize(*d.size);
    if (d.size && d.kind == host::NodeKind::ScrollView) n->setViewSize(*d.size);
    if (d.scaleX) n->setScaleX(*d.scaleX);
    if (d.scaleY) n->setScaleY(*d.scaleY);
    if (d.position) n->setPosition(*d.position);
    if (d.anchor) n->setAnchorPoint(*d.anchor);
    if (d.visible) n->setVisible(*d.visible);
    if (d.text) n->setString(*d.text);
    if (d.image) {
      n->setTexture(*d.image);
      n->setImage(host::MenuItemImage::State::Normal, *d.image);
    }
    controls_[d.name] = n;
    controlOrder_.push_back(d.name);
    root_->addChild(n);
  }
}

HNode* HContainer::control(const std::string& name, host::NodeKind kind) {
  if (layout_.empty()) return nullptr;
  auto it = controls_.find(name);
  if (it != controls_.end()) {
    if (strict_ && !serves(it->second->kind(), kind)) return nullptr;
    // A permissive control takes the most specific kind it was asked as.
    if (!strict_ && it->second->kind() == host::NodeKind::Node) it->second->setKind(kind);
    return it->second.get();
  }
  if (strict_) return nullptr;
  HeadlessHostImpl::HostWrites own(host_);
  auto n = std::make_shared<HNode>(host_, name, kind);
  n->setOwner(this);
  if (kind == host::NodeKind::ScrollView) {
    n->setViewSize({640, 600});
    n->setContentSize({640, 600});
  }
  controls_[name] = n;
  controlOrder_.push_back(name);
  root_->addChild(n);
  return n.get();
}

host::Label* HContainer::getVarLabelBMFont(const std::string& n) { return control(n, host::NodeKind::Label); }
host::Label* HContainer::getVarLabelTTF(const std::string& n) { return control(n, host::NodeKind::Ttf); }
host::Sprite* HContainer::getVarSprite(const std::string& n) { return control(n, host::NodeKind::Sprite); }
host::Node* HContainer::getVarNode(const std::string& n) { return control(n, host::NodeKind::Node); }
host::MenuItemImage* HContainer::getVarMenuItemImage(const std::string& n) { return control(n, host::NodeKind::MenuItem); }
host::ScrollView* HContainer::getVarScrollView(const std::string& n) { return control(n, host::NodeKind::ScrollView); }
host::Layer* HContainer::getVarLayer(const std::string& n) { return control(n, host::NodeKind::Layer); }

void HContainer::sendPakcet(int opcode, const std::string& bytes, bool wait) { host_.packets.sendPakcet(opcode, bytes, wait); }

void HContainer::runAnimation(const std::string& timeline) {
  host_.rec.add(host_.rec.animations, Recording::Kind::Animation, AnimationRun{serial_, timeline, host_.describe(this)});
}

HNode* HContainer::existingControl(const std::string& name) const {
  auto it = controls_.find(name);
  return it == controls_.end() ? nullptr : it->second.get();
}

host::Value HContainer::getField(const std::string& name) const {
  auto it = fields_.find(name);
  return it == fields_.end() ? host::Value{} : it->second;
}

void HContainer::setNodeField(const std::string& name, host::Node* node) {
  if (node) nodeFields_[name] = node; else nodeFields_.erase(name);
}

host::Node* HContainer::getNodeField(const std::string& name) const {
  auto it = nodeFields_.find(name);
  return it == nodeFields_.end() ? nullptr : it->second;
}

void HContainer::setFacadeField(const std::string& name, std::shared_ptr<host::CCReViScrollViewFacade> facade) {
  if (facade) facadeFields_[name] = std::move(facade); else facadeFields_.erase(name);
}

host::CCReViScrollViewFacade* HContainer::getFacadeField(const std::string& name) const {
  auto it = facadeFields_.find(name);
  return it == facadeFields_.end() ? nullptr : it->second.get();
}

void HContainer::fire(const std::string& event) {
  if (!handler_) return;
  HeadlessHostImpl::Scope scope(host_);
  HVisits::Acting acting(host_.visits, visit_, event.c_str(), event == "luaReceivePacket" ? packetOpcode_ : -1);
  auto keep = shared_from_this();
  auto handler = handler_;  // the handler may replace itself
  handler(event, *this);
}

void HContainer::deliver(int opcode, const std::string& bytes, std::uint64_t arrival, const std::string& event) {
  packetOpcode_ = opcode;
  packetBytes_ = bytes;
  packetArrival_ = arrival;
  fire(event);
}

void HContainer::deliverMessage(const host::GameMessage& m) {
  message_ = m;
  fire("luaGameMessage");
  message_.reset();
}

std::vector<HFacade*> HContainer::facades() const {
  std::vector<HFacade*> out;
  for (const auto& name : controlOrder_) {
    auto it = controls_.find(name);
    if (it != controls_.end() && it->second->facade()) out.push_back(it->second->facade());
  }
  return out;
}

std::vector<HNode*> HContainer::scrollViews() const {
  std::vector<HNode*> out;
  for (const auto& name : controlOrder_) {
    auto it = controls_.find(name);
    if (it != controls_.end() && it->second->kind() == host::NodeKind::ScrollView) out.push_back(it->second.get());
  }
  return out;
}

std::string HContainer::dump(int indent) const {
  std::ostringstream o;
  std::string pad(static_cast<std::size_t>(indent), ' ');
  o << pad << host_.describe(this);
  if (!layout_.empty()) o << " (layout " << layout_ << (strict_ ? ", strict" : "") << ")";
  o << "\n";
  for (const auto& name : controlOrder_) {
    const auto& n = controls_.at(name);
    o << pad << "  " << n->describeState() << "\n";
    // Cards a page put under a control are shown with it.
    for (const auto& child : n->getChildren())
      if (auto* card = dynamic_cast<HNode*>(child.get()); card && card->isCard())
        o << pad << "    " << card->describeState() << "\n";
    if (HFacade* f = n->facade()) {
      o << pad << "    list: " << f->rowCount() << " rows, " << f->liveCells() << " live cells";
      if (auto sizes = f->sizes()) o << ", set up " << sizes->first << " " << sizes->second;
      o << "\n";
      std::vector<int> ids;
      for (int i = 0; i < f->rowCount(); ++i) ids.push_back(f->row(i)->mID);
      std::sort(ids.begin(), ids.end());
      for (int id : ids)
        if (auto cell = f->liveCellShowing(id)) o << cell->dump(indent + 6);
    }
  }
  return o.str();
}

// --- recycling list

int HFacade::getMaxDynamicControledItemViewsNum() const { return host_.listCells_; }

// A list whose view has gone holds no rows.
void HFacade::addItem(const host::CCReViSvItemData& row) {
  if (!view_) return;
  ++host_.madeCounts.rows;
  rows_.push_back(row);
}

void HFacade::addItem(const host::CCReViSvItemData& row, std::shared_ptr<host::PageContainer> cell) {
  if (!view_) return;
  ++host_.madeCounts.rows;
  rows_.push_back(row);
  auto hc = std::dynamic_pointer_cast<HContainer>(cell);
  if (!hc || !view_) return;
  hc->setRow(row);
  if (auto node = std::dynamic_pointer_cast<HNode>(hc->asNode())) {
    HeadlessHostImpl::HostWrites own(host_);
    node->setPosition(row.m_ptPosition);
    static_cast<host::Node*>(view_->getContainer())->addChild(node);
  }
  cells_.push_back(hc);
  lastMoved_[hc.get()] = ++moves_;
}

void HFacade::viewGone() {
  clearAllItems();
  view_ = nullptr;
}

void HFacade::clearAllItems() {
  rows_.clear();
  for (auto& c : cells_) c->setRow(std::nullopt);
  cells_.clear();
  lastMoved_.clear();
}

void HFacade::show(const std::shared_ptr<HContainer>& cell, const host::CCReViSvItemData& row) {
  cell->setRow(row);
  if (auto node = std::dynamic_pointer_cast<HNode>(cell->asNode())) {
    HeadlessHostImpl::HostWrites own(host_);
    node->setPosition(row.m_ptPosition);
  }
  lastMoved_[cell.get()] = ++moves_;
  ++host_.madeCounts.draws;
  cell->fire("luaRefreshItemView");
}

void HFacade::setDynamicItemsStartPosition(int) {
  // The list opens at its top (vertical lists) or left end (horizontal):
  // live cells go onto the rows in view there and draw them. Only as many
  // rows as there are live cells are picked, not the whole list sorted.
  auto inView = [this](std::size_t a, std::size_t b) {
    const host::CCReViSvItemData& ra = rows_[a];
    const host::CCReViSvItemData& rb = rows_[b];
    if (ra.m_ptPosition.y != rb.m_ptPosition.y) return ra.m_ptPosition.y > rb.m_ptPosition.y;
    if (ra.m_ptPosition.x != rb.m_ptPosition.x) return ra.m_ptPosition.x < rb.m_ptPosition.x;
    // Cells of no size share a position: the first rows are the ones in view.
    if (ra.mID != rb.mID) return ra.mID < rb.mID;
    return a < b;
  };
  const std::size_t picked = std::min(cells_.size(), rows_.size());
  // The first `picked` rows in view, kept in order while one pass reads the
  // list; the pass starts from the end nearer the view (lists are usually
  // built in one direction), so most rows cost one comparison.
  std::vector<std::size_t> order;
  order.reserve(picked + 1);
  const std::size_t n = rows_.size();
  const bool fromEnd = n > 1 && inView(n - 1, 0);
  for (std::size_t k = 0; k < n && picked > 0; ++k) {
    const std::size_t i = fromEnd ? n - 1 - k : k;
    if (order.size() == picked && !inView(i, order.back())) continue;
    order.insert(std::upper_bound(order.begin(), order.end(), i, inView), i);
    if (order.size() > picked) order.pop_back();
  }
  std::vector<host::CCReViSvItemData> byView;
  byView.reserve(picked);
  for (std::size_t i : order) byView.push_back(rows_[i]);
  auto cells = cells_;
  for (std::size_t i = 0; i < cells.size() && i < byView.size(); ++i) show(cells[i], byView[i]);
}

std::vector<HContainer*> HFacade::showingCells() const {
  std::vector<HContainer*> out;
  for (const auto& c : cells_)
    if (c->getItemDate()) out.push_back(c.get());
  return out;
}

std::shared_ptr<HContainer> HFacade::liveCellShowing(int mID) const {
  for (const auto& c : cells_)
    if (const auto* r = c->getItemDate(); r && r->mID == mID) return c;
  return nullptr;
}

std::shared_ptr<HContainer> HFacade::cellFor(int mID, bool move) {
  auto rowIt = std::find_if(rows_.begin(), rows_.end(), [mID](const auto& r) { return r.mID == mID; });
  if (rowIt == rows_.end() || cells_.empty()) return nullptr;
  if (auto c = liveCellShowing(mID)) {
    if (move) show(c, *rowIt);
    return c;
  }
  if (!move) return nullptr;
  // Scrolling recycles the cell that has been in view longest.
  auto victim = *std::min_element(cells_.begin(), cells_.end(), [this](const auto& a, const auto& b) {
    return lastMoved_[a.get()] < lastMoved_[b.get()];
  });
  show(victim, *rowIt);
  return victim;
}

}  // namespace headless
