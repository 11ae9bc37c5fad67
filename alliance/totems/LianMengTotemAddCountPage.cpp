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
  answers_.onceAsked<LeagueStruct_ext_pb::OPAddAttackNumRet>(
      OP_League_pb::OPCODE_ADD_ATTACK_NUMRET_S,
      [this](host::PageContainer& c, const LeagueStruct_ext_pb::OPAddAttackNumRet& a,
             const LeagueStruct_ext_pb::OPAddAttackNum* asked) {
        if (asked || leftWaiting_.take(OP_League_pb::OPCODE_ADD_ATTACK_NUMRET_S)) onAnswer(c, a, asked != nullptr);
      });
  auto pop = [this] { fl::pages::postPopPage(layer_, kName); };
  presses_.close("onButton", pop)
      .close("onClose", pop)
      .close("onLmzjAA1", pop)
      .confirm("onLmzjAA2", [this](host::PageContainer& c) { onBuy(c); });
  fl::pages::defineCreationHook(
      layer_, answers_, "OnCreat_LianMengTotemAddCountPage",
      guard_.wrap(presses_.routed([this](const std::string& event, host::PageContainer& c) { onFunction(event, c); })));
}

void LianMengTotemAddCountPage::onFunction(const std::string& event, host::PageContainer& c) {
  if (event == "luaLoad") {
    c.loadCcbiFile(kLayout);
  } else if (event == "luaEnter") {
    leftWaiting_.entering(answers_, c, OP_League_pb::OPCODE_ADD_ATTACK_NUMRET_S);
    fl::pages::setLabel(layer_, c, "mLmzjA1", fl::pages::str(layer_, "@Back"));
    fl::pages::setLabel(layer_, c, "mLmzjA2", fl::pages::str(layer_, "@LMAddPlunderCount"));
    fl::pages::setLabel(layer_, c, "mLmzjNumber", std::to_string(kPrice));
  } else if (event == "luaExit") {
    leftWaiting_.leaving(answers_, OP_League_pb::OPCODE_ADD_ATTACK_NUMRET_S);
  }
}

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

void LianMengTotemAddCountPage::onAnswer(host::PageContainer& c, const LeagueStruct_ext_pb::OPAddAttackNumRet& a,
                                         bool asked) {
  host::Host& h = layer_.host();
  // One answer per purchase; one left waiting is still listened for.
  answers_.answered(c, OP_League_pb::OPCODE_ADD_ATTACK_NUMRET_S);
  leftWaiting_.entering(answers_, c, OP_League_pb::OPCODE_ADD_ATTACK_NUMRET_S);
  if (!asked && a.status() == 2) return;
  if (a.status() == 2) {
    fl::pages::postPopPage(layer_, kName);
    h.popupPage().Pop_Box("NotEnoughGold");
    return;
  }
  // What the answer leaves out stays as it was.
  if (a.has_goldcoins()) h.serverData().getUserBasicInfo().set_goldcoins(a.goldcoins());
  if (LianMeng* m = layer_.module<LianMeng>(); m && a.has_leftattacknum()) {
    m->LeaguaBaseInfo.robLeftTimes = a.leftattacknum();
    m->LeaguaBaseInfo.robCountersKnown = true;
  }
  if (!asked) return;
  fl::pages::changePageNow(layer_, "LianMengTotemRob");
  fl::pages::postPopPage(layer_, kName);
}

}  // namespace alliance
