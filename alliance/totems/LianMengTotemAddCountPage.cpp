/*
 * Sells further plunder attacks for gold through a popup. onBuy compares the price with the gold
 * known locally and sends the request; record then takes the new gold and attack count from the
 * answer, and onAnswer closes the popup and moves on to the plunder page. The attack count lives
 * in LianMeng, where other pages can read it.
 */
#include "alliance/totems/LianMengTotemAddCountPage.h"

#include "host/Records.h"
#include "LeagueStruct_ext_pb.pb.h"
#include "OP_League_pb.pb.h"
#include "alliance/LianMeng.h"
#include "framework/pages/PageKit.h"
#include "host/ServerDateManager.h"

namespace alliance {

LianMengTotemAddCountPage::LianMengTotemAddCountPage(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  layer_.require(LianMeng::kName);
  // The server takes the gold whether or not the popup still stands.
  answers_
      .onceAsked<LeagueStruct_ext_pb::OPAddAttackNumRet>(
          OP_League_pb::OPCODE_ADD_ATTACK_NUMRET_S,
          [this](host::PageContainer& c, const LeagueStruct_ext_pb::OPAddAttackNumRet& a,
                 const LeagueStruct_ext_pb::OPAddAttackNum&) { onAnswer(c, a); })
      .records([this](const LeagueStruct_ext_pb::OPAddAttackNumRet& a, const LeagueStruct_ext_pb::OPAddAttackNum&) {
        record(a);
      });
  // Three buttons share this one action, which closes the popup without buying.
  auto pop = [this] { fl::pages::postPopPage(layer_, kName); };
  presses_.close("onButton", pop)
      .close("onClose", pop)
      .close("onLmzjAA1", pop)
      .confirm("onLmzjAA2", [this](host::PageContainer& c) { onBuy(c); });
  fl::pages::defineCreationHook(
      layer_, answers_, "OnCreat_LianMengTotemAddCountPage",
      guard_.wrap(presses_.routed(lifeCycle())));
}

fl::LifeCycle LianMengTotemAddCountPage::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) {
        fl::pages::setLabel(layer_, c, "mLmzjA1", fl::pages::str(layer_, "@Back"));
        fl::pages::setLabel(layer_, c, "mLmzjA2", fl::pages::str(layer_, "@LMAddPlunderCount"));
        fl::pages::setLabel(layer_, c, "mLmzjNumber", std::to_string(kPrice));
      });
}

// Gold equal to the price is enough. This first test only spares a request; the server may still
// refuse with status 2, which onAnswer handles.
void LianMengTotemAddCountPage::onBuy(host::PageContainer& c) {
  host::Host& h = layer_.host();
  if (kPrice > h.serverData().getUserBasicInfo().goldcoins()) {
    h.popupPage().Pop_Box("NotEnoughGold");
    return;
  }
  LeagueStruct_ext_pb::OPAddAttackNum request;
  request.set_version(1);
  fl::pages::ask(layer_, answers_, c, OP_League_pb::OPCODE_ADD_ATTACK_NUMRET_S, OP_League_pb::OPCODE_ADD_ATTACK_NUM_C,
                 request, true);
}

void LianMengTotemAddCountPage::record(const LeagueStruct_ext_pb::OPAddAttackNumRet& a) {
  // Too little gold: nothing was bought.
  if (a.status() == 2) return;
  // What the answer leaves out stays as it was.
  if (a.has_goldcoins()) layer_.host().serverData().getUserBasicInfo().set_goldcoins(a.goldcoins());
  // The count is the new total, not an addition: an answer of 3 sets robLeftTimes to 3. The flag
  // is set along with it, so the count is marked as known only once a figure has come.
  if (LianMeng* m = layer_.module<LianMeng>(); m && a.has_leftattacknum()) {
    m->LeaguaBaseInfo.robLeftTimes = a.leftattacknum();
    m->LeaguaBaseInfo.robCountersKnown = true;
  }
}

void LianMengTotemAddCountPage::onAnswer(host::PageContainer& c, const LeagueStruct_ext_pb::OPAddAttackNumRet& a) {
  // One answer per purchase; a purchase still owed keeps the answer listened for.
  answers_.answeredAll(c, OP_League_pb::OPCODE_ADD_ATTACK_NUMRET_S);
  // After a refusal the popup closes before the gold message opens, and the page underneath stays.
  if (a.status() == 2) {
    fl::pages::postPopPage(layer_, kName);
    layer_.host().popupPage().Pop_Box("NotEnoughGold");
    return;
  }
  // Any other status leads to the plunder page, and the popup is then taken off.
  fl::pages::changePageNow(layer_, "LianMengTotemRob");
  fl::pages::postPopPage(layer_, kName);
}

}  // namespace alliance
