/*
 * Runs a page where the player shares an invitation code through WeChat and claims rewards for
 * tasks. The status answer fills the code, the invited count and the tasks, and rebuild draws the
 * page from these. A share's result returns as a page event, and only a successful one is reported
 * to the server, whose answer may pay a reward. Claim and share rewards both go through
 * applyReward in the recorders, while the page handlers only show them; a claim also asks for the
 * status again to learn the tasks' new state.
 */
#include "events/rewards/ShareFriendPage.h"

#include "OP_pb.pb.h"
#include "events/ActivityPage.h"
#include "framework/common/DropManager.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/RowList.h"
#include "framework/runtime/Packets.h"
#include "host/ResourceSummaries.h"

namespace events {

namespace {
namespace pb = InvitationFriends_pb;
// Cell field with the id of the task drawn there, so that a press finds the task by id and not by
// its row.
constexpr const char* kDrawnTask = "taskId";
constexpr const char* kList = "mShareFriendSV";
}  // namespace

ShareFriendPage::ShareFriendPage(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  declareAnswers();
  presses_
      .on("onShareWeChatBtn",
          [this] {
            host::Host& h = layer_.host();
            // The localized text holds the placeholder #v1#: "Use #v1#" with the code AB12 would
            // be sent as "Use AB12".
            const std::string text = replaceAll(h.language().getString("@ShareFriendsWeiXinText"), "#v1#", ownCode);
            // Nothing is shared on the branch without WeChat; the player is passed to
            // WeChatInstall instead and has to tap again later. The outcome of a real share
            // arrives in onShared.
            if (h.social().WeChatIsInstalled()) h.social().weChatShareFriends(text);
            else h.social().WeChatInstall();
          })
      .row(kList, "onDrawBtn",
           [this](host::PageContainer& cell) {
             // A task dropped by a newer status gives null here, and no claim is sent for it.
             const pb::ShareRewardInfo* task = drawnTask(cell);
             if (!task) return;
             pb::ReceiveReward m;
             m.set_id(task->id());
             // A task's claim on its way holds back that task's taps only.
             fl::pages::askFor(layer_, answers_, fl::pages::rowKey(task->id()), OP_pb::OPCODE_RECEIVE_REWARD_S,
                               OP_pb::OPCODE_RECEIVE_REWARD_C, m, true);
           })
      .numberedRow(kList, "onFrame", 1, 3, [this](host::PageContainer& cell, int i) {
        if (const pb::ShareRewardInfo* task = drawnTask(cell)) onFrame(*task, i);
      });
  fl::pages::defineCreationHook(layer_, answers_, std::string("OnCreat_") + kName,
                                guard_.wrap(presses_.routed(lifeCycle())));
}

fl::LifeCycle ShareFriendPage::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile("ShareFriend.ccbi"); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .unload([this] { layer_.log("ShareFriendPage.onUnLoad"); })
      .on("luaShareEngineMessage", [this](host::PageContainer& c) { onShared(c); })
      .unexpected([this](const std::string& event) { layer_.log("ShareFriendPage: event " + event + " not handled"); });
}

void ShareFriendPage::onShared(host::PageContainer& c) {
  host::Host& h = layer_.host();
  // A failed share ends with the message; the server hears nothing, so no reward can follow.
  if (!h.social().getShareEngineMessageResult(c)) return h.messageBox().Msg_Box(h.language().getString("@ShareFailed"));
  pb::IssueInvitationCode m;
  m.set_status(kShared);
  m.set_code(ownCode);
  fl::pages::ask(layer_, answers_, c, OP_pb::OPCODE_ISSUEINVITATIONCODE_S, OP_pb::OPCODE_ISSUEINVITATIONCODE_C, m, true);
}

void ShareFriendPage::onEnter(host::PageContainer& c) {
  host::Host& h = layer_.host();
  // These two registrations and the callback switch are undone one for one in onExit; an addition
  // here needs its counterpart there.
  h.social().registerLibOS(c);
  h.social().registerLibPlatform(c);
  h.social().setShareWeChatCallBackEnabled();
  if (fl::Common* common = layer_.module<fl::Common>()) common->initScrollView(&c, kList, 6, 6);
  // The list is not drawn on entry; the first rows appear when the status answer calls rebuild.
  sendStatus();
}

void ShareFriendPage::onExit(host::PageContainer& c) {
  host::Host& h = layer_.host();
  layer_.log("ShareFriendPage.onExit");
  h.social().removeLibOS(c);
  h.social().removeLibPlatform(c);
  h.social().setShareWeChatCallBackDisabled();
  if (fl::Common* common = layer_.module<fl::Common>()) common->deleteScrollView(&c);
}

