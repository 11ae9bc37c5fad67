/*
 * Drives a tabbed screen from button presses, server answers, timers and frame messages. Tab
 * changes go through switchPageType, which records the tab in pageType_ and lets rebuildAllItem
 * clear both row lists and draw what that tab needs. Explore data comes from the server: a request
 * goes out, the answer's record step stores figures in the members and the player's data, and the
 * screen step then redraws from them. Automatic exploration is a timed cycle on top of the same
 * request, with exploreTag marking it as running. Drawing depends on container_, which is set on
 * entry and cleared on exit, so code that can run between visits tests it first.
 */
#include "ship/energy-cores/EnergyCorePage.h"

#include <algorithm>

#include "ExploreEnergyCore_pb.pb.h"
#include "host/Records.h"
#include "OP_pb.pb.h"
#include "UserEnergyCore_pb.pb.h"
#include "framework/common/DropManager.h"
#include "framework/common/LuaCompat.h"
#include "framework/common/PlayerDataViews.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Main.h"
#include "framework/runtime/Packets.h"
#include "ship/energy-cores/AutoExplorePage.h"
#include "host/ServerDateManager.h"

namespace ship {

namespace pb = ExploreEnergyCore_pb;
namespace ec = UserEnergyCore_pb;

namespace {

// The messages registered on entry and removed on exit. Both loops walk this one array, so a kind
// added here is also unregistered, but it still needs its own branch in onReceiveMessage.
constexpr int kMessages[] = {host::MSG_SEVERINFO_UPDATE, host::MSG_MAINFRAME_REFRESH, host::MSG_MAINFRAME_POPPAGE};
constexpr const char* kTabButtons[] = {"mTab1", "mTab2", "mTab3", "mTab4"};
constexpr const char* kExploreButtons[] = {"mTidelane", "mTidelane50", "mLuckDraw"};
constexpr const char* kGotList = "mEnergyCoreButten";
constexpr const char* kGotRowLayout = "EnergyCorePageButten.ccbi";
constexpr int kToolItemType = 61001;

// Pads to the two-digit suffix used in the layout's control names: 7 gives "07" and 12 gives "12".
std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

// --- the core picture

void addEffectForEnergyCore(fl::FeatureLayer& layer, host::PageContainer& c, const host::EnergyCoreView& core,
                            const std::string& nodeName, const std::string& picName, const std::string& quaityName,
                            std::optional<float> Scale) {
  host::Node* node = c.getVarNode(nodeName);
  // Cells are drawn repeatedly, so the effect left by the previous core has to go first; otherwise
  // effects would pile up in the node, or remain behind a core that has a plain icon.
  if (node) node->removeAllChildren();
  host::Sprite* pic = c.getVarSprite(picName);
  // The text "none" marks a core without an animated layout. Such a core shows its icon sprite;
  // for the others the sprite is hidden and the effect takes its place.
  if (core.dynamicPic == "none") {
    if (pic) {
      pic->setTexture(core.iconPic);
      pic->setVisible(true);
    }
  } else {
    auto effect = layer.host().createContainer(core.dynamicPic);
    if (effect && node) {
      // Scale applies to the animated effect alone; the icon sprite keeps the size the layout gave
      // it.
      if (Scale) effect->asNode()->setScale(*Scale);
      node->addChild(effect->asNode());
    }
    if (pic) pic->setVisible(false);
  }
  if (c.getVarMenuItemImage(quaityName)) fl::pages::setMenuImages(c, quaityName, core.frameNormal, core.frameSelected);
}

std::optional<int> tabOf(std::optional<std::int64_t> number, bool fusionOpen) {
  // The range test relies on the tab numbers being contiguous from Explore (1) to Fusion (4).
  // Results from here are also used as array indexes after subtracting 1, so 0 or 5 must not pass.
  if (!number || *number < EnergyCorePage::Explore || *number > EnergyCorePage::Fusion) return std::nullopt;
  if (*number == EnergyCorePage::Fusion && !fusionOpen) return std::nullopt;
  return static_cast<int>(*number);
}

// --- hooks and constructor

EnergyCorePage::EnergyCorePage(fl::FeatureLayer& layer) : layer_(layer), fusion_(layer, *this) {
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::createSub(layer_, nullptr, kName, std::move(o));
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .execute([this](host::PageContainer& c) { onExecute(c); })
      .message([this](host::PageContainer& c) { onReceiveMessage(c); })
      .exit([this](host::PageContainer& c) { onExit(c); });
  declareAnswers();
  page_->presses()
      .on("onSearch", [this] { switchPageType(Explore, false); })
      .on("onConvert", [this] { switchPageType(Merge, false); })
      .on("onEnergyCoreList", [this] { switchPageType(List, false); })
      .on("onFusion", [this] { switchPageType(Fusion, false); })
      // The explore buttons by the type each asks for.
      .on("onTidelane", [this](host::PageContainer& c) { onExplore(c, 1); })
      .on("onLuckDraw", [this](host::PageContainer& c) { onExplore(c, 2); })
      .on("onLuckDrawTen", [this](host::PageContainer& c) { onExplore(c, 3); })
      .on("onTidelane50", [this](host::PageContainer& c) { onExplore(c, 4); })
      .on("onSell", [this] { onSell(); })
      .on("onFunciton", [this] { goExplore(); })
      // A got row's cores, "onCoreInfo01" to "onCoreInfo07".
      .numberedRow(kGotList, "onCoreInfo0", 1, COUNT_PERLINE_OF_GOTLIST,
                   [this](host::PageContainer& cell, int n) { showGotCore(cell, n); });
  declareTabPresses();
  fusion_.declarePresses(page_->presses());

  layer_.require(AutoExplorePage::kName);
  layer_.host().registerScriptPage(AutoExplorePage::kName);
  tidelanePrice = fl::pages::settingNumber(layer_, "ExploreEnergyCore_Price_Tidelayne").value_or(0);
  adventurePrice = fl::pages::settingNumber(layer_, "ExploreEnergyCore_Price_Adventure").value_or(0);
  CORE_PIECE_TOOL_ID = fl::pages::settingNumber(layer_, "EnergyCorePiece_ItemId").value_or(0);

  // The main frame's button is answered here: below the open level the player gets a message
  // naming that level, otherwise the page change is posted. Both paths return 1. The level is read
  // at each press, unlike the prices above, which are read once in this constructor.
  layer_.setHook("MainFrameButten_onButton9", ([this](const host::Args&) -> host::Value {
    const int open = fl::pages::settingNumber(layer_, "EnergyCoreOpenLevel").value_or(0);
    if (layer_.host().serverData().getUserBasicInfo().level() < open) {
      msg("@EnergyCore_LowLevel", {host::Value(open)});
    } else {
      fl::pages::postChangePage(layer_, kName);
    }
    return host::Value(1);
  }));
}

// --- helpers

bool EnergyCorePage::silverCovers(const std::string& amount) const {
  // Silver is compared as decimal text by the script math service, so the amount is not converted
  // to a number here.
  return layer_.host().scriptMath().compaerSilverCoinsOrEquals(amount);
}

std::int64_t EnergyCorePage::gold() const { return layer_.host().serverData().getUserBasicInfo().goldcoins(); }

int EnergyCorePage::ownedCores() const { return layer_.host().serverData().getUserEnergyCoreTotalNum(); }

void EnergyCorePage::msg(const std::string& key, const std::vector<host::Value>& values) {
  layer_.host().messageBox().Msg_Box(fl::pages::langString(layer_, key, values));
}

std::optional<host::EnergyCoreView> EnergyCorePage::core(std::int64_t id, bool byType) const {
  return layer_.host().energyCoreServices().energyCore(id, byType);
}

std::string EnergyCorePage::poolPrice() const {
  const std::string key = "ExploreEnergyCore_Price_Pool_" + std::to_string(poolId);
  const auto text = layer_.host().settings().find(key);
  const auto n = text ? fl::toInteger<std::int64_t>(*text) : std::nullopt;
  // Missing text, text that is no integer and a negative number all end as "0", with a log line. A
  // valid value is printed back from the parsed number, so callers get plain digits.
  if (!n || *n < 0) {
    layer_.log("EnergyCorePage: setting " + key + " is no price; 0 is used");
    return "0";
  }
  return std::to_string(*n);
}

// --- life cycle

void EnergyCorePage::onEnter(host::PageContainer& c) {
  energyCoreLimit = fl::pages::settingNumber(layer_, "EnergyCoreLimit").value_or(0);
  // Must be set before the tab is chosen below, because switchPageType and rebuildAllItem return
  // at once while container_ is null.
  container_ = &c;
  fl::pages::setVisible(layer_, c, "mtravelTimes50Txt", false);
  for (int m : kMessages) c.registerMessage(m);
  fusion_.resetFigures();

  // The fusion panel is created or dropped before the asked tab is read, since tabOf accepts tab 4
  // only if fusion_.exists(). Deciding this later would send a jump to Fusion back to another tab.
  // With no open level in the settings the tab stays hidden.
  const auto openLevel = fl::pages::settingNumber(layer_, "EnergyCoreFusionOpenLevel");
  if (openLevel && layer_.host().serverData().getUserBasicInfo().level() >= *openLevel) {
    fl::pages::setVisible(layer_, c, "mFusionNode", false);
    fusion_.create(c);
    fl::pages::setVisible(layer_, c, "mTabNode4", true);
  } else {
    fusion_.drop();
    fl::pages::setVisible(layer_, c, "mTabNode4", false);
  }

  exploreList_.make(layer_.host(), c, kGotList, 3, 3);
  contentList_.make(layer_.host(), c, kContent, 3, 3);

  const int tab = takeAskedTab().value_or(lastTab());
  // Before the first explore info has arrived there are no real figures to show, so this path just
  // sends the request; onExploreInfo clears isFirstEnter and performs the switch when the answer
  // comes.
  if (tab == Explore && isFirstEnter) {
    requestExploreInfo();
  } else {
    switchPageType(tab, true);
  }
  refreshTitle();
  if (tab == Fusion) fusion_.requestInfo();
}

std::optional<int> EnergyCorePage::takeAskedTab() {
  // The key is used once, whether it opens the screen or comes to it open;
  // a tab that cannot be shown falls back to the last.
  fl::Common* common = layer_.module<fl::Common>();
  const auto asked = common ? common->getBlackBoardVariable(host::Value(kTabKey), true) : std::nullopt;
  if (!asked) return std::nullopt;
  // Text that is no integer becomes nullopt in toInteger and is refused by tabOf just like a
  // number out of range, so both take the logged fallback below.
  if (const std::optional<int> tab = tabOf(fl::toInteger<std::int64_t>(*asked), fusion_.exists())) return tab;
  layer_.log("EnergyCorePage: no tab " + *asked + "; the last one is shown");
  return lastTab();
}

int EnergyCorePage::lastTab() const { return tabOf(pageType_, fusion_.exists()).value_or(Explore); }

void EnergyCorePage::requestExploreInfo() {
  // Asked on entry and each day; a tab's tap that asks again while a tap's
  // request is on its way sends nothing.
  fl::pages::ask<pb::OPFetchExploreInfo>(layer_, page_->answers(), OP_pb::OPCODE_EXPLORE_ENERGYCORE_INFO_RET_S,
                                         OP_pb::OPCODE_EXPLORE_ENERGYCORE_INFO_C, true,
                                         [](pb::OPFetchExploreInfo& m) { m.set_version(1); });
}

void EnergyCorePage::onExecute(host::PageContainer&) {
  host::TimeCalculator& timers = layer_.host().timers();
  // When the cooldown has run out on the Explore tab, it is first set to a full day and then the
  // info is requested. Without that reset this branch would be taken again on each execute until
  // the answer arrives; the answer then replaces the day with the server's own cooldown.
  if (coolDownTime <= 0 && pageType_ == Explore) {
    coolDownTime = kOneDay;
    timers.createTimeCalcultor(kCountdown, kOneDay);
    requestExploreInfo();
  } else if (timers.hasKey(kCountdown)) {
    coolDownTime = timers.getTimeLeft(kCountdown);
  }
  if (pageType_ == Fusion) fusion_.retryTick();
}

void EnergyCorePage::declareAnswers() {
  // For an explore answer the record handler stores the figures and gains, and the screen handler
  // reads them. onExploreAnswer ignores its message and depends on recordExplore having run for
  // the same answer.
  page_->answers()
      .on<pb::OPFetchExploreInfoRet>(OP_pb::OPCODE_EXPLORE_ENERGYCORE_INFO_RET_S,
                                     [this](const pb::OPFetchExploreInfoRet& m) { onExploreInfo(m); })
      .on<pb::OPExploreEnergyCoreRet>(OP_pb::OPCODE_EXPLORE_ENERGYCORE_RET_S,
                                      [this](const pb::OPExploreEnergyCoreRet& m) { onExploreAnswer(m); })
      .records([this](const pb::OPExploreEnergyCoreRet& m) { recordExplore(m); })
      .on<pb::OPMergeEnergyCoreRet>(OP_pb::OPCODE_MERGE_ENERGYCORE_RET_S,
                                    [this](host::PageContainer&, const pb::OPMergeEnergyCoreRet& m,
                                           const pb::OPMergeEnergyCore* asked) { onMergeAnswer(m, asked); })
      // The pieces a merge used leave the bag whichever page stands.
      .records([this](const pb::OPMergeEnergyCoreRet& m) {
        if (auto* drops = layer_.module<fl::DropManager>())
          for (const auto& tool : m.toolinfo()) drops->gotTool(tool);
      })
      .on<pb::OPUpdateMergeDataRet>(OP_pb::OPCODE_UPDATE_USER_ENERGYCORE_MERGE_DATA_RET_S,
                                    [this](const pb::OPUpdateMergeDataRet& m) { onMergeCounts(m); })
      // The sale's answer is a signal: what it sold is read from the player's data.
      .onReceiver<ec::OPSellCoreRet>(OP_pb::OPCODE_SELL_USER_ENERGYCORE_RET_S,
                                     [this](host::PageContainer&) {
                                       refreshTitle();
                                       rebuildAllItem();
                                     })
      .on<ec::OPCoreFusionInfoRet>(OP_pb::OPCODE_ENERGYCORE_FUSION_INFO_S,
                                   [this](const ec::OPCoreFusionInfoRet& m) { fusion_.onInfo(m); })
      .on<ec::OPCoreFusionRet>(OP_pb::OPCODE_ENERGYCORE_FUSION_S, [this](const ec::OPCoreFusionRet& m) {
        fusion_.onFusionAnswer(m);
        refreshTitle();
      })
      // The gold a fusion spent is spent whichever page stands.
      .records([this](const ec::OPCoreFusionRet& m) { fusion_.recordFusion(m); });
}

void EnergyCorePage::onReceiveMessage(host::PageContainer& c) {
  const host::GameMessage* m = c.getMessage();
  if (!m) return;
  if (m->getTypeId() == host::MSG_SEVERINFO_UPDATE) {
    const int opcode = m->getTrueType<host::MsgSeverInfoUpdate>()->opcode();
    if (opcode == OP_pb::OPCODE_GET_USER_BASIC_INFORET_S) refreshTitle();
    // Changes to the owned cores are just noted here. The rebuild waits until the upgrade page is
    // popped, so the list is not torn down and redrawn for each update that arrives while that
    // page is on top.
    if (opcode == OP_pb::OPCODE_USER_ENERGYCORE_INFO_RET_S || opcode == OP_pb::OPCODE_REMOVE_USER_ENERGYCORE_RET_S)
      needRefresh = true;
  } else if (m->getTypeId() == host::MSG_MAINFRAME_POPPAGE) {
    if (fl::pages::poppedPage(c) == std::optional<std::string>("EnergyCoreUpgradePage") && needRefresh) rebuildAllItem();
  } else if (m->getTypeId() == host::MSG_MAINFRAME_REFRESH) {
    // The refresh message is shared by all pages, so one that names another page is ignored. For
    // this page it matters if a jump left a tab key: the screen is already open and onEnter will
    // not run to read it.
    if (m->getTrueType<host::MsgMainFrameRefreshPage>()->pagename() != kName) return;
    if (const std::optional<int> tab = takeAskedTab()) switchPageType(tab, false);
  }
}

void EnergyCorePage::onExit(host::PageContainer& c) {
  exploreList_.destroy();
  contentList_.destroy();
  longButton_.reset();
  for (int m : kMessages) c.removeMessage(m);
  layer_.host().timers().removeTimeCalcultor(kCountdown);
  // Forgetting the marked route makes showExplore set the route controls again on the next entry,
  // whose container starts without the marks made on this one.
  curPoolId.reset();
  coreList.clear();
  fusion_.onExit();
  layer_.host().timers().removeTimeCalcultor(kAutoExplore);
  exploreTag = false;
  // The update handler runs outside page events, so it is removed together with its timer and
  // flag; otherwise cycles could go on exploring after the page has closed.
  if (auto* main = layer_.module<fl::Main>()) main->RemoveUpdateHandler(kAutoExplore);
  container_ = nullptr;
}

// --- tabs

void EnergyCorePage::switchPageType(std::optional<int> tab, bool force) {
  // No tab asked for, or no page on screen, means nothing to switch. The explore info answer also
  // comes through here and may find the page gone.
  if (!tab || !container_) return;
  // Leaving Explore ends automatic exploration without the closing sale that the stop button
  // sends. The buttons need no reset here, because showExplore sets them from exploreTag when the
  // tab is next built.
  if (*tab != Explore) {
    layer_.host().timers().removeTimeCalcultor(kAutoExplore);
    exploreTag = false;
  }
  if (*tab == Explore) {
    fl::Common* common = layer_.module<fl::Common>();
    const auto last = common ? common->getBlackBoardVariable(host::Value(kLastExploreKey)) : std::nullopt;
    const auto lastTime = last ? fl::toInteger<std::int64_t>(*last) : std::nullopt;
    // On the first visit or after a day change the stored figures are stale, so the switch is put
    // off: the request goes out and onExploreInfo calls this method again. By then it has cleared
    // isFirstEnter and written the current server time to the board, so the second call gets past
    // this test. Until the answer comes the old tab stays selected.
    if (isFirstEnter || (common && common->isCrossDay(lastTime))) {
      requestExploreInfo();
      return;
    }
  }
  host::PageContainer& c = *container_;
  fl::pages::setSelected(layer_, c, kTabButtons[*tab - 1], true);
  // A real change of tab deselects the old button and forces a rebuild. Pressing the tab already
  // shown leaves force as passed, so a press with false does not redraw the lists.
  if (pageType_ != tab) {
    if (pageType_ && *pageType_ >= Explore && *pageType_ <= Fusion)
      fl::pages::setSelected(layer_, c, kTabButtons[*pageType_ - 1], false);
    pageType_ = tab;
    force = true;
  }
  if (force) rebuildAllItem();
  fusion_.stopQuickFusion();
}

void EnergyCorePage::rebuildAllItem() {
  if (!container_ || !pageType_) return;
  host::PageContainer& c = *container_;
  // Both lists are emptied whichever tab comes next, since the two scroll views are shared between
  // tabs and rows of the old one would otherwise remain.
  exploreList_.clear();
  contentList_.clear();
  longButton_.reset();
  if (*pageType_ == Fusion) {
    fl::pages::setVisible(layer_, c, "mEnergyCoreSearch", false);
    fl::pages::setVisible(layer_, c, "mContent", false);
    fl::pages::setVisible(layer_, c, "mFusionNode", true);
    fusion_.refreshFusion();
  } else {
    fl::pages::setVisible(layer_, c, "mFusionNode", false);
    const bool explore = *pageType_ == Explore;
    fl::pages::setVisible(layer_, c, "mEnergyCoreSearch", explore);
    fl::pages::setVisible(layer_, c, "mContent", !explore);
    if (explore) {
      buildGotList(c);
      showExplore(c);
    } else if (*pageType_ == Merge) {
      buildMergeList(c);
      fl::pages::setVisible(layer_, c, "mSellButtenNode", false);
    } else {
      buildCoreList(c);
      fl::pages::setVisible(layer_, c, "mSellButtenNode", true);
    }
  }
  // The lists now reflect the current data, so a later pop of the upgrade page does not rebuild
  // again unless another core update arrives.
  needRefresh = false;
}

void EnergyCorePage::refreshTitle() {
  if (!container_) return;
  host::PageContainer& c = *container_;
  const auto& basic = layer_.host().serverData().getUserBasicInfo();
  fl::pages::setLabel(layer_, c, "mLV", std::to_string(basic.level()));
  fl::pages::setLabel(layer_, c, "mCoin", std::to_string(basic.goldcoins()));
  fl::pages::setLabel(layer_, c, "mQi", layer_.host().scriptMath().getSilverCoins());
  fl::pages::setTTFLabel(layer_, c, "mName", basic.name());
}

void EnergyCorePage::showRewardView(const std::vector<fl::GoodsEntry>& list) {
  fl::Common* common = layer_.module<fl::Common>();
  if (!common) return;
  common->GoodsViewPage.mTitle = "@RewardTitle";
  common->GoodsViewPage.mMsgContent = "@RewardMsgContent";
  common->GoodsViewPage.mViewGoodsListInfo = list;
  fl::pages::openRewardList(layer_);
}

// --- explore tab

void EnergyCorePage::showExplore(host::PageContainer& c) {
  // Each route has an A control for the current pool and a B control for the others. Going from
  // pool 2 to 3 restores "mRouteB02", hides "mRouteA02", then shows "mRouteA03" and hides
  // "mRouteB03". If the pool is unchanged the controls are left alone.
  if (curPoolId != poolId) {
    if (curPoolId) {
      fl::pages::setVisible(layer_, c, "mRouteB" + twoDigits(*curPoolId), true);
      fl::pages::setVisible(layer_, c, "mRouteA" + twoDigits(*curPoolId), false);
    }
    fl::pages::setVisible(layer_, c, "mRouteA" + twoDigits(poolId), true);
    fl::pages::setVisible(layer_, c, "mRouteB" + twoDigits(poolId), false);
    curPoolId = poolId;
  }
  fl::pages::setLabel(layer_, c, "mtravelTimesTxt", std::to_string(usedTimes) + "/" + std::to_string(totalTimes));
  fl::pages::setLabel(layer_, c, "mTidelaneNum", std::to_string(tidelanePrice));
  fl::pages::setLabel(layer_, c, "mTidelane50Num", std::to_string(adventurePrice));
  fl::pages::setLabel(layer_, c, "mLuckDrawNum", poolPrice());
  fl::pages::setLabel(layer_, c, "mFreeTimes", fl::pages::langString(layer_, "@ExploreCoreFreeTimes", {host::Value(freeTimes)}));
  // The route button closes once the day's tries are used, for example 10 of 10, while automatic
  // exploration runs, or when the last explore type the server reported is 1.
  fl::pages::setEnabled(layer_, c, "mTidelane", usedTimes != totalTimes && !exploreTag && typeId != 1);
  if (exploreTag) {
    fl::pages::setEnabled(layer_, c, "mTidelane50", false);
    fl::pages::setEnabled(layer_, c, "mLuckDraw", false);
    fl::pages::setLabel(layer_, c, "mLuckDrawTen", fl::pages::str(layer_, "@StopExploreText"));
  } else {
    fl::pages::setEnabled(layer_, c, "mLuckDraw", true);
    // The far route is closed after type 1 or 4, and also in the last pool, MAX_POOLID.
    fl::pages::setEnabled(layer_, c, "mTidelane50", typeId != 1 && typeId != 4 && poolId != MAX_POOLID);
    fl::pages::setLabel(layer_, c, "mLuckDrawTen", fl::pages::str(layer_, "@AutoExploreText"));
  }
}

void EnergyCorePage::onExplore(host::PageContainer& c, int type) {
  // A stop always stops: the checks below are for starting and exploring.
  if (type == 3 && exploreTag) return onLuckDrawTen(c);
  // Silver and free core space are checked for all four types, before the popup as well, so
  // automatic exploration cannot be started without them.
  if (!silverCovers(poolPrice())) return msg("@error_-4");
  if (ownedCores() >= energyCoreLimit) return msg("@error_-23");
  if (type == 3) return onLuckDrawTen(c);
  // Gold matters for the two paid types, and only when no free tries are left. With freeTimes at 1
  // a type 1 explore is sent even if gold is below tidelanePrice; type 2 skips this test
  // altogether.
  if (freeTimes <= 0 && (type == 1 || type == 4) && gold() < (type == 1 ? tidelanePrice : adventurePrice))
    return msg("@BUYNotEnoughRMB");
  onSendExplore(type, true);
}

void EnergyCorePage::onSendExplore(int type, bool wait) {
  fl::pages::ask<pb::OPExploreEnergyCore>(layer_, page_->answers(), OP_pb::OPCODE_EXPLORE_ENERGYCORE_RET_S,
                                          OP_pb::OPCODE_EXPLORE_ENERGYCORE_C, wait,
                                          [type](pb::OPExploreEnergyCore& m) { m.set_typeid_(type); });
}

void EnergyCorePage::onExploreInfo(const pb::OPFetchExploreInfoRet& m) {
  poolId = m.poolid();
  freeTimes = m.freetimes();
  typeId = m.typeid_();
  coolDownTime = m.cooldowntime();
  usedTimes = m.usedtimes();
  totalTimes = m.totaltimes();
  isFirstEnter = false;
  layer_.host().timers().createTimeCalcultor(kCountdown, coolDownTime);
  // The time has to be on the board, and isFirstEnter cleared, before the switch below.
  // switchPageType tests both and would otherwise send the request again instead of showing the
  // tab.
  layer_.host().board().setVarible(kLastExploreKey, std::to_string(layer_.host().gamePrecedure().getServerTime()));
  switchPageType(Explore, true);
}

// What an explore spent and found is the player's whichever page stands
// when its answer comes; the page shows it on the visit that explored.
void EnergyCorePage::recordExplore(const pb::OPExploreEnergyCoreRet& m) {
  coolDownTime = m.cooldowntime();
  usedTimes = m.usedtimes();
  totalTimes = m.totaltimes();
  poolId = m.poolid();
  auto& basic = layer_.host().serverData().getUserBasicInfo();
  if (m.has_goldcoins()) basic.set_goldcoins(m.goldcoins());
  // Silver arrives as text. An absent or empty value leaves the player's silver as it is, and text
  // that is no number is logged and ignored.
  if (m.has_silvercoins() && !m.silvercoins().empty()) {
    if (fl::toNumber(m.silvercoins()))
      layer_.host().scriptMath().modifySilverCoins(m.silvercoins());
    else
      layer_.log("EnergyCorePage: silver \"" + m.silvercoins() + "\" is no number; the silver is kept");
  }
  if (m.has_freetimes()) freeTimes = m.freetimes();

  // Gains per tool item, in the order they first appear, against the tools
  // held before this answer.
  exploreGains_.clear();
  auto* drops = layer_.module<fl::DropManager>();
  for (const auto& tool : m.toolinfo()) {
    const host::ToolInfo* held = layer_.host().serverData().getUserToolInfoByItemId(tool.itemid());
    // The count in the answer is taken as the new total, so the gain is the difference: 8 in the
    // answer against 5 held gives 3. It has to be worked out before gotTool below passes the tool
    // on to the player's data. A total that is equal or lower adds no gain.
    const std::int64_t gain = static_cast<std::int64_t>(tool.count()) - (held ? held->count() : 0);
    if (gain > 0) {
      auto g = std::find_if(exploreGains_.begin(), exploreGains_.end(),
                            [&](const auto& e) { return e.first == tool.itemid(); });
      if (g == exploreGains_.end())
        exploreGains_.emplace_back(tool.itemid(), gain);
      else
        g->second += gain;
    }
    if (drops) drops->gotTool(tool);
  }
  typeId = m.typeid_();
  layer_.host().board().setVarible(kLastExploreKey, std::to_string(layer_.host().gamePrecedure().getServerTime()));
}

void EnergyCorePage::onExploreAnswer(const pb::OPExploreEnergyCoreRet&) {
  refreshTitle();
  // The rebuild redraws the explore figures and the got list from what recordExplore stored; the
  // gains are announced afterwards in one message.
  rebuildAllItem();
  if (!exploreGains_.empty()) {
    std::string text;
    for (const auto& [itemId, count] : exploreGains_) {
      const auto info = layer_.host().resources().getResInfoByTypeAndId(kToolItemType, itemId, count);
      if (!text.empty()) text += ",";
      // Entries are joined as name, "x" and count, separated by commas. An item without resource
      // info is shown by its id, so 1001 gained twice reads "1001x2".
      text += (info ? info->name() : std::to_string(itemId)) + "x" + std::to_string(count);
    }
    msg("@GotToolsInExploring", {host::Value(text)});
  }
}

void EnergyCorePage::buildGotList(host::PageContainer&) {
  auto* cores = layer_.module<fl::UserEnergyCoreManager>();
  coreList = cores ? cores->getAllExceptFusionCore() : std::vector<std::int64_t>{};
  // Rounds up to whole rows: 15 cores at 7 per line give (15 + 6) / 7 = 3 rows, the last holding
  // one core. An empty list gives 0 rows.
  const int rows = static_cast<int>((coreList.size() + COUNT_PERLINE_OF_GOTLIST - 1) / COUNT_PERLINE_OF_GOTLIST);
  std::vector<int> ids;
  for (int r = 1; r <= rows; ++r) ids.push_back(r);
  exploreList_.buildTopFirst(
      layer_.host(), ids, kGotRowLayout,
      guard_.wrap(page_->presses().rows(kGotList, [this](const std::string& event, host::PageContainer& cell) {
        if (event == "luaRefreshItemView") drawGotRow(cell);
      })));
  // The newest cores are at the end of the list, so a longer list opens there.
  if (rows >= 2) exploreList_.showBottom();
}

void EnergyCorePage::drawGotRow(host::PageContainer& cell) {
  const host::CCReViSvItemData* row = cell.getItemDate();
  const int r = row ? row->mID : 0;
  for (int i = 1; i <= COUNT_PERLINE_OF_GOTLIST; ++i) {
    const std::string ii = twoDigits(i);
    // Row ids start at 1, so row 2, column 3 maps to index (2 - 1) * 7 + 2 = 9. A cell without
    // item data has r = 0; the r >= 1 test below then discards the wrapped-around index before it
    // is used.
    const std::size_t at = static_cast<std::size_t>((r - 1) * COUNT_PERLINE_OF_GOTLIST + (i - 1));
    const auto view = r >= 1 && at < coreList.size() ? core(coreList[at], false) : std::nullopt;
    // The id is kept on the cell so that a tap opens the core that was drawn there, even if
    // coreList has changed since. An empty slot overwrites the field, which stops a reused cell
    // from opening its earlier core.
    cell.setField("drawnCore" + ii, view ? host::Value(static_cast<double>(view->id)) : host::Value{});
    fl::pages::setVisible(layer_, cell, "mEnergyCore" + ii, view.has_value());
    if (!view) continue;
    addEffectForEnergyCore(layer_, cell, *view, "mCorePicNode" + ii, "mCorePic" + ii, "mCoreInfo" + ii, 0.6f);
    fl::pages::setLabel(layer_, cell, "mCoreText" + ii, view->name);
  }
}

void EnergyCorePage::showGotCore(host::PageContainer& cell, int n) {
  const auto id = fl::toInteger<std::int64_t>(cell.getField("drawnCore" + twoDigits(n)));
  // An empty slot has no id stored, so a tap on it does nothing.
  if (!id) return;
  layer_.host().board().setVarible(kFromPageKey, kName);
  layer_.host().energyCoreServices().showEnergyCorePage(*id, false, false);
}

// --- automatic exploration

void EnergyCorePage::enableExploreButtons() {
  if (!container_) return;
  for (const char* b : kExploreButtons) fl::pages::setEnabled(layer_, *container_, b, true);
}

// One button both starts and stops. A stop clears exploreTag before the sale, so if there is
// nothing to sell onSendSell just returns instead of reporting a full core store.
void EnergyCorePage::onLuckDrawTen(host::PageContainer& c) {
  layer_.host().timers().removeTimeCalcultor(kAutoExplore);
  if (exploreTag) {
    exploreTag = false;
    enableExploreButtons();
    fl::pages::setLabel(layer_, c, "mLuckDrawTen", fl::pages::str(layer_, "@AutoExploreText"));
    onSendSell();
    return;
  }
  // Nothing starts yet: the popup hands the two sale choices to startAuto through its callback,
  // and closing it without that call leaves the state unchanged.
  fl::pages::open<AutoExplorePage>(
      layer_, {guard_.wrap([this](bool sellC, bool sellD) { startAuto(sellC, sellD); })});
}

void EnergyCorePage::startAuto(bool sellC, bool sellD) {
  // The choice comes back from another page, so this page may have been left in the meantime;
  // without a container no cycle is started.
  if (!container_) return;
  isSellC = sellC;
  isSellD = sellD;
  for (const char* b : kExploreButtons) fl::pages::setEnabled(layer_, *container_, b, false);
  fl::pages::setLabel(layer_, *container_, "mLuckDrawTen", fl::pages::str(layer_, "@StopExploreText"));
  exploreTag = true;
  // A timer of 0 lets the first autoCycle pass its time test straight away; later cycles wait
  // preTime.
  layer_.host().timers().createTimeCalcultor(kAutoExplore, 0);
  if (auto* main = layer_.module<fl::Main>()) main->RegisterUpdateHandler(kAutoExplore, guard_.wrap([this] { autoCycle(); }));
}

void EnergyCorePage::stopAuto() {
  // Removing the timer is what halts the cycle. The update handler stays registered until exit,
  // but autoCycle returns at once when the key is missing.
  layer_.host().timers().removeTimeCalcultor(kAutoExplore);
  exploreTag = false;
  enableExploreButtons();
  if (container_) fl::pages::setLabel(layer_, *container_, "mLuckDrawTen", fl::pages::str(layer_, "@AutoExploreText"));
}

void EnergyCorePage::autoCycle() {
  host::TimeCalculator& timers = layer_.host().timers();
  if (!timers.hasKey(kAutoExplore) || timers.getTimeLeft(kAutoExplore) > 0) return;
  // The next wait is set before anything is sent, so at most one action is taken per 2 seconds
  // however often the handler is called.
  timers.createTimeCalcultor(kAutoExplore, preTime);
  if (!silverCovers(poolPrice())) {
    msg("@error_-4");
    // Stopping first clears exploreTag, so the sale that follows cannot add the core limit message
    // to the silver message already shown.
    stopAuto();
    onSendSell();
    return;
  }
  // With room left the cycle explores; at the limit it sells instead, and a later cycle explores
  // again once the sale has freed space. If no core qualifies for sale, onSendSell ends the run.
  if (ownedCores() < energyCoreLimit) return onSendExplore(3, true);
  onSendSell();
}

bool EnergyCorePage::onSendSell() {
  std::vector<std::int64_t> ids;
  host::ServerDateManager& data = layer_.host().serverData();
  for (int i = 0; i < data.getUserEnergyCoreTotalNum(); ++i) {
    const host::EnergyCoreInfo* record = data.getUserEnergyCoreByIndex(i);
    const auto view = record ? core(record->id(), false) : std::nullopt;
    // Quality 3 is matched to the grade C choice and 4 to grade D. With both choices off nothing
    // is collected.
    if (view && ((isSellC && view->quality == 3) || (isSellD && view->quality == 4))) ids.push_back(view->id);
  }
  if (ids.empty()) {
    // An empty sale during a run means the limit is reached and cannot be relieved, so the run
    // ends with a message. After a manual stop or a lack of silver the flag is already false and
    // the method returns quietly.
    if (exploreTag) {
      enableExploreButtons();
      msg("@error_-23");
      stopAuto();
    }
    return false;
  }
  return fl::pages::ask<ec::OPSellCore>(layer_, page_->answers(), OP_pb::OPCODE_SELL_USER_ENERGYCORE_RET_S,
                                        OP_pb::OPCODE_SELL_USER_ENERGYCORE_C, true, [&ids](ec::OPSellCore& m) {
                                          // The message holds 32-bit ids while the page keeps
                                          // 64-bit ones; an id that toInteger cannot convert is
                                          // left out of the sale.
                                          for (std::int64_t id : ids)
                                            if (auto n = fl::toInteger<std::int32_t>(static_cast<double>(id)))
                                              m.add_usercoreid(*n);
                                        });
}

}  // namespace ship
