#include "modes/maze/LiterMazePopups.h"

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "UserBattle_pb.pb.h"
#include "UserRewards_pb.pb.h"
#include "framework/common/Common.h"
#include "framework/common/DropManager.h"
#include "framework/pages/PageKit.h"
#include "host/SceneMgr.h"
#include "modes/maze/LiteratureSearching.h"
#include "host/ServerDateManager.h"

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
    const std::string i = std::to_string(k);
    if (k > rewards.size()) {
      fl::pages::setVisible(layer, c, "mGoodsNode" + i, false);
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
    fl::pages::setLabel(layer, c, textName + i, name + "*" + std::to_string(r.count()));
  }
}

// --- the shared base

LiterMazePopup::LiterMazePopup(fl::FeatureLayer& layer, const char* name, const char* layout)
    : layer_(layer), maze_(layer.required<LiteratureSearching>()), name_(name) {
  Page::Options o;
  o.ccbiFile = layout;
  page_ = Page::create(layer_, name_, std::move(o));
}

void LiterMazePopup::close() { fl::pages::postPopPage(layer_, name_); }

std::optional<int> LiterMazePopup::detailRelic() const {
  const auto& data = maze().LiteratureSearchingMapData;
  return data.detailRelic ? data.detailRelic : data.heldRelic();
}

// --- locked relic

LiterMazeLockPopPage::LiterMazeLockPopPage(fl::FeatureLayer& layer)
    : LiterMazePopup(layer, kName, kLayout) {
  // The unlock's answer is drawn by the maze page beneath; the key it takes
  // is the player's even when the popup has closed before it.
  page_->answers()
      .on<ls::OPLiterFirstUnlockRet>(LS::OPCODE_LITERSEARCH_UNLOCK_S, [](const ls::OPLiterFirstUnlockRet&) {})
      .records([this](const ls::OPLiterFirstUnlockRet& m, const ls::OPLiterFirstUnlock&) { maze().takeUnlockKey(m); });
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) {
        shown_ = &c;
        initMazeEntryInfoUI(c);
      })
      .exit([this](host::PageContainer&) { shown_ = nullptr; });
  // The layout's "onEnter" is the unlock button, not the page's entry.
  page_->presses().close("onClose", [this] { onQuitPage(); }).on("onEnter", [this] { onEnterMazeMap(); });
}

std::string LiterMazeLockPopPage::getNeedGoodsItemDes() const {
  const auto& need = maze().LiteratureSearchingMapData.mazeEntryInfoRet.openinfo().needitem();
  if (need.empty()) return fl::pages::str(layer_, "@CSBattleRank_999");
  std::string text;
  for (const auto& r : need) {
    const auto res = layer_.host().resources().getResInfoByTypeAndId(r.itemtype(), r.itemid(), r.count());
    text += (res ? res->name() : std::string{}) + "*" + std::to_string(r.count()) + " ";
  }
  return text;
}

void LiterMazeLockPopPage::redraw() {
  if (shown_) initMazeEntryInfoUI(*shown_);
}

void LiterMazeLockPopPage::initMazeEntryInfoUI(host::PageContainer& c) {
  relic_ = detailRelic();
  const auto& info = maze().LiteratureSearchingMapData.mazeEntryInfoRet;
  fl::pages::setLabel(layer_, c, "mDungeonsName", info.name());
  fl::pages::setLabel(layer_, c, "mOpenLV", fl::pages::str(layer_, "@MazeMonsterOpenLevel"));
  fl::pages::setLabel(layer_, c, "mOpenLVText", std::to_string(info.openinfo().level()));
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
  // A reset selection holds no relic: nothing is asked for. Otherwise the
  // unlock is for the relic whose conditions the popup shows.
  if (!maze().LiteratureSearchingMapData.heldRelic() || !relic_) return;
  ls::OPLiterFirstUnlock m;
  m.set_id(*relic_);
  if (!fl::pages::ask(layer_, page_->answers(), LS::OPCODE_LITERSEARCH_UNLOCK_S, LS::OPCODE_LITERSEARCH_UNLOCK_C, m,
                      true))
    return;
  onQuitPage();
}

