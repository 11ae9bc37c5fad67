/*
 * Shows three tabs over one scroll list: a ranking, the rewards by rank and a shop that trades
 * score for items. Choosing a tab draws its list if this visit already holds it and otherwise asks
 * the server; the answer stores the list in pageInfo, and rebuild draws whichever tab is showing
 * by then. Rows count from 1, and the row number is what travels between the cells, the count
 * picker and the exchange request. An exchange answer brings a fresh shop list and takes the same
 * path as the first one.
 */
#include "events/voyage/HitBeastShopPage.h"

#include <algorithm>
#include <iterator>

#include "OP_pb.pb.h"
#include "UserRewards_pb.pb.h"
#include "events/ActivityPage.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/AddCountPage.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Packets.h"
#include "host/Host.h"
#include "host/ResourceSummaries.h"

namespace events {

namespace {
namespace pb = HitBeast_pb;
constexpr const char* kList = "mLootSV";
// Indexed by the page type, as is kRowLayouts below; the empty entry 0 is a filler, so the two
// tables have to stay in step with the enum.
constexpr const char* kTabButtons[] = {"", "mTab1", "mTab2", "mTab3"};
constexpr const char* kRowLayouts[] = {"", "NienShopRankContent.ccbi", "NiewShopRewardContent.ccbi", "NienShopMallContent.ccbi"};
// Main types whose icons are drawn small in the shop; the reward tab asks checkRewardScale
// instead.
constexpr int kResTypes[] = {10, 31, 32, 41, 42, 50, 60, 62, 63, 64, 65, 70, 80, 81, 82};
std::string placeImage(int place) { return "mainScene/u_LootNum" + std::to_string(place) + ".png"; }

// A list that has not come and one that came empty both count 0 here; switchPageType tells them
// apart with has_value.
template <class List>
int heldCount(const std::optional<List>& list) {
  return list ? static_cast<int>(list->size()) : 0;
}
}  // namespace

// The same button name serves reward rows and shop rows, so onRewardBtn decides by the tab.
// Tapping a tab forgets the saved scroll position, which belongs to the list being left.
HitBeastShopPage::HitBeastShopPage(fl::FeatureLayer& layer) : layer_(layer) {
  fl::CommonPage::Options o;
  o.ccbiFile = "NienShop.ccbi";
  page_ = fl::CommonPage::create(layer_, kName, std::move(o));
  declareAnswers();
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); });
  const auto tab = [this](PageType type) {
    return [this, type](host::PageContainer& c) {
      savedOffset_.reset();
      switchPageType(c, type);
    };
  };
  page_->presses()
      .on("onRanking", tab(Rank))
      .on("onReward", tab(Reward))
      .on("onMall", tab(Shop))
      .close("onClose", [this] { fl::pages::postChangePage(layer_, "AdventurePage"); })
      .row(kList, "onPicBtn",
           [this](host::PageContainer& cell) {
             // Ranking rows have no item, so rowItem gives null for them and a tap does nothing.
             const auto row = cellRow(cell);
             const auto* item = row ? rowItem(*row) : nullptr;
             if (!item) return;
             if (fl::Common* common = layer_.module<fl::Common>()) common->showResInfo(item->itemtype(), item->itemid());
           })
      .row(kList, "onRewardBtn", [this](host::PageContainer& cell) { onRewardBtn(cell); });
}

// The largest count the picker may offer. With a score of 250 and a price of 60 the score allows
// 4; a remaining stock of 3 lowers that to 3, and a personal limit of 2 to 2. A price of 0 or less
// gives 0, which also avoids the division.
long long HitBeastShopPage::exchangeMaximum(int score, const pb::OPGetShopInfoRet::ShopItem& item) {
  if (item.needpoint() <= 0) return 0;
  long long most = std::max(0, score) / item.needpoint();
  // The has_ tests keep a limit that was not sent from being read as a limit of 0.
  if (item.has_leftcount()) most = std::min<long long>(most, item.leftcount());
  if (item.has_personallimitcount()) most = std::min<long long>(most, item.personallimitcount());
  return std::max(0LL, most);
}

// --- life cycle

void HitBeastShopPage::onEnter(host::PageContainer& c) {
  // Kept for exchange, which is handed a row number and no page container but needs the scroll
  // view.
  shown_ = &c;
  switchPageType(c, Rank);
}

