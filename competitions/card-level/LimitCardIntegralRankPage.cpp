/*
 * Asks for the points ranking on entry, keeps the rows and the player's own standing, and draws
 * one cell per row in rank order; a press on a row asks for that player's line-up. Control runs
 * from onEnter to dealPointsRankInfo, then rebuildAllItemViews, then onRefreshItemView for a cell.
 * Cells and presses reach their data through the one-based row id from rowOf, so playerRankInfo
 * must not be reordered or replaced without a rebuild. Leaving the page drops all that was held.
 */
#include "competitions/card-level/LimitCardIntegralRankPage.h"

#include <algorithm>

#include "OP_pb.pb.h"
#include "competitions/card-level/LimitCardTools.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"

namespace competitions {

namespace {

namespace pb = LimitCardLevelCsBattle_pb;

using fl::pages::numbered;

// Shared by list_.make, the row press and the cell events, which must all name the same scroll
// view.
constexpr const char* kList = "mRewardSV";

}  // namespace

LimitCardIntegralRankPage::LimitCardIntegralRankPage(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  answers_.on<pb::OPPointsRankInfoRet>(OP_pb::OPCODE_LCL_POINT_RANK_INFO_S,
                                       [this](const pb::OPPointsRankInfoRet& m) { dealPointsRankInfo(m); });
  // Only the views this page asked for are its to answer.
  answers_.on<pb::OPSeeBattleArrayInfoRet>(
      OP_pb::OPCODE_LCL_SEE_BATTLE_ARRAY_INFO_S,
      [this](host::PageContainer&, const pb::OPSeeBattleArrayInfoRet& m, const pb::OPSeeBattleArrayInfo* asked) {
        if (asked && !m.isrequiredsucc()) layer_.host().messageBox().Msg_Box_Lan("@LimitCardViewTeamFailed");
      });
  presses_.close("onBack", [this] { fl::pages::postPopPage(layer_, kName); })
      .row(kList, "onFunciton", [this](host::PageContainer& cell) {
        // rowOf does the range check here, so onFunciton can index the rows without one of its
        // own.
        if (std::optional<int> id = rowOf(cell)) onFunciton(*id);
      });
  fl::pages::defineCreationHook(
      layer_, answers_, "OnCreate__LimitCardIntegralRankPage",
      guard_.wrap(presses_.routed(lifeCycle())));
}

// Cuts the text at each "#" and leaves 0 wherever no usable id is found, so the result has three
// values whatever comes in. "12##34" gives 12, 0, 34 and "12" gives 12, 0, 0; a fourth part is not
// read.
std::vector<int> LimitCardIntegralRankPage::headIds(const std::string& firstThreeIcon) {
  std::vector<int> ids(3, 0);
  std::size_t start = 0;
  // start may equal the size, as after "12#", where substr yields an empty part. Beyond the size
  // substr would throw, so the loop ends there.
  for (int i = 0; i < 3 && start <= firstThreeIcon.size(); ++i) {
    // Without a further "#" find returns npos; min turns that into the end of the text, which also
    // keeps end + 1 from wrapping round to 0.
    const std::size_t end = std::min(firstThreeIcon.find('#', start), firstThreeIcon.size());
    // A negative number becomes 0 as well, since onRefreshItemView takes 0 alone as the sign of no
    // head.
    ids[static_cast<std::size_t>(i)] =
        std::max(0, fl::toInteger<int>(firstThreeIcon.substr(start, end - start)).value_or(0));
    start = end + 1;
  }
  return ids;
}

fl::LifeCycle LimitCardIntegralRankPage::lifeCycle() {
  return fl::LifeCycle()
      .load([this](host::PageContainer& c) {
        c.loadCcbiFile(kLayout);
        if (!list_.make(layer_.host(), c, kList, 10, 10)) layer_.log("LimitCardIntegralRankPage: no mRewardSV");
      })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); });
}

// Rank 0 means unranked and shows the no-title text instead of a number. It serves both the
// player's own rank and the rows; without the tools module an unranked label is empty.
std::string LimitCardIntegralRankPage::rankText(int rank) {
  if (rank != 0) return std::to_string(rank);
  LimitCardTools* tools = layer_.module<LimitCardTools>();
  return tools ? tools->titleText(LimitCardTools::kNoTitle) : "";
}