// --- relic entry

LiterSearchMapMazeEntryInfoPage::LiterSearchMapMazeEntryInfoPage(fl::FeatureLayer& layer)
    : LiterMazePopup(layer, kName, kLayout) {
  declareAnswers();
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) {
        shown_ = &c;
        refreshMazeEntryInfoUI(c);
        autoSearchParam = {};
        fl::pages::setLabel(layer_, c, "mDepict1", fl::pages::str(layer_, "@AutoSearchMaze"));
        fl::pages::setLabel(layer_, c, "mDepict2", fl::pages::str(layer_, "@AutoOpenBox"));
        fl::pages::setLabel(layer_, c, "mDepict3", fl::pages::str(layer_, "@AutoBuypower"));
        setAutoSprites(c);
      })
      .exit([this](host::PageContainer&) { shown_ = nullptr; });
  // The sub-toggles need the search: turning one on turns the search on, and
  // turning the search off turns them off.
  page_->presses()
      .on("onEnter", [this] { onEnterMazeMap(); })
      .on("onReset", [this] { fl::pages::postPushPage(layer_, LiterMazeQuitPopPage::kName); })
      .close("onClose", [this] { onQuitPage(); })
      .on("onClick1",
          [this](host::PageContainer& c) {
            auto& p = autoSearchParam;
            if (!p.autoSearch) p.autoSearch = true;
            else p = {};
            setAutoSprites(c);
          })
      .on("onClick2",
          [this](host::PageContainer& c) {
            auto& p = autoSearchParam;
            p.autoOpenBox = !p.autoOpenBox;
            if (p.autoOpenBox) p.autoSearch = true;
            setAutoSprites(c);
          })
      .on("onClick3", [this](host::PageContainer& c) {
        auto& p = autoSearchParam;
        p.autoBuyPower = !p.autoBuyPower;
        if (p.autoBuyPower) p.autoSearch = true;
        setAutoSprites(c);
      });
}

void LiterSearchMapMazeEntryInfoPage::redraw() {
  if (shown_) refreshMazeEntryInfoUI(*shown_);
}

void LiterSearchMapMazeEntryInfoPage::refreshMazeEntryInfoUI(host::PageContainer& c) {
  relic_ = detailRelic();
  auto& m = maze();
  const auto& info = m.LiteratureSearchingMapData.mazeEntryInfoRet;
  auto str = [this](const char* key) { return fl::pages::str(layer_, key); };
  fl::pages::setLabel(layer_, c, "mDungeonsName", info.name());
  fl::pages::setLabel(layer_, c, "mOpenTime", str("@MazeMonsterOpenTime"));
  fl::pages::setLabel(layer_, c, "mOpenTimeText", info.openinfo().time());
  fl::pages::setLabel(layer_, c, "mLoot", str("@DeepMereCanGet"));
  fl::pages::setLabel(layer_, c, "mExploreNum", str("@MazeEmploreNum"));
  fl::pages::setLabel(
      layer_, c, "mExploreText",
      std::to_string(info.discoverytime().current()) + "/" + std::to_string(info.discoverytime().total()));
  fl::pages::setLabel(layer_, c, "mConsume", str("@ConsumeLabel"));
  std::string cost = str("@CSBattleRank_999");
  if (info.has_consume()) {
    const auto& r = info.consume();
    const auto res = layer_.host().resources().getResInfoByTypeAndId(r.itemtype(), r.itemid(), r.count());
    cost = (res ? res->name() : std::string{}) + "*" + std::to_string(r.count());
  }
  fl::pages::setLabel(layer_, c, "mConsumeText", cost);
  setColor(c, "mConsumeText", info.consumesatisfy() ? kGreen : kRed);
  fl::pages::setLabel(layer_, c, "mEnterText", str("@MazeEntrance"));
  fl::pages::setLabel(layer_, c, "mResetText", str("@UlTimesReset"));
  const auto* entry = m.entryOf(relic_);
  fl::pages::setEnabled(layer_, c, "mReset", entry && entry->hasmaze());
  drawMazeRewardSlots(layer_, c, info.reward(), 4, "mGoodsBG", "mGoodsName");
}

