#include "modes/maze/LiterMazeAutoSearching.h"

#include <algorithm>

#include "framework/common/Common.h"
#include "framework/pages/PageKit.h"
#include "host/ResourceSummaries.h"
#include "modes/maze/LiteratureSearching.h"

namespace modes {

namespace {

using LS = LiteratureSearching;
using Reward = UserRewardInfo_pb::OPRewardInfoRet::RewardInfo;

constexpr int kFailedReason = ls::OPLiterSearchAutoGameOverRet::FAILED;
constexpr int kCrewType = 31;
constexpr int kSoulType = 32;
constexpr float kCardScale = 0.7f;
constexpr float kItemScale = 0.25f;

// The summary both popups show: the relic, its floor, and power bought.
void drawSummary(fl::FeatureLayer& layer, host::PageContainer& c, const std::string& relic, int floor, int buyTimes,
                 int cost) {
  fl::pages::setLabel(layer, c, "mDungeonsName", relic);
  fl::pages::setLabel(layer, c, "mCurrentFloorText", fl::pages::langString(layer, "@AutoSearchLevel", {host::Value(floor)}));
  fl::pages::setLabel(layer, c, "mCONText",
                      fl::pages::langString(layer, "@AutoBuyPowerStr", {host::Value(buyTimes), host::Value(cost)}));
}

// The animation layout under mAnimation; the one of an earlier showing goes.
std::shared_ptr<host::PageContainer> addAnimation(fl::FeatureLayer& layer, host::PageContainer& c,
                                                   std::shared_ptr<host::PageContainer> old) {
  if (old) old->asNode()->removeFromParent();
  host::Node* holder = c.getVarNode("mAnimation");
  if (!holder) {
    layer.log(c.pageName() + ": no mAnimation");
    return nullptr;
  }
  std::shared_ptr<host::PageContainer> anim = layer.host().createContainer(LiterMazeAutoSearchingPage::kAnimLayout);
  holder->addChild(anim->asNode());
  return anim;
}

// The relic the search runs in, with a line when none is held (nothing is sent then).
std::optional<int> searchedRelic(fl::FeatureLayer& layer, LS& maze, const char* request) {
  auto relic = maze.LiteratureSearchingMapData.heldRelic();
  if (!relic) layer.log(std::string("relic maze: no relic is held; the ") + request + " is not sent");
  return relic;
}

// Asked once until the answer: a second tap meanwhile sends nothing.
void askRewards(fl::FeatureLayer& layer, const fl::Answers& answers, LS& maze) {
  auto relic = searchedRelic(layer, maze, "reward request");
  if (!relic) return;
  ls::OPLiterSearchRewards m;
  m.set_relicid(*relic);
  fl::pages::ask(layer, answers, LS::OPCODE_LITERSEARCH_GET_RELIC_REWARDS_S, LS::OPCODE_LITERSEARCH_GET_RELIC_REWARDS_C,
                 m, true);
}

// The rewards answer, shown by the popup that holds it.
void takeRewards(fl::FeatureLayer& layer, LS& maze, const ls::OPLiterSearchRewardsRet& m) {
  maze.LiteratureSearchingMapData.autoSearchRewardsRet = m;
  fl::pages::postPushPage(layer, LiterMazeAutoSearchingRewardsPage::kName);
}

}  // namespace

// --- progress

LiterMazeAutoSearchingPage::LiterMazeAutoSearchingPage(fl::FeatureLayer& layer)
    : LiterMazePopup(layer, kName, kLayout) {
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .execute([this](host::PageContainer& c) {
        if (fl::Common* common = layer_.module<fl::Common>())
          common->updateTimeWithKeyAndFormatFunc(&c, kTimer, "mResidueTimeText",
                                                 [](double s) { return fl::Common::secondsToHHMMSS(s); });
      });
  declareAnswers();
  page_->presses()
      .on("onStop",
          [this] {
            layer_.log("on stop");
            const auto relic = searchedRelic(layer_, maze(), "stop");
            if (!relic) return;
            ls::OPLiterSearchStopAuto m;
            m.set_relicid(*relic);
            fl::pages::ask(layer_, page_->answers(), LS::OPCODE_LITERSEARCH_STOP_AUTO_S,
                           LS::OPCODE_LITERSEARCH_STOP_AUTO_C, m, true);
          })
      .on("onViewReward1", [this] { askRewards(layer_, page_->answers(), maze()); })
      .close("onClose", [this] { close(); });
}

void LiterMazeAutoSearchingPage::onEnter(host::PageContainer& c) {
  fl::pages::setVisible(layer_, c, "mViewRewardNode1", true);
  fl::pages::setVisible(layer_, c, "mViewRewardNode2", false);
  fl::pages::setLabel(layer_, c, "mEnterText", fl::pages::str(layer_, "@StopAutoSearch"));
  fl::pages::setLabel(layer_, c, "onViewRewardText1", fl::pages::str(layer_, "@ViewAutoRewards"));
  fl::pages::setLabel(layer_, c, "mPrompt", fl::pages::str(layer_, "@StopAutoSearchRes"));
  fl::pages::setVisible(layer_, c, "mPrompt", true);
  refreshAutoSearchData(c);
  anim_ = addAnimation(layer_, c, anim_);
  if (anim_) anim_->runAnimation("Timeline1");
  maze().LiteratureSearchingMapData.inAutoSearchingPage = true;
  if (beginAuto) fl::pages::setEnabled(layer_, c, "mEnter", *beginAuto);
}

void LiterMazeAutoSearchingPage::onExit(host::PageContainer&) {
  if (anim_) anim_->asNode()->removeFromParent();
  anim_.reset();
  maze().LiteratureSearchingMapData.inAutoSearchingPage = false;
}

void LiterMazeAutoSearchingPage::refreshAutoSearchData(host::PageContainer& c) {
  const ls::OPLiterSearchAutoStatusRet& s = maze().LiteratureSearchingMapData.OPLiterSearchAutoStatusRet;
  drawSummary(layer_, c, s.relicname(), s.mazeid(), s.buypowertimes(), s.cost());
  if (s.mazestate() != 1) return;
  // A search past its end shows zero, never a negative time.
  const int left = std::max(0, s.lasttime());
  fl::pages::setLabel(layer_, c, "mResidueTimeText", layer_.host().maths().formatSecondsToTime(left));
  beginAuto = true;
  host::TimeCalculator& timers = layer_.host().timers();
  if (timers.hasKey(kTimer)) timers.removeTimeCalcultor(kTimer);
  timers.createTimeCalcultor(kTimer, left);
}

void LiterMazeAutoSearchingPage::declareAnswers() {
  page_
      ->answers()
      // Whatever the answer says, the search is no longer the player's to stop.
      .onReceiver<ls::OPLiterSearchStopAutoRet>(LS::OPCODE_LITERSEARCH_STOP_AUTO_S,
                                                [this](host::PageContainer& c) {
                                                  fl::pages::setEnabled(layer_, c, "mEnter", false);
                                                  beginAuto = false;
                                                })
      .on<ls::OPLiterSearchRewardsRet>(LS::OPCODE_LITERSEARCH_GET_RELIC_REWARDS_S,
                                       [this](const ls::OPLiterSearchRewardsRet& m) { takeRewards(layer_, maze(), m); })
      .on<ls::OPLiterSearchAutoStatusRet>(LS::OPCODE_LITERSEARCH_GET_AUTO_STATUS_S,
                                          [this](host::PageContainer& c, const ls::OPLiterSearchAutoStatusRet& m) {
                                            maze().LiteratureSearchingMapData.OPLiterSearchAutoStatusRet = m;
                                            if (m.onlyrefreshdata()) refreshAutoSearchData(c);
                                          })
      .on<ls::OPLiterSearchAutoGameOverRet>(LS::OPCODE_LITERSEARCH_AUTO_RESULT_GAMEOVER_S,
                                            [this](const ls::OPLiterSearchAutoGameOverRet& m) {
                                              maze().LiteratureSearchingMapData.autoGameOverRet = m;
                                              maze().pushOnce(LiterMazeAutoSearchingResultPage::kName);
                                              close();
                                            });
}

// --- result

LiterMazeAutoSearchingResultPage::LiterMazeAutoSearchingResultPage(fl::FeatureLayer& layer)
    : LiterMazePopup(layer, kName, kLayout) {
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); });
  page_->answers()
      .on<ls::OPLiterSearchRewardsRet>(LS::OPCODE_LITERSEARCH_GET_RELIC_REWARDS_S,
                                       [this](const ls::OPLiterSearchRewardsRet& m) { takeRewards(layer_, maze(), m); })
      // Its closing answer carries nothing the popup uses.
      .onReceiver<ls::OPLiterSearchAutoResultCloseRet>(LS::OPCODE_LITERSEARCH_AUTO_RESULT_CLOSE_S,
                                                       [](host::PageContainer&) {});
  page_->presses()
      .on("onViewReward2",
          [this] {
            layer_.log("onViewReward2");
            askRewards(layer_, page_->answers(), maze());
          })
      .close("onClose", [this] { onClose(); });
}