void LimitCardIntegralRankPage::onEnter(host::PageContainer& c) {
  page_ = &c;
  // Paired with the exit call in onExit, which has to use the same name.
  if (EnteredPages* entered = layer_.module<EnteredPages>()) entered->enter(kName);
  fl::pages::setTTFLabel(layer_, c, "mYourIntegral", fl::pages::str(layer_, "@LimitCardIntegralText"));
  fl::pages::setTTFLabel(layer_, c, "mYourRanking", fl::pages::str(layer_, "@LimitCardIntegralRank"));
  fl::pages::setTTFLabel(layer_, c, "mZone", fl::pages::str(layer_, "@LimitCardRankText"));
  // Fills the labels before the answer is there: with the info at its defaults they read 0 points
  // and the text for rank 0.
  refreshMyRank(c);
  fl::pages::ask<pb::OPPointsRankInfo>(layer_, answers_, OP_pb::OPCODE_LCL_POINT_RANK_INFO_S, OP_pb::OPCODE_LCL_POINT_RANK_INFO_C,
                                       true, [](pb::OPPointsRankInfo& m) { m.set_version(1); });
}

void LimitCardIntegralRankPage::onExit(host::PageContainer&) {
  if (EnteredPages* entered = layer_.module<EnteredPages>()) entered->exit(kName);
  // Keeps the next visit from starting with an old standing, and leaves rowOf no row to find.
  LimitCardIntegralInfo = IntegralInfo{};
  // The layout goes with the page: the list must not outlive its view.
  list_.destroy();
  // dealPointsRankInfo tests this pointer before it touches the labels.
  page_ = nullptr;
}

void LimitCardIntegralRankPage::refreshMyRank(host::PageContainer& c) {
  fl::pages::setTTFLabel(layer_, c, "mYourIntegralNum", std::to_string(LimitCardIntegralInfo.curPoint));
  fl::pages::setTTFLabel(layer_, c, "mYourRankingNum", rankText(LimitCardIntegralInfo.curRank));
}

void LimitCardIntegralRankPage::dealPointsRankInfo(const pb::OPPointsRankInfoRet& m) {
  // Any state but 1 counts as a failure: the player gets a message, and the rows and standing
  // already held stay as they are.
  if (m.requeststate() != 1) return layer_.host().messageBox().Msg_Box_Lan("@LimitCardRefreshPlayerFailed");
  IntegralInfo& s = LimitCardIntegralInfo;
  // Copies the rows out of the answer and replaces the former ones, so nothing held here depends
  // on m afterwards.
  s.playerRankInfo.assign(m.playerrankinfo().begin(), m.playerrankinfo().end());
  // An answer without a rank or points resets them to 0 rather than leaving the values of an
  // earlier answer.
  s.curRank = m.has_rank() ? m.rank() : 0;
  s.curPoint = m.has_points() ? m.points() : 0;
  rebuildAllItemViews();
  // Only the labels need the page's container; the rows above are rebuilt through list_ either
  // way.
  if (page_) refreshMyRank(*page_);
}

void LimitCardIntegralRankPage::rebuildAllItemViews() {
  // Cleared before the empty check, so an answer without rows also removes the rows shown until
  // now.
  list_.clear();
  std::vector<pb::PlayerRankInfo>& rows = LimitCardIntegralInfo.playerRankInfo;
  if (rows.empty()) return;
  // Sorted in place because the row ids index this very vector. Ranks 3, 1, 2 become 1, 2, 3, and
  // id 1 then stands for rank 1; players of equal rank keep the order of the answer.
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.rank() < b.rank(); });
  std::vector<int> ids;
  for (int i = 1; i <= static_cast<int>(rows.size()); ++i) ids.push_back(i);
  list_.buildTopFirst(layer_.host(), ids, kCell,
                      guard_.wrap(presses_.rows(kList, [this](const std::string& e, host::PageContainer& cell) {
                        if (e != "luaRefreshItemView") return;
                        if (std::optional<int> id = rowOf(cell)) onRefreshItemView(cell, *id);
                      })));
}

