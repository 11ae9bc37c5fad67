/*
 * Lets the player mark items by tapping rows or with the A, B and C buttons, then sends all marked
 * ids in one request. The marks, the counts per quality and the button states describe the same
 * selection, so they have to change together. A successful answer has two handlers: recordResolved
 * takes the items out of the player's data even when the page has gone, and onResolved shows the
 * reward and tidies the page. buildList sorts the id list that the rows are drawn from. container_
 * is null outside a visit, and the drawing methods check it.
 */
#include "items/vantaform/VantaformDecmposePage.h"

#include <algorithm>
#include <cmath>

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "framework/common/OutsideNumbers.h"
#include "crew/growth/PickerList.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/DecisionPageSmall.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/Requests.h"
#include "items/vantaform/VantaformUntil.h"
#include "host/ServerDateManager.h"

namespace items {

namespace pb = UserVantaformMoves_pb;

namespace {
// In the same order as the flags in drawQuickButtons, which pairs the two by index.
constexpr const char* kQuickButtons[] = {"mBtnA", "mBtnB", "mBtnC"};
}  // namespace

VantaformDecmposePage::VantaformDecmposePage(fl::FeatureLayer& layer) : layer_(layer) {
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::create(layer, kName, std::move(o));
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); });
  // The first handler may be called with a null request, so it has to check; the second gets the
  // request by reference and takes its ids from there.
  page_->answers().on<pb::OPVantastepResolveRet>(
      OP_pb::OPCODE_VANTASTEP_RESOLVE_S,
      [this](host::PageContainer&, const pb::OPVantastepResolveRet& m, const pb::OPVantastepResolve* asked) {
        onResolved(m, asked);
      })
      .records([this](const pb::OPVantastepResolveRet& m, const pb::OPVantastepResolve& asked) {
        recordResolved(m, asked);
      });
  page_->presses()
      .on("onBtnA", [this] { onQuickSelect(AKeySelect_A); })
      .on("onBtnB", [this] { onQuickSelect(AKeySelect_B); })
      .on("onBtnC", [this] { onQuickSelect(AKeySelect_C); })
      .confirm("onConfirm", [this] { onConfirm(); })
      .row(kScrollView, "onSelected", [this](host::PageContainer& cell) { onSelected(cell); });
}

// --- life cycle

void VantaformDecmposePage::onEnter(host::PageContainer& c) {
  // Set before anything is drawn, since drawCounts, drawQuickButtons and buildList do nothing
  // without it.
  container_ = &c;
  VantaformManager* manager = layer_.module<VantaformManager>();
  if (!manager) return;
  vantaFormInfoList = manager->getAllVantaformIdNotInbattle();
  manager->drawPlayerHeader(c);
  fl::pages::setLabel(layer_, c, "mSkill", fl::pages::str(layer_, "@VantaformDecmpose"));
  fl::pages::setLabel(layer_, c, "mChooseSkillText2", fl::pages::str(layer_, "@AKeyCheck"));
  fl::pages::setLabel(layer_, c, "mChooseSkillText3", fl::pages::str(layer_, "@Vantaform"));
  drawCounts();
  drawQuickButtons();
  // The scroll view has to exist before buildList fills it.
  if (fl::Common* common = layer_.module<fl::Common>()) common->initScrollView(&c, kScrollView, 3, 2);
  buildList();
}

// Drops the whole selection, so the next visit starts with no marks. With container_ null, an
// answer that comes later still updates the player's data but touches no page.
void VantaformDecmposePage::onExit(host::PageContainer& c) {
  if (fl::Common* common = layer_.module<fl::Common>()) {
    common->clearScrollView(&c);
    common->deleteScrollView(&c);
  }
  vantaFormInfoList.clear();
  selectedVantaformIdList.clear();
  PreQualityCount = {};
  AKeySelectTypeStatus = {};
  container_ = nullptr;
}