void ShareFriendPage::sendStatus() {
  pb::GetShareStatus m;
  m.set_version(kStatusVersion);
  fl::pages::ask(layer_, answers_, OP_pb::OPCODE_GET_SHARESTATUS_S, OP_pb::OPCODE_GET_SHARESTATUS_C, m, true);
}

void ShareFriendPage::declareAnswers() {
  // The code, the count and the tasks outlive the visit, and what a claim
  // or a share pays is the player's: taken once, whichever page stands.
  answers_
      .on<pb::GetShareStatusRet>(OP_pb::OPCODE_GET_SHARESTATUS_S,
                                 [this](host::PageContainer& c, const pb::GetShareStatusRet&) { rebuild(c); })
      .records([this](const pb::GetShareStatusRet& m) {
        // A count or code missing from the answer keeps its last value, whereas the tasks are
        // always replaced as a whole, so an answer with no tasks empties the list.
        if (m.has_invitedcount()) invitedCount = m.invitedcount();
        if (m.has_code()) ownCode = m.code();
        tasks.clear();
        // Keyed by id: if an id comes twice, the later entry wins and only one row is made for it.
        for (const auto& t : m.rewards()) tasks[t.id()] = t;
      });
  answers_
      .on<pb::ReceiveRewardRet>(OP_pb::OPCODE_RECEIVE_REWARD_S,
                                [this](host::PageContainer& c, const pb::ReceiveRewardRet& m) {
                                  if (m.reward_size() > 0) showClaimedRewards(layer_, m.reward());
                                  // The claim's answer is not used to change the tasks. The
                                  // rebuild below still draws the held ones, and the status answer
                                  // draws them again with their new state.
                                  sendStatus();
                                  rebuild(c);
                                })
      .records([this](const pb::ReceiveRewardRet& m) { applyReward(m); });
  answers_
      .on<pb::IssueInvitationCodeRet>(OP_pb::OPCODE_ISSUEINVITATIONCODE_S,
                                      [this](host::PageContainer& c, const pb::IssueInvitationCodeRet& m) {
                                        // The reward part is optional in this answer; without it
                                        // the page is merely redrawn.
                                        if (m.has_rewards() && m.rewards().reward_size() > 0)
                                          showClaimedRewards(layer_, m.rewards().reward());
                                        rebuild(c);
                                      })
      .records([this](const pb::IssueInvitationCodeRet& m) {
        if (m.has_rewards()) applyReward(m.rewards());
      });
}

// Hands each item to the drop manager and then passes on the money totals. It is called from
// recorders only; calling it from a page handler as well would credit the same items twice.
void ShareFriendPage::applyReward(const pb::ReceiveRewardRet& r) {
  if (fl::DropManager* drops = layer_.module<fl::DropManager>()) {
    for (const auto& x : r.soul()) drops->gotSoul(x);
    for (const auto& x : r.skill()) drops->gotSkill(x);
    for (const auto& x : r.equip()) drops->gotEquipment(x);
    for (const auto& x : r.tool()) drops->gotTool(x);
    for (const auto& x : r.disciple()) drops->gotDisciple(x);
    for (const auto& x : r.skillbook()) drops->gotSkillBook(x);
  }
  // Only totals the answer carries are filled in, so an absent gold or silver is told apart from
  // 0.
  PlayerTotals t;
  if (r.has_goldnum()) t.gold = r.goldnum();
  if (r.has_silvernumstr()) t.silver = r.silvernumstr();
  applyTotals(layer_, t);
}

void ShareFriendPage::rebuild(host::PageContainer& c) {
  // The two labels do not depend on the Common module, so they are written before the check that
  // may end the method.
  fl::pages::setLabel(layer_, c, "mHasInvitedNum", std::to_string(invitedCount));
  fl::pages::setLabel(layer_, c, "mInviCodeNum", ownCode);
  fl::Common* common = layer_.module<fl::Common>();
  if (!common) return;
  common->clearScrollView(&c);
  common->buildItems(&c, static_cast<int>(tasks.size()), "ShareFriendContent.ccbi",
                     guard_.wrap(presses_.rows(kList, [this](const std::string& ev, host::PageContainer& cell) {
                       if (ev == "luaRefreshItemView") drawCell(cell);
                     })));
  if (host::CCReViScrollViewFacade* f = c.getFacadeField("m_pScrollViewFacade"))
    layer_.host().scriptMath().setSwallowsTouches(f->scrollView());
}

