#include "competitions/three-vs-three/PK3v3TeamMessagePage.h"

#include <algorithm>

#include "competitions/three-vs-three/PK3v3Common.h"
#include "competitions/three-vs-three/PK3v3Page.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Packets.h"

namespace competitions {

namespace {

namespace pb = PK3v3_pb;

constexpr int kMessages = 769, kMessagesRet = 770;
constexpr int kPromote = 771, kPromoteRet = 772;
constexpr int kExpel = 773, kExpelRet = 774;
constexpr int kAgree = 775, kAgreeRet = 776;
constexpr int kDecline = 777, kDeclineRet = 778;
constexpr int kDeclineAll = 789, kDeclineAllRet = 790;
constexpr int kRecruit = 791, kRecruitRet = 792;
constexpr int kAnswers[] = {kMessagesRet, kPromoteRet, kExpelRet, kAgreeRet, kDeclineRet, kDeclineAllRet, kRecruitRet};

const char* const kBanners[3] = {"u_PK3v3butten7.png", "u_PK3v3butten5.png", "u_PK3v3butten6.png"};
constexpr const char* kCaptainBanner = "u_PK3v3butten4.png";

std::string n(const char* base, int i) { return base + std::to_string(i); }

}  // namespace

PK3v3TeamMessagePage::PK3v3TeamMessagePage(fl::FeatureLayer& layer) : layer_(layer) {
  fl::pages::defineCreationHook(layer_, kName, std::string("OnCreate__") + kName,
                                guard_.wrap([this](const std::string& e, host::PageContainer& pc) { onFunction(e, pc); }));
}

PK3v3Page* PK3v3TeamMessagePage::main() { return layer_.module<PK3v3Page>(); }

void PK3v3TeamMessagePage::removeDeclined(std::vector<pb::OPTeamMessage>& messages, std::int32_t msgId) {
  auto it = std::find_if(messages.begin(), messages.end(), [&](const pb::OPTeamMessage& m) { return m.id() == msgId; });
  if (it != messages.end()) messages.erase(it);
}

void PK3v3TeamMessagePage::onFunction(const std::string& event, host::PageContainer& c) {
  if (event == "luaLoad") {
    c.loadCcbiFile(kLayout);
    fl::pages::setTTFLabel(layer_, c, "mText1", fl::pages::str(layer_, "@TeamInfoTex"));
    return;
  }
  if (event == "luaEnter") return onEnter(c);
  if (event == "luaExit") {
    for (int o : kAnswers) c.removePacket(o);
    list_.destroy();
    return;
  }
  if (event == "luaReceivePacket") return onReceivePacket(c);
  if (event == "onClose") return fl::pages::popPage(layer_, kName);
  if (event == "onOneKey") {
    const int version = main() ? main()->PK33Data.version : 0;
    fl::Global_OnSendPacket<pb::OPDeclineAllRequest>(layer_, nullptr, kDeclineAll, true,
                                                     [&](pb::OPDeclineAllRequest& m) { m.set_version(version); });
    return;
  }
  if (event == "onRecMem") {
    if (!main() || !main()->PK33Data.isCaptain) return layer_.host().messageBox().Msg_Box_Lan("@OnlyForCaptain");
    const int version = main()->PK33Data.version;
    fl::Global_OnSendPacket<pb::OPRecruit>(layer_, nullptr, kRecruit, true, [&](pb::OPRecruit& m) { m.set_version(version); });
    return;
  }
  const int last = event.empty() ? -1 : event.back() - '0';
  if (event.size() == 12 && event.rfind("onPromotion", 0) == 0 && last >= 1 && last <= 3) return onMember(kPromote, last);
  if (event.size() == 10 && event.rfind("onShotOff", 0) == 0 && last >= 1 && last <= 3) return onMember(kExpel, last);
  fl::pages::passOrLogEvent(layer_, kName, event);
}

void PK3v3TeamMessagePage::onEnter(host::PageContainer& c) {
  list_.make(layer_.host(), c, "mSV", 3, 6);
  for (int o : kAnswers) c.registerPacket(o);
  refreshPage(c);
  if (main() && main()->PK33Data.isCaptain) requestMessages();
}

void PK3v3TeamMessagePage::requestMessages() {
  const int version = main() ? main()->PK33Data.version : 0;
  fl::Global_OnSendPacket<pb::OPGetTeamMessage>(layer_, nullptr, kMessages, true,
                                                [&](pb::OPGetTeamMessage& m) { m.set_version(version); });
}

void PK3v3TeamMessagePage::refreshPage(host::PageContainer& c) {
  PK3v3Page* page = main();
  if (!page) return;
  const PK33Record& d = page->PK33Data;
  for (int i = 1; i <= 3; ++i) {
    const pb::OPTeamMember* m = d.teamInfo && i <= d.teamInfo->teammembers_size() ? &d.teamInfo->teammembers(i - 1) : nullptr;
    fl::pages::setSprite(layer_, c, n("mBanner", i), m && m->iscaptain() ? kCaptainBanner : kBanners[i - 1]);
    fl::pages::setTTFLabel(layer_, c, n("mName", i), m ? m->name() : fl::pages::str(layer_, "@CSBattleRank_999"));
    const bool manage = d.isCaptain && m && !m->iscaptain();
    for (const char* control : {"mPromotion", "mPromotionTex", "mShotOff", "mShotOffTex"}) fl::pages::setVisible(c, n(control, i), manage);
  }
  for (const char* control : {"mSV", "mOneKey", "mOneKeyTex", "mRecMem", "mRecMemTex"}) fl::pages::setVisible(c, control, d.isCaptain);
}

void PK3v3TeamMessagePage::rebuildList() {
  list_.clear();
  // Row 1 on top: rows go in from the last.
  std::vector<int> ids;
  for (int i = static_cast<int>(teamMessages_.size()); i >= 1; --i) ids.push_back(i);
  list_.build(layer_.host(), ids, kRow, guard_.wrap([this](const std::string& e, host::PageContainer& cell) { onRow(e, cell); }));
}

void PK3v3TeamMessagePage::onRow(const std::string& event, host::PageContainer& cell) {
  const host::CCReViSvItemData* data = cell.getItemDate();
  if (!data || data->mID < 1 || data->mID > static_cast<int>(teamMessages_.size())) return;
  const pb::OPTeamMessage& m = teamMessages_[static_cast<std::size_t>(data->mID - 1)];
  if (event == "luaRefreshItemView") {
    fl::pages::setTTFLabel(layer_, cell, "mText", m.date() + " " + m.senadername() + " " + fl::pages::str(layer_, "@TeamMessageType" + std::to_string(m.type())));
    const bool pending = m.type() == 0 && m.replystatus() == 0;
    for (const char* control : {"mYes", "mPass", "mYesTex", "mPassTex"}) fl::pages::setVisible(cell, control, pending);
    return;
  }
  const std::int32_t id = m.id();
  if (event == "onYes") {
    fl::Global_OnSendPacket<pb::OPAgreeRequest>(layer_, nullptr, kAgree, true, [&](pb::OPAgreeRequest& r) { r.set_msgid(id); });
  } else if (event == "onPass") {
    declining_ = id;
    fl::Global_OnSendPacket<pb::OPDeclineRequest>(layer_, nullptr, kDecline, true, [&](pb::OPDeclineRequest& r) { r.set_msgid(id); });
  }
}

void PK3v3TeamMessagePage::onMember(int opcode, int position) {
  PK3v3Page* page = main();
  const auto& team = page ? page->PK33Data.teamInfo : std::nullopt;
  if (!team || position > team->teammembers_size()) return layer_.host().messageBox().Msg_Box_Lan("@NoTeamMember");
  const std::int32_t id = team->teammembers(position - 1).playerid();
  if (opcode == kPromote)
    fl::Global_OnSendPacket<pb::OPUpgradeToCaptain>(layer_, nullptr, kPromote, true, [&](pb::OPUpgradeToCaptain& m) { m.set_newleaderid(id); });
  else
    fl::Global_OnSendPacket<pb::OPFuckOutTeam>(layer_, nullptr, kExpel, true, [&](pb::OPFuckOutTeam& m) { m.set_memberid(id); });
}

void PK3v3TeamMessagePage::onReceivePacket(host::PageContainer& c) {
  PK3v3Page* page = main();
  if (!page) return;
  PK33Record& d = page->PK33Data;
  using fl::competitions::showPK3v3Failure;
  switch (c.getRecPacketOpcode()) {
    case kMessagesRet:
      fl::Global_OnReceivePacketRet<pb::OPGetTeamMessageRet>(layer_, c, [&](const auto&, const pb::OPGetTeamMessageRet& m) {
        if (!showPK3v3Failure(layer_, m)) {
          if (m.has_teaminfo()) d.teamInfo = m.teaminfo();
          teamMessages_.assign(m.teammessages().begin(), m.teammessages().end());
        }
        rebuildList();
      });
      return;
    case kAgreeRet:
      fl::Global_OnReceivePacketRet<pb::OPAgreeRequestRet>(layer_, c, [&](const auto&, const pb::OPAgreeRequestRet& m) {
        if (!showPK3v3Failure(layer_, m)) {
          if (m.has_teaminfo()) d.teamInfo = m.teaminfo();
          teamMessages_.assign(m.teammessages().begin(), m.teammessages().end());
        }
        refreshPage(c);
        rebuildList();
      });
      return;
    case kDeclineRet:
      fl::Global_OnReceivePacketRet<pb::OPDeclineRequestRet>(layer_, c, [&](const auto&, const pb::OPDeclineRequestRet& m) {
        if (!showPK3v3Failure(layer_, m) && declining_) removeDeclined(teamMessages_, *declining_);
        declining_.reset();
        rebuildList();
      });
      return;
    case kDeclineAllRet:
      fl::Global_OnReceivePacketRet<pb::OPDeclineAllRequestRet>(layer_, c, [&](const auto&, const pb::OPDeclineAllRequestRet& m) {
        if (!showPK3v3Failure(layer_, m)) requestMessages();
        rebuildList();
      });
      return;
    case kPromoteRet:
      fl::Global_OnReceivePacketRet<pb::OPUpgradeToCaptainRet>(layer_, c, [&](const auto&, const pb::OPUpgradeToCaptainRet& m) {
        if (showPK3v3Failure(layer_, m)) return;
        if (m.has_teaminfo()) {
          d.teamInfo = m.teaminfo();
          d.isCaptain = false;
        }
        fl::pages::popPage(layer_, kName);
      });
      return;
    case kExpelRet:
      fl::Global_OnReceivePacketRet<pb::OPFuckOutTeamRet>(layer_, c, [&](const auto&, const pb::OPFuckOutTeamRet& m) {
        if (!showPK3v3Failure(layer_, m) && m.has_teaminfo()) d.teamInfo = m.teaminfo();
        refreshPage(c);
      });
      return;
    case kRecruitRet:
      fl::Global_OnReceivePacketRet<pb::OPRecruitRet>(layer_, c, [&](const auto&, const pb::OPRecruitRet& m) {
        if (!showPK3v3Failure(layer_, m)) layer_.host().messageBox().Msg_Box_Lan("@RecruitMsgSended");
      });
      return;
    default:
      return;
  }
}

}  // namespace competitions
