/*
 * Raises one owned item by a star: it shows the item now and at its next star, asks the server for
 * the upgrade and books the result. The item id comes from the board, and an info request follows;
 * its answer fills the needed tool count and the next values and triggers the full drawing. A
 * successful upgrade passes through recordUpgrade, which changes the player's data, and
 * onUpgraded, which asks for info again, so the new star is drawn and animated when that second
 * answer arrives. The values held are tied to an item and a star, and recordUpgrade depends on
 * both still matching.
 */
#include "items/vantaform/VantaformUpgradePage.h"

#include <cmath>
#include <limits>
#include <utility>

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "framework/common/OutsideNumbers.h"
#include "framework/common/Common.h"
#include "framework/common/DropManager.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/Requests.h"
#include "items/vantaform/VantaformUntil.h"
#include "host/ServerDateManager.h"

namespace items {

namespace pb = UserVantaformMoves_pb;

namespace {
fl::CommonPage::Options pageOptions() {
  fl::CommonPage::Options o;
  o.ccbiFile = VantaformUpgradePage::kLayout;
  return o;
}

const host::Color3B kGreen{0, 255, 0};
const host::Color3B kRed{255, 0, 0};
}  // namespace

VantaformUpgradePage::VantaformUpgradePage(fl::FeatureLayer& layer)
    : layer_(layer), page_(fl::CommonPage::create(layer, kName, pageOptions())) {
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); });
  // The upgrade answer has two handlers. onUpgraded is about the page and may get a null request,
  // while the records handler gets the request by reference and needs no page container.
  page_->answers()
      .on<pb::OPVantastepUpStarInfoRet>(
          OP_pb::OPCODE_VANTASTEP_UP_STARLEVEL_INFO_S,
          [this](host::PageContainer& c, const pb::OPVantastepUpStarInfoRet& m) { onInfo(c, m); })
      .on<pb::OPVantastepUpStarRet>(OP_pb::OPCODE_VANTASTEP_UP_STARLEVEL_S,
                                    [this](host::PageContainer&, const pb::OPVantastepUpStarRet& m,
                                           const pb::OPVantastepUpStar* asked) { onUpgraded(m, asked); })
      .records([this](const pb::OPVantastepUpStarRet& m, const pb::OPVantastepUpStar& asked) {
        recordUpgrade(m, asked);
      });
  page_->presses()
      .close("onQuit", [this] { onQuit(); })
      .on("onQuickEnhance", [this] { onUpStar(); })
      .on("onIcoBg", [this] {
        // needToolItemId is read when the press comes, so a changed value is followed without
        // wiring the handler again.
        if (fl::Common* common = layer_.module<fl::Common>()) common->showResInfo(kToolResType, needToolItemId);
      });
}

// --- life cycle

void VantaformUpgradePage::onEnter(host::PageContainer& c) {
  if (VantaformManager* manager = layer_.module<VantaformManager>()) manager->drawPlayerHeader(c);
  fl::pages::setVisible(layer_, c, "mNoMoneyNode", false);
  fl::pages::setLabel(layer_, c, "mEnhancEquip", fl::pages::str(layer_, "@VantaformUpStar"));
  fl::pages::setLabel(layer_, c, "mStarLv", fl::pages::str(layer_, "@VantaformStarlevel"));
  fl::pages::setLabel(layer_, c, "mQuickEnhanceTex", fl::pages::str(layer_, "@VantaformUpgradeStar"));
  // The needed count stands in the controls named Have, the owned one in those named Needed.
  fl::pages::setLabel(layer_, c, "mMoneyHave", fl::pages::str(layer_, "@VantaformMoneyNeed"));
  fl::pages::setLabel(layer_, c, "mMoneyNeeded", fl::pages::str(layer_, "@VantaformMoneyHave"));
  // Both counts stand at 0 until onInfo redraws them, since the needed count is known only from
  // the server's answer.
  fl::pages::setLabel(layer_, c, "mMoneyHaveNum", "0");
  fl::pages::setLabel(layer_, c, "mMoneyNeededNum", "0");
  host::BlackBoard& board = layer_.host().board();
  // A missing key and a text that is no integer both end as 0, which stands for no item.
  upgradeSixId = board.hasVarible(kItemKey) ? fl::toInteger<std::int64_t>(board.getVarible(kItemKey)).value_or(0) : 0;
  if (upgradeSixId == 0) {
    layer_.log(std::string(kName) + ": no item to upgrade; nothing is asked");
    return;
  }
  // The card needs nothing but data already held, so it appears at once; the next values wait for
  // the answer to requestInfo.
  drawCard(c);
  requestInfo();
}

