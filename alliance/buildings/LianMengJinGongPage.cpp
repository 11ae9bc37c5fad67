/*
 * Sends a tribute for the building selected on the construction page and applies what the server
 * answers. A numbered press runs donate, which reads the selected position from
 * LianMengBuildingPage, finds the building ID in the LianMeng table and sends it with the button's
 * number. The answer has two handlers: the records one updates the model and the player through
 * applyTribute, and onAnswer shows the outcome. The page keeps no figures of its own, so both of
 * those modules have to be present for a donation to go out.
 */
#include "alliance/buildings/LianMengJinGongPage.h"

#include "host/Records.h"
#include "OP_League_pb.pb.h"
#include "alliance/LianMeng.h"
#include "alliance/buildings/LianMengBuildingPage.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "host/ServerDateManager.h"

namespace alliance {

// A field the answer does not carry leaves the old figure in place. The gold and the alliance
// figures are new totals that replace the old ones, not amounts to add.
void applyTribute(fl::FeatureLayer& layer, LianMeng& m, const LeagueStruct_pb::OPDonateBuildingRet& a) {
  host::Host& h = layer.host();
  if (a.has__buildinginfo()) {
    const auto& b = a._buildinginfo();
    // Replaces the whole entry, or creates it if the building was not yet in the list. The
    // construction page reads level and progress from here.
    m.LeaguaBuildingInfoList[b.buildingid()] =
        BuildingEntry{b.buildingid(), b.buildinglevel(), b.buildingcurschedule(), b.buildingfinishschedule()};
    // The level of building 12 is also the alliance's level, which the construction page's header
    // reads from LeaguaBaseInfo. Without this copy the header would fall behind the building
    // entry.
    if (b.buildingid() == 12) m.LeaguaBaseInfo.leaguaLevel = b.buildinglevel();
  }
  if (a.has_goldcoins()) h.serverData().getUserBasicInfo().set_goldcoins(a.goldcoins());
  if (a.has_silvercoins()) h.scriptMath().modifySilverCoins(std::to_string(a.silvercoins()));
  if (a.has_playerleftcontribution()) m.LeaguaBaseInfo.playerLeftContribution = a.playerleftcontribution();
  if (a.has_playertotalcontribution()) m.LeaguaBaseInfo.playerTotalContribution = a.playertotalcontribution();
  if (a.has_leaguamaxmembercount()) m.LeaguaBaseInfo.leaguaMaxMemberCount = a.leaguamaxmembercount();
}

namespace {
// The four ways of tribute, one button each.
constexpr int kTributeWays = 4;
}  // namespace

LianMengJinGongPage::LianMengJinGongPage(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  layer_.require(LianMeng::kName);
  layer_.require(LianMengBuildingPage::kName);
  // Every press donates on its own: one answer per request, none held back.
  // The server takes the coins whether or not the page still stands.
  answers_
      .onceAskedEach<LeagueStruct_pb::OPDonateBuildingRet>(
          OP_League_pb::OPCODE_DONATE_BUILDINGRET_S,
          [this](host::PageContainer&, const LeagueStruct_pb::OPDonateBuildingRet& m) { onAnswer(m); })
      .records([this](const LeagueStruct_pb::OPDonateBuildingRet& m) {
        // The model is fetched when the answer comes rather than kept from the request; without it
        // nothing is applied and no refresh is posted.
        LianMeng* model = layer_.module<LianMeng>();
        if (!model) return;
        applyTribute(layer_, *model, m);
        // The construction page beneath draws the building as it now stands.
        if (m.status() == 1) fl::pages::postRefreshPage(layer_, LianMengBuildingPage::kName);
      });
  presses_.close("onClose", [this] { fl::pages::postPopPage(layer_, kName); })
      .numbered("onlianmengjingong", 1, kTributeWays, [this](host::PageContainer& c, int type) { donate(c, type); });
  fl::pages::defineCreationHook(
      layer_, answers_, "OnCreat_LianMengJinGongPage",
      guard_.wrap(presses_.routed(lifeCycle())));
}

fl::LifeCycle LianMengJinGongPage::lifeCycle() {
  return fl::LifeCycle().load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); });
}

void LianMengJinGongPage::donate(host::PageContainer& c, int type) {
  const LianMeng* m = layer_.module<LianMeng>();
  const LianMengBuildingPage* page = layer_.module<LianMengBuildingPage>();
  if (!m || !page) return;
  // The selection is read at the press, not when the page opens, so the donation goes to the
  // position selected at that moment.
  auto it = m->LianMengBuildings.find(page->getSellectedBuildingID());
  if (it == m->LianMengBuildings.end()) {
    layer_.log("LianMengJinGongPage: no building at the selected position");
    return;
  }
  const int id = it->second.buildingID ? fl::toInteger<int>(*it->second.buildingID).value_or(0) : 0;
  LeagueStruct_pb::OPDonateBuilding request;
  request.set_buildingid(id);
  // The type is the pressed button's number, 1 to 4, sent unchanged.
  request.set_donatetype(type);
  fl::pages::ask(layer_, answers_, c, OP_League_pb::OPCODE_DONATE_BUILDINGRET_S, OP_League_pb::OPCODE_DONATE_BUILDING_C,
                 request, true);
}

// Shows the outcome and moves no figures, since applyTribute does that. A status outside 1 to 4
// brings no message.
void LianMengJinGongPage::onAnswer(const LeagueStruct_pb::OPDonateBuildingRet& answer) {
  if (!layer_.module<LianMeng>()) return;
  host::MessageBoxPage& box = layer_.host().messageBox();
  switch (answer.status()) {
    case 1: box.Msg_Box_Lan("@LianMengJinGong_Success"); break;
    case 2: box.Msg_Box_Lan("@LianMengJinGong_Faild"); break;
    case 3: box.Msg_Box_Lan("@LianMengJinGong_Faild_Maxlevel"); break;
    case 4: box.Msg_Box_Lan("@LianMengJinGong_Faild_lowcoin"); break;
    default: break;
  }
}

}  // namespace alliance
