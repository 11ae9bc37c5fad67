/*
 * Runs the panel that awakens one owned crew member into the card its table row names, and the
 * list from which that member is picked. The list copies its choice into the panel's selection;
 * the panel then draws before and after, checks the item count and sends the member's server id.
 * An answer's records step keeps a copy of the member as it was and passes the new records on, and
 * its display step uses that copy for the animation and the redraw. Both pages share the panel's
 * selection fields, and a flag raised on leaving for the list keeps the panel's exit from clearing
 * them.
 */
#include "crew/upgrades/CrewAwakening.h"

#include <algorithm>
#include <utility>
#include <cmath>

#include "CrewAwakening_pb.pb.h"
#include "GetAwakeInfo_pb.pb.h"
#include "OP_pb.pb.h"
#include "framework/common/OutsideNumbers.h"
#include "crew/upgrades/UpgradeAnimation.h"
#include "crew/upgrades/UpgradeFlows.h"
#include "crew/growth/PickerPage.h"
#include "crew/upgrades/UpgradeCandidates.h"
#include "framework/common/Common.h"
#include "framework/common/DropManager.h"
#include "framework/common/LuaCompat.h"
#include "framework/common/ResType.h"
#include "framework/pages/DecisionPage.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/Requests.h"
#include "tasks/JumpPage.h"
#include "host/ServerDateManager.h"

