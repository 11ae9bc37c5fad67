#include "headless/PageContainer.h"

#include <algorithm>
#include <cmath>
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

// --- the controls of a layout

std::size_t ControlIndex::slotOf(std::string_view name) const {
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = std::hash<std::string_view>{}(name)&mask;
  while (slots_[at] != 0 && nodes_[slots_[at] - 1]->name() != name) at = (at + 1) & mask;
  return at;
}

HNode* ControlIndex::find(std::string_view name) const {
  if (slots_.empty()) return nullptr;
  const std::uint32_t place = slots_[slotOf(name)];
  return place == 0 ? nullptr : nodes_[place - 1].get();
}

void ControlIndex::add(std::shared_ptr<HNode> node) {
  if (HNode* earlier = find(node->name()))
    for (auto& n : nodes_)
      if (n.get() == earlier) n = node;
  // At most half full, so a probe ends soon.
  if (2 * (nodes_.size() + 1) > slots_.size()) grow();
  const std::size_t at = slotOf(node->name());
  nodes_.push_back(std::move(node));
  if (slots_[at] == 0) slots_[at] = static_cast<std::uint32_t>(nodes_.size());
}

void ControlIndex::grow() {
  slots_.assign(std::max<std::size_t>(32, 2 * slots_.size()), 0);
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    const std::size_t at = slotOf(nodes_[i]->name());
    if (slots_[at] == 0) slots_[at] = static_cast<std::uint32_t>(i + 1);
  }
}

void ControlIndex::clear() {
  nodes_.clear();
  slots_.clear();
}

HContainer::HContainer(HeadlessHostImpl& host, std::string pageName)
    : host_(host),
      serial_(++host.containerSerials),
      visit_(host.visits.acting()),
      pageName_(std::move(pageName)),
      root_(nodes_.makeNode(host, pageName_, host::NodeKind::Node)) {
  nodes_.setOwner(this);
  root_->setOfLayout();
  ++host_.madeCounts.containers;
}

HContainer::~HContainer() {
  // A node held past its container (a control a page kept or put in another
  // tree, the root the scene holds) must not reach the container that went:
  // its store tells it so.
  nodes_.setOwner(nullptr);
  // The lists over its views let go of them, though a view may live on.
  if (listsMade_) retireControls();
}

void HContainer::retireControls() {
  for (const auto& control : controls_.inOrder()) control->retire();
}

void HContainer::loadCcbiFile(const std::string& layout) {
  HeadlessHostImpl::HostWrites own(host_);
  layout_ = layout;
  // The old layout's controls are gone for what watches them (a list over
  // one of its views), though the scene may still hold the nodes.
  retireControls();
  // Those the scene still holds go on naming this container while it lives.
  controls_.clear();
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
    auto n = nodes_.makeNode(host_, d.name, d.kind);
    n->setOfLayout();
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
    root_->addChild(n);
    controls_.add(std::move(n));
  }
}

HNode* HContainer::control(const std::string& name, host::NodeKind kind) {
  if (layout_.empty()) return nullptr;
  if (HNode* found = controls_.find(name)) {
    if (strict_ && !serves(found->kind(), kind)) return nullptr;
    // A permissive control takes the most specific kind it was asked as.
    if (!strict_ && found->kind() == host::NodeKind::Node) found->setKind(kind);
    return found;
  }
  if (strict_) return nullptr;
  HeadlessHostImpl::HostWrites own(host_);
  auto n = nodes_.makeNode(host_, name, kind);
  n->setOfLayout();
  if (kind == host::NodeKind::ScrollView) {
    n->setViewSize({640, 600});
    n->setContentSize({640, 600});
  }
  root_->addChild(n);
  HNode* made = n.get();
  controls_.add(std::move(n));
  return made;
}