void LiterSearchMapMazeEntryInfoPage::setAutoSprites(host::PageContainer& c) {
  const bool on[] = {autoSearchParam.autoSearch, autoSearchParam.autoOpenBox, autoSearchParam.autoBuyPower};
  for (int k = 1; k <= 3; ++k)
    if (host::MenuItemImage* item = c.getVarMenuItemImage(fl::pages::numbered("mClick", k)))
      item->setNormalImage(on[k - 1] ? kToggleOn : kToggleOff);
}

void LiterSearchMapMazeEntryInfoPage::onEnterMazeMap() {
  auto& data = maze().LiteratureSearchingMapData;
  // The entry is for the relic whose detail the popup shows, and goes once.
  if (data.heldRelic() && relic_) {
    const AutoSearchParam& p = autoSearchParam;
    ls::OPLiterSearchMazeEnterInfo m;
    m.set_id(*relic_);
    m.set_autofight(p.autoSearch);
    m.set_autoopenbox(p.autoOpenBox);
    m.set_autoactivepower(p.autoBuyPower);
    if (!fl::pages::ask(layer_, page_->answers(), LS::OPCODE_LITERSEARCH_MAZE_ENTER_INFO_S,
                        LS::OPCODE_LITERSEARCH_MAZE_ENTER_INFO_C, m, false))
      return;
  }
  data.closeState = EnumCloseState::ENTRY_CLOSED_ENTERMAZE;
  close();
}

void LiterSearchMapMazeEntryInfoPage::onQuitPage() {
  maze().LiteratureSearchingMapData.SelectedEntryID = 0;
  close();
}

void LiterSearchMapMazeEntryInfoPage::declareAnswers() {
  page_->answers()
      // The maze page beneath matches each detail with its tap and has this
      // popup redraw the one for the relic chosen last.
      .onReceiver<ls::OPLiterSearchMapEntryInfoRet>(LS::OPCODE_LITERSEARCH_MAZEENTRY_INFO_S,
                                                    [](host::PageContainer&) {})
      // The floor's answer is drawn by the maze page beneath; what entering
      // costs is the player's even when the popup has closed before it.
      .on<ls::OPLiterSearchMazeEnterInfoRet>(LS::OPCODE_LITERSEARCH_MAZE_ENTER_INFO_S,
                                             [](const ls::OPLiterSearchMazeEnterInfoRet&) {})
      .records([this](const ls::OPLiterSearchMazeEnterInfoRet& m, const ls::OPLiterSearchMazeEnterInfo&) {
        maze().takeEntryCost(m);
      })
      .on<ls::OPLiterSearchAutoStatusRet>(LS::OPCODE_LITERSEARCH_GET_AUTO_STATUS_S,
                                          [this](const ls::OPLiterSearchAutoStatusRet& m) {
                                            auto& data = maze().LiteratureSearchingMapData;
                                            data.OPLiterSearchAutoStatusRet = m;
                                            // A full status makes the maze page beneath open the search
                                            // page; opening it here as well would stack a second one.
                                            if (m.onlyrefreshdata() && !data.inAutoSearchingPage &&
                                                !layer_.host().mainFrame().isPageShowing(LS::kAutoPage))
                                              fl::pages::postPushPage(layer_, LS::kAutoPage);
                                            close();
                                          });
}

// --- square

LiterMazeGoodsPopPage::LiterMazeGoodsPopPage(fl::FeatureLayer& layer)
    : LiterMazePopup(layer, kName, kLayout) {
  declareAnswers();
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) {
        c.registerMessage(host::MSG_FIGHTPAGE_EXIT);
        initMazeGoodsInfoUI(c);
      })
      .exit([](host::PageContainer& c) { c.removeMessage(host::MSG_FIGHTPAGE_EXIT); })
      .message([this](host::PageContainer& c) { onReceiveMessage(c); });
  page_->presses().close("onClose", [this] { onExitPage(); }).on("onBtn", [this] { onOpenBoxOrMonsterHandle(); });
}