// Looks up, sorts and redraws the rows. An id whose item is no longer held drops out here, so the
// list may come out shorter than it went in.
void VantaformDecmposePage::buildList() {
  fl::Common* common = layer_.module<fl::Common>();
  if (!container_ || !common) return;
  common->clearScrollView(container_);
  host::VantaformServices& items = layer_.host().vantaformServices();
  // Holds the mark and the view of each item, so the sort needs no lookups while comparing.
  struct Keyed {
    std::int64_t id;
    bool marked;
    host::VantaformView view;
  };
  std::vector<Keyed> keyed;
  for (std::int64_t id : vantaFormInfoList)
    if (auto v = items.vantaform(id)) keyed.push_back({id, isMarked(id), std::move(*v)});
  // Marked first, then in battle, better quality, lower star, lower table id.
  std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    if (a.marked != b.marked) return a.marked;
    if (a.view.isInBattle != b.view.isInBattle) return a.view.isInBattle;
    // The raw numbers do not run from best to worst: 5 counts as S and 1 as A. Hence the
    // comparison by rank.
    const int qa = crew::qualityRank(a.view.quality), qb = crew::qualityRank(b.view.quality);
    if (qa != qb) return qa > qb;
    if (a.view.starLevel != b.view.starLevel) return a.view.starLevel < b.view.starLevel;
    return a.view.itemId < b.view.itemId;
  });
  // Rewritten in sorted order before the rows are built, because each row finds its item through
  // this list.
  vantaFormInfoList.clear();
  for (const Keyed& k : keyed) vantaFormInfoList.push_back(k.id);
  common->buildItems(container_, static_cast<int>(vantaFormInfoList.size()), kRowLayout,
                     page_->presses().rows(kScrollView, [this](const std::string& event, host::PageContainer& cell) {
                       if (event != "luaRefreshItemView") return;
                       // Ties the cell to its item as it is drawn; onSelected later asks for that
                       // item by cell.
                       if (const auto id = noteShownVantaform(cell, vantaFormInfoList)) drawRow(cell, *id);
                     }));
}

// --- marks and counts

bool VantaformDecmposePage::isMarked(std::int64_t id) const {
  return std::find(selectedVantaformIdList.begin(), selectedVantaformIdList.end(), id) != selectedVantaformIdList.end();
}

// Each mark added or removed needs one call with 1 or -1, or the counts drift away from the list.
// Marking an S item and then unmarking it takes S_Count from 0 to 1 and back.
void VantaformDecmposePage::count(int quality, int delta) {
  // D items are marked like any other but not counted.
  switch (quality) {
    case 5: PreQualityCount.S_Count += delta; break;
    case 1: PreQualityCount.A_Count += delta; break;
    case 2: PreQualityCount.B_Count += delta; break;
    case 3: PreQualityCount.C_Count += delta; break;
    default: break;
  }
}

void VantaformDecmposePage::drawCounts() {
  if (!container_) return;
  fl::pages::setLabel(layer_, *container_, "mChooseSkillText",
                      fl::pages::langString(layer_, "@EnergyCoreUpgradeText",
                                            {host::Value(PreQualityCount.S_Count), host::Value(PreQualityCount.A_Count),
                                             host::Value(PreQualityCount.B_Count),
                                             host::Value(PreQualityCount.C_Count)}));
}

void VantaformDecmposePage::drawQuickButtons() {
  if (!container_) return;
  const bool on[] = {AKeySelectTypeStatus.ASelectStatu, AKeySelectTypeStatus.BSelectStatu,
                     AKeySelectTypeStatus.CSelectStatu};
  for (int i = 0; i < 3; ++i)
    if (host::MenuItemImage* button = container_->getVarMenuItemImage(kQuickButtons[i]))
      on[i] ? button->selected() : button->unselected();
}

// Clears the button states along with the marks. It does not rebuild the rows, so callers follow
// it with buildList.
void VantaformDecmposePage::resetMarks() {
  selectedVantaformIdList.clear();
  PreQualityCount = {};
  AKeySelectTypeStatus = {};
  drawQuickButtons();
  drawCounts();
}

// Adds to the current marks without looking for duplicates, so it is called right after
// resetMarks. Ids no longer held are skipped, and the counts are built up again from zero.
void VantaformDecmposePage::keepMarks(const std::vector<std::int64_t>& ids) {
  host::VantaformServices& items = layer_.host().vantaformServices();
  for (std::int64_t id : ids) {
    const auto v = items.vantaform(id);
    if (!v) continue;
    selectedVantaformIdList.push_back(id);
    count(v->quality, 1);
  }
  drawCounts();
}