// Deletes both board keys, so that a later visit opened without them finds no old item or return
// page. The attribute values and their item and star are kept on purpose.
void VantaformUpgradePage::onExit(host::PageContainer&) {
  host::BlackBoard& board = layer_.host().board();
  board.delVarible(kReturnKey);
  board.delVarible(kItemKey);
  // Leaving during the star animation must not leave every touch blocked.
  if (touch_.up()) endStar();
  // Also cleared when no animation was running: a success whose info answer is still on its way
  // has set the flag, and would otherwise animate a star on the next visit.
  isRunAction = false;
}

// Used on entry and again after each success. The message takes a 32-bit id, so an item id that
// does not fit sends nothing.
void VantaformUpgradePage::requestInfo() {
  const auto id = fl::fittingId<std::int32_t>(layer_, kName, "item", upgradeSixId);
  if (!id) return;
  // Asked, so that values an earlier visit asked for are not taken as this visit's.
  fl::pages::ask<pb::OPVantastepUpStarInfo>(layer_, page_->answers(), OP_pb::OPCODE_VANTASTEP_UP_STARLEVEL_INFO_S,
                                            OP_pb::OPCODE_VANTASTEP_UP_STARLEVEL_INFO_C, true,
                                            [&id](pb::OPVantastepUpStarInfo& m) { m.set_id(*id); });
}

// None is kept apart from star 0, so an item that is not held cannot match a real star in
// recordUpgrade.
std::optional<int> VantaformUpgradePage::starNow() {
  const host::VantaformInfo* record = layer_.host().serverData().getVantaformInfoById(upgradeSixId);
  return record ? std::optional<int>(record->starlevel()) : std::nullopt;
}

// --- presses

std::int64_t VantaformUpgradePage::ownedTools() {
  // A tool without a record counts as 0 owned.
  const host::ToolInfo* tool = layer_.host().serverData().getUserToolInfoByItemId(needToolItemId);
  return tool ? tool->count() : 0;
}

// Checks in order that the item is held, that it can still rise and that the tools suffice. With 5
// needed, 4 owned gives the message and 5 goes on to the request. The needed count is the one from
// the last info answer.
void VantaformUpgradePage::onUpStar() {
  const auto v = layer_.host().vantaformServices().vantaform(upgradeSixId);
  if (!v) return;
  if (!v->canUpgradeLevel) return layer_.host().messageBox().Msg_Box_Lan("@VantaformIsTopLevel");
  if (ownedTools() < needToolCount) return layer_.host().messageBox().Msg_Box_Lan("@error_1013");
  // Nothing is taken or raised here; the player's data changes in recordUpgrade once the server
  // reports success.
  const auto id = fl::fittingId<std::int32_t>(layer_, kName, "item", upgradeSixId);
  if (!id) return;
  if (!fl::pages::ask<pb::OPVantastepUpStar>(layer_, page_->answers(), OP_pb::OPCODE_VANTASTEP_UP_STARLEVEL_S,
                                             OP_pb::OPCODE_VANTASTEP_UP_STARLEVEL_C, true,
                                             [&id](pb::OPVantastepUpStar& m) { m.set_id(*id); }))
    return;
}

void VantaformUpgradePage::onQuit() {
  host::BlackBoard& board = layer_.host().board();
  // An absent key and an empty one are treated alike. The key is read here because onExit deletes
  // it.
  const std::string target = board.hasVarible(kReturnKey) ? board.getVarible(kReturnKey) : "";
  if (!target.empty()) return fl::pages::postChangePage(layer_, target);
  // Opened without a page to return to: the feature's entry, the practice.
  layer_.log(std::string(kName) + ": no " + kReturnKey + "; back to the practice");
  if (VantaformManager* manager = layer_.module<VantaformManager>()) manager->backToPractice();
}

// --- answers

