/*
 * Drives three pages that share one construction: the buttons' handlers go into presses_, and the
 * life cycle, routed through presses_ and wrapped by guard_, is registered as the page's creation
 * hook. The share page asks for its status on entry; the answer fills the invitation code and
 * restarts a countdown, which the execute step draws and which decides whether the button is
 * enabled. A successful share comes back as an event and goes out on the same request with doshare
 * set. The follow page sends the state it holds and takes the next one from the answer. The
 * account page sends no request at all.
 */
#include "events/rewards/SocialPages.h"

#include <cmath>

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "FollowFB_pb.pb.h"
#include "WechatShare_pb.pb.h"
#include "events/ActivityPage.h"
#include "framework/common/Common.h"
#include "framework/common/DropManager.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/AnalyticsManager.h"
#include "framework/runtime/Packets.h"
#include "host/ServerDateManager.h"

namespace events {

// --- share for gold

WeChatShare::WeChatShare(fl::FeatureLayer& layer) : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  declareAnswers();
  presses_.on("onWeChat", [this] { onShare(); });
  fl::pages::defineCreationHook(layer_, answers_, std::string("OnCreate__") + kName,
                                guard_.wrap(presses_.routed(lifeCycle())));
}

void WeChatShare::analytics(const char* what) {
  if (auto* a = layer_.module<fl::AnalyticsManager>()) a->AnalyticsByDescriptionAndTag(what, "0");
}

// Refuses until an answer with status 1 has set hasData, since inviteCode is empty before that and
// the shared text would carry no code. With the code "AB", each "#v1#" in the language text
// becomes "AB". Nothing is reported to the server here; that waits for the luaShareEngineMessage
// event in lifeCycle().
void WeChatShare::onShare() {
  host::Host& h = layer_.host();
  if (!hasData) return h.messageBox().Msg_Box_Lan("@SendPacketFailed");
  analytics("WeChatShareOnClickShare");
  const std::string text = replaceAll(h.language().getString("@ShareFriendsWeiXinText"), "#v1#", inviteCode);
  if (h.social().WeChatIsInstalled()) h.social().weChatShareFriends(text);
  else h.social().WeChatInstall();
}

fl::LifeCycle WeChatShare::lifeCycle() {
  return fl::LifeCycle()
      .init([] {})
      .unload([] {})
      .load([](host::PageContainer& c) { c.loadCcbiFile("WeChatShare.ccbi"); })
      .enter([this](host::PageContainer& c) {
        // Everything registered or enabled here is undone in the exit step below, so a change to
        // one side needs its counterpart in the other.
        host::Host& h = layer_.host();
        h.social().registerLibOS(c);
        h.social().registerLibPlatform(c);
        h.social().setShareWeChatCallBackEnabled();
        // Leaving doshare unset makes this a plain status request. The share report further down
        // uses the same pair of opcodes, so declareAnswers() tells the answers apart by their
        // status.
        WechatShare_pb::OPWechatShare m;
        m.set_version(1);
        fl::pages::ask(layer_, answers_, c, OP_pb::OPCODE_WECHAT_SHARE_RET_S, OP_pb::OPCODE_WECHAT_SHARE_C, m, true);
      })
      .exit([this](host::PageContainer& c) {
        host::Host& h = layer_.host();
        h.social().removeLibOS(c);
        h.social().removeLibPlatform(c);
        h.social().setShareWeChatCallBackDisabled();
      })
      .execute([this](host::PageContainer& c) { onExecute(c); })
      .on("luaShareEngineMessage", [this](host::PageContainer& c) {
        host::Host& h = layer_.host();
        // A failed share ends with the message box: no report goes out, so no answer can pay gold
        // for it.
        if (!h.social().getShareEngineMessageResult(c)) return h.messageBox().Msg_Box(h.language().getString("@ShareFailed"));
        WechatShare_pb::OPWechatShare m;
        m.set_version(1);
        // Marks the request as a share report. The gold isn't added here; it comes with an answer
        // of status 2.
        m.set_doshare(1);
        fl::pages::ask(layer_, answers_, c, OP_pb::OPCODE_WECHAT_SHARE_RET_S, OP_pb::OPCODE_WECHAT_SHARE_C, m, true);
        analytics("WeChatShareOnShare");
      })
      .unexpected(layer_, "unExpected event Name : ");
}

// Keeps the length in WeChatShareData as well as in the timer, so that onExecute() can create the
// timer again when the key is missing.
void WeChatShare::restartCountdown(double seconds) {
  WeChatShareData.leftTime = seconds;
  layer_.host().timers().createTimeCalcultor(kCountdown, seconds);
}

