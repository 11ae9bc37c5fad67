/*
 * Runs the flower-giving page and its help popup. Entry either asks for the goddess info or
 * redraws what is held, and onGive sends one give request. For each answer, the records step
 * updates the held goddesses, flowers and player totals, while the page step redraws and, for a
 * give, starts the animation. Two flags tie a give together: sending sets mHasReq, the answer sets
 * mShowAni and blocks touches, and onAnimationDone clears both, lifts the block and opens the
 * reward list. Leaving the page clears both flags as well.
 */
#include "events/rewards/GoddessFeedback.h"

#include "OP_pb.pb.h"
#include "AdventureInfo_pb.pb.h"
#include "GoddessRebate_pb.pb.h"
#include "events/ActivityPage.h"
#include "framework/common/DropManager.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/TouchBlock.h"
#include "framework/runtime/GoddessAutoReceive.h"
#include "framework/runtime/Packets.h"
#include "host/ServerDateManager.h"

namespace events {

namespace {
namespace pb = GoddessRebate_pb;
}  // namespace

GoddessFeedback::GoddessFeedback(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  declareAnswers();
  presses_.on("onQmdHelp", [this] { fl::pages::pushPageNow(layer_, "GoddessFeedbackHelpPage"); })
      .numbered("onQmdButten", 1, kGiveButtons, [this](int id) { onGive(id); });
  fl::pages::defineCreationHook(layer_, answers_, std::string("OnCreat_") + kName,
                                guard_.wrap(presses_.routed(lifeCycle())));
}

fl::LifeCycle GoddessFeedback::lifeCycle() {
  return fl::LifeCycle()
      .init([this] {
        // A flag left set would make the end of the next animation, whatever it is, count as the
        // end of a give.
        mShowAni = false;
        fl::pages::freeTouches(layer_);
      })
      .load([](host::PageContainer& c) { c.loadCcbiFile("Nvshendehuikui.ccbi"); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this] { onExit(); })
      .animationDone([this] { onAnimationDone(); })
      .unload([this] { layer_.log("GoddessFeedback.onUnLoad"); })
      .message([this] { layer_.log("GoddessFeedback.onGameMessage"); });
}

void GoddessFeedback::onEnter(host::PageContainer& c) {
  // A give still unanswered from an earlier visit must not hold back taps in this one.
  mHasReq = false;
  // mIsFirstIn stays true until an info or give answer has been recorded, so the particle node is
  // not scheduled before then.
  if (!mIsFirstIn)
    if (host::Node* particle = c.getVarNode("mNSParticle")) particle->scheduleUpdateWithPriority(1);
  c.runAnimation("Default Timeline");
  const host::LocalClockFields now = layer_.host().deviceClock().now();
  // The first entry just notes the day. On a later day the held data is dropped once the minute is
  // past 10: an entry at 00:05 keeps it and leaves mLastInitDay alone, so an entry at 00:11 still
  // sees the change and asks again. The hour is not looked at, so 09:05 waits as well.
  if (mLastInitDay == 0) {
    mLastInitDay = now.dayOfMonth;
  } else if (now.dayOfMonth != mLastInitDay && now.minute > 10) {
    mIsInitData = false;
    mLastInitDay = now.dayOfMonth;
  }
  // Nothing is drawn on this path; the info answer's page step calls showContent.
  if (!mIsInitData) {
    pb::OPGoddessRebateInfo m;
    m.set_version(1);
    fl::pages::ask(layer_, answers_, c, OP_pb::OPCODE_GODDESS_REBATE_INFORET_S, OP_pb::OPCODE_GODDESS_REBATE_INFO_C, m, true);
    return;
  }
  // The recharge total is taken once. Clearing the flag keeps a later entry from putting this
  // total back over a count that gives have since lowered.
  if (auto* flowers = layer_.module<fl::GoddessAutoReceive>(); flowers && flowers->mHasRecharge) {
    mCurrFlower = flowers->totalCount;
    flowers->mHasRecharge = false;
  }
  showContent(c);
}

void GoddessFeedback::onExit() {
  layer_.log("GoddessFeedback.onExit");
  mShowAni = false;
  mHasReq = false;
  // A give animation cut short by leaving must not leave the screen locked.
  touch_.lift(layer_);
}

void GoddessFeedback::showContent(host::PageContainer& c) {
  fl::Common* common = layer_.module<fl::Common>();
  if (!common) return;
  // Goddesses past the layout's four slots are kept but not drawn.
  const int last = std::min(highestId(), kSlots);
  // Ids may have gaps, so each is looked up. With ids 1, 2 and 6 held, last is min(6, 4) = 4, and
  // slots 3 and 4 keep the layout's own text.
  for (int i = 1; i <= last; ++i) {
    auto it = mIntimate.find(i);
    if (it == mIntimate.end()) continue;
    const std::string k = std::to_string(i);
    fl::pages::setLabel(layer_, c, "mQinmidu" + k, std::to_string(it->second.count) + "/" + std::to_string(it->second.needInit));
    fl::pages::setLabel(layer_, c, "mQmdTex" + k, common->getLanguageString("@GoddessBtnName", it->second.consume));
  }
  fl::pages::setLabel(layer_, c, "mflowerNum", std::to_string(mCurrFlower));
}

void GoddessFeedback::onGive(int id) {
  // Buttons run to 9 whatever is held. With ids 1 to 4 and 6 held, a tap on 7 is dropped silently,
  // while a tap on 5 falls in a gap and shows the data error.
  if (id > highestId()) return;
  auto it = mIntimate.find(id);
  host::MessageBoxPage& box = layer_.host().messageBox();
  if (it == mIntimate.end()) return box.Msg_Box_Lan("@GoddessDataErr");
  // An exact count is enough: at a price of 5, five flowers pass and four bring up the message.
  if (mCurrFlower < it->second.consume) return box.Msg_Box_Lan("@GoddessFlowNotEnough");
  // One give at a time: further taps wait for the animation's end.
  if (mHasReq) return;
  pb::OPGoddessGiveFlower m;
  m.set_version(1);
  m.set_kind(id);
  if (!fl::pages::ask(layer_, answers_, OP_pb::OPCODE_GODDESS_GIVEFLOWERRET_S, OP_pb::OPCODE_GODDESS_GIVEFLOWER_C, m,
                      true))
    return;
  // Set after the request has gone out, so a refused ask leaves giving open for the next tap.
  mHasReq = true;
  mCurrGiveId = id;
}

void GoddessFeedback::declareAnswers() {
  // The goddesses, the flowers and the player's items and totals are kept
  // for the run: taken once from each answer, whichever page stands; the
  // visit that gave shows the give.
  answers_
      .on<pb::OPGoddessRebateInfoRet>(OP_pb::OPCODE_GODDESS_REBATE_INFORET_S,
                                      [this](host::PageContainer& c, const pb::OPGoddessRebateInfoRet&) { showContent(c); })
      .records([this](const pb::OPGoddessRebateInfoRet& m) {
        // These run even when another page stands, so the next entry can draw from the held data
        // without asking.
        mIsFirstIn = false;
        mIsInitData = true;
        if (m.has_totlecount()) mCurrFlower = m.totlecount();
        for (const auto& g : m.basicinfo()) {
          if (g.id() < 1) {
            layer_.log("GoddessFeedback: goddess id " + std::to_string(g.id()) + " ignored");
            continue;
          }
          // Creates the record when the id is new, which can raise highestId and so the range
          // onGive accepts.
          Goddess& record = mIntimate[g.id()];
          record.count = g.intimacy();
          record.needInit = g.needtimes();
          record.consume = g.price();
        }
      });
  answers_
      .on<pb::OPGoddessGiveFlowerRet>(
          OP_pb::OPCODE_GODDESS_GIVEFLOWERRET_S,
          [this](host::PageContainer& c, const pb::OPGoddessGiveFlowerRet& m, const pb::OPGoddessGiveFlower* asked) {
            // The animation plays for every give answer, and its end always unlocks
            // giving and opens the gift, whichever goddesses the answer names.
            mShowAni = true;
            showContent(c);
            touch_.block(layer_);
            // The goddess the answered give named.
            c.runAnimation("animation" + std::to_string(asked ? asked->kind() : mCurrGiveId));
            // The reward list is prepared here but opened in onAnimationDone, after the animation
            // has played; mShowGiftPop carries that over.
            if (fl::Common* common = layer_.module<fl::Common>())
              common->prepareRewardPage(fl::Common::rewardItems(m.rewardinfo()), "@GoddPackPreviewTitleView",
                                        "@GoddPackPreviewMsgView");
            mShowGiftPop = true;
            showContent(c);
          })
      .records([this](const pb::OPGoddessGiveFlowerRet& m) {
        mIsFirstIn = false;
        // Totals the answer leaves out stay unset in this struct, so an absent amount is not
        // passed on as zero.
        PlayerTotals totals;
        if (m.has_goldcoins()) totals.gold = m.goldcoins();
        if (m.has_silvercoins()) totals.silver = std::to_string(m.silvercoins());
        applyTotals(layer_, totals);
        for (const auto& g : m.intimacy()) {
          if (g.id() > highestId()) continue;
          auto it = mIntimate.find(g.id());
          // Unlike the info answer, a give answer adds no goddess: an id that is not held is
          // skipped.
          if (it == mIntimate.end()) continue;
          it->second.count = g.num();
        }
        host::ServerDateManager& data = layer_.host().serverData();
        fl::DropManager* drops = layer_.module<fl::DropManager>();
        for (const auto& part : m.skillbookinfo()) {
          // With no adventure item info held, the page asks for it and does not hand this part to
          // the drop manager.
          if (data.getAdventureItemInfoMapTotalNum() == 0) {
            AdventureInfo_pb::OPAdventureInfo ask;
            ask.set_version(1);
            fl::pages::send(layer_, OP_pb::OPCODE_GET_ADVENTURE_INFO_C, ask, true);
          } else if (drops) {
            drops->gotSkillBook(part);
          }
        }
        takeRecords(layer_, m);
        if (m.has_totalcount()) mCurrFlower = m.totalcount();
      });
}

void GoddessFeedback::onAnimationDone() {
  // Other animations end here too, such as the entry's Default Timeline; without this test they
  // would lift the block and allow a second give.
  if (!mShowAni) return;
  mShowAni = false;
  mHasReq = false;
  touch_.lift(layer_);
  if (mShowGiftPop) {
    mShowGiftPop = false;
    fl::pages::openRewardListNow(layer_);
  }
}

GoddessFeedbackHelpPage::GoddessFeedbackHelpPage(fl::FeatureLayer& layer) : layer_(layer), presses_(layer, kName) {
  // The help has no choice to take: its confirm only closes it.
  const auto leave = [this] { fl::pages::postPopPage(layer_, kName); };
  presses_.close("onConfirm", leave).close("onNSHelpclose", leave);
  // The popup asks the server nothing, so the hook takes the page name where the event page passes
  // its answers object.
  defineCreationHook(layer_, kName, std::string("OnCreat_") + kName, guard_.wrap(presses_.routed(lifeCycle())));
}

fl::LifeCycle GoddessFeedbackHelpPage::lifeCycle() {
  return fl::LifeCycle().load([](host::PageContainer& c) { c.loadCcbiFile("Nvshendehuikuicontent.ccbi"); });
}

}  // namespace events