void VantaformUpgradePage::onInfo(host::PageContainer& c, const pb::OPVantastepUpStarInfoRet& m) {
  needToolCount = m.needtoolcount();
  // The whole list is replaced, so a shorter answer leaves no old values at its end. The position
  // in the list is the attribute type.
  attrValues.assign(m.attrvalues().begin(), m.attrvalues().end());
  valuesItem = upgradeSixId;
  // The star is noted as it stands now, before an upgrade raises it; recordUpgrade compares
  // against it to decide whether these values still apply.
  valuesStar = starNow();
  redraw(c);
}

void VantaformUpgradePage::recordUpgrade(const pb::OPVantastepUpStarRet& m, const pb::OPVantastepUpStar& asked) {
  if (!m.success()) return;
  host::Host& h = layer_.host();
  // The tools come before the item lookup, so their new counts are booked even when the item is no
  // longer held.
  if (fl::DropManager* drops = layer_.module<fl::DropManager>())
    for (const auto& tool : m.toolinfo()) drops->gotTool(tool);
  // The answer carries no item: the star it reports and the values the last
  // info answer gave for that star go into the player's data here. Values
  // given for another item or star (the info answer for this one was lost)
  // are not written, and values once written are not written again.
  const std::int64_t item = asked.id();
  host::VantaformInfo* record = h.serverData().getVantaformInfoById(item);
  if (!record) return;
  // Must be worked out before the star is raised. With values given at star 3 and the record at 3,
  // they fit: the star becomes 4, the values are written and valuesStar is emptied. A second
  // success before new info then raises the star to 5 and keeps the attributes.
  const bool valuesFit = item == valuesItem && valuesStar && *valuesStar == record->starlevel();
  // At the largest 32-bit value the star stays put, since adding one would overflow.
  if (record->starlevel() < std::numeric_limits<std::int32_t>::max()) record->set_starlevel(record->starlevel() + 1);
  if (valuesFit) {
    // Attribute id 2 takes the value at index 2. Ids of 0 or below, or past the end of the list,
    // keep the value they had.
    for (host::FightAttr& a : *record->mutable_fightattrs())
      if (a.attrid() > 0 && static_cast<std::size_t>(a.attrid()) < attrValues.size())
        a.set_value(attrValues[static_cast<std::size_t>(a.attrid())]);
  } else {
    layer_.log(std::string(kName) + ": no values known for the star upgraded from; the attributes are kept");
  }
  // The values held were given for the star the item stood at before.
  if (item == valuesItem) valuesStar.reset();
}

void VantaformUpgradePage::onUpgraded(const pb::OPVantastepUpStarRet& m, const pb::OPVantastepUpStar* asked) {
  if (!asked) {
    layer_.log(std::string(kName) + ": an upgrade answer without an upgrade asked for; ignored");
    return;
  }
  host::Host& h = layer_.host();
  if (!m.success()) return h.messageBox().Msg_Box_Lan("@VantaformUpStarFailed");
  h.messageBox().Msg_Box_Lan("@VantaformUpStarSuccess");
  // The old values belong to the star just left. recordUpgrade has to have used them before this
  // point, and until the next info answer a further success finds none to write.
  attrValues.clear();
  valuesStar.reset();
  // Set before asking, because redraw reads the flag when the info answer arrives and only then
  // starts the animation.
  isRunAction = true;
  requestInfo();
}

// --- drawing

void VantaformUpgradePage::drawCard(host::PageContainer& c) {
  const auto v = layer_.host().vantaformServices().vantaform(upgradeSixId);
  VantaformManager* manager = layer_.module<VantaformManager>();
  fl::Common* common = layer_.module<fl::Common>();
  if (!v || !manager) {
    layer_.log(std::string(kName) + ": item " + std::to_string(upgradeSixId) + " is not held");
    return;
  }
  fl::pages::setSprite(layer_, c, "mFruitPic", v->bodyPic);
  fl::pages::setLabel(layer_, c, "mFruitNameTex", v->name);
  fl::pages::setSprite(layer_, c, "mQualityPic", v->qualityImage);
  // The frame colour is looked up by quality, so quality 5 reads "FrameColor_Quality5". Without
  // the common module the node keeps its colour.
  if (host::Node* bg = c.getVarNode("mQualitybg"); bg && common)
    bg->setColor(common->getColorFromSetting("FrameColor_Quality" + std::to_string(v->quality)));
  manager->drawStars(c, "mCardStar", v->starLevel);
}

