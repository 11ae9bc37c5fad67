/*
 * Drives two popups of the auction: a board of up to three ranks with rewards to claim, and a
 * scrolling list of the player's deal records. Each page declares its answers and presses in its
 * constructor, then hooks its life cycle to the creation event; entering the page sends the
 * request. The answer is kept in a member, and later taps and row refreshes read that copy by
 * index, so what a tap acts on is the last answer stored. A claim goes out by rank id and its
 * answer is mapped back to a row by that id.
 */
#include "events/sales/AuctionRankPage.h"

#include "OP_pb.pb.h"
#include "events/ActivityPage.h"
#include "framework/common/Common.h"
#include "framework/common/DropManager.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Packets.h"
#include "host/ResourceSummaries.h"

namespace events {

namespace {
namespace pb = UndergroundAuction_pb;
// One letter per rank, matched by position: rank 2 is B, so its controls are mNumB, mTextB2 and
// mIcoB1. There must be at least kRanks letters, as the loops index this with r - 1. It has no
// terminating zero, so use single characters from it, not the array as a string.
const char kLetters[] = {'A', 'B', 'C'};
constexpr const char* kRecordList = "mSV";

struct StatusRow {
  bool enabled;
  const char* key;
};
// Indexed by reward status minus 1, so the order must follow the values of RewardStatus. Only the
// first, the claimable one, enables the button.
const StatusRow kStatusRows[] = {{true, "@LvUpReceive"}, {false, "@AlreadyGetReward"}, {false, "@LvUpReceive"}, {false, "@LvUpReceive"}};
}  // namespace

AuctionRankPage::AuctionRankPage(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  declareAnswers();
  presses_.close("onClose", [this] { fl::pages::postPopPage(layer_, kName); })
      .numbered("onBtn", 1, kRanks, [this](int row) { onReWardClick(row); })
      // Buttons of the layout that do nothing here.
      .on("onHelp", [] {})
      .on("onbutton", [] {});
  // Row and slot both count from 1, giving names from mClickA to mClickC. The row is captured by
  // value because the loop variable is gone by the time a tap arrives.
  for (int r = 1; r <= kRanks; ++r)
    presses_.numbered(std::string("mClick") + kLetters[r - 1], 1, kRewardSlots, [this, r](int k) { onRewardFace(r, k); });
  fl::pages::defineCreationHook(layer_, answers_, std::string("OnCreat_") + kName,
                                guard_.wrap(presses_.routed(lifeCycle())));
}

fl::LifeCycle AuctionRankPage::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile("AuctionRoomRank.ccbi"); })
      .enter([this](host::PageContainer& c) {
        fl::pages::setLabel(layer_, c, "mRank", fl::pages::str(layer_, "@AuctionRankReward"));
        fl::pages::setLabel(layer_, c, "mExplain", fl::pages::str(layer_, "@AuctionConsumeGold"));
        // Only the fixed captions mTextA1, mTextB1 and mTextC1 are set here; the second line of
        // each rank depends on the answer and is written by drawRanks.
        for (char x : kLetters) fl::pages::setLabel(layer_, c, std::string("mText") + x + "1", fl::pages::str(layer_, "@AuctionRankRecorder"));
        pb::OPGetAuctionRankInfo m;
        m.set_version(1);
        fl::pages::ask(layer_, answers_, c, OP_pb::OPCODE_GET_AUCTIONRANK_INFO_S, OP_pb::OPCODE_GET_AUCTIONRANK_INFO_C, m, false);
      });
}

void AuctionRankPage::onRewardFace(int r, int k) {
  // Before an answer the stored list is empty, so every tap ends here. The rank must be tested
  // first, since the second test already indexes it.
  if (r > AuctionRankData_.rankinfos_size() || k > AuctionRankData_.rankinfos(r - 1).rewards_size()) return;
  const auto& reward = AuctionRankData_.rankinfos(r - 1).rewards(k - 1);
  if (fl::Common* common = layer_.module<fl::Common>()) common->showResInfo(reward.itemtype(), reward.itemid());
}