// Measured against the rows held now, not those held when the cell was built, so a cell beyond a
// list that has since become shorter gives no row.
std::optional<int> LimitCardIntegralRankPage::rowOf(const host::PageContainer& cell) const {
  return fl::pages::shownRow(cell, static_cast<int>(LimitCardIntegralInfo.playerRankInfo.size()));
}

void LimitCardIntegralRankPage::onRefreshItemView(host::PageContainer& cell, int id) {
  // id must come from rowOf, thus 1 to the number of rows; id 1 is element 0.
  const pb::PlayerRankInfo& entry = LimitCardIntegralInfo.playerRankInfo[static_cast<std::size_t>(id - 1)];
  fl::pages::setTTFLabel(layer_, cell, "mRank", rankText(entry.rank()));
  // A row without its player shows its rank alone: a reused cell keeps
  // nothing of the player it showed before.
  if (!entry.has_playerinfo()) {
    for (const char* label : {"mScoreReward", "mPlayerLV", "mFunctionLable", "mPlayerName", "mOnceDefeatU"})
      fl::pages::setTTFLabel(layer_, cell, label, "");
    for (int i = 1; i <= 3; ++i) fl::pages::setVisible(layer_, cell, numbered("mHead", i), false);
    return;
  }
  const pb::PlayerInfo& player = entry.playerinfo();
  fl::pages::setTTFLabel(layer_, cell, "mScoreReward", std::to_string(player.points()));
  fl::pages::setTTFLabel(layer_, cell, "mPlayerLV", std::to_string(player.playerlevel()));
  fl::pages::setTTFLabel(layer_, cell, "mFunctionLable", fl::pages::str(layer_, "@arena_view"));
  fl::pages::setTTFLabel(layer_, cell, "mPlayerName", player.servername() + " " + player.playername());
  LimitCardTools* tools = layer_.module<LimitCardTools>();
  // With no tools module or no title the label is set to empty text, which also removes the title
  // of the row a reused cell showed before.
  const std::optional<std::string> title = tools ? tools->getTitleByRankAndPoint(player.points(), entry.rank()) : std::nullopt;
  fl::pages::setTTFLabel(layer_, cell, "mOnceDefeatU", title.value_or(""));
  const std::vector<int> heads = headIds(player.firstthreeicon());
  for (int i = 1; i <= 3; ++i) {
    const int itemId = heads[static_cast<std::size_t>(i - 1)];
    // An id of 0 skips the lookup. For "12##34" the second head has no view, while the first and
    // third depend on whether their ids are found.
    const std::optional<host::DiscipleView> view =
        itemId != 0 ? layer_.host().crewViews().disciple(itemId, true) : std::nullopt;
    // Set in both directions and before the skip, so a head that is missing here gets hidden even
    // if the cell showed one before.
    fl::pages::setVisible(layer_, cell, numbered("mHead", i), view.has_value());
    if (!view) continue;
    fl::pages::setSprite(layer_, cell, numbered("mHead", i), view->iconPic);
    // The frame is coloured only if the cell has such a node; the head's picture does not depend
    // on it.
    if (host::Node* frame = cell.getVarNode(numbered("mFrame", i))) frame->setColor(view->frameColor);
  }
}

// Takes an id already checked by rowOf and asks for the line-up of the player in that row.
void LimitCardIntegralRankPage::onFunciton(int id) {
  const pb::PlayerRankInfo& entry = LimitCardIntegralInfo.playerRankInfo[static_cast<std::size_t>(id - 1)];
  // A row without its player has no line-up to view.
  if (!entry.has_playerinfo()) return;
  // An own copy, so filling the request does not depend on the row staying in playerRankInfo.
  const std::string aim = entry.playerinfo().playeridentify();
  fl::pages::ask<pb::OPSeeBattleArrayInfo>(layer_, answers_, OP_pb::OPCODE_LCL_SEE_BATTLE_ARRAY_INFO_S,
                                            OP_pb::OPCODE_LCL_SEE_BATTLE_ARRAY_INFO_C, true, [&](pb::OPSeeBattleArrayInfo& m) {
                                              m.set_aimplayeridentify(aim);
                                              // The player's identify is enough here: no term or
                                              // battle count is sent, as the hall of fame page
                                              // does for a champion.
                                              m.set_isseechampion(false);
                                            });
}

}  // namespace competitions
