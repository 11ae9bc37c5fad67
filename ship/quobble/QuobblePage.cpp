/*
 * Lets the player pick a crew member and feed it balls, drawing everything from the shared data
 * manager. Entering copies the picker's choice and asks for that member's record; the answer is
 * stored, then the attributes and the first tab's rows are drawn. A take press sends one use
 * request, blocks touches and remembers the cell, and the answer plays the eating, redraws that
 * cell and lifts the block after a delay. Opening the picker waits for an answer too, since its
 * rows need the eaten totals. Leaving drops the cells, the animation and the block.
 */
#include "ship/quobble/QuobblePage.h"

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "framework/common/OutsideNumbers.h"
#include "crew/growth/DiscipleSelect.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "host/SpineContainer.h"
#include "ship/quobble/QuobbleDataManager.h"
#include "ship/quobble/QuobbleDiscipleSelect.h"
#include "host/ServerDateManager.h"

namespace ship {

namespace pb = Quobble_pb;

namespace {
// These three arrays run in parallel. An index is also the quality state given to the data
// manager, with 0 letting all qualities through, so reordering the tabs changes what they filter.
constexpr const char* kTabButtons[] = {"mAllBtn", "mNormalBtn", "mHighBtn", "mUltimateBtn"};
constexpr const char* kTabLabels[] = {"mAllText", "mNormalText", "mHighText", "mUltimateText"};
constexpr const char* kTabKeys[] = {"@Quobble_qualityAll", "@Quobble_qualityC", "@Quobble_qualityB", "@Quobble_qualityA"};
// The attribute of each label mNature1 to mNature10.
constexpr int kShownAttributes[] = {1, 2, 3, 4, 11, 10, 8, 6, 7, 9};
// The cell field that holds the id of the ball last drawn in it. Presses and the use answer read
// the ball from here and not from the row number, which may stand for another ball after a tab
// change.
constexpr const char* kDrawn = "drawnBall";
constexpr const char* kList = "mSV";
constexpr const char* kToolTable = "ToolTableManager";
constexpr double kBlockAfterEating = 3.5;
constexpr int kToolType = 60;
// The eating skeleton: its folder is "spine/mainScene/" followed by its name.
constexpr const char* kSkeleton = "Quobble";
}  // namespace

QuobblePage::QuobblePage(fl::FeatureLayer& layer)
    : layer_(layer), data_(layer.required<QuobbleDataManager>()), picker_(layer.required<QuobbleDiscipleSelect>()) {
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::create(layer_, kName, std::move(o));
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); });
  page_->answers()
      .on<pb::OPAllDiscipleQuobbleInfoRet>(OP_pb::OPCODE_QUOBBLE_GET_ALL_DISCIPLE_INFO_RET_S,
                                           [this](const pb::OPAllDiscipleQuobbleInfoRet& m) { onAllCrew(m); })
      .on<pb::OPDiscipleQuobbleInfoRet>(
          OP_pb::OPCODE_QUOBBLE_GET_DISCIPLE_INFO_RET_S,
          [this](host::PageContainer& c, const pb::OPDiscipleQuobbleInfoRet& m) { onCrewInfo(c, m); })
      .on<pb::OPUseQuobbleInfoRet>(OP_pb::OPCODE_QUOBBLE_USE_RET_S,
                                   [this](host::PageContainer& c, const pb::OPUseQuobbleInfoRet& m,
                                          const pb::OPUseQuobble* asked) { onUsed(c, m, asked); })
      // The crew member's balls and attributes as the server counts them,
      // even when the page was left before the answer.
      .records([this](const pb::OPUseQuobbleInfoRet& m) { store(m.disquobbleinfo()); });
  // A use request that fails or times out must not keep the screen blocked;
  // its late answer still redraws the row tapped and blocks again while the
  // eating plays.
  page_->lifeCycle().failure([this](host::PageContainer&) { touch_.lift(layer_); });
  // Tabs are numbered from 1 here; onTab takes 1 off to get the array index and quality state.
  page_->presses()
      .on("onAllBtn", [this](host::PageContainer& c) { onTab(c, 1); })
      .on("onNormalBtn", [this](host::PageContainer& c) { onTab(c, 2); })
      .on("onHighBtn", [this](host::PageContainer& c) { onTab(c, 3); })
      .on("onUltimateBtn", [this](host::PageContainer& c) { onTab(c, 4); })
      .on("onClick", [this] { chooseDisciple(); })
      .on("onHelp", [this] { fl::pages::showTableHelp(layer_, "QuobbleHelp", "@Explanation"); })
      .row(kList, "onTakeBtn", [this](host::PageContainer& cell) { onUseQuobbel(cell); })
      .row(kList, "onPicBtn", [this](host::PageContainer& cell) {
        // A cell that shows no ball has an empty field, which leads to the end iterator, so the
        // press does nothing.
        const auto ball = fl::toInteger<int>(cell.getField(kDrawn));
        const auto& balls = data_.getQuobbleTable();
        auto row = ball ? balls.find(*ball) : balls.end();
        if (row != balls.end())
          if (fl::Common* common = layer_.module<fl::Common>()) common->showResInfo(kToolType, row->second.toolItemId);
      });
  // Makes the picker's page known under the name that onAllCrew later changes to.
  layer_.host().registerScriptPage(QuobbleDiscipleSelect::kName);
}