void WeChatShare::onExecute(host::PageContainer& c) {
  host::TimeCalculator& timers = layer_.host().timers();
  // Until an answer has brought a cool-down, leftTime is 0 and the timer is created with that. A
  // tap made then is still stopped by hasData in onShare().
  if (!timers.hasKey(kCountdown)) timers.createTimeCalcultor(kCountdown, WeChatShareData.leftTime);
  // Whole seconds: a fraction still to run counts as a second.
  const double left = std::max(0.0, std::ceil(timers.getTimeLeft(kCountdown)));
  fl::Common* common = layer_.module<fl::Common>();
  if (common)
    fl::pages::setLabel(layer_, c, "mCountdown",
                        left > 0 ? common->getLanguageString("@TimeLeft", common->secondToDateXXYY(left))
                                 : std::string("\xE5\x8F\xAF\xE7\x82\xB9\xE5\x87\xBB\xE5\x88\x86\xE4\xBA\xAB"));  // "可点击分享"
  // The exact comparison with 0 works because ceil and max leave a whole number that isn't
  // negative. With 0.4 seconds to run, left is 1, so the label still shows a time and the button
  // stays disabled; at 0 both switch in the same call.
  fl::pages::setEnabled(layer_, c, "mWechat", left == 0);
}

void WeChatShare::declareAnswers() {
  // The code, the cool-down and the gold are the player's, for the life of
  // the program: taken once from each answer, whichever page stands.
  answers_
      .on<WechatShare_pb::OPWechatShareRet>(
          OP_pb::OPCODE_WECHAT_SHARE_RET_S, [this](host::PageContainer& c, const WechatShare_pb::OPWechatShareRet& m) {
            // These cases just draw on the page or open a message; the code, the balance and the
            // countdown are stored in the records step below.
            switch (m.status()) {
              case 1:
                fl::pages::setLabel(layer_, c, "mShareNum", std::to_string(m.totaltimes()));
                fl::pages::setLabel(layer_, c, "mRewardNum", std::to_string(m.addgoldamount()));
                break;
              case 2:
                if (fl::Common* common = layer_.module<fl::Common>()) {
                  common->prepareRewardPage2({{USER_PROPERTY_TYPE, USER_PROPERTY_GOLD_COINS, m.addgoldamount()}},
                                             "@RewardTitle", "@RewardMsgContent");
                  fl::pages::openRewardListNow(layer_);
                }
                break;
              case 3:
                layer_.host().messageBox().Msg_Box_Lan("@WechatShareSuccessWithoutReward");
                break;
              // Nothing to draw, but the records step restarts the countdown for this status. The
              // empty case keeps it out of the default branch, which would log that the status
              // changes nothing.
              case 5:
                break;
              default:
                layer_.log("WeChatShare: status " + std::to_string(m.status()) + " changes nothing");
                break;
            }
          })
      .records([this](const WechatShare_pb::OPWechatShareRet& m) {
        // hasData is set together with the code, so onShare() can't see the flag without the code
        // that came with it.
        if (m.status() == 1) {
          inviteCode = m.invitecode();
          hasData = true;
        }
        // goldcoin replaces the whole balance, while addgoldamount is the gain shown in the reward
        // list. Without the has_ check, an answer lacking the field would overwrite the balance
        // with the field's default.
        if (m.status() == 2 && m.has_goldcoin()) layer_.host().serverData().getUserBasicInfo().set_goldcoins(m.goldcoin());
        // Other statuses, 3 among them, leave a running countdown as it is.
        if (m.status() == 1 || m.status() == 2 || m.status() == 5) restartCountdown(m.leftsecond());
      });
}

// --- follow the social page

FollowFBPage::FollowFBPage(fl::FeatureLayer& layer) : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  declareAnswers();
  presses_.on("onWeChat", [this] { requestButtonState(); });
  fl::pages::defineCreationHook(layer_, answers_, std::string("OnCreate__") + kName,
                                guard_.wrap(presses_.routed(lifeCycle())));
}

// The exit resets the state so that the next entry sends 0. If a page left in TOUCH kept its 1,
// entering again would send 1 and the answer would open the social page without a tap.
fl::LifeCycle FollowFBPage::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile("WeChat.ccbi"); })
      .enter([this] { requestButtonState(); })
      .exit([this] { state = FOLLOWFB_STATE_NONE; });
}

void FollowFBPage::requestButtonState() {
  // One request at a time, the entry's included: a second tap before the
  // answer would claim twice. The answer, its failure and the exit end it.
  if (answers_.keyOnItsWay(kStateKey)) {
    layer_.log(std::string(kName) + ": " + kStateKey + " has a request on its way; the tap sends nothing");
    return;
  }
  FollowFB_pb::OPFollowFBState m;
  // Sends the state as held now: 0 on entry, or 2 for a tap in GETREWARD. The answer handler reads
  // this value back from the request to decide whether to open the social page.
  m.set_types(state);
  fl::pages::askFor(layer_, answers_, kStateKey, OP_pb::OPCODE_FOLLOW_FACEBOOK_STATE_S,
                    OP_pb::OPCODE_FOLLOW_FACEBOOK_STATE_C, m, false);
}

