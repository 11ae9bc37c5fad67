#include "alliance/totems/LianMengTotemFlagsListPage.h"

#include "LeagueStruct_ext_pb.pb.h"
#include "OP_League_pb.pb.h"
#include "OP_pb.pb.h"
#include "UserBattle_pb.pb.h"
#include "alliance/LianMeng.h"
#include "alliance/totems/LianMengTotemRob.h"
#include "framework/pages/PageKit.h"

namespace alliance {

namespace {
constexpr const char* kList = "mContent";
}  // namespace

LianMengTotemFlagsListPage::LianMengTotemFlagsListPage(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName), rob_(layer.required<LianMengTotemRob>()) {
  answers_
      .on<LeagueStruct_ext_pb::OPRobLeaguaMedalRet>(OP_League_pb::OPCODE_ROB_LEAGUA_MEDALRET_S,
                                                    [this](host::PageContainer& c, const auto& a) { onAnswer(c, a); })
      // The last plunder and the counters, whether or not the list still stands.
      .records([this](const LeagueStruct_ext_pb::OPRobLeaguaMedalRet& a) {
        rob_.status = a.status();
        rob_.takeCounters(a);
        rob_.gotBadgeID = a.has_gotbadgeid() ? std::optional<int>(a.gotbadgeid()) : std::nullopt;
      })
      .onReceiver<UserBattle_pb::OPUserBattleRet>(OP_pb::OPCODE_USER_BATTLERET_S, [this](host::PageContainer& c) {
        rob_.onFightRecord(c);
        c.registerMessage(host::MSG_FIGHTPAGE_EXIT);
      });
  auto pop = [this] { fl::pages::postPopPage(layer_, kName); };
  presses_.close("onConfirm", pop).close("onClose", pop).row(kList, "onFlagsRob", [this](host::PageContainer& cell) {
    if (const LeagueStruct_pb::LeaguaMedalInfo* e = rowBadge(cell)) onRob(*e);
  });
  fl::pages::defineCreationHook(
      layer_, answers_, "OnCreat_LianMengTotemFlagsListPage",
      guard_.wrap(presses_.routed(lifeCycle())));
}

fl::LifeCycle LianMengTotemFlagsListPage::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) {
        fl::pages::setLabel(layer_, c, "mTitle", fl::pages::str(layer_, "@LMFlagsListTitle"));
        const LianMeng* m = layer_.module<LianMeng>();
        rows_ = m ? static_cast<int>(m->LianMengTotemFlagsListInfo.size()) : 0;
        if (!list_.make(layer_, c, kList, 6, 6)) return;
        list_.buildNumbered(layer_.host(), rows_, kCell,
                            guard_.wrap(presses_.rows(
                                kList, [this](const std::string& ev, host::PageContainer& cell) { onCell(ev, cell); })));
      })
      .exit([this](host::PageContainer& c) {
        list_.destroy();
        rows_ = 0;
        c.removeMessage(host::MSG_FIGHTPAGE_EXIT);
      })
      .message([this](host::PageContainer& c) {
        const host::GameMessage* m = c.getMessage();
        if (m && m->getTypeId() == host::MSG_FIGHTPAGE_EXIT) onFightExit(c);
      });
}

const LeagueStruct_pb::LeaguaMedalInfo* LianMengTotemFlagsListPage::rowBadge(const host::PageContainer& cell) const {
  const LianMeng* m = layer_.module<LianMeng>();
  auto row = fl::pages::shownRow(cell, rows_);
  if (!m || !row || static_cast<std::size_t>(*row) > m->LianMengTotemFlagsListInfo.size()) return nullptr;
  return &m->LianMengTotemFlagsListInfo[static_cast<std::size_t>(*row - 1)];
}

void LianMengTotemFlagsListPage::onCell(const std::string& event, host::PageContainer& cell) {
  if (event != "luaRefreshItemView") return;
  const LeagueStruct_pb::LeaguaMedalInfo* e = rowBadge(cell);
  const LianMeng* m = layer_.module<LianMeng>();
  if (!e || !m) return;
  fl::pages::setLabel(layer_, cell, "mNum1", std::to_string(e->count()));
  // A badge the table lacks leaves the icon empty, not the last row's.
  auto badge = m->LianMengBadges.find(e->medalid());
  const bool known = badge != m->LianMengBadges.end();
  if (known) fl::pages::setSprite(layer_, cell, "mFlagIcon", badge->second.filename);
  fl::pages::setVisible(layer_, cell, "mFlagIcon", known);
}

void LianMengTotemFlagsListPage::onRob(const LeagueStruct_pb::LeaguaMedalInfo& e) {
  // The owner named in the row, not the target chosen on the list.
  LeagueStruct_ext_pb::OPRobLeaguaMedal request;
  request.set_version(1);
  request.set_leaguaid(e.ownerleaguaid());
  request.set_medalid(e.medalid());
  // One plunder, and one fight, at a time: a second row's tap while the
  // first's answer is on its way sends nothing.
  fl::pages::ask(layer_, answers_, OP_League_pb::OPCODE_ROB_LEAGUA_MEDALRET_S, OP_League_pb::OPCODE_ROB_LEAGUA_MEDAL_C,
                 request, true);
}

void LianMengTotemFlagsListPage::showPopup() {
  // The target page underneath shows the popup itself after a fight; only
  // without it does this page do so, so that one popup shows.
  if (layer_.host().mainFrame().isPageShowing(LianMengTotemRob::kName)) return;
  fl::pages::postShowCover(layer_, kPopup);
}

void LianMengTotemFlagsListPage::onAnswer(host::PageContainer& c, const LeagueStruct_ext_pb::OPRobLeaguaMedalRet& a) {
  if (a.status() == 2) {
    // No fight follows: no record is awaited, and the popup shows now,
    // whatever lies below.
    answers_.answered(c, OP_pb::OPCODE_USER_BATTLERET_S);
    fl::pages::postPopPage(layer_, kName);
    fl::pages::postShowCover(layer_, kPopup);
  } else if (a.status() == 0) {
    fl::pages::postPopPage(layer_, kName);
    layer_.host().messageBox().Msg_Box_Lan("@LMPlunderFlagsError");
  }
}

void LianMengTotemFlagsListPage::onFightExit(host::PageContainer& c) {
  c.removeMessage(host::MSG_FIGHTPAGE_EXIT);
  const int status = rob_.status.value_or(-1);
  if ((status == 1 && rob_.gotBadgeID) || status == 2)
    showPopup();
  else if (status == 1)
    layer_.host().messageBox().Msg_Box_Lan("@LMPlunderFlagsFightFail");
  else if (status == 0)
    layer_.host().messageBox().Msg_Box_Lan("@LMPlunderFlagsError");
  fl::pages::postPopPage(layer_, kName);
}

}  // namespace alliance