std::string LiterMazeAutoSearchingResultPage::reasonText(const ls::OPLiterSearchAutoGameOverRet& over) {
  const std::string key = "@AutoSearchOverReason_" + std::to_string(over.reason());
  if (over.reason() != kFailedReason) return fl::pages::str(layer_, key);
  // The boss it stopped at is the one after those beaten.
  const std::int64_t boss = static_cast<std::int64_t>(over.defeatedbosses()) + 1;
  return fl::pages::langString(layer_, key, {host::Value(over.mazeid()), host::Value(static_cast<double>(boss))});
}

void LiterMazeAutoSearchingResultPage::onEnter(host::PageContainer& c) {
  const ls::OPLiterSearchAutoGameOverRet& over = maze().LiteratureSearchingMapData.autoGameOverRet;
  fl::pages::setVisible(layer_, c, "mViewRewardNode1", false);
  fl::pages::setVisible(layer_, c, "mPrompt", false);
  fl::pages::setVisible(layer_, c, "mViewRewardNode2", true);
  fl::pages::setLabel(layer_, c, "mViewRewardText2", fl::pages::str(layer_, "@ViewAutoRewards"));
  drawSummary(layer_, c, over.relicname(), over.mazeid(), over.buypowertimes(), over.cost());
  fl::pages::setLabel(layer_, c, "mResidueTime", fl::pages::str(layer_, "@AutoSearchOverReason"));
  fl::pages::setLabel(layer_, c, "mResidueTimeText", reasonText(over));
  anim_ = addAnimation(layer_, c, anim_);
}

