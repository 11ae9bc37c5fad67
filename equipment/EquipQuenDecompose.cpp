/*
 * Lets the player break down owned pieces, with a reminder popup in front of the valuable ones.
 * The tab holds no choice of its own: the slots, the quick fill and the request all work on the
 * list kept by EquipMultiSelect. A press on the decompose button either sends that list at once or
 * opens the popup, which runs the same send as a callback. Touches are blocked once the request is
 * out and lifted when the answer arrives. A successful answer also goes to the hub through
 * recordDecompose.
 */
#include "equipment/EquipQuenDecompose.h"

#include <algorithm>

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "framework/common/OutsideNumbers.h"
#include "equipment/EquipMultiSelect.h"
#include "equipment/EquipPromotion.h"
#include "equipment/EquipText.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "host/ServerDateManager.h"

namespace fl::equip {

namespace {

TabStatus decomposeStatus() {
  TabStatus s;
  s.Select = "u_EquipFrameBtnA1.png";
  s.UnSelect = "u_EquipFrameBtnA2.png";
  return s;
}

}  // namespace

EquipQuenDecompose::EquipQuenDecompose(FeatureLayer& layer) : EquipPromotionTab(layer, kName, decomposeStatus()) {
  // The five slot buttons all open the same picker.
  presses_.numberedUnder(kTabHolder, "mBtn", 1, EquipMultiSelect::mSelectedContentsSize, [this](int) { openPicker(); })
      .under(kTabHolder, "mQuickInto", [this] { onQuickInto(); })
      .under(kTabHolder, "onDisassemble", [this] { onDisassemble(); });
}

// Reads the table once, since a filled equipList ends the call early; while the map is still
// empty, the next call tries again. Row 0 is never read.
void EquipQuenDecompose::readTables(host::PageContainer&) {
  if (!equipList.empty()) return;
  host::TableReaderManager& tables = layer_.host().tables();
  const host::TableReader* reader = tables.getTableReader(kTable);
  if (!reader) return;
  for (int row = 1; row < reader->getLineCount(); ++row) {
    auto index = toInteger<int>(reader->getData(row, 0));
    auto item = toInteger<int>(reader->getData(row, 1));
    if (!index || !item) {
      layer_.log(std::string(kTable) + ": row " + std::to_string(row) + " is not two numbers; skipped");
      continue;
    }
    // The first row wins for a repeated index: 3 to 100 followed by 3 to 200 keeps 100.
    equipList.try_emplace(*index, *item);
  }
  tables.removeTableReader(kTable);
}

host::PageContainer& EquipQuenDecompose::getNode(host::PageContainer&) {
  return node ? *node : makeReportingNode(kLayout);
}

// The tools shown come from a setting, not from kTable, so changing the table doesn't change them.
void EquipQuenDecompose::initNeedTools(host::PageContainer&) {
  const std::vector<std::string> res =
      Split(layer_.host().settings().getSetting("EquipDecomposeGenerationTools"), ",", 3);
  if (EquipPromotion* h = hub()) h->refreshNeedTools(&res);
}

void EquipQuenDecompose::onInitParam(host::PageContainer&) {
  auto* multi = layer_.module<EquipMultiSelect>();
  if (!multi) return;
  // Pieces sold, locked or put in battle since they were chosen drop out; the rest close up.
  std::vector<std::int64_t> kept;
  host::ServerDateManager& data = layer_.host().serverData();
  for (std::int64_t id : multi->chosen()) {
    // A piece that no longer has a record counts as gone. With 11, 12 and 13 chosen and 12 now
    // locked, the choice becomes 11 and 13, and the third slot is drawn empty.
    const host::UserEquipInfo* r = data.getUserEquipInfoByID(id);
    if (!r || r->islock() == 1 || r->inbattle()) continue;
    kept.push_back(id);
  }
  // The list and its count are separate fields of the picker and must be written together, as
  // onQuickInto also does.
  multi->mSelectedContents = kept;
  multi->curContentsNum = static_cast<int>(kept.size());
  drawSlots();
}

// Redraws every slot from the picker's choice, so it has to run after each change to that choice
// made here.
void EquipQuenDecompose::drawSlots() {
  auto* multi = layer_.module<EquipMultiSelect>();
  if (!node || !multi) return;
  const std::vector<std::int64_t> chosen = multi->chosen();
  host::EquipViews& views = layer_.host().equipViews();
  for (int slot = 1; slot <= EquipMultiSelect::mSelectedContentsSize; ++slot) {
    const std::string n = std::to_string(slot);
    host::Sprite* pic = node->getVarSprite("mPic" + n);
    host::Node* black = node->getVarNode("mBlack" + n);
    host::Sprite* banner = node->getVarSprite("mUPBanner" + n);
    const bool filled = slot <= static_cast<int>(chosen.size());
    Common::setNodeVisible(pic, filled);
    Common::setNodeVisible(black, filled);
    Common::setNodeVisible(banner, filled);
    // Leaving here keeps the index below in range: slots count from 1 and the list from 0, so with
    // two pieces slot 2 reads entry 1 and slot 3 reads nothing.
    if (!filled) continue;
    const host::EquipView e = views.equip(chosen[static_cast<std::size_t>(slot - 1)]);
    if (pic) pic->setTexture(e.iconPic);
    if (banner) banner->setTexture(e.qualityImage);
  }
}

// Hides only the banners; the pictures stay until drawSlots runs again, which also brings back the
// banners of filled slots.
void EquipQuenDecompose::beforeQuench(host::PageContainer&) {
  if (!node) return;
  for (int slot = 1; slot <= EquipMultiSelect::mSelectedContentsSize; ++slot)
    Common::setNodeVisible(node->getVarSprite("mUPBanner" + std::to_string(slot)), false);
}

bool EquipQuenDecompose::equipFilter(const host::UserEquipInfo& r) const {
  if (r.inbattle() || r.islock() == 1) return false;
  // The item id is the map's value, not its key, so this has to be a search and not a lookup. With
  // an empty table no piece passes.
  for (const auto& [index, item] : equipList)
    if (item == r.itemid()) return true;
  return false;
}

bool EquipQuenDecompose::equipFilterExceptA(const host::UserEquipInfo& r) const {
  if (!equipFilter(r)) return false;
  const int quality = layer_.host().equipViews().equip(r.id()).quality;
  // These are the same two qualities that make onDisassemble show the reminder. Change both places
  // together, or the quick fill will pick pieces the player is then warned about.
  return quality != 1 && quality != 5;
}

// Fills the slots without opening the picker: it hands the picker a narrower filter, sorts a copy
// of the resulting list and takes the pieces at its front.
void EquipQuenDecompose::onQuickInto() {
  auto* multi = layer_.module<EquipMultiSelect>();
  if (!multi) return;
  // Worst first; the direction stays with the picker for its next showing.
  multi->setList(ownedEquipment(layer_), [this](const host::UserEquipInfo& r) { return equipFilterExceptA(r); },
                 multi->qualityAndLevelOrder(), false);
  // A list that isn't set counts as empty. The sort below works on this copy, so the order of the
  // picker's own list is untouched.
  std::vector<host::EquipView> list = multi->block.list.value_or(std::vector<host::EquipView>{});
  // Sorted while the old choice still counts, so eligible pieces already chosen stay first.
  std::stable_sort(list.begin(), list.end(), multi->block.sortFunc);
  // Eight eligible pieces fill all five slots, while three fill three and leave the rest empty.
  const std::size_t n = std::min<std::size_t>(list.size(), EquipMultiSelect::mSelectedContentsSize);
  std::vector<std::int64_t> taken;
  for (std::size_t i = 0; i < n; ++i) taken.push_back(list[i].id);
  // Replaces the old choice instead of adding to it, so finding nothing eligible also clears the
  // slots before the message appears.
  multi->mSelectedContents = taken;
  multi->curContentsNum = static_cast<int>(taken.size());
  drawSlots();
  if (taken.empty()) message(layer_, "@DecomposeEquipError99");
}

std::string EquipQuenDecompose::reminderKey() const {
  // The player id keeps the answers of several players on one device apart: player 42 gets
  // "42_decompose".
  return std::to_string(layer_.host().serverData().getUserBasicInfo().playerid()) + "_decompose";
}

void EquipQuenDecompose::onDisassemble() {
  auto* multi = layer_.module<EquipMultiSelect>();
  if (!multi) return;
  host::EquipViews& views = layer_.host().equipViews();
  const std::vector<std::int64_t> chosen = multi->chosen();
  // An empty choice gives false here and goes straight to confirmFun, which tells the player that
  // nothing is chosen.
  const bool precious = std::any_of(chosen.begin(), chosen.end(), [&](std::int64_t id) {
    const int q = views.equip(id).quality;
    return q == 1 || q == 5;
  });
  if (!precious) {
    confirmFun();
    return;
  }
  // The callback reads the choice again when it runs, so what is sent is what is chosen at that
  // moment. It captures this, so the tab must still exist then.
  pages::open<EquipQuenDecomposePop>(layer_, {"@Decompose", "@SkillDecomposeAlterNote1", "@SkillDecomposeAlterNote2",
                                              "@SkillDecomposeAlterNote3", [this] { confirmFun(); }, reminderKey()});
}

void EquipQuenDecompose::confirmFun() {
  auto* multi = layer_.module<EquipMultiSelect>();
  const std::vector<std::int64_t> chosen = multi ? multi->chosen() : std::vector<std::int64_t>{};
  if (chosen.empty()) {
    message(layer_, "@DecomposeEquipError2");
    return;
  }
  EquipFactory_pb::OPEquipDoDecompose m;
  for (std::int64_t id : chosen) {
    const auto wire = fl::fittingId<std::int32_t>(layer_, "EquipQuenDecompose", "piece", id);
    // One id that doesn't fit the message's 32-bit field drops the whole request, so a shortened
    // list is never sent.
    if (!wire) return;
    m.add_equipid(*wire);
  }
  m.set_version(1);
  // Touches are blocked only after ask succeeds; without a request there would be no answer to
  // lift them.
  if (!ask(OP_pb::OPCODE_DO_EQUIP_DECOMPOSE_RET_S, OP_pb::OPCODE_DO_EQUIP_DECOMPOSE_C, m)) return;
  blockTouches();
}

void EquipQuenDecompose::openPicker() {
  auto* multi = layer_.module<EquipMultiSelect>();
  if (!multi) return;
  // Passes the picker's current sort direction back to it, so the player's setting survives,
  // whereas the quick fill forces its own.
  multi->setList(ownedEquipment(layer_), [this](const host::UserEquipInfo& r) { return equipFilter(r); },
                 multi->qualityAndLevelOrder(), multi->block.sortDesc);
  pages::postChangePage(layer_, EquipMultiSelect::kName);
  multi->markPrevPage(EquipPromotion::kName, "@Number");
}

void EquipQuenDecompose::onExit(host::PageContainer&) { layer_.log("EquipQuenDecompose.onExit"); }

void EquipQuenDecompose::onReceiveEquipDecomposeInfo(const EquipFactory_pb::OPEquipDoDecomposeRet& msg) {
  // Comes before the early returns, so that a refused decomposition or an absent hub doesn't leave
  // the screen blocked.
  liftTouches();
  EquipPromotion* h = hub();
  if (!h) return;
  h->flags.status = msg.status();
  if (msg.status() != 1) {
    statusMessage(layer_, "@DecomposeEquipError", msg.status());
    return;
  }
  playEffect(layer_, kSoundConfirm);
}

void EquipQuenDecompose::recordDecompose(const EquipFactory_pb::OPEquipDoDecomposeRet& msg) {
  if (msg.status() != 1) return;
  // The 2 marks the kept result as a decomposition; evolution uses 3 and synthesis 4. Only this
  // one also passes the ids of the pieces in the answer.
  if (EquipPromotion* h = hub()) h->keepResult(2, msg, {msg.equipid().begin(), msg.equipid().end()});
}

// --- the reminder

EquipQuenDecomposePop::EquipQuenDecomposePop(FeatureLayer& layer) : layer_(layer) {
  CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = CommonPage::create(layer_, kName, std::move(o));
  page_->lifeCycle().enter([this](host::PageContainer& c) { onEnter(c); });
  // Closing writes nothing to the user defaults, so a tick changed before closing is not
  // remembered.
  const auto close = [this] { fl::pages::popPageNow(layer_, kName); };
  page_->presses()
      .confirm("onFunction1", [this] { onConfirm(); })
      .close("onFunction2", close)
      .close("onClose", close)
      .on("onClick", [this](host::PageContainer& c) {
        mClick = 1 - mClick;
        drawCheck(c);
      });
}

void EquipQuenDecomposePop::onOpen(const Opening& o, host::PageContainer* shown) {
  // Must be set before onEnter, which takes its texts and callback from here. If no container is
  // passed, the page's enter handler does the drawing later.
  shown_ = o;
  // Only 1 means "do not remind"; anything else stored reads as 0.
  const auto stored = layer_.host().userDefaults().get(o.checkKey);
  mClick = stored && toInteger<int>(*stored) == 1 ? 1 : 0;
  if (shown) onEnter(*shown);
}

void EquipQuenDecomposePop::drawCheck(host::PageContainer& c) {
  const char* picture = mClick == 1 ? "mainScene/u_UpgradeCardsBG07.png" : "mainScene/u_UpgradeCardsBG06.png";
  if (host::MenuItemImage* b = c.getVarMenuItemImage("mClick")) {
    b->setNormalImage(picture);
    b->setSelectedImage(picture);
  }
}

void EquipQuenDecomposePop::onEnter(host::PageContainer& c) {
  pages::setLabel(layer_, c, "mTitle", pages::autoReturn(layer_, pages::str(layer_, shown_.mTitle), kWidth));
  pages::setLabel(layer_, c, "mNote1", pages::autoReturn(layer_, pages::str(layer_, shown_.mNote1), kWidth));
  pages::setLabel(layer_, c, "mNote2", pages::autoReturn(layer_, pages::str(layer_, shown_.mNote2), kWidth));
  pages::setLabel(layer_, c, "mNote3", pages::autoReturn(layer_, pages::str(layer_, shown_.mNote3), kWidth));
  drawCheck(c);
  if (mClick == 1) {
    // Calls a local copy, so the function stays alive even if the callback leads to shown_ being
    // replaced.
    if (auto fn = shown_.confirmFun) fn();
    // Posted: the page is still being pushed while it enters.
    pages::postPopPage(layer_, kName);
  }
}

void EquipQuenDecomposePop::onConfirm() {
  host::UserDefaults& defaults = layer_.host().userDefaults();
  // Saved before the callback runs, and saved as 0 too when the box is not ticked.
  defaults.set(shown_.checkKey, std::to_string(mClick));
  defaults.flush();
  if (auto fn = shown_.confirmFun) fn();
  fl::pages::popPageNow(layer_, kName);
}

}  // namespace fl::equip
