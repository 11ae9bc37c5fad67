/*
 * Shows up to three team members and, for the captain, a list of team messages to accept or
 * decline, with controls to recruit, hand over the captaincy or remove a member. Presses send
 * requests, and declareAnswers decides what their answers change. The team and the captain flag
 * live in the main page's record, PK33Data; the page itself holds teamMessages_ for the list and
 * drawnMembers_ for whom each row shows. refreshPage draws the members and rebuildList the
 * messages. Without the main page the answer handlers do nothing.
 */
#include "competitions/three-vs-three/PK3v3TeamMessagePage.h"

#include <algorithm>

#include "OP_pb.pb.h"
#include "competitions/three-vs-three/PK3v3Common.h"
#include "competitions/three-vs-three/PK3v3Page.h"
#include "framework/pages/PageKit.h"

namespace competitions {

namespace {

namespace pb = PK3v3_pb;

constexpr const char* kList = "mSV";
// Indexed by row minus 1; the captain's row takes kCaptainBanner instead, whichever row that is.
const char* const kBanners[3] = {"u_PK3v3butten7.png", "u_PK3v3butten5.png", "u_PK3v3butten6.png"};
constexpr const char* kCaptainBanner = "u_PK3v3butten4.png";

}  // namespace

PK3v3TeamMessagePage::PK3v3TeamMessagePage(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  declareAnswers();
  presses_.close("onClose", [this] { fl::pages::postPopPage(layer_, kName); })
      .on("onOneKey",
          [this] {
            // Version 0 is sent when the main page is not there.
            const int version = main() ? main()->PK33Data.version : 0;
            fl::pages::ask<pb::OPDeclineAllRequest>(layer_, answers_, OP_pb::OPCODE_3V3_APPLY_DECLINE_ALL_RET_S,
                                                    OP_pb::OPCODE_3V3_APPLY_DECLINE_ALL_C, true,
                                                    [&](pb::OPDeclineAllRequest& m) { m.set_version(version); });
          })
      .on("onRecMem",
          [this] {
            // refreshPage already hides this button from other members, but the record can change
            // after the drawing, so the flag is read again at the press. The test also covers a
            // missing main page, which the next line dereferences.
            if (!main() || !main()->PK33Data.isCaptain) return layer_.host().messageBox().Msg_Box_Lan("@OnlyForCaptain");
            const int version = main()->PK33Data.version;
            fl::pages::ask<pb::OPRecruit>(layer_, answers_, OP_pb::OPCODE_3V3_RECRUIT_RET_S, OP_pb::OPCODE_3V3_RECRUIT_C,
                                          true, [&](pb::OPRecruit& m) { m.set_version(version); });
          })
      .numbered("onPromotion", 1, 3, [this](int n) { onMember(OP_pb::OPCODE_3V3_TEAM_UPGRADE_CAPTAIN_C, n); })
      .numbered("onShotOff", 1, 3, [this](int n) { onMember(OP_pb::OPCODE_3V3_TEAM_FUCKOUT_C, n); })
      .row(kList, "onYes",
           [this](host::PageContainer& cell) {
             // A cell that no longer matches a message gives null, and the press is dropped
             // without a request.
             const pb::OPTeamMessage* m = fl::pages::shownIn(cell, teamMessages_);
             if (!m) return;
             // The request is keyed and filled by message id and not by row, because rows shift
             // when entries are removed or the list is replaced.
             const std::int32_t id = m->id();
             fl::pages::askFor<pb::OPAgreeRequest>(layer_, answers_, fl::pages::rowKey(id),
                                                   OP_pb::OPCODE_3V3_APPLY_AGREE_RET_S, OP_pb::OPCODE_3V3_APPLY_AGREE_C, true,
                                                   [&](pb::OPAgreeRequest& r) { r.set_msgid(id); });
           })
      .row(kList, "onPass", [this](host::PageContainer& cell) {
        const pb::OPTeamMessage* m = fl::pages::shownIn(cell, teamMessages_);
        if (!m) return;
        const std::int32_t id = m->id();
        // The answer removes the entry its own request named.
        fl::pages::askFor<pb::OPDeclineRequest>(layer_, answers_, fl::pages::rowKey(id),
                                                OP_pb::OPCODE_3V3_APPLY_DECLINE_RET_S, OP_pb::OPCODE_3V3_APPLY_DECLINE_C, true,
                                                [&](pb::OPDeclineRequest& r) { r.set_msgid(id); });
      });
  fl::pages::defineCreationHook(
      layer_, answers_, std::string("OnCreate__") + kName,
      guard_.wrap(presses_.routed(lifeCycle())));
}

// Looked up on each call and may be null, so callers test the result before using it.
PK3v3Page* PK3v3TeamMessagePage::main() { return layer_.module<PK3v3Page>(); }

// Removes the first message with this id and keeps the order of the rest: from 4, 7, 9 with msgId
// 7 it leaves 4, 9. An id that is not in the list changes nothing, which covers a list replaced
// since the request.
void PK3v3TeamMessagePage::removeDeclined(std::vector<pb::OPTeamMessage>& messages, std::int32_t msgId) {
  auto it = std::find_if(messages.begin(), messages.end(), [&](const pb::OPTeamMessage& m) { return m.id() == msgId; });
  if (it != messages.end()) messages.erase(it);
}

fl::LifeCycle PK3v3TeamMessagePage::lifeCycle() {
  return fl::LifeCycle()
      .load([this](host::PageContainer& c) {
        c.loadCcbiFile(kLayout);
        fl::pages::setTTFLabel(layer_, c, "mText1", fl::pages::str(layer_, "@TeamInfoTex"));
      })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this] { list_.destroy(); });
}