const pb::ShareRewardInfo* ShareFriendPage::drawnTask(const host::PageContainer& cell) const {
  auto id = fl::toInteger<int>(cell.getField(kDrawnTask));
  if (!id) return nullptr;
  auto it = tasks.find(*id);
  // The pointer leads into tasks and dies when the next status clears it, so use it at once and do
  // not store it.
  return it == tasks.end() ? nullptr : &it->second;
}

void ShareFriendPage::drawCell(host::PageContainer& cell) {
  host::Host& h = layer_.host();
  auto row = fl::pages::shownRow(cell, static_cast<int>(tasks.size()));
  if (!row) return;
  // Rows follow the order in which tasks iterates: row 3 is two steps from the beginning. shownRow
  // has bounded the row, so the step cannot pass the end.
  const pb::ShareRewardInfo& task = std::next(tasks.begin(), *row - 1)->second;
  cell.setField(kDrawnTask, host::Value(task.id()));
  // The row layout has three slots; further rewards are not shown.
  const int shown = std::min(task.displayrewards_size(), 3);
  for (int i = 1; i <= 3; ++i) {
    const std::string k = std::to_string(i);
    // Visibility is set for all three slots before the skip. With two rewards, slot 3 is hidden
    // even if the cell's former task used it.
    fl::Common::setNodeVisible(cell.getVarNode("mItemNode" + k), i <= shown);
    if (i > shown) continue;
    const auto& r = task.displayrewards(i - 1);
    auto res = h.resources().getResInfoByTypeAndId(r.itemtype(), r.itemid(), r.count());
    if (!res) {
      // A reused cell shows nothing of the task it drew before.
      fl::pages::setSprite(layer_, cell, "mItem" + k, "");
      fl::pages::setMenuImages(cell, "mFrame" + k, h.frames().getFrameNormalSpirte(4), h.frames().getFrameSelectedSpirte(4));
      fl::pages::setLabel(layer_, cell, "mNum" + k, "");
      continue;
    }
    const int mainType = h.resources().getResMainType(res->type());
    if (host::Sprite* icon = cell.getVarSprite("mItem" + k)) {
      // The base scale is read once, before any icon is rescaled, and used for every slot. Reading
      // it from a reused icon would compound the enlargement: 0.4 grows to 1.0, and on the next
      // drawing to 2.5.
      if (!iconBaseScale_) iconBaseScale_ = icon->getScaleX();
      icon->setTexture(res->icon());
      icon->setScale(mainType == 31 || mainType == 32 ? *iconBaseScale_ * 2.5f : *iconBaseScale_);
    }
    // Main types 10 and 60 take frame 4 whatever their quality. For the rest 1 to 5 are used as
    // given, and anything outside, such as 0 or 7, falls back to 4.
    int quality = mainType == 10 || mainType == 60 ? 4 : res->quality();
    if (quality < 1 || quality > 5) quality = 4;
    if (host::MenuItemImage* frame = cell.getVarMenuItemImage("mFrame" + k)) {
      frame->setNormalImage(h.frames().getFrameNormalSpirte(quality));
      frame->setSelectedImage(h.frames().getFrameSelectedSpirte(quality));
    }
    fl::pages::setLabel(layer_, cell, "mNum" + k, "X" + std::to_string(res->count()));
  }
  // Progress reads as done over total, such as "2/5".
  fl::pages::setLabel(layer_, cell, "mPercentTex", std::to_string(task.donecount()) + "/" + std::to_string(task.totalcount()));
  fl::pages::setLabel(layer_, cell, "mShareFriendsTex", task.taskdescription());
  // Only an open task can be claimed, whatever task the cell drew before.
  fl::pages::setEnabled(layer_, cell, "mDrawBtn", task.rewardstatus() == 0);
  fl::pages::setLabel(layer_, cell, "mDrawTex", h.language().getString("@GetReward"));
}

void ShareFriendPage::onFrame(const pb::ShareRewardInfo& task, int i) {
  // The frames are numbered 1 to 3 whatever the task offers; with two rewards a press on frame 3
  // must stop here, before displayrewards(2) is read.
  if (i > task.displayrewards_size()) return;
  host::Host& h = layer_.host();
  const auto& r = task.displayrewards(i - 1);
  auto res = h.resources().getResInfoByTypeAndId(r.itemtype(), r.itemid(), r.count());
  // If the resource is not found, the type and id sent with the reward are used, so the press
  // still asks for an info popup.
  h.popupPageManager().showResInfo(res ? res->type() : r.itemtype(), res ? res->itemid() : r.itemid());
}

}  // namespace events
