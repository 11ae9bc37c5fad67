/*
 * Shows a list of owned fruits and stores the one picked as either the fruit to advance or the
 * fruit to consume. initNoxpodSelectInfo must fill the offer before the page is entered, since
 * entering builds the rows from it and leaving empties it. Tapping a row changes the pending
 * choice and its mark, and confirming copies that choice to SelectNoxpodId, where it outlives the
 * visit.
 */
#include "items/noxpod/NoxpodSelectPage.h"

#include <cstdio>

#include "crew/growth/PickerPage.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"

namespace items {

NoxpodSelectPage::NoxpodSelectPage(fl::FeatureLayer& layer) : layer_(layer), presses_(layer, kName), view_(layer, 6) {
  presses_
      .confirm("onConfirm",
               [this] {
                 // A withdrawn choice is 0 here, so confirming it stores 0 over the earlier one.
                 // The copy comes before the page change because exit resets currentSelectId.
                 if (NoxpodSelecInfo.selectType == kConsume)
                   SelectNoxpodId.consumeFruitId = NoxpodSelecInfo.currentSelectId;
                 else
                   SelectNoxpodId.advanceFruitId = NoxpodSelecInfo.currentSelectId;
                 fl::pages::postChangePage(layer_, "AdventurePage");
               })
      .row(crew::PickerList::kList, "onSelected", [this](host::PageContainer& cell) { onSelected(cell); });
  fl::pages::defineQuietCreationHook(
      layer_, kName,
      guard_.wrap(presses_.routed(lifeCycle())));
}

void NoxpodSelectPage::initNoxpodSelectInfo(std::vector<std::int64_t> list, std::int64_t currentSelectId,
                                            int selectType) {
  NoxpodSelecInfo = {std::move(list), currentSelectId, selectType};
  fl::pages::postChangePage(layer_, kName);
}

fl::LifeCycle NoxpodSelectPage::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) {
        view_.open(c);
        // Cleared before the rows are built, because drawRow points it at the cell that shows the
        // current choice.
        markedCell_ = nullptr;
        fl::pages::setLabel(layer_, c, "mRepLaceMem", fl::pages::str(layer_, "@ChooseNoxpod"));
        fl::pages::setVisible(layer_, c, "mDescButton", false);
        fl::pages::setVisible(layer_, c, "mFuncLable", false);
        view_.build(c, static_cast<int>(NoxpodSelecInfo.selecList.size()), kRowLayout,
                    guard_.wrap(presses_.rows(crew::PickerList::kList, [this](const std::string& e, host::PageContainer& cell) {
                      crew::onPickerRow(layer_, e, cell, [this](host::PageContainer& row) { drawRow(row); });
                    }, fl::Presses::Unknown::CellsOwnLine)));
      })
      .exit([this](host::PageContainer& c) {
        NoxpodSelecInfo.selecList.clear();
        NoxpodSelecInfo.currentSelectId = 0;
        markedCell_ = nullptr;
        view_.close(c);
      })
      .init([] {})
      .execute([] {})
      .unload([] {})
      .animationDone([] {})
      .unexpected(layer_, "unExpected event Name : ");
}

// Turns the cell's 1-based mID into an entry of the offer: with three ids, mID 3 gives list[2] and
// mID 4 gives null. The pointer refers into selecList, so it must not be kept past a change of
// that list.
const std::int64_t* NoxpodSelectPage::shownId(const host::PageContainer& cell) const {
  const host::CCReViSvItemData* row = cell.getItemDate();
  const auto& list = NoxpodSelecInfo.selecList;
  if (!row || row->mID < 1 || row->mID > static_cast<int>(list.size())) return nullptr;
  return &list[static_cast<std::size_t>(row->mID - 1)];
}

void NoxpodSelectPage::onSelected(host::PageContainer& cell) {
  const std::int64_t* id = shownId(cell);
  if (!id) return;
  // Tapping the chosen row again withdraws the choice.
  if (*id == NoxpodSelecInfo.currentSelectId) {
    NoxpodSelecInfo.currentSelectId = 0;
    markedCell_ = nullptr;
    return view_.drawMark(cell, false);
  }
  // The old mark goes before the new one is set. There may be no old cell, as when the chosen row
  // has not been drawn yet.
  if (markedCell_ && markedCell_ != &cell) view_.drawMark(*markedCell_, false);
  NoxpodSelecInfo.currentSelectId = *id;
  markedCell_ = &cell;
  view_.drawMark(cell, true);
}

void NoxpodSelectPage::drawRow(host::PageContainer& cell) {
  const std::int64_t* id = shownId(cell);
  if (!id) return;
  view_.seen(cell);
  const auto v = layer_.host().noxpodServices().noxpod(*id);
  if (!v) {
    layer_.log("NoxpodSelectPage: fruit " + std::to_string(*id) + " is not held; its row stays blank");
    return;
  }
  if (host::Sprite* pic = cell.getVarSprite("mSkillPic")) {
    pic->setTexture(v->iconPic);
    pic->setScale(0.32f);
  }
  fl::pages::setMenuImages(cell, "mQualityFrame", v->frameNormal, v->frameSelected);
  fl::pages::setSprite(layer_, cell, "mSkillQuality", v->qualityImage);
  fl::pages::setLabel(layer_, cell, "mSkillName",
                      v->quality == 5 ? v->name + " +" + std::to_string(v->advanceLevel) : v->name);
  fl::pages::setLabel(layer_, cell, "mSkillLevel", std::to_string(v->level));
  fl::pages::setLabel(layer_, cell, "mSkillValue", std::to_string(v->value));
  fl::pages::setVisible(layer_, cell, "mMPInBattlePic", v->isInBattle);
  std::string carrier;
  if (v->isInBattle) {
    // "@CarriedBy" takes the carrier's name as its one %s.
    const std::string format = fl::pages::str(layer_, "@CarriedBy");
    // The two characters of %s are cut out and the name is put between the halves: "By %s." with
    // carrier X becomes "By X.". A text without %s is shown unchanged.
    const std::size_t at = format.find("%s");
    carrier = at == std::string::npos ? format : format.substr(0, at) + v->carriedBy + format.substr(at + 2);
  }
  // Set for free fruits too, as an empty text, so a redrawn cell does not keep an earlier carrier.
  fl::pages::setLabel(layer_, cell, "mSkillCarriedBy", carrier);
  for (const char* hidden : {"u_BannerNode", "u_BannerNode2", "mSkillAtkType"})
    fl::pages::setVisible(layer_, cell, hidden, false);
  // A cell may be redrawn for another fruit. markedCell_ is then dropped, so that a later tap does
  // not take this cell for the one holding the choice.
  const bool on = v->id == NoxpodSelecInfo.currentSelectId;
  if (on) markedCell_ = &cell;
  else if (markedCell_ == &cell) markedCell_ = nullptr;
  view_.drawMark(cell, on);
}

}  // namespace items
