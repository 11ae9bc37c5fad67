/*
 * Shows one sea-route ship record and turns two of its buttons into server requests. onOpen stores
 * a copy of the record, and both onOpen and the enter event draw from that copy, so the order in
 * which the two happen does not matter. The button handlers read the same copy when pressed and do
 * nothing while it is empty.
 */
#include "ship/TidepathPopupPage.h"

#include "DisposeFriendsInfo_pb.pb.h"
#include "OP_pb.pb.h"
#include "ShowUserBattle_pb.pb.h"
#include "framework/common/OutsideNumbers.h"
#include "framework/common/Common.h"
#include "framework/pages/PageKit.h"
#include "host/ServerDateManager.h"

namespace ship {

namespace {
fl::CommonPage::Options pageOptions() {
  fl::CommonPage::Options o;
  o.ccbiFile = TidepathPopupPage::kLayout;
  return o;
}

}  // namespace

TidepathPopupPage::TidepathPopupPage(fl::FeatureLayer& layer)
    : layer_(layer), page_(fl::CommonPage::create(layer, kName, pageOptions())) {
  page_->lifeCycle().enter([this](host::PageContainer& c) { onEnter(c); });
  page_->answers().on<DisposeFriendsInfo_pb::OPDisposeFriendsInfoRet>(
      OP_pb::OPCODE_DISPOSE_USER_FRIENDS_INFORET_S, [this](const DisposeFriendsInfo_pb::OPDisposeFriendsInfoRet& m) {
        // A refused request (-1) is no success to report.
        if (m.status() == -1) return;
        // Both this answer and the request in onAddFriend go through the page's own answers
        // object, so the opcode named there has to stay the one registered here.
        layer_.host().messageBox().Msg_Box(fl::pages::str(layer_, "@InviteFriendSucess"));
      });
  const auto close = [this] { fl::pages::postPopPage(layer_, kName); };
  page_->presses().close("onClose", close).close("onCloseButton", close).on("onSeeTeam", [this] {
    if (!shipinfo) return;
    // Player ids travel as int32 on these requests; one that does not fit names nobody.
    const auto player = fl::fittingId<std::int32_t>(layer_, kName, "player", shipinfo->playerid());
    if (!player) return;
    host::BlackBoard& board = layer_.host().board();
    // The board has separate calls for changing a key and for creating one, so the key is looked
    // up first.
    if (board.hasVarible("ViewTeamPageKey"))
      board.setVarible("ViewTeamPageKey", "ViewTeamPage");
    else
      board.addVarible("ViewTeamPageKey", "ViewTeamPage");
    ShowUserBattle_pb::OPShowUserBattleArray m;
    m.set_version(1);
    m.set_isnpc(0);
    m.set_relationtype(1);
    m.set_relationid(*player);
    // Sent without naming an answer, unlike the friend request below, since this page registers no
    // handler for the line-up.
    fl::pages::send(layer_, OP_pb::OPCODE_SHOW_USER_BATTLE_C, m, false);
  });
  page_->presses().on("onAddFriend", [this] {
    if (!shipinfo) return;
    const auto player = fl::fittingId<std::int32_t>(layer_, kName, "player", shipinfo->playerid());
    if (!player) return;
    DisposeFriendsInfo_pb::OPDisposeFriendsInfo m;
    m.set_version(1);
    m.set_id(*player);
    m.set_oprtype(1);
    fl::pages::ask(layer_, page_->answers(), OP_pb::OPCODE_DISPOSE_USER_FRIENDS_INFORET_S,
                   OP_pb::OPCODE_DISPOSE_USER_FRIENDS_INFO_C, m, true);
  });
}

void TidepathPopupPage::onOpen(const Opening& opening, host::PageContainer* shown) {
  shipinfo = opening.shipinfo;
  // With no container yet, the stored record waits for onEnter to draw it.
  if (shown) draw(*shown);
}

void TidepathPopupPage::onEnter(host::PageContainer& c) { draw(c); }

void TidepathPopupPage::draw(host::PageContainer& c) {
  if (!shipinfo) return;
  host::ServerDateManager& data = layer_.host().serverData();
  // The button is enabled when the lookup finds no entry for this player, so an existing entry
  // greys it out.
  fl::pages::setEnabled(layer_, c, "mAddFriend", data.getUserFriendsInfoByID(shipinfo->playerid(), 1) == nullptr);
  fl::pages::setTTFLabel(layer_, c, "mName", shipinfo->name());
  fl::pages::setTTFLabel(layer_, c, "mTitle1", "");
  fl::pages::setTTFLabel(layer_, c, "mTitle2", "");
  fl::pages::setSprite(layer_, c, "mPic", shipinfo->icon());
  const auto kind = layer_.host().crewViews().disciple(shipinfo->itemid(), true);
  // An item id without a crew record gets an empty frame name here and quality 0 below.
  fl::pages::setSprite(layer_, c, "mIco", kind ? kind->frameNormal : std::string{});
  if (fl::Common* common = layer_.module<fl::Common>())
    common->setQualityColor(c.getVarNode("mIco"), host::Value(kind ? kind->quality : 0));
}

}  // namespace ship