namespace crew {

namespace {

// Zero is success for both answers handled here. 1 is not: failureKey treats it as an error, and
// awaken() uses it for a press with nobody chosen.
constexpr int kSuccess = 0;
constexpr const char* kAwakenTable = "AwakenDiscipleTableManager";
constexpr const char* kCardLayout = "UpgradeCardsMem.ccbi";
constexpr const char* kToggleOn = "mainScene/u_UpgradeCardsBG07.png";
constexpr const char* kToggleOff = "mainScene/u_UpgradeCardsBG06.png";
constexpr host::Color3B kGreen{0, 255, 0};
constexpr host::Color3B kRed{255, 0, 0};
constexpr host::Color3B kWhite{255, 255, 255};
// The position in these two arrays is the link to statsOf(): entry i of its result goes to label i
// on either side. A reordering has to be made in all three places.
constexpr const char* kLeftStats[] = {"mQLNum1", "mGongNum1", "mTiNum1", "mFangNum1", "mYiNum1"};
constexpr const char* kRightStats[] = {"mQLNum2", "mGongNum2", "mTiNum2", "mFangNum2", "mYiNum2"};
// Slot 0 is the member before awakening and slot 1 the card after it; cards_ is indexed the same
// way.
constexpr const char* kSlots[] = {"mAddMem", "mMemUpgrade"};

std::string text(std::int64_t n) { return std::to_string(n); }

// Growth, attack, health, defence, power of a row, in the labels' order.
std::vector<std::string> statsOf(const host::TableItem& row) {
  return {fl::numberToText(row.potentialgrowthvalue()), text(row.initattack()), text(row.inithealth()),
          text(row.initdefence()), text(row.initpower())};
}

// What one break level is worth in the reward, by quality. The values do not rise or fall
// steadily, as quality 5 has the highest, and an unlisted quality makes break levels count for
// nothing.
int breakCoefficient(int quality) {
  switch (quality) {
    case 1: return 75;
    case 2: return 60;
    case 3: return 45;
    case 4: return 30;
    case 5: return 90;
    default: return 0;
  }
}

// The failure message keys by status; -9 is the shop offer.
const char* failureKey(int status) {
  switch (status) {
    case 1: return "@UpgradeCardsError";
    case 99: return "@UpgradeCardsErrorZero";
    case -1: return "@UpgradeCardsErrorOne";
    case -2: return "@UpgradeCardsErrorTwo";
    case -3: return "@UpgradeCardsErrorThree";
    case -4: return "@UpgradeCardsErrorFour";
    case -5: return "@UpgradeCardsErrorFive";
    case -6: return "@UpgradeCardsErrorSix";
    case -7: return "@UpgradeCardsErrorSeven";
    case -8: return "@UpgradeCardsErrorEight";
    case -10: return "@UpgradeCardsErrorTen";
    case -11: return "@UpgradeCardsErrorEleven";
    case -12: return "@UpgradeCardsErrorTwelve";
    case -13: return "@DiscipleIsDollNotAwake";
    default: return nullptr;
  }
}

// Keeps a missing count apart from a count of zero. The animation receives that difference, while
// the card drawing turns a missing count into 0.
std::optional<int> rebirthsOf(const host::DiscipleInfo& d) {
  return d.has_rebirthcount() ? std::optional<int>(d.rebirthcount()) : std::nullopt;
}

}  // namespace

// Gives the awakening row of a card, not of an owned member, so the argument is an item id. A card
// without a row gives null, and the callers in this file test for it.
const host::TableItem* awakeningRow(fl::FeatureLayer& layer, std::int64_t itemId) {
  return layer.host().tableManagers().find(kAwakenTable, itemId);
}

// The base is the growth from the levels gained, less the potential already held, plus the worth
// of the break levels. With level 11, growth 12, potential 20 and two breaks at quality 3 it is 10
// * 12 - 20 + 2 * 45 = 190. For n = 0.5 and y = 0.8 the texts are "95+" and "57", or "95+" and "0"
// with the toggle off.
AwakeningReward awakeningReward(const host::DiscipleInfo& member, const host::TableItem& row, double n, double y,
                                bool toggleOn) {
  const double base = (static_cast<double>(member.level()) - 1) * row.potentialgrowthvalue() -
                      static_cast<double>(member.potentiality()) +
                      static_cast<double>(member.upgradelevel()) * breakCoefficient(row.quality());
  // Both totals are rounded up before they are subtracted, so the two texts add up to the rounded
  // total with the item. A base of 11 at 0.5 and 0.8 gives 6 and 9, shown as 6+ and 3.
  const double rewardN = std::ceil(base * n);
  const double rewardY = std::ceil(base * y);
  // Covers a base that is zero or negative, such as a member whose potential outweighs its growth,
  // and a share setting that reads as 0. The reward is then shown as one, plus one more with the
  // toggle on.
  if (rewardN <= 0) return {"1+", toggleOn ? "1" : "0"};
  return {fl::numberToText(rewardN) + "+", toggleOn ? fl::numberToText(rewardY - rewardN) : "0"};
}

CrewAwakening::CrewAwakening(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  answers_
      .on<CrewAwakening_pb::OPCrewAwakeningRet>(OP_pb::OPCODE_DISCIPLE_AWAKE_INFO_S,
                                                [this](host::PageContainer& c, const CrewAwakening_pb::OPCrewAwakeningRet& m,
                                                       const CrewAwakening_pb::OPCrewAwakening* asked) {
                                                  if (m.status() != kSuccess) return showFailure(m.status());
                                                  onAwakened(c, m, asked);
                                                })
      .records([this](const CrewAwakening_pb::OPCrewAwakeningRet& m, const CrewAwakening_pb::OPCrewAwakening* asked) {
        if (m.status() != kSuccess) return;
        // Cleared before the lookup, so a member kept from an earlier answer cannot be taken for
        // this one when the request is absent or its record is gone.
        memberBefore_.reset();
        // The request's itemid field carries the member's server id, which is why it is looked up
        // with byId(). A full copy is kept because the calls below hand over new records and the
        // old state is needed afterwards for the animation.
        if (asked)
          if (const host::DiscipleInfo* record = layer_.host().serverData().disciples().byId(asked->itemid()))
            memberBefore_ = *record;
        if (fl::DropManager* drop = layer_.module<fl::DropManager>()) {
          for (const auto& d : m.currentdisciplelist()) drop->gotRebirthDisciple(d);
          for (const auto& s : m.currentskilllist()) drop->gotSkill(s);
          for (const auto& t : m.currenttoollist()) drop->gotTool(t);
        }
      })
      .on<GetAwakeInfo_pb::OPGetAwakeInfoRet>(OP_pb::OPCODE_GET_AWAKE_INFO_S, [this](const auto& m) {
        // Failures of the help request share one message; the status keys of the awakening answer
        // do not apply to it.
        if (m.status() != kSuccess) {
          layer_.host().messageBox().Msg_Box(fl::pages::str(layer_, "@UpgradeCardsErrorNoHelpInfo"));
          return;
        }
        if (fl::Common* common = layer_.module<fl::Common>()) common->goHelpPage(m.viewdata().help());
      });
  presses_.on("onUCEquipMenu", [this](host::PageContainer& c) { flipToggle(c); })
      .on("mMembersReplace", [this] { chooseDisciple(); })
      .on("onTranExp", [this] { transferExp(); })
      .on("mHelp", [this](host::PageContainer& c) { requestHelp(c); })
      .on("onMemUpgrade", [this](host::PageContainer& c) { awaken(c); })
      .on("onFace", [this] {
        if (fl::Common* common = layer_.module<fl::Common>()) common->showResInfo(fl::ResType::TOOLS_TYPE, kItemId);
      });
  fl::pages::defineCreationHook(layer_, answers_, "OnCreate_CrewAwakening", guard_.wrap(presses_.routed(lifeCycle())));
  // This page opens both by name: chooseDisciple() changes to the list, and onAwakened() lays the
  // animation over the panel.
  layer_.host().registerScriptPage(CrewAwakeningDiscipleSelect::kName);
  layer_.host().registerScriptPage(CrewAwakeningAnimation::kName);
}

fl::LifeCycle CrewAwakening::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      // The page's answers go to its table.
      .packet([] {})
      .message([this](host::PageContainer& c) { onMessage(c); })
      .init([] {})
      .execute([] {})
      .unexpected(layer_, "unExpected eventName : ");
}

