/*
 * Shows the held grade and sends the player's refresh and escort requests, whose answers do the
 * real work. Each tap goes out through fl::pages::ask, and the handler declared for that opcode in
 * declareAnswers() takes the reply. A paid refresh needs two round trips: the button asks for the
 * adventure status, that answer refills the reward table and calls onRefreshQuality(), which
 * checks grade and gold and then sends the paid request. Results land in the home page's
 * mTransportMineBaseInfo, and the labels are drawn from there, so the state must be written before
 * a redraw.
 */
#include "modes/raids/TransportMineViewPage.h"

#include "AdventureStatus_pb.pb.h"
#include "host/Records.h"
#include "OP_TransportMine_pb.pb.h"
#include "TransportMineStruct_pb.pb.h"
#include "framework/common/Common.h"
#include "OP_pb.pb.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/Requests.h"
#include "modes/raids/TransportMinePage.h"
#include "host/ServerDateManager.h"

namespace modes {

namespace pb = TransportMineStruct_pb;
namespace op = OP_TransportMine_pb;

TransportMineViewPage::TransportMineViewPage(fl::FeatureLayer& layer)
    : layer_(layer), home_(layer.required<TransportMinePage>()) {
  declareAnswers();
  for (const char* button : {"onConfirm", "onClose", "onNSHelpclose"})
    presses_.close(button, [this](host::PageContainer& c) { close(c); });
  // One start button per grade; each starts the escort of the grade shown.
  for (const char* start : {"onYBVStart", "onYBVStart2", "onYBVStart3", "onYBVStart4"})
    presses_.on(start, [this](host::PageContainer& c) {
      // The request carries a version and no grade, so it makes no difference which of the four
      // buttons sent it.
      pb::OPTransportEscort m;
      m.set_version(1);
      fl::pages::ask(layer_, answers_, c, op::OPCODE_TRANSPORTMINE_ESCORTRET_S, op::OPCODE_TRANSPORTMINE_ESCORTINFO_C,
                     m, true);
    });
  // Nothing is paid here. This asks for the status of DOUBLE_REWARD_ID, and the paid request
  // follows only from its answer.
  presses_.on("onYBVRefresh", [this](host::PageContainer& c) {
    AdventureStatus_pb::OPAdventureStatus m;
    m.set_adventureid(TransportMinePage::DOUBLE_REWARD_ID);
    fl::pages::ask(layer_, answers_, c, OP_pb::OPCODE_MINEADVENTURE_GET_S, OP_pb::OPCODE_MINEADVENTURE_GET_C, m, true);
  });
  fl::pages::defineCreationHook(
      layer_, answers_, "OnCreat_TransportMineViewPage",
      guard_.wrap(presses_.routed(lifeCycle())));
}

fl::LifeCycle TransportMineViewPage::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) { onEnter(c); });
}

// Reached from the close buttons and from a successful escort answer.
void TransportMineViewPage::close(host::PageContainer& c) {
  // Answers left waiting must not act once the view is gone: a 720 caused by
  // the home page's escort button would otherwise send a paid refresh.
  answers_.exit(c);
  fl::pages::popPageNow(layer_, kName);
}

void TransportMineViewPage::onEnter(host::PageContainer& c) {
  const auto& info = home_.mTransportMineBaseInfo;
  onRefreshQualityView(c);
  const char* shown = nullptr;
  // Grades 1 and 5 share the first button. Grade 3, for example, shows mYBVStart3 and hides the
  // other three; a grade outside 1 to 5 leaves all four as the layout has them.
  switch (info.minequality()) {
    case 1: case 5: shown = "mYBVStart"; break;
    case 2: shown = "mYBVStart2"; break;
    case 3: shown = "mYBVStart3"; break;
    case 4: shown = "mYBVStart4"; break;
    default: break;
  }
  if (shown)
    for (const char* n : {"mYBVStart", "mYBVStart2", "mYBVStart3", "mYBVStart4"})
      fl::pages::setVisible(layer_, c, n, std::string(n) == shown);
  if (c.getVarLabelBMFont("mFenovateGold1"))
    fl::pages::setLabel(layer_, c, "mFenovateGold1", std::to_string(info.refreshprice()));
}

// Runs on enter and again after a refresh answer, reading the grade from the home page both times.
void TransportMineViewPage::onRefreshQualityView(host::PageContainer& c) {
  TransportMinePage& h = home_;
  const auto* row = h.gradeRow(h.mTransportMineBaseInfo.minequality());
  fl::pages::setLabel(layer_, c, "mYBVTNum", (row ? row->name : std::string()) + fl::pages::str(layer_, "@Ji"));
  for (const auto& r : h.mTransportMineTable) {
    // Grades 1, 2 and 3 go to slots 2, 3 and 4, while 4 and 5 both go to slot 1, where the later
    // row of the table stays visible. Slot 0 marks a grade without nodes and is skipped.
    const int i = slotOf(r.quality);
    if (i == 0) continue;
    const std::string frame = layer_.host().frames().getFrameNormalSpirte(r.quality);
    fl::pages::setMenuImages(c, "mDZViewP" + std::to_string(i), frame, "");
    fl::pages::setLabel(layer_, c, "mYBVT" + std::to_string(i) + "_1", std::to_string(r.gold));
    fl::pages::setLabel(layer_, c, "mYBVT" + std::to_string(i) + "_2", std::to_string(r.exp));
  }
}