LiterMazeGoodsPopPage::Mode LiterMazeGoodsPopPage::mode() const {
  const auto& data = maze().LiteratureSearchingMapData;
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
      fl::pages::setVisible(layer_, c, "mConsumeNode", false);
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
      fl::pages::setLabel(layer_, c, "mConsumeNum", std::to_string(box.activitypowerneed()));
      fl::pages::setLabel(layer_, c, "mText", str("@DeepMereCanGet"));
      std::string title = str("@Jewel");
      if (monster) {
        std::string name;
        const int sq = data.SelectedSquareID.value_or(0);
        const auto& squares = data.mazeEnterInfoRet.maze().squares();
        // A monster without a crew row gets an empty name.
        if (sq >= 1 && sq <= squares.size())
          if (auto crew = layer_.host().crewViews().disciple(squares.Get(sq - 1).iconid(), true)) name = crew->name;
        title = name + str("@LV") + std::to_string(box.monsterlevel());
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
  // One action on the square until its answer: a second tap sends nothing.
  fl::pages::ask(layer_, page_->answers(), LS::OPCODE_LITERSEARCH_MAZE_MOVETO_SQUARE_S,
                 LS::OPCODE_LITERSEARCH_MAZE_MOVETO_SQUARE_C, m, true);
}

void LiterMazeGoodsPopPage::declareAnswers() {
  page_->answers()
      .on<ls::OPLiterSearchMazeOpenBoxRet>(LS::OPCODE_LITERSEARCH_MAZE_MOVETO_SQUARE_S,
                                           [this](const ls::OPLiterSearchMazeOpenBoxRet& m) {
                                             if (m.has_win()) isWin = m.win();
                                             if (m.has_powerbuy()) maze().openPurchase(m.powerbuy());
                                           })
      .onReceiver<UserBattle_pb::OPUserBattleRet>(OP_pb::OPCODE_USER_BATTLERET_S,
                                                  [this](host::PageContainer& c) {
                                                    fl::pages::postShowFight(layer_, c.getRecPacketBuffer());
                                                    c.registerMessage(host::MSG_FIGHTPAGE_EXIT);
                                                    // The popup stays under the fight; nothing is to be built
                                                    // again after it.
                                                    if (host::SceneMgr* scenes = host::sceneMgrOf(layer_.host()))
                                                      scenes->clearRebuildPages();
                                                  })
      .on<UserRewards_pb::OPUserRewardRet>(OP_pb::OPCODE_GOT_REWARDS, [this](const UserRewards_pb::OPUserRewardRet& m) {
        if (m.has_errorcode()) {
          layer_.host().messageBox().Msg_Box(fl::pages::str(layer_, "@CSRewardError" + std::to_string(m.errorcode())));
          return;
        }
        if (auto* drop = layer_.module<fl::DropManager>()) drop->gotRewards(m);
        if (auto* common = layer_.module<fl::Common>())
          common->prepareRewardPage2(fl::Common::rewardItems(m.reward()), "@RewardTitle", "@RewardMsgContent");
        fl::pages::pushPageNow(layer_, LS::kRewardListPage);
        maze().LiteratureSearchingMapData.closeState = EnumCloseState::TREASURE_BOX_OPENSUCCESS;
        onExitPage();
      });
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
    : LiterMazePopup(layer, kName, kLayout) {
  page_->lifeCycle().enter([this](host::PageContainer& c) {
    fl::pages::setLabel(layer_, c, "mText", fl::pages::str(layer_, "@MazeBattleFailed"));
    fl::pages::setLabel(layer_, c, "mBtnText", fl::pages::str(layer_, "@Leave"));
  });
  page_->presses().close("onClose", [this] { close(); }).close("onBtn", [this] { close(); });
}

// --- action power purchase

LiterMazePurchasePopPage::LiterMazePurchasePopPage(fl::FeatureLayer& layer)
    : LiterMazePopup(layer, kName, kLayout) {
  page_->answers()
      .on<ls::OPLiterSearchBuyActivePowerRet>(LS::OPCODE_LITERSEARCH_MAZE_ACTIVITYPOWER_BUY_S,
                                              [this](const ls::OPLiterSearchBuyActivePowerRet&) { close(); })
      // The gold is spent even when the popup was left before the answer.
      .records([this](const ls::OPLiterSearchBuyActivePowerRet& m) {
        if (m.has_gold()) layer_.host().serverData().getUserBasicInfo().set_goldcoins(m.gold());
      });
  page_->lifeCycle().enter([this](host::PageContainer& c) { initPageUI(c); });
  page_->presses().close("onClose", [this] { close(); }).confirm("onBtn", [this] {
    ls::OPLiterSearchBuyActivePower m;
    m.set_version(1);
    fl::pages::ask(layer_, page_->answers(), LS::OPCODE_LITERSEARCH_MAZE_ACTIVITYPOWER_BUY_S,
                   LS::OPCODE_LITERSEARCH_MAZE_ACTIVITYPOWER_BUY_C, m, true);
  });
}

void LiterMazePurchasePopPage::onOpen(const Opening& opening, host::PageContainer* shown) {
  offer_ = opening.offer;
  asked_ = opening.asked;
  if (shown) initPageUI(*shown);
}

void LiterMazePurchasePopPage::initPageUI(host::PageContainer& c) {
  const auto& offer = offer_;
  fl::pages::setLabel(layer_, c, "mBuyNum", std::to_string(offer.curtime()) + "/" + std::to_string(offer.totaltime()));
  const char* key = asked_ ? "@InituatuveBuyActivityPower" : "@LessActivityPower";
  fl::pages::setLabel(layer_, c, "mText",
                      fl::pages::langString(layer_, key, {host::Value(offer.diamond()), host::Value(offer.count())}));
  asked_ = false;
  fl::pages::setLabel(layer_, c, "mBuyText", fl::pages::str(layer_, "@BuyTimes"));
  fl::pages::setLabel(layer_, c, "mBtnText", fl::pages::str(layer_, "@Buy"));
  fl::pages::setLabel(layer_, c, "mTitle", fl::pages::str(layer_, "@BuyActivityPower"));
}

// --- giving up a run

LiterMazeQuitPopPage::LiterMazeQuitPopPage(fl::FeatureLayer& layer)
    : LiterMazePopup(layer, kName, kLayout) {
  // Its answer has no message of its own and nothing the popup reads.
  page_->answers().unread(LS::OPCODE_LITERSEARCH_MAZE_EXIT_CURRENT_MAZE_S);
  page_->lifeCycle().enter([this](host::PageContainer& c) {
    fl::pages::setLabel(layer_, c, "mTitle", fl::pages::str(layer_, "@MazeQuiteNoticeTitle"));
    fl::pages::setLabel(layer_, c, "mText", fl::pages::str(layer_, "@MazeQuiteNotice"));
    fl::pages::setLabel(layer_, c, "mNoText", fl::pages::str(layer_, "@Cancle"));
    fl::pages::setLabel(layer_, c, "mYesText", fl::pages::str(layer_, "@queding"));
  });
  page_->presses()
      .close("onClose", [this] { close(); })
      .close("onBtnNo", [this] { close(); })
      .confirm("onBtnYes", [this] {
        // The popup closes with its request: a second tap before it has gone
        // finds it leaving and sends nothing.
        ls::OPLiterQuitMaze m;
        m.set_version(1);
        m.set_relicid(maze().LiteratureSearchingMapData.SelectedEntryID.value_or(1));
        fl::pages::send(layer_, LS::OPCODE_LITERSEARCH_MAZE_EXIT_CURRENT_MAZE_C, m, false);
        close();
      });
}

}  // namespace modes
