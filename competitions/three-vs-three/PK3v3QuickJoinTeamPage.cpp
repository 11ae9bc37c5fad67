#include "competitions/three-vs-three/PK3v3QuickJoinTeamPage.h"

#include "competitions/three-vs-three/PK3v3Common.h"
#include "competitions/three-vs-three/PK3v3Page.h"
#include "competitions/WarKit.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Packets.h"

namespace competitions {

namespace {

namespace pb = PK3v3_pb;

constexpr int kQuickAdd = 761, kQuickAddRet = 762;
constexpr int kApply = 763, kApplyRet = 764;
constexpr const char* kTimer = "PK3V3_QUICK_ADD";
constexpr int kCoolTime = 30;
constexpr int kQualityD = 4;

std::string n(const char* base, int i) { return base + std::to_string(i); }

}  // namespace

PK3v3QuickJoinTeamPage::PK3v3QuickJoinTeamPage(fl::FeatureLayer& layer) : layer_(layer) {
  fl::pages::defineCreationHook(layer_, kName, std::string("OnCreate__") + kName,
                                guard_.wrap([this](const std::string& e, host::PageContainer& pc) { onFunction(e, pc); }));
}

void PK3v3QuickJoinTeamPage::onFunction(const std::string& event, host::PageContainer& c) {
  if (event == "luaLoad") {
    c.loadCcbiFile(kLayout);
    fl::pages::setLabel(layer_, c, "mText1", fl::pages::str(layer_, "@QuickJoin"));
    fl::pages::setLabel(layer_, c, "mText2", fl::pages::str(layer_, "@QuickJoinInfo"));
    // The first row's bitmap-font twin of the team name stays hidden.
    if (host::Node* twin = c.getVarLabelBMFont("mTeamName1")) twin->setVisible(false);
    fl::pages::setEnabled(layer_, c, "mNext", true);
    return;
  }
  if (event == "luaEnter") {
    c.registerPacket(kQuickAddRet);
    c.registerPacket(kApplyRet);
    PK3v3Page* page = layer_.module<PK3v3Page>();
    teamInfos_ = page ? page->PK33Data.quickAddTeams : std::nullopt;
    return drawRows(c);
  }
  if (event == "luaExit") {
    c.removePacket(kQuickAddRet);
    c.removePacket(kApplyRet);
    return;
  }
  if (event == "luaReceivePacket") return onReceivePacket(c);
  if (event == "onClose") return fl::pages::popPage(layer_, kName);
  if (event == "mApply1" || event == "onApply2" || event == "onApply3") return onApply(event.back() - '0');
  if (event == "onNext") return onNextGroup();
  fl::pages::passOrLogEvent(layer_, kName, event);
}

void PK3v3QuickJoinTeamPage::drawRows(host::PageContainer& c) {
  fl::Common* common = layer_.module<fl::Common>();
  host::Host& h = layer_.host();
  for (int r = 1; r <= 3; ++r) {
    const pb::OPTeamInfo* t =
        teamInfos_ && r <= static_cast<int>(teamInfos_->size()) ? &(*teamInfos_)[static_cast<std::size_t>(r - 1)] : nullptr;
    fl::pages::setLabel(layer_, c, n("mIntegralNum", r), t ? std::to_string(t->score()) : "0");
    fl::pages::setTTFLabel(layer_, c, n("mTeamName", r), t ? t->name() : fl::pages::str(layer_, "@NoMatchTeamName"));
    if (r == 1)
      if (host::Label* text = c.getVarLabelTTF("mTeamName1")) text->setVisible(true);
    for (int s = 1; s <= 3; ++s) {
      const int slot = 3 * (r - 1) + s;
      const pb::OPTeamMember* m = t && s <= t->teammembers_size() ? &t->teammembers(s - 1) : nullptr;
      const host::TableItem* row = m ? h.tableManagers().find("DiscipleTableManager", m->iconid()) : nullptr;
      fl::pages::setSprite(layer_, c, n("mPic", slot), row ? row->iconpic() : std::string(kEmptySlotIcon));
      if (common)
        if (host::Node* face = c.getVarNode(n("mFace", slot)))
          common->setQualityColor(face, host::Value(row ? row->quality() : kQualityD));
      fl::pages::setTTFLabel(layer_, c, n("mMemName", slot), row ? m->name() : "");
    }
    fl::pages::setEnabled(layer_, c, n("mApply", r), t != nullptr);
  }
}

void PK3v3QuickJoinTeamPage::onApply(int row) {
  if (!teamInfos_ || row < 1 || row > static_cast<int>(teamInfos_->size()))
    return layer_.host().messageBox().Msg_Box_Lan(fl::competitions::kPK3v3TeamNotExistKey);
  const int id = (*teamInfos_)[static_cast<std::size_t>(row - 1)].id();
  fl::Global_OnSendPacket<pb::OPAddFindedTeam>(layer_, nullptr, kApply, true, [&](pb::OPAddFindedTeam& m) { m.set_teamid(id); });
}

void PK3v3QuickJoinTeamPage::onNextGroup() {
  host::TimeCalculator& timers = layer_.host().timers();
  const int left = timers.hasKey(kTimer) ? std::max(0, fl::toIntegerClamped<int>(timers.getTimeLeft(kTimer), 0)) : 0;
  if (left > 0)
    return layer_.host().messageBox().Msg_Box(fl::pages::langString(layer_, "@QuickAddCoolTime", {host::Value(left)}));
  if (EnteredPages* entered = layer_.module<EnteredPages>()) entered->sentBy(kQuickAddRet, kName);
  PK3v3Page* page = layer_.module<PK3v3Page>();
  const int version = page ? page->PK33Data.version : 0;
  fl::Global_OnSendPacket<pb::OPQuickAddTeam>(layer_, nullptr, kQuickAdd, true, [&](pb::OPQuickAddTeam& m) { m.set_version(version); });
}

void PK3v3QuickJoinTeamPage::onReceivePacket(host::PageContainer& c) {
  const int op = c.getRecPacketOpcode();
  if (op == kApplyRet) {
    fl::Global_OnReceivePacketRet<pb::OPAddFindedTeamRet>(layer_, c, [&](const auto&, const pb::OPAddFindedTeamRet& m) {
      if (fl::competitions::showPK3v3Failure(layer_, m)) return;
      layer_.host().messageBox().Msg_Box_Lan("@ApplyInfoSendSuccess");
      fl::pages::popPage(layer_, kName);
    });
    return;
  }
  if (op != kQuickAddRet) return;
  EnteredPages* entered = layer_.module<EnteredPages>();
  const bool asked = entered && entered->isOwner(kQuickAddRet, kName);
  fl::Global_OnReceivePacketRet<pb::OPQuickAddTeamRet>(layer_, c, [&](const auto&, const pb::OPQuickAddTeamRet& m) {
    if (fl::competitions::answerStatus(m) != 0) {
      if (asked) fl::competitions::showPK3v3Failure(layer_, m);
      fl::pages::setEnabled(layer_, c, "mNext", false);
    } else {
      fl::pages::setEnabled(layer_, c, "mNext", true);
      teamInfos_ = std::vector<pb::OPTeamInfo>(m.teaminfos().begin(), m.teaminfos().end());
      layer_.host().timers().createTimeCalcultor(kTimer, kCoolTime);
    }
    drawRows(c);
  });
}

}  // namespace competitions
