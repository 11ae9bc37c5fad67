/*
 * Fills a shared rank page with the score event's ranking and rank rewards and lets the player
 * claim a reward. The constructor creates the page, declares the handlers for three answers and
 * hooks three requests onto it. The list answers replace the data held in the shared
 * CommonRankPage and then redraw, so that object is the state between network and screen. A claim
 * is handled twice over: one handler books the gain with the player, the other shows it, and both
 * stop early when the answer carries an error.
 */
#include "competitions/cross-server/BattleOfThePeakRank.h"

#include "OP_pb.pb.h"
#include "PeakWar_pb.pb.h"
#include "framework/common/Common.h"
#include "framework/common/DropManager.h"
#include "framework/pages/PageKit.h"

namespace competitions {

using namespace PeakWar_pb;

namespace {

using Rank = fl::CommonRankPage;
constexpr int kAdventureId = 41;

}  // namespace

BattleOfThePeakRank::BattleOfThePeakRank(fl::FeatureLayer& layer)
    : layer_(layer), shared_(layer.required<fl::CommonRankPage>()) {
  Rank::Options o;
  o.headTitle1 = "@BattlePeakRankHeadTitle1";
  o.headTitle2 = "@BattlePeakRankHeadTitle2";
  o.rankTitle2 = "@BattlePeakRankTitle2";
  o.rankItemTitle = "@BattlePeakRankItemTitle";
  o.showLog = false;
  // Every answer is declared on the page's table.
  page_ = shared_.createAnswered(kName, o, {});
  // Needs page_, whose answer table it fills, so it has to follow createAnswered.
  declareAnswers();
  page_->getRankList = [this](host::PageContainer& c) {
    OPPeakWarRankInfo m;
    m.set_adventureid(kAdventureId);
    fl::pages::ask(layer_, page_->answers(), c, OP_pb::OPCODE_PEAK_WAR_QUERY_RANK_INFO_RET_S,
                   OP_pb::OPCODE_PEAK_WAR_QUERY_RANK_INFO_C, m, true);
  };
  page_->getRewardList = [this](host::PageContainer& c) {
    OPPeakWarRankRewardInfo m;
    m.set_id(kAdventureId);
    fl::pages::ask(layer_, page_->answers(), c, OP_pb::OPCODE_PEAK_WAR_GET_RANK_REWARD_INFO_RET_S,
                   OP_pb::OPCODE_PEAK_WAR_GET_RANK_REWARD_INFO_C, m, true);
  };
  // The server decides which tier the player receives: the row is not sent.
  page_->getRewardResult = [this](int) {
    fl::pages::ask<OPGetRankReward>(layer_, page_->answers(), OP_pb::OPCODE_PEAK_WAR_GET_RANK_REWARD_RET_S,
                                    OP_pb::OPCODE_PEAK_WAR_GET_RANK_REWARD_C, true, [](OPGetRankReward& m) { m.set_id(0); });
  };
}

void BattleOfThePeakRank::declareAnswers() {
  fl::Answers& answers = page_->answers();
  answers.on<OPPeakWarRankInfoRet>(OP_pb::OPCODE_PEAK_WAR_QUERY_RANK_INFO_RET_S,
                                   [this](host::PageContainer& c, const OPPeakWarRankInfoRet& m) {
                                     // The shared record is overwritten in place: without the
                                     // clear, a second answer would append its rows to the first
                                     // one's. Only rankSize keeps its former value when the answer
                                     // leaves it out.
                                     auto& info = shared_.adventureRankInfo;
                                     info.myRank = m.rank();
                                     info.myRankData = m.score();
                                     info.rankList.clear();
                                     for (const RankItem& r : m.rankitems()) info.rankList.push_back({r.rank(), r.nick(), r.score()});
                                     if (m.has_ranksize()) info.rankSize = m.ranksize();
                                     page_->refreshContent(c);
                                   });
  answers.on<OPPeakWarRankRewardInfoRet>(
      OP_pb::OPCODE_PEAK_WAR_GET_RANK_REWARD_INFO_RET_S,
      [this](host::PageContainer& c, const OPPeakWarRankRewardInfoRet& m) { onReceiveRewardList(*page_, c, m); });
  // What a claim gives reaches the player once, whenever its answer comes;
  // the reward list shows on the visit that asked.
  answers
      .on<OPGetRankRewardRet>(OP_pb::OPCODE_PEAK_WAR_GET_RANK_REWARD_RET_S,
                              [this](host::PageContainer& c, const OPGetRankRewardRet& m) { onReceiveRewardResult(*page_, c, m); })
      .records([this](const OPGetRankRewardRet& m) { recordRewardResult(m); });
}

// Serves both the plain list answer and the list nested in a claim answer, so a claim can renew
// the canget marks without another request.
void BattleOfThePeakRank::onReceiveRewardList(Rank::RankPage& page, host::PageContainer& c, const OPPeakWarRankRewardInfoRet& m) {
  auto& info = shared_.adventureRewardInfo;
  info.myRank = m.rank();
  info.myRankData = m.score();
  info.rewardList.clear();
  for (const RankRewardInfo& r : m.rewarditeminfo())
    info.rewardList.push_back({fl::Common::rewardItems(r.reward()), r.title(), r.canget(), r.id()});
  page.refreshContent(c);
}

void BattleOfThePeakRank::recordRewardResult(const OPGetRankRewardRet& m) {
  // A missing code and a code of 0 both mean success; with another code nothing is booked.
  if (m.has_errorcode() && m.errorcode() != 0) return;
  fl::RewardRecord record;
  // The record stores addresses of elements inside m, not copies, so it must not be used once the
  // answer is gone. It is handed over before this function returns.
  auto add = [&](const char* name, const auto& list) {
    for (const auto& e : list) record.lists[name].push_back(&e);
  };
  add("discipleInfo", m.discipleinfo());
  add("soulInfo", m.soulinfo());
  add("toolInfo", m.toolinfo());
  add("equipInfo", m.equipinfo());
  add("skillInfo", m.skillinfo());
  add("skillBookPartItem", m.skillbookpartitem());
  // Coins are set only when the answer carries them, which keeps an absent amount apart from a
  // sent 0.
  if (m.has_goldcoins()) record.gold = m.goldcoins();
  if (m.has_silvercoins()) record.silver = std::to_string(m.silvercoins());
  if (fl::DropManager* drops = layer_.module<fl::DropManager>()) drops->gotRewards(record);
}

void BattleOfThePeakRank::onReceiveRewardResult(Rank::RankPage& page, host::PageContainer& c, const OPGetRankRewardRet& m) {
  if (m.has_errorcode() && m.errorcode() != 0) return layer_.host().messageBox().Msg_Box("get reward error!");
  if (m.has_rankrewardinforet()) onReceiveRewardList(page, c, m.rankrewardinforet());
  // The gain is prepared first, since the call below that opens the reward list passes no content
  // of its own.
  if (fl::Common* common = layer_.module<fl::Common>())
    common->prepareRewardPage2(fl::Common::rewardItems(m.reward()), std::string("@RewardTitle"), std::string("@RewardMsgContent"));
  fl::pages::openRewardList(layer_);
}

}  // namespace competitions
