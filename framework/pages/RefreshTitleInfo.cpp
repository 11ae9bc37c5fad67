/*
 * Fills the title bar's labels, level digits, experience bar, task badge and crew picture from the
 * host's current player data. A page passes its container in: the message handlers let asksRedraw
 * filter the game message and then redraw the whole full or short title, not just the part that
 * changed. The one state kept between draws is the experience bar's base scale.
 */
#include "framework/pages/RefreshTitleInfo.h"

#include <algorithm>
#include <string>

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "framework/pages/PageKit.h"
#include "host/ServerDateManager.h"

namespace fl {

namespace {

std::string levelDigit(long long digit) {
  return "mainScene/u_mainSceneLVNum" + std::to_string(digit) + ".png";
}

}  // namespace

bool RefreshTitleInfo::asksRedraw(const host::GameMessage* message) {
  if (!message) return false;
  if (message->getTypeId() == host::MSG_TITLESTATUS_CHANGE) return true;
  if (message->getTypeId() != host::MSG_SEVERINFO_UPDATE) return false;
  const auto* update = message->getTrueType<host::MsgSeverInfoUpdate>();
  if (!update) return false;
  const int op = update->opcode();
  // The answers the host applies to the basic info itself.
  return op == OP_pb::OPCODE_DISPOSE_USER_SYSMSG_INFORET_S || op == OP_pb::OPCODE_GET_USER_BASIC_INFORET_S ||
         op == OP_pb::OPCODE_CHANE_NAMERET_S;
}

void RefreshTitleInfo::showTitle(host::PageContainer& c) {
  host::Host& h = layer_.host();
  const host::UserBasicInfo& info = h.serverData().getUserBasicInfo();
  const host::StringConverter& s = h.strings();
  auto num = [&s](double n) { return s.toString(n); };

  pages::setTTFLabelIfAny(layer_, c, "mName", info.name());
  pages::setLabelIfAny(layer_, c, "mExp", h.serverData().getUserExpPercentStr());
  drawExpBar(c);
  pages::setLabelIfAny(layer_, c, "mGold", num(static_cast<double>(info.goldcoins())));
  pages::setLabelIfAny(layer_, c, "mCoin", info.silvercoins());
  pages::setLabelIfAny(layer_, c, "mTi", num(info.power()) + "/" + num(info.maxpower()));
  pages::setLabelIfAny(layer_, c, "mQi", num(info.vitality()) + "/" + num(info.maxvitality()));
  // A negative level would put a minus sign into the digit image's name, so it is raised to 0.
  // Level 47 gives mLV1 the 7 and mLV2 the 4; level 7 gives mLV2 a 0.
  const long long level = std::max(0, info.level());
  if (host::Sprite* lv1 = c.getVarSprite("mLV1")) lv1->setTexture(levelDigit(level % 10));
  if (host::Sprite* lv2 = c.getVarSprite("mLV2")) lv2->setTexture(levelDigit(level / 10));
  if (host::Sprite* vip = c.getVarSprite("mVipPic")) {
    auto image = h.settings().find("Vip_Level_" + std::to_string(info.viplevel()));
    // A VIP level with no image in the settings hides the picture, so one left from an earlier
    // level does not stay on screen.
    vip->setVisible(image.has_value());
    if (image) vip->setTexture(*image);
  }
  drawTaskBadge(c);
  drawMember(c);
}

void RefreshTitleInfo::drawExpBar(host::PageContainer& c) {
  host::Node* bar = c.getVarNode("mExpBar");
  if (!bar) return;
  // The scale is read only once because the draw below overwrites it. With a base of 2 and half
  // the experience the bar is set to 1; taking that 1 as the base next time would shrink it to
  // 0.5.
  if (!expBarBaseScale_) expBarBaseScale_ = bar->getScaleX();
  host::ServerDateManager& data = layer_.host().serverData();
  // A next-level requirement of 0 or less draws an empty bar, and the fraction is held between 0
  // and 1 so the bar neither overruns its length nor flips.
  double fraction = data.getNextLevelExp() > 0 ? std::min(data.getUserExpPercent(), 1.0) : 0.0;
  fraction = std::max(fraction, 0.0);
  bar->setScaleX(static_cast<float>(fraction * *expBarBaseScale_));
}

void RefreshTitleInfo::drawTaskBadge(host::PageContainer& c) {
  host::Node* numNode = c.getVarNode("mEncHelpNumNode");
  host::Node* effect = c.getVarNode("mEncEffectNode");
  if (!numNode || !effect) {
    layer_.log("RefreshTitleInfo: layout " + c.loadedLayout() + " lacks the task badge");
    return;
  }
  host::BlackBoard& board = layer_.host().board();
  // The badge has three states: no NewTaskNum hides both nodes, "0" shows the effect without a
  // number, and other values show the effect with the number.
  if (!board.hasVarible("NewTaskNum")) {
    numNode->setVisible(false);
    effect->setVisible(false);
    return;
  }
  const std::string ready = board.getVarible("NewTaskNum");
  effect->setVisible(true);
  numNode->setVisible(ready != "0");
  if (ready != "0") pages::setLabelIfAny(layer_, c, "mEncHelpNum", ready);
}

void RefreshTitleInfo::drawMember(host::PageContainer& c) {
  host::Sprite* member = c.getVarSprite("mMember");
  if (!member) {
    layer_.log("RefreshTitleInfo: layout " + c.loadedLayout() + " lacks mMember");
    return;
  }
  host::ServerDateManager& data = layer_.host().serverData();
  auto& battles = data.userBattles();
  for (int i = 0; i < battles.count(); ++i) {
    const host::UserBattleInfo* slot = battles.byIndex(i);
    // The first slot at position 0 decides the picture. If its disciple or table row is not found,
    // the sprite keeps the texture it had.
    if (!slot || slot->position() != 0) continue;
    const host::DiscipleInfo* crew = data.getUserDiscipleInfoByID(slot->discipleid());
    if (!crew) return;
    const host::TableItem* row = layer_.host().tableManagers().find("DiscipleTableManager", crew->itemid());
    if (row) member->setTexture(row->topiconpic());
    return;
  }
}

void RefreshTitleInfo::showSimpleTitle(host::PageContainer& c) {
  host::Host& h = layer_.host();
  const host::UserBasicInfo& info = h.serverData().getUserBasicInfo();
  pages::setTTFLabelIfAny(layer_, c, "mplayerName", info.name());
  pages::setLabelIfAny(layer_, c, "mPlayerLV", h.strings().toString(info.level()));
  pages::setLabelIfAny(layer_, c, "mGold", h.strings().toString(static_cast<double>(info.goldcoins())));
  pages::setLabelIfAny(layer_, c, "mCoin", info.silvercoins());
}

void RefreshTitleInfo::onReceiveMessage(host::PageContainer& c) {
  if (asksRedraw(c.getMessage())) showTitle(c);
}

void RefreshTitleInfo::onReceiveMessageSimple(host::PageContainer& c) {
  if (asksRedraw(c.getMessage())) showSimpleTitle(c);
}

}  // namespace fl
