/*
 * Lists the help topics and hands the chosen one to the detail page through the blackboard.
 * Entering builds one cell more than the config table has rows, and a cell gets its name when the
 * list sends it a refresh event. Pressing a cell stores its topic tag, closes this page and opens
 * the detail page, which reads the tag while loading.
 */
#include "events/voyage/SeaGodHelpPage.h"

#include "events/ActivityPage.h"
#include "framework/common/Common.h"
#include "framework/pages/PageKit.h"

namespace events {

namespace {
constexpr const char* kCellLayout = "EncSystemHelpContent.ccbi";
constexpr int kLiveCells = 6;
constexpr const char* kList = "ESHCPopSv";
}  // namespace

SeaGodHelpPage::SeaGodHelpPage(fl::FeatureLayer& layer) : layer_(layer), model_(layer.required<SeaGodDataManager>()) {
  layer_.host().registerScriptPage("SeaGodHelpDetailPage");
  fl::CommonPage::Options o;
  o.ccbiFile = "LirielBlessPopUp.ccbi";
  page_ = fl::CommonPage::create(layer_, kName, std::move(o));
  using F = std::function<void(host::PageContainer&)>;
  page_->lifeCycle()
      .enter(F(guard_.wrap([this](host::PageContainer& c) { onEnter(c); })))
      .exit(F(guard_.wrap([this](host::PageContainer& c) {
        if (fl::Common* common = layer_.module<fl::Common>()) common->deleteScrollView(&c);
      })));
  page_->presses()
      .close("onClose", guard_.wrap([this](host::PageContainer&) { fl::pages::postPopPage(layer_, kName); }))
      .row(kList, "onESHCMenuItem", guard_.wrap([this](host::PageContainer& cell) {
             const auto k = cellRow(cell);
             if (!k || *k < 1) return;
             // Cells count from 1 and the tag from 0, so cell 1 stores 0 for the general help and
             // cell 4 stores 3 for the third table row. It is written before the push because the
             // detail page reads it on load.
             layer_.host().board().setVarible(kHelpTagKey, std::to_string(*k - 1));
             fl::pages::postPopPage(layer_, kName);
             fl::pages::postPushPage(layer_, "SeaGodHelpDetailPage");
           }));
}

void SeaGodHelpPage::onEnter(host::PageContainer& c) {
  fl::Common* common = layer_.module<fl::Common>();
  if (!common) return;
  fl::pages::setLabel(layer_, c, "ESHCTitle1", fl::pages::str(layer_, "@Explanation"));
  if (!c.getVarScrollView(kList)) return layer_.log("SeaGodHelpPage: the layout has no ESHCPopSv");
  common->deleteScrollView(&c);
  common->initScrollView(&c, kList, kLiveCells);
  common->buildItems(&c, model_.config.getConfigCount() + 1, kCellLayout,
                     guard_.wrap(page_->presses().rows(kList, [this](const std::string& event, host::PageContainer& cell) {
                       onCell(event, cell);
                     })));
}

void SeaGodHelpPage::onCell(const std::string& event, host::PageContainer& cell) {
  const auto k = cellRow(cell);
  if (!k || *k < 1 || event != "luaRefreshItemView") return;
  std::string name;
  // The first cell has no table row behind it; cell k shows row k - 1, the same shift the press
  // uses.
  if (*k == 1) {
    name = fl::pages::str(layer_, "@AdventureInstruction");
  } else if (const fl::ConfigRow* row = model_.config.getConfigItemByIndex(*k - 1)) {
    name = SeaGodConfigHelper::cell(*row, "name");
  }
  fl::pages::setLabel(layer_, cell, "mESHCIndex", name);
}

}  // namespace events
