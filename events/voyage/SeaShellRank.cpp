#include "events/voyage/SeaShellRank.h"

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
    : layer_(layer), shared_(*layer.module<fl::CommonRankPage>()) {
  Rank::Options o;
  o.headTitle1 = "@SeaShellRankHeadTitle1";
  o.headTitle2 = "@SeaShellRankHeadTitle2";
  o.rankTitle2 = "@SeaShellRankTitle2";
  o.rankItemTitle = "@LootScore";
  o.showLog = false;
  o.opcode = {{"OPCODE_GOT_REWARD_S", OPCODE_GOT_REWARD_S},
              {"OPCODE_SEASHELL_RANKINFO_C", OPCODE_SEASHELL_RANKINFO_C},
              {"OPCODE_SEASHELL_RANKINFO_S", OPCODE_SEASHELL_RANKINFO_S},
              {"OPCODE_SEASHELL_REWARD_INFO_C", OPCODE_SEASHELL_REWARD_INFO_C},
              {"OPCODE_SEASHELL_REWARD_INFO_S", OPCODE_SEASHELL_REWARD_INFO_S},
              {"OPCODE_SEASHELL_GETGIFT_C", OPCODE_SEASHELL_GETGIFT_C},
              {"OPCODE_SEASHELL_GETGIFT_S", OPCODE_SEASHELL_GETGIFT_S}};
  page_ = shared_.createAnswered(kName, o, [this](Rank::RankPage& self, host::PageContainer& c, const std::string&) {
    onReceivePacket(self, c);
  });
  page_->getRankList = [this](host::PageContainer& c) {
    fl::Global_OnSendPacket<pb::OPSeaShellRankInfo>(layer_, &c, OPCODE_SEASHELL_RANKINFO_C, true,
                                                    [&](pb::OPSeaShellRankInfo& m) { m.set_version(version); });
  };
  page_->getRewardList = [this](host::PageContainer& c) {
    fl::Global_OnSendPacket<pb::OPGetRankRewardInfo>(layer_, &c, OPCODE_SEASHELL_REWARD_INFO_C, true,
                                                     [](pb::OPGetRankRewardInfo& m) { m.set_state(1); });
  };
  page_->getRewardResult = [this](int index) {
    fl::Global_OnSendPacket<pb::OPGetGift>(layer_, nullptr, OPCODE_SEASHELL_GETGIFT_C, true,
                                           [&](pb::OPGetGift& m) { m.set_id(index); });
  };
}

void SeaShellRankPage::onReceivePacket(Rank::RankPage& page, host::PageContainer& c) {
  const int opcode = c.getRecPacketOpcode();
  if (opcode == OPCODE_SEASHELL_RANKINFO_S) {
    fl::Global_OnReceivePacketRet<pb::OPSeaShellRankInfoRet>(
        layer_, c, [&](const host::PacketReceiver&, pb::OPSeaShellRankInfoRet& m) {
          auto& info = shared_.adventureRankInfo;
          info.myRank = m.rank();
          info.myRankData = m.point();
          info.rankList.clear();
          for (const auto& r : m.rankitem()) info.rankList.push_back({r.rank(), r.nick(), r.point()});
          if (m.has_ranksize()) info.rankSize = m.ranksize();
          page.refreshContent(c);
        });
    return;
  }
  if (opcode == OPCODE_SEASHELL_REWARD_INFO_S || opcode == OPCODE_SEASHELL_GETGIFT_S) {
    fl::Global_OnReceivePacketRet<pb::OPGetRankRewardInfoRet>(
        layer_, c, [&](const host::PacketReceiver&, pb::OPGetRankRewardInfoRet& m) {
          auto& info = shared_.adventureRewardInfo;
          info.myRank = m.rank();
          info.myRankData = m.point();
          info.rewardList.clear();
          for (const auto& r : m.rankiteminfo())
            info.rewardList.push_back({fl::Common::rewardItems(r.rewards()), r.title(), r.canget() ? 1 : 0, r.id()});
          page.refreshContent(c);
        });
    return;
  }
  if (opcode == OPCODE_GOT_REWARD_S) {
    fl::Global_OnReceivePacketRet<UserRewards_pb::OPUserRewardRet>(
        layer_, c, [&](const host::PacketReceiver&, UserRewards_pb::OPUserRewardRet& m) {
          if (m.has_errorcode()) return layer_.host().messageBox().Msg_Box(fl::pages::str(layer_, "@GetRewardError"));
          if (fl::DropManager* drops = layer_.module<fl::DropManager>()) drops->gotRewards(m);
          if (fl::Common* common = layer_.module<fl::Common>())
            common->prepareRewardPage2(fl::Common::rewardItems(m.reward()), "@RewardTitle", "@RewardMsgContent");
          fl::pages::pushPage(layer_, "GoodsShowListPage");
        });
  }
}

}  // namespace events
