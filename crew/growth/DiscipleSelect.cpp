#include "crew/growth/DiscipleSelect.h"

#include <algorithm>

#include "crew/growth/PotentialTrainFlag.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"

namespace crew {

PickRow rowOf(const host::DiscipleInfo& d) { return {d.id(), d.itemid(), d.level()}; }
PickRow rowOf(const host::SoulInfo& s) { return {s.id(), s.itemid(), 0}; }

std::vector<PickRow> allCrew(host::ServerDateManager& data) {
  std::vector<PickRow> rows;
  const int n = data.getDiscipleInfoTotalNum();
  for (int i = 0; i < n; ++i)
    if (const host::DiscipleInfo* d = data.getUserDiscipleInfoByIndex(i)) rows.push_back(rowOf(*d));
  return rows;
}

// --- the parameter block

void DiscipleList::setList(const std::vector<PickRow>& records, const Filter& filter, Comparator sort,
                           std::optional<bool> descending) {
  fill(records, filter, isSelectingSoul, std::move(sort), descending);
}

void DiscipleList::setDiscipleList(const std::vector<PickRow>& records, const Filter& filter, Comparator sort,
                                   std::optional<bool> descending) {
  fill(records, filter, false, std::move(sort), descending);
}

void DiscipleList::setSoulList(const std::vector<PickRow>& records, const Filter& filter, Comparator sort,
                               std::optional<bool> descending) {
  fill(records, filter, true, std::move(sort), descending);
}

void DiscipleList::fill(const std::vector<PickRow>& records, const Filter& filter, bool souls, Comparator sort,
                        std::optional<bool> descending) {
  std::vector<PickRow> rows;
  host::ServerDateManager& data = layer_.host().serverData();
  for (const PickRow& r : records) {
    if (filter) {
      const host::Value pass = filter(r);
      if (!(pass.isBool() && pass.asBool())) continue;
    }
    if (souls) {
      rows.push_back(r);
    } else if (const host::DiscipleInfo* d = data.getUserDiscipleInfoByItemID(r.itemid)) {
      rows.push_back(rowOf(*d));
    }
  }
  list = std::move(rows);
  sortFunc = sort ? std::move(sort) : Comparator(&DiscipleList::sortByLevel);
  sortDesc = descending.value_or(true);
}

bool DiscipleList::sortByLevel(const PickRow& a, const PickRow& b) const {
  if (a.level != b.level) return sortDesc ? a.level > b.level : a.level < b.level;
  return sortDesc ? a.id > b.id : a.id < b.id;
}

bool DiscipleList::sortByQualityAndLevel(const PickRow& a, const PickRow& b) const {
  host::CrewViews& views = layer_.host().crewViews();
  const auto va = views.disciple(a.id), vb = views.disciple(b.id);
  const bool battleA = va && va->isInBattle, battleB = vb && vb->isInBattle;
  if (battleA != battleB) return battleA;
  const int ra = qualityRank(va ? va->quality : 0), rb = qualityRank(vb ? vb->quality : 0);
  if (ra != rb) return sortDesc ? ra > rb : ra < rb;
  if (a.level != b.level) return sortDesc ? a.level > b.level : a.level < b.level;
  return false;
}

bool DiscipleList::sortSoulByQuality(const PickRow& a, const PickRow& b) const {
  host::CrewViews& views = layer_.host().crewViews();
  const auto va = views.soul(a.id), vb = views.soul(b.id);
  const int ra = qualityRank(va ? va->quality : 0), rb = qualityRank(vb ? vb->quality : 0);
  if (ra != rb) return sortDesc ? ra > rb : ra < rb;
  return sortDesc ? a.id > b.id : a.id < b.id;
}

// --- the page

DiscipleSelect::DiscipleSelect(fl::FeatureLayer& layer) : list(layer), layer_(layer), view_(layer, 16) {
  layer_.setHook("luaCreat_DiscipleSelect", [this](const host::Args& args) -> host::Value {
    host::PageContainer* c = fl::pages::creationContainer(args);
    if (!c) return {};
    layer_.log("OnCreate__DiscipleSelect");
    c->registerFunctionHandler(
        guard_.wrap([this](const std::string& event, host::PageContainer& page) { onFunction(event, page); }));
    return {};
  });
}

void DiscipleSelect::onFunction(const std::string& event, host::PageContainer& c) {
  if (event == "luaLoad") return c.loadCcbiFile(kLayout);
  if (event == "luaEnter") {
    view_.open(c);
    current_.reset();
    return rebuild(c);
  }
  if (event == "luaExit") {
    view_.close(c);
    // Soul mode ends with the visit, however the player left: crew callers
    // never turn it off themselves.
    list.isSelectingSoul = false;
    return;
  }
  if (event == "onConfirm") return confirm();
  if (event == "onOrderByDesc") {
    list.sortDesc = !list.sortDesc;
    current_.reset();
    view_.clear(c);
    return rebuild(c);
  }
  if (event == "onFunciton") {
    list.isSelectingSoul = false;
    return fl::pages::changePage(layer_, "MarketPage");
  }
  if (event == "luaInit" || event == "luaExecute" || event == "luaUnLoad" || event == "luaOnAnimationDone") return;
  layer_.log("unExpected event Name : " + event);
}

void DiscipleSelect::rebuild(host::PageContainer& c) {
  view_.setTitle(c, "mReplaceMem", status.title);
  if (!list.list || list.list->empty()) {
    const bool souls = list.isSelectingSoul;
    view_.showEmpty(c, guard_.wrap([this](const std::string& event, host::PageContainer& page) { onFunction(event, page); }),
                    souls ? "@GoMarketGetSoul" : "@GoMarketGetDisciple", souls ? "@NoSoulToTransform" : "@noDiscipleToWish");
    return;
  }
  view_.setOrderLabel(c, list.sortDesc);
  if (list.sortFunc) {
    const DiscipleList& block = list;
    std::sort(list.list->begin(), list.list->end(),
              [&block](const PickRow& a, const PickRow& b) { return block.sortFunc(block, a, b); });
  }
  view_.build(c, static_cast<int>(list.list->size()), kRowLayout,
              guard_.wrap([this](const std::string& event, host::PageContainer& cell) { onRow(event, cell); }));
}

void DiscipleSelect::onRow(const std::string& event, host::PageContainer& cell) {
  if (event == "luaRefreshItemView") return drawRow(cell);
  if (event == "onSelected") return tap(cell);
  layer_.log("unExpected event Name : " + event);
}

std::optional<std::size_t> DiscipleSelect::shownRow(const host::PageContainer& cell) const {
  return list.list ? shownPosition(cell, list.list->size()) : std::nullopt;
}

bool DiscipleSelect::marked(const PickRow& row) const {
  return list.selected && *list.selected != 0 && row.itemid == *list.selected;
}

void DiscipleSelect::drawRow(host::PageContainer& cell) {
  const auto at = shownRow(cell);
  if (!at) return;
  view_.seen(cell);
  const PickRow& row = (*list.list)[*at];
  fl::Common* common = layer_.module<fl::Common>();
  host::Host& h = layer_.host();
  const auto image = [&](const char* name, const std::string& file) {
    if (common) common->setTextureForSprite(&cell, {{name, host::Value(file)}});
  };
  const auto frame = [&](const std::string& normal, const std::string& selected) {
    if (host::MenuItemImage* f = cell.getVarMenuItemImage("mQualityFrame")) {
      f->setNormalImage(normal);
      f->setSelectedImage(selected);
    }
  };
  const auto visible = [&](const char* name, bool on) {
    if (host::Node* n = cell.getVarNode(name)) n->setVisible(on);
  };
  if (!list.isSelectingSoul) {
    const auto v = h.crewViews().disciple(row.id);
    if (v) {
      image("mHeadPic", v->iconPic);
      frame(v->frameNormal, v->frameSelected);
      image("mMemQuality", v->qualityImage);
    }
    visible("mBanners", true);
    if (common) image("mBanners", common->getSettingVar("SmallIcon_GoldCoins"));
    fl::pages::setLabel(layer_, cell, "mName", v ? v->name : "");
    fl::pages::setLabel(layer_, cell, "mMemLevel", fl::numberToText(row.level));
    fl::pages::setLabel(layer_, cell, "mMemValue", v ? fl::numberToText(static_cast<double>(v->value)) : "");
    visible("mSubscriptPic", v && v->isInBattle);
    if (h.board().hasVarible(kPotentialKey) && h.board().getVarible(kPotentialKey) == "true") {
      const PotentialTrainFlag* flag = layer_.module<PotentialTrainFlag>();
      const DisciplePotential* p = flag ? flag->potentialOf(row.id) : nullptr;
      if (host::Label* label = cell.getVarLabelBMFont("mMemTrainingCTex")) {
        label->setVisible(p != nullptr);
        if (p)
          label->setString(p->trainedValue >= p->maxTrainValue
                               ? fl::pages::str(layer_, "@PotentialTrainPotentialReachMax")
                               : fl::numberToText(static_cast<double>(p->trainedValue)) + "/" +
                                     fl::numberToText(static_cast<double>(p->maxTrainValue)));
      }
    }
  } else {
    const auto v = h.crewViews().soul(row.id);
    if (v) {
      image("mHeadPic", v->iconPic);
      frame(v->frameNormal, v->frameSelected);
      image("mMemQuality", v->qualityImage);
    }
    visible("mBanners", false);
    fl::pages::setLabel(layer_, cell, "mName", v ? v->name : "");
    fl::pages::setLabel(layer_, cell, "mMemLevel", "0");
    fl::pages::setLabel(layer_, cell, "mMemValue",
                        fl::pages::str(layer_, "@MPQuantity") + (v ? fl::numberToText(static_cast<double>(v->count)) : "0"));
    visible("mSubscriptPic", false);
  }
  const bool on = marked(row);
  if (on) current_ = static_cast<int>(*at) + 1;
  view_.drawMark(cell, on);
}

void DiscipleSelect::tap(host::PageContainer& cell) {
  if (!list.list || !shownRow(cell)) return;
  current_ = view_.toggle(current_, cell, list.list->size());
  if (current_)
    list.selected = (*list.list)[static_cast<std::size_t>(*current_ - 1)].itemid;
  else
    list.selected.reset();
}

void DiscipleSelect::confirm() {
  if (current_ && list.list && *current_ >= 1 && *current_ <= static_cast<int>(list.list->size())) {
    const PickRow& row = (*list.list)[static_cast<std::size_t>(*current_ - 1)];
    list.selected = row.itemid;
    list.selectedId = row.id;
  } else {
    list.selected = 0;
    list.selectedId = 0;
  }
  list.confirmedVisit_ = list.visits_;
  host::MsgMainFrameChangePage m;
  m.set_pagename(status.prevPage.value_or("AdventurePage"));
  layer_.host().messageManager().sendMessageForScript(host::GameMessage::make(m));
  list.isSelectingSoul = false;
}

}  // namespace crew
