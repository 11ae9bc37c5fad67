#include "modes/trial/UltimateTestBossNoTimes.h"

#include "FinalTrial_pb.pb.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Packets.h"
#include "modes/trial/UltimateTest.h"

namespace modes {

UltimateTestBossNoTimes::UltimateTestBossNoTimes(fl::FeatureLayer& layer) : layer_(layer) {
  layer_.setHook("luaCreat_UltimateTestBossNoTimes", [this](const host::Args& args) -> host::Value {
    host::PageContainer* c = fl::pages::creationContainer(args);
    if (!c) return {};
    c->registerFunctionHandler(
        guard_.wrap([this](const std::string& event, host::PageContainer& container) { onFunction(event, container); }));
    return {};
  });
}

void UltimateTestBossNoTimes::onFunction(const std::string& event, host::PageContainer& c) {
  if (event == "luaExecute") return;
  if (event == "luaLoad") return c.loadCcbiFile(kLayout);
  if (event == "luaEnter") return onEnter(c);
  // The answer is awaited only while the popup shows, on every showing.
  if (event == "luaExit") return c.removePacket(OPCODE_FINAL_TRIAL_RESETRET_S);
  if (event == "luaReceivePacket") return onReceivePacket(c);
  if (event == "luaInit" || event == "luaUnload" || event == "luaUnLoad") return;
  if (event == "onViewPackage" || event == "onClose") return close();
  if (event == "onFunction2") return reset(c);
  layer_.log("unExpected eventName : " + event);
}

void UltimateTestBossNoTimes::onEnter(host::PageContainer& c) {
  c.registerPacket(OPCODE_FINAL_TRIAL_RESETRET_S);
  const Obj& obj = UltimateTestBossNoTimesObj;
  std::string text = fl::pages::langString(layer_, "@UltimateNoTimesOne", {host::Value(obj.money)}) +
                     fl::pages::langString(layer_, "@UltimateNoTimesTwo", {host::Value(obj.count)});
  if (const auto width = fl::pages::settingNumber(layer_, kLineSetting)) text = fl::pages::autoReturn(layer_, text, *width);
  fl::pages::setLabel(layer_, c, "mPopMsg1", text);
  fl::pages::setLabel(layer_, c, "mTitle", fl::pages::str(layer_, "@UlTimesPageTitle"));
  fl::pages::setLabel(layer_, c, "mFunction", fl::pages::str(layer_, "@UlTimesReset"));
}

void UltimateTestBossNoTimes::reset(host::PageContainer& c) {
  FinalTrial_pb::OPFinalTrialBattleRefreshCareerPlayCount m;
  m.set_adventureid(UltimateTest::ADVENTURE_ID);
  if (UltimateTestBossNoTimesObj.careerId) m.set_careerid(*UltimateTestBossNoTimesObj.careerId);
  c.sendPakcet(OPCODE_FINAL_TRIAL_RESET_C, m.SerializePartialAsString(), true);
}

void UltimateTestBossNoTimes::onReceivePacket(host::PageContainer& c) {
  if (c.getRecPacketOpcode() != OPCODE_FINAL_TRIAL_RESETRET_S) return;
  fl::Global_OnReceivePacketRet<FinalTrial_pb::OPFinalTrialBattleRefreshCareerPlayCountRet>(
      layer_, c, [this](const host::PacketReceiver&, FinalTrial_pb::OPFinalTrialBattleRefreshCareerPlayCountRet& m) {
        if (m.errorcode() == 0) {
          if (auto* trial = layer_.module<UltimateTest>()) {
            for (auto& s : trial->currentChapterAndLevelStatus.career)
              if (s.careerId == m.careerinfo().careerid()) {
                s.playTimes = m.careerinfo().playtimes();
                s.canPlay = m.careerinfo().canplay();
                break;
              }
          }
          if (m.has_gold()) layer_.host().serverData().getUserBasicInfo().set_goldcoins(m.gold());
          layer_.host().messageBox().Msg_Box(fl::pages::str(layer_, "@UltimateAddCountsSuccess"));
        } else {
          layer_.host().messageBox().Msg_Box(fl::pages::str(layer_, "@UltimateAddCountsFailed"));
        }
        close();
      });
}

void UltimateTestBossNoTimes::close() { fl::pages::popPage(layer_, kName); }

}  // namespace modes