// Draws from the player's data and the last info answer together, so it runs from onInfo after
// both the count and the values are stored.
void VantaformUpgradePage::redraw(host::PageContainer& c) {
  const auto v = layer_.host().vantaformServices().vantaform(upgradeSixId);
  VantaformManager* manager = layer_.module<VantaformManager>();
  if (!v || !manager) return;
  const std::int64_t owned = ownedTools();
  for (std::size_t i = 0; i < v->props.size(); ++i) {
    // Controls count from 1 and the list from 0: the first property goes to mBuff1 and mNewBuff1.
    const std::string k = std::to_string(i + 1);
    const host::VantaformProp& p = v->props[i];
    fl::pages::setVisible(layer_, c, "mEquipBuffNode" + k, true);
    fl::pages::setSprite(layer_, c, "mEquipBuffType" + k, p.icon);
    fl::pages::setLabel(layer_, c, "mBuff" + k, fl::numberToText(p.value));
    // At the top star there is no next value to look up, so the attribute list is not consulted.
    if (!v->canUpgradeLevel) {
      fl::pages::setLabel(layer_, c, "mNewBuff" + k, "MAX");
      continue;
    }
    // A type the answer holds no value for shows 0 rather than a stale one.
    const bool known = p.type >= 0 && static_cast<std::size_t>(p.type) < attrValues.size();
    fl::pages::setLabel(layer_, c, "mNewBuff" + k,
                        std::to_string(known ? attrValues[static_cast<std::size_t>(p.type)] : 0));
  }
  host::Node* need = c.getVarNode("mMoneyHaveNum");
  if (v->canUpgradeLevel) {
    // Both rows are cleared first because the number of stars can fall as the level rises: level 3
    // shows three stars, level 4 a single one of the next tier.
    for (int i = 1; i <= 3; ++i) {
      fl::pages::setVisible(layer_, c, "mStar" + std::to_string(i), false);
      fl::pages::setVisible(layer_, c, "mNewStar" + std::to_string(i), false);
    }
    manager->drawStars(c, "mNewStar", v->starLevel + 1);
    fl::pages::setLabel(layer_, c, "mMoneyHaveNum", std::to_string(needToolCount));
    // Owning exactly the needed count is enough: 5 of 5 is green, 4 of 5 red.
    if (need) need->setColor(owned >= needToolCount ? kGreen : kRed);
  } else {
    fl::pages::setLabel(layer_, c, "mMoneyHaveNum", "0");
    if (need) need->setColor(kGreen);
  }
  fl::pages::setLabel(layer_, c, "mMoneyNeededNum", std::to_string(owned));
  manager->drawStars(c, "mCardStar", v->starLevel);
  manager->drawStars(c, "mStar", v->starLevel);
  // Comes after the card's stars are drawn, so the animated star already shows the new level.
  if (isRunAction) playStar(c, v->starLevel);
}

// Animates the last star of the card's row. Level 4 shows one star and moves mCardStar1; level 6
// shows three and moves mCardStar3.
void VantaformUpgradePage::playStar(host::PageContainer& c, int level) {
  const int n = VantaformManager::getImageAndCountByVantaformLevel(level).second;
  host::Node* star = c.getVarNode("mCardStar" + std::to_string(n));
  // With no star to animate, the flag is dropped before touches are blocked, as no callback would
  // come to lift the block.
  if (!star) {
    isRunAction = false;
    return;
  }
  touch_.block(layer_);
  using host::Action;
  // The star grows to 1.5 and shrinks back to 1.0, each step lasting 0.1 with its delay running
  // alongside, so the callback comes after about 0.2.
  star->runAction(
      Action::sequence({Action::spawn({Action::scaleTo(0.1, 1.5f), Action::delay(0.1)}),
                        Action::spawn({Action::scaleTo(0.1, 1.0f), Action::delay(0.1)}), Action::callFunc([this] {
                          // onExit may have ended the animation already; the check keeps the block
                          // from being lifted a second time.
                          if (touch_.up()) endStar();
                        })}));
}

// Ends the animation for both the callback and onExit, each of which first checks that the block
// is up.
void VantaformUpgradePage::endStar() {
  isRunAction = false;
  touch_.lift(layer_);
}

}  // namespace items
