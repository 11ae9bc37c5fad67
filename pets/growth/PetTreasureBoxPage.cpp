/*
 * Runs the page of two treasure boxes, from asking the server for their free opens and cool-downs
 * to starting the animation that leads to a result page. The state made on entry and dropped on
 * exit is shared with the result pages, which read the box, count and rewards from it. An open is
 * sent by OpenTreaureBox and answered in onOpened, while the rewards arrive in a message of their
 * own through onRewards. Cool-downs are kept outside that state, so they run on after the page is
 * left.
 */
#include "pets/growth/PetTreasureBoxPage.h"

#include <cmath>

#include "OP_pb.pb.h"
#include "UserRewards_pb.pb.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/RefreshTitleInfo.h"
#include "framework/runtime/Packets.h"
#include "pets/PetTables.h"
#include "pets/PetTitledPage.h"
#include "pets/growth/PetTreasureBoxAnimation.h"

namespace pets {

namespace fp = fl::pages;

namespace {
constexpr int kMessages[] = {host::MSG_SEVERINFO_UPDATE, host::MSG_TITLESTATUS_CHANGE};

// The controls of a box: free-open text, one price, ten price, prompt, banner.
struct BoxControls {
  const char *freeText, *onePrice, *tenPrice, *prompt, *banner;
};
// The price controls are numbered across the boxes: box 1 has mPrice1 and mPrice2, box 2 has
// mPrice3 and mPrice4.
constexpr BoxControls kControls[] = {{"mFreeNumber", "mPrice1", "mPrice2", "mPrompt1", "mBanner1"},
                                     {"mCoolingTime", "mPrice3", "mPrice4", "mPrompt2", "mBanner2"}};
// A number other than 2 gives the first row, so the lookup stays inside the table.
const BoxControls& controls(int box) { return kControls[box == 2 ? 1 : 0]; }
}  // namespace

PetTreasureBoxPage::PetTreasureBoxPage(fl::FeatureLayer& layer) : layer_(layer) {
  for (const char* m : {PetTables::kName, PetTreasureBoxAnimation::kName}) layer_.require(m);
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::create(layer_, kName, std::move(o));
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .execute([this](host::PageContainer& c) { onExecute(c); })
      .message(titleBarMessages(layer_));
  page_->answers()
      .on<OpenPetTreasure_pb::OPPetTreasureInfoRet>(
          OP_pb::OPCODE_PET_OPEN_TREASURE_INFO_S_RET,
          [this](host::PageContainer& c, const OpenPetTreasure_pb::OPPetTreasureInfoRet& m) { drawBoxes(c, m); })
      .on<OpenPetTreasure_pb::OPOpenPetTreasureRet>(
          OP_pb::OPCODE_PET_OPEN_TREASURE_S_RET,
          [this](host::PageContainer& c, const OpenPetTreasure_pb::OPOpenPetTreasureRet& m,
                 const OpenPetTreasure_pb::OPOpenPetTreasure* asked) { onOpened(c, m, asked); })
      .on<UserRewards_pb::OPUserRewardRet>(
          OP_pb::OPCODE_GOT_REWARDS,
          [this](host::PageContainer& c, const UserRewards_pb::OPUserRewardRet& m) { onRewards(c, m); })
      .records([this](const UserRewards_pb::OPUserRewardRet& m) { fl::Global_RefreshUserRewards(layer_, nullptr, m); });
  page_->presses()
      .on("onBuy1", [this] { OpenTreaureBox(1, 1); })
      .on("onBuy2", [this] { OpenTreaureBox(1, 10); })
      .on("onBuy3", [this] { OpenTreaureBox(2, 1); })
      .on("onBuy4", [this] { OpenTreaureBox(2, 10); })
      .on("onPlayerInfo", [this] { fp::postPushPage(layer_, "PlayerInfPage"); });
}

// A missing table or row gives a default Prices and an empty column gives 0, so callers can draw
// the result without checking.
PetTreasureBoxPage::Prices PetTreasureBoxPage::prices(int box) {
  auto* tables = layer_.module<PetTables>();
  const PetBoxRow* row = tables ? tables->PetBoxTable.find(box) : nullptr;
  if (!row) return {};
  return {row->onePrice.value_or(0), row->tenPrice.value_or(0), row->freeTime.value_or(0)};
}

void PetTreasureBoxPage::showBoxControls(host::PageContainer& c, bool on) {
  for (const BoxControls& b : kControls)
    for (const char* n : {b.freeText, b.onePrice, b.tenPrice, b.prompt, b.banner}) fp::setVisible(layer_, c, n, on);
}

// The state must exist before the request goes out, because the answer stores the box data in it.
// The controls stay hidden until drawBoxes has values for them.
void PetTreasureBoxPage::onEnter(host::PageContainer& c) {
  container_ = &c;
  for (int m : kMessages) c.registerMessage(m);
  state = std::make_shared<PetTreasureBoxData>();
  if (auto* title = layer_.module<fl::RefreshTitleInfo>()) title->showTitle(c);
  showBoxControls(c, false);
  OpenPetTreasure_pb::OPPetTreasureInfo info;
  info.set_version(1);
  fp::ask(layer_, page_->answers(), c, OP_pb::OPCODE_PET_OPEN_TREASURE_INFO_S_RET,
          OP_pb::OPCODE_PET_OPEN_TREASURE_INFO_C, info, true);
}

// Resetting drops this page's hold on the state; a reveal that was handed the same pointer keeps
// the object alive. Other pages see a null state and stop. cool_ is left as it is, since its
// pending ends still have to come.
void PetTreasureBoxPage::onExit(host::PageContainer& c) {
  for (int m : kMessages) c.removeMessage(m);
  state.reset();
  container_ = nullptr;
}

void PetTreasureBoxPage::onExecute(host::PageContainer& c) {
  auto& timers = layer_.host().timers();
  const std::string after = fp::str(layer_, "@AfterFree");
  for (int box = 1; box <= kBoxes; ++box) {
    const std::string key = countdownKey(box);
    // The countdown key exists while the box cools down. Without this check the text of a free or
    // used-up box would be overwritten here.
    if (!timers.hasKey(key)) continue;
    fp::setLabel(layer_, c, controls(box).freeText, fl::Common::secondsToHHMMSS(timers.getTimeLeft(key)) + after);
  }
}

// Shows the free opens left against the total from the table, such as 2 of 5. The price gives way
// to the free text and the banner is hidden, the reverse of what a paid open shows.
void PetTreasureBoxPage::drawFree(host::PageContainer& c, int box, int restTime) {
  const BoxControls& b = controls(box);
  fp::setLabel(layer_, c, b.freeText,
               fp::langString(layer_, "@FreeTime",
                              {host::Value(static_cast<double>(restTime)), host::Value(prices(box).freeTime)}));
  fp::setLabel(layer_, c, b.onePrice, fp::str(layer_, "@ForNocharge"));
  fp::setVisible(layer_, c, b.banner, false);
}

// Three cases per box. A cool-down of 600 with 2 free opens left shows the price and a countdown;
// none left shows the price and the text for no free opens, whatever the cool-down; no cool-down
// with 2 left shows a free open.
void PetTreasureBoxPage::drawBoxes(host::PageContainer& c, const OpenPetTreasure_pb::OPPetTreasureInfoRet& info) {
  if (info.boxinfo_size() > kBoxes)
    layer_.log("PetTreasureBoxPage: " + std::to_string(info.boxinfo_size()) + " boxes; the first two are drawn");
  showBoxControls(c, true);
  auto& timers = layer_.host().timers();
  std::vector<BoxInfo> kept;
  for (int i = 0; i < info.boxinfo_size() && i < kBoxes; ++i) {
    const BoxInfo& box = info.boxinfo(i);
    // The place in the answer decides the box, not its kind: the first entry is box 1. cool_, inCD
    // and the control lookup use this number from 1.
    const int n = i + 1;
    layer_.log("PetTreasureBoxPage: box " + std::to_string(n) + " kind " + std::to_string(box.kind()));
    const BoxControls& b = controls(n);
    const Prices p = prices(n);
    CoolDown& cool = cool_[static_cast<std::size_t>(n)];
    if (box.colddowntime() > 0 && box.resttime() > 0) {
      // Left empty here because onExecute writes the running countdown into it.
      fp::setLabel(layer_, c, b.freeText, "");
      fp::setLabel(layer_, c, b.onePrice, fl::numberToText(p.onePrice));
      fp::setVisible(layer_, c, b.banner, true);
      timers.createTimeCalcultor(countdownKey(n), box.colddowntime());
      if (state) state->inCD[static_cast<std::size_t>(n)] = true;
      // Kept for endCoolDown, which draws the free opens without asking the server again.
      cool.rest = box.resttime();
      // Every visit's answer repeats the running cool-down: it keeps the end
      // already pending rather than leaving one more on the node per visit.
      const double end = layer_.host().gamePrecedure().getTotalTime() + box.colddowntime();
      // With an end pending at 1000, an answer at time 400 with 600 left also gives 1000 and
      // schedules nothing. One that gives 1300 schedules a new end. The tolerance of one second
      // absorbs small differences between the two clocks.
      if (cool.end <= 0 || std::abs(cool.end - end) >= 1) {
        // The new number goes into the scheduled call by value, so an end scheduled earlier no
        // longer matches and is ignored when it fires.
        const int generation = ++cool.generation;
        cool.end = end;
        // The end must come even after the page is left, so it runs on a node that outlives pages.
        layer_.host().mainFrame().getInstructionNode().runAction(host::Action::sequence(
            {host::Action::delay(box.colddowntime()),
             host::Action::callFunc(guard_.wrap([this, n, generation] { endCoolDown(n, generation); }))}));
      }
    } else {
      // Raising the number disarms a pending end without having to find its action on the
      // long-lived node.
      ++cool.generation;
      cool.end = 0;
      // A box no longer cooling down shows no stale countdown.
      timers.removeTimeCalcultor(countdownKey(n));
      if (state) state->inCD[static_cast<std::size_t>(n)] = false;
      if (box.resttime() == 0) {
        fp::setLabel(layer_, c, b.freeText, fp::str(layer_, "@TodayFreetimeNone"));
        fp::setLabel(layer_, c, b.onePrice, fl::numberToText(p.onePrice));
        fp::setVisible(layer_, c, b.banner, true);
      } else {
        drawFree(c, n, box.resttime());
      }
    }
    fp::setLabel(layer_, c, b.tenPrice, fl::numberToText(p.tenPrice));
    fp::setLabel(layer_, c, b.prompt, fp::str(layer_, "@PromptBox" + std::to_string(n)));
    kept.push_back(box);
  }
  // Replaced as a whole after the loop. Box n sits at n - 1, which is what the single result page
  // relies on when it works out the cost.
  if (state) state->boxInfo = std::move(kept);
}

// Timer, flag and pending end are settled even when the page is not showing; the drawing needs it
// to be the current page with a container.
void PetTreasureBoxPage::endCoolDown(int box, int generation) {
  CoolDown& cool = cool_[static_cast<std::size_t>(box)];
  if (generation != cool.generation) return;
  cool.end = 0;
  const int restTime = cool.rest;
  layer_.host().timers().removeTimeCalcultor(countdownKey(box));
  // Cleared before fillCostinfo is called below, because that callback reads the flag to choose
  // between price and free.
  if (state) state->inCD[static_cast<std::size_t>(box)] = false;
  if (layer_.host().mainFrame().getCurShowPageName() != kName || !container_) return;
  drawFree(*container_, box, restTime);
  if (state && state->fillCostinfo) state->fillCostinfo();
}

// When nothing is sent the method returns with the state untouched, so the box, count and rewards
// of the open before it stay together.
void PetTreasureBoxPage::OpenTreaureBox(int boxID, int count) {
  // One open at a time: a second tap before the answer would record its box
  // and count over the first's, and the first open would play as the second.
  if (!fp::ask<OpenPetTreasure_pb::OPOpenPetTreasure>(layer_, page_->answers(), OP_pb::OPCODE_PET_OPEN_TREASURE_S_RET,
                                                      OP_pb::OPCODE_PET_OPEN_TREASURE_C, true,
                                                      [&](OpenPetTreasure_pb::OPOpenPetTreasure& m) {
                                                        m.set_version(1);
                                                        m.set_id(boxID);
                                                        m.set_count(count);
                                                      }))
    return;
  if (!state) {
    layer_.log("PetTreasureBoxPage: an open sent while the box page is not entered");
    return;
  }
  // Recorded at once; onOpened sets both again from the request that was answered.
  state->boxID = boxID;
  state->count = count;
  // The result must show this open's rewards, never those of an earlier one.
  state->reward.reset();
}

// The boxes are redrawn from the answer before the animation starts, so prices and cool-downs
// under it are already those after the open.
void PetTreasureBoxPage::onOpened(host::PageContainer& c, const OpenPetTreasure_pb::OPOpenPetTreasureRet& m,
                                  const OpenPetTreasure_pb::OPOpenPetTreasure* asked) {
  // The open answered is the one its request named; the animation and the
  // result page read the box and count from the state.
  if (asked && state) {
    state->boxID = asked->id();
    state->count = asked->count();
  }
  drawBoxes(c, m.info());
  // Taken from the request if there is one, else from the state, else 0. It is copied into the
  // callback because the state may be replaced or gone when the animation ends.
  const int count = asked ? asked->count() : state ? state->count : 0;
  fp::open<PetTreasureBoxAnimation>(layer_, {.open = true,
                                             .done = guard_.wrap([this, count] {
                                               // The buttons send counts of 1 and 10, and each has
                                               // its own result page; another count, such as the
                                               // fallback 0, pushes none.
                                               if (count == 1) fp::pushPageNow(layer_, "PetTreBoxOpenOnePage");
                                               if (count == 10) fp::pushPageNow(layer_, "PetTreBoxOpenMultiPage");
                                             }),
                                             .data = nullptr,
                                             .index = std::nullopt});
}

void PetTreasureBoxPage::onRewards(host::PageContainer& c, const UserRewards_pb::OPUserRewardRet& m) {
  // Copied, so the list outlives the message. An empty optional means that no rewards have come
  // for this open, which the result pages tell apart from a list with no entries.
  if (state) state->reward.emplace(m.reward().begin(), m.reward().end());
  if (auto* title = layer_.module<fl::RefreshTitleInfo>()) title->showTitle(c);
}

}  // namespace pets