// Coming back from the list after a confirmed choice finds the selection set and draws it;
// otherwise the panel starts empty. The message registered here is taken off again in onExit().
void CrewAwakening::onEnter(host::PageContainer& c) {
  c.registerMessage(host::MSG_ADVENTUREPAGE_HASCHANGE);
  if (selected) drawSelected(c);
  else drawNormal(c);
}

void CrewAwakening::onExit(host::PageContainer& c) {
  clearSelection();
  c.removeMessage(host::MSG_ADVENTUREPAGE_HASCHANGE);
}

// The message tells which adventure page is now shown. The choice is given up when that is another
// page than this container's tag; a message for the page itself leaves it alone.
void CrewAwakening::onMessage(host::PageContainer& c) {
  const host::GameMessage* m = c.getMessage();
  if (!m || m->getTypeId() != host::MSG_ADVENTUREPAGE_HASCHANGE) return;
  const auto* change = m->getTrueType<host::MsgAdventurePageHasChange>();
  if (change && change->index() != c.getTag()) clearSelection();
}

// Forgets the member and the list's mark but leaves the toggle as it is, so after an awakening the
// player's setting of the item switch stays.
void CrewAwakening::dropSelection() {
  selected.reset();
  contentSelectedItem = nullptr;
  contentSelectedItemid = 0;
}

// While the player is on the way to the list this does nothing, otherwise the panel's own exit
// would wipe the earlier choice. In the other cases the toggle goes back too, and defaultFlag at
// -1 tells the next empty drawing to switch it on again.
void CrewAwakening::clearSelection() {
  if (toCrewAwakenSelect) return;
  dropSelection();
  potentialDrugSelectedFlag = false;
  defaultFlag = -1;
}

// A missing setting and one that is not a number both read as 0, so callers cannot tell them from
// a real zero. For the reward shares this leads to the smallest reward text, for the line width to
// unwrapped text.
double CrewAwakening::setting(const char* key) const {
  const std::optional<std::string> raw = layer_.host().settings().find(key);
  return raw ? fl::toNumber(*raw).value_or(0) : 0;
}

// --- drawing

void CrewAwakening::drawShared(host::PageContainer& c, Drawing d, const host::TableItem* row) {
  std::string energy;
  if (d == Drawing::Selected) {
    // The gain from the item in percent points: shares of 0.8 with it and 0.5 without it give
    // about 30.
    const double percent = (setting("rewardPotentialTool") - setting("rewardPotentialCount")) * 100;
    energy = fl::fill(fl::pages::str(layer_, "@AwakenEnergyCountsOne"),
                      row ? text(row->energypropcounts()) : std::string()) +
             fl::fill(fl::pages::str(layer_, "@AwakenEnergyCountsTwo"), fl::numberToText(percent));
  } else {
    energy = fl::pages::str(layer_, "@AwakenEnergyCountsNormal");
  }
  // Wrapping needs a positive width. Zero, a negative number or a value that does not convert
  // leaves the text in one piece and writes a log line.
  const int width = fl::toInteger<int>(setting("CrewAwakeningCountLine")).value_or(0);
  if (width > 0) {
    energy = fl::pages::autoReturn(layer_, energy, width);
  } else {
    layer_.log("CrewAwakening: CrewAwakeningCountLine is " + text(width) + "; the energy text is not wrapped");
  }
  fl::pages::setLabel(layer_, c, "mUCLabel1", energy);
  fl::pages::setVisible(layer_, c, "mUCEquipMenu", d == Drawing::Selected);
  const host::TableItem* tool = layer_.host().tableManagers().find("ToolTableManager", kItemId);
  fl::pages::setSprite(layer_, c, "mEquipIco", tool ? tool->iconpic() : "");
}

// Resets the figures of the left side. The count also gets its white back, because drawSelected()
// may have left it green or red.
void CrewAwakening::blankBefore(host::PageContainer& c) {
  fl::pages::setLabel(layer_, c, "mUpGradeLV", "0/0");
  fl::pages::setLabel(layer_, c, "mUpGradeBreach", "0/0");
  fl::pages::setLabel(layer_, c, "mUCEquipNum", "0/0");
  if (host::Label* l = c.getVarLabelBMFont("mUCEquipNum")) l->setColor(kWhite);
  fl::pages::setLabel(layer_, c, "mUCItemNum1", "0+");
  fl::pages::setLabel(layer_, c, "mUCItemNum2", "0");
}

void CrewAwakening::drawNormal(host::PageContainer& c) {
  drawShared(c, Drawing::Normal, nullptr);
  // The first empty drawing switches the item toggle on: clearSelection() left it off, and one
  // flip turns it. Setting the flag to 0 keeps later drawings from flipping it off again. The
  // reward redraw inside the flip returns at once when nobody is selected.
  if (defaultFlag == -1) {
    flipToggle(c);
    defaultFlag = 0;
  }
  fl::pages::setVisible(layer_, c, "mUCTranButton", false);
  for (int slot = 0; slot < 2; ++slot) putCard(c, slot, nullptr, 0, 0);
  blankBefore(c);
  fl::pages::setLabel(layer_, c, "mQNYJNum", fl::pages::str(layer_, "@AwakeningCrewReward"));
  for (const char* q : {"mQc", "mQb", "mQa"}) fl::pages::setVisible(layer_, c, q, false);
  for (const char* name : kLeftStats) fl::pages::setLabel(layer_, c, name, "0");
  for (const char* name : kRightStats) fl::pages::setLabel(layer_, c, name, "");
  c.runAnimation("Default Timeline");
}

