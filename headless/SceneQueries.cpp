#include "headless/HeadlessHost.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "headless/Impl.h"

namespace headless {

// --- finding containers, cells and lists in a page's scene

namespace {
// A list named by its scroll view, or else the first (in layout order)
// whose view is still in the page's scene: a list whose view the page took
// out is stale.
HFacade* pickFacade(HContainer& page, const std::string& listName) {
  for (HFacade* f : page.facades()) {
    if (!listName.empty() ? f->view()->name() == listName : HeadlessHost::inSceneOf(page, *f->view())) return f;
  }
  return nullptr;
}

// Cells top row first, then left to right; cells at one position keep their order.
void sortAsSeen(std::vector<HContainer*>& cells) {
  std::stable_sort(cells.begin(), cells.end(), [](HContainer* a, HContainer* b) {
    host::Point pa = a->asNode()->getPosition(), pb = b->asNode()->getPosition();
    return pa.y != pb.y ? pa.y > pb.y : pa.x < pb.x;
  });
}

// The cells a page added itself under one scroll view, as a player sees them.
std::vector<HContainer*> cellsUnder(HContainer& page, HNode& view) {
  std::vector<HContainer*> cells;
  for (const auto& child : view.getContainer()->getChildren()) {
    auto* n = dynamic_cast<HNode*>(child.get());
    HContainer* c = n ? n->owner() : nullptr;
    if (c && c != &page && c->asNode().get() == child.get()) cells.push_back(c);
  }
  sortAsSeen(cells);
  return cells;
}

// The cells a page added itself under a scroll view that has no recycling
// list, top row first (then left to right): row N is the N-th of them.
// Without a list name, the first scroll view in the page's scene.
std::vector<HContainer*> plainCells(HContainer& page, const std::string& listName) {
  for (HNode* view : page.scrollViews()) {
    if (!listName.empty() ? view->name() != listName : !HeadlessHost::inSceneOf(page, *view)) continue;
    if (view->facade()) return {};
    return cellsUnder(page, *view);
  }
  return {};
}

// Whether a label the player could see under the cell shows the text: the
// label and every node from it up to the cell visible.
bool showsText(host::Node& n, const std::string& text, bool shown) {
  shown = shown && n.isVisible();
  if (!shown) return false;
  if (n.kind() == host::NodeKind::Label || n.kind() == host::NodeKind::Ttf)
    if (auto* label = dynamic_cast<host::Label*>(&n); label && label->getString() == text) return true;
  for (const auto& child : n.getChildren())
    if (showsText(*child, text, shown)) return true;
  if (n.kind() == host::NodeKind::ScrollView)
    if (auto* view = dynamic_cast<host::ScrollView*>(&n); view && view->getContainer())
      return showsText(*view->getContainer(), text, shown);
  return false;
}
}  // namespace

bool HeadlessHost::inSceneOf(host::PageContainer& container, const host::Node& node) {
  const host::Node* root = container.asNode().get();
  for (const host::Node* n = &node; n; n = n->getParent())
    if (n == root) return true;
  return false;
}

host::PageContainer* HeadlessHost::findCellShowing(host::PageContainer& page, const std::string& text,
                                                   const std::string& listName) {
  auto* c = dynamic_cast<HContainer*>(&page);
  if (!c) return nullptr;
  for (HNode* view : c->scrollViews()) {
    if (!listName.empty() ? view->name() != listName : !inSceneOf(page, *view)) continue;
    std::vector<HContainer*> cells;
    if (HFacade* f = view->facade()) {
      cells = f->showingCells();
      sortAsSeen(cells);
    } else {
      cells = cellsUnder(*c, *view);
    }
    for (HContainer* cell : cells)
      if (showsText(*cell->asNode(), text, true)) return cell;
  }
  return nullptr;
}

std::optional<std::pair<int, int>> HeadlessHost::listSizes(host::PageContainer& page, const std::string& listName) {
  auto* c = dynamic_cast<HContainer*>(&page);
  HFacade* f = c ? pickFacade(*c, listName) : nullptr;
  return f ? f->sizes() : std::nullopt;
}

bool HeadlessHost::refreshRow(host::PageContainer& page, int row, const std::string& listName) {
  auto* c = dynamic_cast<HContainer*>(&page);
  if (!c) return false;
  HFacade* f = pickFacade(*c, listName);
  if (!f) return false;
  HeadlessHostImpl::Scope scope(*impl_);
  return f->cellFor(row, true) != nullptr;
}

host::PageContainer* HeadlessHost::findCell(host::PageContainer& page, int row, const std::string& listName) {
  auto* c = dynamic_cast<HContainer*>(&page);
  if (!c) return nullptr;
  if (HFacade* f = pickFacade(*c, listName)) return f->liveCellShowing(row).get();
  auto cells = plainCells(*c, listName);
  return row >= 1 && row <= static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(row - 1)] : nullptr;
}