void LiterMazeAutoSearchingResultPage::onExit(host::PageContainer&) {
  if (anim_) anim_->asNode()->removeFromParent();
  anim_.reset();
}

void LiterMazeAutoSearchingResultPage::onClose() {
  close();
  const auto relic = searchedRelic(layer_, maze(), "result close");
  if (!relic) return;
  ls::OPLiterSearchAutoResultClose m;
  m.set_relicid(*relic);
  fl::pages::ask(layer_, page_->answers(), LS::OPCODE_LITERSEARCH_AUTO_RESULT_CLOSE_S,
                 LS::OPCODE_LITERSEARCH_AUTO_RESULT_CLOSE_C, m, false);
}

// --- rewards

LiterMazeAutoSearchingRewardsPage::LiterMazeAutoSearchingRewardsPage(fl::FeatureLayer& layer)
    : LiterMazePopup(layer, kName, kLayout) {
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) {
        fl::pages::setLabel(layer_, c, "mReward", fl::pages::str(layer_, "@GotReward"));
        buildItem(c);
      })
      .exit([this](host::PageContainer& c) { clearItems(c); })
      .execute([this](host::PageContainer& c) {
        bool& refresh = maze().LiteratureSearchingMapData.refreshAutoRewardData;
        if (!refresh) return;
        refresh = false;
        buildItem(c);
      });
  page_->presses().close("onYes", [this] { close(); }).close("onClose", [this] { close(); });
}

