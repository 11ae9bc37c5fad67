#include "alliance/totems/LianMengRobRank.h"

#include "OP_League_pb.pb.h"
#include "alliance/AllianceList.h"
#include "alliance/LianMengPage.h"
#include "alliance/totems/LianMengTotem.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"

namespace alliance {

namespace {
constexpr const char* kList = "mlmrankingrob";
}  // namespace

std::string robTotemIcon(int totemID) {
  const TotemLook* look = totemLook(totemID);
  return look ? look->robIcon : "";
}

LianMengRobRank::LianMengRobRank(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  layer_.require(LianMeng::kName);
  // The target's totems: listened for from each entry until one comes. The
  // target and the list are kept whether or not the page still stands.
  answers_
      .onceAsked<LeagueStruct_pb::OPGetTotemInfoRet>(
          OP_League_pb::OPCODE_GET_TOTEMINFORET_S,
          [this](host::PageContainer& c, const LeagueStruct_pb::OPGetTotemInfoRet& m,
                 const LeagueStruct_pb::OPGetTotemInfo* asked) {
            // An answer none of this page's requests paid brought no records
            // here; the page takes it for the target's all the same.
            if (!asked) storeTargetTotems(m);
            // One answer: the page changes to the target's totems.
            answers_.answeredAll(c, OP_League_pb::OPCODE_GET_TOTEMINFORET_S);
            fl::pages::changePageNow(layer_, "LianMengTotemRob");
          })
      .records([this](const LeagueStruct_pb::OPGetTotemInfoRet& m, const LeagueStruct_pb::OPGetTotemInfo* asked) {
        // Of the alliance its request named.
        if (asked) attackLeagueID = asked->leaguaid();
        storeTargetTotems(m);
      })
      .on<LeagueStruct_pb::OPGetLeaguaRobListRet>(OP_League_pb::OPCODE_GET_ROB_LISTRET,
                                                  [this](host::PageContainer& c, const auto&) { drawList(c); })
      .records([this](const LeagueStruct_pb::OPGetLeaguaRobListRet& m) {
        mRobList.assign(m._leaguarankinfolist().begin(), m._leaguarankinfolist().end());
      });
  presses_.close("onAllReject", [this] { fl::pages::changePageNow(layer_, "LianMengTotem"); })
      .row(kList, "onRob", [this](host::PageContainer& cell) {
        const LeagueStruct_pb::LeaguaRankInfo* e = rowTarget(cell);
        if (!e) return;
        // One target at a time: a second row's tap while the first's totems
        // are on their way sends nothing and chooses nothing.
        if (requestTargetTotems(answers_, e->leaguaid())) attackLeagueID = e->leaguaid();
      })
      // Buttons of the layout that do nothing here.
      .row(kList, "onShowMemberInfo", [] {});
  fl::pages::defineCreationHook(
      layer_, answers_, "OnCreat_LianMengRobRank",
      guard_.wrap(presses_.routed(lifeCycle())));
}

bool LianMengRobRank::requestTargetTotems(const fl::Answers& asking, int leaguaID) {
  if (heldBack(layer_, asking, {OP_League_pb::OPCODE_GET_TOTEMINFORET_S})) return false;
  // The answer is the target's; the main page must not take it for the own.
  if (LianMengPage* main = layer_.module<LianMengPage>()) main->clearOwnTotemRequests();
  LeagueStruct_pb::OPGetTotemInfo request;
  request.set_version(1);
  request.set_leaguaid(leaguaID);
  return fl::pages::ask(layer_, asking, OP_League_pb::OPCODE_GET_TOTEMINFORET_S, OP_League_pb::OPCODE_GET_TOTEMINFO_C,
                        request, true);
}

void LianMengRobRank::storeTargetTotems(const LeagueStruct_pb::OPGetTotemInfoRet& a) {
  RobTotemInfo& t = LeagueTotemRobInfo;
  storeTotems(t._totemInfoList, a._toteminfolist());
  t.status = a.status();
  t.totalContribution = a.totalcontribution();
  t.ReceiveContribution = a.receivecontribution();
  t.curSurplusAddition = a.cursurplusaddition();
}

fl::LifeCycle LianMengRobRank::lifeCycle() {
  return fl::LifeCycle()
      .load([this](host::PageContainer& c) {
        c.loadCcbiFile(kLayout);
        list_.make(layer_, c, kList, 4, 4);
      })
      .unload([this] { list_.destroy(); })
      .enter([this](host::PageContainer& c) {
        answers_.asked(c, OP_League_pb::OPCODE_GET_TOTEMINFORET_S);
        if (!mRobList.empty()) drawList(c);
        LeagueStruct_pb::OPGetLeaguaRobList request;
        request.set_version(1);
        fl::pages::ask(layer_, answers_, c, OP_League_pb::OPCODE_GET_ROB_LISTRET, OP_League_pb::OPCODE_GET_ROB_LIST, request,
                       true);
      })
      .exit([this] {
        list_.clear();
        ranks_.clear();
      });
}

void LianMengRobRank::drawList(host::PageContainer&) {
  list_.clear();
  LianMengList.clear();
  for (std::size_t i = 0; i < mRobList.size(); ++i) LianMengList[mRobList[i].leaguarank()] = i;
  ranks_.clear();
  for (const auto& [rank, index] : LianMengList) ranks_.push_back(rank);
  list_.buildNumbered(layer_.host(), static_cast<int>(ranks_.size()), kCell,
                      guard_.wrap(presses_.rows(kList, [this](const std::string& ev, host::PageContainer& cell) {
                        onCell(ev, cell);
                      })));
}

const LeagueStruct_pb::LeaguaRankInfo* LianMengRobRank::rowTarget(const host::PageContainer& cell) const {
  auto row = fl::pages::shownRow(cell, static_cast<int>(ranks_.size()));
  if (!row) return nullptr;
  auto it = LianMengList.find(ranks_[static_cast<std::size_t>(*row - 1)]);
  if (it == LianMengList.end() || it->second >= mRobList.size()) return nullptr;
  return &mRobList[it->second];
}

void LianMengRobRank::onCell(const std::string& event, host::PageContainer& cell) {
  if (event != "luaRefreshItemView") return;
  const LeagueStruct_pb::LeaguaRankInfo* target = rowTarget(cell);
  if (!target) return;
  const LeagueStruct_pb::LeaguaRankInfo& e = *target;
  const int rank = e.leaguarank();
  const std::string picture = rankPicture(rank);
  fl::pages::setVisible(layer_, cell, "mrankingpic", !picture.empty());
  fl::pages::setVisible(layer_, cell, "mrankingnum", picture.empty());
  if (picture.empty())
    fl::pages::setLabel(layer_, cell, "mrankingnum", std::to_string(rank));
  else
    fl::pages::setSprite(layer_, cell, "mrankingpic", picture);
  // A reused cell shows nothing of the row it drew before: a badge the table
  // lacks, or a totem slot the row has none for, stays empty.
  const BadgeRow* badge = nullptr;
  if (const LianMeng* m = layer_.module<LianMeng>())
    if (auto found = m->LianMengBadges.find(e.medalid()); found != m->LianMengBadges.end()) badge = &found->second;
  if (badge) fl::pages::setSprite(layer_, cell, "mflagpic", badge->filename);
  fl::pages::setVisible(layer_, cell, "mflagpic", badge != nullptr);
  fl::pages::setLabel(layer_, cell, "mmplevel", std::to_string(e.leagualevel()));
  fl::pages::setLabel(layer_, cell, "mname", e.ownername());
  fl::pages::setLabel(layer_, cell, "mteamname", e.leaguaname());
  fl::pages::setLabel(layer_, cell, "mteamnum",
                      std::to_string(winRatePercent(e.has_leaguawinrate() ? e.leaguawinrate() : 0)) + "%");
  fl::pages::setLabel(layer_, cell, "mteampeople",
                      std::to_string(e.leaguacurmembercount()) + "/" + std::to_string(e.leaguamaxmembercount()));
  for (int n = 1; n <= 5; ++n) {
    const std::string k = std::to_string(n);
    const auto* t = n <= e.toteminfo_size() ? &e.toteminfo(n - 1) : nullptr;
    fl::pages::setLabel(layer_, cell, "mElementNum" + k, t ? std::to_string(t->totemlefthp()) : "");
    const std::string icon = t ? robTotemIcon(t->totemid()) : "";
    if (!icon.empty()) fl::pages::setSprite(layer_, cell, "mElementPic" + k, icon);
    fl::pages::setVisible(layer_, cell, "mElementPic" + k, !icon.empty());
  }
}

}  // namespace alliance