void AuctionRankPage::declareAnswers() {
  // drawRanks ignores the message it is handed and reads AuctionRankData_, so the draw relies on
  // the recorded copy being in place.
  answers_
      .on<pb::OPGetAuctionRankInfoRet>(OP_pb::OPCODE_GET_AUCTIONRANK_INFO_S,
                                       [this](host::PageContainer& c, const pb::OPGetAuctionRankInfoRet&) { drawRanks(c); })
      .records([this](const pb::OPGetAuctionRankInfoRet& m) { AuctionRankData_ = m; });
  answers_.on<pb::OPGetAuctionRankRewardRet>(OP_pb::OPCODE_GET_AUCTIONRANK_REWARD_S,
                                             [this](host::PageContainer& c, const pb::OPGetAuctionRankRewardRet& m,
                                                    const pb::OPGetAuctionRankReward* asked) {
                                               if (m.status() != 1) return;
                                               // The row is the one the claim named; one no claim of the
                                               // page's asked for names none.
                                               const int row = asked ? rowOfRank(asked->rankid()) : 0;
                                               // Row 0 means there is no button to change, either
                                               // because no claim was asked or because the rank is
                                               // no longer listed.
                                               if (row >= 1) showStatus(c, row, ARANK_ITEM_STAUTS_GOT);
                                             });
  answers_
      .on<UserRewards_pb::OPUserRewardRet>(
          OP_pb::OPCODE_GOT_REWARDS,
          [this](const UserRewards_pb::OPUserRewardRet& m) {
            if (m.has_errorcode()) return layer_.host().messageBox().Msg_Box(fl::pages::str(layer_, "@GetRewardError"));
            fl::Common* common = layer_.module<fl::Common>();
            if (!common) return;
            common->prepareRewardPage2(fl::Common::rewardItems(m.reward()), "@RewardTitle", "@RewardMsgContent");
            fl::pages::openRewardListNow(layer_);
          })
      .records([this](const UserRewards_pb::OPUserRewardRet& m) {
        // An answer with an error code carries no gain to pass on; the handler above shows the
        // error message for the same case.
        if (m.has_errorcode()) return;
        if (fl::DropManager* drops = layer_.module<fl::DropManager>()) drops->gotRewards(m);
      });
}

void AuctionRankPage::drawRanks(host::PageContainer& c) {
  using fl::pages::setLabel;
  setLabel(layer_, c, "mDiamonds", std::to_string(AuctionRankData_.playercostgolds()));
  if (AuctionRankData_.rankinfos_size() > kRanks)
    layer_.log(std::string(kName) + ": " + std::to_string(AuctionRankData_.rankinfos_size()) + " ranks came; the first three are drawn");
  // Bounded by both the layout and the answer. With two ranks, the controls of row 3 are left
  // untouched.
  for (int r = 1; r <= kRanks && r <= AuctionRankData_.rankinfos_size(); ++r) {
    const auto& rank = AuctionRankData_.rankinfos(r - 1);
    const std::string x(1, kLetters[r - 1]);
    // A rank without a player name is drawn as vacant: the placeholder text and a spend of 0,
    // whatever count came with it.
    const bool held = rank.has_playername();
    fl::pages::setTTFLabel(layer_, c, "mPlayerName" + std::to_string(r), held ? rank.playername() : fl::pages::str(layer_, "@auctionNoneRanker"));
    setLabel(layer_, c, "mNum" + x, std::to_string(held ? rank.costgoldcount() : 0));
    std::string line = fl::pages::str(layer_, "@AuctionRankCosume");
    if (rank.has_buyitem()) {
      auto res = layer_.host().resources().getResInfoByTypeAndId(rank.buyitem().itemtype(), rank.buyitem().itemid(), rank.buyitem().count());
      // An item whose resource is not found leaves an empty name in the sentence instead of
      // failing.
      line = replaceAll(fl::pages::str(layer_, "@AuctionRankBuyGoods"), "#v1#", res ? res->name() : "");
    }
    setLabel(layer_, c, "mText" + x + "2", line);
    for (int k = 1; k <= kRewardSlots; ++k) {
      const std::string slot = x + std::to_string(k);
      // Slots past the rewards are hidden explicitly: with two rewards on rank 2, mIcoNodeB1 and
      // mIcoNodeB2 show and mIcoNodeB3 goes.
      if (k <= rank.rewards_size()) {
        fl::pages::setVisible(layer_, c, "mIcoNode" + slot, true);
        setResIconInfo(layer_, c, rank.rewards(k - 1), {"mIco" + slot, "mName" + slot, {}, {}, "mNum" + slot, 0.24, false});
      } else {
        fl::pages::setVisible(layer_, c, "mIcoNode" + slot, false);
      }
    }
    // A missing status counts as not claimable, which keeps the button disabled; onReWardClick
    // uses the same default.
    showStatus(c, r, rank.has_rewardstatus() ? rank.rewardstatus() : RANK_ITEM_STAUTS_NOGET);
  }
}