// Needs a selection, which onEnter() checks before calling. It also sets itemEnough, on which
// awaken() relies, so this drawing is more than display.
void CrewAwakening::drawSelected(host::PageContainer& c) {
  const host::DiscipleInfo& member = *selected;
  const host::TableItem* row = awakeningRow(layer_, member.itemid());
  // The target can be missing in two ways, with no row for the member's card or no row for the
  // card that row names. The right side is then drawn empty.
  const host::TableItem* after = row ? awakeningRow(layer_, row->awakenedid()) : nullptr;
  if (!row) layer_.log("CrewAwakening: no awakening row of card " + text(member.itemid()) + "; drawn blank");
  drawShared(c, Drawing::Selected, row);
  fl::pages::setVisible(layer_, c, "mUCTranButton", false);
  putCard(c, 0, row, member.level(), member.upgradelevel());
  fl::pages::setLabel(layer_, c, "mUpGradeLV", row ? text(member.level()) + "/" + text(row->awakeninglevel()) : "");
  fl::pages::setLabel(layer_, c, "mUpGradeBreach",
                      row ? text(member.upgradelevel()) + "/" + text(row->awakeningbreaklevel()) : "");
  // The player may have no record of the item at all, which counts as owning none.
  const host::ToolInfo* items = layer_.host().serverData().getUserToolInfoByItemId(kItemId);
  const std::int64_t owned = items ? items->count() : 0;
  host::Label* count = c.getVarLabelBMFont("mUCEquipNum");
  if (row) {
    const std::int64_t needed = row->increasepropcounts();
    fl::pages::setLabel(layer_, c, "mUCEquipNum", text(owned) + "/" + text(needed));
    // The result is kept for the awaken button, which does not count again. Owning 5 of 10 shows
    // "5/10" in red and makes the press end in the 99 message; exactly 10 of 10 is enough.
    itemEnough = owned >= needed;
    c.runAnimation(itemEnough ? "MenuItemAni" : "Default Timeline");
    if (count) count->setColor(itemEnough ? kGreen : kRed);
  } else {
    // Without a row nothing says what is needed: the awakening is not offered.
    fl::pages::setLabel(layer_, c, "mUCEquipNum", "");
    itemEnough = false;
    c.runAnimation("Default Timeline");
    if (count) count->setColor(kWhite);
  }
  drawReward(c);
  // The awakened card is previewed at level 1 without breaks, the same figures drawAwakened() uses
  // afterwards.
  putCard(c, 1, after, 1, 0);
  fl::pages::setVisible(layer_, c, "mQc", true);
  fl::pages::setVisible(layer_, c, "mQb", true);
  fl::pages::setVisible(layer_, c, "mQa", true);
  fl::pages::setSprite(layer_, c, "mQb", row ? gradePicture(row->quality()) : "");
  fl::pages::setSprite(layer_, c, "mQa", after ? gradePicture(after->quality()) : "");
  // A missing row gives five empty texts, so the loop below can index both sides without a check
  // and wipes the labels.
  const std::vector<std::string> left = row ? statsOf(*row) : std::vector<std::string>(5);
  const std::vector<std::string> right = after ? statsOf(*after) : std::vector<std::string>(5);
  for (std::size_t i = 0; i < 5; ++i) {
    fl::pages::setLabel(layer_, c, kLeftStats[i], left[i]);
    fl::pages::setLabel(layer_, c, kRightStats[i], right[i]);
  }
}

// Redraws the reward alone, so a flip of the toggle does not rebuild the cards. Without a
// selection it returns and leaves whatever the empty drawing has put there.
void CrewAwakening::drawReward(host::PageContainer& c) {
  if (!selected) return;
  const host::TableItem* row = awakeningRow(layer_, selected->itemid());
  if (!row) {
    fl::pages::setLabel(layer_, c, "mUCItemNum1", "");
    fl::pages::setLabel(layer_, c, "mUCItemNum2", "");
  } else {
    const double n = setting("rewardPotentialCount");
    // With the toggle off the item's share is not read. awakeningReward() then shows "0" as the
    // extra, so the difference against a zero share never reaches the label.
    const double y = potentialDrugSelectedFlag ? setting("rewardPotentialTool") : 0;
    const AwakeningReward r = awakeningReward(*selected, *row, n, y, potentialDrugSelectedFlag);
    fl::pages::setLabel(layer_, c, "mUCItemNum1", r.withoutItem);
    fl::pages::setLabel(layer_, c, "mUCItemNum2", r.extra);
  }
  fl::pages::setLabel(layer_, c, "mQNYJNum", fl::pages::str(layer_, "@AwakeningCrewReward"));
}

