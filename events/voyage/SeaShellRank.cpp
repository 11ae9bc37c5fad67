/*
 * Supplies the common ranking page with this event's titles, requests and answers. The constructor
 * creates the page and hangs three request callbacks on it; the handlers from declareAnswers write
 * the replies into the data of shared_ and then have the page redraw. A claim's answer carries the
 * full reward list, so it takes the same path as the list itself, while the rewards won arrive as
 * a separate push.
 */
#include "events/voyage/SeaShellRank.h"

#include "OP_pb.pb.h"
#include "SeaShell_pb.pb.h"
#include "UserRewards_pb.pb.h"
#include "framework/common/Common.h"
#include "framework/common/DropManager.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Packets.h"

namespace events {

namespace {
namespace pb = SeaShell_pb;
using Rank = fl::CommonRankPage;
}  // namespace

SeaShellRankPage::SeaShellRankPage(fl::FeatureLayer& layer)
    : layer_(layer), shared_(layer.required<fl::CommonRankPage>()) {
  Rank::Options o;
  o.headTitle1 = "@SeaShellRankHeadTitle1";
  o.headTitle2 = "@SeaShellRankHeadTitle2";
  o.rankTitle2 = "@SeaShellRankTitle2";
  o.rankItemTitle = "@LootScore";
  o.showLog = false;
  // Comes before declareAnswers and the callbacks, which all work through page_.
  page_ = shared_.createAnswered(kName, o, {});
  declareAnswers();
  // Each asks again once its last answer has come; a claim, once per row.
  page_->getRankList = [this](host::PageContainer& c) {
    pb::OPSeaShellRankInfo m;
    m.set_version(version_);
    fl::pages::ask(layer_, page_->answers(), c, OP_pb::OPCODE_SEASHELL_RANKINFO_S, OP_pb::OPCODE_SEASHELL_RANKINFO_C, m,
                   true);
  };
  page_->getRewardList = [this](host::PageContainer& c) {
    pb::OPGetRankRewardInfo m;
    m.set_state(1);
    fl::pages::ask(layer_, page_->answers(), c, OP_pb::OPCODE_SEASHELL_REWARD_INFO_S, OP_pb::OPCODE_SEASHELL_REWARD_INFO_C,
                   m, true);
  };
  page_->getRewardResult = [this](int index) {
    pb::OPGetGift m;
    // The id here is the one takeRewards stored from the server's row, provided the page hands
    // that same value back.
    m.set_id(index);
    fl::pages::askFor(layer_, page_->answers(), fl::pages::rowKey(index), OP_pb::OPCODE_SEASHELL_GETGIFT_S,
                      OP_pb::OPCODE_SEASHELL_GETGIFT_C, m, true);
  };
}

void SeaShellRankPage::declareAnswers() {
  using Push = UserRewards_pb::OPUserRewardRet;
  // The ranking and the reward list (also the answer to a claim) redraw the page.
  const auto takeRewards = [this](host::PageContainer& c, const pb::OPGetRankRewardInfoRet& m) {
    auto& info = shared_.adventureRewardInfo;
    info.myRank = m.rank();
    info.myRankData = m.point();
    // Emptied first, since each answer holds the whole list and appending would show rows twice. A
    // row's canget becomes 1 or 0 for the common page.
    info.rewardList.clear();
    for (const auto& r : m.rankiteminfo())
      info.rewardList.push_back({fl::Common::rewardItems(r.rewards()), r.title(), r.canget() ? 1 : 0, r.id()});
    page_->refreshContent(c);
  };
  page_->answers()
      .on<pb::OPSeaShellRankInfoRet>(OP_pb::OPCODE_SEASHELL_RANKINFO_S,
                                     [this](host::PageContainer& c, const pb::OPSeaShellRankInfoRet& m) {
                                       auto& info = shared_.adventureRankInfo;
                                       info.myRank = m.rank();
                                       info.myRankData = m.point();
                                       // Also replaced as a whole; rankSize below keeps its
                                       // earlier value when the answer has none.
                                       info.rankList.clear();
                                       for (const auto& r : m.rankitem())
                                         info.rankList.push_back({r.rank(), r.nick(), r.point()});
                                       if (m.has_ranksize()) info.rankSize = m.ranksize();
                                       page_->refreshContent(c);
                                     })
      .on<pb::OPGetRankRewardInfoRet>(OP_pb::OPCODE_SEASHELL_REWARD_INFO_S, takeRewards)
      .on<pb::OPGetRankRewardInfoRet>(OP_pb::OPCODE_SEASHELL_GETGIFT_S, takeRewards)
      .on<Push>(OP_pb::OPCODE_GOT_REWARDS, [this](const Push& m) {
        if (m.has_errorcode()) return layer_.host().messageBox().Msg_Box(fl::pages::str(layer_, "@GetRewardError"));
        // SeaShellPage skips this push while the ranking is showing, so the rewards are applied
        // once, here.
        if (fl::DropManager* drops = layer_.module<fl::DropManager>()) drops->gotRewards(m);
        if (fl::Common* common = layer_.module<fl::Common>())
          common->prepareRewardPage2(fl::Common::rewardItems(m.reward()), "@RewardTitle", "@RewardMsgContent");
        // No pick animation to wait for on this page, so the list opens at once, but only after
        // prepareRewardPage2 has filled it.
        fl::pages::openRewardList(layer_);
      });
}

}  // namespace events