void TransportMineViewPage::onRefreshQuality(host::PageContainer& c) {
  const auto& info = home_.mTransportMineBaseInfo;
  // Grade 5 is the top one, so it is refused before anything is sent. The gold check then lets an
  // exact match through: a price of 50 with 50 coins is sent.
  if (info.minequality() == 5) return layer_.host().messageBox().Msg_Box_Lan("@TransportMineQualityTip");
  if (info.refreshprice() > layer_.host().serverData().getUserBasicInfo().goldcoins())
    return layer_.host().popupPage().Pop_Box("NotEnoughGold");
  pb::OPTransportObtainEscort m;
  m.set_version(1);
  m.set_type(2);
  fl::pages::ask(layer_, answers_, c, op::OPCODE_TRANSPORTMINE_OBTAINESCORTRET_S,
                 op::OPCODE_TRANSPORTMINE_OBTAINESCORTINFO_C, m, true);
}

// --- answers, each asked for by a tap and taken once

void TransportMineViewPage::declareAnswers() {
  answers_.onceAsked<AdventureStatus_pb::OPAdventureStatusRet>(
      OP_pb::OPCODE_MINEADVENTURE_GET_S,
      [this](host::PageContainer& c, const AdventureStatus_pb::OPAdventureStatusRet& m) {
        // An answer about another adventure is dropped before the table is touched and before
        // answered() is called.
        if (m.adventureid() != TransportMinePage::DOUBLE_REWARD_ID) return;
        home_.readMineTable(m.rdinfo());
        onRefreshQuality(c);
        answers_.answered(c, OP_pb::OPCODE_MINEADVENTURE_GET_S);
      });
  answers_.onceAsked<pb::OPTransportObtainEscortRet>(
      op::OPCODE_TRANSPORTMINE_OBTAINESCORTRET_S,
      [this](host::PageContainer& c, const pb::OPTransportObtainEscortRet& m) {
        if (m.status() == 6) return layer_.host().messageBox().Msg_Box_Lan("@TransportMineObtainTimeNotEnough");
        // The records handler below has to run first: it saves the old grade in qualityBefore_ and
        // stores the new one. Otherwise this would compare against the grade kept from an earlier
        // refresh.
        const int order = fl::Common::compareQuality(host::Value(m._transportmineinfo().minequality()),
                                                     host::Value(qualityBefore_));
        layer_.host().messageBox().Msg_Box_Lan(order > 0   ? "@TransportMineRefreshQualityUp"
                                               : order < 0 ? "@TransportMineRefreshQualityDown"
                                                           : "@TransportMineRefreshQualityEq");
        answers_.answered(c, op::OPCODE_TRANSPORTMINE_OBTAINESCORTRET_S);
        onRefreshQualityView(c);
      });
  // A refresh's new quality and the gold it cost are the player's even when
  // the popup was left before the answer.
  answers_.records([this](const pb::OPTransportObtainEscortRet& m) {
    // Status 6 changes neither grade nor gold, matching the answer handler above, which then only
    // shows a message.
    if (m.status() == 6) return;
    TransportMinePage& h = home_;
    // Must be read before the next line overwrites the record it comes from.
    qualityBefore_ = h.mTransportMineBaseInfo.minequality();
    h.mTransportMineBaseInfo = m._transportmineinfo();
    // An answer without a gold field leaves the balance alone instead of setting it to 0.
    if (m.has_gold()) layer_.host().serverData().getUserBasicInfo().set_goldcoins(m.gold());
  });
  answers_.onceAsked<pb::OPTransportEscortRet>(
      op::OPCODE_TRANSPORTMINE_ESCORTRET_S, [this](host::PageContainer& c, const pb::OPTransportEscortRet& m) {
        TransportMinePage& h = home_;
        // The popup stays open here and the home page's state is untouched.
        if (m.status() == 5) return layer_.host().messageBox().Msg_Box_Lan("@TransportMineObtainTimeNotEnough");
        h.mTransportMineBaseInfo = m._transportmineinfo();
        h.takeRank(m._transportrank());
        h.addBroadcasts(m._transportbroadcast());
        h.mPageChange = true;
        // surplustime is a point in server time, not a duration. With 1047 stored and a server
        // time of 1000, 47 seconds are left and the timer starts at 40. Zero or less starts no
        // timer.
        const std::int64_t left =
            h.mTransportMineBaseInfo.surplustime() - layer_.host().gamePrecedure().getServerTime();
        if (left > 0)
          layer_.host().timers().createTimeCalcultor(TransportMinePage::kSurplusKey, static_cast<double>(tens(left)));
        // Comes last because it ends the waiting answers and removes the page that c belongs to.
        close(c);
      });
}

}  // namespace modes
