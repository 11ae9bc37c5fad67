#include "events/draws/LuckyCompass.h"

#include "LuckyCompassInfo_pb.pb.h"
#include "OP_pb.pb.h"
#include "events/ActivityPage.h"
#include "framework/common/DropManager.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Packets.h"
#include "host/ResourceSummaries.h"

namespace events {

namespace {
namespace pb = LuckyCompassInfo_pb;

LuckyCompassPage::Slot slotOf(const pb::CampassInfo& s) {
  LuckyCompassPage::Slot slot{s.rewardid(), s.rewardtype(), std::nullopt, std::nullopt};
  if (s.has_rewardcount()) slot.rewardCount = s.rewardcount();
  if (s.has_daycount()) slot.dayCount = s.daycount();
  return slot;
}
}  // namespace

LuckyCompassPage::LuckyCompassPage(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  declareAnswers();
  presses_
      .on("onHlep",
          [this] {
            pb::OPAdveContLoginHelpInfo m;
            m.set_version(state_.version);
            fl::pages::ask(layer_, answers_, OP_pb::OPCODE_LUCKY_COMPASS_HELP_S, OP_pb::OPCODE_LUCKY_COMPASS_HELP_C, m, true);
          })
      .on("onLuckDraw",
          [this] {
            // The server decides whether a draw is left; its answer says. A
            // second tap before that answer sends nothing and plays nothing.
            pb::OPExtractRewardInfo m;
            m.set_version(state_.version);
            if (fl::pages::ask(layer_, answers_, OP_pb::OPCODE_EXTRACT_COMPASS_REWARD_S,
                               OP_pb::OPCODE_EXTRACT_COMPASS_REWARD_C, m, true))
              layer_.host().sound().playEffect("LuckyCompassEffect.mp3");
          })
      .numbered("onFace", 1, kSlots, [this](int n) { showSlot(n); });
  fl::pages::defineCreationHook(layer_, answers_, "OnCreat_ContLoginTwoInfoPage",
                                guard_.wrap(presses_.routed(lifeCycle())));
}

std::string LuckyCompassPage::timelineOf(int slot) { return (slot >= 0 && slot < 10 ? "0" : "") + std::to_string(slot); }

fl::LifeCycle LuckyCompassPage::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) {
        c.loadCcbiFile("LuckyCompass.ccbi");
        // Hidden until the first good state answer.
        c.asNode()->setVisible(false);
      })
      .enter([this](host::PageContainer& c) {
        pb::OPLuckyCampassInfo m;
        m.set_version(state_.version);
        fl::pages::ask(layer_, answers_, c, OP_pb::OPCODE_LUCKY_COMPASS_INFO_S, OP_pb::OPCODE_LUCKY_COMPASS_INFO_C, m, true);
      })
      .exit([this] {
        // No timeline will end on a page that is gone: lift the block it holds.
        if (state_.isInAnimation) {
          state_.isInAnimation = false;
          touch_.lift(layer_);
        }
      })
      .animationDone([this] {
        if (!state_.isInAnimation) return;
        touch_.lift(layer_);
        if (fl::Common* common = layer_.module<fl::Common>())
          common->showRewardPage({state_.rewardItem}, "@RewardTitle", "@RewardMsgContent");
        state_.isInAnimation = false;
      });
}

void LuckyCompassPage::showSlot(int n) {
  const auto it = state_.itemInfo.find(n);
  if (it == state_.itemInfo.end()) return layer_.log("ContLoginTwoInfoPage: no slot for onFace" + std::to_string(n));
  if (fl::Common* common = layer_.module<fl::Common>()) common->showResInfo(it->second.rewardType, it->second.rewardId);
}

void LuckyCompassPage::showStatus(int status) {
  layer_.host().messageBox().Msg_Box_Lan(keyWithCode("@LuckyCompassError", status));
}