host::PageContainer* HeadlessHost::findSub(host::PageContainer& page, const std::string& module) {
  // A container a page made from its own layout serves the module the layout
  // is named after ("EquipQuenchPage.ccbi" for EquipQuenchPage).
  const std::string layout = module + ".ccbi";
  // Sub-containers are nodes of the page's tree whose content is a container.
  std::vector<host::Node*> todo{page.asNode().get()};
  while (!todo.empty()) {
    host::Node* n = todo.back();
    todo.pop_back();
    if (auto* h = dynamic_cast<HNode*>(n)) {
      if (auto sub = h->content(); sub && sub->live && (sub->module == module || sub->pageName() == module))
        return sub.get();
      // A container made by the page and added under one of its nodes.
      HContainer* owner = h->owner();
      if (owner && owner != &page && owner->asNode().get() == n && owner->live &&
          (owner->module == module || owner->pageName() == module || owner->pageName() == layout))
        return owner;
    }
    for (auto& child : n->getChildren()) todo.push_back(child.get());
    // What a page put inside a list (the empty list's button) is reached too.
    if (auto* view = dynamic_cast<HNode*>(n); view && view->kind() == host::NodeKind::ScrollView)
      todo.push_back(view->getContainer());
  }
  return nullptr;
}

host::PageContainer* HeadlessHost::findUnder(host::PageContainer& page, const std::string& node) {
  host::PageContainer* best = nullptr;
  float nearest = 0;
  std::vector<host::Node*> todo{page.asNode().get()};
  while (!todo.empty()) {
    host::Node* n = todo.back();
    todo.pop_back();
    auto* h = dynamic_cast<HNode*>(n);
    HContainer* holder = h ? h->owner() : nullptr;
    if (h && holder && h->name() == node && holder->asNode().get() != n && h->kind() == host::NodeKind::ScrollView) {
      // A scroll view's pages lie side by side in its inner container: the
      // one in view is the one nearest the view's origin.
      host::Node* inner = h->getContainer();
      const host::Point shift = inner->getPosition();
      for (auto& child : inner->getChildren()) {
        auto* c = dynamic_cast<HNode*>(child.get());
        HContainer* sub = c ? c->owner() : nullptr;
        if (!sub || !sub->live || sub->asNode().get() != c) continue;
        const host::Point at = c->getPosition();
        const float distance = std::abs(at.x + shift.x) + std::abs(at.y + shift.y);
        if (!best || distance < nearest) {
          best = sub;
          nearest = distance;
        }
      }
    } else if (h && holder && h->name() == node && holder->asNode().get() != n) {
      for (auto& child : n->getChildren()) {
        auto* c = dynamic_cast<HNode*>(child.get());
        HContainer* sub = c ? c->owner() : nullptr;
        if (!sub || !sub->live || sub->asNode().get() != c) continue;
        const host::Point at = holder->asNode()->getPosition();
        const float distance = std::abs(at.x) + std::abs(at.y);
        if (!best || distance < nearest) {
          best = sub;
          nearest = distance;
        }
        break;
      }
    }
    for (auto& child : n->getChildren()) todo.push_back(child.get());
    if (h && h->kind() == host::NodeKind::ScrollView) todo.push_back(h->getContainer());
  }
  return best;
}

host::PageContainer* HeadlessHost::findUnder(host::PageContainer& page, const std::string& node, int copy) {
  struct Found {
    HContainer* sub;
    host::Point at;  // in the page's scene
  };
  std::vector<Found> found;
  // Depth first in the order of the scene, so that copies at one position
  // keep that order.
  // `held`: n was put under a control named `node` (or in the content of a
  // scroll view so named).
  std::function<void(host::Node&, host::Point, bool)> walk = [&](host::Node& n, host::Point at, bool held) {
    auto* h = dynamic_cast<HNode*>(&n);
    HContainer* owner = h ? h->owner() : nullptr;
    if (held && owner && owner->live && owner != &page && owner->asNode().get() == &n) found.push_back({owner, at});
    const bool holds = owner && h->name() == node && owner->asNode().get() != &n;
    for (auto& child : n.getChildren()) {
      const host::Point p = child->getPosition();
      walk(*child, {at.x + p.x, at.y + p.y}, holds);
    }
    if (h && h->kind() == host::NodeKind::ScrollView) {
      host::Node* inner = h->getContainer();
      const host::Point shift = inner->getPosition();
      for (auto& child : inner->getChildren()) {
        const host::Point p = child->getPosition();
        walk(*child, {at.x + shift.x + p.x, at.y + shift.y + p.y}, holds);
      }
    }
  };
  walk(*page.asNode(), {0, 0}, false);
  std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return a.at.y != b.at.y ? a.at.y > b.at.y : a.at.x < b.at.x;
  });
  if (copy < 1 || copy > static_cast<int>(found.size())) return nullptr;
  return found[static_cast<std::size_t>(copy - 1)].sub;
}

std::optional<int> HeadlessHost::rowCount(host::PageContainer& page, const std::string& listName) {
  auto* c = dynamic_cast<HContainer*>(&page);
  if (!c) return std::nullopt;
  if (HFacade* f = pickFacade(*c, listName)) return f->rowCount();
  auto cells = plainCells(*c, listName);
  if (cells.empty()) return std::nullopt;
  return static_cast<int>(cells.size());
}

}  // namespace headless