// Shows the result on the right and empties the left. It reads awakenedCrewItemid, so it has to
// run before onAwakened() sets that back to 0. The transfer button appears here because
// transCrewId now names a member who can receive experience.
void CrewAwakening::drawAwakened(host::PageContainer& c) {
  const host::TableItem* row = awakeningRow(layer_, awakenedCrewItemid);
  drawShared(c, Drawing::Awakened, nullptr);
  fl::pages::setVisible(layer_, c, "mUCTranButton", true);
  putCard(c, 1, row, 1, 0);
  c.runAnimation("Default Timeline");
  fl::pages::setVisible(layer_, c, "mQc", false);
  fl::pages::setVisible(layer_, c, "mQb", false);
  fl::pages::setVisible(layer_, c, "mQa", true);
  fl::pages::setSprite(layer_, c, "mQa", row ? gradePicture(row->quality()) : "");
  putCard(c, 0, nullptr, 0, 0);
  blankBefore(c);
  const std::vector<std::string> right = row ? statsOf(*row) : std::vector<std::string>(5);
  for (std::size_t i = 0; i < 5; ++i) fl::pages::setLabel(layer_, c, kRightStats[i], right[i]);
}

// A card into a holder; no row leaves the holder empty.
void CrewAwakening::putCard(host::PageContainer& c, int slot, const host::TableItem* row, int level, int breakLevel) {
  const auto at = static_cast<std::size_t>(slot);
  host::Node* holder = c.getVarNode(kSlots[at]);
  // The old card's node is taken out of the holder before its container is released in the next
  // step. This also happens when there is no row, which is how a slot is emptied.
  if (holder) holder->removeAllChildren();
  cards_[at].reset();
  if (!row || !holder) return;
  auto node = layer_.host().createContainer(kCardLayout);
  fl::pages::setLabel(layer_, *node, "mMemNameTex", row->name());
  fl::pages::setLabel(layer_, *node, "mMemLV", text(level));
  fl::pages::setLabel(layer_, *node, "mBreakNum", "+" + text(breakLevel));
  fl::pages::setSprite(layer_, *node, "mMemPic", row->bodypic());
  // The rebirth count comes from the selected member for both slots, the awakened card included.
  // That is why onAwakened() drops the selection after drawing; done earlier, the new card would
  // show 0.
  fl::pages::setLabel(layer_, *node, "mRenascenceSubscriptNum",
                      text(selected ? rebirthsOf(*selected).value_or(0) : 0));
  // A quality without a background of its own leaves the picture that the layout came with.
  if (const std::string bg = qualityBackground(row->quality()); !bg.empty())
    fl::pages::setSprite(layer_, *node, "mQualitybg", bg);
  node->asNode()->setScale(0.6f);
  holder->addChild(node->asNode());
  // The container is kept here for as long as its node hangs in the holder; the next call for the
  // slot releases it.
  cards_[at] = std::move(node);
}

// The choice changes the picture and the reward text here. It is not part of the request that
// awaken() sends.
void CrewAwakening::flipToggle(host::PageContainer& c) {
  potentialDrugSelectedFlag = !potentialDrugSelectedFlag;
  const char* image = potentialDrugSelectedFlag ? kToggleOn : kToggleOff;
  fl::pages::setMenuImages(c, "mUCEquipMenu", image, image);
  drawReward(c);
}

// --- choosing, awakening, help, transfer

void CrewAwakening::chooseDisciple() {
  CrewAwakeningDiscipleSelect* list = layer_.module<CrewAwakeningDiscipleSelect>();
  if (!list) return;
  // The filter asks whether the card can awaken at all. Members who are still short in level or
  // breaks pass it, and the list marks them as not ready. The list has to be filled before the
  // page change, since it builds its rows on entering.
  list->setList(allCrewRecords(layer_.host().serverData()), [this](const host::DiscipleInfo& d) {
    const host::TableItem* row = d.has_itemid() ? awakeningRow(layer_, d.itemid()) : nullptr;
    return row && row->canawakening() != 0;
  });
  list->status.title = "@SelectAwakeningCrew";
  list->status.prevPage = kName;
  fl::pages::postChangePage(layer_, CrewAwakeningDiscipleSelect::kName);
  // The exit that the change brings must keep the choice.
  toCrewAwakenSelect = true;
}

// Status -9 becomes a question, and a yes leads to the shop page. The other known codes show a
// plain message, and a code with no key passes without one.
void CrewAwakening::showFailure(int status) {
  if (status == -9) {
    fl::DecisionPage* decision = layer_.module<fl::DecisionPage>();
    if (!decision) return;
    decision->show(fl::pages::str(layer_, "@UpgradeCardsErrorNine"), [this](bool yes) {
      if (!yes) return;
      if (tasks::JumpPage* jump = layer_.module<tasks::JumpPage>()) jump->jumpPage("BuyPropsPage", 1, 0, {}, {});
    });
    return;
  }
  if (const char* key = failureKey(status)) layer_.host().messageBox().Msg_Box(fl::pages::str(layer_, key));
}