void HitBeastShopPage::onExit(host::PageContainer& c) {
  // The lists go, so the next visit asks for them anew; the tab last shown, the lucky points, the
  // rank and the score stay in pageInfo.
  clearList();
  pageInfo.rankList.reset();
  pageInfo.rewardList.reset();
  pageInfo.shopList.reset();
  savedOffset_.reset();
  // Cleared only if it still points to the container that is leaving, so that one shown since is
  // not lost.
  if (shown_ == &c) shown_ = nullptr;
}

void HitBeastShopPage::switchPageType(host::PageContainer& c, PageType type) {
  clearList();
  fl::pages::setSelected(layer_, c, kTabButtons[type], true);
  // The tab shown before is unselected only when it differs; otherwise tapping the current tab
  // would switch off the button just selected. On a new visit this also clears the tab the last
  // one ended on.
  if (pageInfo.pageType && *pageInfo.pageType != type) fl::pages::setSelected(layer_, c, kTabButtons[*pageInfo.pageType], false);
  pageInfo.pageType = type;
  fl::pages::setVisible(layer_, c, "mNode1", type != Shop);
  fl::pages::setVisible(layer_, c, "mNode2", type == Shop);
  // Tests for presence, not size: a list that came back empty is drawn as empty and not asked for
  // again during the visit.
  const bool held = type == Rank ? pageInfo.rankList.has_value() : type == Reward ? pageInfo.rewardList.has_value()
                                                                                 : pageInfo.shopList.has_value();
  if (held) return rebuild(c);
  requestTab(type);
}

void HitBeastShopPage::requestTab(PageType type) {
  // A tab tapped again before its list sends nothing: its request is
  // answered (after a failure the tap asks again).
  switch (type) {
    case Rank: {
      pb::OPHitBeastRankInfo m;
      m.set_version(1);
      fl::pages::ask(layer_, page_->answers(), OP_pb::OPCODE_HITBEAST_RANKINFO_S, OP_pb::OPCODE_HITBEAST_RANKINFO_C, m,
                     false);
      return;
    }
    case Reward: {
      pb::OPGetRankRewardInfo m;
      m.set_version(1);
      fl::pages::ask(layer_, page_->answers(), OP_pb::OPCODE_HITBEAST_REWARD_INFO_S,
                     OP_pb::OPCODE_HITBEAST_REWARD_INFO_C, m, false);
      return;
    }
    case Shop: {
      pb::OPGetShopInfo m;
      m.set_version(1);
      fl::pages::ask(layer_, page_->answers(), OP_pb::OPCODE_HITBEAST_SHOP_LIST_S, OP_pb::OPCODE_HITBEAST_SHOP_LIST_C, m,
                     false);
      return;
    }
  }
}

// --- answers

void HitBeastShopPage::takePlayer(const pb::PlayerInfo& p) {
  // Writes just the fields; the labels follow at the next rebuild.
  pageInfo.luckyPoint = p.luckypoint();
  pageInfo.rank = p.rank();
}

void HitBeastShopPage::takeScore(const pb::OPGetShopInfoRet& m) {
  // An answer that failed or carries no score leaves the old score standing instead of resetting
  // it to 0.
  if (m.status() != 0 && m.has_score()) pageInfo.score = m.score();
}

// Shared by the shop list answer and the exchange answer. The list is replaced as a whole, so
// limits and button states after an exchange come from the server and are not worked out here.
void HitBeastShopPage::takeShop(host::PageContainer& c, const pb::OPGetShopInfoRet& m) {
  if (m.status() == 0) return layer_.log("error to get data");
  pageInfo.shopList.emplace(m.shopinfo().begin(), m.shopinfo().end());
  rebuild(c);
}

