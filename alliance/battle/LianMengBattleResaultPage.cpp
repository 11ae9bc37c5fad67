/*
 * Draws one stronghold's battle as text from the result kept in the model. Entering draws both
 * sides once; after that each frame with a finish timer goes through the countdown, which sends
 * the periodic requests, starts the once-a-second work and sets the end marks. A refresh flag in
 * the model makes the next such second redraw the person counts and the ranking. The position in
 * the battle messages is also kept in the model, while the three lines on show belong to the page.
 */
#include "alliance/battle/LianMengBattleResaultPage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "alliance/battle/LianMengBattleConfirmPage.h"
#include "alliance/battle/LianMengBattleResaultNewPage.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"

namespace alliance {

// The confirm page's module is required because watching() reads it. The battle flag is raised
// here and again on entering, since leaving the page lowers it.
LianMengBattleResaultPage::LianMengBattleResaultPage(fl::FeatureLayer& layer) : BattlePage(layer, kName) {
  layer_.require(LianMengBattleConfirmPage::kName);
  if (LianMeng* m = layer_.module<LianMeng>()) m->InBattleResultPage = true;
  leaveFor("onClose", "LianMengBattlePage");
  leaveFor("onAllReject", "LianMengBattlePage");
  backToMainPage();
  // The page's refresh and quit requests are answered for it by the model;
  // the table keeps what a tap has on its way.
  readsRefreshBattle(answers_);
  readsJoinBattle(answers_);
  presses_.on("onRevertLM", [this] { quit(); });
  defineCreationHook(lifeCycle());
}

// A missing confirm module counts as not watching, so the player's own result stays visible.
bool LianMengBattleResaultPage::watching() {
  auto* match = layer_.module<LianMengBattleConfirmPage>();
  return match && match->watching();
}

fl::LifeCycle LianMengBattleResaultPage::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) {
        staticRedraw(c);
        if (LianMeng* m = layer_.module<LianMeng>()) m->InBattleResultPage = true;
        for (const char* name : {"mLMBRPic1", "mLMBRPic2", "mLMBRPic3", "mLMBRPic4", "mFlagPic1", "mFlagPic2", "mFlagPic3"})
          visible(c, name, false);
      })
      .execute([this](host::PageContainer& c) {
        // Without the finish timer there is no clock, no request, no message and no end mark.
        if (layer_.host().timers().hasKey("LMBattleFinishTime")) countdown(c);
      })
      .exit([this] {
        if (LianMeng* m = layer_.module<LianMeng>()) m->InBattleResultPage = false;
      });
}

// Must stay repeatable, as scrollMessages calls it too. It hides the person counts, and
// everySecond shows them again only when the refresh flag is set.
void LianMengBattleResaultPage::staticRedraw(host::PageContainer& c) {
  for (const char* name : {"mLMCoinLost", "mLMCoinLost1", "mLMCoinWin", "mLMCoinWin1"}) visible(c, name, false);
  LianMeng* m = model();
  if (!m) return;
  const auto& sides = m->LianmengBattleResultInfo.lianMengBattle;
  for (int i = 1; i <= 2; ++i) {
    // Side 1 is the upper one, at index 0. A side may be null: its name and restraint are then
    // empty, its score is 0 and totem index 0 is drawn.
    const auto& side = sides[static_cast<std::size_t>(i - 1)];
    const bool up = i == 1;
    label(c, up ? "mLMNameWin" : "mLMNameLost", side ? side->lianmengname() : "");
    label(c, up ? "mEffectWin" : "mEffectLost",
          side ? restraintText(layer_, side->restraintstatus(), side->restraintnum(), true) : "");
    label(c, up ? "mLMCoinWin" : "mLMCoinLost", std::to_string(side ? side->lianmengscore() : 0));
    visible(c, up ? "mLMCoinWin" : "mLMCoinLost", true);
    if (host::MenuItemImage* b = c.getVarMenuItemImage(up ? "mBadge1" : "mBadge2"))
      b->setNormalImage(m->totemImage(side ? side->lianmengbuildingindex() : 0));
  }
  visible(c, "mReject", false);
  visible(c, "mAllReject", false);
  visible(c, "mMyResault", !watching());
  visible(c, "mMyMark", !watching());
  label(c, "mRevert", fl::pages::str(layer_, "@QuitBattle"));
}

void LianMengBattleResaultPage::countdown(host::PageContainer& c) {
  LianMeng* m = model();
  if (!m) return;
  const double left = layer_.host().timers().getTimeLeft("LMBattleFinishTime");
  // Whole seconds, rounded down and never below 0: 70.8 left gives t = 70 and s = 10.
  const int t = left > 0 ? fl::toIntegerClamped<int>(std::floor(left)) : 0;
  const int s = t % 60;
  label(c, "mRemainingTime", battleClock(t));
  // This runs each frame, so the second last asked at is remembered and one mark sends one
  // request. With 70, 50 and 30 seconds left, s is 10, 50 and 30.
  if ((s == 10 || s == 30 || s == 50) && s != lastRequestSecond_) {
    lastRequestSecond_ = s;
    request();
  }
  // Turns frames into seconds. Once the clock stands at 0, s no longer changes and the messages
  // stop with it.
  if (s != lastSecond_) {
    lastSecond_ = s;
    everySecond(c);
  }
  // Hidden afresh each frame and shown only at time 0 with unequal scores; a draw leaves all four
  // hidden.
  for (const char* name : {"mLMBRPic1", "mLMBRPic2", "mLMBRPic3", "mLMBRPic4"}) visible(c, name, false);
  if (t > 0) return;
  const auto& sides = m->LianmengBattleResultInfo.lianMengBattle;
  const int up = sides[0] ? sides[0]->lianmengscore() : 0;
  const int down = sides[1] ? sides[1]->lianmengscore() : 0;
  if (up != down) {
    visible(c, up > down ? "mLMBRPic1" : "mLMBRPic3", true);
    visible(c, up > down ? "mLMBRPic2" : "mLMBRPic4", true);
  }
}

