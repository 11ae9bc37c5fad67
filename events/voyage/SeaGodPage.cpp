/*
 * Runs the blessing page with its two tabs: personal progress with chests and a grid of
 * sub-systems, and a list of server rewards. A tab is drawn at once from the shared model and
 * again when the model's update message arrives; the model, not this page, stores the answers.
 * Entering sets up the character, bubble, timers and message registration, and leaving takes them
 * down, with container_ set only in between. A scheduled countdown shows the time left, while tick
 * and the animation callbacks drive the character's talk.
 */
#include "events/voyage/SeaGodPage.h"

#include <algorithm>
#include <cmath>

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "base/Numbers.h"
#include "events/ActivityPage.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/RowList.h"
#include "framework/runtime/Packets.h"
#include "host/Action.h"
#include "host/GameMessage.h"
#include "host/ServerDateManager.h"

namespace events {

namespace {
namespace pb = SeaGod_pb;
using Model = SeaGodDataManager;
constexpr const char* kLayout = "LirielBlessPage.ccbi";
constexpr const char* kCellLayout = "LirielBlessPageContent.ccbi";
constexpr const char* kServerCell = "LirielBlessPageContentFS.ccbi";
constexpr const char* kBubbleLayout = "LirielBlessTakeAnim.ccbi";
constexpr const char* kGrid = "mSV";
constexpr const char* kGridRoot = "mSVRootNode";
constexpr const char* kServerList = "mSV2";
constexpr int kPersonal = 1;
constexpr int kServer = 2;
constexpr int kChests = 5;
// Fill of the bar at the start and at each of the five chests. The steps are uneven, so barState
// interpolates within one step and not over the whole bar.
constexpr double kMarks[] = {0, 0.125, 0.335, 0.535, 0.75, 1};

}  // namespace

// --- pure parts

std::optional<double> currentGainRate(const std::vector<std::optional<double>>& rates, int gainLevel) {
  // Levels start at 1 and the list at 0: with rates 5, 8 and 12, level 2 gives 8, while levels 0
  // and 4 give nullopt.
  if (gainLevel < 1 || gainLevel > static_cast<int>(rates.size())) return std::nullopt;
  return rates[static_cast<std::size_t>(gainLevel - 1)];
}

// Level 0 (nothing gained yet) and a rate cell that is no number read as 0.
std::string gainRateText(const std::optional<double>& rate) { return "+" + fl::numberToText(rate.value_or(0)) + "%"; }

// The subPage cell holds the required level itself, except in rows that jump to AdventurePage:
// there it is an activity type whose limitLevel counts, and 0 means no requirement. On nullopt,
// onContentBtn logs and opens nothing.
std::optional<int> requiredLevel(fl::FeatureLayer& layer, const fl::ConfigRow& row) {
  const std::optional<int> sub = fl::toInteger<int>(SeaGodConfigHelper::cell(row, "subPage"));
  if (!sub) return std::nullopt;
  if (SeaGodConfigHelper::cell(row, "jumpPage") != "AdventurePage") return *sub;
  if (*sub == 0) return 0;
  const std::optional<host::AdventureItem> item = layer.host().adventureTable().getAdventureItemByType(*sub);
  if (!item) {
    layer.log("SeaGodPage: the hub's table has no activity of type " + std::to_string(*sub));
    return std::nullopt;
  }
  return item->limitLevel;
}

// Finds the bar's fill and the chest that carries the contribution label. With thresholds 100,
// 200, 300, 400 and 500 and a contribution of 150, L becomes 2, so the label goes to chest 2 and
// the fill is 0.125 + 0.5 * 0.21 = 0.23. A contribution of exactly 100 keeps L at 1 and fills to
// 0.125. The thresholds must ascend, since the last one below the contribution decides L.
SeaGodPage::BarState SeaGodPage::barState(const std::vector<double>& t, double c) {
  const int n = static_cast<int>(std::min<std::size_t>(t.size(), kChests));
  BarState s;
  if (n == 0) return s;
  // L: thresholds T0 = 0 .. Tn strictly below the contribution.
  int L = c > 0 ? 1 : 0;
  for (int k = 1; k <= n; ++k)
    if (t[static_cast<std::size_t>(k - 1)] < c) L = k + 1;
  // Past the last threshold L is n + 1, so the label is held at chest n; with no contribution it
  // stands at the first chest.
  s.labelChest = L == 0 ? 1 : std::min(L, n);
  if (L == 0) return s;
  // With every threshold passed the bar is full even when there are fewer than five chests, where
  // the marks alone would stop short of 1.
  if (L == n + 1) {
    s.fill = 1;
    return s;
  }
  const double from = L == 1 ? 0 : t[static_cast<std::size_t>(L - 2)];
  const double to = t[static_cast<std::size_t>(L - 1)];
  const double span = to - from;
  const double lo = kMarks[L - 1], hi = kMarks[L];
  s.fill = std::clamp(span > 0 ? lo + (c - from) / span * (hi - lo) : hi, 0.0, 1.0);
  return s;
}

// --- grid cell

void SeaGodSystemContent::load(host::PageContainer::EventHandler handler, int tag) {
  // This has to run before refreshContent, which draws nothing without a container. The tag is the
  // cell's place counted from 1, and onContentBtn reads it back to find the sub-system.
  container = layer_.host().createContainer(kCellLayout);
  container->setTag(tag);
  if (handler) container->registerFunctionHandler(std::move(handler));
}

bool SeaGodSystemContent::refreshContent(pb::SubSystem& record) {
  const fl::ConfigRow* row = model_.config.getConfigItemById(record.id());
  if (!row || !container) {
    layer_.log("error: nil in SeaGodSystemContent:refreshContent");
    return false;
  }
  host::PageContainer& c = *container;
  const auto rates = SeaGodConfigHelper::getGainRatesByConfigItem(*row);
  // The capped level is written back into the caller's record, which is why it is taken by
  // non-const reference. With six rates a level of 8 becomes 6; uncapped, the rate lookup below
  // would find nothing and the text would read as 0.
  if (record.gainlevel() > static_cast<int>(rates.size())) record.set_gainlevel(static_cast<int>(rates.size()));
  const std::optional<double> limit = fl::toNumber(SeaGodConfigHelper::cell(*row, "contriLimit"));
  if (host::Node* n = c.getVarLabelBMFont("mEplain2")) n->setColor({0, 255, 0});
  if (host::Node* n = c.getVarLabelBMFont("mEplain4")) {
    // Reaching the limit counts as full, so 300 of 300 turns red. A limit cell that is no number
    // leaves the text green.
    const bool full = limit && record.currentcontri() >= *limit;
    n->setColor(full ? host::Color3B{255, 0, 0} : host::Color3B{0, 255, 0});
  }
  if (host::MenuItemImage* b = c.getVarMenuItemImage("mContentPic")) b->setNormalImage(SeaGodConfigHelper::cell(*row, "icon"));
  std::string gain;
  // Rows that lead to the recharge page show a fixed text in place of a gain rate.
  if (SeaGodConfigHelper::cell(*row, "jumpPage") == "RechargePage") {
    gain = fl::pages::str(layer_, "@CSBattleRank_999");
  } else {
    gain = SeaGodConfigHelper::cell(*row, "gainWay") + gainRateText(currentGainRate(rates, record.gainlevel()));
  }
  fl::pages::setLabel(layer_, c, "mEplain1", fl::pages::str(layer_, "@SeaGodBasicGain"));
  fl::pages::setLabel(layer_, c, "mEplain3", fl::pages::str(layer_, "@Limit"));
  fl::pages::setLabel(layer_, c, "mEplain2", fl::pages::autoReturn(layer_, gain, 9));
  fl::pages::setLabel(layer_, c, "mEplain4",
                      std::to_string(record.currentcontri()) + "/" + SeaGodConfigHelper::cell(*row, "contriLimit"));
  fl::pages::setLabel(layer_, c, "onContentName", SeaGodConfigHelper::cell(*row, "name"));
  return true;
}

// --- page

SeaGodPage::SeaGodPage(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName), model_(layer.required<SeaGodDataManager>()) {
  // The blessing's model reads these answers and posts the update this page draws from.
  model_.declareAnswers(answers_, {OP_pb::OPCODE_SEAGOD_GET_BASE_INFO_RET_S, OP_pb::OPCODE_SEAGOD_GET_SERVER_REWARD_INFO_RET_S,
                                   OP_pb::OPCODE_SEAGOD_GET_ACCUM_REWARD_RET_S, OP_pb::OPCODE_SEAGOD_GET_SERVER_REWARD_RET_S});
  presses_.on("onIndividualBtn", [this](host::PageContainer& c) { onPersonalTab(c); })
      .on("onSeverBtn", [this](host::PageContainer& c) { onServerTab(c); })
      .on("onClick", [this](host::PageContainer& c) { onClick(c); })
      .on("onHelp", [this] { fl::pages::postPushPage(layer_, "SeaGodHelpPage"); })
      .on("onContributionReward", [this] { fl::pages::postPushPage(layer_, "SeaGodRankPopup"); })
      .numbered("onChestBtn", 1, kChests, [this](int k) { onChest(k); })
      // The grid's cells stand in the content of its scroll view.
      .under(kGrid, "onContentBtn", [this](host::PageContainer& cell) { onContentBtn(cell); })
      .row(kServerList, "onRewardBtn",
           [this](host::PageContainer& cell) {
             const auto* reward = serverRewardOf(cell);
             // The cell may match no reward, and container_ is null once the page is left; in both
             // cases nothing is sent.
             if (!reward || !container_) return;
             pb::OPSeaGodGetServerReward m;
             m.set_id(reward->id());
             fl::pages::askFor(layer_, answers_, fl::pages::rowKey(reward->id()),
                               OP_pb::OPCODE_SEAGOD_GET_SERVER_REWARD_RET_S, OP_pb::OPCODE_SEAGOD_GET_SERVER_REWARD_C, m,
                               true);
           })
      .row(kServerList, "onPicBtn1", [this](host::PageContainer& cell) {
        const auto* reward = serverRewardOf(cell);
        if (!reward) return;
        // The press describes the first record only, so an empty list has to be caught before
        // rewards(0) is read.
        if (reward->rewards_size() == 0)
          return layer_.log("SeaGodPage: server reward " + std::to_string(reward->id()) + " has no rewards");
        if (fl::Common* common = layer_.module<fl::Common>())
          common->showResInfo(reward->rewards(0).itemtype(), reward->rewards(0).itemid());
      });
  fl::pages::defineCreationHook(layer_, answers_, "luaCreat_SeaGodPage", guard_.wrap(presses_.routed(lifeCycle())));
  for (const char* popup : {"SeaGodSystemPopup", "SeaGodRankPopup", "SeaGodHelpPage"})
    layer_.host().registerScriptPage(popup);
}

fl::LifeCycle SeaGodPage::lifeCycle() {
  // These events are only logged, by name.
  const auto logEvent = [this](host::PageContainer&, const std::string& event) { layer_.log("SeaGodPage." + event); };
  return fl::LifeCycle()
      .init(logEvent)
      .unload(logEvent)
      .load([this](host::PageContainer& c) {
        // The layout is loaded first because the tab buttons whose pictures are set next belong to
        // it.
        c.loadCcbiFile(kLayout);
        setSeaGodTabPictures(c, "mIndividualBtn", "mSeverBtn");
      })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .execute([this] { tick(); })
      .message([this](host::PageContainer& c) { onReceiveMessage(c); });
}

void SeaGodPage::onEnter(host::PageContainer& c) {
  container_ = &c;
  // The bubble is made anew on each entry and stays hidden until say or onClick shows it.
  bubble_ = layer_.host().createContainer(kBubbleLayout);
  bubble_->registerFunctionHandler(
      guard_.wrap([this](const std::string& event, host::PageContainer& b) { onBubble(event, b); }));
  if (host::Node* take = c.getVarNode("mTakeNode")) {
    take->removeAllChildren();
    take->addChild(bubble_->asNode());
  }
  bubble_->asNode()->setVisible(false);
  // The flag lives in the shared model, so the placeholder is filled once and a later entry does
  // not overwrite received answers with it.
  if (!model_.hasDefaultValue) {
    model_.fillDefaultData();
    model_.hasDefaultValue = true;
  }
  buildCharacter(c);
  if (auto* helper = layer_.module<fl::LuaHelper>()) {
    // A task still running is taken off first, so that one countdown at a time is scheduled.
    if (task_.working) helper->unscheduleTask(task_);
    helper->scheduleTask(task_, guard_.wrap([this] { countdown(); }), 1);
  }
  // Registered ahead of the requests below, so that the page is listening when the update for
  // their answer is posted. onExit removes it again.
  c.registerMessage(host::MSG_SEVERINFO_UPDATE);
  // onExit leaves currentTab alone, so coming back opens the tab shown last; 0 occurs before a tab
  // has been chosen.
  if (currentTab == 0) currentTab = kPersonal;
  // The base info is asked for here and not in onPersonalTab, so switching back to that tab
  // redraws without a new request. onServerTab sends its own.
  if (currentTab == kPersonal) {
    pb::OPGetSeaGodInfo m;
    m.set_version(model_.version);
    fl::pages::ask(layer_, answers_, c, OP_pb::OPCODE_SEAGOD_GET_BASE_INFO_RET_S, OP_pb::OPCODE_SEAGOD_GET_BASE_INFO_C, m, true);
    return onPersonalTab(c);
  }
  onServerTab(c);
}

void SeaGodPage::buildCharacter(host::PageContainer& c) {
  host::Node* spot = c.getVarNode("mSpineNode");
  if (!spot) return;
  spot->removeAllChildren();
  character_ = layer_.host().spines().create("spine/mainScene/LirielBless", "Nivara");
  if (!character_) return layer_.log("SeaGodPage: no character");
  characterBuilt_ = true;
  character_->node()->setScale(0.97f);
  // Both callbacks end in onTrack, whose flag tells a completed loop from a finished track.
  // kNormal and kAngry serve as track numbers as well as values of status.
  character_->setAnimationEndListener(guard_.wrap([this](int track) { onTrack(track, false); }));
  character_->setLoopCompleteListener(guard_.wrap([this](int track) { onTrack(track, true); }));
  spot->addChild(character_->node());
  character_->runAnimation(kNormal, "MilkShake", -1);
  // The timer is first created together with the character, and tick does nothing without it, so a
  // page whose character could not be made does not start talking.
  layer_.host().timers().createTimeCalcultor(kTalkTimer, 4);
  status = kNormal;
}

void SeaGodPage::onExit(host::PageContainer& c) {
  c.removeMessage(host::MSG_SEVERINFO_UPDATE);
  clearGrid(c);
  if (fl::Common* common = layer_.module<fl::Common>()) common->deleteScrollView(&c);
  // Reset along with the list, so that the next drawServer initialises it again.
  serverListReady_ = false;
  if (character_) {
    // Leaving stops the tracks; their ends are no natural ends to act on.
    character_->setAnimationEndListener(nullptr);
    character_->setLoopCompleteListener(nullptr);
    character_->stopAllAnimations();
    character_.reset();
  }
  status = kNone;
  if (host::Node* spot = c.getVarNode("mSpineNode")) spot->removeAllChildren();
  if (host::Node* take = c.getVarNode("mTakeNode")) take->removeAllChildren();
  bubble_.reset();
  startled = false;
  host::TimeCalculator& timers = layer_.host().timers();
  if (timers.hasKey(kTalkTimer)) timers.removeTimeCalcultor(kTalkTimer);
  if (auto* helper = layer_.module<fl::LuaHelper>(); helper && task_.working) helper->unscheduleTask(task_);
  // Null marks the page as left: countdown, onBubble and the reward claim check it before going
  // on.
  container_ = nullptr;
}

void SeaGodPage::onPersonalTab(host::PageContainer& c) {
  fl::pages::setCurrentTab(c, "mIndividualBtn", true);
  fl::pages::setCurrentTab(c, "mSeverBtn", false);
  currentTab = kPersonal;
  fl::pages::setVisible(layer_, c, "mNode1", true);
  fl::pages::setVisible(layer_, c, "mNode2", false);
  // The server list is torn down when its tab is left, as onServerTab clears the grid in turn, so
  // each tab rebuilds its own cells when it is drawn.
  if (serverListReady_) {
    if (fl::Common* common = layer_.module<fl::Common>()) common->deleteScrollView(&c);
    serverListReady_ = false;
  }
  drawPersonal(c);
}

void SeaGodPage::onServerTab(host::PageContainer& c) {
  // tick says nothing while this tab is current, so the talk does not bring the bubble back.
  if (bubble_) bubble_->asNode()->setVisible(false);
  fl::pages::setCurrentTab(c, "mIndividualBtn", false);
  fl::pages::setCurrentTab(c, "mSeverBtn", true);
  currentTab = kServer;
  fl::pages::setVisible(layer_, c, "mNode1", false);
  fl::pages::setVisible(layer_, c, "mNode2", true);
  clearGrid(c);
  pb::OPGetServerRewardInfo m;
  m.set_version(model_.version);
  // A second tap of the tab before the answer redraws it and asks nothing.
  fl::pages::ask(layer_, answers_, OP_pb::OPCODE_SEAGOD_GET_SERVER_REWARD_INFO_RET_S,
                 OP_pb::OPCODE_SEAGOD_GET_SERVER_REWARD_INFO_C, m, true);
  // This draws what the model holds already; onReceiveMessage draws again once the answer is in.
  drawServer(c);
}

void SeaGodPage::drawPersonal(host::PageContainer& c) {
  drawChests(c);
  rebuildGrid(c);
}

void SeaGodPage::drawChests(host::PageContainer& c) {
  const auto& info = model_.seaGodInfo;
  // Without sub-systems there is no blessing level to show.
  fl::pages::setLabel(layer_, c, "mBlessLVNum", info.systems_size() > 0 ? std::to_string(info.systems(0).gainlevel()) : "0");
  // Labels count from 0 and levels from 1, so mChestNumLV0 shows level 1 and mChestNumLV5 level 6.
  for (int k = 0; k <= 5; ++k)
    fl::pages::setLabel(layer_, c, "mChestNumLV" + std::to_string(k),
                        fl::pages::langString(layer_, "@SeaGodLevel", {host::Value(k + 1)}));
  fl::pages::setVisible(layer_, c, "mPrompt", info.dailyreward().stats() == 1);
  const auto& chests = model_.accumRewards;
  // Without chest records the buttons, numbers and bar keep their present look.
  if (chests.empty()) return;
  const int n = static_cast<int>(std::min<std::size_t>(chests.size(), kChests));
  std::vector<double> t;
  for (int k = 0; k < n; ++k) t.push_back(chests[static_cast<std::size_t>(k)].contrineeded());
  const double contribution = info.contriaccum();
  const BarState bar = barState(t, contribution);
  for (int k = 1; k <= kChests; ++k) {
    const std::string ks = std::to_string(k);
    host::MenuItemImage* button = c.getVarMenuItemImage("mChestBtn" + ks);
    // Buttons beyond the records are disabled and their numbers blanked: three records leave
    // chests 4 and 5 that way.
    if (k > n) {
      if (button) button->setEnabled(false);
      fl::pages::setVisible(layer_, c, "mChestNumMid" + ks, false);
      fl::pages::setLabel(layer_, c, "mChestNum" + ks, "");
      continue;
    }
    const auto& chest = chests[static_cast<std::size_t>(k - 1)];
    if (button) {
      // Status 3 disables the button; 1 and 2 stay enabled because onChest claims the one and
      // previews the other. Only 1 and 2 choose a picture, so another status keeps the one already
      // set.
      button->setEnabled(chest.rewardstatus() != 3);
      const std::string base = "mainScene/u_LirielBlessOptionChest0" + ks;
      if (chest.rewardstatus() == 1) button->setNormalImage(base + "b.png");
      if (chest.rewardstatus() == 2) button->setNormalImage(base + ".png");
    }
    fl::pages::setLabel(layer_, c, "mChestNum" + ks, fl::numberToText(t[static_cast<std::size_t>(k - 1)]));
    fl::pages::setLabel(layer_, c, "mChestNumMid" + ks, fl::numberToText(contribution));
    // The contribution is written to each chest that has a record but shown at one, the chest
    // barState picked.
    fl::pages::setVisible(layer_, c, "mChestNumMid" + ks, k == bar.labelChest);
  }
  if (host::Node* exp = c.getVarSprite("mExp")) exp->setScaleX(static_cast<float>(bar.fill));
}

// The grid's cells live in the scroll view's inner node, bound as the shared
// list fields "mSV" and "mSVRootNode" of the page.
void SeaGodPage::clearGrid(host::PageContainer& c) {
  if (fl::Common* common = layer_.module<fl::Common>()) common->deleteCommonScrollview(&c, kGrid);
  cells_.clear();
}

void SeaGodPage::rebuildGrid(host::PageContainer& c) {
  if (host::Node* root = c.getNodeField(kGridRoot)) root->removeAllChildren();
  cells_.clear();
  fl::Common* common = layer_.module<fl::Common>();
  // The scroll view is created only when its root is missing, so a redraw reuses the one it has
  // just emptied.
  if (!c.getNodeField(kGridRoot) && common && !common->createCommonScrollview(&c, kGrid))
    layer_.log("SeaGodPage: the layout has no grid " + std::string(kGrid));
  host::Node* root = c.getNodeField(kGridRoot);
  auto& systems = *model_.seaGodInfo.mutable_systems();
  if (!root || systems.empty()) return;
  const auto handler = guard_.wrap(presses_.rows(kGrid, {}));
  const int n = systems.size();
  const int rows = (n + 1) / 2;
  host::Size size;
  for (int i = 1; i <= n; ++i) {
    auto cell = std::make_unique<SeaGodSystemContent>(layer_, model_);
    cell->load(handler, i);
    // The result is left unused: a cell without a table row still takes its place, so tags and
    // positions keep matching the model's list.
    cell->refreshContent(systems[i - 1]);
    size = cell->container->asNode()->getContentSize();
    const int row = (i + 1) / 2;
    const float x = i % 2 == 1 ? 0 : size.width;
    // Odd cells go left and even ones right, and y grows upward, so earlier rows stand higher.
    // Five systems need (5 + 1) / 2 = 3 rows: cell 1 stands at two cell heights, cell 4 on the
    // right at one, and cell 5 at 0.
    cell->container->asNode()->setPosition({x, size.height * static_cast<float>(rows - row)});
    root->addChild(cell->container->asNode());
    cells_.push_back(std::move(cell));
  }
  const float height = size.height * static_cast<float>(rows);
  root->setContentSize({size.width * 2, height});
  if (host::ScrollView* view = c.getVarScrollView(kGrid)) {
    view->setContentSize({size.width * 2, height});
    // Brings the first row to the top of the view: content 600 high in a view of 400 gets the
    // offset -200.
    view->setContentOffset({0, view->getViewSize().height - height});
  }
}

void SeaGodPage::onContentBtn(host::PageContainer& cell) {
  if (model_.seaGodInfo.stage() == 2) return layer_.host().messageBox().Msg_Box_Lan("@SeaGodEnd");
  const int i = cell.getTag();
  const auto& systems = model_.seaGodInfo.systems();
  // The tag dates from the last drawing while the list is the model's current one, so the place is
  // checked before it is used.
  if (i < 1 || i > systems.size()) return layer_.log("SeaGodPage: no sub-system at " + std::to_string(i));
  const fl::ConfigRow* row = model_.config.getConfigItemById(systems[i - 1].id());
  if (!row) return layer_.log("SeaGodPage: sub-system " + std::to_string(systems[i - 1].id()) + " has no table row");
  const std::optional<int> needed = requiredLevel(layer_, *row);
  if (!needed) return layer_.log("SeaGodPage: sub-system " + std::to_string(systems[i - 1].id()) + " has no opening level");
  // The required level itself is enough: with 30 needed, a player at 29 gets the message and one
  // at 30 goes on.
  if (layer_.host().serverData().getUserBasicInfo().level() < *needed)
    return layer_.host().messageBox().Msg_Box(fl::pages::langString(layer_, "@SeaGodOpenLevel", {host::Value(*needed)}));
  // The place, counted from 1, is on the board before the popup is pushed, so it is there when the
  // popup opens.
  layer_.host().board().setVarible(kSystemTagKey, std::to_string(i));
  fl::pages::postPushPage(layer_, "SeaGodSystemPopup");
}

void SeaGodPage::onChest(int k) {
  if (k < 1 || k > static_cast<int>(model_.accumRewards.size()) || k > kChests)
    return layer_.log("SeaGodPage: no chest " + std::to_string(k));
  const auto& chest = model_.accumRewards[static_cast<std::size_t>(k - 1)];
  // Only status 1 sends a claim. The other chests open a preview, whose contents are prepared
  // before the list is opened.
  if (chest.rewardstatus() == 1) {
    pb::OPSeaGodGetAccumReward m;
    m.set_id(chest.id());
    fl::pages::askFor(layer_, answers_, "chest " + std::to_string(chest.id()), OP_pb::OPCODE_SEAGOD_GET_ACCUM_REWARD_RET_S,
                      OP_pb::OPCODE_SEAGOD_GET_ACCUM_REWARD_C, m, true);
    return;
  }
  if (fl::Common* common = layer_.module<fl::Common>())
    common->prepareRewardPage2(fl::Common::rewardItems(chest.rewards()), "@DeepMereRewardPreview", "@GiftPackPreviewText");
  fl::pages::openRewardList(layer_);
}

void SeaGodPage::drawServer(host::PageContainer& c) {
  fl::Common* common = layer_.module<fl::Common>();
  if (!common) return;
  // The list is initialised once and then kept until the tab or page is left; later calls only
  // replace its cells.
  if (!serverListReady_) {
    common->initScrollView(&c, kServerList, 4);
    serverListReady_ = true;
  }
  const auto& info = model_.serverGoodInfo;
  fl::pages::setLabel(layer_, c, "mASContributionNum", std::to_string(info.servercontri()));
  fl::pages::setLabel(layer_, c, "mServiceText1", fl::pages::langString(layer_, "@SeaGodRatio", {host::Value(info.convertratio())}));
  // Clearing before building keeps repeated draws, such as one after each answer, from piling up
  // rows.
  common->clearScrollView(&c);
  common->buildItems(&c, info.serverrewards_size(), kServerCell,
                     guard_.wrap(presses_.rows(kServerList, [this](const std::string& event, host::PageContainer& cell) {
                       onServerCell(event, cell);
                     })));
}

const pb::ServerRewardItem* SeaGodPage::serverRewardOf(const host::PageContainer& cell) const {
  // The pointer leads into the model's stored answer, so callers look it up afresh for each event
  // and do not keep it.
  return fl::pages::shownIn(cell, model_.serverGoodInfo.serverrewards());
}

void SeaGodPage::onServerCell(const std::string& event, host::PageContainer& cell) {
  if (event != "luaRefreshItemView") return;
  const auto* found = serverRewardOf(cell);
  if (!found) return;
  const auto& info = model_.serverGoodInfo;
  const auto& reward = *found;
  // Name and icon come from the first record alone; without one, or without resource info for it,
  // both are drawn empty.
  const auto* first = reward.rewards_size() > 0 ? &reward.rewards(0) : nullptr;
  std::optional<host::ResInfo> res;
  if (first) res = layer_.host().resources().getResInfoByTypeAndId(first->itemtype(), first->itemid(), first->count());
  fl::pages::setLabel(layer_, cell, "mName", res ? res->name() + " * " + std::to_string(first->count()) : "");
  fl::pages::setLabel(layer_, cell, "mProgressText",
                      fl::pages::langString(layer_, "@SeaGodNeed", {host::Value(reward.contrineeded())}));
  fl::pages::setLabel(layer_, cell, "mProgressNum",
                      std::to_string(info.servercontri()) + "/" + std::to_string(reward.contrineeded()));
  if (host::Node* n = cell.getVarLabelBMFont("mProgressNum"))
    n->setColor(reward.rewardstatus() == 1 ? host::Color3B{0, 255, 0} : host::Color3B{255, 255, 255});
  // A reward without records draws an empty cell; its button still follows the status.
  fl::pages::setSprite(layer_, cell, "mPic1", res ? res->icon() : "");
  const bool claimed = reward.rewardstatus() == 3;
  fl::pages::setVisible(layer_, cell, "mBtnNode", !claimed);
  fl::pages::setVisible(layer_, cell, "mEnd", claimed);
  // Only status 1 can be pressed. A claimed reward has its whole button node hidden above, so its
  // button needs no state.
  if (!claimed) fl::pages::setEnabled(layer_, cell, "mRewardBtn", reward.rewardstatus() == 1);
}

void SeaGodPage::onReceiveMessage(host::PageContainer& c) {
  const host::GameMessage* m = c.getMessage();
  const auto* update = m ? m->getTrueType<host::MsgSeverInfoUpdate>() : nullptr;
  // Messages of another type, or none at all, are ignored.
  if (!update) return;
  switch (update->opcode()) {
    case OP_pb::OPCODE_SEAGOD_GET_BASE_INFO_RET_S:
    case OP_pb::OPCODE_SEAGOD_GET_SERVER_REWARD_INFO_RET_S:
      // The tab now showing decides what is redrawn, whichever of the two answers came in.
      return currentTab == kPersonal ? drawPersonal(c) : drawServer(c);
    case OP_pb::OPCODE_SEAGOD_GET_ACCUM_REWARD_RET_S:
      // A claimed chest changes the chest row only, so the grid is left standing.
      return drawChests(c);
    case OP_pb::OPCODE_SEAGOD_GET_SERVER_REWARD_RET_S:
      return drawServer(c);
    default:
      return;
  }
}

void SeaGodPage::countdown() {
  if (!container_) return;
  const auto [stage, left] = model_.getLeftTimeInfo();
  // Only the end of stage 2 takes the page off the hub and stops this task. When stage 1 runs out
  // the page stays and shows a time of 0 until the model reports another stage.
  if (stage == 2 && left <= 0) {
    removeFromHub(layer_, container_->getTag());
    if (auto* helper = layer_.module<fl::LuaHelper>()) helper->unscheduleTask(task_);
    return;
  }
  fl::Common* common = layer_.module<fl::Common>();
  // A run-out timer reads below 0: that is the end, not a negative time.
  fl::pages::setLabel(layer_, *container_, "mLeftTime", common ? common->secondToDateXXYY(std::max(0.0, left)) : "");
  fl::pages::setLabel(layer_, *container_, "mLeftTimeLabel", fl::pages::str(layer_, stage == 1 ? "@LeftTime" : "@RewardLeftTime"));
}

// --- the character and its bubble

void SeaGodPage::say(const std::string& key) {
  if (!bubble_) return;
  bubble_->asNode()->setVisible(true);
  // The name is remembered because onBubble uses it to tell which of the two timelines has just
  // finished.
  bubbleTimeline_ = "Timeline1";
  bubble_->runAnimation(bubbleTimeline_);
  fl::pages::setLabel(layer_, *bubble_, "mTalk", fl::pages::autoReturn(layer_, fl::pages::str(layer_, key), 9));
}

void SeaGodPage::onClick(host::PageContainer& c) {
  if (!characterBuilt_ || !character_) return;
  if (status == kNone) {
    character_->runAnimation(kNormal, "MilkShake", -1);
    status = kNormal;
    return;
  }
  host::BlackBoard& board = layer_.host().board();
  // The flag must be set before the stop below. The first run makes sure there is a track to stop,
  // and onTrack spends the flag on that forced end; the second run is the one whose natural end
  // brings the idle animation back.
  board.setVarible(kForceKey, "1");
  character_->runAnimation(kAngry, "ShakeTheChest", 1);
  // The stop reports the end of track 2 while the flag is set: a forced end.
  character_->stopAllAnimations();
  character_->runAnimation(kAngry, "ShakeTheChest", 1);
  layer_.host().sound().playEffect("SeaGodTouch.mp3");
  // Keeps tick from replacing the startled line until the track ends naturally.
  startled = true;
  // Cancels a delayed step that onBubble may have queued on this node, which would otherwise start
  // Timeline2 in the middle of the new line.
  c.asNode()->stopAllActions();
  if (bubble_) {
    bubble_->asNode()->setVisible(true);
    bubbleTimeline_ = "Timeline1";
    bubble_->runAnimation(bubbleTimeline_);
    fl::pages::setLabel(layer_, *bubble_, "mTalk", fl::pages::autoReturn(layer_, fl::pages::str(layer_, "@SeaGodTouch"), 9));
  }
  status = kAngry;
}

void SeaGodPage::onTrack(int track, bool loopComplete) {
  host::TimeCalculator& timers = layer_.host().timers();
  if (loopComplete) {
    // Each finished idle loop sets the timer back to 4, so tick speaks only when the timer runs
    // out before the next loop completes.
    if (track == kNormal) timers.createTimeCalcultor(kTalkTimer, 4);
    return;
  }
  if (track != kAngry) return;
  host::BlackBoard& board = layer_.host().board();
  // A forced end uses up the flag and changes nothing else, so the character stays startled while
  // the restarted track plays.
  if (board.getVarible(kForceKey) == "1") {
    board.setVarible(kForceKey, "0");
    return;
  }
  // At a natural end the character calms down: talk is allowed again after a fresh wait of 4, and
  // the idle animation resumes.
  startled = false;
  timers.createTimeCalcultor(kTalkTimer, 4);
  if (character_) character_->runAnimation(kNormal, "MilkShake", -1);
}

void SeaGodPage::tick() {
  if (startled || currentTab != kPersonal) return;
  host::TimeCalculator& timers = layer_.host().timers();
  // A missing timer is checked apart from a run-out one, since the page has none before the
  // character is built.
  if (!timers.hasKey(kTalkTimer) || timers.getTimeLeft(kTalkTimer) > 0) return;
  say("@SeaGodTalk");
  // Restarted at once; otherwise the timer would stay run out and the line would start over on
  // each tick.
  timers.createTimeCalcultor(kTalkTimer, 4);
}

void SeaGodPage::onBubble(const std::string& event, host::PageContainer&) {
  if (event != "luaOnAnimationDone" || bubbleTimeline_ != "Timeline1" || !container_) return;
  // Set before the delay ends, so a further done event does not queue the closing step twice.
  bubbleTimeline_ = "Timeline2";
  container_->asNode()->runAction(host::Action::sequence({host::Action::delay(1), host::Action::callFunc(guard_.wrap([this] {
    // The bubble may have been released during the delay, so it is checked again here.
    if (bubble_) bubble_->runAnimation("Timeline2");
  }))}));
}

}  // namespace events
