/*
 * Shows the offer to reset a level's used-up plays, sends the reset and applies the server's
 * answer. An opening supplies the money, count and career id, which the text and the request both
 * read from the same stored copy. The answer is handled in two parts: one tells the player the
 * result and closes the popup, the other updates the trial module's level state and the player's
 * gold. The second part also runs when the popup has been left, so it touches shared state and not
 * the popup's container.
 */
#include "modes/trial/UltimateTestBossNoTimes.h"

#include "FinalTrial_pb.pb.h"
#include "host/Records.h"
#include "OP_pb.pb.h"
#include "framework/pages/PageKit.h"
#include "modes/trial/UltimateTest.h"
#include "host/ServerDateManager.h"

namespace modes {

UltimateTestBossNoTimes::UltimateTestBossNoTimes(fl::FeatureLayer& layer) : layer_(layer) {
  // Declared before the creation hook below, which takes the answers together with the presses.
  declareAnswers();
  presses_.close("onViewPackage", [this] { close(); })
      .close("onClose", [this] { close(); })
      .confirm("onFunction2", [this] { reset(); });
  fl::pages::defineQuietCreationHook(layer_, answers_, guard_.wrap(presses_.routed(lifeCycle())));
}

fl::LifeCycle UltimateTestBossNoTimes::lifeCycle() {
  return fl::LifeCycle()
      .execute([] {})
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      // The table takes its answer back; a reset still owed pays when it comes.
      .exit([] {})
      .init([] {})
      .on("luaUnload", [] {})
      .unload([] {})
      .unexpected(layer_, "unExpected eventName : ");
}

void UltimateTestBossNoTimes::onOpen(const Opening& opening, host::PageContainer* shown) {
  // The opening is stored first because onEnter reads it. A popup already on screen is redrawn at
  // once; otherwise its enter event draws it later.
  shown_ = opening;
  if (shown) onEnter(*shown);
}

void UltimateTestBossNoTimes::onEnter(host::PageContainer& c) {
  const Opening& obj = shown_;
  std::string text = fl::pages::langString(layer_, "@UltimateNoTimesOne", {host::Value(obj.money)}) +
                     fl::pages::langString(layer_, "@UltimateNoTimesTwo", {host::Value(obj.count)});
  // The text is wrapped only when the line-width setting gives a number; otherwise it stays as the
  // two joined sentences.
  if (const auto width = fl::pages::settingNumber(layer_, kLineSetting)) text = fl::pages::autoReturn(layer_, text, *width);
  fl::pages::setLabel(layer_, c, "mPopMsg1", text);
  fl::pages::setLabel(layer_, c, "mTitle", fl::pages::str(layer_, "@UlTimesPageTitle"));
  fl::pages::setLabel(layer_, c, "mFunction", fl::pages::str(layer_, "@UlTimesReset"));
}

void UltimateTestBossNoTimes::reset() {
  FinalTrial_pb::OPFinalTrialBattleRefreshCareerPlayCount m;
  m.set_adventureid(UltimateTest::ADVENTURE_ID);
  // An opening may lack a career id, and then the field is left unset rather than sent as 0.
  if (shown_.careerId) m.set_careerid(*shown_.careerId);
  // One reset until its answer: a second tap meanwhile sends nothing.
  fl::pages::ask(layer_, answers_, OP_pb::OPCODE_FINAL_TRIAL_RESETRET_S, OP_pb::OPCODE_FINAL_TRIAL_RESET_C, m, true);
}

void UltimateTestBossNoTimes::declareAnswers() {
  using Ret = FinalTrial_pb::OPFinalTrialBattleRefreshCareerPlayCountRet;
  answers_
      .on<Ret>(OP_pb::OPCODE_FINAL_TRIAL_RESETRET_S,
               [this](const Ret& m) {
                 layer_.host().messageBox().Msg_Box(
                     fl::pages::str(layer_, m.errorcode() == 0 ? "@UltimateAddCountsSuccess" : "@UltimateAddCountsFailed"));
                 // The popup closes here whether the reset worked or failed, since reset() only
                 // sends the request and leaves it open.
                 close();
               })
      // The gold is paid and the plays given even when the player left the
      // popup before the answer came.
      .records([this](const Ret& m) {
        // A refused reset changes neither plays nor gold.
        if (m.errorcode() != 0) return;
        if (auto* trial = layer_.module<UltimateTest>()) {
          // The answer names one level, so the search stops at the first match. A level not in the
          // list changes nothing.
          for (auto& s : trial->currentChapterAndLevelStatus.career)
            if (s.careerId == m.careerinfo().careerid()) {
              s.playTimes = m.careerinfo().playtimes();
              s.canPlay = m.careerinfo().canplay();
              break;
            }
          // The redraw comes after the new counts are stored, because it draws from them.
          trial->levelStatesChanged();
        }
        if (m.has_gold()) layer_.host().serverData().getUserBasicInfo().set_goldcoins(m.gold());
      });
}

void UltimateTestBossNoTimes::close() { fl::pages::postPopPage(layer_, kName); }

}  // namespace modes