void LianMengBattleResaultPage::scrollMessages(host::PageContainer& c, LianMeng& m) {
  const auto& list = m.LianmengBattleResultInfo.scrollMSG;
  if (list.empty()) {
    visible(c, "mLMBattleNotes", false);
    return;
  }
  int& counter = m.LianMengBattleResaultSecond;
  const std::size_t n = list.size();
  // With three messages, counter 1 takes index 1, the second entry, and counter 3 wraps round to
  // index 0.
  const std::size_t at = static_cast<std::size_t>(std::max(counter, 0)) % n;
  const BattleScrollMessage& msg = list[at];
  // The empty second name is tested first, so it wins over a continuation other than 0.
  const char* key = msg.lianmengName2.empty() ? "@LMBattleScrollMSG3"
                    : msg.continuation != 0   ? "@LMBattleScrollMSG2"
                                              : "@LMBattleScrollMSG1";
  if (counter == 1) staticRedraw(c);
  std::string text = fl::pages::str(layer_, key);
  const bool gained = msg.contribution > 0;
  // The amount loses its sign, which #v9# puts into words instead. Widening before std::abs keeps
  // the smallest int in range.
  const std::pair<const char*, std::string> values[] = {
      {"#v1#", msg.lianmengName1},
      {"#v2#", msg.playerName1},
      {"#v3#", msg.lianmengName2},
      {"#v4#", msg.playerName2},
      {"#v5#", std::to_string(std::abs(static_cast<long long>(msg.contribution)))},
      {"#v6#", fl::pages::str(layer_, "@LMRole" + std::to_string(msg.grade1))},
      {"#v7#", fl::pages::str(layer_, "@LMRole" + std::to_string(msg.grade2))},
      {"#v8#", std::to_string(msg.continuation)},
      {"#v9#", fl::pages::str(layer_, gained ? "@LMBattleScrollMSGType1" : "@LMBattleScrollMSGType2")},
  };
  // The search goes on behind the inserted value, so a value containing its own mark cannot keep
  // the loop running. Each mark is 4 characters long.
  for (const auto& [mark, value] : values)
    for (std::size_t p = text.find(mark); p != std::string::npos; p = text.find(mark, p + value.size()))
      text.replace(p, 4, value);
  const int width = fl::pages::settingNumber(layer_, "LianMengBattleResultLineCount").value_or(0);
  text = fl::pages::autoReturn(layer_, text, width);
  // Past the number of messages the window rests: with three, counter 3 still pushes a line and
  // counter 4 changes nothing.
  if (static_cast<std::size_t>(std::max(counter, 0)) <= n) {
    // A message with the index pushed last is not pushed a second time.
    if (lastIndex_ != msg.index) {
      window_ = {window_[1], window_[2], text};
      lastIndex_ = msg.index;
    }
    label(c, "mLMBattleNotes", window_[0] + "\n" + window_[1] + "\n" + window_[2]);
    visible(c, "mLMBattleNotes", true);
  }
  ++counter;
}

void LianMengBattleResaultPage::everySecond(host::PageContainer& c) {
  LianMeng* m = model();
  if (!m) return;
  // Must come before the refresh block: it may call staticRedraw, which would hide the person
  // counts that block shows.
  scrollMessages(c, *m);
  const BattleResultInfo& r = m->LianmengBattleResultInfo;
  // The same reward the live page shows stands in the result's second place.
  label(c, "mMyResault", fl::pages::langString(layer_, "@MyResault",
                                               {host::Value(r.killPersonNum), host::Value(static_cast<double>(r.reward.count)),
                                                host::Value(r.reward.name)}));
  if (m->RefreshLianMengBattle) {
    m->RefreshLianMengBattle = false;
    const auto& sides = r.lianMengBattle;
    label(c, "mLMCoinWin1", std::to_string(sides[0] ? sides[0]->personnuminbattle() : 0));
    label(c, "mLMCoinLost1", std::to_string(sides[1] ? sides[1]->personnuminbattle() : 0));
    visible(c, "mLMCoinWin1", true);
    visible(c, "mLMCoinLost1", true);
    for (std::size_t k = 1; k <= r.continueKillRank.size() && k <= 3; ++k) {
      const auto& row = r.continueKillRank[k - 1];
      const std::string n = std::to_string(k);
      if (auto image = m->badgeImage(row.lianmengbadgeid())) fl::pages::setSprite(layer_, c, "mFlagPic" + n, *image);
      label(c, "mPlayerName" + n, row.playername());
      label(c, "mLMName" + n, row.lianmengname());
    }
  }
  // Done each second, whatever the refresh flag says, so places beyond the current ranking's
  // length are hidden.
  for (std::size_t k = 1; k <= 3; ++k) {
    const bool has = k <= r.continueKillRank.size();
    const std::string n = std::to_string(k);
    for (const std::string& name : {"mFlagPic" + n, "mPlayerName" + n, "mLMName" + n}) visible(c, name, has);
  }
}

void LianMengBattleResaultPage::request() {
  LianMeng* m = model();
  if (!m) return;
  m->LianMengJoinBattle = true;
  if (auto k = m->curBidNum())
    m->sendRefreshBattle(*k, std::nullopt, m->InBattleResultPage, &answers_);
  else
    layer_.log(std::string(kName) + ": no stronghold picked; the battle is not asked for");
}

void LianMengBattleResaultPage::quit() {
  if (LianMeng* m = model()) m->quitBattle(kName, &answers_);
}

}  // namespace alliance
