#include "competitions/cross-server/BattleOfThePeakRank.h"

#include "PeakWar_pb.pb.h"
#include "framework/common/Common.h"
#include "framework/common/DropManager.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Packets.h"

namespace competitions {

using namespace PeakWar_pb;

namespace {

using Rank = fl::CommonRankPage;
constexpr int kAdventureId = 41;
constexpr int kRank = 427, kRankRet = 428;
constexpr int kRewards = 429, kRewardsRet = 430;
constexpr int kClaim = 431, kClaimRet = 432;

}  // namespace

BattleOfThePeakRank::BattleOfThePeakRank(fl::FeatureLayer& layer)
    : layer_(layer), shared_(*layer.module<fl::CommonRankPage>()) {
  Rank::Options o;
  o.headTitle1 = "@BattlePeakRankHeadTitle1";
  o.headTitle2 = "@BattlePeakRankHeadTitle2";
  o.rankTitle2 = "@BattlePeakRankTitle2";
  o.rankItemTitle = "@BattlePeakRankItemTitle";
  o.showLog = false;
  o.opcode = {{"OPCODE_PEAK_WAR_QUERY_RANK_INFO_C", kRank},           {"OPCODE_PEAK_WAR_QUERY_RANK_INFO_RET_S", kRankRet},
              {"OPCODE_PEAK_WAR_GET_RANK_REWARD_INFO_C", kRewards},   {"OPCODE_PEAK_WAR_GET_RANK_REWARD_INFO_RET_S", kRewardsRet},
              {"OPCODE_PEAK_WAR_GET_RANK_REWARD_C", kClaim},          {"OPCODE_PEAK_WAR_GET_RANK_REWARD_RET_S", kClaimRet}};
  page_ = shared_.createAnswered(kName, o, [this](Rank::RankPage& self, host::PageContainer& c, const std::string&) {
    onReceivePacket(self, c);
  });
  page_->getRankList = [this](host::PageContainer& c) {
    fl::Global_OnSendPacket<OPPeakWarRankInfo>(layer_, &c, kRank, true, [](OPPeakWarRankInfo& m) { m.set_adventureid(kAdventureId); });
  };
  page_->getRewardList = [this](host::PageContainer& c) {
    fl::Global_OnSendPacket<OPPeakWarRankRewardInfo>(layer_, &c, kRewards, true, [](OPPeakWarRankRewardInfo& m) { m.set_id(kAdventureId); });
  };
  // The server decides which tier the player receives: the row is not sent.
  page_->getRewardResult = [this](int) {
    fl::Global_OnSendPacket<OPGetRankReward>(layer_, nullptr, kClaim, true, [](OPGetRankReward& m) { m.set_id(0); });
  };
}

void BattleOfThePeakRank::onReceivePacket(Rank::RankPage& page, host::PageContainer& c) {
  const int op = c.getRecPacketOpcode();
  if (op == kRankRet) {
    fl::Global_OnReceivePacketRet<OPPeakWarRankInfoRet>(layer_, c, [&](const auto&, const OPPeakWarRankInfoRet& m) {
      auto& info = shared_.adventureRankInfo;
      info.myRank = m.rank();
      info.myRankData = m.score();
      info.rankList.clear();
      for (const RankItem& r : m.rankitems()) info.rankList.push_back({r.rank(), r.nick(), r.score()});
      if (m.has_ranksize()) info.rankSize = m.ranksize();
      page.refreshContent(c);
    });
  } else if (op == kRewardsRet) {
    fl::Global_OnReceivePacketRet<OPPeakWarRankRewardInfoRet>(layer_, c, [&](const auto&, const auto& m) { onReceiveRewardList(page, c, m); });
  } else if (op == kClaimRet) {
    fl::Global_OnReceivePacketRet<OPGetRankRewardRet>(layer_, c, [&](const auto&, const auto& m) { onReceiveRewardResult(page, c, m); });
  }
}

void BattleOfThePeakRank::onReceiveRewardList(Rank::RankPage& page, host::PageContainer& c, const OPPeakWarRankRewardInfoRet& m) {
  auto& info = shared_.adventureRewardInfo;
  info.myRank = m.rank();
  info.myRankData = m.score();
  info.rewardList.clear();
  for (const RankRewardInfo& r : m.rewarditeminfo())
    info.rewardList.push_back({fl::Common::rewardItems(r.reward()), r.title(), r.canget(), r.id()});
  page.refreshContent(c);
}

void BattleOfThePeakRank::onReceiveRewardResult(Rank::RankPage& page, host::PageContainer& c, const OPGetRankRewardRet& m) {
  if (m.has_errorcode() && m.errorcode() != 0) return layer_.host().messageBox().Msg_Box("get reward error!");
  fl::RewardRecord record;
  auto add = [&](const char* name, const auto& list) {
    for (const auto& e : list) record.lists[name].push_back(&e);
  };
  add("discipleInfo", m.discipleinfo());
  add("soulInfo", m.soulinfo());
  add("toolInfo", m.toolinfo());
  add("equipInfo", m.equipinfo());
  add("skillInfo", m.skillinfo());
  add("skillBookPartItem", m.skillbookpartitem());
  if (m.has_goldcoins()) record.gold = m.goldcoins();
  if (m.has_silvercoins()) record.silver = std::to_string(m.silvercoins());
  if (fl::DropManager* drops = layer_.module<fl::DropManager>()) drops->gotRewards(record);
  if (m.has_rankrewardinforet()) onReceiveRewardList(page, c, m.rankrewardinforet());
  if (fl::Common* common = layer_.module<fl::Common>())
    common->prepareRewardPage2(fl::Common::rewardItems(m.reward()), std::string("@RewardTitle"), std::string("@RewardMsgContent"));
  fl::pages::pushPage(layer_, "GoodsShowListPage");
}

}  // namespace competitions
