/*
 * Fills a popup list with the rank rows the server sends. Entering prepares the scroll view, picks
 * the activity from the board and asks for its ranks; the answer replaces RankItems and builds a
 * cell per row. Drawing a cell and pressing its team button both look the row up through itemOf,
 * so RankItems must match the list on screen.
 */
#include "events/rewards/AdventureRank.h"

#include "OP_pb.pb.h"
#include "AdventureRanks_pb.pb.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/RowList.h"
#include "framework/runtime/Packets.h"

namespace events {

namespace {
constexpr const char* kList = "mContent";
}  // namespace

AdventureRank::AdventureRank(fl::FeatureLayer& layer) : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  answers_.on<AdventureRanks_pb::OPGetRank10Ret>(
      OP_pb::OPCODE_GET_RANK10RET_S, [this](host::PageContainer& c, const AdventureRanks_pb::OPGetRank10Ret& m) {
        RankItems.clear();
        // The place is the row's order in the answer: the size before the push plus one, so the
        // first row gets 1.
        for (const auto& item : m.item())
          RankItems.push_back({static_cast<int>(RankItems.size()) + 1, item.nick(), item.id(), item.desc(), item.exp()});
        fl::Common* common = layer_.module<fl::Common>();
        if (!common) return;
        common->clearScrollView(&c);
        // RankItems is filled by now, since the cells built here find their rows in it.
        common->buildItems(&c, static_cast<int>(RankItems.size()), "MidAutumnARechargeRankContent.ccbi",
                           guard_.wrap(presses_.rows(kList, [this](const std::string& ev, host::PageContainer& cell) {
                             if (ev != "luaRefreshItemView") return;
                             if (const RankItem* item = itemOf(cell)) drawCell(cell, *item);
                           })));
      });
  presses_.close("onClose", [this] { fl::pages::postPopPage(layer_, kName); })
      .row(kList, "onShowTeam", [this](host::PageContainer& cell) {
        if (const RankItem* item = itemOf(cell)) layer_.host().scriptMath().showTeamBattleView(item->playerId, 1, false);
      });
  fl::pages::defineCreationHook(layer_, answers_, std::string("OnCreate__") + kName,
                                guard_.wrap(presses_.routed(lifeCycle())));
}

fl::LifeCycle AdventureRank::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile("WorldBossRank.ccbi"); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) {
        if (fl::Common* common = layer_.module<fl::Common>()) common->deleteScrollView(&c);
      });
}

void AdventureRank::onEnter(host::PageContainer& c) {
  // Set up before the request goes out, as the answer's handler clears and fills this view.
  if (fl::Common* common = layer_.module<fl::Common>()) common->initScrollView(&c, kList, 6, 6);
  host::BlackBoard& board = layer_.host().board();
  int activity = kDefaultActivity;
  if (board.hasVarible("AdventureRank_ID")) {
    // A board value of 45 asks for activity 45; a text such as abc is logged and the default 32
    // stays.
    auto n = fl::toInteger<int>(board.getVarible("AdventureRank_ID"));
    if (n) activity = *n;
    else layer_.log("AdventureRank: board AdventureRank_ID is no whole number; asking for " + std::to_string(activity));
  }
  AdventureRanks_pb::OPGetRank10 m;
  m.set_adventureid(activity);
  fl::pages::ask(layer_, answers_, c, OP_pb::OPCODE_GET_RANK10RET_S, OP_pb::OPCODE_GET_RANK10_C, m, true);
  const std::string title = layer_.host().language().getString("@LevelRank");
  fl::pages::setLabel(layer_, c, "mTitle", title);
  fl::pages::setLabel(layer_, c, "mRankNote", title);
}

// The pointer leads into RankItems and dies when the next answer clears it, so callers use it at
// once and don't store it.
const AdventureRank::RankItem* AdventureRank::itemOf(const host::PageContainer& cell) const {
  return fl::pages::shownIn(cell, RankItems);
}

void AdventureRank::drawCell(host::PageContainer& cell, const RankItem& item) {
  fl::pages::setLabel(layer_, cell, "mRank", std::to_string(item.rank));
  fl::pages::setLabel(layer_, cell, "mScoreReward", std::to_string(item.exp));
  fl::pages::setLabel(layer_, cell, "mPlayerLV", item.level);
  fl::pages::setTTFLabelIfAny(layer_, cell, "mPlayerName", item.name);
}

}  // namespace events