// Both refusals are decided locally and send nothing: 1 when nobody is chosen, 99 when the last
// drawing found too few items.
void CrewAwakening::awaken(host::PageContainer&) {
  if (!selected) return showFailure(1);
  if (!itemEnough) return showFailure(99);
  // The id is kept wider than the request field. One that does not fit ends the press here, as a
  // narrowed number could name another member.
  const auto serverId = fl::fittingId<std::int32_t>(layer_, "CrewAwakening", "server id", selected->id());
  if (!serverId) return;
  CrewAwakening_pb::OPCrewAwakening m;
  // Despite the field's name this is the server id of the member and not its card, so one of
  // several equal cards can be named.
  m.set_itemid(*serverId);
  fl::pages::ask(layer_, answers_, OP_pb::OPCODE_DISCIPLE_AWAKE_INFO_S, OP_pb::OPCODE_DISCIPLE_AWAKE_INFO_C, m, true);
}

void CrewAwakening::onAwakened(host::PageContainer& c, const CrewAwakening_pb::OPCrewAwakeningRet& m,
                                const CrewAwakening_pb::OPCrewAwakening* asked) {
  // The member the request named, as the player's data held it before this
  // answer's records; the chosen one for an answer no request waits for.
  std::optional<host::DiscipleInfo> member = asked ? std::exchange(memberBefore_, std::nullopt) : selected;
  // The same id is kept twice because the two copies live differently long: awakenedCrewId is
  // cleared within this call, transCrewId waits for the transfer button.
  awakenedCrewId = m.id();
  transCrewId = m.id();
  // An answer with no crew member chosen has no card to hand over or draw:
  // the records are kept and the empty panel drawn.
  if (!member) {
    awakenedCrewId = 0;
    awakenedCrewItemid = 0;
    dropSelection();
    return drawNormal(c);
  }
  const host::TableItem* row = awakeningRow(layer_, member->itemid());
  const host::TableItem* after = row ? awakeningRow(layer_, row->awakenedid()) : nullptr;
  // The new card is worked out from the old member's row, not taken from the answer. Without a row
  // it is 0, and the check further down then skips the drawing of the result.
  awakenedCrewItemid = row ? row->awakenedid() : 0;
  if (CrewAwakeningAnimation* animation = layer_.module<CrewAwakeningAnimation>()) {
    // The animation reads its two sides from these fields, so they are filled before the cover is
    // requested. The after side is reset when the target has no row, otherwise the card of an
    // earlier awakening would remain in it.
    animation->animationDiscipleBeforeServer =
        AwakeningBefore{member->itemid(), member->level(), member->upgradelevel(), rebirthsOf(*member)};
    if (after) animation->animationDiscipleAfterLocal = AwakeningAfter{after->name(), after->bodypic(), after->quality()};
    else animation->animationDiscipleAfterLocal.reset();
    fl::pages::postShowCover(layer_, CrewAwakeningAnimation::kName);
  }
  // Both ids have to be known before the result is drawn. They are cleared right after, so they
  // cannot be used for a second drawing.
  if (awakenedCrewId != 0 && awakenedCrewItemid != 0) {
    drawAwakened(c);
    awakenedCrewId = 0;
    awakenedCrewItemid = 0;
  }
  // Comes last because the card drawing above still reads the selection. The toggle is left as the
  // player set it.
  dropSelection();
}

void CrewAwakening::requestHelp(host::PageContainer&) {
  GetAwakeInfo_pb::OPGetAwakeInfo m;
  m.set_adventureid(kAdventureId);
  fl::pages::ask(layer_, answers_, OP_pb::OPCODE_GET_AWAKE_INFO_S, OP_pb::OPCODE_GET_AWAKE_INFO_C, m, true);
}

// Works once per awakening: the id is handed to the board and then set to 0, so a second press
// returns at once. The board fields are written before the page is pushed, so they are in place
// when it opens. The id travels as a double, which is exact up to 2^53.
void CrewAwakening::transferExp() {
  if (transCrewId == 0) return;
  auto& board = layer_.host().board();
  board.setField("TransferExp_Receiver", host::Value(static_cast<double>(transCrewId)));
  board.setField("jumpDisciplePageName", host::Value(std::string("DisciplePage")));
  fl::pages::postPushPage(layer_, "TransferEXPPage");
  transCrewId = 0;
}

// --- the candidate list