// The list is made first, so it exists when an answer rebuilds it. The members are drawn at once
// from the record, while messages are requested only for the captain, as the list is hidden from
// everyone else.
void PK3v3TeamMessagePage::onEnter(host::PageContainer& c) {
  list_.make(layer_.host(), c, kList, 3, 6);
  refreshPage(c);
  if (main() && main()->PK33Data.isCaptain) requestMessages();
}

// Used on enter and again after a successful decline of all requests, when the page needs the
// server's current list.
void PK3v3TeamMessagePage::requestMessages() {
  const int version = main() ? main()->PK33Data.version : 0;
  fl::pages::ask<pb::OPGetTeamMessage>(layer_, answers_, OP_pb::OPCODE_3V3_TEAM_MESSAGE_RET_S, OP_pb::OPCODE_3V3_TEAM_MESSAGE_C,
                                       true, [&](pb::OPGetTeamMessage& m) { m.set_version(version); });
}

// Draws the member rows and the captain's controls from the main page's record, and leaves the
// page as it is when there is no main page. It does not touch the message rows.
void PK3v3TeamMessagePage::refreshPage(host::PageContainer& c) {
  PK3v3Page* page = main();
  if (!page) return;
  const PK33Record& d = page->PK33Data;
  for (int i = 1; i <= 3; ++i) {
    // Null for an empty place: a team of two leaves row 3 with its plain banner and the
    // placeholder name, and without a team all three rows are empty.
    const pb::OPTeamMember* m = d.teamInfo && i <= d.teamInfo->teammembers_size() ? &d.teamInfo->teammembers(i - 1) : nullptr;
    fl::pages::setSprite(layer_, c, fl::pages::numbered("mBanner", i), m && m->iscaptain() ? kCaptainBanner : kBanners[i - 1]);
    fl::pages::setTTFLabel(layer_, c, fl::pages::numbered("mName", i), m ? m->name() : fl::pages::str(layer_, "@CSBattleRank_999"));
    // Remembers the player behind the row, because the member order in the record may change
    // before a press. An empty row stores nullopt, which onMember refuses.
    drawnMembers_[static_cast<std::size_t>(i - 1)] = m ? std::optional<std::int32_t>(m->playerid()) : std::nullopt;
    // Only the captain sees the member controls, and not on the captain's own row, so nobody is
    // offered to promote or remove themselves.
    const bool manage = d.isCaptain && m && !m->iscaptain();
    for (const char* control : {"mPromotion", "mPromotionTex", "mShotOff", "mShotOffTex"}) fl::pages::setVisible(layer_, c, fl::pages::numbered(control, i), manage);
  }
  for (const char* control : {"mSV", "mOneKey", "mOneKeyTex", "mRecMem", "mRecMemTex"}) fl::pages::setVisible(layer_, c, control, d.isCaptain);
}

