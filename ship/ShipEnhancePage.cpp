/*
 * Runs the ship enhancement panel inside a container the host passes in. The enter hook installs a
 * message handler and a packet handler, then builds all cells; the exit hook takes both handlers
 * down. Every cell reports to onMenuAction, which finds the cell's holder and either routes a
 * press or treats the event as a finished timeline. Drawing reads the host's ship views afresh
 * each time, so a battle array update only has to call refreshPage. An upgrade is asked on the
 * panel's container, and its answer plays an animation that locks the strengthen button until it
 * ends.
 */
#include "ship/ShipEnhancePage.h"

#include <cmath>

#include "CorsairInfo_pb.pb.h"
#include "FightAttr_pb.pb.h"
#include "OP_pb.pb.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Packets.h"
#include "ship/Tidereach.h"
#include "host/ServerDateManager.h"

namespace ship {

namespace {
constexpr const char* kPanel = "TranslationPage.ccbi";
constexpr const char* kPartButton = "TranslationPageBtn.ccbi";
constexpr const char* kDetail = "TranslationPageContent.ccbi";
constexpr const char* kDashi = "TranslationPageIntensify.ccbi";
constexpr const char* kDashiCell = "TranslationPageIntensifyInfo.ccbi";
constexpr const char* kAnimation = "TranslationAnimation.ccbi";
// Part ids 1 to 4 sit in these holders of the panel.
constexpr const char* kPartHolders[] = {"mBtn3", "mBtn1", "mBtn4", "mBtn2"};
// Where the other cells stand: the panel in the slot's holder, the detail in
// the panel's, and the set-bonus list on the panel itself.
constexpr const char* kPanelHolder = "mTranslationPage";
constexpr const char* kDetailHolder = "mContent";
constexpr const char* kDashiHolder = kPanel;

namespace fa = FightAttr_pb;
const std::pair<const char*, int> kAttributeLabels[] = {
    {"mBloodNum", fa::BLOOD},      {"mAttacNum", fa::ATTACK},         {"mDefenseNum", fa::DEFENCE},
    {"mWillNum", fa::WILL},        {"mHitNum", fa::HIT},              {"mDodgeNum", fa::MISS},
    {"mCritNum", fa::CRIT},        {"mToughressNum", fa::TOUGHNESS},  {"mParryNum", fa::BLOCK},
    {"mAntiBrokenNum", fa::ANTIBLOCK}};

std::string number(double v) { return fl::numberToText(v); }
}  // namespace

// Rounds the factor to two decimals before multiplying, so the shown value follows the rounded
// factor: 1.256 becomes 1.26, and with a value of 50 the result is 63. A product that does not
// convert to an integer shows as 0.
std::int64_t shipAttributeShown(double factor, double value) {
  const double f = std::floor(factor * 100 + 0.5) / 100;
  return fl::toInteger<std::int64_t>(f * value).value_or(0);
}

std::string setBonusPercent(double addPercent) {
  const auto tenths = fl::toInteger<std::int64_t>(1000 * addPercent).value_or(0);
  return fl::numberToText(static_cast<double>(tenths) / 10);
}

ShipEnhancePage::ShipEnhancePage(fl::FeatureLayer& layer)
    : layer_(layer), presses_(layer, kName), answers_(layer, kName) {
  // loadShip draws the ship through this module.
  layer_.require(Tidereach::kName);
  // The upgrade's answer is read by the panel's own receiver; the table keeps
  // the upgrade on its way, asked on the panel's container, which takes no
  // answer itself.
  answers_.onceAsked<CorsairInfo_pb::OPUpgradeCorcairRet>(
      OP_pb::OPCODE_CORSAIR_COMPOSE_UPGRADE_S_RET,
      [this](const CorsairInfo_pb::OPUpgradeCorcairRet& m) { playEnhanceAnimation(m); });
  declarePresses();
  layer_.setHook("Global_NotifyEnterShipEnhancePage", [this](const host::Args& args) -> host::Value {
    host::PageContainer* container = fl::pages::arg(args, 0).asContainer();
    host::MessageManager& messages = layer_.host().messageManager();
    // Entering again without an exit in between must drop the earlier handler first, because the
    // next line overwrites the only pointer to it held here.
    if (msgHandler_) messages.removeMessageHandler(host::MSG_SEVERINFO_UPDATE, msgHandler_.get());
    msgHandler_ = std::make_shared<host::MessageScriptHandler>(
        guard_.wrap([this](const std::string&, const host::GameMessage& m) {
          const auto* update = m.getTrueType<host::MsgSeverInfoUpdate>();
          // Other opcodes arrive through the same message type and are ignored.
          if (update && update->opcode() == OP_pb::OPCODE_GET_USER_BATTLE_ARRAY_INFORET_S) refreshPage();
        }));
    messages.regisiterMessageHandler(host::MSG_SEVERINFO_UPDATE, msgHandler_);
    if (packetHandler_) packetHandler_->removePacket(OP_pb::OPCODE_CORSAIR_COMPOSE_UPGRADE_S_RET);
    packetHandler_ = layer_.host().newLuaPacketHandler();
    packetHandler_->registerPacket(OP_pb::OPCODE_CORSAIR_COMPOSE_UPGRADE_S_RET);
    // The handler keeps the function registered below, so capturing a shared pointer there would
    // make the handler own itself and outlive the reset on exit.
    std::weak_ptr<host::LuaPacketHandler> weak = packetHandler_;
    // Has to run before loadCCB replaces shipCCB, since a pending upgrade is tied to the old
    // panel's container.
    upgradeEnded();
    packetHandler_->registerFunctionHandler(guard_.wrap([this, weak](const std::string& event) {
      auto handler = weak.lock();
      if (!handler) return;
      if (event == "luaReceivePacket" && handler->getRecPacketOpcode() == OP_pb::OPCODE_CORSAIR_COMPOSE_UPGRADE_S_RET) {
        // The pending request is cleared before the animation starts, so the table no longer
        // counts the upgrade as on its way.
        upgradeEnded();
        runEnhanceAnimation(*handler);
      } else if (event != "luaReceivePacket") {
        // A failed send or a lost answer lets the next tap ask again.
        upgradeEnded();
      }
    }));
    // Without a container the handlers are still installed, but no cells are built.
    if (container) loadCCB(*container);
    return {};
  });
  layer_.setHook("Global_NotifyRefreshShipEnhancePage", [this](const host::Args&) -> host::Value {
    refreshPage();
    return {};
  });
  // Undoes the two registrations of the enter hook and ends any pending upgrade. The cells stay in
  // their members until the next loadCCB replaces them.
  layer_.setHook("Global_NotifyExitShipEnhancePage", [this](const host::Args&) -> host::Value {
    if (packetHandler_) packetHandler_->removePacket(OP_pb::OPCODE_CORSAIR_COMPOSE_UPGRADE_S_RET);
    packetHandler_.reset();
    upgradeEnded();
    if (msgHandler_) layer_.host().messageManager().removeMessageHandler(host::MSG_SEVERINFO_UPDATE, msgHandler_.get());
    msgHandler_.reset();
    return {};
  });
}

// One callback serves every cell; onMenuAction tells them apart by the address of the container it
// receives.
std::shared_ptr<host::PageContainer> ShipEnhancePage::cell(const std::string& layout) {
  auto c = layer_.host().createContainer(layout);
  c->registerFunctionHandler(
      guard_.wrap([this](const std::string& event, host::PageContainer& container) { onMenuAction(event, container); }));
  return c;
}

// Maps "part1" to parts[0] and "part4" to parts[3]. Gives null for an unknown name, and also for a
// known one before loadCCB has built the cells.
host::PageContainer* ShipEnhancePage::cellByName(const std::string& name) const {
  if (name == "shipCCB") return shipCCB.get();
  if (name == "partDetail") return partDetail.get();
  if (name == "detailBtn1") return detailBtn1.get();
  if (name == "detailBtn2") return detailBtn2.get();
  if (name == "dashi") return dashi.get();
  for (int i = 0; i < 4; ++i)
    if (name == "part" + std::to_string(i + 1)) return parts[static_cast<std::size_t>(i)].get();
  return nullptr;
}

// --- building

void ShipEnhancePage::loadCCB(host::PageContainer& container) {
  // The new cells start closed, so an open part or a closing timeline remembered from the previous
  // panel must not carry over.
  detailIndex.reset();
  detalAnimaionOpen = dashiAnimaionOpen = false;
  host::Node* holder = container.getVarNode(kPanelHolder);
  shipCCB = cell(kPanel);
  if (holder) {
    // Takes the previous panel out of the holder, so that entering again does not stack a second
    // one on it.
    holder->removeAllChildren();
    holder->addChild(shipCCB->asNode());
  }
  host::ShipViews& views = layer_.host().shipViews();
  for (int id = 1; id <= 4; ++id) {
    auto& part = parts[static_cast<std::size_t>(id - 1)];
    part = cell(kPartButton);
    // A part with no row still gets its button, with an empty name and picture.
    const auto row = views.getPartItemByID(id);
    fl::pages::setLabel(layer_, *part, "mName", row ? row->name : std::string{});
    fl::pages::setSprite(layer_, *part, "mPic", row ? row->iconPic : std::string{});
    if (host::Node* slot = shipCCB->getVarNode(kPartHolders[id - 1])) slot->addChild(part->asNode());
  }
  partDetail = cell(kDetail);
  // Stays hidden until openPart shows it.
  partDetail->asNode()->setVisible(false);
  if (host::Node* slot = shipCCB->getVarNode(kDetailHolder)) slot->addChild(partDetail->asNode());
  // The two material slots reuse the part button's layout but are not in parts, so holderOf finds
  // no holder for them and their taps are not routed as part presses.
  detailBtn1 = cell(kPartButton);
  detailBtn2 = cell(kPartButton);
  if (host::Node* slot = partDetail->getVarNode("mContentBtn1")) slot->addChild(detailBtn1->asNode());
  if (host::Node* slot = partDetail->getVarNode("mContentBtn2")) slot->addChild(detailBtn2->asNode());
  dashi = cell(kDashi);
  dashi->asNode()->setVisible(false);
  shipCCB->asNode()->addChild(dashi->asNode());
  // Kept alive while not attached; their timeline ends empty the holder.
  ani1 = cell(kAnimation);
  ani2 = cell(kAnimation);
}

// --- drawing

void ShipEnhancePage::refreshPage() {
  // The refresh hook can fire before the panel was ever built.
  if (!shipCCB) return;
  refreshAttributes();
  if (detailIndex) refreshDetail();
  loadShip();
}

void ShipEnhancePage::refreshAttributes() {
  host::ShipViews& views = layer_.host().shipViews();
  const double factor = views.getPercentAttrValue();
  for (const auto& [label, attribute] : kAttributeLabels)
    fl::pages::setLabel(layer_, *shipCCB, label,
                        std::to_string(shipAttributeShown(factor, views.getCorsairFightAttriValue(attribute))));
}

// Asks Tidereach for the player's own ship and builds it under the panel's mShip node, with the
// name hidden. Runs on every refreshPage.
void ShipEnhancePage::loadShip() {
  Tidereach* sea = layer_.module<Tidereach>();
  if (!sea) return;
  const Tidereach::ShipLook look = sea->getSelfShipName();
  auto ship = sea->createOneShip(look.name, look.scale, shipCCB->getVarNode("mShip"));
  fl::pages::setVisible(layer_, *ship, "mNameNode", false);
}

// The name and picture go on the slot's own cell, while the count goes on partDetail, which is why
// the label's name is passed in.
void ShipEnhancePage::drawMaterial(host::PageContainer& slot, const host::ShipTool& tool, const std::string& countLabel) {
  // An id of 0 or less means no material is needed; all three fields are blanked so nothing
  // remains from the part shown before.
  if (tool.itemid() <= 0) {
    fl::pages::setLabel(layer_, slot, "mName", "");
    fl::pages::setSprite(layer_, slot, "mPic", "");
    fl::pages::setLabel(layer_, *partDetail, countLabel, "");
    return;
  }
  const auto res = layer_.host().resources().getResInfoByTypeAndId(tool.itemtype(), tool.itemid(), tool.count());
  fl::pages::setLabel(layer_, slot, "mName", res ? res->name() : std::string{});
  fl::pages::setSprite(layer_, slot, "mPic", res ? res->icon() : std::string{});
  if (host::Node* pic = slot.getVarNode("mPic")) pic->setScale(0.3f);
  const host::ToolInfo* owned = layer_.host().serverData().getUserToolInfoByItemId(tool.itemid());
  // No record of the item counts as owning none.
  const std::int64_t have = owned ? owned->count() : 0;
  // Reads needed/owned: needing 5 with 3 owned shows "5/3" in red, and with 5 owned "5/5" in
  // green.
  fl::pages::setLabel(layer_, *partDetail, countLabel, std::to_string(tool.count()) + "/" + std::to_string(have));
  if (host::Node* label = partDetail->getVarNode(countLabel))
    label->setColor(tool.count() > have ? host::Color3B{255, 0, 0} : host::Color3B{0, 255, 0});
}

// Needs detailIndex to be set, as it is dereferenced unchecked: refreshPage tests it first and
// openPart assigns it just before the call.
void ShipEnhancePage::refreshDetail() {
  const host::ShipPartInfo* part = layer_.host().shipViews().getCorsairDetailInfo(*detailIndex);
  if (!part) return;
  drawMaterial(*detailBtn1, part->upgratetool(), "mNum1");
  drawMaterial(*detailBtn2, part->specialtool(), "mNum2");
  // Without a special material the second slot shows its empty mark and background instead.
  const bool empty = part->specialtool().itemid() <= 0;
  fl::pages::setVisible(layer_, *detailBtn2, "mEmpty", empty);
  fl::pages::setVisible(layer_, *detailBtn2, "mBtnBG", empty);
  host::PageContainer& d = *partDetail;
  fl::pages::setLabel(layer_, d, "mGoldNum", std::to_string(part->needpexel()));
  fl::pages::setLabel(layer_, d, "mLV", std::to_string(part->level()));
  fl::pages::setLabel(layer_, d, "mBuff1", number(part->attri1value()));
  fl::pages::setLabel(layer_, d, "mNewBuff1", number(part->attri1newvalue()));
  fl::pages::setLabel(layer_, d, "mBuff2", number(part->attri2value()));
  fl::pages::setLabel(layer_, d, "mNewBuff2", number(part->attri2newvalue()));
  fl::pages::setLabel(layer_, d, "mIntensifyBonus",
                      fl::pages::langString(layer_, "@ShipEnhancePlus", {host::Value(part->persent1() * 100)}));
  // Type 3 reads its picture from the setting "HandbookBuffType3"; a type of 0 or less leaves the
  // sprite untouched.
  const auto icon = [&](int type, const char* sprite) {
    if (type <= 0) return;
    fl::pages::setSprite(layer_, d, sprite, layer_.host().settings().getSetting("HandbookBuffType" + std::to_string(type)));
  };
  icon(part->attri1(), "mBuffType1");
  icon(part->attri2(), "mBuffType2");
}

void ShipEnhancePage::refreshDashi() {
  fl::Common* common = layer_.module<fl::Common>();
  host::ScrollView* view = dashi->getVarScrollView("mSV");
  if (!common || !view) return;
  host::ShipViews& views = layer_.host().shipViews();
  std::vector<host::ShipSkinRow> rows;
  // Walks the indexes downwards, so three rows are listed as 2, 1, 0; an index without a row is
  // skipped.
  for (int i = views.getTotalNum() - 1; i >= 0; --i)
    if (auto row = views.getItemByIndex(i)) rows.push_back(*row);
  common->Global_FillScrollViewContent<host::ShipSkinRow>(
      std::move(rows), *view, kDashiCell,
      [this](const std::string& event, host::PageContainer& c, const host::ShipSkinRow* row) {
        if (event != "luaRefreshItemView" || !row) return;
        const std::string level = std::to_string(row->activeLevel);
        fl::pages::setLabel(layer_, c, "mIntrnsifyLV", "强化" + level + "级");
        fl::pages::setLabel(layer_, c, "mTitleText",
                            "船体四个部件均强化至" + level + "级，可额外提升" + setBonusPercent(row->addPercent) + "%船舱属性");
        // White marks a set bonus the player has, grey one not yet reached.
        if (host::Node* title = c.getVarNode("mTitleText"))
          title->setColor(layer_.host().serverData().isHaveSuitEffect(row->itemID) ? host::Color3B{255, 255, 255}
                                                                                   : host::Color3B{126, 126, 126});
      });
}

// --- events

void ShipEnhancePage::openPart(int partId) {
  // partId must be 1 to 4, as it indexes parts directly; declarePresses passes only those.
  host::PageContainer& button = *parts[static_cast<std::size_t>(partId - 1)];
  button.runAnimation("Timeline1");
  partDetail->asNode()->setVisible(true);
  partDetail->runAnimation("Timeline1");
  // Set before refreshDetail, which reads it. From here until the detail is closed, refreshPage
  // redraws this part too.
  detailIndex = partId;
  refreshDetail();
}

// Runs once, from the constructor, before any cell exists. The handlers read the members when
// pressed, so they keep working after loadCCB swaps the cells.
void ShipEnhancePage::declarePresses() {
  for (int id = 1; id <= 4; ++id) presses_.under(kPartHolders[id - 1], "onBtn", [this, id] { openPart(id); });
  presses_
      .under(kDetailHolder, "onClose",
             [this] {
               // A second tap while the closing timeline plays finds no open part and does
               // nothing.
               if (!detailIndex) return;
               partDetail->runAnimation("Timeline2");
               parts[static_cast<std::size_t>(*detailIndex - 1)]->runAnimation("Timeline2");
               detailIndex.reset();
               // Opening and closing timelines end with the same event; this flag tells
               // onMenuAction that the one ending is the close, so the detail may be hidden.
               detalAnimaionOpen = true;
             })
      .under(kDetailHolder, "onStrengthen",
             [this] {
               // The index of the open part is the id sent, so nothing is asked while the detail
               // is closed.
               if (!detailIndex || !shipCCB) return;
               CorsairInfo_pb::OPUpgradeCorcair m;
               m.set_id(*detailIndex);
               fl::pages::ask(layer_, answers_, *shipCCB, OP_pb::OPCODE_CORSAIR_COMPOSE_UPGRADE_S_RET,
                              OP_pb::OPCODE_CORSAIR_COMPOSE_UPGRADE_C, m, false);
             })
      .under(kPanelHolder, "onIntensifyBtn",
             [this] {
               dashi->asNode()->setVisible(true);
               dashi->runAnimation("Timeline1");
               refreshDashi();
             })
      .under(kPanelHolder, "onChangeBtn", [this] { fl::pages::postPushPage(layer_, "ShipEnhanceSuitSkin"); })
      .under(kDashiHolder, "onClose", [this] {
        // Hidden only once this timeline ends, through the flag set next, so the closing movement
        // stays visible.
        dashi->runAnimation("Timeline2");
        dashiAnimaionOpen = true;
      });
}

// Compares addresses, not layout names, since several cells share a layout. Null means the cell
// has no routed presses, as with the two animations.
const char* ShipEnhancePage::holderOf(const host::PageContainer& container) const {
  for (int i = 0; i < 4; ++i)
    if (parts[static_cast<std::size_t>(i)].get() == &container) return kPartHolders[i];
  if (&container == partDetail.get()) return kDetailHolder;
  if (&container == shipCCB.get()) return kPanelHolder;
  if (&container == dashi.get()) return kDashiHolder;
  return nullptr;
}

void ShipEnhancePage::onMenuAction(const std::string& eventName, host::PageContainer& container) {
  const char* holder = holderOf(container);
  // Presses are tried first; what no row takes is of interest only if it is the end of a timeline.
  if (holder && presses_.pressRow(holder, eventName, container)) return;
  if (eventName != "luaOnAnimationDone") return;
  if (&container == partDetail.get()) {
    // False when the opening timeline ends, which leaves the detail on screen.
    if (detalAnimaionOpen) {
      partDetail->asNode()->setVisible(false);
      detalAnimaionOpen = false;
    }
    return;
  }
  if (&container == dashi.get()) {
    if (dashiAnimaionOpen) {
      dashi->asNode()->setVisible(false);
      dashiAnimaionOpen = false;
    }
    return;
  }
  // Either animation's end clears the whole holder in the main frame, but only the end of ani1
  // enables the strengthen button again.
  if (&container == ani1.get() || &container == ani2.get()) {
    host::PageContainer* frame = layer_.host().mainFrame().getMainFrameContainer();
    if (host::Node* anim = frame ? frame->getVarNode("mAnim") : nullptr) anim->removeAllChildren();
    if (&container == ani1.get() && partDetail) fl::pages::setEnabled(layer_, *partDetail, "mStrengthen", true);
  }
}

// Called on entering, leaving, an arriving answer and a failed one. Does nothing until a panel
// exists.
void ShipEnhancePage::upgradeEnded() {
  // The table's one container is the panel's, where the upgrade was asked.
  if (shipCCB) answers_.exit(*shipCCB);
}

// Decodes the packet and hands the message to playEnhanceAnimation, the same function the answer
// table calls.
void ShipEnhancePage::runEnhanceAnimation(const host::PacketReceiver& packet) {
  fl::Global_OnReceivePacketRet<CorsairInfo_pb::OPUpgradeCorcairRet>(
      layer_, packet,
      [&](const host::PacketReceiver&, CorsairInfo_pb::OPUpgradeCorcairRet& m) { playEnhanceAnimation(m); });
}

// The animations are added to the main frame's mAnim node rather than to this panel, so nothing
// plays if the frame or node is absent.
void ShipEnhancePage::playEnhanceAnimation(const CorsairInfo_pb::OPUpgradeCorcairRet& m) {
  host::PageContainer* frame = layer_.host().mainFrame().getMainFrameContainer();
  host::Node* anim = frame ? frame->getVarNode("mAnim") : nullptr;
  if (anim && ani1) {
    anim->setScale(0.5f);
    anim->addChild(ani1->asNode());
    ani1->runAnimation("Timeline1");
    // A result above 0 adds the second animation alongside the first; with 0 only ani1 plays.
    if (m.result() > 0 && ani2) {
      anim->addChild(ani2->asNode());
      ani2->runAnimation("Timeline2");
    }
  }
  if (partDetail) fl::pages::setEnabled(layer_, *partDetail, "mStrengthen", false);
}

}  // namespace ship
