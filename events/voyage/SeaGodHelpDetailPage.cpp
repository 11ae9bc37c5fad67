/*
 * Draws either the general help list or one sub-system's contribution ways and gain levels, as
 * chosen by a tag the help index leaves on the blackboard. Loading reads that tag into pageType
 * and picks the layout, so the later enter and exit events depend on it. The general branch builds
 * a scroll view and deletes it on exit; the sub-system branch only fills labels, joining a table
 * row with the gain level held in the shared model. Going back pops this page and pushes the index
 * again.
 */
#include "events/voyage/SeaGodHelpDetailPage.h"

#include "base/Numbers.h"
#include "events/voyage/SeaGodHelpPage.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/CommonHelpPage.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/TableManagerForLua.h"

namespace events {

namespace {
constexpr const char* kScrollView = "ESHCPopSv";
constexpr float kRowWidth = 600;

void colour(host::PageContainer& c, const std::string& name, host::Color3B colour) {
  if (host::Node* n = c.getVarLabelBMFont(name)) n->setColor(colour);
}
}  // namespace

// The result must have exactly kLevels entries, because drawSubSystem indexes it without a check.
// A list longer than six is cut.
std::vector<std::string> SeaGodHelpDetailPage::levelRates(const std::vector<std::optional<double>>& rates) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < kLevels; ++i)
    out.push_back(i < rates.size() && rates[i] ? fl::numberToText(*rates[i]) + "%" : std::string());
  return out;
}

SeaGodHelpDetailPage::SeaGodHelpDetailPage(fl::FeatureLayer& layer)
    : layer_(layer), model_(layer.required<SeaGodDataManager>()) {
  page_ = fl::CommonPage::create(layer_, kName, fl::CommonPage::Options{});
  using F = std::function<void(host::PageContainer&)>;
  page_->lifeCycle()
      .load(F(guard_.wrap([this](host::PageContainer& c) { onLoad(c); })))
      .enter(F(guard_.wrap([this](host::PageContainer& c) { onEnter(c); })))
      .exit(F(guard_.wrap([this](host::PageContainer& c) { onExit(c); })));
  // The two layouts name their back button apart.
  const auto leave = guard_.wrap([this](host::PageContainer&) { back(); });
  page_->presses().close("ESHCBack", leave).close("onESHCBack", leave);
}

void SeaGodHelpDetailPage::onLoad(host::PageContainer& c) {
  host::BlackBoard& board = layer_.host().board();
  const std::string key = SeaGodHelpPage::kHelpTagKey;
  // A board without the key counts as tag 0, while text that is no number is logged; both end at
  // the general help, as does a negative tag. The text "3" makes pageType 3.
  const std::optional<int> tag = board.hasVarible(key) ? fl::toInteger<int>(board.getVarible(key)) : 0;
  if (!tag) layer_.log("SeaGodHelpDetailPage: help tag \"" + board.getVarible(key) + "\" is no number; the general help shows");
  pageType = tag && *tag > 0 ? *tag : 0;
  if (pageType == 0) return c.loadCcbiFile("EncSystemHelpPopUp.ccbi");
  c.loadCcbiFile("LirielBlessHelpPopUp.ccbi");
  fl::pages::setLabel(layer_, c, "mESHCTitle1", fl::pages::str(layer_, "@ContributionMethod"));
  fl::pages::setLabel(layer_, c, "mESHCTitle2", fl::pages::str(layer_, "@SeaGodContentPlus"));
  fl::pages::setLabel(layer_, c, "mESHCTitle3", fl::pages::str(layer_, "@SeaGodPlusRatio"));
}

void SeaGodHelpDetailPage::onEnter(host::PageContainer& c) {
  if (pageType == 0) return buildGeneral(c);
  drawSubSystem(c);
}

void SeaGodHelpDetailPage::onExit(host::PageContainer& c) {
  // Only the general help made a scroll view, so a sub-system's page has none to delete.
  if (pageType != 0) return;
  if (fl::Common* common = layer_.module<fl::Common>()) common->deleteCommonScrollview(&c, kScrollView);
}

