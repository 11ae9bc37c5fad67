#include "alliance/LianMengAccedePage.h"

#include "OP_League_pb.pb.h"
#include "alliance/LianMeng.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/Requests.h"

namespace alliance {

namespace {
constexpr const char* kList = "mLMAccedeContent";
}  // namespace

LianMengAccedePage::LianMengAccedePage(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  layer_.require(LianMeng::kName);
  // One answer serves every decision sent before it, and a failure gives up
  // every decision still owed: the applications can be decided again.
  answers_
      .on<LeagueStruct_ext_pb::OPDealApplyLeaguaRet>(OP_League_pb::OPCODE_DEAL_APPLY_LEAGUARET_S,
                                                     [this](host::PageContainer& c, const auto& m) { onAnswer(c, m); })
      .records([this](const LeagueStruct_ext_pb::OPDealApplyLeaguaRet& m,
                      const LeagueStruct_ext_pb::OPDealApplyLeagua* asked) {
        static const LeagueStruct_ext_pb::OPDealApplyLeagua kNone;
        record(m, asked ? *asked : kNone);
      })
      .endedByFailure();
  // The way back asks the model for the alliance; one tap's request at a time.
  readsAllianceInfo(answers_);
  presses_.on("onAllAccept", [this] { decideAll(true); })
      .on("onAllReject", [this] { decideAll(false); })
      .close("onRevertLM",
             [this] {
               if (LianMeng* m = model()) m->LianMeng_gotoMainPage(&answers_);
             })
      .row(kList, "onAccept", [this](host::PageContainer& cell) { decideOne(cell, true); })
      .row(kList, "onReject", [this](host::PageContainer& cell) { decideOne(cell, false); });
  fl::pages::defineQuietCreationHook(
      layer_, answers_,
      guard_.wrap(presses_.routed(lifeCycle())));
}

LianMeng* LianMengAccedePage::model() {
  return fl::pages::need<LianMeng>(layer_, kName);
}

fl::LifeCycle LianMengAccedePage::lifeCycle() {
  // The applications stay and can be decided again; a lost connection gives
  // up nothing here.
  auto failed = [this](host::PageContainer& c) {
    if (c.getRecPacketOpcode() == OP_League_pb::OPCODE_DEAL_APPLY_LEAGUARET_S) giveUpDecisions();
  };
  return fl::LifeCycle()
      .load([this](host::PageContainer& c) {
        c.loadCcbiFile(kLayout);
        list_.make(layer_, c, kList, 6, 6);
      })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this] {
        list_.destroy();
        rowIds_.clear();
      })
      .on("luaTimeout", failed)
      .on("luaPacketError", failed)
      .on("luaSendPacketFailed", failed);
}

void LianMengAccedePage::onEnter(host::PageContainer& c) {
  hasApply = false;
  buildRows(c);
}

void LianMengAccedePage::buildRows(host::PageContainer& c) {
  list_.clear();
  rowIds_.clear();
  if (LianMeng* m = model())
    for (const auto& [id, entry] : m->LeaguaApplyInfoList) rowIds_.push_back(id);
  hasApply = !rowIds_.empty();
  list_.buildNumbered(layer_.host(), static_cast<int>(rowIds_.size()), kCell,
                      guard_.wrap(presses_.rows(kList, [this](const std::string& ev, host::PageContainer& cell) {
                        onCell(ev, cell);
                      })));
  fl::pages::setVisible(layer_, c, "mNoAccede", !hasApply);
}

std::optional<int> LianMengAccedePage::rowApplication(const host::PageContainer& cell) {
  LianMeng* m = model();
  auto row = fl::pages::shownRow(cell, static_cast<int>(rowIds_.size()));
  if (!m || !row) return std::nullopt;
  const int id = rowIds_[static_cast<std::size_t>(*row - 1)];
  // A row acts on its own application; one decided meanwhile does nothing.
  if (!m->LeaguaApplyInfoList.count(id)) return std::nullopt;
  return id;
}

void LianMengAccedePage::onCell(const std::string& event, host::PageContainer& cell) {
  if (event != "luaRefreshItemView") return;
  const std::optional<int> id = rowApplication(cell);
  if (!id) return;
  const auto& entry = model()->LeaguaApplyInfoList.at(*id);
  fl::pages::setTTFLabel(layer_, cell, "mname", entry.playerName);
  fl::pages::setTTFLabel(layer_, cell, "mmpLevel", std::to_string(entry.playerLevel));
}

void LianMengAccedePage::decideOne(host::PageContainer& cell, bool accept) {
  const std::optional<int> id = rowApplication(cell);
  if (!id) return;
  send({*id}, accept, fl::pages::rowKey(*id));
}

void LianMengAccedePage::decideAll(bool accept) {
  LianMeng* m = model();
  if (!m) return;
  std::vector<int> ids;
  for (const auto& [id, entry] : m->LeaguaApplyInfoList) ids.push_back(id);
  if (!ids.empty()) send(ids, accept, "all");
}

void LianMengAccedePage::send(const std::vector<int>& ids, bool accept, const std::string& key) {
  // A row's decision on its way holds back a second tap on that row only.
  fl::pages::askFor<LeagueStruct_ext_pb::OPDealApplyLeagua>(
      layer_, answers_, key, OP_League_pb::OPCODE_DEAL_APPLY_LEAGUARET_S, OP_League_pb::OPCODE_DEAL_APPLY_LEAGUA_C,
      true, [&](auto& msg) {
        for (int id : ids) {
          msg.add_applyid(id);
          msg.add_result(accept);
        }
      });
}

void LianMengAccedePage::record(const LeagueStruct_ext_pb::OPDealApplyLeaguaRet& answer,
                                const LeagueStruct_ext_pb::OPDealApplyLeagua& asked) {
  LianMeng* m = model();
  if (!m) return;
  // An answer without the count keeps the known one rather than showing 0.
  if (answer.has_leaguacurmembercount()) m->LeaguaBaseInfo.leaguaCurMemberCount = answer.leaguacurmembercount();
  for (int id : asked.applyid()) m->LeaguaApplyInfoList.erase(id);
  // The decisions sent after the one answered, whose answers are still to
  // come, leave with this answer too.
  for (const google::protobuf::Message* owed : answers_.owedRequests(OP_League_pb::OPCODE_DEAL_APPLY_LEAGUARET_S))
    if (const auto* later = dynamic_cast<const LeagueStruct_ext_pb::OPDealApplyLeagua*>(owed))
      for (int id : later->applyid()) m->LeaguaApplyInfoList.erase(id);
  // The page, when it stands, shows the applications left.
  if (host::PageContainer* c = answers_.entered()) buildRows(*c);
}

void LianMengAccedePage::giveUpDecisions() { answers_.giveUp(OP_League_pb::OPCODE_DEAL_APPLY_LEAGUARET_S); }

void LianMengAccedePage::onAnswer(host::PageContainer& c, const LeagueStruct_ext_pb::OPDealApplyLeaguaRet& answer) {
  host::MessageBoxPage& box = layer_.host().messageBox();
  switch (answer.status()) {
    case 1: box.Msg_Box_Lan("@LianMengDealAplly_Success"); break;
    case 2: box.Msg_Box_Lan("@LianMengDealAplly_Faild"); break;
    case 3: box.Msg_Box_Lan("@LianMengDealAplly_Faild_TopNum"); break;
    default: break;
  }
  buildRows(c);
}

}  // namespace alliance