// Turns one quality on or off. On marks all items of that quality that are not marked yet; off
// unmarks all of them, including those marked by hand. With two A items, one already marked, the
// first press raises A_Count from 1 to 2 and the second takes it to 0.
void VantaformDecmposePage::onQuickSelect(int quality) {
  bool& state = quality == AKeySelect_A   ? AKeySelectTypeStatus.ASelectStatu
                : quality == AKeySelect_B ? AKeySelectTypeStatus.BSelectStatu
                                          : AKeySelectTypeStatus.CSelectStatu;
  state = !state;
  drawQuickButtons();
  VantaformManager* manager = layer_.module<VantaformManager>();
  if (!manager) return;
  host::VantaformServices& items = layer_.host().vantaformServices();
  // Asks the manager afresh instead of using the displayed list.
  for (std::int64_t id : manager->getAllVantaformIdNotInbattle()) {
    const auto v = items.vantaform(id);
    if (!v || v->quality != quality) continue;
    const bool marked = isMarked(id);
    // Without the check of the present mark an item marked by hand would enter the list twice and
    // be counted twice.
    if (state && !marked) {
      selectedVantaformIdList.push_back(id);
      count(quality, 1);
    } else if (!state && marked) {
      std::erase(selectedVantaformIdList, id);
      count(quality, -1);
    }
  }
  drawCounts();
  // Marked items sort first, so the rows have to be put in order again.
  buildList();
}

// --- confirm and answer

void VantaformDecmposePage::onConfirm() {
  // With nothing marked the button goes back instead of sending an empty request.
  if (selectedVantaformIdList.empty()) {
    if (VantaformManager* manager = layer_.module<VantaformManager>()) manager->backToPractice();
    return;
  }
  host::VantaformServices& items = layer_.host().vantaformServices();
  const bool precious = std::any_of(selectedVantaformIdList.begin(), selectedVantaformIdList.end(), [&](std::int64_t id) {
    const auto v = items.vantaform(id);
    // 1 is A and 5 is S. An item that is no longer held does not bring up the question.
    return v && (v->quality == 1 || v->quality == 5);
  });
  if (!precious) return send();
  fl::DecisionPageSmall* ask = fl::pages::need<fl::DecisionPageSmall>(layer_, kName);
  if (!ask) return;
  ask->show(fl::pages::str(layer_, "@DecmposeVantaformConfirmStone"), [this](bool yes) {
    // A refusal sends nothing and leaves the marks as they are.
    if (yes) send();
  });
}

// The marks are not cleared here. They stay until a success arrives, so a refused or failed
// request leaves the selection standing.
void VantaformDecmposePage::send() {
  // One id that does not fit refuses the whole request: wrapped, item
  // 4294967297 would decompose item 1.
  std::vector<std::int32_t> ids;
  for (std::int64_t id : selectedVantaformIdList) {
    const auto wire = fl::fittingId<std::int32_t>(layer_, kName, "item", id);
    if (!wire) return;
    ids.push_back(*wire);
  }
  if (!fl::pages::ask<pb::OPVantastepResolve>(layer_, page_->answers(), OP_pb::OPCODE_VANTASTEP_RESOLVE_S,
                                              OP_pb::OPCODE_VANTASTEP_RESOLVE_C, true, [&ids](pb::OPVantastepResolve& m) {
                                                m.set_version(1);
                                                for (std::int32_t id : ids) m.add_vantastepid(id);
                                              }))
    return;
}

void VantaformDecmposePage::recordResolved(const pb::OPVantastepResolveRet& m, const pb::OPVantastepResolve& asked) {
  if (!m.success()) return;
  // What the request carried is what the server decomposed; an item marked
  // while it was on its way stays.
  host::ServerDateManager& data = layer_.host().serverData();
  // Widened back to 64 bits to compare with the marks.
  const std::vector<std::int64_t> gone(asked.vantastepid().begin(), asked.vantastepid().end());
  for (auto it = gone.rbegin(); it != gone.rend(); ++it) data.removeVantaformInfoById(*it);
  // After the page has been left, only the player's data needs the change.
  if (!container_) return;
  // The page stands: what it lists and counts holds no item that is gone.
  std::vector<std::int64_t> kept;
  for (std::int64_t id : selectedVantaformIdList)
    if (std::find(gone.begin(), gone.end(), id) == gone.end()) kept.push_back(id);
  // resetMarks also clears the button states, so they are saved and put back around it.
  const QuickSelect quick = AKeySelectTypeStatus;
  resetMarks();
  AKeySelectTypeStatus = quick;
  drawQuickButtons();
  keepMarks(kept);
  // Without the manager the old list stays, and buildList drops the ids that have just been
  // removed.
  if (VantaformManager* manager = layer_.module<VantaformManager>())
    vantaFormInfoList = manager->getAllVantaformIdNotInbattle();
  buildList();
}