void AuctionRankPage::showStatus(host::PageContainer& c, int row, int status) {
  // Guards the table index below: status 2 reads entry 1, while 0 or 5 would fall outside the four
  // entries.
  if (status < 1 || status > 4) {
    layer_.log(std::string(kName) + ": rank " + std::to_string(row) + " has reward status " + std::to_string(status) +
               "; its button stays as it is");
    return;
  }
  const StatusRow& s = kStatusRows[status - 1];
  fl::pages::setEnabled(layer_, c, "mBtn" + std::to_string(row), s.enabled);
  fl::pages::setLabel(layer_, c, "mReceive" + std::to_string(row), fl::pages::str(layer_, s.key));
}

void AuctionRankPage::onReWardClick(int row) {
  if (row > AuctionRankData_.rankinfos_size()) return;
  const auto& rank = AuctionRankData_.rankinfos(row - 1);
  const int status = rank.has_rewardstatus() ? rank.rewardstatus() : RANK_ITEM_STAUTS_NOGET;
  // Only a claimable reward has a claim.
  if (status == RANK_ITEM_STATUS_GET) {
    // The claim names the server's rank id, not the row, because a newer rank list may have moved
    // the rank before the answer comes.
    const int rankId = rank.rankid();
    pb::OPGetAuctionRankReward m;
    m.set_rankid(rankId);
    // Sent without the wait state: a rank's claim on its way holds back that rank's taps.
    fl::pages::askFor(layer_, answers_, fl::pages::rowKey(rankId), OP_pb::OPCODE_GET_AUCTIONRANK_REWARD_S,
                      OP_pb::OPCODE_GET_AUCTIONRANK_REWARD_C, m, false);
  }
}

int AuctionRankPage::rowOfRank(int rankId) const {
  // Searches only the rows that are drawn, so a result above 0 always has a button.
  for (int r = 1; r <= kRanks && r <= AuctionRankData_.rankinfos_size(); ++r)
    if (AuctionRankData_.rankinfos(r - 1).rankid() == rankId) return r;
  layer_.log(std::string(kName) + ": rank " + std::to_string(rankId) + " is on no row now; no row is marked");
  return 0;
}

AuctionTransationRecords::AuctionTransationRecords(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  answers_.on<pb::OPGetTransactionRecordsRet>(
      OP_pb::OPCODE_GET_TRANSACTIONR_ECORDS_S,
      [this](host::PageContainer& c, const pb::OPGetTransactionRecordsRet& m) { takeRecords(c, m); });
  presses_.close("onClose", [this] { fl::pages::postPopPage(layer_, kName); })
      .row(kRecordList, "onClick", [this](host::PageContainer& cell) {
        const auto* record = recordOf(cell);
        if (!record) return;
        if (fl::Common* common = layer_.module<fl::Common>())
          common->showResInfo(record->reward().itemtype(), record->reward().itemid());
      });
  fl::pages::defineCreationHook(layer_, answers_, std::string("OnCreat_") + kName,
                                guard_.wrap(presses_.routed(lifeCycle())));
}

