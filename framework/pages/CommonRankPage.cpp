/*
 * Runs ranking pages with two tabs, a rank list and a reward list, that share one set of data and
 * one current tab index. create makes a page and hooks its container's events to onFunction, which
 * offers each event to the presses, then to the answers, then to the page's own handlers. The tabs
 * call the list functions of rankDataDelegate. Once the shared rank or reward data is filled,
 * refreshContent writes the header labels and rebuilds the rows, and each cell then draws itself
 * from that data when it gets its refresh event.
 */
#include "framework/pages/CommonRankPage.h"

#include <algorithm>
#include <climits>

#include "framework/pages/PageKit.h"
#include "framework/pages/RowList.h"
#include "framework/runtime/CommonPage.h"
#include "host/ResourceSummaries.h"
#include "host/ServerDateManager.h"

namespace fl {

namespace {

// The common map but for luaLoad and luaExit, which the rank page handles itself.
const std::map<std::string, std::string>& lifeCycleMap() {
  // The map is copied and trimmed once, at the first call; later calls return the same one.
  static const std::map<std::string, std::string> kMap = [] {
    auto m = CommonPage::commonHandlerMap();
    m.erase("luaLoad");
    m.erase("luaExit");
    return m;
  }();
  return kMap;
}

// Crew members, souls and the pet kinds have larger reward icons.
bool largeIcon(int mainType) { return Common::checkRewardScale(mainType); }

constexpr float kRewardIconScale = 0.27f;

// The scroll view both tabs' rows stand in.
constexpr const char* kList = "mLPRankSV";

void show(host::Node* n, bool v) {
  if (n) n->setVisible(v);
}

// The row a cell shows, when it lies within a list of n rows.
std::optional<int> drawnRow(const host::PageContainer& cell, std::size_t n) {
  // The size is capped before the cast, so a huge list cannot turn into a negative count. Rows
  // count from 1, which is why callers subtract 1 to index their list.
  return pages::shownRow(cell, static_cast<int>(std::min<std::size_t>(n, INT_MAX)));
}

}  // namespace

CommonRankPage::CommonRankPage(FeatureLayer& layer) : layer_(layer), common_(layer.required<Common>()) {}

std::shared_ptr<CommonRankPage::RankPage> CommonRankPage::create(const std::string& pageName, Options options) {
  std::shared_ptr<RankPage> page(new RankPage(*this, pageName, std::move(options)));
  pages_[pageName] = page;
  // The newest page becomes the delegate, so tab presses and reward claims go to its functions
  // until another page takes over.
  rankDataDelegate = page;
  // The hook and the event handler hold the page weakly: neither prolongs its life, and a creation
  // or event that comes after its end does nothing.
  std::weak_ptr<RankPage> weak = page;
  layer_.setHook("luaCreat_" + pageName, [this, weak](const host::Args& args) -> host::Value {
    auto p = weak.lock();
    host::PageContainer* c = pages::creationContainer(args);
    if (!p || !c) return {};
    layer_.log("OnCreate__" + p->name());
    c->registerFunctionHandler([weak](const std::string& event, host::PageContainer& container) {
      if (auto alive = weak.lock()) alive->onFunction(event, container);
    });
    return {};
  });
  return page;
}

// Makes a page with ready enter, exit and close handling, so the caller supplies just the packet
// handler and the list functions. getRankList may still be unset when this returns; it is looked
// up at each enter.
std::shared_ptr<CommonRankPage::RankPage> CommonRankPage::createAnswered(const std::string& pageName, Options options,
                                                                         Handler onReceivePacket) {
  std::shared_ptr<RankPage> page = create(pageName, std::move(options));
  std::weak_ptr<RankPage> weak = page;
  page->setHandler("onEnter", [this, weak](RankPage& self, host::PageContainer& c, const std::string&) {
    // Another rank page may have become the delegate since this one was made.
    rankDataDelegate = weak.lock();
    common_.initScrollView(&c, kList, 6);
    self.registerPacket(c);
    // Set before getRankList, so that a refreshContent run from there already fills the ranking
    // tab, whichever tab was open last.
    mCurrentTabIndex = 1;
    if (self.getRankList) self.getRankList(c);
    pages::setCurrentTab(c, "mLPRank", true);
  });
  // This handler takes the place of sharedExit, so it clears the rows itself.
  page->setHandler("onExit", [](RankPage& self, host::PageContainer& c, const std::string&) {
    self.removePacket(c);
    self.clearAllItem(c);
  });
  page->setHandler("onReceivePacket", std::move(onReceivePacket));
  page->presses().close("onClose", [this, weak] {
    if (auto p = weak.lock()) pages::postPopPage(layer_, p->name());
  });
  return page;
}

CommonRankPage::RankPage::RankPage(CommonRankPage& shared, std::string name, Options options)
    : shared_(shared),
      name_(std::move(name)),
      options_(std::move(options)),
      answers_(shared.layer_, name_),
      presses_(shared.layer_, name_) {
  // Only opcodes whose name ends in S are registered for answers: INFO_S would be, INFO_C would
  // not. An empty name is skipped before back() is called on it.
  for (const auto& [opName, opcode] : options_.opcode)
    if (!opName.empty() && opName.back() == 'S') answers_.forPage(opcode);
  handlerMap_ = options_.handlerMap;
  // Written after the caller's map, so for an event in both the common handler name wins.
  for (const auto& [event, handler] : lifeCycleMap()) handlerMap_[event] = handler;
  // The tabs every rank page shares; a reward row's claim and its reward icons.
  presses_.on("onLPRank", [this](host::PageContainer& c) { onLPRank(c); })
      .on("onLPReceiveReward", [this](host::PageContainer& c) { onLPReceiveReward(c); })
      .row(kList, "onLPRankButton1",
           [this](host::PageContainer& cell) {
             // A cell that no longer matches a row of the reward list is ignored. The delegate
             // gets the row number counted from 1, not the reward's id.
             auto index = drawnRow(cell, shared_.adventureRewardInfo.rewardList.size());
             if (!index) return;
             if (auto d = shared_.rankDataDelegate; d && d->getRewardResult) d->getRewardResult(*index);
           })
      .numberedRow(kList, "onFace", 1, 3, [this](host::PageContainer& cell, int j) { onRewardIcon(cell, j); });
  // Every mapped handler starts empty; the delegate replaces them.
  for (const auto& [event, handlerName] : handlerMap_) {
    // Two events may map to one handler name; they then share a single stub.
    if (handlers_.count(handlerName)) continue;
    handlers_[handlerName] = [log = options_.showLog, handlerName = handlerName](RankPage& p, host::PageContainer&,
                                                                                  const std::string&) {
      if (log) p.shared_.layer_.log(p.name_ + " " + handlerName + " called!");
    };
  }
}

// The order matters: an event taken as a press goes no further, and one that answers_.before turns
// down reaches neither the handlers nor answers_.after.
void CommonRankPage::RankPage::onFunction(const std::string& event, host::PageContainer& c) {
  if (presses_.press(event, c)) return;
  if (!answers_.before(event, c)) return;
  route(event, c);
  answers_.after(event, c);
}

void CommonRankPage::RankPage::route(const std::string& event, host::PageContainer& c) {
  if (event == "luaLoad") return sharedLoad(c);
  if (event == "luaExit") {
    // A handler set for onExit replaces the shared exit; it does not run in addition to it.
    auto own = handlers_.find("onExit");
    if (own != handlers_.end() && own->second) {
      Handler h = own->second;
      return h(*this, c, event);
    }
    return sharedExit(c);
  }
  if (auto it = handlerMap_.find(event); it != handlerMap_.end()) {
    auto h = handlers_.find(it->second);
    if (h == handlers_.end() || !h->second) return;
    // The handler runs from a copy, so it may replace its own entry through setHandler without
    // destroying the function being run.
    Handler copy = h->second;
    return copy(*this, c, event);
  }
  shared_.layer_.log("error===>unExpected event Name : " + name_ + "->" + event);
}

void CommonRankPage::RankPage::sharedLoad(host::PageContainer& c) {
  // The layout comes first, as the labels filled below belong to it.
  c.loadCcbiFile(kLayout);
  // The list recipe's fields are kept when the delegate makes the list.
  FeatureLayer& layer = shared_.layer_;
  pages::setLabel(layer, c, "mLPRTitle1", pages::langString(layer, options_.headTitle1));
  pages::setLabel(layer, c, "mLPRTex02", pages::langString(layer, options_.rankTitle2));
}

void CommonRankPage::RankPage::sharedExit(host::PageContainer& c) {
  // The rows are cleared while their scroll view still exists.
  clearAllItem(c);
  shared_.common_.deleteScrollView(&c);
}

void CommonRankPage::RankPage::registerPacket(host::PageContainer& c) const { answers_.enter(c); }

void CommonRankPage::RankPage::removePacket(host::PageContainer& c) const { answers_.exit(c); }

// Switches to the ranking tab. The open tab's button is disabled so that it cannot be pressed
// again, and the other one is enabled. No rows are rebuilt here; that is left to the delegate's
// getRankList and a later refreshContent.
void CommonRankPage::RankPage::onLPRank(host::PageContainer& c) {
  shared_.mCurrentTabIndex = 1;
  if (host::MenuItemImage* b = c.getVarMenuItemImage("mLPRank")) {
    b->setEnabled(false);
    b->selected();
  }
  if (host::MenuItemImage* b = c.getVarMenuItemImage("mReceiveReward")) {
    b->unselected();
    b->setEnabled(true);
  }
  if (auto d = shared_.rankDataDelegate; d && d->getRankList) d->getRankList(c);
}

void CommonRankPage::RankPage::onLPReceiveReward(host::PageContainer& c) {
  // The index changes before the delegate is asked, so a refresh made during the call already
  // reads the reward data.
  shared_.mCurrentTabIndex = 2;
  if (host::MenuItemImage* b = c.getVarMenuItemImage("mLPRank")) {
    b->unselected();
    b->setEnabled(true);
  }
  if (host::MenuItemImage* b = c.getVarMenuItemImage("mReceiveReward")) {
    b->setEnabled(false);
    b->selected();
  }
  if (auto d = shared_.rankDataDelegate; d && d->getRewardList) d->getRewardList(c);
}

void CommonRankPage::RankPage::clearAllItem(host::PageContainer& c) { shared_.common_.clearScrollView(&c); }

void CommonRankPage::RankPage::refreshContent(host::PageContainer& c) {
  FeatureLayer& layer = shared_.layer_;
  const bool ranking = shared_.mCurrentTabIndex == 1;
  const std::int64_t myRank = ranking ? shared_.adventureRankInfo.myRank : shared_.adventureRewardInfo.myRank;
  const double myData = ranking ? shared_.adventureRankInfo.myRankData : shared_.adventureRewardInfo.myRankData;
  const bool empty = ranking ? shared_.adventureRankInfo.rankList.empty() : shared_.adventureRewardInfo.rewardList.empty();
  // An empty list or a rank of 0 shows the no-rank text; rank 12 in a filled list shows 12.
  const std::string rankText =
      empty || myRank == 0 ? pages::str(layer, "@NoRankList") : numberToText(static_cast<double>(myRank));
  pages::setLabel(layer, c, "mLPRankNum1", rankText);
  pages::setLabel(layer, c, "mLPRankNum2", numberToText(myData));
  pages::setLabel(layer, c, "mLPRTitle2",
                  pages::langString(layer, options_.headTitle2,
                                    {host::Value(static_cast<double>(shared_.adventureRankInfo.rankSize))}));
  rebuildAllItem(c);
}

// Clearing first keeps repeated refreshes from piling new rows onto the old ones.
void CommonRankPage::RankPage::rebuildAllItem(host::PageContainer& c) {
  clearAllItem(c);
  buildItem(c);
}

void CommonRankPage::RankPage::buildItem(host::PageContainer& c) {
  // Any index but 2 counts as the ranking tab. The number also picks the cell layout, so tab 2
  // builds from LuckyPrizeRankContent2.ccbi.
  const int tab = shared_.mCurrentTabIndex == 2 ? 2 : 1;
  const std::size_t n =
      tab == 1 ? shared_.adventureRankInfo.rankList.size() : shared_.adventureRewardInfo.rewardList.size();
  if (n == 0) return;
  // A cell keeps drawing the tab it was built for until the list is rebuilt.
  host::PageContainer::EventHandler handler;
  if (tab == 2) {
    // Reward cells pass through presses_.rows so that the claim button and reward icons registered
    // in the constructor get their presses; ranking cells only draw.
    handler = guard_.wrap(presses_.rows(kList, [this](const std::string& event, host::PageContainer& cell) {
      if (event == "luaRefreshItemView") refreshRewardCell(cell);
    }));
  } else {
    handler = guard_.wrap([this](const std::string& event, host::PageContainer& cell) {
      if (event == "luaRefreshItemView") refreshRankCell(cell);
    });
  }
  shared_.common_.buildItems(&c, static_cast<int>(n), "LuckyPrizeRankContent" + std::to_string(tab) + ".ccbi", handler);
}

void CommonRankPage::RankPage::refreshRankCell(host::PageContainer& cell) {
  FeatureLayer& layer = shared_.layer_;
  host::Label* rankLabel = cell.getVarLabelBMFont("mLPRankNum2");
  host::Sprite* rankImage = cell.getVarSprite("mLPRankNum1");
  if (!rankLabel || !rankImage) {
    layer.log("cannot find mLPRankNum2(1)");
    return;
  }
  const auto& list = shared_.adventureRankInfo.rankList;
  // The row is looked up at every refresh, and a cell whose row is no longer in the list keeps
  // what it last showed.
  auto index = drawnRow(cell, list.size());
  if (!index) return;
  const RankRow& row = list[static_cast<std::size_t>(*index - 1)];
  // Ranks 1 to 3 get a picture, so rank 2 uses u_LuckyPrizeTexNum2.png, while rank 4 gets text.
  // Each branch sets both visibilities, so a cell redrawn for another row does not keep the
  // earlier look.
  if (row.rank >= 1 && row.rank <= 3) {
    rankLabel->setVisible(false);
    rankImage->setVisible(true);
    rankImage->setTexture("mainScene/u_LuckyPrizeTexNum" + std::to_string(row.rank) + ".png");
  } else {
    rankImage->setVisible(false);
    rankLabel->setVisible(true);
    pages::setLabel(layer, cell, "mLPRankNum2", pages::langString(layer, "@LPRankOrder", {host::Value(row.rank)}));
  }
  pages::setLabel(layer, cell, "mLPRCTex01", pages::langString(layer, options_.rankItemTitle));
  pages::setTTFLabel(layer, cell, "mPlayerName", row.nick);
  pages::setLabel(layer, cell, "mLuckyPointsNum1", numberToText(row.score));
}

void CommonRankPage::RankPage::refreshRewardCell(host::PageContainer& cell) {
  FeatureLayer& layer = shared_.layer_;
  host::Host& h = layer.host();
  host::Label* titleLabel = cell.getVarLabelBMFont("mLPRankingNum2");
  host::Sprite* firstImage = cell.getVarSprite("mLPRankingNum1");
  if (!titleLabel || !firstImage) {
    layer.log("cannot find mLPRankingNum1(2)");
    return;
  }
  const auto& list = shared_.adventureRewardInfo.rewardList;
  auto index = drawnRow(cell, list.size());
  if (!index) return;
  const RewardRow& row = list[static_cast<std::size_t>(*index - 1)];
  // The choice follows the row's id, not its place in the list: id 1 shows a picture, every other
  // id its title.
  if (row.id == 1) {
    titleLabel->setVisible(false);
    firstImage->setVisible(true);
    firstImage->setTexture("mainScene/u_LuckyPrizeTexNum4.png");
  } else {
    firstImage->setVisible(false);
    titleLabel->setVisible(true);
    pages::setLabel(layer, cell, "mLPRankingNum2", row.title);
  }
  // At most three rewards show.
  for (int j = 1; j <= 3; ++j) {
    const std::string n = std::to_string(j);
    host::Node* slot = cell.getVarNode("mLPRCNode" + n);
    // Slots past the row's rewards are hidden: with two rewards, slot 3 disappears. Used slots are
    // shown again explicitly, since an earlier refresh may have hidden them.
    if (j > static_cast<int>(row.reward.size())) {
      show(slot, false);
      continue;
    }
    show(slot, true);
    const RewardItem& r = row.reward[static_cast<std::size_t>(j - 1)];
    // An item may have no resource info. The icon then keeps its texture, the name is left blank
    // so that a count of 5 reads "*5", and the frame gets a nil quality.
    std::optional<host::ResInfo> info = h.resources().getResInfoByTypeAndId(r.itemType, r.itemId, r.count);
    const int mainType = h.resources().getResMainType(r.itemType);
    if (host::Sprite* icon = cell.getVarSprite("mLPJLItem" + n)) {
      if (info) icon->setTexture(info->icon());
      // Large kinds are drawn at 2.6 x 0.27 = 0.702, the others at 0.27.
      icon->setScale(largeIcon(mainType) ? 2.6f * kRewardIconScale : kRewardIconScale);
    }
    pages::setLabel(layer, cell, "mItemName" + n,
                    (info ? info->name() : std::string()) + "*" + numberToText(static_cast<double>(r.count)));
    shared_.common_.setFrameQuality(cell.getVarMenuItemImage("mFace" + n),
                                    info ? host::Value(info->quality()) : host::Value());
  }
  // The claim button works only while canGet is not 0, and is set on each refresh.
  pages::setEnabled(layer, cell, "mLPRankButton1", row.canGet != 0);
}

void CommonRankPage::RankPage::onRewardIcon(host::PageContainer& cell, int j) {
  const auto& list = shared_.adventureRewardInfo.rewardList;
  auto index = drawnRow(cell, list.size());
  if (!index) return;
  const auto& rewards = list[static_cast<std::size_t>(*index - 1)].reward;
  // Three icons are registered for every row, but a row may hold fewer rewards: with two, a press
  // on icon 3 does nothing.
  if (j <= static_cast<int>(rewards.size())) {
    const RewardItem& r = rewards[static_cast<std::size_t>(j - 1)];
    shared_.common_.showResInfo(r.itemType, r.itemId);
  }
}

}  // namespace fl
