/*
 * Runs a points shop whose name, captions and options come from a Config. Entering the page makes
 * the scroll list and sends the list request; takeList stores the items and points and has refresh
 * rebuild the rows, and a press on a row finds its item again through the same list. Items and
 * points can be stored while the page is closed, because refresh draws only between enter and
 * exit, when page_ is set. The error texts of the shop are looked up here too.
 */
#include "competitions/cross-server/CSTeamBattlePointsShop.h"

#include "competitions/cross-server/BattleOfThePeakErrorManager.h"
#include "framework/common/Common.h"
#include "framework/pages/PageKit.h"
#include "host/ResourceSummaries.h"

namespace competitions {

namespace {
constexpr const char* kList = "mSlotsScrollView";
}  // namespace

// The key carries the negated code: -12 looks up "@BattlePeakError12". Widening to long long first
// keeps the negation from overflowing for the smallest int.
std::string BattleOfThePeakErrorManager::getErrorString(fl::FeatureLayer& layer, int errorCode) {
  if (errorCode == 0) return "no error";
  return fl::pages::str(layer, "@BattlePeakError" + std::to_string(-static_cast<long long>(errorCode)));
}

// presses_ reads config_.name, and members are initialised in the order the class declares them,
// so config_ has to stay declared before presses_.
PointsShopPage::PointsShopPage(fl::FeatureLayer& layer, Config config)
    : layer_(layer), answers_(layer, config.name), config_(std::move(config)), presses_(layer, config_.name) {
  presses_.close("onClose", [this] { close(); })
      .row(kList, "onFrame",
           [this](host::PageContainer& cell) {
             if (const Item* item = fl::pages::shownIn(cell, items))
               if (fl::Common* common = layer_.module<fl::Common>())
                 common->showResInfo(item->reward.itemtype(), item->reward.itemid());
           })
      .row(kList, "onRecieve", [this](host::PageContainer& cell) {
        if (const Item* item = fl::pages::shownIn(cell, items)) {
          const Item chosen = *item;  // the answer may replace the list under the pointer
          onRecieve(chosen);
        }
      });
  fl::pages::defineCreationHook(
      layer_, answers_, std::string("OnCreate__") + config_.name,
      guard_.wrap(presses_.routed(lifeCycle())));
}

// A negative count means no limit, so -1 gives the "@NoLimit" text; 0 is a real count and is shown
// as such.
std::string PointsShopPage::limitText(fl::FeatureLayer& layer, int count, const char* key) {
  if (count < 0) return fl::pages::str(layer, "@NoLimit");
  return fl::pages::langString(layer, key, {host::Value(count)});
}

fl::LifeCycle PointsShopPage::lifeCycle() {
  return fl::LifeCycle()
      .load([this](host::PageContainer& c) {
        c.loadCcbiFile(kLayout);
        fl::pages::setLabel(layer_, c, "mSSTex1", fl::pages::str(layer_, config_.pointsCaption));
      })
      .enter([this](host::PageContainer& c) {
        page_ = &c;
        // A layout without the scroll view is only logged; the request still goes out and the
        // score label can still be drawn.
        if (!list_.make(layer_.host(), c, kList)) layer_.log(std::string(config_.name) + ": no mSlotsScrollView");
        // The message tells when a page above is popped; closing GoodsShowListPage redraws the
        // shop. The exit step takes the registration back.
        c.registerMessage(host::MSG_MAINFRAME_POPPAGE);
        sendListRequest();
      })
      .exit([this](host::PageContainer& c) {
        c.removeMessage(host::MSG_MAINFRAME_POPPAGE);
        list_.destroy();
        page_ = nullptr;
      })
      .message([this](host::PageContainer& c) {
        if (fl::pages::poppedPage(c) == "GoodsShowListPage") refresh();
      });
}

void PointsShopPage::close() const { fl::pages::postPopPage(layer_, config_.name); }

void PointsShopPage::takeList(std::vector<Item> list, std::optional<int> newPoints) {
  items = std::move(list);
  // Without new points the old total stays, so a caller that only has a list need not know the
  // score.
  if (newPoints) points = *newPoints;
  refresh();
}

void PointsShopPage::refresh() {
  if (!page_) return;
  fl::pages::setLabel(layer_, *page_, "mScore", std::to_string(points));
  list_.clear();
  std::vector<int> places;
  // Places count from 1, so three items give 1, 2, 3. An empty list skips the build and leaves the
  // view cleared.
  for (int i = 1; i <= static_cast<int>(items.size()); ++i) places.push_back(i);
  if (!places.empty())
    list_.buildTopFirst(layer_.host(), places, kCell,
                        guard_.wrap(presses_.rows(kList, [this](const std::string& e, host::PageContainer& cell) {
                          onCell(e, cell);
                        })));
  host::ScrollView* view = page_->getVarScrollView(kList);
  if (!view) return;
  // The first refresh adopts the offset the fresh list has; later ones go back to the remembered
  // offset, since a rebuild would otherwise lose the player's place.
  if (!rememberedPosition) rememberedPosition = view->getContentOffset();
  view->setContentOffset(*rememberedPosition);
}

// To keep the player's place, call this before the refresh that rebuilds the rows; refresh
// restores whatever offset was stored last.
void PointsShopPage::rememberPosition() {
  if (!page_) return;
  if (host::ScrollView* view = page_->getVarScrollView(kList)) rememberedPosition = view->getContentOffset();
}

void PointsShopPage::showRewardList(const google::protobuf::RepeatedPtrField<UserRewardInfo_pb::OPRewardInfoRet::RewardInfo>& reward) {
  fl::Common* common = layer_.module<fl::Common>();
  if (!common) return;
  // The popup's content has to be prepared before openRewardList opens it.
  common->prepareRewardPage2(fl::Common::rewardItems(reward), std::string("@RewardTitle"), std::string("@RewardMsgContent"));
  fl::pages::openRewardList(layer_);
}

void PointsShopPage::showError(int code) {
  layer_.host().messageBox().Msg_Box(BattleOfThePeakErrorManager::getErrorString(layer_, code));
}

void PointsShopPage::onCell(const std::string& event, host::PageContainer& cell) {
  if (event != "luaRefreshItemView") return;
  // A row past the end of a shorter list draws nothing and ignores presses.
  if (const Item* item = fl::pages::shownIn(cell, items)) drawCell(cell, *item);
}

void PointsShopPage::drawCell(host::PageContainer& cell, const Item& item) {
  host::ResManager& res = layer_.host().resources();
  // An item the resource tables do not know has no info: its name is drawn blank, the frame gets
  // an empty quality and the picture is left as it is.
  const auto info = res.getResInfoByTypeAndId(item.reward.itemtype(), item.reward.itemid(), item.reward.count());
  const int mainType = res.getResMainType(item.reward.itemtype());
  if (info) fl::pages::setSprite(layer_, cell, "mHeadPic", info->icon());
  // Main types 31 and 32 are drawn at full size, all others at 0.32.
  if (host::Sprite* head = cell.getVarSprite("mHeadPic")) head->setScale(mainType == 31 || mainType == 32 ? 1.0f : 0.32f);
  if (fl::Common* common = layer_.module<fl::Common>())
    if (host::MenuItemImage* frame = cell.getVarMenuItemImage("mFrame"))
      common->setFrameQuality(frame, info ? host::Value(info->quality()) : host::Value());
  fl::pages::setEnabled(layer_, cell, "mRecieve", item.canGet);
  fl::pages::setVisible(layer_, cell, "mCorner", item.isDefinitive);
  fl::pages::setLabel(layer_, cell, "mRewardName", info ? info->name() : "");
  fl::pages::setLabel(layer_, cell, "mScoreNeed", std::to_string(item.needPoint));
  fl::pages::setLabel(layer_, cell, "mNumber", std::to_string(item.reward.count()));
  fl::pages::setLabel(layer_, cell, "mSSCTex1", fl::pages::str(layer_, config_.costCaption));
  // A server stock count, when present, takes the place of the item's description.
  fl::pages::setLabel(layer_, cell, "mRewardDes",
                      item.serverLeftCount ? limitText(layer_, *item.serverLeftCount, "@ServerRemainCount") : item.itemDesc);
  // Three cases: a player count gives its limit text, no count gives "@NoLimit" if the config asks
  // for it, and otherwise the line is blank.
  std::string playerLine;
  if (item.playerLeftCount) playerLine = limitText(layer_, *item.playerLeftCount, "@PersonalLimitCount");
  else if (config_.unlimitedWithoutPlayerCount) playerLine = fl::pages::str(layer_, "@NoLimit");
  // A reused cell must not keep another item's line.
  fl::pages::setLabel(layer_, cell, "mSlotsItemNum1", playerLine);
  if (config_.winnerOnlyMarker) {
    const bool winnerOnly = item.winLoseType && *item.winLoseType == 1;
    if (winnerOnly) fl::pages::setLabel(layer_, cell, "mSlotsItemText", fl::pages::str(layer_, "@CSTBViewOnlyWiner"));
    // Set both ways, because a reused cell may still show the marker of another item. With the
    // option off, the label is not touched.
    fl::pages::setVisible(layer_, cell, "mSlotsItemText", winnerOnly);
  }
}

}  // namespace competitions
