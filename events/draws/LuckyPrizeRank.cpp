/*
 * Shows the draw's ranking and its reward tiers as two tabs that share one scroll view. Opening
 * the page or tapping a tab sends that tab's request; the answer fills rank_ or reward_, and
 * refresh rebuilds the header and rows for whichever tab mCurrentTabIndex names. Each cell then
 * looks up its own entry in the held list when it is asked to draw itself. A claim is sent from a
 * tier's row, and its answer can bring new tiers along with the rewards.
 */
#include "events/draws/LuckyPrizeRank.h"

#include "OP_pb.pb.h"
#include "events/ActivityPage.h"
#include "framework/common/Common.h"
#include "framework/common/DropManager.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/RowList.h"
#include "framework/runtime/Packets.h"
#include "host/ResourceSummaries.h"

namespace events {

namespace {
namespace pb = LuckyDraw_pb;

// Both tabs list their rows in one scroll view; only the tiers' rows have buttons.
constexpr const char* kList = "mLPRankSV";
}  // namespace

LuckyPrizeRank::LuckyPrizeRank(fl::FeatureLayer& layer) : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  declareAnswers();
  presses_.on("onLPRank", [this](host::PageContainer& c) { showTab(c, 1); })
      .on("onLPReceiveReward", [this](host::PageContainer& c) { showTab(c, 2); })
      .close("onClose", [this] { fl::pages::postPopPage(layer_, kName); })
      .row(kList, "onLPRankButton1", [this](host::PageContainer& cell) { claimTier(cell); })
      .numberedRow(kList, "onFace", 1, 3, [this](host::PageContainer& cell, int k) { showTierReward(cell, k); });
  fl::pages::defineCreationHook(layer_, answers_, std::string("OnCreat_") + kName,
                                guard_.wrap(presses_.routed(lifeCycle())));
}

// Any opcode other than the ranking's is sent with the tiers' message, so a further kind of
// request needs a branch of its own.
void LuckyPrizeRank::sendOnPage(int opcode) {
  // Each tap asks again once the last one's answer has come.
  if (opcode == OP_pb::OPCODE_LUCKY_DRAW_GET_RANK_C) {
    pb::OPLuckyRankInfo m;
    m.set_adventureid(kAdventureId);
    fl::pages::ask(layer_, answers_, OP_pb::OPCODE_LUCKY_DRAW_GET_RANKRET_S, opcode, m, true);
    return;
  }
  pb::OPGetRankRewardInfo m;
  m.set_adventureid(kAdventureId);
  fl::pages::ask(layer_, answers_, OP_pb::OPCODE_LUCKY_DRAW_GET_REWARDS_RANK_INFORET_S, opcode, m, true);
}

fl::LifeCycle LuckyPrizeRank::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile("LuckyPrizeRank.ccbi"); })
      .enter([this](host::PageContainer& c) {
        // The scroll view is set up before the ranking is asked for, as refresh fills it when the
        // answer comes.
        if (fl::Common* common = layer_.module<fl::Common>()) common->initScrollView(&c, kList, 6, 6);
        sendOnPage(OP_pb::OPCODE_LUCKY_DRAW_GET_RANK_C);
        // Every visit starts on the ranking, even if the last one ended on the tiers.
        mCurrentTabIndex = 1;
        if (host::MenuItemImage* tab = c.getVarMenuItemImage("mLPRank")) {
          tab->setEnabled(false);
          tab->selected();
        }
      })
      .exit([this](host::PageContainer& c) {
        fl::Common* common = layer_.module<fl::Common>();
        if (common) {
          // The rows are cleared while their scroll view still exists, then the view itself is
          // deleted.
          common->clearScrollView(&c);
          common->deleteScrollView(&c);
        }
      });
}