host::Label* HContainer::getVarLabelBMFont(const std::string& n) { return control(n, host::NodeKind::Label); }
host::Label* HContainer::getVarLabelTTF(const std::string& n) { return control(n, host::NodeKind::Ttf); }
host::Sprite* HContainer::getVarSprite(const std::string& n) { return control(n, host::NodeKind::Sprite); }
host::Node* HContainer::getVarNode(const std::string& n) { return control(n, host::NodeKind::Node); }
host::MenuItemImage* HContainer::getVarMenuItemImage(const std::string& n) {
  return control(n, host::NodeKind::MenuItem);
}
host::ScrollView* HContainer::getVarScrollView(const std::string& n) { return control(n, host::NodeKind::ScrollView); }
host::Layer* HContainer::getVarLayer(const std::string& n) { return control(n, host::NodeKind::Layer); }

void HContainer::sendPakcet(int opcode, const std::string& bytes, bool wait) {
  host_.packets.sendPakcet(opcode, bytes, wait);
}

void HContainer::runAnimation(const std::string& timeline) {
  host_.rec.add(host_.rec.animations, Recording::Kind::Animation,
                AnimationRun{serial_, timeline, host_.describe(this)});
}

HNode* HContainer::existingControl(const std::string& name) const { return controls_.find(name); }

host::Value HContainer::getField(const std::string& name) const {
  auto it = fields_.find(name);
  return it == fields_.end() ? host::Value{} : it->second;
}

void HContainer::setNodeField(const std::string& name, host::Node* node) {
  if (node)
    nodeFields_[name] = node;
  else
    nodeFields_.erase(name);
}

host::Node* HContainer::getNodeField(const std::string& name) const {
  auto it = nodeFields_.find(name);
  return it == nodeFields_.end() ? nullptr : it->second;
}

void HContainer::setFacadeField(const std::string& name, std::shared_ptr<host::CCReViScrollViewFacade> facade) {
  if (facade)
    facadeFields_[name] = std::move(facade);
  else
    facadeFields_.erase(name);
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
  for (const auto& control : controls_.inOrder())
    if (control->facade()) out.push_back(control->facade());
  return out;
}

std::vector<HNode*> HContainer::scrollViews() const {
  std::vector<HNode*> out;
  for (const auto& control : controls_.inOrder())
    if (control->kind() == host::NodeKind::ScrollView) out.push_back(control.get());
  return out;
}