void LuckyCompassPage::declareAnswers() {
  // The slots and counts are the module's, and a draw's rewards the
  // player's: taken once as each answer comes, whichever visit asked. The
  // needle and the list follow on the visit that asked.
  answers_
      .on<pb::OPLuckyCampInfoRet>(OP_pb::OPCODE_LUCKY_COMPASS_INFO_S,
                                  [this](host::PageContainer& c, const pb::OPLuckyCampInfoRet& m) {
                                    if (m.status() != 1) return showStatus(m.status());
                                    draw(c);
                                    c.asNode()->setVisible(true);
                                  })
      .records([this](const pb::OPLuckyCampInfoRet& m) {
        if (m.status() != 1) return;
        state_.itemInfo.clear();
        for (const auto& s : m.iteminfo()) state_.itemInfo[s.id()] = slotOf(s);
        // A count the answer leaves out stays as it was.
        if (m.has_logindaycount()) state_.loginDayCount = m.logindaycount();
        if (m.has_surplusextractcount()) state_.surplusExtractCount = m.surplusextractcount();
      });
  answers_.on<pb::OPAdveContLoginHelpInfoRet>(OP_pb::OPCODE_LUCKY_COMPASS_HELP_S,
                                              [this](const pb::OPAdveContLoginHelpInfoRet& m) {
                                                if (m.status() != 1) return showStatus(m.status());
                                                if (fl::Common* common = layer_.module<fl::Common>())
                                                  common->goHelpPage(m.helpinfo());
                                              });
  answers_
      .on<pb::OPExtractRewardInfoRet>(
          OP_pb::OPCODE_EXTRACT_COMPASS_REWARD_S,
          [this](host::PageContainer& c, const pb::OPExtractRewardInfoRet& m) {
            if (m.status() != 1) return showStatus(m.status());
            // Without a landing slot no timeline would lift a block: the draw
            // is only taken in.
            if (m.has_iteminfo() && !state_.isInAnimation) {
              state_.isInAnimation = true;
              touch_.block(layer_);
              c.runAnimation(timelineOf(m.iteminfo().id()));
            }
            if (m.has_surplusextractcount())
              fl::pages::setLabel(layer_, c, "mSurplusTime", std::to_string(state_.surplusExtractCount));
            if (m.has_iteminfo()) {
              const auto& s = m.iteminfo();
              state_.rewardItem = {s.rewardtype(), s.rewardid(), s.has_rewardcount() ? s.rewardcount() : 0};
            }
          })
      .records([this](const pb::OPExtractRewardInfoRet& m) {
        if (m.status() != 1) return;
        // A draw answer without the count leaves the draws left as they were.
        if (m.has_surplusextractcount()) state_.surplusExtractCount = m.surplusextractcount();
        // The prize is the player's while the needle still turns.
        if (fl::DropManager* drops = layer_.module<fl::DropManager>())
          for (const auto& r : m.userreward()) drops->gotRewards(r);
      });
}

void LuckyCompassPage::draw(host::PageContainer& c) {
  host::Host& h = layer_.host();
  fl::Common* common = layer_.module<fl::Common>();
  for (const auto& [n, slot] : state_.itemInfo) {
    const std::string k = std::to_string(n);
    const auto res = h.resources().getResInfoByTypeAndId(slot.rewardType, slot.rewardId, slot.rewardCount.value_or(0));
    host::Sprite* icon = c.getVarSprite("mItem" + k);
    // Souls, whatever their type code, are drawn at their own size.
    if (icon && std::to_string(slot.rewardType).starts_with("32")) icon->setScale(1);
    if (res) {
      if (icon) icon->setTexture(res->icon());
      if (common) common->setFrameQuality(c.getVarMenuItemImage("mFace" + k), host::Value(res->quality()));
    } else {
      layer_.log("ContLoginTwoInfoPage: no resource " + std::to_string(slot.rewardType) + ":" + std::to_string(slot.rewardId));
    }
    if (slot.rewardCount) {
      fl::pages::setVisible(layer_, c, "mSubsNode" + k, true);
      fl::pages::setLabel(layer_, c, "mSubsNum" + k, std::to_string(*slot.rewardCount));
    }
    // Only the plain soul type wears the mark; a redrawn slot gets it back.
    fl::pages::setVisible(layer_, c, "mSoul" + k, slot.rewardType == SOUL_TYPE);
    if (slot.dayCount && c.getVarLabelBMFont("mLog" + k)) {
      const std::string hint = fl::pages::autoReturn(
          layer_, fl::pages::langString(layer_, "@LuckyCompassContent", {host::Value(*slot.dayCount)}), 2);
      fl::pages::setVisible(layer_, c, "mLog" + k, true);
      fl::pages::setLabel(layer_, c, "mLog" + k, hint);
    }
  }
  fl::pages::setLabel(layer_, c, "mDaysNum", std::to_string(state_.loginDayCount));
  fl::pages::setLabel(layer_, c, "mSurplusTime", std::to_string(state_.surplusExtractCount));
}

}  // namespace events
