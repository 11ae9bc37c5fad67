#include "ship/quobble/QuobbleDiscipleSelect.h"

#include <algorithm>

#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "ship/quobble/QuobbleDataManager.h"

namespace ship {

QuobbleDiscipleSelect::QuobbleDiscipleSelect(fl::FeatureLayer& layer)
    : QuobbleChooseDiciple(layer), layer_(layer), data_(*layer.module<QuobbleDataManager>()), view_(layer, 16) {
  QuobbleChooseDiciple.sortFunc = [this](const crew::DiscipleList& b, const crew::PickRow& x, const crew::PickRow& y) {
    return data_.sortDisciple(b, x, y);
  };
  fl::pages::defineCreationHook(layer_, kName, "OnCreate__QuobbleDiscipleSelect",
                                guard_.wrap([this](const std::string& event, host::PageContainer& c) { onFunction(event, c); }));
}

void QuobbleDiscipleSelect::setQuobbleChooseDiciple(const std::vector<crew::PickRow>& records,
                                                    const crew::DiscipleList::Filter& filter,
                                                    crew::DiscipleList::Comparator sortFunc, std::optional<bool> descending) {
  if (!sortFunc)
    sortFunc = [this](const crew::DiscipleList& b, const crew::PickRow& x, const crew::PickRow& y) {
      return data_.sortDisciple(b, x, y);
    };
  QuobbleChooseDiciple.setDiscipleList(records, filter, std::move(sortFunc), descending);
}

void QuobbleDiscipleSelect::onFunction(const std::string& event, host::PageContainer& c) {
  if (event == "luaLoad") return c.loadCcbiFile(crew::DiscipleSelect::kLayout);
  if (event == "luaEnter") {
    view_.open(c);
    current_.reset();
    return rebuild(c);
  }
  if (event == "luaExit") return view_.close(c);
  if (event == "onConfirm") return confirm();
  if (event == "onOrderByDesc") {
    QuobbleChooseDiciple.sortDesc = !QuobbleChooseDiciple.sortDesc;
    current_.reset();
    view_.clear(c);
    return rebuild(c);
  }
  if (event == "onFunciton") return fl::pages::changePage(layer_, "MarketPage");
  if (event == "luaInit" || event == "luaExecute" || event == "luaUnLoad" || event == "luaOnAnimationDone") return;
  layer_.log("unExpected event Name : " + event);
}

void QuobbleDiscipleSelect::rebuild(host::PageContainer& c) {
  auto& block = QuobbleChooseDiciple;
  view_.setTitle(c, "mReplaceMem", QuobbleDiscipleSelectStatus.title);
  if (!block.list || block.list->empty()) {
    view_.showEmpty(c, guard_.wrap([this](const std::string& event, host::PageContainer& page) { onFunction(event, page); }),
                    "@GoMarketGetDisciple", "@noDiscipleToWish");
    return;
  }
  view_.setOrderLabel(c, block.sortDesc);
  if (block.sortFunc)
    std::stable_sort(block.list->begin(), block.list->end(),
                     [&block](const crew::PickRow& a, const crew::PickRow& b) { return block.sortFunc(block, a, b); });
  view_.build(c, static_cast<int>(block.list->size()), crew::DiscipleSelect::kRowLayout,
              guard_.wrap([this](const std::string& event, host::PageContainer& cell) { onRow(event, cell); }));
}

void QuobbleDiscipleSelect::onRow(const std::string& event, host::PageContainer& cell) {
  if (event == "luaRefreshItemView") return drawRow(cell);
  if (event == "onSelected") return tap(cell);
  layer_.log("unExpected event Name : " + event);
}

std::optional<std::size_t> QuobbleDiscipleSelect::shownRow(const host::PageContainer& cell) const {
  const auto& list = QuobbleChooseDiciple.list;
  return list ? crew::shownPosition(cell, list->size()) : std::nullopt;
}

void QuobbleDiscipleSelect::drawRow(host::PageContainer& cell) {
  const auto at = shownRow(cell);
  if (!at) return;
  view_.seen(cell);
  const crew::PickRow& row = (*QuobbleChooseDiciple.list)[*at];
  host::Host& h = layer_.host();
  fl::Common* common = layer_.module<fl::Common>();
  const auto v = h.crewViews().disciple(row.id);
  if (v) {
    fl::pages::setSprite(layer_, cell, "mHeadPic", v->iconPic);
    fl::pages::setMenuImages(cell, "mQualityFrame", v->frameNormal, v->frameSelected);
    fl::pages::setSprite(layer_, cell, "mMemQuality", v->qualityImage);
  }
  fl::pages::setVisible(cell, "mBanners", true);
  if (common) fl::pages::setSprite(layer_, cell, "mBanners", common->getSettingVar("SmallIcon_GoldCoins"));
  fl::pages::setLabel(layer_, cell, "mName", v ? v->name : "");
  fl::pages::setLabel(layer_, cell, "mMemLevel", fl::numberToText(row.level));
  fl::pages::setLabel(layer_, cell, "mMemValue", v ? fl::numberToText(static_cast<double>(v->value)) : "");
  fl::pages::setLabel(layer_, cell, "mTakeNum", fl::numberToText(static_cast<double>(data_.getDiscipleUseQuobbleCount(row.id))));
  fl::pages::setVisible(cell, "mTakeNode", true);
  const bool battle = v && v->isInBattle;
  const bool lineup = !battle && h.crewViews().isInLineup(row.id);
  if ((battle || lineup) && common)
    fl::pages::setSprite(layer_, cell, "mBannerPic", common->getSettingVar(battle ? "Flag_InBattle" : "Flag_InLineup"));
  fl::pages::setVisible(cell, "mSubscriptPic", battle || lineup);
  const auto& selected = QuobbleChooseDiciple.selected;
  const bool on = selected && *selected != 0 && row.itemid == *selected;
  if (on) current_ = static_cast<int>(*at) + 1;
  view_.drawMark(cell, on);
}

void QuobbleDiscipleSelect::tap(host::PageContainer& cell) {
  auto& block = QuobbleChooseDiciple;
  if (!block.list || !shownRow(cell)) return;
  current_ = view_.toggle(current_, cell, block.list->size());
  if (current_)
    block.selected = (*block.list)[static_cast<std::size_t>(*current_ - 1)].itemid;
  else
    block.selected.reset();
}

void QuobbleDiscipleSelect::confirm() {
  auto& block = QuobbleChooseDiciple;
  if (current_ && block.list && *current_ >= 1 && *current_ <= static_cast<int>(block.list->size())) {
    const crew::PickRow& row = (*block.list)[static_cast<std::size_t>(*current_ - 1)];
    block.selected = row.itemid;
    block.selectedId = row.id;
  } else {
    block.selected = 0;
    block.selectedId = 0;
  }
  fl::pages::changePage(layer_, QuobbleDiscipleSelectStatus.prevPage.value_or("AdventurePage"));
}

}  // namespace ship