fl::LifeCycle AuctionTransationRecords::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile("AuctionRoomPop.ccbi"); })
      .enter([this](host::PageContainer& c) {
        // The list must exist before the request is sent, because takeRecords fills it; the exit
        // step deletes it again.
        if (fl::Common* common = layer_.module<fl::Common>()) common->initScrollView(&c, kRecordList, 100, 6);
        fl::pages::setLabel(layer_, c, "mResult", fl::pages::str(layer_, "@CSTBReport"));
        pb::OPGeTransactionRecords m;
        m.set_version(1);
        fl::pages::ask(layer_, answers_, c, OP_pb::OPCODE_GET_TRANSACTIONR_ECORDS_S, OP_pb::OPCODE_GET_TRANSACTIONR_ECORDS_C, m,
                       true);
        // Blanks the message line until the answer decides whether it is needed.
        fl::pages::setLabel(layer_, c, "mText", "");
      })
      .exit([this](host::PageContainer& c) {
        if (fl::Common* common = layer_.module<fl::Common>()) common->deleteScrollView(&c);
      });
}

void AuctionTransationRecords::takeRecords(host::PageContainer& c, const pb::OPGetTransactionRecordsRet& m) {
  // Stored before the rows are built, since each row finds its record through recordOf, which
  // reads this copy.
  AuctionReportInfos_ = m;
  // A zero status shows the no-records text and leaves the list as it was.
  if (!m.status()) {
    fl::pages::setLabel(layer_, c, "mText", fl::pages::str(layer_, "@NoRecordList"));
    return;
  }
  fl::pages::setVisible(layer_, c, "mText", false);
  fl::Common* common = layer_.module<fl::Common>();
  if (!common) return;
  common->clearScrollView(&c);
  common->buildItems(&c, m.recordsinfos_size(), "AuctionRoomPopContent.ccbi",
                     guard_.wrap(presses_.rows(kRecordList, [this](const std::string& ev, host::PageContainer& cell) {
                       // Rows are filled on their refresh event; other events are ignored here,
                       // and the icon's mClick tap reaches the onClick handler declared in the
                       // constructor.
                       if (ev != "luaRefreshItemView") return;
                       const auto* record = recordOf(cell);
                       if (!record) return;
                       setResIconInfo(layer_, cell, record->reward(),
                                      {"mPic", "mPicName", {}, std::string("mClick"), {}, 0.29, false});
                       // The number under the icon is the price of the deal, not the item count,
                       // so no count label is named in the call above.
                       fl::pages::setLabel(layer_, cell, "mPicNum", std::to_string(record->auctionprice()));
                     })));
}

const pb::OPGetTransactionRecordsRet::RecordsInfo* AuctionTransationRecords::recordOf(const host::PageContainer& cell) const {
  // The pointer returned refers into AuctionReportInfos_ and must not be kept, as the next answer
  // replaces that message.
  const host::CCReViSvItemData* row = cell.getItemDate();
  if (!row) return nullptr;
  // The top row shows the last record.
  const int n = AuctionReportInfos_.recordsinfos_size();
  // Row indexes count from 1: with five records, row 1 gives entry 5 and row 5 gives entry 1. An
  // index of 0 would give 6, which the range test rejects, as it does for a row left over from a
  // longer list.
  const int entry = n - row->m_iIdx + 1;
  if (entry < 1 || entry > n) return nullptr;
  return &AuctionReportInfos_.recordsinfos(entry - 1);
}

}  // namespace events