void HitBeastShopPage::declareAnswers() {
  // The lucky points, the place and the score outlive the visit: they are
  // taken from every answer that carries them, whichever page stands. The
  // lists are the visit's.
  page_->answers()
      .on<pb::OPHitBeastRankInfoRet>(OP_pb::OPCODE_HITBEAST_RANKINFO_S,
                                                [this](host::PageContainer& c, const pb::OPHitBeastRankInfoRet& m) {
                                                  if (m.status() == 0) return layer_.log("error to get data");
                                                  pageInfo.rankList.emplace(m.rankplayerlist().begin(),
                                                                            m.rankplayerlist().end());
                                                  // The player may have changed tabs while waiting.
                                                  // rebuild goes by the current tab, so a ranking that
                                                  // arrives late is stored without covering the shop.
                                                  rebuild(c);
                                                })
      .records([this](const pb::OPHitBeastRankInfoRet& m) {
        if (m.status() != 0) takePlayer(m.playerinfo());
      });
  page_->answers()
      .on<pb::OPGetRankRewardInfoRet>(OP_pb::OPCODE_HITBEAST_REWARD_INFO_S,
                                                 [this](host::PageContainer& c, const pb::OPGetRankRewardInfoRet& m) {
                                                   pageInfo.rewardList.emplace(m.rankiteminfo().begin(),
                                                                               m.rankiteminfo().end());
                                                   rebuild(c);
                                                 })
      .records([this](const pb::OPGetRankRewardInfoRet& m) { takePlayer(m.playerinfo()); });
  page_->answers()
      .on<pb::OPGetShopInfoRet>(OP_pb::OPCODE_HITBEAST_SHOP_LIST_S,
                                           [this](host::PageContainer& c, const pb::OPGetShopInfoRet& m) { takeShop(c, m); })
      .records([this](const pb::OPGetShopInfoRet& m) { takeScore(m); });
  // The exchange answer wraps a whole shop answer, so list and score go through the same two
  // methods as above.
  page_->answers()
      .on<pb::OPHitBeastGetShopItemRet>(
          OP_pb::OPCODE_HITBEAST_CHANGEREWARD_S,
          [this](host::PageContainer& c, const pb::OPHitBeastGetShopItemRet& m) { takeShop(c, m.shopinfo()); })
      .records([this](const pb::OPHitBeastGetShopItemRet& m) { takeScore(m.shopinfo()); });
  // Read for nothing: its coming ends the claim it answers.
  page_->answers().on<pb::OPGetRankRewrdRet>(OP_pb::OPCODE_HITBEAST_GETRANKREWARD_S, [](const pb::OPGetRankRewrdRet&) {});
  // A refused claim or exchange has nothing to apply or list.
  page_->answers().onReceiver<UserRewards_pb::OPUserRewardRet>(
      OP_pb::OPCODE_GOT_REWARDS, [this](host::PageContainer& c) { listRewardPush(layer_, c); });
}

// --- the list

void HitBeastShopPage::clearList() { list_.destroy(); }

// Throws the old rows away and draws the current tab from what pageInfo holds. The labels at the
// end are written even when there are no rows, so an empty list still shows the player's points.
void HitBeastShopPage::rebuild(host::PageContainer& c) {
  clearList();
  const PageType type = pageInfo.pageType.value_or(Rank);
  const int count = type == Rank ? heldCount(pageInfo.rankList) : type == Reward ? heldCount(pageInfo.rewardList)
                                                                                : heldCount(pageInfo.shopList);
  if (count > 0 && list_.make(layer_.host(), c, kList)) {
    std::vector<int> ids;
    // Ids run from 1 to count, and the drawing methods subtract 1 to reach the list element: row 1
    // is element 0.
    for (int i = 1; i <= count; ++i) ids.push_back(i);
    // The row handler keeps the type these rows were built with, so each cell is drawn by the
    // method that matches its layout.
    list_.buildTopFirst(layer_.host(), ids, kRowLayouts[type],
                        guard_.wrap(page_->presses().rows(kList, [this, type](const std::string& event, host::PageContainer& cell) {
                          onRow(type, event, cell);
                        })));
    // Set by exchange. Restored once the rows are built, so the list drawn from the answer stands
    // where the player left it and does not jump back to the top.
    if (savedOffset_)
      if (host::ScrollView* sv = c.getVarScrollView(kList)) sv->setContentOffset(*savedOffset_);
  }
  fl::pages::setLabel(layer_, c, "mLuckyValueNum", std::to_string(pageInfo.luckyPoint));
  // Until some answer has brought a rank the label keeps what the layout gives it, rather than
  // showing a made-up place.
  if (pageInfo.rank) fl::pages::setLabel(layer_, c, "mRankNum", std::to_string(*pageInfo.rank));
  fl::pages::setLabel(layer_, c, "mRemainingPoints", std::to_string(pageInfo.score));
}

void HitBeastShopPage::onRow(PageType type, const std::string& event, host::PageContainer& cell) {
  const auto row = cellRow(cell);
  // Button events arrive through the handlers declared in the constructor; this one just draws.
  if (!row || event != "luaRefreshItemView") return;
  if (type == Rank) return drawRankRow(cell, *row);
  if (type == Reward) return drawRewardRow(cell, *row);
  drawShopRow(cell, *row);
}