void LuckyPrizeRank::showTab(host::PageContainer& c, int tab) {
  // Set at once, while the rows wait for the answer. A late answer for the tab just left updates
  // its own data, but refresh still draws the tab now chosen.
  mCurrentTabIndex = tab;
  fl::pages::setCurrentTab(c, "mLPRank", tab == 1);
  fl::pages::setCurrentTab(c, "mReceiveReward", tab == 2);
  sendOnPage(tab == 1 ? OP_pb::OPCODE_LUCKY_DRAW_GET_RANK_C : OP_pb::OPCODE_LUCKY_DRAW_GET_REWARDS_RANK_INFO_C);
}

// --- answers

void LuckyPrizeRank::takeTiers(const pb::OPGetRankRewardInfoRet& m) {
  // Shared by the tiers' answer and by a claim's answer that carries fresh tiers, so both replace
  // the player's standing and the list together.
  reward_.myPoints = m.luckypoint();
  reward_.myRank = m.rank();
  reward_.rewardList.assign(m.rankiteminfo().begin(), m.rankiteminfo().end());
}

// The ranking and tier answers are stored in their screen handlers, as they matter only to a page
// that shows them. A claim also has a record part, because its rewards must not be lost when the
// visit that asked has ended.
void LuckyPrizeRank::declareAnswers() {
  answers_.on<pb::OPLuckyRankInfoRet>(OP_pb::OPCODE_LUCKY_DRAW_GET_RANKRET_S,
                                      [this](host::PageContainer& c, const pb::OPLuckyRankInfoRet& m) {
                                        rank_.myRank = m.rank();
                                        rank_.myPoints = m.luckypoint();
                                        rank_.canGet = m.canget();
                                        rank_.rankList.assign(m.rankitem().begin(), m.rankitem().end());
                                        // From here on the title can name a size; until the first
                                        // ranking answer rankSize stays unset, even if the tiers
                                        // are already shown.
                                        rank_.rankSize = m.ranksize();
                                        refresh(c);
                                      });
  answers_.on<pb::OPGetRankRewardInfoRet>(OP_pb::OPCODE_LUCKY_DRAW_GET_REWARDS_RANK_INFORET_S,
                                          [this](host::PageContainer& c, const pb::OPGetRankRewardInfoRet& m) {
                                            takeTiers(m);
                                            refresh(c);
                                          });
  // A claim's rewards and totals are the player's once its answer comes,
  // whichever visit asked; the list shows on the visit that asked.
  answers_
      .on<pb::OPGetRankRewardRet>(
          OP_pb::OPCODE_LUCKY_DRAW_GET_REWARDS_RANKRET_S,
          [this](host::PageContainer& c, const pb::OPGetRankRewardRet& m) {
            // A refused claim shows its message and stops; the record part leaves on the same
            // test, so no rewards, totals or tiers are taken.
            if (m.has_errorcode())
              return layer_.host().messageBox().Msg_Box(
                  fl::pages::str(layer_, keyWithCode("@LPRewardResultError", m.errorcode())));
            // The record part has already stored the new tiers. Redrawing brings the claim button
            // in line with the tier's new state.
            if (m.has_rankrewardinforet()) refresh(c);
            if (fl::Common* common = layer_.module<fl::Common>())
              common->prepareRewardPage2(fl::Common::rewardItems(m.reward()), "@RewardTitle", "@RewardMsgContent");
            // The list has to be prepared before it is opened, so this call stays last.
            fl::pages::openRewardListNow(layer_);
          })
      .records([this](const pb::OPGetRankRewardRet& m) {
        if (m.has_errorcode()) return;
        if (fl::DropManager* drops = layer_.module<fl::DropManager>()) drops->gotRewards(m);
        // Holds only the coin totals the answer carries, so a missing one is not passed on as 0.
        PlayerTotals totals;
        if (m.has_goldcoins()) totals.gold = m.goldcoins();
        if (m.has_silvercoins()) totals.silver = std::to_string(m.silvercoins());
        applyTotals(layer_, totals);
        if (m.has_rankrewardinforet()) takeTiers(m.rankrewardinforet());
      });
}

// --- redraw