CrewAwakeningDiscipleSelect::CrewAwakeningDiscipleSelect(fl::FeatureLayer& layer)
    : layer_(layer), presses_(layer, kName), view_(layer, 6) {
  // One handler serves two event names that differ in spelling, so a layout that sends either of
  // them reaches the market.
  const auto toMarket = [this] { fl::pages::postChangePage(layer_, "MarketPage"); };
  presses_.confirm("onConfirm", [this] { confirm(); })
      .on("onOrderByDesc",
          [this](host::PageContainer& c) {
            descending_ = !descending_;
            rebuild(c);
          })
      .on("onFunction", toMarket)
      .on("onFunciton", toMarket)
      .row(PickerList::kList, "onSelected", [this](host::PageContainer& cell) { onSelected(cell); });
  fl::pages::defineCreationHook(layer_, "CrewAwakeningDiscipleSelect", "OnCreate_CrewAwakeningDiscipleSelect",
                                pageHandler());
}

// Builds a fresh handler on each call. The page registration uses one, and rebuild() passes
// another to the empty view.
host::PageContainer::EventHandler CrewAwakeningDiscipleSelect::pageHandler() {
  return guard_.wrap(presses_.routed(lifeCycle()));
}

// Looked up when used: the panel loads this list while it is itself loading.
CrewAwakening* CrewAwakeningDiscipleSelect::panel() const {
  CrewAwakening* p = fl::pages::need<CrewAwakening>(layer_, kName);
  return p;
}

void CrewAwakeningDiscipleSelect::setList(const std::vector<host::DiscipleInfo>& list, const Filter& filter,
                                          Comparator sortFunc, std::optional<bool> descending) {
  // By server id: awakening acts on the member chosen, not on the first of its card.
  records_ = ownedMembers(layer_.host().serverData(), list, filter);
  // An empty sort function is allowed and means sorting by quality. The order starts ascending
  // unless the caller says otherwise, so a direction chosen on an earlier visit is not kept.
  sortFunc_ = std::move(sortFunc);
  descending_ = descending.value_or(false);
}

// Sorts by quality and then by card id. Quality 5 counts as 0, so it stands below 1 together with
// missing rows: ascending gives 5, 1, 3 and descending 3, 1, 5. Descending swaps the arguments
// instead of negating the result, so equal members stay equal and the order remains strict.
bool CrewAwakeningDiscipleSelect::sortByQuality(const host::DiscipleInfo& a, const host::DiscipleInfo& b,
                                                bool descending) const {
  const host::TableItem* ra = awakeningRow(layer_, a.itemid());
  const host::TableItem* rb = awakeningRow(layer_, b.itemid());
  const auto key = [](const host::TableItem* r) {
    const int q = r ? r->quality() : 0;
    return std::make_pair(q == 5 ? 0 : q, r ? r->id() : 0);
  };
  return descending ? key(rb) < key(ra) : key(ra) < key(rb);
}

// Rebuilds order_ from the kept records, with those who can awaken now in one group and the rest
// in the other. Entries found earlier through entryOf() are invalid after this.
void CrewAwakeningDiscipleSelect::sortAllCells() {
  order_.clear();
  if (records_.empty()) return;
  std::vector<Entry> can, cannot;
  for (const host::DiscipleInfo& d : records_) {
    const host::TableItem* row = awakeningRow(layer_, d.itemid());
    // A record whose card has no awakening row gets no place, so order_ can be shorter than
    // records_.
    if (!row) continue;
    Entry e;
    e.content = d;
    // Falling short in one of the two is enough to fail, and both gaps are stored. Level 25 of 30
    // gives 5; a requirement that is met gives 0 or less, which createCell() does not show as
    // short.
    if (d.level() < row->awakeninglevel() || d.upgradelevel() < row->awakeningbreaklevel()) {
      e.flag = 0;
      e.lessAwakeningLevel = row->awakeninglevel() - d.level();
      e.lessAwakeningBreakLevel = row->awakeningbreaklevel() - d.upgradelevel();
      cannot.push_back(e);
    } else {
      e.flag = 1;
      can.push_back(e);
    }
  }
  // Compares the members alone. Whether they are eligible has already been settled by the vector
  // they were put in.
  const auto cmp = [this](const Entry& a, const Entry& b) {
    return sortFunc_ ? sortFunc_(a.content, b.content, descending_) : sortByQuality(a.content, b.content, descending_);
  };
  order_ = eligibleFirst(std::move(can), std::move(cannot), cmp);
}

fl::LifeCycle CrewAwakeningDiscipleSelect::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .init([] {})
      .execute([] {})
      .animationDone([] {})
      .unexpected(layer_, "unExpected eventName : ");
}