// Gives null for the ranking tab and for a row outside the held list. The pointer leads into that
// list, so use it at once: the next answer replaces the list and its elements.
const UserRewardInfo_pb::OPRewardInfoRet::RewardInfo* HitBeastShopPage::rowItem(int row) const {
  const PageType type = pageInfo.pageType.value_or(Rank);
  if (type == Reward && row >= 1 && row <= heldCount(pageInfo.rewardList))
    return &(*pageInfo.rewardList)[static_cast<std::size_t>(row - 1)].rewarditem();
  if (type == Shop && row >= 1 && row <= heldCount(pageInfo.shopList))
    return &(*pageInfo.shopList)[static_cast<std::size_t>(row - 1)].rewarditem();
  return nullptr;
}

void HitBeastShopPage::onRewardBtn(host::PageContainer& cell) {
  const auto row = cellRow(cell);
  // This is also the bounds check for exchange, which indexes the shop list without testing the
  // row itself.
  if (!row || !rowItem(*row)) return;
  if (pageInfo.pageType == Shop) return exchange(*row);
  // The claim names no tier: the server gives the one the place earns, so
  // one claim at a time stands for every row.
  pb::OPGetRankRewrd m;
  m.set_version(1);
  fl::pages::askFor(layer_, page_->answers(), "the rank reward", OP_pb::OPCODE_HITBEAST_GETRANKREWARD_S,
                    OP_pb::OPCODE_HITBEAST_GETRANKREWARD_C, m, false);
}

void HitBeastShopPage::drawRankRow(host::PageContainer& cell, int row) {
  if (row < 1 || row > heldCount(pageInfo.rankList)) return;
  const auto& p = (*pageInfo.rankList)[static_cast<std::size_t>(row - 1)];
  // The place comes from the answer, not from the row's position in the list.
  const int place = p.ranknumber();
  // Places up to 3 get a picture, such as u_LootNum3.png for place 3; from 4 on the place is
  // written as text.
  const bool top = place <= 3;
  fl::pages::setVisible(layer_, cell, "mTopThreePic", top);
  fl::pages::setVisible(layer_, cell, "mRanking", !top);
  if (top)
    fl::pages::setSprite(layer_, cell, "mTopThreePic", placeImage(place));
  else
    fl::pages::setLabel(layer_, cell, "mRanking", fl::pages::langString(layer_, "@LPRankOrder", {host::Value(place)}));
  fl::pages::setTTFLabel(layer_, cell, "mPlayName", p.playername());
  fl::pages::setLabel(layer_, cell, "mRankingNum", std::to_string(p.luckypoint()));
}

// Common part of reward and shop rows: icon, frame colour and the mScPic mark. smallForResTypes
// picks the rule for the icon's scale and is true for the shop.
void HitBeastShopPage::drawItem(host::PageContainer& cell, const UserRewardInfo_pb::OPRewardInfoRet::RewardInfo& r,
                                bool smallForResTypes) {
  host::ResManager& res = layer_.host().resources();
  fl::Common* common = layer_.module<fl::Common>();
  // The scale and the mark go by the main type, while the lookups below need the item's own type.
  const int main = res.getResMainType(r.itemtype());
  auto info = res.getResInfoByTypeAndId(r.itemtype(), r.itemid(), r.count());
  host::Sprite* icon = cell.getVarSprite("mPic");
  if (icon) {
    // An item the resources do not know hides the icon, so the cell does not show a picture that
    // is not its own.
    icon->setVisible(info.has_value());
    if (info) icon->setTexture(info->icon());
    bool small = !fl::Common::checkRewardScale(main);
    // Replaces the result above instead of adding to it: in the shop the table alone decides
    // between 0.35 and 0.95.
    if (smallForResTypes) small = std::find(std::begin(kResTypes), std::end(kResTypes), main) != std::end(kResTypes);
    icon->setScale(small ? 0.35f : 0.95f);
  }
  if (common) {
    common->addSeedIcon(host::Value(r.itemtype()), host::Value(r.itemid()), icon);
    common->setFrameQuality(cell.getVarMenuItemImage("mPicBtn"), info ? host::Value(info->quality()) : host::Value());
  }
  fl::pages::setVisible(layer_, cell, "mScPic", main == 32 || main == 63);
}