void LuckyPrizeRank::refresh(host::PageContainer& c) {
  // With an empty ranking the first tab shows a text in place of the player's rank; the tiers' tab
  // shows the rank number as it came.
  std::string place;
  long long points = 0;
  if (mCurrentTabIndex == 1) {
    place = rank_.rankList.empty() ? fl::pages::str(layer_, "@NoRankList") : std::to_string(rank_.myRank);
    points = rank_.myPoints;
  } else {
    place = std::to_string(reward_.myRank);
    points = reward_.myPoints;
  }
  fl::pages::setLabelIfAny(layer_, c, "mLPRankNum1", place);
  fl::pages::setLabelIfAny(layer_, c, "mLPRankNum2", std::to_string(points));
  // Before the first ranking answer no rank size is known: the title stays empty rather than name a wrong one.
  fl::pages::setLabel(layer_, c, "mLPRTitle2",
                      rank_.rankSize ? replaceAll(fl::pages::str(layer_, "@LuckyPrizeRankTitle2"), "#v1#", std::to_string(*rank_.rankSize))
                                     : std::string());
  // The header labels above are already set by now, so without this module only the rows stay as
  // they were.
  fl::Common* common = layer_.module<fl::Common>();
  if (!common) return;
  // Both tabs fill the same view, so the former tab's rows must go before new ones are built.
  common->clearScrollView(&c);
  if (mCurrentTabIndex == 1)
    common->buildItems(&c, static_cast<int>(rank_.rankList.size()), "LuckyPrizeRankContent1",
                       guard_.wrap([this](const std::string& event, host::PageContainer& cell) { onRankCell(event, cell); }));
  else
    common->buildItems(&c, static_cast<int>(reward_.rewardList.size()), "LuckyPrizeRankContent2",
                       guard_.wrap(presses_.rows(kList, [this](const std::string& event, host::PageContainer& cell) {
                         onRewardCell(event, cell);
                       })));
}

void LuckyPrizeRank::onRankCell(const std::string& event, host::PageContainer& cell) {
  // Rows report other events through this callback too; only the request to refresh a cell draws
  // anything.
  if (event != "luaRefreshItemView") return;
  host::Label* placeLabel = cell.getVarLabelBMFont("mLPRankNum2");
  host::Sprite* placeImage = cell.getVarSprite("mLPRankNum1");
  if (!placeLabel || !placeImage) return layer_.log("cannot find mLPRankNum2(1)");
  // Finds the entry this cell stands for in the held list; a cell without one is left undrawn.
  const pb::rankItem* row = fl::pages::shownIn(cell, rank_.rankList);
  if (!row) return;
  // Ranks 1 to 3 have pictures: rank 2 loads u_LuckyPrizeTexNum2.png, while rank 4 puts "4" in
  // place of #v1# in the text. Both nodes are switched each time so that they never show together.
  const bool pictured = row->rank() >= 1 && row->rank() <= 3;
  placeLabel->setVisible(!pictured);
  placeImage->setVisible(pictured);
  if (pictured)
    placeImage->setTexture("mainScene/u_LuckyPrizeTexNum" + std::to_string(row->rank()) + ".png");
  else
    fl::pages::setLabel(layer_, cell, "mLPRankNum2",
                        replaceAll(fl::pages::str(layer_, "@LPRankOrder"), "#v1#", std::to_string(row->rank())));
  fl::pages::setTTFLabelIfAny(layer_, cell, "mPlayerName", row->nick());
  fl::pages::setLabel(layer_, cell, "mLuckyPointsNum1", std::to_string(row->luckypoint()));
}

// Sends the tier's id, read from the entry the cell shows. The request's key is made from that id
// and not from the row's position, so claims on different tiers are told apart.
void LuckyPrizeRank::claimTier(host::PageContainer& cell) {
  const pb::RankRewardInfo* tier = fl::pages::shownIn(cell, reward_.rewardList);
  if (!tier) return;
  pb::OPGetRankReward m;
  m.set_id(tier->id());
  fl::pages::askFor(layer_, answers_, fl::pages::rowKey(tier->id()), OP_pb::OPCODE_LUCKY_DRAW_GET_REWARDS_RANKRET_S,
                    OP_pb::OPCODE_LUCKY_DRAW_GET_REWARDS_RANK_C, m, true);
}