// Has to follow a change to teamMessages_, since the rows look their entry up in it when they
// refresh. Ids count from 1, so four messages give 1 to 4.
void PK3v3TeamMessagePage::rebuildList() {
  list_.clear();
  std::vector<int> ids;
  for (int i = 1; i <= static_cast<int>(teamMessages_.size()); ++i) ids.push_back(i);
  list_.buildTopFirst(layer_.host(), ids, kRow,
                      guard_.wrap(presses_.rows(kList, [this](const std::string& e, host::PageContainer& cell) {
                        if (e != "luaRefreshItemView") return;
                        const pb::OPTeamMessage* m = fl::pages::shownIn(cell, teamMessages_);
                        if (!m) return;
                        // The wording is chosen by the message type: type 2 reads the text under
                        // @TeamMessageType2.
                        fl::pages::setTTFLabel(layer_, cell, "mText",
                                               m->date() + " " + m->senadername() + " " +
                                                   fl::pages::str(layer_, "@TeamMessageType" + std::to_string(m->type())));
                        // Only a message of type 0 without a reply yet can be accepted or
                        // declined; the rest show their text alone.
                        const bool pending = m->type() == 0 && m->replystatus() == 0;
                        for (const char* control : {"mYes", "mPass", "mYesTex", "mPassTex"})
                          fl::pages::setVisible(layer_, cell, control, pending);
                      })));
}

// Serves both member controls, with position from 1 to 3. The upgrade opcode sends the promotion,
// and any other opcode is taken as a removal.
void PK3v3TeamMessagePage::onMember(int opcode, int position) {
  PK3v3Page* page = main();
  // The conditional yields a temporary optional holding a copy of the team, and the const
  // reference keeps it alive to the end of the method.
  const auto& team = page ? page->PK33Data.teamInfo : std::nullopt;
  // The row acts on the member it shows, and only while the team still holds them.
  const std::optional<std::int32_t> drawn = drawnMembers_[static_cast<std::size_t>(position - 1)];
  // False without a team, for an empty row, and for a player who has left the team since the row
  // was drawn.
  const bool inTeam = team && drawn &&
                      std::any_of(team->teammembers().begin(), team->teammembers().end(),
                                  [&](const pb::OPTeamMember& m) { return m.playerid() == *drawn; });
  if (!inTeam) return layer_.host().messageBox().Msg_Box_Lan("@NoTeamMember");
  const std::int32_t id = *drawn;
  if (opcode == OP_pb::OPCODE_3V3_TEAM_UPGRADE_CAPTAIN_C)
    fl::pages::ask<pb::OPUpgradeToCaptain>(layer_, answers_, OP_pb::OPCODE_3V3_TEAM_UPGRADE_CAPTAIN_RET_S,
                                           OP_pb::OPCODE_3V3_TEAM_UPGRADE_CAPTAIN_C, true,
                                           [&](pb::OPUpgradeToCaptain& m) { m.set_newleaderid(id); });
  else
    fl::pages::ask<pb::OPFuckOutTeam>(layer_, answers_, OP_pb::OPCODE_3V3_TEAM_FUCKOUT_RET_S,
                                      OP_pb::OPCODE_3V3_TEAM_FUCKOUT_C, true,
                                      [&](pb::OPFuckOutTeam& m) { m.set_memberid(id); });
}

// --- answers

