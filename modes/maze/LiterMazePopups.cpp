#include "modes/maze/LiterMazePopups.h"

#include "UserRewards_pb.pb.h"
#include "framework/common/Common.h"
#include "framework/common/DropManager.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Packets.h"
#include "host/SceneMgr.h"
#include "modes/maze/LiteratureSearching.h"

namespace modes {

namespace {

using Page = fl::CommonPage;
using LS = LiteratureSearching;

constexpr host::Color3B kGreen{0, 255, 0};
constexpr host::Color3B kRed{255, 0, 0};
constexpr int kSoulType = 32;
constexpr int kCrewType = 31;
constexpr int kCutSoulId = 201;
constexpr std::size_t kCutSoulBytes = 12;

std::string n(std::int64_t i) { return std::to_string(i); }

void setColor(host::PageContainer& c, const std::string& name, host::Color3B color) {
  if (host::Label* l = c.getVarLabelBMFont(name)) l->setColor(color);
}

}  // namespace

// Reward slots shared by the lock and square popups: best quality first, one
// slot per reward up to the slot count, the rest hidden.
void drawMazeRewardSlots(fl::FeatureLayer& layer, host::PageContainer& c,
                         google::protobuf::RepeatedPtrField<UserRewardInfo_pb::OPRewardInfoRet::RewardInfo> rewards,
                         int slots, const std::string& qualityName, const std::string& textName) {
  fl::Common* common = layer.module<fl::Common>();
  if (common) common->comparQuality(rewards);
  for (int k = 1; k <= slots; ++k) {
    const std::string i = n(k);
    if (k > rewards.size()) {
      fl::pages::setVisible(c, "mGoodsNode" + i, false);
      continue;
    }
    const auto& r = rewards.Get(k - 1);
    const auto res = layer.host().resources().getResInfoByTypeAndId(r.itemtype(), r.itemid(), r.count());
    if (!res) continue;
    const int mainType = layer.host().resources().getResMainType(r.itemtype());
    if (host::Sprite* icon = c.getVarSprite("mGoods" + i)) {
      icon->setTexture(res->icon());
      if (mainType == kCrewType || mainType == kSoulType) icon->setScale(1.0f);
      if (common) common->addSeedIcon(host::Value(r.itemtype()), host::Value(r.itemid()), icon);
    }
    if (common) common->setQualityColor(c.getVarSprite(qualityName + i), host::Value(res->quality()));
    std::string name = res->name();
    if (mainType == kSoulType && r.itemid() == kCutSoulId) name = LS::lastBytes(name, kCutSoulBytes);
    fl::pages::setLabel(layer, c, textName + i, name + "*" + n(r.count()));
  }
}

// --- the shared base

LiterMazePopup::LiterMazePopup(fl::FeatureLayer& layer, const char* name, const char* layout,
                               std::map<std::string, std::string> handlerMap)
    : layer_(layer), name_(name) {
  Page::Options o;
  o.ccbiFile = layout;
  o.handlerMap = std::move(handlerMap);
  page_ = Page::create(layer_, name_, std::move(o));
}

LiteratureSearching& LiterMazePopup::maze() { return *layer_.module<LiteratureSearching>(); }

void LiterMazePopup::close() { fl::pages::popPage(layer_, name_); }

// --- locked relic

LiterMazeLockPopPage::LiterMazeLockPopPage(fl::FeatureLayer& layer)
    : LiterMazePopup(layer, kName, kLayout, {{"onClose", "onQuitPage"}, {"onEnter", "onEnterMazeMap"}}) {
  page_->setHandler("onEnter", [this](host::PageContainer& c) {
    c.registerPacket(LS::OPCODE_LITERSEARCH_UNLOCK_S);
    initMazeEntryInfoUI(c);
  });
  page_->setHandler("onExit", [](host::PageContainer& c) { c.removePacket(LS::OPCODE_LITERSEARCH_UNLOCK_S); });
  page_->setHandler("onQuitPage", [this](host::PageContainer&) { onQuitPage(); });
  page_->setHandler("onEnterMazeMap", [this](host::PageContainer&) { onEnterMazeMap(); });
}

std::string LiterMazeLockPopPage::getNeedGoodsItemDes() const {
  const auto& need = layer_.module<LiteratureSearching>()->LiteratureSearchingMapData.mazeEntryInfoRet.openinfo().needitem();
  if (need.empty()) return fl::pages::str(layer_, "@CSBattleRank_999");
  std::string text;
  for (const auto& r : need) {
    const auto res = layer_.host().resources().getResInfoByTypeAndId(r.itemtype(), r.itemid(), r.count());
    text += (res ? res->name() : std::string{}) + "*" + n(r.count()) + " ";
  }
  return text;
}

void LiterMazeLockPopPage::initMazeEntryInfoUI(host::PageContainer& c) {
  const auto& info = maze().LiteratureSearchingMapData.mazeEntryInfoRet;
  fl::pages::setLabel(layer_, c, "mDungeonsName", info.name());
  fl::pages::setLabel(layer_, c, "mOpenLV", fl::pages::str(layer_, "@MazeMonsterOpenLevel"));
  fl::pages::setLabel(layer_, c, "mOpenLVText", n(info.openinfo().level()));
  fl::pages::setLabel(layer_, c, "mOpenProp", fl::pages::str(layer_, "@MazeMonsterOpenProp"));
  fl::pages::setLabel(layer_, c, "mOpenPropText", getNeedGoodsItemDes());
  const int can = info.openinfo().canunlock();
  setColor(c, "mOpenLVText", can == 0 || can == 2 ? kGreen : kRed);
  setColor(c, "mOpenPropText", can == 0 || can == 1 ? kGreen : kRed);
  fl::pages::setLabel(layer_, c, "mLoot", fl::pages::str(layer_, "@DeepMereCanGet"));
  fl::pages::setLabel(layer_, c, "mEnterText", fl::pages::str(layer_, "@MazeLock"));
  drawMazeRewardSlots(layer_, c, info.reward(), 4, "mGoodsBG", "mGoodsName");
}

void LiterMazeLockPopPage::onQuitPage() {
  maze().LiteratureSearchingMapData.SelectedEntryID = 0;
  close();
}

void LiterMazeLockPopPage::onEnterMazeMap() {
  // A reset selection holds no relic: nothing is asked for.
  const auto selected = maze().LiteratureSearchingMapData.heldRelic();
  if (!selected) return;
  const int id = *selected;
  fl::Global_OnSendPacket<ls::OPLiterFirstUnlock>(layer_, nullptr, LS::OPCODE_LITERSEARCH_UNLOCK_C, true,
                                                  [id](ls::OPLiterFirstUnlock& m) { m.set_id(id); });
  onQuitPage();
}

// --- relic entry

LiterSearchMapMazeEntryInfoPage::LiterSearchMapMazeEntryInfoPage(fl::FeatureLayer& layer)
    : LiterMazePopup(layer, kName, kLayout,
                     {{"onEnter", "onEnterMazeMap"},
                      {"onReset", "onResetMaze"},
                      {"onClose", "onQuitPage"},
                      {"onClick1", "onAutoSearch"},
                      {"onClick2", "onAutoOpenBox"},
                      {"onClick3", "onAutoBuyPower"}}) {
  page_->setHandler("onEnter", [this](host::PageContainer& c) {
    c.registerPacket(LS::OPCODE_LITERSEARCH_MAZEENTRY_INFO_S);
    c.registerPacket(LS::OPCODE_LITERSEARCH_MAZE_ENTER_INFO_S);
    c.registerPacket(LS::OPCODE_LITERSEARCH_GET_AUTO_STATUS_S);
    refreshMazeEntryInfoUI(c);
    autoSearchParam = {};
    fl::pages::setLabel(layer_, c, "mDepict1", fl::pages::str(layer_, "@AutoSearchMaze"));
    fl::pages::setLabel(layer_, c, "mDepict2", fl::pages::str(layer_, "@AutoOpenBox"));
    fl::pages::setLabel(layer_, c, "mDepict3", fl::pages::str(layer_, "@AutoBuypower"));
    setAutoSprites(c);
  });
  page_->setHandler("onExit", [](host::PageContainer& c) {
    c.removePacket(LS::OPCODE_LITERSEARCH_MAZEENTRY_INFO_S);
    c.removePacket(LS::OPCODE_LITERSEARCH_MAZE_ENTER_INFO_S);
    c.removePacket(LS::OPCODE_LITERSEARCH_GET_AUTO_STATUS_S);
  });
  page_->setHandler("onReceivePacket", [this](host::PageContainer& c) { onReceivePacket(c); });
  page_->setHandler("onEnterMazeMap", [this](host::PageContainer&) { onEnterMazeMap(); });
  page_->setHandler("onResetMaze", [this](host::PageContainer&) { fl::pages::pushPage(layer_, LiterMazeQuitPopPage::kName); });
  page_->setHandler("onQuitPage", [this](host::PageContainer&) { onQuitPage(); });
  // The sub-toggles need the search: turning one on turns the search on, and
  // turning the search off turns them off.
  page_->setHandler("onAutoSearch", [this](host::PageContainer& c) {
    auto& p = autoSearchParam;
    if (!p.autoSearch) p.autoSearch = true;
    else p = {};
    setAutoSprites(c);
  });
  page_->setHandler("onAutoOpenBox", [this](host::PageContainer& c) {
    auto& p = autoSearchParam;
    p.autoOpenBox = !p.autoOpenBox;
    if (p.autoOpenBox) p.autoSearch = true;
    setAutoSprites(c);
  });
  page_->setHandler("onAutoBuyPower", [this](host::PageContainer& c) {
    auto& p = autoSearchParam;
    p.autoBuyPower = !p.autoBuyPower;
    if (p.autoBuyPower) p.autoSearch = true;
    setAutoSprites(c);
  });
}

void LiterSearchMapMazeEntryInfoPage::refreshMazeEntryInfoUI(host::PageContainer& c) {
  auto& m = maze();
  const auto& info = m.LiteratureSearchingMapData.mazeEntryInfoRet;
  auto str = [this](const char* key) { return fl::pages::str(layer_, key); };
  fl::pages::setLabel(layer_, c, "mDungeonsName", info.name());
  fl::pages::setLabel(layer_, c, "mOpenTime", str("@MazeMonsterOpenTime"));
  fl::pages::setLabel(layer_, c, "mOpenTimeText", info.openinfo().time());
  fl::pages::setLabel(layer_, c, "mLoot", str("@DeepMereCanGet"));
  fl::pages::setLabel(layer_, c, "mExploreNum", str("@MazeEmploreNum"));
  fl::pages::setLabel(layer_, c, "mExploreText",
                      n(info.discoverytime().current()) + "/" + n(info.discoverytime().total()));
  fl::pages::setLabel(layer_, c, "mConsume", str("@ConsumeLabel"));
  std::string cost = str("@CSBattleRank_999");
  if (info.has_consume()) {
    const auto& r = info.consume();
    const auto res = layer_.host().resources().getResInfoByTypeAndId(r.itemtype(), r.itemid(), r.count());
    cost = (res ? res->name() : std::string{}) + "*" + n(r.count());
  }
  fl::pages::setLabel(layer_, c, "mConsumeText", cost);
  setColor(c, "mConsumeText", info.consumesatisfy() ? kGreen : kRed);
  fl::pages::setLabel(layer_, c, "mEnterText", str("@MazeEntrance"));
  fl::pages::setLabel(layer_, c, "mResetText", str("@UlTimesReset"));
  const auto* entry = m.selectedEntry();
  fl::pages::setEnabled(layer_, c, "mReset", entry && entry->hasmaze());
  drawMazeRewardSlots(layer_, c, info.reward(), 4, "mGoodsBG", "mGoodsName");
}

void LiterSearchMapMazeEntryInfoPage::setAutoSprites(host::PageContainer& c) {
  const bool on[] = {autoSearchParam.autoSearch, autoSearchParam.autoOpenBox, autoSearchParam.autoBuyPower};
  for (int k = 1; k <= 3; ++k)
    if (host::MenuItemImage* item = c.getVarMenuItemImage("mClick" + n(k)))
      item->setNormalImage(on[k - 1] ? kToggleOn : kToggleOff);
}

void LiterSearchMapMazeEntryInfoPage::onEnterMazeMap() {
  auto& data = maze().LiteratureSearchingMapData;
  if (const auto relic = data.heldRelic()) {
    const int id = *relic;
    const AutoSearchParam p = autoSearchParam;
    fl::Global_OnSendPacket<ls::OPLiterSearchMazeEnterInfo>(layer_, nullptr, LS::OPCODE_LITERSEARCH_MAZE_ENTER_INFO_C,
                                                            false, [id, p](ls::OPLiterSearchMazeEnterInfo& m) {
                                                              m.set_id(id);
                                                              m.set_autofight(p.autoSearch);
                                                              m.set_autoopenbox(p.autoOpenBox);
                                                              m.set_autoactivepower(p.autoBuyPower);
                                                            });
  }
  data.closeState = EnumCloseState::ENTRY_CLOSED_ENTERMAZE;
  close();
}

void LiterSearchMapMazeEntryInfoPage::onQuitPage() {
  maze().LiteratureSearchingMapData.SelectedEntryID = 0;
  close();
}

void LiterSearchMapMazeEntryInfoPage::onReceivePacket(host::PageContainer& c) {
  auto& data = maze().LiteratureSearchingMapData;
  const int opcode = c.getRecPacketOpcode();
  if (opcode == LS::OPCODE_LITERSEARCH_MAZEENTRY_INFO_S) {
    fl::Global_OnReceivePacketRet<ls::OPLiterSearchMapEntryInfoRet>(
        layer_, c, [&](const host::PacketReceiver&, ls::OPLiterSearchMapEntryInfoRet& m) {
          data.mazeEntryInfoRet = m;
          refreshMazeEntryInfoUI(c);
        });
  } else if (opcode == LS::OPCODE_LITERSEARCH_GET_AUTO_STATUS_S) {
    fl::Global_OnReceivePacketRet<ls::OPLiterSearchAutoStatusRet>(
        layer_, c, [&](const host::PacketReceiver&, ls::OPLiterSearchAutoStatusRet& m) {
          data.OPLiterSearchAutoStatusRet = m;
          // A full status makes the maze page beneath open the search page;
          // opening it here as well would stack a second one.
          if (m.onlyrefreshdata() && !data.inAutoSearchingPage &&
              !layer_.host().mainFrame().isPageShowing(LS::kAutoPage))
            fl::pages::pushPage(layer_, LS::kAutoPage);
          close();
        });
  }
}

// --- square

LiterMazeGoodsPopPage::LiterMazeGoodsPopPage(fl::FeatureLayer& layer)
    : LiterMazePopup(layer, kName, kLayout, {{"onClose", "onExitPage"}, {"onBtn", "onOpenBoxOrMonsterHandle"}}) {
  page_->setHandler("onEnter", [this](host::PageContainer& c) {
    c.registerPacket(LS::OPCODE_LITERSEARCH_MAZE_MOVETO_SQUARE_S);
    c.registerPacket(OPCODE_USER_BATTLERET_S);
    c.registerPacket(OPCODE_GOT_REWARDS_S);
    c.registerMessage(host::MSG_FIGHTPAGE_EXIT);
    initMazeGoodsInfoUI(c);
  });
  page_->setHandler("onExit", [](host::PageContainer& c) {
    c.removePacket(LS::OPCODE_LITERSEARCH_MAZE_MOVETO_SQUARE_S);
    c.removePacket(OPCODE_USER_BATTLERET_S);
    c.removePacket(OPCODE_GOT_REWARDS_S);
    c.removeMessage(host::MSG_FIGHTPAGE_EXIT);
  });
  page_->setHandler("onReceivePacket", [this](host::PageContainer& c) { onReceivePacket(c); });
  page_->setHandler("onReceiveMessage", [this](host::PageContainer& c) { onReceiveMessage(c); });
  page_->setHandler("onExitPage", [this](host::PageContainer&) { onExitPage(); });
  page_->setHandler("onOpenBoxOrMonsterHandle", [this](host::PageContainer&) { onOpenBoxOrMonsterHandle(); });
}

LiterMazeGoodsPopPage::Mode LiterMazeGoodsPopPage::mode() const {
  const auto& data = layer_.module<LiteratureSearching>()->LiteratureSearchingMapData;
  if (data.OPLiterSearchFinalRoundRewardsRet) return Mode::Clearance;
  if (data.mazedClickSquareRet.squaretype() == ls::OP_MAZESQURE_TYPE_BOX) return Mode::Box;
  if (data.mazedClickSquareRet.squaretype() == ls::OP_MAZESQURE_TYPE_MONSTER) return Mode::Monster;
  return Mode::None;
}

void LiterMazeGoodsPopPage::initMazeGoodsInfoUI(host::PageContainer& c) {
  const auto& data = maze().LiteratureSearchingMapData;
  const auto& box = data.mazedClickSquareRet.boxinfo();
  auto str = [this](const char* key) { return fl::pages::str(layer_, key); };
  switch (mode()) {
    case Mode::Clearance:
      fl::pages::setLabel(layer_, c, "mBtnText", str("@YesTex"));
      fl::pages::setVisible(c, "mConsumeNode", false);
      fl::pages::setLabel(layer_, c, "mText",
                          fl::pages::langString(layer_, "@MazeClearanceRewardsContent",
                                                {host::Value(data.mazeEnterInfoRet.maze().name())}));
      fl::pages::setLabel(layer_, c, "mTitle", str("@MazeClearanceRewardsTitle"));
      drawMazeRewardSlots(layer_, c, data.OPLiterSearchFinalRoundRewardsRet->userrewards().reward(), 6, "mQuality",
                          "mGoodsText");
      return;
    case Mode::Box:
    case Mode::Monster: {
      const bool monster = mode() == Mode::Monster;
      fl::pages::setLabel(layer_, c, "mBtnText", str(monster ? "@MazeMonsterChallenge" : "@MazeOpen"));
      fl::pages::setLabel(layer_, c, "mConsume", str("@ConsumeLabel"));
      fl::pages::setLabel(layer_, c, "mConsumeNum", n(box.activitypowerneed()));
      fl::pages::setLabel(layer_, c, "mText", str("@DeepMereCanGet"));
      std::string title = str("@Jewel");
      if (monster) {
        std::string name;
        const int sq = data.SelectedSquareID.value_or(0);
        const auto& squares = data.mazeEnterInfoRet.maze().squares();
        // A monster without a crew row gets an empty name.
        if (sq >= 1 && sq <= squares.size())
          if (auto crew = layer_.host().crewViews().disciple(squares.Get(sq - 1).iconid(), true)) name = crew->name;
        title = name + str("@LV") + n(box.monsterlevel());
      }
      fl::pages::setLabel(layer_, c, "mTitle", title);
      drawMazeRewardSlots(layer_, c, box.reward(), 6, "mQuality", "mGoodsText");
      return;
    }
    case Mode::None:
      return;
  }
}

void LiterMazeGoodsPopPage::onOpenBoxOrMonsterHandle() {
  if (mode() == Mode::Clearance) return onExitPage();
  const auto& selected = maze().LiteratureSearchingMapData.SelectedSquareID;
  ls::OPLiterSearchMazeOpenBox m;
  m.set_id(selected.value_or(0));
  layer_.host().packetManager().sendPakcet(LS::OPCODE_LITERSEARCH_MAZE_MOVETO_SQUARE_C, m.SerializeAsString(), true);
}

void LiterMazeGoodsPopPage::onReceivePacket(host::PageContainer& c) {
  const int opcode = c.getRecPacketOpcode();
  if (opcode == LS::OPCODE_LITERSEARCH_MAZE_MOVETO_SQUARE_S) {
    fl::Global_OnReceivePacketRet<ls::OPLiterSearchMazeOpenBoxRet>(
        layer_, c, [this](const host::PacketReceiver&, ls::OPLiterSearchMazeOpenBoxRet& m) {
          if (m.has_win()) isWin = m.win();
          if (m.has_powerbuy()) {
            maze().BuyActivityPowerInfo = m.powerbuy();
            maze().pushOnce(LiterMazePurchasePopPage::kName);
          }
        });
  } else if (opcode == OPCODE_USER_BATTLERET_S) {
    fl::pages::showFight(layer_, c.getRecPacketBuffer());
    c.registerMessage(host::MSG_FIGHTPAGE_EXIT);
    // The popup stays under the fight; nothing is to be built again after it.
    if (host::SceneMgr* scenes = host::sceneMgrOf(layer_.host())) scenes->clearRebuildPages();
  } else if (opcode == OPCODE_GOT_REWARDS_S) {
    fl::Global_OnReceivePacketRet<UserRewards_pb::OPUserRewardRet>(
        layer_, c, [this](const host::PacketReceiver&, UserRewards_pb::OPUserRewardRet& m) {
          if (m.has_errorcode()) {
            layer_.host().messageBox().Msg_Box(fl::pages::str(layer_, "@CSRewardError" + n(m.errorcode())));
            return;
          }
          if (auto* drop = layer_.module<fl::DropManager>()) drop->gotRewards(m);
          if (auto* common = layer_.module<fl::Common>())
            common->prepareRewardPage2(fl::Common::rewardItems(m.reward()), "@RewardTitle", "@RewardMsgContent");
          layer_.host().mainFrame().pushPage(LS::kRewardListPage);
          maze().LiteratureSearchingMapData.closeState = EnumCloseState::TREASURE_BOX_OPENSUCCESS;
          onExitPage();
        });
  }
}

void LiterMazeGoodsPopPage::onReceiveMessage(host::PageContainer& c) {
  const host::GameMessage* m = c.getMessage();
  if (!m || m->getTypeId() != host::MSG_FIGHTPAGE_EXIT) return;
  if (isWin >= 3) maze().pushOnce(LiterMazeFailedPopPage::kName);
  onExitPage();
}

void LiterMazeGoodsPopPage::onExitPage() {
  maze().LiteratureSearchingMapData.OPLiterSearchFinalRoundRewardsRet.reset();
  close();
}

// --- lost fight

LiterMazeFailedPopPage::LiterMazeFailedPopPage(fl::FeatureLayer& layer)
    : LiterMazePopup(layer, kName, kLayout, {{"onClose", "onExitPage"}, {"onBtn", "onCommonHandle"}}) {
  page_->setHandler("onEnter", [this](host::PageContainer& c) {
    fl::pages::setLabel(layer_, c, "mText", fl::pages::str(layer_, "@MazeBattleFailed"));
    fl::pages::setLabel(layer_, c, "mBtnText", fl::pages::str(layer_, "@Leave"));
  });
  page_->setHandler("onExitPage", [this](host::PageContainer&) { close(); });
  page_->setHandler("onCommonHandle", [this](host::PageContainer&) { close(); });
}

// --- action power purchase

LiterMazePurchasePopPage::LiterMazePurchasePopPage(fl::FeatureLayer& layer)
    : LiterMazePopup(layer, kName, kLayout, {{"onClose", "onExitPage"}, {"onBtn", "onCommonHandle"}}) {
  page_->setHandler("onEnter", [this](host::PageContainer& c) {
    c.registerPacket(LS::OPCODE_LITERSEARCH_MAZE_ACTIVITYPOWER_BUY_S);
    initPageUI(c);
  });
  page_->setHandler("onExit",
                    [](host::PageContainer& c) { c.removePacket(LS::OPCODE_LITERSEARCH_MAZE_ACTIVITYPOWER_BUY_S); });
  page_->setHandler("onReceivePacket", [this](host::PageContainer& c) { onReceivePacket(c); });
  page_->setHandler("onExitPage", [this](host::PageContainer&) { close(); });
  page_->setHandler("onCommonHandle", [this](host::PageContainer&) {
    ls::OPLiterSearchBuyActivePower m;
    m.set_version(1);
    layer_.host().packetManager().sendPakcet(LS::OPCODE_LITERSEARCH_MAZE_ACTIVITYPOWER_BUY_C, m.SerializeAsString(),
                                             true);
  });
}

void LiterMazePurchasePopPage::initPageUI(host::PageContainer& c) {
  auto& m = maze();
  const auto& offer = m.BuyActivityPowerInfo;
  fl::pages::setLabel(layer_, c, "mBuyNum", n(offer.curtime()) + "/" + n(offer.totaltime()));
  const char* key = m.LiteratureSearchingMapData.InitiativeBuyPower == 0 ? "@LessActivityPower" : "@InituatuveBuyActivityPower";
  fl::pages::setLabel(layer_, c, "mText",
                      fl::pages::langString(layer_, key, {host::Value(offer.diamond()), host::Value(offer.count())}));
  m.LiteratureSearchingMapData.InitiativeBuyPower = 0;
  fl::pages::setLabel(layer_, c, "mBuyText", fl::pages::str(layer_, "@BuyTimes"));
  fl::pages::setLabel(layer_, c, "mBtnText", fl::pages::str(layer_, "@Buy"));
  fl::pages::setLabel(layer_, c, "mTitle", fl::pages::str(layer_, "@BuyActivityPower"));
}

void LiterMazePurchasePopPage::onReceivePacket(host::PageContainer& c) {
  if (c.getRecPacketOpcode() != LS::OPCODE_LITERSEARCH_MAZE_ACTIVITYPOWER_BUY_S) return;
  fl::Global_OnReceivePacketRet<ls::OPLiterSearchBuyActivePowerRet>(
      layer_, c, [this](const host::PacketReceiver&, ls::OPLiterSearchBuyActivePowerRet& m) {
        if (m.has_gold()) layer_.host().serverData().getUserBasicInfo().set_goldcoins(m.gold());
        close();
      });
}

// --- giving up a run

LiterMazeQuitPopPage::LiterMazeQuitPopPage(fl::FeatureLayer& layer)
    : LiterMazePopup(layer, kName, kLayout,
                     {{"onClose", "onExitPage"}, {"onBtnYes", "onBtnExit"}, {"onBtnNo", "onBtnStayInMaze"}}) {
  page_->setHandler("onEnter", [this](host::PageContainer& c) {
    c.registerPacket(LS::OPCODE_LITERSEARCH_MAZE_EXIT_CURRENT_MAZE_S);
    fl::pages::setLabel(layer_, c, "mTitle", fl::pages::str(layer_, "@MazeQuiteNoticeTitle"));
    fl::pages::setLabel(layer_, c, "mText", fl::pages::str(layer_, "@MazeQuiteNotice"));
    fl::pages::setLabel(layer_, c, "mNoText", fl::pages::str(layer_, "@Cancle"));
    fl::pages::setLabel(layer_, c, "mYesText", fl::pages::str(layer_, "@queding"));
  });
  page_->setHandler("onExit",
                    [](host::PageContainer& c) { c.removePacket(LS::OPCODE_LITERSEARCH_MAZE_EXIT_CURRENT_MAZE_S); });
  page_->setHandler("onExitPage", [this](host::PageContainer&) { close(); });
  page_->setHandler("onBtnStayInMaze", [this](host::PageContainer&) { close(); });
  page_->setHandler("onBtnExit", [this](host::PageContainer&) {
    const int relic = maze().LiteratureSearchingMapData.SelectedEntryID.value_or(1);
    fl::Global_OnSendPacket<ls::OPLiterQuitMaze>(layer_, nullptr, LS::OPCODE_LITERSEARCH_MAZE_EXIT_CURRENT_MAZE_C, false,
                                                 [relic](ls::OPLiterQuitMaze& m) {
                                                   m.set_version(1);
                                                   m.set_relicid(relic);
                                                 });
    close();
  });
}

}  // namespace modes
