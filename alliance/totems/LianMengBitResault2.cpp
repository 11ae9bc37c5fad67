#include "alliance/totems/LianMengBitResault2.h"

#include "OP_League_pb.pb.h"
#include "alliance/totems/LianMengRobRank.h"
#include "alliance/totems/LianMengTotemRob.h"
#include "framework/pages/PageKit.h"

namespace alliance {

LianMengBitResault2::LianMengBitResault2(fl::FeatureLayer& layer) : layer_(layer) {
  layer_.require(LianMengTotemRob::kName);
  layer_.setHook("luaCreat_LianMengBitResault2", [this](const host::Args& args) -> host::Value {
    layer_.log("OnCreat_LianMengBitResault2");
    if (host::PageContainer* c = fl::pages::creationContainer(args))
      c->registerFunctionHandler(guard_.wrap(
          [this](const std::string& event, host::PageContainer& container) { onFunction(event, container); }));
    return {};
  });
}

void LianMengBitResault2::onFunction(const std::string& event, host::PageContainer& c) {
  LianMengTotemRob* rob = layer_.module<LianMengTotemRob>();
  if (!rob) return;
  if (event == "luaLoad") {
    c.loadCcbiFile(kLayout);
  } else if (event == "luaEnter") {
    fl::pages::setLabel(layer_, c, "mLMGX", std::to_string(rob->contribution));
  } else if (event == "luaExit") {
    c.removeMessage(host::MSG_FIGHTPAGE_EXIT);
  } else if (event == "onLMAttack" || event == "onClose" || event == "onLMReturn") {
    fl::pages::hideCover(layer_, kName);
    layer_.host().mainFrame().showPage(LianMengRobRank::kName);
  } else if (event == "onLMAttackAgain") {
    again(c);
  } else if (event == "luaReceivePacket") {
    const int opcode = c.getRecPacketOpcode();
    if (opcode == OP_League_pb::OPCODE_ROB_LEAGUERET) {
      rob->onAttackAnswer(c);
    } else if (opcode == LianMengTotemRob::kFightRecord) {
      rob->onFightRecord(c);
      c.registerMessage(host::MSG_FIGHTPAGE_EXIT);
    }
  } else if (event == "luaGameMessage") {
    const host::GameMessage* m = c.getMessage();
    if (m && m->getTypeId() == host::MSG_FIGHTPAGE_EXIT) onFightExit(c);
  }
}

void LianMengBitResault2::again(host::PageContainer& c) {
  LianMengTotemRob* rob = layer_.module<LianMengTotemRob>();
  const int id = rob->mAttackId;
  if (!rob->attackable(id)) {
    layer_.host().messageBox().Msg_Box_Lan("@TotemAlreadyBroken");
    return;
  }
  if (rob->noAttemptsLeft()) {
    fl::pages::hideCover(layer_, kName);
    fl::pages::pushPage(layer_, "LianMengTotemAddCountPage");
    return;
  }
  rob->attack(c, id);
}

void LianMengBitResault2::onFightExit(host::PageContainer& c) {
  c.removeMessage(host::MSG_FIGHTPAGE_EXIT);
  const LianMengTotemRob* rob = layer_.module<LianMengTotemRob>();
  if (rob->gotBadgeID) {
    // The badge popup takes this one's place, so that its way to the own
    // totems leaves nothing behind on the cover.
    fl::pages::hideCover(layer_, kName);
    fl::pages::showCover(layer_, "LianMengBitResault");
    return;
  }
  // Without a badge the popup stays, with the new contribution.
  fl::pages::setLabel(layer_, c, "mLMGX", std::to_string(rob->contribution));
}

}  // namespace alliance