std::vector<std::vector<LiterMazeAutoSearchingRewardsPage::Placed>> LiterMazeAutoSearchingRewardsPage::layoutRows(
    const ls::OPLiterSearchRewardsRet& rewards) {
  std::vector<std::vector<Placed>> rows;
  fl::Common* common = layer_.module<fl::Common>();
  const auto addGroup = [&](const google::protobuf::RepeatedPtrField<Reward>& list, const std::string& title) {
    std::vector<Reward> items(list.begin(), list.end());
    if (common) common->ReverseSortQuality(items);
    std::size_t i = 0;
    if (items.size() % 2 == 1) rows.push_back({Placed{false, "", items[i++], 0}});
    for (; i + 1 < items.size(); i += 2) rows.push_back({Placed{false, "", items[i], 1}, Placed{false, "", items[i + 1], 0}});
    rows.push_back({Placed{true, title, {}, 0}});
  };
  if (rewards.finalrewards_size() > 0) addGroup(rewards.finalrewards(), fl::pages::str(layer_, "@AutoSearchSucessReward"));
  for (int g = rewards.literrewards_size() - 1; g >= 0; --g) {
    const auto& floor = rewards.literrewards(g);
    addGroup(floor.reward(), fl::pages::langString(layer_, "@AutoSearchLevel", {host::Value(floor.mazeid())}));
  }
  return rows;
}

void LiterMazeAutoSearchingRewardsPage::clearItems(host::PageContainer& c) {
  if (host::ScrollView* view = c.getVarScrollView("mSV"))
    if (host::Node* inner = view->getContainer()) inner->removeAllChildren();
}

void LiterMazeAutoSearchingRewardsPage::buildItem(host::PageContainer& c) {
  clearItems(c);
  host::ScrollView* view = c.getVarScrollView("mSV");
  host::Node* inner = view ? view->getContainer() : nullptr;
  if (!inner) return layer_.log("LiterMazeAutoSearchingRewardsPage: no mSV");
  float y = 0, cellWidth = 0;
  for (const std::vector<Placed>& row : layoutRows(maze().LiteratureSearchingMapData.autoSearchRewardsRet)) {
    float height = 0;
    for (const Placed& p : row) {
      std::shared_ptr<host::PageContainer> cell = layer_.host().createContainer(p.header ? kHeaderCell : kRewardCell);
      if (p.header)
        fl::pages::setLabel(layer_, *cell, "mFloor", p.text);
      else
        fillReward(*cell, p.reward);
      std::shared_ptr<host::Node> node = cell->asNode();
      const host::Size size = node->getContentSize();
      if (!p.header) cellWidth = std::max(cellWidth, size.width);
      node->setPosition({p.column * size.width, y});
      height = std::max(height, size.height);
      inner->addChild(node);
    }
    y += height;
  }
  view->setContentSize({2 * cellWidth, y});
  fl::pages::scrollToTop(*view);
}

void LiterMazeAutoSearchingRewardsPage::fillReward(host::PageContainer& cell, const Reward& reward) {
  const auto res = layer_.host().resources().getResInfoByTypeAndId(reward.itemtype(), reward.itemid(), reward.count());
  if (!res)
    return layer_.log("LiterMazeAutoSearchingRewardsPage: no item " + std::to_string(reward.itemtype()) + ":" +
                      std::to_string(reward.itemid()));
  const int mainType = layer_.host().resources().getResMainType(reward.itemtype());
  if (host::Sprite* icon = cell.getVarSprite("mGoodsPic")) {
    icon->setTexture(res->icon());
    icon->setScale(mainType == kCrewType || mainType == kSoulType ? kCardScale : kItemScale);
  }
  fl::pages::setLabel(layer_, cell, "mName", res->name());
  fl::pages::setLabel(layer_, cell, "mNum", std::to_string(reward.count()));
}

}  // namespace modes