std::string HContainer::dump(int indent) const {
  std::ostringstream o;
  std::string pad(static_cast<std::size_t>(indent), ' ');
  o << pad << host_.describe(this);
  if (!layout_.empty()) o << " (layout " << layout_ << (strict_ ? ", strict" : "") << ")";
  o << "\n";
  for (const auto& n : controls_.inOrder()) {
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
  keep(row);
}

void HFacade::addItem(const host::CCReViSvItemData& row, std::shared_ptr<host::PageContainer> cell) {
  if (!view_) return;
  keep(row);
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

void HFacade::keep(const host::CCReViSvItemData& row) {
  ++host_.madeCounts.rows;
  if (!rows_.empty()) {
    const host::CCReViSvItemData& last = rows_.back();
    if (idsRun_) {
      const std::int64_t step = static_cast<std::int64_t>(row.mID) - last.mID;
      if (rows_.size() == 1) idStep_ = step > 0 ? 1 : -1;
      idsRun_ = step == idStep_;
    }
    if (cameTopFirst_ || cameBottomFirst_) {
      // Rows at other heights are ordered by their heights alone, as a
      // column's are; only rows at one height (or at none) need the rest.
      const float y = row.m_ptPosition.y, lastY = last.m_ptPosition.y;
      bool after = y < lastY;
      if (!after && !(y > lastY)) {
        if (std::isnan(y) || std::isnan(lastY) || std::isnan(row.m_ptPosition.x) || std::isnan(last.m_ptPosition.x)) {
          // A position that is no number orders nothing: such a list is read whole.
          cameTopFirst_ = cameBottomFirst_ = false;
        }
        after = seenBefore(last, rows_.size() - 1, row, rows_.size());
      }
      cameTopFirst_ = cameTopFirst_ && after;
      cameBottomFirst_ = cameBottomFirst_ && !after;
    }
  }
  rows_.push_back(row);
}

std::optional<std::size_t> HFacade::rowOf(int mID) {
  if (rows_.empty()) return std::nullopt;
  if (idsRun_) {
    const std::int64_t step = rows_.size() > 1 ? idStep_ : 1;
    const std::int64_t k = (static_cast<std::int64_t>(mID) - rows_.front().mID) * step;
    if (k < 0 || k >= static_cast<std::int64_t>(rows_.size())) return std::nullopt;
    return static_cast<std::size_t>(k);
  }
  for (; idsIndexed_ < rows_.size(); ++idsIndexed_) firstRowOfId_.try_emplace(rows_[idsIndexed_].mID, idsIndexed_);
  auto it = firstRowOfId_.find(mID);
  if (it == firstRowOfId_.end()) return std::nullopt;
  return it->second;
}

void HFacade::clearAllItems() {
  rows_.clear();
  idsRun_ = true;
  cameTopFirst_ = cameBottomFirst_ = true;
  firstRowOfId_.clear();
  idsIndexed_ = 0;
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

// Whether row a comes before row b as a player sees the list: top row
// first, then left to right.
bool HFacade::seenBefore(const host::CCReViSvItemData& ra, std::size_t a, const host::CCReViSvItemData& rb,
                         std::size_t b) {
  if (ra.m_ptPosition.y != rb.m_ptPosition.y) return ra.m_ptPosition.y > rb.m_ptPosition.y;
  if (ra.m_ptPosition.x != rb.m_ptPosition.x) return ra.m_ptPosition.x < rb.m_ptPosition.x;
  // Cells of no size share a position: the first rows are the ones in view.
  if (ra.mID != rb.mID) return ra.mID < rb.mID;
  return a < b;
}

void HFacade::setDynamicItemsStartPosition(int) {
  // The list opens at its top (vertical lists) or left end (horizontal):
  // live cells go onto the rows in view there and draw them. Only as many
  // rows as there are live cells are picked, not the whole list sorted.
  auto inView = [this](std::size_t a, std::size_t b) { return seenBefore(rows_[a], a, rows_[b], b); };
  const std::size_t picked = std::min(cells_.size(), rows_.size());
  const std::size_t n = rows_.size();
  std::vector<std::size_t> order;
  order.reserve(picked + 1);
  if (cameTopFirst_ || cameBottomFirst_) {
    // Rows that came in the order they are seen, or in its reverse, are
    // picked at that end without reading the list.
    for (std::size_t k = 0; k < picked; ++k) order.push_back(cameTopFirst_ ? k : n - 1 - k);
  } else {
    // The first `picked` rows in view, kept in order while one pass reads
    // the list; the pass starts from the end nearer the view, so most rows
    // cost one comparison.
    const bool fromEnd = n > 1 && inView(n - 1, 0);
    for (std::size_t k = 0; k < n && picked > 0; ++k) {
      const std::size_t i = fromEnd ? n - 1 - k : k;
      if (order.size() == picked && !inView(i, order.back())) continue;
      order.insert(std::upper_bound(order.begin(), order.end(), i, inView), i);
      if (order.size() > picked) order.pop_back();
    }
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
  const std::optional<std::size_t> at = rowOf(mID);
  if (!at || cells_.empty()) return nullptr;
  const host::CCReViSvItemData& row = rows_[*at];
  if (auto c = liveCellShowing(mID)) {
    if (move) show(c, row);
    return c;
  }
  if (!move) return nullptr;
  // Scrolling recycles the cell that has been in view longest.
  auto victim = *std::min_element(cells_.begin(), cells_.end(), [this](const auto& a, const auto& b) {
    return lastMoved_[a.get()] < lastMoved_[b.get()];
  });
  show(victim, row);
  return victim;
}

}  // namespace headless