void SeaGodHelpDetailPage::buildGeneral(host::PageContainer& c) {
  fl::Common* common = layer_.module<fl::Common>();
  fl::CommonHelpPage* rowsMaker = layer_.module<fl::CommonHelpPage>();
  auto* tables = layer_.module<fl::TableManagerForLua>();
  if (!common || !rowsMaker || !tables) return;
  if (!common->createCommonScrollview(&c, kScrollView)) return layer_.log("SeaGodHelpDetailPage: the layout has no " + std::string(kScrollView));
  host::ScrollView* view = c.getVarScrollView(kScrollView);
  host::Node* inner = c.getNodeField(std::string(kScrollView) + "RootNode");
  if (!view || !inner) return;
  inner->removeAllChildren();
  const fl::ConfigTable* rows = tables->configManager().getHelpInfo("SeaGodHelp");
  if (!rows) return layer_.log("SeaGodHelpDetailPage: no SeaGodHelp table");
  float y = 0;
  // Rows are placed from last to first because y grows upward and the first row must end on top.
  // Heights of 40, 60 and 50 in table order land at y 110, 50 and 0, and the content becomes 150
  // high.
  for (auto it = rows->rbegin(); it != rows->rend(); ++it) {
    auto cell = layer_.host().createContainer(fl::CommonHelpPage::kCellLayout);
    if (!cell) continue;
    std::shared_ptr<host::Node> node = cell->asNode();
    const float width = node->getContentSize().width;
    if (width > 0) node->setScaleX(kRowWidth / width);
    const float height = rowsMaker->fillCell(*cell, {SeaGodConfigHelper::cell(it->second, "title"),
                                                     SeaGodConfigHelper::cell(it->second, "content")});
    node->setPosition({0, y});
    y += height;
    inner->addChild(node);
  }
  view->setContentSize({kRowWidth, y});
  // Lines the content's top up with the view's top: a view 400 high over 1000 of content at scale
  // 1 gets the offset -600.
  view->setContentOffset({0, view->getViewSize().height - y * view->getScaleY()});
}

void SeaGodHelpDetailPage::drawSubSystem(host::PageContainer& c) {
  // The entry the index named: the table's row at that place, whatever order
  // the model keeps its sub-systems in.
  const fl::ConfigRow* row = model_.config.getConfigItemByIndex(pageType);
  if (!row) return layer_.log("SeaGodHelpDetailPage: no sub-system row " + std::to_string(pageType));
  // The row is picked by place but the player's record by id. When no record matches, gainLevel
  // stays 0 and no level is drawn in green.
  const std::optional<int> id = fl::toInteger<int>(SeaGodConfigHelper::cell(*row, "id"));
  int gainLevel = 0;
  for (const auto& s : model_.seaGodInfo.systems())
    if (id && s.id() == *id) {
      gainLevel = s.gainlevel();
      break;
    }
  const auto ways = SeaGodConfigHelper::getWaysByConfigItem(*row);
  const auto points = SeaGodConfigHelper::getContributionsByConfigItem(*row);
  const std::string unit = fl::pages::str(layer_, "@ContributionValue");
  std::string text;
  for (std::size_t i = 0; i < ways.size(); ++i) {
    // Points pair with ways by position; a way without a readable point shows 0.
    const std::optional<double> p = i < points.size() ? points[i] : std::nullopt;
    text += ways[i] + "=" + fl::numberToText(p.value_or(0)) + unit + "\n";
  }
  fl::pages::setLabel(layer_, c, "mESHCTextLabel1", text);
  fl::pages::setLabel(layer_, c, "mESHCTextLabel2", SeaGodConfigHelper::cell(*row, "gainWay"));
  const auto rates = levelRates(SeaGodConfigHelper::getGainRatesByConfigItem(*row));
  for (int i = 0; i < kLevels; ++i) {
    const std::string n = std::to_string(i);
    fl::pages::setLabel(layer_, c, "mLVNum" + n, std::to_string(i + 1));
    fl::pages::setLabel(layer_, c, "mPlusNum" + n, rates[static_cast<std::size_t>(i)]);
    // Labels count from 0 and levels from 1, so gain level 3 turns mLVNum2 and mPlusNum2 green.
    const host::Color3B shade = i + 1 == gainLevel ? host::Color3B{0, 255, 0} : host::Color3B{0, 0, 0};
    colour(c, "mLVNum" + n, shade);
    colour(c, "mPlusNum" + n, shade);
  }
}

void SeaGodHelpDetailPage::back() {
  fl::pages::postPopPage(layer_, kName);
  fl::pages::postPushPage(layer_, SeaGodHelpPage::kName);
}

}  // namespace events