void CrewAwakeningDiscipleSelect::rebuild(host::PageContainer& c) {
  view_.clear(c);
  // The marked cell is about to vanish with the old rows, so the pointer to it is dropped. The
  // chosen id stays, and createCell() can mark the member's new cell from it.
  if (CrewAwakening* p = panel()) p->contentSelectedItem = nullptr;
  view_.setTitle(c, "mReplaceMem", status.title);
  // With no candidates the view gets its empty state and the rows are skipped. order_ is cleared
  // too, so no position can lead to an entry of a former list.
  if (records_.empty()) {
    order_.clear();
    view_.showEmpty(c, pageHandler(), "@GoMarketGetDisciple", "@noDiscipleToWish");
    return;
  }
  view_.setOrderLabel(c, descending_);
  // Sorting comes before building: the number of rows is the size of order_, and a row finds its
  // member by its position there.
  sortAllCells();
  view_.build(c, static_cast<int>(order_.size()), kRowLayout,
              guard_.wrap(presses_.rows(PickerList::kList, [this](const std::string& event, host::PageContainer& cell) {
                onPickerRow(layer_, event, cell, [this](host::PageContainer& row) { createCell(row); });
              }, fl::Presses::Unknown::CellsOwnLine)));
}

void CrewAwakeningDiscipleSelect::onEnter(host::PageContainer& c) {
  view_.open(c);
  rebuild(c);
  fl::pages::setVisible(layer_, c, "mDescButton", false);
  fl::pages::setVisible(layer_, c, "mFuncLable", false);
  // The flag has done its work once the list is open. If it stayed up, later calls of
  // clearSelection() on the panel would do nothing.
  if (CrewAwakening* p = panel()) p->toCrewAwakenSelect = false;
  // Leaving counts as giving up until the confirm button is pressed, and onExit() acts on that.
  clickConfirm_ = false;
}

// The cell pointer goes in any case, as the cells do not outlive the page. Without a confirm the
// member selected before the visit is dropped as well, so backing out leads to an empty panel.
void CrewAwakeningDiscipleSelect::onExit(host::PageContainer& c) {
  view_.close(c);
  CrewAwakening* p = panel();
  if (!p) return;
  p->contentSelectedItem = nullptr;
  if (!clickConfirm_) {
    p->selected.reset();
    p->contentSelectedItemid = 0;
  }
}

// The pointer leads into order_ and holds until the next sort. A cell without a valid position
// gives null, which the two callers take as nothing to do.
const CrewAwakeningDiscipleSelect::Entry* CrewAwakeningDiscipleSelect::entryOf(const host::PageContainer& cell) const {
  const auto at = shownPosition(cell, order_.size());
  return at ? &order_[*at] : nullptr;
}

void CrewAwakeningDiscipleSelect::createCell(host::PageContainer& cell) {
  const Entry* e = entryOf(cell);
  if (!e) return;
  view_.seen(cell);
  const host::TableItem* row = awakeningRow(layer_, e->content.itemid());
  CandidateLook look;
  look.eligible = e->flag == 1;
  // The texts show what the card requires, not what the member has, and the two short flags mark
  // which requirement is missed.
  look.levelText = fl::fill(fl::pages::str(layer_, "@AwakeningCrewLevel"), row ? row->awakeninglevel() : 0);
  look.levelShort = e->lessAwakeningLevel > 0;
  look.breakLevelText =
      fl::fill(fl::pages::str(layer_, "@AwakeningCrewBreakLevel"), row ? row->awakeningbreaklevel() : 0);
  look.breakLevelShort = e->lessAwakeningBreakLevel > 0;
  drawCandidate(layer_, cell, e->content, look);
  // The mark is worked out from the id held by the panel, so a row that is drawn again can show
  // the choice made before.
  if (CrewAwakening* p = panel())
    drawCandidateMark(view_, cell, e->content.id(), p->contentSelectedItemid, p->contentSelectedItem);
}

void CrewAwakeningDiscipleSelect::onSelected(host::PageContainer& cell) {
  const Entry* e = entryOf(cell);
  if (!e) return;
  CrewAwakening* p = panel();
  if (!p) return;
  // The tap is given the panel's own id and cell pointer, not copies kept by this list, so
  // confirm() and the redraw look at the same choice. The id is the server id, which tells two
  // members with equal cards apart.
  tapCandidate(view_, cell, e->content.id(), p->contentSelectedItemid, p->contentSelectedItem);
}

void CrewAwakeningDiscipleSelect::confirm() {
  clickConfirm_ = true;
  CrewAwakening* p = panel();
  if (!p) return;
  // A member bound as host or doll is turned away here, before the selection is changed, and the
  // list stays open for another choice.
  if (refusedAsBound(layer_, p->contentSelectedItemid, "@DiscipleIsHostNotAwake", "@DiscipleIsDollNotAwake")) return;
  const auto it = std::find_if(order_.begin(), order_.end(), [&](const Entry& e) {
    // 0 stands for nobody chosen, so the test keeps a record with id 0 from matching by accident.
    return p->contentSelectedItemid != 0 && e.content.id() == p->contentSelectedItemid;
  });
  // The member is copied out of order_, so the panel's selection does not depend on this list's
  // data. A confirm with nobody marked, or with a member no longer listed, clears the selection
  // and still returns to the panel.
  if (it != order_.end())
    p->selected = it->content;
  else
    p->selected.reset();
  returnToHub(layer_, kAdventurePageType);
}

}  // namespace crew