// Gives 0 both when no one is chosen and when the server data has no crew member with the chosen
// id. Callers treat 0 as no choice.
int QuobblePage::chosenItemId() const {
  const host::DiscipleInfo* d =
      data_.selectDisicipleId != 0 ? layer_.host().serverData().getUserDiscipleInfoByID(data_.selectDisicipleId) : nullptr;
  return d ? d->itemid() : 0;
}

// --- life cycle

void QuobblePage::onEnter(host::PageContainer& c) {
  page_container_ = &c;
  for (int i = 0; i < 4; ++i) fl::pages::setLabel(layer_, c, kTabLabels[i], fl::pages::str(layer_, kTabKeys[i]));
  list_.make(layer_.host(), c, kList, 7, 6);
  for (int i = 0; i < 4; ++i) fl::pages::setSelected(layer_, c, kTabButtons[i], i == 0);
  // The picker hands its choice over through its block. It must be copied before the test below,
  // because chosenItemId reads the data manager's id.
  data_.selectDisicipleId = picker_.QuobbleChooseDiciple.selectedId;
  // With a crew member chosen, no rows are built here: onCrewInfo draws the attributes and list
  // once the answer has arrived. An id too large for the 32-bit request field sends nothing.
  if (chosenItemId() != 0) {
    if (const auto id = fl::fittingId<std::int32_t>(layer_, kName, "crew member", data_.selectDisicipleId))
      fl::pages::send<pb::OPDiscipleQuobbleInfo>(layer_, OP_pb::OPCODE_QUOBBLE_GET_DISCIPLE_INFO_C, true,
                                                 [&id](pb::OPDiscipleQuobbleInfo& m) { m.set_discipleid(*id); });
  } else {
    // The id is cleared in the picker's block as well, or the next entry would copy the stale one
    // back.
    data_.selectDisicipleId = 0;
    picker_.QuobbleChooseDiciple.selected = 0;
    picker_.QuobbleChooseDiciple.selectedId = 0;
    // The state comes before the list, which is made for the current quality tab.
    data_.setQuobble_type_State(0);
    data_.setShowQuobbleList();
    data_.setDiscipleQuobbleInfo({});
    drawAttributes(c);
    buildList(c);
  }
  // The portrait stays hidden until onCrewInfo has a picture for it.
  fl::pages::setVisible(layer_, c, "mMember", false);
}

void QuobblePage::onExit(host::PageContainer&) {
  list_.destroy();
  selectItem = nullptr;
  // The animation hangs on the main frame's node and not on this page, so it has to be taken off
  // by hand. Resetting both pointers makes playEating build it anew after the next entry.
  layer_.host().mainFrame().getInstructionNode().removeAllChildren();
  anim_.reset();
  spine_.reset();
  // Leaving with a request still pending must not keep the touches blocked on the page that
  // follows.
  releaseUse();
  page_container_ = nullptr;
}

void QuobblePage::releaseUse() {
  selectItem = nullptr;
  touch_.lift(layer_);
}

// --- presses and answers

void QuobblePage::onTab(host::PageContainer& c, int tab) {
  // For tab 3 the button at index 2 is selected, and the quality state becomes 2.
  for (int i = 0; i < 4; ++i) fl::pages::setSelected(layer_, c, kTabButtons[i], i == tab - 1);
  data_.setQuobble_type_State(tab - 1);
  data_.setShowQuobbleList();
  buildList(c);
}

void QuobblePage::chooseDisciple() {
  // The page does not change yet; onAllCrew does that when the totals have come.
  fl::pages::ask<pb::OPAllDiscipleQuobbleInfo>(layer_, page_->answers(), OP_pb::OPCODE_QUOBBLE_GET_ALL_DISCIPLE_INFO_RET_S,
                                               OP_pb::OPCODE_QUOBBLE_GET_ALL_DISCIPLE_INFO_C, false,
                                               [](pb::OPAllDiscipleQuobbleInfo& m) { m.set_version(1); });
}

