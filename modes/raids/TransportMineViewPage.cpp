#include "modes/raids/TransportMineViewPage.h"

#include "AdventureStatus_pb.pb.h"
#include "OP_TransportMine_pb.pb.h"
#include "TransportMineStruct_pb.pb.h"
#include "framework/common/Common.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Packets.h"
#include "modes/raids/TransportMinePage.h"

namespace modes {

namespace pb = TransportMineStruct_pb;
namespace op = OP_TransportMine_pb;

TransportMineViewPage::TransportMineViewPage(fl::FeatureLayer& layer) : layer_(layer) {
  layer_.setHook("luaCreat_TransportMineViewPage", [this](const host::Args& args) -> host::Value {
    layer_.log("OnCreat_TransportMineViewPage");
    host::PageContainer* c = fl::pages::creationContainer(args);
    if (!c) return {};
    c->registerFunctionHandler(
        guard_.wrap([this](const std::string& event, host::PageContainer& container) { onFunction(event, container); }));
    return {};
  });
}

TransportMinePage& TransportMineViewPage::home() { return *layer_.module<TransportMinePage>(); }

void TransportMineViewPage::onFunction(const std::string& event, host::PageContainer& c) {
  if (event == "luaLoad") return c.loadCcbiFile(kLayout);
  if (event == "luaEnter") return onEnter(c);
  if (event == "luaReceivePacket") return onReceivePacket(c);
  if (event == "onConfirm" || event == "onClose" || event == "onNSHelpclose") return close(c);
  if (event == "onYBVStart" || event == "onYBVStart2" || event == "onYBVStart3" || event == "onYBVStart4") {
    c.registerPacket(op::OPCODE_TRANSPORTMINE_ESCORTRET_S);
    pb::OPTransportEscort m;
    m.set_version(1);
    c.sendPakcet(op::OPCODE_TRANSPORTMINE_ESCORTINFO_C, m.SerializePartialAsString(), true);
    return;
  }
  if (event == "onYBVRefresh") {
    c.registerPacket(TransportMinePage::OPCODE_MINEADVENTURE_GET_S);
    AdventureStatus_pb::OPAdventureStatus m;
    m.set_adventureid(TransportMinePage::DOUBLE_REWARD_ID);
    c.sendPakcet(TransportMinePage::OPCODE_MINEADVENTURE_GET_C, m.SerializePartialAsString(), true);
  }
}

void TransportMineViewPage::close(host::PageContainer& c) {
  // Answers left waiting must not act once the view is gone: a 720 caused by
  // the home page's escort button would otherwise send a paid refresh.
  for (int o : {TransportMinePage::OPCODE_MINEADVENTURE_GET_S,
                static_cast<int>(op::OPCODE_TRANSPORTMINE_OBTAINESCORTRET_S),
                static_cast<int>(op::OPCODE_TRANSPORTMINE_ESCORTRET_S)})
    c.removePacket(o);
  layer_.host().mainFrame().popPage(kName);
}

void TransportMineViewPage::onEnter(host::PageContainer& c) {
  const auto& info = home().mTransportMineBaseInfo;
  onRefreshQualityView(c);
  const char* shown = nullptr;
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

void TransportMineViewPage::onRefreshQualityView(host::PageContainer& c) {
  TransportMinePage& h = home();
  const auto* row = h.gradeRow(h.mTransportMineBaseInfo.minequality());
  fl::pages::setLabel(layer_, c, "mYBVTNum", (row ? row->name : std::string()) + fl::pages::str(layer_, "@Ji"));
  for (const auto& r : h.mTransportMineTable) {
    const int i = slotOf(r.quality);
    if (i == 0) continue;
    const std::string frame = layer_.host().frames().getFrameNormalSpirte(r.quality);
    fl::pages::setMenuImages(c, "mDZViewP" + std::to_string(i), frame, "");
    fl::pages::setLabel(layer_, c, "mYBVT" + std::to_string(i) + "_1", std::to_string(r.gold));
    fl::pages::setLabel(layer_, c, "mYBVT" + std::to_string(i) + "_2", std::to_string(r.exp));
  }
}

void TransportMineViewPage::onRefreshQuality(host::PageContainer& c) {
  const auto& info = home().mTransportMineBaseInfo;
  if (info.minequality() == 5) return layer_.host().messageBox().Msg_Box_Lan("@TransportMineQualityTip");
  if (info.refreshprice() > layer_.host().serverData().getUserBasicInfo().goldcoins())
    return layer_.host().popupPage().Pop_Box("NotEnoughGold");
  c.registerPacket(op::OPCODE_TRANSPORTMINE_OBTAINESCORTRET_S);
  pb::OPTransportObtainEscort m;
  m.set_version(1);
  m.set_type(2);
  c.sendPakcet(op::OPCODE_TRANSPORTMINE_OBTAINESCORTINFO_C, m.SerializePartialAsString(), true);
}

void TransportMineViewPage::onReceivePacket(host::PageContainer& c) {
  TransportMinePage& h = home();
  switch (c.getRecPacketOpcode()) {
    case TransportMinePage::OPCODE_MINEADVENTURE_GET_S:
      fl::Global_OnReceivePacketRet<AdventureStatus_pb::OPAdventureStatusRet>(
          layer_, c, [this, &h, &c](const host::PacketReceiver&, AdventureStatus_pb::OPAdventureStatusRet& m) {
            if (m.adventureid() != TransportMinePage::DOUBLE_REWARD_ID) return;
            h.readMineTable(m.rdinfo());
            onRefreshQuality(c);
            c.removePacket(TransportMinePage::OPCODE_MINEADVENTURE_GET_S);
          });
      return;
    case op::OPCODE_TRANSPORTMINE_OBTAINESCORTRET_S:
      fl::Global_OnReceivePacketRet<pb::OPTransportObtainEscortRet>(
          layer_, c, [this, &h, &c](const host::PacketReceiver&, pb::OPTransportObtainEscortRet& m) {
            if (m.status() == 6) return layer_.host().messageBox().Msg_Box_Lan("@TransportMineObtainTimeNotEnough");
            const int order = fl::Common::compareQuality(host::Value(m._transportmineinfo().minequality()),
                                                         host::Value(h.mTransportMineBaseInfo.minequality()));
            layer_.host().messageBox().Msg_Box_Lan(order > 0   ? "@TransportMineRefreshQualityUp"
                                                   : order < 0 ? "@TransportMineRefreshQualityDown"
                                                               : "@TransportMineRefreshQualityEq");
            h.mTransportMineBaseInfo = m._transportmineinfo();
            if (m.has_gold()) layer_.host().serverData().getUserBasicInfo().set_goldcoins(m.gold());
            c.removePacket(op::OPCODE_TRANSPORTMINE_OBTAINESCORTRET_S);
            onRefreshQualityView(c);
          });
      return;
    case op::OPCODE_TRANSPORTMINE_ESCORTRET_S:
      fl::Global_OnReceivePacketRet<pb::OPTransportEscortRet>(
          layer_, c, [this, &h, &c](const host::PacketReceiver&, pb::OPTransportEscortRet& m) {
            if (m.status() == 5) return layer_.host().messageBox().Msg_Box_Lan("@TransportMineObtainTimeNotEnough");
            h.mTransportMineBaseInfo = m._transportmineinfo();
            h.takeRank(m._transportrank());
            h.addBroadcasts(m._transportbroadcast());
            h.mPageChange = true;
            const std::int64_t left =
                h.mTransportMineBaseInfo.surplustime() - layer_.host().gamePrecedure().getServerTime();
            if (left > 0)
              layer_.host().timers().createTimeCalcultor(TransportMinePage::kSurplusKey,
                                                         static_cast<double>(tens(left)));
            close(c);
          });
      return;
    default:
      return;
  }
}

}  // namespace modes