void PK3v3TeamMessagePage::declareAnswers() {
  using fl::competitions::showPK3v3Failure;
  // Every answer writes the mode's record, which the main page owns.
  const auto record = [this]() -> PK33Record* {
    // The handlers are declared in the constructor but run much later, so the record is looked up
    // when an answer comes and not held as a pointer.
    PK3v3Page* page = main();
    return page ? &page->PK33Data : nullptr;
  };
  // The team is the mode's record: each answer's team reaches it whenever
  // the answer comes, the page open or not.
  const auto keepTeam = [this, record](const auto& m) {
    PK33Record* d = record();
    // A failed answer, or one without a team, leaves the last known team in place.
    if (d && fl::competitions::answerStatus(m) == 0 && m.has_teaminfo()) d->teamInfo = m.teaminfo();
  };
  answers_
      .on<pb::OPGetTeamMessageRet>(OP_pb::OPCODE_3V3_TEAM_MESSAGE_RET_S,
                                   [this, record](host::PageContainer& c, const pb::OPGetTeamMessageRet& m) {
                                     if (!record()) return;
                                     // After a failure the former messages stay, and the rebuild
                                     // below draws them again. The refresh in this branch reads
                                     // the team from the record and not from the answer, so it
                                     // depends on keepTeam having stored it.
                                     if (!showPK3v3Failure(layer_, m)) {
                                       // A new team record is drawn at once, so the rows show who they act on.
                                       if (m.has_teaminfo()) refreshPage(c);
                                       teamMessages_.assign(m.teammessages().begin(), m.teammessages().end());
                                     }
                                     rebuildList();
                                   })
      .records([keepTeam](const pb::OPGetTeamMessageRet& m) { keepTeam(m); });
  answers_
      .on<pb::OPAgreeRequestRet>(OP_pb::OPCODE_3V3_APPLY_AGREE_RET_S,
                                 [this, record](host::PageContainer& c, const pb::OPAgreeRequestRet& m) {
                                   if (!record()) return;
                                   // The answer brings the whole message list, so the accepted
                                   // entry is not removed by hand.
                                   if (!showPK3v3Failure(layer_, m))
                                     teamMessages_.assign(m.teammessages().begin(), m.teammessages().end());
                                   // Accepting may bring a new team, so the member rows are
                                   // redrawn as well as the messages.
                                   refreshPage(c);
                                   rebuildList();
                                 })
      .records([keepTeam](const pb::OPAgreeRequestRet& m) { keepTeam(m); });
  answers_.on<pb::OPDeclineRequestRet>(
      OP_pb::OPCODE_3V3_APPLY_DECLINE_RET_S,
      [this, record](host::PageContainer&, const pb::OPDeclineRequestRet& m, const pb::OPDeclineRequest* asked) {
        if (!record()) return;
        // An answer no decline of this page waits for removes nothing.
        if (!showPK3v3Failure(layer_, m) && asked) removeDeclined(teamMessages_, asked->msgid());
        rebuildList();
      });
  answers_.on<pb::OPDeclineAllRequestRet>(OP_pb::OPCODE_3V3_APPLY_DECLINE_ALL_RET_S,
                                          [this, record](const pb::OPDeclineAllRequestRet& m) {
                                            if (!record()) return;
                                            // Nothing is removed locally: the list is requested
                                            // again, and the rows keep showing the old entries
                                            // until that answer arrives.
                                            if (!showPK3v3Failure(layer_, m)) requestMessages();
                                            rebuildList();
                                          });
  answers_
      .on<pb::OPUpgradeToCaptainRet>(OP_pb::OPCODE_3V3_TEAM_UPGRADE_CAPTAIN_RET_S,
                                     [this, record](const pb::OPUpgradeToCaptainRet& m) {
                                       // A success closes the popup, so no redraw is needed; a
                                       // failure leaves it open and unchanged.
                                       if (!record() || showPK3v3Failure(layer_, m)) return;
                                       fl::pages::postPopPage(layer_, kName);
                                     })
      .records([record](const pb::OPUpgradeToCaptainRet& m) {
        PK33Record* d = record();
        // keepTeam is not used here because the team and the captain flag have to change together,
        // under the same conditions.
        if (!d || fl::competitions::answerStatus(m) != 0 || !m.has_teaminfo()) return;
        d->teamInfo = m.teaminfo();
        // The player has just given the captaincy away; the next refreshPage hides the captain's
        // controls because of this.
        d->isCaptain = false;
      });
  answers_
      .on<pb::OPFuckOutTeamRet>(OP_pb::OPCODE_3V3_TEAM_FUCKOUT_RET_S,
                                [this, record](host::PageContainer& c, const pb::OPFuckOutTeamRet& m) {
                                  if (!record()) return;
                                  // The result does not matter here, as the rows are redrawn from
                                  // the record either way.
                                  showPK3v3Failure(layer_, m);
                                  refreshPage(c);
                                })
      .records([keepTeam](const pb::OPFuckOutTeamRet& m) { keepTeam(m); });
  answers_.on<pb::OPRecruitRet>(OP_pb::OPCODE_3V3_RECRUIT_RET_S, [this, record](const pb::OPRecruitRet& m) {
    if (!record()) return;
    // Recruiting changes neither the team nor the messages, so there is nothing to redraw.
    if (!showPK3v3Failure(layer_, m)) layer_.host().messageBox().Msg_Box_Lan("@RecruitMsgSended");
  });
}

}  // namespace competitions
