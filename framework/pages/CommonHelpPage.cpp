/*
 * Builds a scrolling list of help paragraphs when the page is entered and empties it on exit. The
 * rows come from CommonHelpPageVar of Common, so that must be filled before the page opens.
 * onEnter stacks one cell per row, using the height fillCell returns to place the next, then sizes
 * the view and scrolls it to the top.
 */
#include "framework/pages/CommonHelpPage.h"

#include <algorithm>

#include "framework/common/Common.h"
#include "framework/pages/PageKit.h"

namespace fl {

CommonHelpPage::CommonHelpPage(FeatureLayer& layer) : layer_(layer), common_(layer.required<Common>()) {
  CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = CommonPage::create(layer_, kName, std::move(o));
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { clearRows(c); });
  page_->presses().close("onClose", [this] { pages::popPageNow(layer_, kName); });
}

void CommonHelpPage::clearRows(host::PageContainer& c) {
  if (host::ScrollView* view = c.getVarScrollView("mMAPUSv"))
    if (host::Node* inner = view->getContainer()) inner->removeAllChildren();
}

void CommonHelpPage::onEnter(host::PageContainer& c) {
  clearRows(c);
  const HelpPageInput& input = common_.CommonHelpPageVar;
  host::ScrollView* view = c.getVarScrollView("mMAPUSv");
  host::Node* inner = view ? view->getContainer() : nullptr;
  if (view && inner) {
    // The last row lies at the bottom, row 1 on top.
    float y = 0, width = 0;
    // Rows stack upwards from y = 0, hence the walk from the end: with row 1 at 100 high and row 2
    // at 60, row 2 lies at 0, row 1 at 60, and y ends at 160.
    for (auto it = input.rows.rbegin(); it != input.rows.rend(); ++it) {
      auto cell = layer_.host().createContainer(kCellLayout);
      const float height = fillCell(*cell, *it);
      std::shared_ptr<host::Node> node = cell->asNode();
      node->setPosition({0, y});
      y += height;
      width = std::max(width, node->getContentSize().width);
      inner->addChild(node);
    }
    view->setContentSize({width, y});
    // Brings the content's top edge to the view's: a view 400 high over 1000 of content at scale 1
    // gives an offset of -600.
    view->setContentOffset({0, view->getViewSize().height - y * view->getScaleY()});
  }
  pages::setLabel(layer_, c, "mExplanation", input.title);
}

float CommonHelpPage::fillCell(host::PageContainer& cell, const HelpRecord& row) {
  pages::setLabel(layer_, cell, "mMAPUCTitle", row.title);
  // A row without content shows no paragraph at all.
  std::string text;
  if (row.content)
    for (const std::string& piece : Split(*row.content, "#")) text += pages::autoReturn(layer_, piece, kLineWidth) + "\n";
  pages::setLabel(layer_, cell, "mMatterLabel", text);

  std::shared_ptr<host::Node> root = cell.asNode();
  host::Label* content = cell.getVarLabelBMFont("mMatterLabel");
  host::Node* middle = cell.getVarNode("mMiddleNode");
  host::Node* top = cell.getVarNode("mTopNode");
  host::Node* end = cell.getVarNode("mEndNode");
  host::Label* title = cell.getVarLabelBMFont("mMAPUCTitle");
  const float layoutHeight = root->getContentSize().height;
  if (!content || !middle || !top || !end || !title) return layoutHeight;
  const float h = content->getContentSize().height;
  const float m = middle->getContentSize().height;
  // A middle part without height cannot be stretched to fit.
  if (m <= 0 || h + 50 <= m * middle->getScaleY()) return layoutHeight;
  // The text needs its own height plus 50: with h = 80 and an unscaled middle part of 100, the
  // scale becomes 1.3 and M 130, while h = 50 just fits and leaves the layout alone.
  middle->setScaleY((h + 50) / m);
  const float M = m * middle->getScaleY();
  const float midY = middle->getPosition().y;
  content->setPosition({content->getPosition().x, midY + M * content->getAnchorPoint().y});
  // The top part moves before the title, whose place is worked out from the top's new position.
  top->setPosition({top->getPosition().x, midY + M});
  title->setPosition(
      {title->getPosition().x, top->getPosition().y + top->getContentSize().height * title->getAnchorPoint().y});
  const float height = top->getContentSize().height + M + end->getContentSize().height;
  root->setContentSize({root->getContentSize().width, height});
  return height;
}

}  // namespace fl