void QuobblePage::onAllCrew(const pb::OPAllDiscipleQuobbleInfoRet& m) {
  // The totals are stored before the page change, since the picker's rows print them while
  // drawing.
  std::vector<QuobbleDataManager::UseInfo> totals;
  for (const auto& u : m.useinfo()) totals.push_back({u.discipleid(), u.usedcount()});
  data_.setDiscipleUseQuobbleInfo(std::move(totals));
  // Offers the crew members whose item id has a row in the limit table. An item id of 0 is turned
  // down before the lookup.
  picker_.setQuobbleChooseDiciple(crew::allCrew(layer_.host().serverData()), [this](const crew::PickRow& r) {
    return host::Value(r.itemid != 0 && data_.DiscipleCanUseQuobble(r.itemid));
  });
  picker_.QuobbleDiscipleSelectStatus.markPrevPage("AdventurePage", "@ChooseMem");
  fl::pages::postChangePage(layer_, QuobbleDiscipleSelect::kName);
}

// Replaces the whole record instead of merging, so balls and attributes missing from the answer
// are gone afterwards. If an attribute id comes twice, the later value wins.
void QuobblePage::store(const pb::OPDiscipleQuobbleInfoRet& m) {
  QuobbleDataManager::DiscipleQuobbleInfo info;
  for (const auto& a : m.attributes()) info.attributes[a.attrids()] = a.attrvalues();
  for (const auto& q : m.quobbleinfo()) info.quobbleInfo.emplace_back(q.quobbleid(), q.usedcount());
  data_.setDiscipleQuobbleInfo(std::move(info));
}

void QuobblePage::drawAttributes(host::PageContainer& c) {
  const auto& attributes = data_.getDiscipleQuobbleInfo().attributes;
  // Label n takes the attribute at index n - 1, so mNature5 shows attribute 11. An attribute the
  // record lacks shows 0, which also clears the labels when the record is empty.
  for (int n = 1; n <= 10; ++n) {
    auto v = attributes.find(kShownAttributes[n - 1]);
    fl::pages::setLabel(layer_, c, "mNature" + std::to_string(n),
                        std::to_string(v == attributes.end() ? 0 : v->second));
  }
}

void QuobblePage::onCrewInfo(host::PageContainer& c, const pb::OPDiscipleQuobbleInfoRet& m) {
  // Storing comes first: the labels and the rows built by onTab both read the record from the data
  // manager.
  store(m);
  drawAttributes(c);
  if (const auto v = layer_.host().crewViews().disciple(data_.selectDisicipleId)) {
    fl::pages::setSprite(layer_, c, "mMember", v->iconPic);
    fl::pages::setVisible(layer_, c, "mMember", true);
  }
  // Returns to the first tab and builds the list, the step that onEnter left to this answer.
  onTab(c, 1);
}

void QuobblePage::onUseQuobbel(host::PageContainer& cell) {
  const auto ball = fl::toInteger<int>(cell.getField(kDrawn));
  if (!ball) return;
  const auto crewId = fl::fittingId<std::int32_t>(layer_, kName, "crew member", data_.selectDisicipleId);
  if (!crewId) return;
  // Touches are blocked only after the request has gone out. If it was not sent, no answer or
  // failure would follow to lift the block.
  if (!fl::pages::ask<pb::OPUseQuobble>(layer_, page_->answers(), OP_pb::OPCODE_QUOBBLE_USE_RET_S,
                                        OP_pb::OPCODE_QUOBBLE_USE_C, false, [&](pb::OPUseQuobble& m) {
                                          m.set_discipleid(*crewId);
                                          m.set_quobbleid(*ball);
                                          m.set_usecount(1);
                                        }))
    return;
  touch_.block(layer_);
  // Keeps the cell and its ball until the answer. The pointer is valid only while the list's cells
  // live, so buildList and onExit reset it.
  selectItem = &cell;
  selectBall = *ball;
}

void QuobblePage::playEating() {
  host::Host& h = layer_.host();
  // The container is built at the first feeding and kept until the page is left; later feedings
  // just replay it. If its creation fails, the pointer stays null and the next feeding tries
  // again.
  if (!anim_) {
    anim_ = h.createContainer(kAnimLayout);
    host::Node& instruction = h.mainFrame().getInstructionNode();
    instruction.removeAllChildren();
    instruction.setVisible(true);
    if (anim_) instruction.addChild(anim_->asNode());
    spine_ = h.spines().create(std::string("spine/mainScene/") + kSkeleton, kSkeleton);
    // The skeleton needs the container's "mSpineNode" as its parent, so it is attached only when
    // both exist.
    if (anim_ && spine_) {
      if (host::Node* holder = anim_->getVarNode("mSpineNode")) {
        holder->removeAllChildren();
        holder->addChild(spine_->node());
        holder->setVisible(true);
      }
    }
  }
  if (spine_) spine_->runAnimation(1, "Quobble", 1);
  if (anim_) anim_->runAnimation("Default Timeline");
  h.sound().playEffect("eatQuobble.mp3");
}

