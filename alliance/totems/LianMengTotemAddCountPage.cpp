#include "alliance/totems/LianMengTotemAddCountPage.h"

#include "LeagueStruct_ext_pb.pb.h"
#include "OP_League_pb.pb.h"
#include "alliance/LianMeng.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Packets.h"

namespace alliance {

LianMengTotemAddCountPage::LianMengTotemAddCountPage(fl::FeatureLayer& layer) : layer_(layer) {
  layer_.require(LianMeng::kName);
  layer_.setHook("luaCreat_LianMengTotemAddCountPage", [this](const host::Args& args) -> host::Value {
    layer_.log("OnCreat_LianMengTotemAddCountPage");
    if (host::PageContainer* c = fl::pages::creationContainer(args))
      c->registerFunctionHandler(guard_.wrap(
          [this](const std::string& event, host::PageContainer& container) { onFunction(event, container); }));
    return {};
  });
}

void LianMengTotemAddCountPage::onFunction(const std::string& event, host::PageContainer& c) {
  host::Host& h = layer_.host();
  if (event == "luaLoad") {
    c.loadCcbiFile(kLayout);
  } else if (event == "luaEnter") {
    fl::pages::setLabel(layer_, c, "mLmzjA1", fl::pages::str(layer_, "@Back"));
    fl::pages::setLabel(layer_, c, "mLmzjA2", fl::pages::str(layer_, "@LMAddPlunderCount"));
    fl::pages::setLabel(layer_, c, "mLmzjNumber", std::to_string(kPrice));
  } else if (event == "onButton" || event == "onClose" || event == "onLmzjAA1") {
    fl::pages::popPage(layer_, kName);
  } else if (event == "onLmzjAA2") {
    if (kPrice > h.serverData().getUserBasicInfo().goldcoins()) {
      h.popupPage().Pop_Box("NotEnoughGold");
      return;
    }
    c.registerPacket(OP_League_pb::OPCODE_ADD_ATTACK_NUMRET_S);
    fl::Global_OnSendPacket<LeagueStruct_ext_pb::OPAddAttackNum>(
        layer_, nullptr, OP_League_pb::OPCODE_ADD_ATTACK_NUM_C, true, [](auto& r) { r.set_version(1); });
  } else if (event == "luaReceivePacket") {
    if (c.getRecPacketOpcode() != OP_League_pb::OPCODE_ADD_ATTACK_NUMRET_S) return;
    fl::Global_OnReceivePacketRet<LeagueStruct_ext_pb::OPAddAttackNumRet>(
        layer_, c, [&](const host::PacketReceiver&, const LeagueStruct_ext_pb::OPAddAttackNumRet& a) {
          c.removePacket(OP_League_pb::OPCODE_ADD_ATTACK_NUMRET_S);
          if (a.status() == 2) {
            fl::pages::popPage(layer_, kName);
            h.popupPage().Pop_Box("NotEnoughGold");
            return;
          }
          // What the answer leaves out stays as it was.
          if (a.has_goldcoins()) h.serverData().getUserBasicInfo().set_goldcoins(a.goldcoins());
          if (LianMeng* m = layer_.module<LianMeng>(); m && a.has_leftattacknum()) {
            m->LeaguaBaseInfo.robLeftTimes = a.leftattacknum();
            m->LeaguaBaseInfo.robCountersKnown = true;
          }
          h.mainFrame().showPage("LianMengTotemRob");
          fl::pages::popPage(layer_, kName);
        });
  }
}

}  // namespace alliance
