#include "alliance/totems/LianMengTotemFlagsListPage.h"

#include "LeagueStruct_ext_pb.pb.h"
#include "OP_League_pb.pb.h"
#include "alliance/LianMeng.h"
#include "alliance/totems/LianMengTotemRob.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Packets.h"

namespace alliance {

LianMengTotemFlagsListPage::LianMengTotemFlagsListPage(fl::FeatureLayer& layer) : layer_(layer) {
  layer_.require(LianMengTotemRob::kName);
  layer_.setHook("luaCreat_LianMengTotemFlagsListPage", [this](const host::Args& args) -> host::Value {
    layer_.log("OnCreat_LianMengTotemFlagsListPage");
    if (host::PageContainer* c = fl::pages::creationContainer(args))
      c->registerFunctionHandler(guard_.wrap(
          [this](const std::string& event, host::PageContainer& container) { onFunction(event, container); }));
    return {};
  });
}

void LianMengTotemFlagsListPage::onFunction(const std::string& event, host::PageContainer& c) {
  if (event == "luaLoad") {
    c.loadCcbiFile(kLayout);
  } else if (event == "luaEnter") {
    c.registerPacket(OP_League_pb::OPCODE_ROB_LEAGUA_MEDALRET_S);
    c.registerPacket(LianMengTotemRob::kFightRecord);
    fl::pages::setLabel(layer_, c, "mTitle", fl::pages::str(layer_, "@LMFlagsListTitle"));
    const LianMeng* m = layer_.module<LianMeng>();
    rows_ = m ? static_cast<int>(m->LianMengTotemFlagsListInfo.size()) : 0;
    if (!list_.make(layer_, c, "mContent", 6, 6)) return;
    list_.buildNumbered(layer_.host(), rows_, kCell,
                        guard_.wrap([this](const std::string& ev, host::PageContainer& cell) { onCell(ev, cell); }));
  } else if (event == "luaExit") {
    list_.destroy();
    rows_ = 0;
    c.removePacket(OP_League_pb::OPCODE_ROB_LEAGUA_MEDALRET_S);
    c.removePacket(LianMengTotemRob::kFightRecord);
    c.removeMessage(host::MSG_FIGHTPAGE_EXIT);
  } else if (event == "onConfirm" || event == "onClose") {
    fl::pages::popPage(layer_, kName);
  } else if (event == "luaReceivePacket") {
    const int opcode = c.getRecPacketOpcode();
    if (opcode == OP_League_pb::OPCODE_ROB_LEAGUA_MEDALRET_S) {
      onAnswer(c);
    } else if (opcode == LianMengTotemRob::kFightRecord) {
      if (LianMengTotemRob* rob = layer_.module<LianMengTotemRob>()) rob->onFightRecord(c);
      c.registerMessage(host::MSG_FIGHTPAGE_EXIT);
    }
  } else if (event == "luaGameMessage") {
    const host::GameMessage* m = c.getMessage();
    if (m && m->getTypeId() == host::MSG_FIGHTPAGE_EXIT) onFightExit(c);
  }
}

void LianMengTotemFlagsListPage::onCell(const std::string& event, host::PageContainer& cell) {
  const LianMeng* m = layer_.module<LianMeng>();
  auto row = fl::pages::shownRow(cell, rows_);
  if (!m || !row || static_cast<std::size_t>(*row) > m->LianMengTotemFlagsListInfo.size()) return;
  const auto& e = m->LianMengTotemFlagsListInfo[static_cast<std::size_t>(*row - 1)];
  if (event == "luaRefreshItemView") {
    fl::pages::setLabel(layer_, cell, "mNum1", std::to_string(e.count()));
    // A badge the table lacks leaves the icon empty, not the last row's.
    auto badge = m->LianMengBadges.find(e.medalid());
    const bool known = badge != m->LianMengBadges.end();
    if (known) fl::pages::setSprite(layer_, cell, "mFlagIcon", badge->second.filename);
    fl::pages::setVisible(layer_, cell, "mFlagIcon", known);
  } else if (event == "onFlagsRob") {
    // The owner named in the row, not the target chosen on the list.
    const int owner = e.ownerleaguaid();
    const int medal = e.medalid();
    fl::Global_OnSendPacket<LeagueStruct_ext_pb::OPRobLeaguaMedal>(
        layer_, nullptr, OP_League_pb::OPCODE_ROB_LEAGUA_MEDAL_C, true, [&](auto& r) {
          r.set_version(1);
          r.set_leaguaid(owner);
          r.set_medalid(medal);
        });
  }
}

void LianMengTotemFlagsListPage::showPopup() {
  // The target page underneath shows the popup itself after a fight; only
  // without it does this page do so, so that one popup shows.
  if (layer_.host().mainFrame().isPageShowing(LianMengTotemRob::kName)) return;
  fl::pages::showCover(layer_, kPopup);
}

void LianMengTotemFlagsListPage::onAnswer(host::PageContainer& c) {
  LianMengTotemRob* rob = layer_.module<LianMengTotemRob>();
  if (!rob) return;
  fl::Global_OnReceivePacketRet<LeagueStruct_ext_pb::OPRobLeaguaMedalRet>(
      layer_, c, [&](const host::PacketReceiver&, const LeagueStruct_ext_pb::OPRobLeaguaMedalRet& a) {
        rob->status = a.status();
        rob->takeCounters(a);
        rob->gotBadgeID = a.has_gotbadgeid() ? std::optional<int>(a.gotbadgeid()) : std::nullopt;
        if (a.status() == 2) {
          fl::pages::popPage(layer_, kName);
          // No fight follows: the popup shows now, whatever lies below.
          fl::pages::showCover(layer_, kPopup);
        } else if (a.status() == 0) {
          fl::pages::popPage(layer_, kName);
          layer_.host().messageBox().Msg_Box_Lan("@LMPlunderFlagsError");
        }
      });
}

void LianMengTotemFlagsListPage::onFightExit(host::PageContainer& c) {
  c.removeMessage(host::MSG_FIGHTPAGE_EXIT);
  const LianMengTotemRob* rob = layer_.module<LianMengTotemRob>();
  if (!rob) return;
  const int status = rob->status.value_or(-1);
  if ((status == 1 && rob->gotBadgeID) || status == 2)
    showPopup();
  else if (status == 1)
    layer_.host().messageBox().Msg_Box_Lan("@LMPlunderFlagsFightFail");
  else if (status == 0)
    layer_.host().messageBox().Msg_Box_Lan("@LMPlunderFlagsError");
  fl::pages::popPage(layer_, kName);
}

}  // namespace alliance
