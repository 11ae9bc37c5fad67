#include "competitions/three-vs-three/PK3v3TeamRankPage.h"

#include "competitions/three-vs-three/PK3v3Common.h"
#include "competitions/three-vs-three/PK3v3Page.h"
#include "framework/common/Common.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Packets.h"

namespace competitions {

namespace {

namespace pb = PK3v3_pb;

constexpr int kRank = 755, kRankRet = 756;
constexpr int kBattleInfo = 779, kBattleInfoRet = 780;

std::string n(const char* base, int i) { return base + std::to_string(i); }

}  // namespace

PK3v3TeamRankPage::PK3v3TeamRankPage(fl::FeatureLayer& layer) : layer_(layer) {
  fl::pages::defineCreationHook(layer_, kName, std::string("OnCreate__") + kName,
                                guard_.wrap([this](const std::string& e, host::PageContainer& pc) { onFunction(e, pc); }));
}

std::string PK3v3TeamRankPage::ownRankText(fl::FeatureLayer& layer, std::optional<int> rank) {
  if (!rank || *rank == -1) return fl::pages::str(layer, "@NoRankList");
  if (*rank <= kRankCut) return fl::pages::langString(layer, "@RankNum", {host::Value(*rank)});
  return fl::pages::langString(layer, "@RankNumAfter", {host::Value(kRankCut)});
}

void PK3v3TeamRankPage::onFunction(const std::string& event, host::PageContainer& c) {
  if (event == "luaLoad") {
    c.loadCcbiFile(kLayout);
    fl::pages::setVisible(c, "mNodeTop", true);
    fl::pages::setVisible(c, "mNodeAword", false);
    fl::pages::setVisible(c, "mNodeRecord", false);
    fl::pages::setLabel(layer_, c, "mText1", fl::pages::str(layer_, "@TeamRank"));
    return;
  }
  if (event == "luaEnter") {
    list_.make(layer_.host(), c, "mSV", 100, 6);
    c.registerPacket(kRankRet);
    c.registerPacket(kBattleInfoRet);
    PK3v3Page* page = layer_.module<PK3v3Page>();
    const int version = page ? page->PK33Data.version : 0;
    fl::Global_OnSendPacket<pb::OPTeamRankInfo>(layer_, nullptr, kRank, true, [&](pb::OPTeamRankInfo& m) { m.set_version(version); });
    // A setting that is absent or no number gives the first look again.
    name_ = fl::competitions::NameLook{};
    fl::competitions::readNameLook(layer_, name_, "Pk3v3_TeamRank_Name_FontSize", "Pk3v3_TeamRank_Name_Length");
    return;
  }
  if (event == "luaExit") {
    c.removePacket(kRankRet);
    c.removePacket(kBattleInfoRet);
    list_.destroy();
    return;
  }
  if (event == "luaReceivePacket") return onReceivePacket(c);
  if (event == "onClose") return fl::pages::popPage(layer_, kName);
  fl::pages::passOrLogEvent(layer_, kName, event);
}

void PK3v3TeamRankPage::onReceivePacket(host::PageContainer& c) {
  const int op = c.getRecPacketOpcode();
  if (op == kBattleInfoRet) {
    EnteredPages* entered = layer_.module<EnteredPages>();
    if (!entered || !entered->isOwner(kBattleInfoRet, kName)) return;
    fl::Global_OnReceivePacketRet<pb::OPBattleInfoRet>(
        layer_, c, [&](const auto&, const pb::OPBattleInfoRet& m) { fl::competitions::showPK3v3Failure(layer_, m); });
    return;
  }
  if (op != kRankRet) return;
  fl::Global_OnReceivePacketRet<pb::OPTeamRankInfoRet>(layer_, c, [&](const auto&, const pb::OPTeamRankInfoRet& m) {
    if (fl::competitions::showPK3v3Failure(layer_, m)) {
      rankInfo_.reset();
    } else {
      RankInfo info;
      if (m.has_myteamrank()) info.myTeamRank = m.myteamrank();
      info.items.assign(m.rankinfos().begin(), m.rankinfos().end());
      rankInfo_ = std::move(info);
    }
    refreshPage(c);
  });
}

void PK3v3TeamRankPage::refreshPage(host::PageContainer& c) {
  if (!rankInfo_) return fl::pages::setLabel(layer_, c, "mTopNum", fl::pages::str(layer_, "@NoRankList"));
  fl::pages::setLabel(layer_, c, "mTopNum", ownRankText(layer_, rankInfo_->myTeamRank));
  list_.clear();
  // Row 1 on top: rows go in from the last.
  std::vector<int> ids;
  for (int i = static_cast<int>(rankInfo_->items.size()); i >= 1; --i) ids.push_back(i);
  list_.build(layer_.host(), ids, kRow, guard_.wrap([this](const std::string& e, host::PageContainer& cell) { onRow(e, cell); }));
}

void PK3v3TeamRankPage::onRow(const std::string& event, host::PageContainer& cell) {
  const host::CCReViSvItemData* data = cell.getItemDate();
  if (!data || !rankInfo_ || data->mID < 1 || data->mID > static_cast<int>(rankInfo_->items.size())) return;
  if (event == "luaRefreshItemView") return drawRow(cell, rankInfo_->items[static_cast<std::size_t>(data->mID - 1)]);
  if (event == "onFace1" || event == "onFace2" || event == "onFace3") return showTeamInfo(data->mID, event.back() - '0');
}

void PK3v3TeamRankPage::drawRow(host::PageContainer& cell, const pb::OPTeamInfo& t) {
  // Cells are recycled across rows: every control is set on every draw.
  fl::pages::setLabel(layer_, cell, "mIntegral", fl::pages::str(layer_, "@Integral") + ":");
  fl::pages::setLabel(layer_, cell, "mIntegralNum", std::to_string(t.score()));
  fl::pages::setTTFLabel(layer_, cell, "mTeamName", t.name());
  const bool numbered = t.rank() > 3;
  for (int i = 1; i <= 3; ++i) fl::pages::setVisible(cell, n("mTopNum", i), !numbered && t.rank() == i);
  fl::pages::setVisible(cell, "mTopNum", numbered);
  if (numbered) fl::pages::setLabel(layer_, cell, "mTopNum", std::to_string(t.rank()));
  for (int k = 1; k <= 3; ++k) {
    const pb::OPTeamMember* m = k <= t.teammembers_size() ? &t.teammembers(k - 1) : nullptr;
    fl::competitions::drawName(layer_, cell, n("mPlayerName", k), m ? m->name() : "", name_);
    drawCrew(layer_, cell, n("mPic", k), n("mFace", k), m ? m->iconid() : 0);
  }
}

void PK3v3TeamRankPage::showTeamInfo(int row, int member) {
  const pb::OPTeamInfo& t = rankInfo_->items[static_cast<std::size_t>(row - 1)];
  if (member < 1 || member > t.teammembers_size()) return;
  if (fl::Common* common = layer_.module<fl::Common>())
    common->setBlackBoardVariable(host::Value("ViewTeamPageKey"), host::Value("ViewTeamPage"));
  if (EnteredPages* entered = layer_.module<EnteredPages>()) entered->sentBy(kBattleInfoRet, kName);
  const std::int32_t id = t.teammembers(member - 1).playerid();
  fl::Global_OnSendPacket<pb::OPBattleInfo>(layer_, nullptr, kBattleInfo, true, [&](pb::OPBattleInfo& m) { m.set_playerid(id); });
}

}  // namespace competitions
