#include "competitions/three-vs-three/PK3v3SearchTeamPage.h"

#include "competitions/three-vs-three/PK3v3Common.h"
#include "competitions/WarKit.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Packets.h"

namespace competitions {

namespace {

namespace pb = PK3v3_pb;

constexpr int kApply = 763, kApplyRet = 764;
constexpr int kSearch = 767, kSearchRet = 768;

}  // namespace

PK3v3SearchTeamPage::PK3v3SearchTeamPage(fl::FeatureLayer& layer) : layer_(layer) {
  fl::pages::defineCreationHook(layer_, kName, std::string("OnCreate__") + kName,
                                guard_.wrap([this](const std::string& e, host::PageContainer& pc) { onFunction(e, pc); }));
}

void PK3v3SearchTeamPage::onFunction(const std::string& event, host::PageContainer& c) {
  if (event == "luaLoad") return onLoad(c);
  if (event == "luaEnter") {
    layer_.host().social().registerLibOS(c);
    c.registerPacket(kSearchRet);
    c.registerPacket(kApplyRet);
    nameBox_.clear();
    return redraw(c);
  }
  if (event == "luaExit") {
    layer_.host().social().removeLibOS(c);
    c.removePacket(kSearchRet);
    c.removePacket(kApplyRet);
    teamInfo_.reset();
    nameBox_.cancel();
    return;
  }
  if (event == "luaReceivePacket") return onReceivePacket(c);
  if (event == "onClose") return fl::pages::popPage(layer_, kName);
  if (event == "onInput") {
    fl::pages::setVisible(c, "mInformation", false);
    return nameBox_.open(layer_, c);
  }
  if (event == "luaInputboxEnter") return nameBox_.take(layer_, c);
  if (event == "onConfirm") return onConfirm();
  if (event == "onApplyJoin") return onApply();
  if (event == "luaInputboxCancel") return nameBox_.cancel();
  fl::pages::passOrLogEvent(layer_, kName, event);
}

void PK3v3SearchTeamPage::onLoad(host::PageContainer& c) {
  c.loadCcbiFile(kLayout);
  fl::pages::setVisible(c, "mNode1", false);
  fl::pages::setVisible(c, "mNode2", false);
  fl::pages::setVisible(c, "mNode3", true);
  fl::pages::setVisible(c, "mInformation", false);
  fl::pages::setLabel(layer_, c, "mInformation", fl::pages::str(layer_, "@NoMatchTeam"));
  fl::pages::setLabel(layer_, c, "mText1", fl::pages::str(layer_, "@SearchTeam"));
  fl::pages::setLabel(layer_, c, "mText2", fl::pages::str(layer_, "@SearchTeamName"));
  fl::pages::setLabel(layer_, c, "mTeamIntegral", fl::pages::str(layer_, "@TeamScoreOrigin") + ":");
  fl::pages::setLabel(layer_, c, "mTeamName", fl::pages::str(layer_, "@PKTeamName") + ":");
  fl::pages::setTTFLabel(layer_, c, "mInputName", "");
}

void PK3v3SearchTeamPage::onConfirm() {
  const std::string& name = nameBox_.name();
  if (fl::trim(name).empty()) return layer_.host().messageBox().Msg_Box_Lan("@InputTeamName");
  // The name goes as typed: the server judges its blanks.
  fl::Global_OnSendPacket<pb::OPSearchTeam>(layer_, nullptr, kSearch, true,
                                            [&](pb::OPSearchTeam& m) { m.set_teamname(name); });
}

void PK3v3SearchTeamPage::onApply() {
  if (!teamInfo_) return layer_.host().messageBox().Msg_Box_Lan("@InputTeamName");
  const int id = teamInfo_->id();
  fl::Global_OnSendPacket<pb::OPAddFindedTeam>(layer_, nullptr, kApply, true, [&](pb::OPAddFindedTeam& m) { m.set_teamid(id); });
}

void PK3v3SearchTeamPage::onReceivePacket(host::PageContainer& c) {
  const int op = c.getRecPacketOpcode();
  if (op == kSearchRet) {
    fl::Global_OnReceivePacketRet<pb::OPSearchTeamRet>(layer_, c, [&](const auto&, const pb::OPSearchTeamRet& m) {
      if (fl::competitions::showPK3v3Failure(layer_, m)) {
        teamInfo_.reset();
        return redraw(c);
      }
      if (!m.has_teaminfo()) return layer_.host().messageBox().Msg_Box_Lan(fl::competitions::kPK3v3NoTeamRecordKey);
      teamInfo_ = m.teaminfo();
      redraw(c);
    });
    return;
  }
  if (op != kApplyRet) return;
  fl::Global_OnReceivePacketRet<pb::OPAddFindedTeamRet>(layer_, c, [&](const auto&, const pb::OPAddFindedTeamRet& m) {
    if (fl::competitions::showPK3v3Failure(layer_, m)) return;
    layer_.host().messageBox().Msg_Box_Lan("@ApplyInfoSendSuccess");
    fl::pages::popPage(layer_, kName);
  });
}

void PK3v3SearchTeamPage::redraw(host::PageContainer& c) {
  fl::pages::setVisible(c, "mNode1", teamInfo_.has_value());
  fl::pages::setVisible(c, "mNode3", !teamInfo_.has_value());
  if (teamInfo_) {
    fl::pages::setTTFLabel(layer_, c, "mTeamNameNum", teamInfo_->name());
    fl::pages::setLabel(layer_, c, "mTeamIDNum", std::to_string(teamInfo_->id()));
    fl::pages::setLabel(layer_, c, "mTeamIntegralNum", std::to_string(teamInfo_->score()));
  } else {
    fl::pages::setVisible(c, "mInformation", !fl::trim(nameBox_.name()).empty());
  }
  fl::pages::setEnabled(layer_, c, "mApplyJoin", teamInfo_.has_value());
}

}  // namespace competitions
