#include "alliance/totems/LianMengBitResault2.h"

#include "OP_League_pb.pb.h"
#include "OP_pb.pb.h"
#include "UserBattle_pb.pb.h"
#include "alliance/totems/LianMengRobRank.h"
#include "alliance/totems/LianMengTotemRob.h"
#include "framework/pages/PageKit.h"

namespace alliance {

LianMengBitResault2::LianMengBitResault2(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName), rob_(layer.required<LianMengTotemRob>()) {
  // The attack sent again from here is answered on this popup.
  answers_
      .onceAsked<LeagueStruct_ext_pb::OPGetLeaguaRobRet>(
          OP_League_pb::OPCODE_ROB_LEAGUERET,
          [this](host::PageContainer& c, const auto& m) { rob_.onAttackAnswer(c, m); })
      // The target page's table keeps the attack and brings its records; an
      // answer it did not ask for brings them here.
      .records([this](const LeagueStruct_ext_pb::OPGetLeaguaRobRet& m, const LeagueStruct_ext_pb::OPGetLeaguaRob* asked) {
        rob_.recordAttack(m, asked);
      })
      .onReceiver<UserBattle_pb::OPUserBattleRet>(
          OP_pb::OPCODE_USER_BATTLERET_S,
          [this](host::PageContainer& c) {
            rob_.onFightRecord(c);
            c.registerMessage(host::MSG_FIGHTPAGE_EXIT);
          },
          true);
  auto back = [this] {
    fl::pages::postHideCover(layer_, kName);
    fl::pages::changePageNow(layer_, LianMengRobRank::kName);
  };
  presses_.close("onLMAttack", back)
      .close("onClose", back)
      .close("onLMReturn", back)
      .on("onLMAttackAgain", [this](host::PageContainer& c) { again(c); });
  fl::pages::defineCreationHook(
      layer_, answers_, "OnCreat_LianMengBitResault2",
      guard_.wrap(presses_.routed(lifeCycle())));
}

fl::LifeCycle LianMengBitResault2::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) { fl::pages::setLabel(layer_, c, "mLMGX", std::to_string(rob_.contribution)); })
      .exit([this](host::PageContainer& c) {
        c.removeMessage(host::MSG_FIGHTPAGE_EXIT);
        rob_.onSenderExit(c);
      })
      .message([this](host::PageContainer& c) {
        const host::GameMessage* m = c.getMessage();
        if (m && m->getTypeId() == host::MSG_FIGHTPAGE_EXIT) onFightExit(c);
      })
      // The attack sent again from here ends its wait here too.
      .failure([this](host::PageContainer& c, const std::string& event) { rob_.onSenderFailure(event, c); });
}

void LianMengBitResault2::again(host::PageContainer& c) {
  const int id = rob_.mAttackId;
  if (!rob_.attackable(id)) {
    layer_.host().messageBox().Msg_Box_Lan("@TotemAlreadyBroken");
    return;
  }
  if (rob_.noAttemptsLeft()) {
    fl::pages::postHideCover(layer_, kName);
    fl::pages::postPushPage(layer_, "LianMengTotemAddCountPage");
    return;
  }
  rob_.attack(c, id);
}

void LianMengBitResault2::onFightExit(host::PageContainer& c) {
  c.removeMessage(host::MSG_FIGHTPAGE_EXIT);
  if (rob_.gotBadgeID) {
    // The badge popup takes this one's place, so that its way to the own
    // totems leaves nothing behind on the cover.
    fl::pages::postHideCover(layer_, kName);
    fl::pages::postShowCover(layer_, "LianMengBitResault");
    return;
  }
  // Without a badge the popup stays, with the new contribution.
  fl::pages::setLabel(layer_, c, "mLMGX", std::to_string(rob_.contribution));
}

}  // namespace alliance