void FollowFBPage::openSocialPage() {
  // The address is the game's configuration; only a web address is opened,
  // so a setting can never make the device launch something else.
  const std::string url = fl::trim(layer_.host().settings().getSetting(kAddressSetting));
  // rfind with position 0 matches at the very start and nowhere else, so it is a prefix test. It
  // is case-sensitive, and an empty setting fails it too. Trimming first keeps a leading blank
  // from spoiling the match.
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
    layer_.log(std::string("FollowFBPage: setting ") + kAddressSetting + " holds no web address; nothing opened");
    return;
  }
  layer_.host().os().openURL(url);
}

void FollowFBPage::declareAnswers() {
  answers_.on<FollowFB_pb::OPFollowFBStateRet>(
      OP_pb::OPCODE_FOLLOW_FACEBOOK_STATE_S,
      [this](host::PageContainer& c, const FollowFB_pb::OPFollowFBStateRet& m, const FollowFB_pb::OPFollowFBState* asked) {
        // The state before this answer is the one its request sent.
        if ((asked ? asked->types() : state) == FOLLOWFB_STATE_TOUCH) openSocialPage();
        // Has to come after the check above, which falls back on the old state when there is no
        // request to read from.
        state = m.states();
        if (state == FOLLOWFB_STATE_FINISH) fl::pages::setEnabled(layer_, c, "mWechat", false);
        // Indexed by the state, so the range check below must match the array's four entries.
        // State 2 gives "@facebookGet", and 0 and 1 share one text. A state of 4 leaves the label
        // alone but is still kept and sent with the next request.
        static constexpr const char* kKeys[] = {"@facebookTap", "@facebookTap", "@facebookGet", "@facebookGot"};
        if (state >= FOLLOWFB_STATE_NONE && state <= FOLLOWFB_STATE_FINISH)
          fl::pages::setLabel(layer_, c, "mClickToMe", layer_.host().language().getString(kKeys[state]));
        else
          layer_.log("FollowFBPage: unknown follow state " + std::to_string(state) + "; the button text stays");
        if (!m.has_rewards()) return;
        if (fl::Common* common = layer_.module<fl::Common>())
          common->prepareRewardPage2(fl::Common::rewardItems(m.rewards().reward()), "@RewardTitle",
                                     "@RewardMsgContent");
        fl::pages::openRewardListNow(layer_);
      })
      // The reward for following is the player's once, also after the page was left.
      .records([this](const FollowFB_pb::OPFollowFBStateRet& m) {
        if (!m.has_rewards()) return;
        // The handler above prepares and opens the list; the reward itself is handed over here, so
        // it doesn't depend on the page being there.
        if (fl::DropManager* drops = layer_.module<fl::DropManager>()) drops->gotRewards(m.rewards());
      });
}

// --- the chat app's official account

AttentionWXPage::AttentionWXPage(fl::FeatureLayer& layer) : layer_(layer), presses_(layer, kName) {
  // All three pages name their button event "onWeChat"; each has its own Presses, built with its
  // kName.
  presses_.on("onWeChat", [this] { layer_.host().social().showWXChat(); });
  // This hook's prefix is "OnCreat_", unlike the "OnCreate__" of the two pages above. The prefix
  // is part of the registered name, so changing it registers a different hook.
  defineCreationHook(layer_, kName, std::string("OnCreat_") + kName, guard_.wrap(presses_.routed(lifeCycle())));
}

fl::LifeCycle AttentionWXPage::lifeCycle() {
  return fl::LifeCycle()
      .load([this](host::PageContainer& c) {
        c.loadCcbiFile("WeChat.ccbi");
        // Hidden and emptied on load, then filled and shown on enter, so the layout's own text
        // isn't seen in between. A layout without this label skips both steps.
        if (host::Label* d = c.getVarLabelBMFont("mDescription")) {
          d->setVisible(false);
          fl::pages::setLabel(layer_, c, "mDescription", "");
        }
      })
      .enter([this](host::PageContainer& c) {
        if (host::Label* d = c.getVarLabelBMFont("mDescription")) {
          d->setVisible(true);
          fl::pages::setLabel(layer_, c, "mDescription",
                              fl::pages::wrapWhole(layer_, fl::pages::str(layer_, "@ALongDescription"),
                                                   "AttentionWXLineCount"));
        }
      })
      .exit([this] { layer_.log("AttentionWXPage.onExit"); })
      .unload([this] { layer_.log("AttentionWXPage.onUnLoad"); });
}

}  // namespace events
