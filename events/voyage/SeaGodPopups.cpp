/*
 * Shows one sub-system of the blessing in detail and leads on to the feature that earns its
 * contribution. On entry the tag left on the blackboard is turned into a copy of the model's
 * record and of its config row, and the labels are filled from those two. The go-ahead button
 * reads the same row and picks its route by the page name there. Drawing and going ahead both need
 * record and row, and do nothing while either is absent.
 */
#include "events/voyage/SeaGodPopups.h"

#include "base/Numbers.h"
#include "events/ActivityPage.h"
#include "events/voyage/SeaGodPage.h"
#include "framework/common/LuaCompat.h"
#include "framework/common/PageManager.h"
#include "framework/pages/PageKit.h"

namespace events {

SeaGodSystemPopup::SeaGodSystemPopup(fl::FeatureLayer& layer)
    : layer_(layer), presses_(layer, kName), model_(layer.required<SeaGodDataManager>()) {
  // The popup takes no choice: its confirm only leaves it.
  const auto leave = [this] { fl::pages::postPopPage(layer_, kName); };
  presses_.close("onClose", leave).close("onSure", leave).on("onGoAhead", [this] { onGoAhead(); });
  defineCreationHook(layer_, kName, "luaCreat_SeaGodSystemPopup", guard_.wrap(presses_.routed(lifeCycle())));
}

fl::LifeCycle SeaGodSystemPopup::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile("LirielBlessInfoScale.ccbi"); })
      .enter([this](host::PageContainer& c) {
        choose();
        draw(c);
      });
}

// With no tag on the board the earlier choice stays and is drawn again. A tag that is no number or
// out of range clears both halves instead.
void SeaGodSystemPopup::choose() {
  host::BlackBoard& board = layer_.host().board();
  if (!board.hasVarible(SeaGodPage::kSystemTagKey))
    return layer_.log("error: in SeaGodSystemPopup.loadSysItemConfig, index is nil");
  const std::optional<int> i = fl::toInteger<int>(board.getVarible(SeaGodPage::kSystemTagKey));
  const auto& systems = model_.seaGodInfo.systems();
  // Tags count from 1: with four sub-systems 1 to 4 pass, and tag 4 reads index 3.
  if (!i || *i < 1 || *i > systems.size()) {
    chosen.reset();
    row.reset();
    return layer_.log("error: in SeaGodSystemPopup.loadSysItemConfig, no sub-system at " +
                      board.getVarible(SeaGodPage::kSystemTagKey));
  }
  chosen = systems[*i - 1];
  const fl::ConfigRow* found = model_.config.getConfigItemById(chosen->id());
  if (!found) {
    // The record is already the new one here, so a row kept from the last choice would mix two
    // sub-systems.
    row.reset();
    return layer_.log("error: config nil in SeaGodSystemPopup:loadSysItemConfig");
  }
  row = *found;
}

void SeaGodSystemPopup::draw(host::PageContainer& c) {
  if (!chosen || !row) return;
  const auto cell = [&](const char* key) { return SeaGodConfigHelper::cell(*row, key); };
  fl::pages::setLabel(layer_, c, "mTextName", cell("name"));
  fl::pages::setLabel(layer_, c, "mContentPlusText", cell("gainWay"));
  fl::pages::setLabel(layer_, c, "mBuffCurrNum", std::to_string(chosen->gainlevel()));
  fl::pages::setLabel(layer_, c, "mLimitConNum", std::to_string(chosen->currentcontri()) + "/" + cell("contriLimit"));
  const auto ways = SeaGodConfigHelper::getWaysByConfigItem(*row);
  const auto points = SeaGodConfigHelper::getContributionsByConfigItem(*row);
  const std::string unit = fl::pages::str(layer_, "@ContributionValue");
  for (std::size_t i = 0; i < 3; ++i) {
    std::string line;
    // A way without a matching point value shows 0, and lines beyond the listed ways are emptied.
    if (i < ways.size()) line = ways[i] + "=" + fl::numberToText(i < points.size() ? points[i].value_or(0) : 0) + unit;
    fl::pages::setLabel(layer_, c, "mConMethodText" + std::to_string(i + 1), line);
  }
  const auto rates = SeaGodConfigHelper::getGainRatesByConfigItem(*row);
  const int count = static_cast<int>(rates.size());
  int g = chosen->gainlevel();
  const auto rateText = [&](int level) {
    return fl::pages::langString(layer_, "@SeaGodGainRate", {host::Value(fl::numberToText(currentGainRate(rates, level).value_or(0)))});
  };
  // With five rates, level 3 shows 4 and the fourth rate as next. Level 5 shows the maximum text
  // and no next rate. Level 7 is lowered to 5, so the current rate is the last one and not 0.
  if (g < count) {
    fl::pages::setLabel(layer_, c, "mNextLevelNum", std::to_string(g + 1));
    fl::pages::setLabel(layer_, c, "mNextPlus", rateText(g + 1));
  } else {
    g = count;
    fl::pages::setLabel(layer_, c, "mNextLevelNum", fl::pages::str(layer_, "@NewSnatchMaxLevel"));
    fl::pages::setLabel(layer_, c, "mNextPlus", "");
  }
  // Level 0 has no rate: it shows as 0.
  fl::pages::setLabel(layer_, c, "mCurrPlus", rateText(g));
}

void SeaGodSystemPopup::onGoAhead() {
  if (!chosen || !row) return;
  const std::string page = SeaGodConfigHelper::cell(*row, "jumpPage");
  fl::PageManager* pages = layer_.module<fl::PageManager>();
  if (page == "RechargePage") {
    fl::pages::postPopPage(layer_, kName);
    return fl::pages::postPushPage(layer_, "RechargePage");
  }
  if (page == "NewSnatchWarPreparePage") {
    // Without the hook the press only logs.
    if (!layer_.hasHook("MainSceneButten_onNewSnatchWar"))
      return layer_.log("SeaGodSystemPopup: no MainSceneButten_onNewSnatchWar; the popup stays");
    layer_.callHook("MainSceneButten_onNewSnatchWar");
    return;
  }
  if (page == "AdventurePage") {
    const std::optional<int> type = fl::toInteger<int>(SeaGodConfigHelper::cell(*row, "subPage"));
    if (!type) return layer_.log("SeaGodSystemPopup: subPage \"" + SeaGodConfigHelper::cell(*row, "subPage") + "\" is no activity type");
    const std::optional<host::AdventureItem> item = layer_.host().adventureTable().getAdventureItemByType(*type);
    if (!item) return layer_.log("SeaGodSystemPopup: the hub's table has no activity of type " + std::to_string(*type));
    // Both lookups come before the first write, so a bad row leaves the board untouched. The
    // fields are set before showPage below opens the page.
    layer_.host().board().setField("ToAdventruePageType", host::Value(*type));
    layer_.host().board().setAdventureMainType(item->mainType);
  }
  if (pages) pages->showPage(page);
}

}  // namespace events
