#include "alliance/LianMengAccedePage.h"

#include "OP_League_pb.pb.h"
#include "alliance/LianMeng.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Packets.h"

namespace alliance {

namespace {
constexpr int kAnswer = OP_League_pb::OPCODE_DEAL_APPLY_LEAGUARET_S;

bool isFailureEvent(const std::string& event) {
  return event == "luaTimeout" || event == "luaPacketError" || event == "luaSendPacketFailed";
}
}  // namespace

LianMengAccedePage::LianMengAccedePage(fl::FeatureLayer& layer) : layer_(layer) {
  layer_.require(LianMeng::kName);
  layer_.setHook("luaCreat_LianMengAccedePage", [this](const host::Args& args) -> host::Value {
    if (host::PageContainer* c = fl::pages::creationContainer(args))
      c->registerFunctionHandler(guard_.wrap(
          [this](const std::string& event, host::PageContainer& container) { onFunction(event, container); }));
    return {};
  });
}

LianMeng* LianMengAccedePage::model() {
  LianMeng* m = layer_.module<LianMeng>();
  if (!m) layer_.log("LianMengAccedePage: LianMeng is not built");
  return m;
}

void LianMengAccedePage::onFunction(const std::string& event, host::PageContainer& c) {
  if (event == "luaLoad") {
    c.loadCcbiFile(kLayout);
    list_.make(layer_, c, "mLMAccedeContent", 6, 6);
  } else if (event == "luaEnter") {
    onEnter(c);
  } else if (event == "luaExit") {
    list_.destroy();
    rowIds_.clear();
    c.removePacket(kAnswer);
  } else if (event == "luaReceivePacket") {
    if (c.getRecPacketOpcode() != kAnswer) return;
    fl::Global_OnReceivePacketRet<LeagueStruct_ext_pb::OPDealApplyLeaguaRet>(
        layer_, c, [this, &c](const host::PacketReceiver&, auto& m) { onAnswer(c, m); });
  } else if (isFailureEvent(event)) {
    // The applications stay and can be decided again.
    if (c.getRecPacketOpcode() == kAnswer) DealList.clear();
  } else if (event == "onAllAccept") {
    decideAll(true);
  } else if (event == "onAllReject") {
    decideAll(false);
  } else if (event == "onRevertLM") {
    if (LianMeng* m = model()) m->LianMeng_gotoMainPage();
  }
}

void LianMengAccedePage::onEnter(host::PageContainer& c) {
  hasApply = false;
  c.registerPacket(kAnswer);
  buildRows(c);
}

void LianMengAccedePage::buildRows(host::PageContainer& c) {
  list_.clear();
  rowIds_.clear();
  if (LianMeng* m = model())
    for (const auto& [id, entry] : m->LeaguaApplyInfoList) rowIds_.push_back(id);
  hasApply = !rowIds_.empty();
  list_.buildNumbered(layer_.host(), static_cast<int>(rowIds_.size()), kCell,
                      guard_.wrap([this](const std::string& ev, host::PageContainer& cell) { onCell(ev, cell); }));
  fl::pages::setVisible(layer_, c, "mNoAccede", !hasApply);
}

void LianMengAccedePage::onCell(const std::string& event, host::PageContainer& cell) {
  LianMeng* m = model();
  auto row = fl::pages::shownRow(cell, static_cast<int>(rowIds_.size()));
  if (!m || !row) return;
  const int id = rowIds_[static_cast<std::size_t>(*row - 1)];
  // A row acts on its own application; one decided meanwhile does nothing.
  auto entry = m->LeaguaApplyInfoList.find(id);
  if (entry == m->LeaguaApplyInfoList.end()) return;
  if (event == "luaRefreshItemView") {
    fl::pages::setTTFLabel(layer_, cell, "mname", entry->second.playerName);
    fl::pages::setTTFLabel(layer_, cell, "mmpLevel", std::to_string(entry->second.playerLevel));
  } else if (event == "onAccept" || event == "onReject") {
    DealList.push_back(id);
    send({id}, event == "onAccept");
  }
}

void LianMengAccedePage::decideAll(bool accept) {
  LianMeng* m = model();
  if (!m) return;
  std::vector<int> ids;
  for (const auto& [id, entry] : m->LeaguaApplyInfoList) {
    DealList.push_back(id);
    ids.push_back(id);
  }
  if (!ids.empty()) send(ids, accept);
}

void LianMengAccedePage::send(const std::vector<int>& ids, bool accept) {
  fl::Global_OnSendPacket<LeagueStruct_ext_pb::OPDealApplyLeagua>(
      layer_, nullptr, OP_League_pb::OPCODE_DEAL_APPLY_LEAGUA_C, true, [&](auto& msg) {
        for (int id : ids) {
          msg.add_applyid(id);
          msg.add_result(accept);
        }
      });
}

void LianMengAccedePage::onAnswer(host::PageContainer& c, const LeagueStruct_ext_pb::OPDealApplyLeaguaRet& answer) {
  host::MessageBoxPage& box = layer_.host().messageBox();
  switch (answer.status()) {
    case 1: box.Msg_Box_Lan("@LianMengDealAplly_Success"); break;
    case 2: box.Msg_Box_Lan("@LianMengDealAplly_Faild"); break;
    case 3: box.Msg_Box_Lan("@LianMengDealAplly_Faild_TopNum"); break;
    default: break;
  }
  if (LianMeng* m = model()) {
    // An answer without the count keeps the known one rather than showing 0.
    if (answer.has_leaguacurmembercount()) m->LeaguaBaseInfo.leaguaCurMemberCount = answer.leaguacurmembercount();
    for (int id : DealList) m->LeaguaApplyInfoList.erase(id);
  }
  DealList.clear();
  buildRows(c);
}

}  // namespace alliance