// Shows the outcome and leaves the player's data alone. A refused answer changes nothing on the
// page.
void VantaformDecmposePage::onResolved(const pb::OPVantastepResolveRet& m, const pb::OPVantastepResolve* asked) {
  // An answer no decomposition of this visit waits for shows nothing.
  if (!asked) {
    layer_.log(std::string(kName) + ": a decomposition answer without one on its way; ignored");
    return;
  }
  if (!m.success()) return;
  if (fl::Common* common = layer_.module<fl::Common>())
    common->showRewardPage(fl::Common::rewardItems(m.reward()), "@RewardTitle", "@RewardMsgContent");
  // The marks left are those made while it was on its way; the quick
  // selects start again.
  const std::vector<std::int64_t> kept = selectedVantaformIdList;
  resetMarks();
  keepMarks(kept);
  buildList();
}

// --- rows

void VantaformDecmposePage::onSelected(host::PageContainer& cell) {
  const auto id = drawnVantaform(cell);
  if (!id) return;
  const auto v = layer_.host().vantaformServices().vantaform(*id);
  if (!v) return;
  if (isMarked(*id)) {
    std::erase(selectedVantaformIdList, *id);
    // The count uses the item's quality, which is why an item that is no longer held returns early
    // above.
    count(v->quality, -1);
    drawMark(cell, false);
  } else {
    selectedVantaformIdList.push_back(*id);
    count(v->quality, 1);
    drawMark(cell, true);
  }
  drawCounts();
}

void VantaformDecmposePage::drawRow(host::PageContainer& cell, std::int64_t id) {
  const auto v = layer_.host().vantaformServices().vantaform(id);
  VantaformManager* manager = layer_.module<VantaformManager>();
  if (!v || !manager) {
    layer_.log(std::string(kName) + ": item " + std::to_string(id) + " is not held; its row stays blank");
    return;
  }
  fl::pages::setVisible(layer_, cell, "mResonanceNode", true);
  fl::pages::setLabel(layer_, cell, "mName", v->name);
  // The value is rounded down, so 12.9 shows as 12; one that does not convert shows as 0.
  fl::pages::setLabel(layer_, cell, "mMemValue",
                      std::to_string(fl::toInteger<std::int64_t>(std::floor(v->value)).value_or(0)));
  // An item without a yield row shows no yield.
  std::string yieldCount, yieldName;
  // The yield reads type:id:count. From "3:40:5" the row shows 5 and the name of resource 40 of
  // type 3. Too few parts, a part that is not a number or an unknown resource leaves both texts
  // empty.
  const std::vector<std::string> parts = fl::Split(manager->getToolInfoBySixIdAndLevel(v->itemId, v->starLevel), ":");
  if (parts.size() >= 3) {
    const auto type = fl::toInteger<int>(parts[0]);
    const auto itemId = fl::toInteger<int>(parts[1]);
    const auto n = fl::toInteger<std::int64_t>(parts[2]);
    if (type && itemId && n)
      if (const auto res = layer_.host().resources().getResInfoByTypeAndId(*type, *itemId, *n)) {
        yieldCount = std::to_string(*n);
        yieldName = res->name();
      }
  }
  if (yieldName.empty())
    layer_.log(std::string(kName) + ": no yield for item kind " + std::to_string(v->itemId) + " at star " +
               std::to_string(v->starLevel));
  // Set even when empty, so the labels do not keep an earlier text.
  fl::pages::setLabel(layer_, cell, "mResonance", yieldCount);
  fl::pages::setLabel(layer_, cell, "mResonanceName", yieldName);
  fl::pages::setVisible(layer_, cell, "mSubscriptPic", v->isInBattle);
  fl::pages::setSprite(layer_, cell, "mMemQuality", v->qualityImage);
  fl::pages::setSprite(layer_, cell, "mHeadPic", v->iconPic);
  fl::pages::setMenuImages(cell, "mQualityFrame", v->frameNormal, v->frameSelected);
  manager->drawStars(cell, "mStar", v->starLevel);
  // Read from the marks themselves, so a row drawn again shows its current state.
  drawMark(cell, isMarked(id));
}

void VantaformDecmposePage::drawMark(host::PageContainer& cell, bool marked) {
  host::Frames& frames = layer_.host().frames();
  const std::string image =
      marked ? frames.getContentSelectedSpirte("Normal") : frames.getContentUnselectedSpirte("Normal");
  // The same picture serves both button states, so pressing does not change it; only the mark
  // does.
  fl::pages::setMenuImages(cell, "mSelect", image, image);
}

}  // namespace items