void QuobblePage::onUsed(host::PageContainer& c, const pb::OPUseQuobbleInfoRet&, const pb::OPUseQuobble* asked) {
  playEating();
  if (host::Node* node = c.getVarNode("mAnim")) {
    // Touches stay blocked until 3.5 seconds after the answer, also when a
    // timeout had lifted the block before it came.
    touch_.block(layer_);
    // The delay runs as an action on the page's node, and the callback goes through the guard
    // because it fires long after this method has returned.
    node->runAction(host::Action::sequence({host::Action::delay(kBlockAfterEating), host::Action::callFunc(guard_.wrap([this] {
                                              touch_.lift(layer_);
                                            }))}));
  } else {
    releaseUse();
  }
  // Reads the stored record, which the records handler fills from the same kind of answer.
  drawAttributes(c);
  // Only the tapped row changes, and only if it still shows the ball asked for.
  const int ball = asked ? asked->quobbleid() : selectBall;
  if (selectItem && fl::toInteger<int>(selectItem->getField(kDrawn)) == std::optional<int>(ball)) drawRow(*selectItem);
  selectItem = nullptr;
}

// --- rows

void QuobblePage::buildList(host::PageContainer&) {
  // Clearing the list ends the life of its cells, so the remembered cell is dropped too. A use
  // answer that comes after a tab change then redraws no row.
  list_.clear();
  selectItem = nullptr;
  const int rows = static_cast<int>(data_.getShowQuobbleTable().size());
  if (rows == 0) return;
  std::vector<int> ids;
  // Row ids count from 1, which leaves 0 free to mean no row in drawRow.
  for (int r = 1; r <= rows; ++r) ids.push_back(r);
  list_.buildTopFirst(layer_.host(), ids, kRowLayout,
                      guard_.wrap(page_->presses().rows(kList, [this](const std::string& event, host::PageContainer& cell) {
                        if (event == "luaRefreshItemView") return drawRow(cell);
                        layer_.log("unExpected event Name :" + event);
                      }, fl::Presses::Unknown::CellsOwnLine)));
}

void QuobblePage::drawRow(host::PageContainer& cell) {
  const host::CCReViSvItemData* item = cell.getItemDate();
  const auto& shown = data_.getShowQuobbleTable();
  // A cell without item data gets 0 and fails the range test. Its ball field is emptied, so
  // presses on it find no ball.
  const int r = item ? item->mID : 0;
  if (r < 1 || r > static_cast<int>(shown.size())) {
    cell.setField(kDrawn, host::Value{});
    return;
  }
  const QuobbleRow& row = shown[static_cast<std::size_t>(r - 1)];
  cell.setField(kDrawn, host::Value(row.quobbleItemId));
  const host::TableItem* tool = layer_.host().tableManagers().find(kToolTable, row.toolItemId);
  if (host::Sprite* icon = cell.getVarSprite("mIco")) {
    icon->setTexture(tool ? tool->iconpic() : "");
    icon->setScale(0.33f);
  }
  const std::int64_t owned = data_.ownedCount(row);
  const int crewItem = chosenItemId();
  // Without a crew member the limit is 0, which disables the take button below even when balls are
  // owned.
  const std::int64_t limit = crewItem != 0 ? data_.getDiscipleQuobbleLimitCount(crewItem, row.quobbleItemId) : 0;
  const std::int64_t eaten = data_.getUserQuobbleItemCount(row.quobbleItemId);
  fl::pages::setLabel(layer_, cell, "mName",
                      (tool ? tool->name() : "") + "(" + std::to_string(eaten) + "/" + std::to_string(limit) + ")");
  fl::pages::setLabel(layer_, cell, "mNatureNum", std::to_string(row.attrValue));
  fl::pages::setLabel(layer_, cell, "mPicnum", std::to_string(owned));
  fl::Common* common = layer_.module<fl::Common>();
  if (common) {
    common->setFrameQuality(cell.getVarMenuItemImage("mPicColor"), host::Value(row.quality));
    fl::pages::setSprite(layer_, cell, "mBanner", common->getFightAttrIconById(row.attrId, true));
  }
  fl::pages::setEnabled(layer_, cell, "mTakeBtn", owned > 0 && limit > 0);
  // The limit counts as at least 1 here. With limit 0 and nothing eaten, 1 > 0 shows the first
  // node, with the button disabled; with limit 5 and 5 eaten, 5 > 5 fails and the second node
  // shows.
  const bool open = std::max<std::int64_t>(limit, 1) > eaten;
  fl::pages::setVisible(layer_, cell, "mTakeNode1", open);
  fl::pages::setVisible(layer_, cell, "mTakeNode2", !open);
}

}  // namespace ship