void HitBeastShopPage::drawRewardRow(host::PageContainer& cell, int row) {
  if (row < 1 || row > heldCount(pageInfo.rewardList)) return;
  const auto& tier = (*pageInfo.rewardList)[static_cast<std::size_t>(row - 1)];
  drawItem(cell, tier.rewarditem(), false);
  // Row 1 shows the picture for first place; later rows show the title the server sent, which can
  // name a range of places.
  const bool first = row == 1;
  fl::pages::setVisible(layer_, cell, "mRankRewardTex", first);
  fl::pages::setVisible(layer_, cell, "mRankReward", !first);
  if (first)
    fl::pages::setSprite(layer_, cell, "mRankRewardTex", placeImage(1));
  else
    fl::pages::setLabel(layer_, cell, "mRankReward", tier.title());
  fl::pages::setLabel(layer_, cell, "mNum", std::to_string(tier.rewarditem().count()));
  // Two separate flags from the server: canget decides whether the button works, isgetrerard just
  // which text it carries.
  fl::pages::setEnabled(layer_, cell, "mRewardBtn", tier.canget());
  fl::pages::setLabel(layer_, cell, "mDraw", fl::pages::str(layer_, tier.isgetrerard() ? "@AlreadyGetReward" : "@lianmenglq"));
}

void HitBeastShopPage::drawShopRow(host::PageContainer& cell, int row) {
  if (row < 1 || row > heldCount(pageInfo.shopList)) return;
  const auto& item = (*pageInfo.shopList)[static_cast<std::size_t>(row - 1)];
  const auto& r = item.rewarditem();
  drawItem(cell, r, true);
  auto info = layer_.host().resources().getResInfoByTypeAndId(r.itemtype(), r.itemid(), r.count());
  // Name and count, as in "name*5"; an unknown item leaves the name empty and shows "*5".
  fl::pages::setLabel(layer_, cell, "mPicName", (info ? info->name() : std::string()) + "*" + std::to_string(r.count()));
  fl::pages::setLabel(layer_, cell, "mPiontsNum", fl::pages::str(layer_, "@ScoreForReward") + std::to_string(item.needpoint()));
  fl::pages::setEnabled(layer_, cell, "mRewardBtn", item.canget());
  // The row shows one limit, the personal one or what the server has left, as isdefinitive says;
  // exchangeMaximum still applies both when both were sent.
  fl::pages::setLabel(layer_, cell, "mExchangedNum",
                      item.isdefinitive()
                          ? fl::pages::langString(layer_, "@PersonalLimitCount2", {host::Value(item.personallimitcount())})
                          : fl::pages::langString(layer_, "@ServerRemainCount", {host::Value(item.leftcount())}));
}

// Opens the count picker for a shop row; the request goes out from the picker's callback, and the
// answer redraws the list through takeShop.
void HitBeastShopPage::exchange(int row) {
  // Saved now because the answer destroys this list and builds a new one.
  if (shown_)
    if (host::ScrollView* sv = shown_->getVarScrollView(kList)) savedOffset_ = sv->getContentOffset();
  // A reference into the held list, used only before the picker returns control; the callback
  // captures the row number instead, as the list may be replaced while the picker is open.
  const auto& item = (*pageInfo.shopList)[static_cast<std::size_t>(row - 1)];
  if (item.needpoint() <= 0) return;
  auto* picker = layer_.module<fl::AddCountPage>();
  if (!picker) return;
  const long long most = exchangeMaximum(pageInfo.score, item);
  // The maximum comes from int values, so a double holds it exactly.
  picker->popup(host::Value(static_cast<double>(most)), guard_.wrap([this, row](double count) {
                  const auto k = fl::toInteger<int>(count);
                  // The list can have shrunk or been dropped on exit since the picker opened, so
                  // the row is checked again; a count that is no integer or is below 1 sends
                  // nothing.
                  if (!k || *k < 1 || row > heldCount(pageInfo.shopList)) return;
                  pb::OPHitBeastGetShopItem m;
                  // The id sent is the row number counted from 1, so it relies on the list keeping
                  // the server's order.
                  m.set_id(row);
                  m.set_count(*k);
                  // The wait is named after the row, so exchanges of different rows carry
                  // different names, unlike the rank claim with its single one.
                  fl::pages::askFor(layer_, page_->answers(), "shop row " + std::to_string(row),
                                    OP_pb::OPCODE_HITBEAST_CHANGEREWARD_S, OP_pb::OPCODE_HITBEAST_CHANGEEWARD_C, m, false);
                }),
                fl::pages::str(layer_, "@PointExchangeTitle"), fl::pages::str(layer_, "@PointExchangeNotice"));
}

}  // namespace events