// The face number k is 1-based: face 3 on a tier with two rewards does nothing, and face 1 reads
// reward(0).
void LuckyPrizeRank::showTierReward(host::PageContainer& cell, int k) {
  const pb::RankRewardInfo* tier = fl::pages::shownIn(cell, reward_.rewardList);
  fl::Common* common = layer_.module<fl::Common>();
  if (tier && k <= tier->reward_size() && common) common->showResInfo(tier->reward(k - 1).itemtype(), tier->reward(k - 1).itemid());
}

void LuckyPrizeRank::onRewardCell(const std::string& event, host::PageContainer& cell) {
  if (event != "luaRefreshItemView") return;
  const pb::RankRewardInfo* tier = fl::pages::shownIn(cell, reward_.rewardList);
  fl::Common* common = layer_.module<fl::Common>();
  host::Label* caption = cell.getVarLabelBMFont("mLPRankingNum2");
  host::Sprite* captionImage = cell.getVarSprite("mLPRankingNum1");
  if (!caption || !captionImage) return layer_.log("cannot find mLPRankingNum1(2)");
  if (!tier) return;
  // The tier with id 1 gets a picture as its caption and the others their title as text; the id
  // decides this, not the row's place in the list.
  const bool first = tier->id() == 1;
  caption->setVisible(!first);
  captionImage->setVisible(first);
  if (first)
    captionImage->setTexture("mainScene/u_LuckyPrizeTexNum4.png");
  else
    fl::pages::setLabel(layer_, cell, "mLPRankingNum2", tier->title());
  host::ResManager& res = layer_.host().resources();
  // The layout has three reward places. A tier with two rewards hides the third node, and a fourth
  // reward would not be drawn.
  for (int k = 1; k <= 3; ++k) {
    const std::string key = std::to_string(k);
    if (k > tier->reward_size()) {
      fl::pages::setVisible(layer_, cell, "mLPRCNode" + key, false);
      continue;
    }
    // Set explicitly, so a node hidden by an earlier drawing of the cell comes back.
    fl::pages::setVisible(layer_, cell, "mLPRCNode" + key, true);
    const auto& r = tier->reward(k - 1);
    // Empty for an item the resources do not know: the icon then gets an empty texture, the name
    // stays blank before the count, and the frame uses quality 4.
    auto info = res.getResInfoByTypeAndId(r.itemtype(), r.itemid(), r.count());
    const int main = res.getResMainType(r.itemtype());
    if (host::Sprite* icon = cell.getVarSprite("mLPJLItem" + key)) {
      icon->setTexture(info ? info->icon() : std::string());
      icon->setScale(main == 32 || main == 31 ? 0.7f : 0.25f);
      if (common) common->addSeedIcon(host::Value(r.itemtype()), host::Value(r.itemid()), icon);
    }
    std::string name = info ? info->name() : std::string();
    // Too long for the label; the cut keeps whole characters.
    if (main == 32 && r.itemid() == kLongNamedSoul) name = fl::utf8Suffix(name, kLongNameTail);
    // Name and count are joined with a star, so a count of 5 ends the label in "*5". The name has
    // been shortened beforehand, which keeps the count whole.
    fl::pages::setLabel(layer_, cell, "mItemName" + key, name + "*" + std::to_string(r.count()));
    if (common) common->setFrameQuality(cell.getVarMenuItemImage("mFace" + key), host::Value(info ? info->quality() : 4));
  }
  // Only a value of exactly 1 enables the claim button; any other state leaves it disabled.
  fl::pages::setEnabled(layer_, cell, "mLPRankButton1", tier->canget() == 1);
}

}  // namespace events
