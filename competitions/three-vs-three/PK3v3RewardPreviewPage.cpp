/*
 * Shows the own team rank and personal score above a scrolling list of rewards, and sends claims
 * for single rows. Entering the page requests the reward info; takeList stores the answer in
 * rewardInfo, and refreshPage rebuilds the labels and the list from that store. A claim's answer
 * goes through onClaim, which may take in a new list, while a separate records handler passes the
 * gains to DropManager. The scroll position survives a rebuild because getReward saves it and
 * refreshPage puts it back.
 */
#include "competitions/three-vs-three/PK3v3RewardPreviewPage.h"

#include "OP_pb.pb.h"
#include "competitions/three-vs-three/PK3v3Common.h"
#include "competitions/three-vs-three/PK3v3Page.h"
#include "framework/common/Common.h"
#include "framework/common/DropManager.h"
#include "framework/pages/PageKit.h"
#include "host/ResourceSummaries.h"
#include "host/ServerDateManager.h"

namespace competitions {

namespace {

namespace pb = PK3v3_pb;

constexpr const char* kList = "mSV";
constexpr const char* kNoneKey = "@CSBattleRank_999";
constexpr const char* kNoHelp = "Sorry_There is no help now!";
constexpr host::Color3B kGreen{0, 255, 0}, kRed{255, 0, 0};

void setColor(host::PageContainer& c, const std::string& name, host::Color3B color) {
  if (host::Node* node = c.getVarNode(name)) node->setColor(color);
}

}  // namespace

PK3v3RewardPreviewPage::PK3v3RewardPreviewPage(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  answers_
      .on<pb::OPCheckRewardInfoRet>(OP_pb::OPCODE_3V3_REWARD_INFO_RET_S,
                                    [this](host::PageContainer& c, const pb::OPCheckRewardInfoRet& m) {
                                      // The result can be ignored: after a failure rewardInfo is
                                      // unchanged, and the page is redrawn from what it already
                                      // holds.
                                      takeList(m);
                                      refreshPage(c);
                                    })
      .on<pb::OPGetRewardRet>(OP_pb::OPCODE_3V3_REWARD_GET_RET_S,
                              [this](host::PageContainer& c, const pb::OPGetRewardRet& m) { onClaim(c, m); })
      // What a claim gives reaches the player once, whenever its answer comes.
      .records([this](const pb::OPGetRewardRet& m) {
        // A failed answer, or one without a userreward, has nothing to hand on.
        if (fl::competitions::answerStatus(m) != 0 || !m.has_userreward()) return;
        if (fl::DropManager* drops = layer_.module<fl::DropManager>()) drops->gotRewards(m.userreward());
      });
  presses_.close("onClose", [this] { fl::pages::postPopPage(layer_, kName); })
      .on("onAwardBtn",
          [this] {
            PK3v3Page* page = layer_.module<PK3v3Page>();
            // The help text comes from the main page's record; kNoHelp stands in when there is no
            // main page or the record has no such text.
            const std::string help = page && page->PK33Data.rewardHelpInfo ? *page->PK33Data.rewardHelpInfo : kNoHelp;
            if (fl::Common* common = layer_.module<fl::Common>()) common->goHelpPage(help);
          })
      // The claim judges the stage before the row: out of the reward stage
      // any row says so.
      .row(kList, "onBtn", [this](host::PageContainer& cell) {
        // mID serves as the row number counted from 1; getReward checks it against the list before
        // using it.
        if (const host::CCReViSvItemData* data = cell.getItemDate()) getReward(data->mID);
      });
  fl::pages::defineCreationHook(
      layer_, answers_, std::string("OnCreate__") + kName,
      guard_.wrap(presses_.routed(lifeCycle())));
}

// A lower rank is better: if 10 is needed, ranks 1 to 10 pass and 11 fails. A missing rank and a
// rank of -1 both count as unranked and fail, unless the reward has no rank limit or canget is
// already set.
bool PK3v3RewardPreviewPage::teamRankMet(std::optional<int> teamRank, const pb::OPRewardItemInfo& w) {
  if (w.teamrankneeded() == -1 || w.canget()) return true;
  return teamRank && *teamRank != -1 && *teamRank <= w.teamrankneeded();
}

fl::LifeCycle PK3v3RewardPreviewPage::lifeCycle() {
  return fl::LifeCycle()
      .load([this](host::PageContainer& c) {
        c.loadCcbiFile(kLayout);
        // The layout also holds mNodeRecord and mNodeTop, which have to be hidden so that only the
        // award part shows.
        fl::pages::setVisible(layer_, c, "mNodeAword", true);
        fl::pages::setVisible(layer_, c, "mNodeRecord", false);
        fl::pages::setVisible(layer_, c, "mNodeTop", false);
        fl::pages::setLabel(layer_, c, "mText1", fl::pages::str(layer_, "@PreviewTex"));
      })
      .enter([this](host::PageContainer& c) {
        // Kept from enter to exit so that rememberOffset can reach the scroll view during a row
        // press, which brings only the row's own cell.
        page_ = &c;
        list_.make(layer_.host(), c, kList, 10, 10);
        // Without this registration the message handler below would not hear that another page was
        // popped; exit takes it back.
        c.registerMessage(host::MSG_MAINFRAME_POPPAGE);
        fl::pages::ask<pb::OPCheckRewardInfo>(layer_, answers_, OP_pb::OPCODE_3V3_REWARD_INFO_RET_S, OP_pb::OPCODE_3V3_REWARD_INFO_C,
                                              true, [](pb::OPCheckRewardInfo& m) { m.set_version(1); });
      })
      .exit([this](host::PageContainer& c) {
        c.removeMessage(host::MSG_MAINFRAME_POPPAGE);
        list_.destroy();
        // The next visit starts without a saved offset, so its first refresh keeps the position of
        // the newly built list. rewardInfo is not reset here and outlives the visit.
        rewardScrollOffset_.reset();
        rewardCountChanged_ = false;
        page_ = nullptr;
      })
      .message([this](host::PageContainer& c) {
        // Other pages being popped are ignored; only the return from this one redraws the rewards.
        if (fl::pages::poppedPage(c) == "GoodsShowListPage") refreshPage(c);
      });
}

// Merges an answer into rewardInfo, or returns false and changes nothing after a failure. Rank and
// score are overwritten only if the answer carries them, but the list is replaced in any case,
// even by an empty one.
bool PK3v3RewardPreviewPage::takeList(const pb::OPCheckRewardInfoRet& m) {
  if (fl::competitions::showPK3v3Failure(layer_, m)) return false;
  if (m.has_teamrank()) rewardInfo.teamRank = m.teamrank();
  if (m.has_personalscore()) rewardInfo.personalScore = m.personalscore();
  std::vector<pb::OPRewardItemInfo> list(m.rewarditeminfos().begin(), m.rewarditeminfos().end());
  // Compared before the old list is overwritten below. Going from 8 rewards to 7 sets the flag,
  // which stays set until refreshPage uses it; a first list has nothing to compare with and leaves
  // it alone.
  if (rewardInfo.rewardItemInfos && rewardInfo.rewardItemInfos->size() != list.size()) rewardCountChanged_ = true;
  rewardInfo.rewardItemInfos = std::move(list);
  return true;
}

// Handles the visible side of a claim's answer. A nested newrewardinfo goes through takeList like
// a direct answer, with its own status check. The redraw at the end also runs after a failure.
void PK3v3RewardPreviewPage::onClaim(host::PageContainer& c, const pb::OPGetRewardRet& m) {
  if (!fl::competitions::showPK3v3Failure(layer_, m)) {
    if (m.has_userreward())
      if (fl::Common* common = layer_.module<fl::Common>())
        common->prepareRewardPage2(fl::Common::rewardItems(m.userreward().reward()), "@RewardTitle", "@RewardMsgContent");
    if (m.has_newrewardinfo()) takeList(m.newrewardinfo());
    fl::pages::openRewardListNow(layer_);
  }
  refreshPage(c);
}

// Draws from rewardInfo alone, so it also works before the first answer: missing values show the
// kNoneKey text and a missing list gives no rows. The list must have been made by enter.
void PK3v3RewardPreviewPage::refreshPage(host::PageContainer& c) {
  const RewardInfo& r = rewardInfo;
  const std::string none = fl::pages::str(layer_, kNoneKey);
  fl::pages::setLabel(layer_, c, "mAward1", fl::pages::str(layer_, "@MyTeamRank"));
  fl::pages::setLabel(layer_, c, "mAward2", fl::pages::str(layer_, "@PersonalScore"));
  // A stored rank of -1 means unranked and shows the same text as a rank that has not arrived.
  fl::pages::setLabel(layer_, c, "mAwardNum1", r.teamRank && *r.teamRank != -1 ? std::to_string(*r.teamRank) : none);
  fl::pages::setLabel(layer_, c, "mAwardNum2", r.personalScore ? std::to_string(*r.personalScore) : none);
  list_.clear();
  const int rows = r.rewardItemInfos ? static_cast<int>(r.rewardItemInfos->size()) : 0;
  std::vector<int> ids;
  // Row ids count from 1, so three rewards give 1, 2 and 3, and getReward subtracts 1 to reach the
  // entry.
  for (int i = 1; i <= rows; ++i) ids.push_back(i);
  list_.buildTopFirst(layer_.host(), ids, kRow,
                      guard_.wrap(presses_.rows(kList, [this](const std::string& e, host::PageContainer& cell) {
                        if (e != "luaRefreshItemView") return;
                        // The list is read when the row is drawn and not captured at build time,
                        // so the row shows the current entry. A cell that matches no entry is left
                        // as it is.
                        const auto& list = rewardInfo.rewardItemInfos;
                        if (const auto* w = list ? fl::pages::shownIn(cell, *list) : nullptr) drawRow(cell, *w);
                      })));
  host::ScrollView* view = c.getVarScrollView(kList);
  if (!view) return;
  // An old offset only fits content of the same length. With none saved, or after a change of
  // length, the position of the fresh list is taken as the saved one, and the call below then
  // leaves the view where it is.
  if (!rewardScrollOffset_ || rewardCountChanged_) {
    rewardCountChanged_ = false;
    rewardScrollOffset_ = view->getContentOffset();
  }
  view->setContentOffset(*rewardScrollOffset_);
}

// Saves the position for the next refreshPage. Outside enter to exit page_ is null, and the former
// value is kept.
void PK3v3RewardPreviewPage::rememberOffset() {
  if (!page_) return;
  if (host::ScrollView* view = page_->getVarScrollView(kList)) rewardScrollOffset_ = view->getContentOffset();
}

void PK3v3RewardPreviewPage::drawRow(host::PageContainer& cell, const pb::OPRewardItemInfo& w) {
  const RewardInfo& r = rewardInfo;
  const std::string noLimit = fl::pages::str(layer_, "@NoLimit");
  fl::pages::setLabel(layer_, cell, "mTeamIntegralNum",
          w.teamrankneeded() == -1 ? noLimit
                                   : fl::pages::langString(layer_, "@CanGetWhenRankBefore", {host::Value(w.teamrankneeded())}));
  setColor(cell, "mTeamIntegralNum", teamRankMet(r.teamRank, w) ? kGreen : kRed);
  fl::pages::setLabel(layer_, cell, "mPersIntegralNum", std::to_string(w.personalscoreneeded()));
  setColor(cell, "mPersIntegralNum", r.personalScore && *r.personalScore >= w.personalscoreneeded() ? kGreen : kRed);
  // A limit of -1 means unlimited; otherwise two claims out of five show as 2/5.
  fl::pages::setLabel(layer_, cell, "mExchangeNum",
          w.countlimit() == -1 ? noLimit : std::to_string(w.currentcount()) + "/" + std::to_string(w.countlimit()));
  host::Host& h = layer_.host();
  fl::Common* common = layer_.module<fl::Common>();
  for (int i = 1; i <= 3; ++i) {
    const auto* item = i <= w.rewards_size() ? &w.rewards(i - 1) : nullptr;
    const std::optional<host::ResInfo> info =
        item ? h.resources().getResInfoByTypeAndId(item->itemtype(), item->itemid(), item->count()) : std::nullopt;
    // A reward the host cannot show is drawn as no reward.
    fl::pages::setVisible(layer_, cell, fl::pages::numbered("mFace", i), info.has_value());
    fl::pages::setVisible(layer_, cell, fl::pages::numbered("mPic", i), info.has_value());
    if (!info) {
      // Only a reward that exists but has no resource is logged; a slot past the end of the
      // rewards stays silent.
      if (item) layer_.log("PK3v3RewardPreviewPage: no resource " + std::to_string(item->itemtype()) + ":" + std::to_string(item->itemid()));
      fl::pages::setLabel(layer_, cell, fl::pages::numbered("mName", i), "");
      continue;
    }
    const int mainType = h.resources().getResMainType(info->type());
    fl::pages::setSprite(layer_, cell, fl::pages::numbered("mPic", i), info->icon());
    if (host::Node* pic = cell.getVarNode(fl::pages::numbered("mPic", i))) pic->setScale(mainType == 31 || mainType == 32 ? 0.7f : 0.25f);
    if (common)
      if (host::MenuItemImage* frame = cell.getVarMenuItemImage(fl::pages::numbered("mFace", i)))
        common->setFrameQuality(frame, host::Value(info->quality()));
    fl::pages::setLabel(layer_, cell, fl::pages::numbered("mName", i), info->name() + "*" + std::to_string(item->count()));
  }
  // The button follows canget alone. The colours above only inform, so a row may be green on both
  // counts and still not be claimable.
  fl::pages::setEnabled(layer_, cell, "mBtn", w.canget());
}

// The stage is read from the main page's record at the time of the press, and a missing main page
// counts as outside the reward stage. A row beyond the list sends nothing and shows no message.
void PK3v3RewardPreviewPage::getReward(int row) {
  PK3v3Page* page = layer_.module<PK3v3Page>();
  const auto& list = rewardInfo.rewardItemInfos;
  if (!page || page->PK33Data.status != REWARD_STAGE) {
    layer_.host().messageBox().Msg_Box_Lan("@NotInRewardStage");
  } else if (list && row >= 1 && row <= static_cast<int>(list->size())) {
    const int id = (*list)[static_cast<std::size_t>(row - 1)].id();
    // Keyed by the reward's id and not by its row, since a new list may put another reward in that
    // row.
    fl::pages::askFor<pb::OPGetReward>(layer_, answers_, fl::pages::rowKey(id), OP_pb::OPCODE_3V3_REWARD_GET_RET_S,
                                       OP_pb::OPCODE_3V3_REWARD_GET_C, true,
                                       [&](pb::OPGetReward& m) { m.set_rewardid(id); });
  }
  // Reached on every path, so the redraw that follows a claim can return to the place where the
  // player pressed.
  rememberOffset();
}

}  // namespace competitions
