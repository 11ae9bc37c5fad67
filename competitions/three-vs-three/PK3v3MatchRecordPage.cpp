/*
 * Shows the player's past matches as a list of rows and lets each row ask for a duel's replay or a
 * member's line-up. Entering the page sends the record request; its answer fills fightInfos_, and
 * refreshPage builds the rows from that. Rows, duels and positions are counted from 1, and record,
 * memberAt and entry turn them into list indexes with a range check. A tap arrives with its cell,
 * from which rowOf finds the record. Leaving drops an awaited replay and clears rootContainer_,
 * but fightInfos_ stays until the next answer replaces it.
 */
#include "competitions/three-vs-three/PK3v3MatchRecordPage.h"

#include "OP_pb.pb.h"
#include "competitions/three-vs-three/PK3v3Common.h"
#include "competitions/three-vs-three/PK3v3Page.h"
#include "framework/common/Common.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/RowList.h"

namespace competitions {

namespace {

namespace pb = PK3v3_pb;

constexpr const char* kList = "mSV";

// Only a value above zero gets a sign of its own: 5 gives "+5", 0 gives "0" and -3 gives "-3".
std::string signedText(int v) { return v > 0 ? "+" + std::to_string(v) : std::to_string(v); }

// Place 1 is the first member. The pointer leads into the list itself, so it holds only as long as
// that list is not changed.
const pb::OPTeamMember* memberAt(const google::protobuf::RepeatedPtrField<pb::OPTeamMember>& list, int place) {
  return place >= 1 && place <= list.size() ? &list.Get(place - 1) : nullptr;
}

// A list entry at a 1-based place; nullopt past its end.
std::optional<std::int32_t> entry(const google::protobuf::RepeatedField<std::int32_t>& list, int place) {
  if (place < 1 || place > list.size()) return std::nullopt;
  return list.Get(place - 1);
}

}  // namespace

PK3v3MatchRecordPage::PK3v3MatchRecordPage(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  using fl::competitions::showPK3v3Failure;
  answers_.on<pb::OPBattleRecordRet>(OP_pb::OPCODE_3V3_BATTLE_RECORD_RET_S,
                                     [this](host::PageContainer& c, const pb::OPBattleRecordRet& m) {
                                       // A refusal leaves no value, which refreshPage shows as
                                       // "@NoMatchRecord". A success with no fights leaves an
                                       // empty vector instead, which gives the "@MatchRecord"
                                       // title above no rows.
                                       if (showPK3v3Failure(layer_, m))
                                         fightInfos_.reset();
                                       else
                                         fightInfos_ = std::vector<pb::OPBattleFightInfo>(m.fightinfos().begin(),
                                                                                          m.fightinfos().end());
                                       refreshPage(c);
                                     });
  // The main page beneath asks for line-ups too: each page shows its own failures.
  answers_.on<pb::OPBattleInfoRet>(
      OP_pb::OPCODE_3V3_BATTLE_INFO_RET_S,
      [this](host::PageContainer&, const pb::OPBattleInfoRet& m, const pb::OPBattleInfo* asked) {
        if (asked) showPK3v3Failure(layer_, m);
      });
  replay_.declare(answers_);
  // Makes one handler per replay button. The duel is fixed here, but the row is looked up at the
  // tap, because a recycled cell may show another record by then.
  const auto playback = [this](int duel) {
    return [this, duel](host::PageContainer& cell) {
      if (std::optional<int> row = rowOf(cell)) getPlayback(*row, duel);
    };
  };
  presses_.close("onClose", [this] { fl::pages::postPopPage(layer_, kName); })
      .numberedRow(kList, "onFace", 1, 6,
                   [this](host::PageContainer& cell, int position) {
                     if (std::optional<int> row = rowOf(cell)) showTeamInfo(*row, position);
                   })
      // The layout's three replay buttons call back under names of their own.
      .row(kList, "onmPlayback1", playback(1))
      .row(kList, "mPlayback2", playback(2))
      .row(kList, "mPlayback3", playback(3));
  fl::pages::defineCreationHook(
      layer_, answers_, std::string("OnCreate__") + kName,
      guard_.wrap(presses_.routed(lifeCycle())));
}

// With winners 7, 21, 12 and own members 7, 12, 9 the result is 2: the first and third winners are
// found among the members, 21 is not.
int PK3v3MatchRecordPage::wins(const pb::OPBattleFightInfo& record) {
  int won = 0;
  for (std::int32_t winner : record.winnerids())
    for (const pb::OPTeamMember& m : record.myteammembers())
      if (m.playerid() == winner) {
        ++won;
        // One match settles a winner id, so the result cannot exceed the number of winners listed.
        break;
      }
  return won;
}

fl::LifeCycle PK3v3MatchRecordPage::lifeCycle() {
  return fl::LifeCycle()
      .load([this](host::PageContainer& c) {
        c.loadCcbiFile(kLayout);
        // The layout also has nodes for awards and rankings by name; this page shows the record
        // node and hides the other two.
        fl::pages::setVisible(layer_, c, "mNodeRecord", true);
        fl::pages::setVisible(layer_, c, "mNodeAword", false);
        fl::pages::setVisible(layer_, c, "mNodeTop", false);
        fl::pages::setLabel(layer_, c, "mText1", fl::pages::str(layer_, "@MatchRecord"));
      })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); });
}

void PK3v3MatchRecordPage::onEnter(host::PageContainer& c) {
  // Kept for getPlayback, because a tap in a row hands over the cell and not the page.
  rootContainer_ = &c;
  list_.make(layer_.host(), c, kList, 15, 6);
  if (EnteredPages* entered = layer_.module<EnteredPages>()) entered->enter(kName);
  PK3v3Page* page = layer_.module<PK3v3Page>();
  // Without the main page's module the request still goes out, with version 0.
  const int version = page ? page->PK33Data.version : 0;
  fl::pages::ask<pb::OPBattleRecord>(layer_, answers_, OP_pb::OPCODE_3V3_BATTLE_RECORD_RET_S, OP_pb::OPCODE_3V3_BATTLE_RECORD_C,
                                     true, [&](pb::OPBattleRecord& m) { m.set_version(version); });
  fl::competitions::readNameLook(layer_, name_, "Pk3v3_MatchRecord_Name_FontSize", "Pk3v3_MatchRecord_Name_Length");
}

void PK3v3MatchRecordPage::onExit(host::PageContainer&) {
  // A replay still awaited would otherwise play over whatever page comes next.
  replay_.drop();
  list_.destroy();
  if (EnteredPages* entered = layer_.module<EnteredPages>()) entered->exit(kName);
  // From here on getPlayback returns early, as it needs the page's container.
  rootContainer_ = nullptr;
}

void PK3v3MatchRecordPage::refreshPage(host::PageContainer& c) {
  // No value means that no answer has come yet or that the last one was a refusal.
  if (!fightInfos_) {
    list_.clear();
    fl::pages::setLabel(layer_, c, "mRecord", fl::pages::str(layer_, "@NoMatchRecord"));
    return;
  }
  list_.clear();
  std::vector<int> ids;
  // The ids start at 1, so id 1 is the vector's index 0, which is how record() reads a row.
  for (int i = 1; i <= static_cast<int>(fightInfos_->size()); ++i) ids.push_back(i);
  list_.buildTopFirst(layer_.host(), ids, kRow,
                      guard_.wrap(presses_.rows(kList, [this](const std::string& e, host::PageContainer& cell) {
                        if (e != "luaRefreshItemView") return;
                        // The dereference relies on rowOf giving only rows within the held
                        // records, for which record() is not null.
                        if (std::optional<int> row = rowOf(cell)) drawRow(cell, *record(*row));
                      })));
  fl::pages::setLabel(layer_, c, "mRecord", fl::pages::str(layer_, "@MatchRecord"));
}

// The pointer leads into fightInfos_, and the next record answer replaces that vector: use it
// within the call and do not keep it.
const pb::OPBattleFightInfo* PK3v3MatchRecordPage::record(int row) const {
  if (!fightInfos_ || row < 1 || row > static_cast<int>(fightInfos_->size())) return nullptr;
  return &(*fightInfos_)[static_cast<std::size_t>(row - 1)];
}

std::optional<int> PK3v3MatchRecordPage::rowOf(const host::PageContainer& cell) const {
  return fl::pages::shownRow(cell, fightInfos_ ? static_cast<int>(fightInfos_->size()) : 0);
}

void PK3v3MatchRecordPage::drawRow(host::PageContainer& cell, const pb::OPBattleFightInfo& r) {
  const int won = wins(r);
  // The second number is what remains of the three duels: two won gives 2 and 1.
  fl::pages::setLabel(layer_, cell, "mDetails",
          fl::pages::langString(layer_, "@MatchRecordDescrib",
                                {host::Value(won), host::Value(3 - won), host::Value(signedText(r.myteamscoreadd()))}));
  fl::pages::setTTFLabel(layer_, cell, "mTeamName1", r.myteamname());
  fl::pages::setTTFLabel(layer_, cell, "mTeamName1b", r.myteamname());
  fl::pages::setTTFLabel(layer_, cell, "mTeamName2", r.opponentteamname());
  fl::pages::setTTFLabel(layer_, cell, "mTeamName2b", r.opponentteamname());
  // Controls 1 to 3 belong to the player's team and 4 to 6 to the opponents, so i and i + 3 are
  // the two sides of duel i.
  for (int i = 1; i <= 3; ++i) {
    drawMember(cell, r, i);
    drawMember(cell, r, i + 3);
    // A list shorter than three has no replay at the missing duels.
    fl::pages::setEnabled(layer_, cell, fl::pages::numbered("mPlayback", i), entry(r.vsidentifys(), i).value_or(-1) != -1);
  }
}

void PK3v3MatchRecordPage::drawMember(host::PageContainer& cell, const pb::OPBattleFightInfo& r, int p) {
  const bool own = p <= 3;
  // Position 5 is not an own one, so it becomes duel 2 and reads the second opponent.
  const int duel = own ? p : p - 3;
  const pb::OPTeamMember* m = memberAt(own ? r.myteammembers() : r.opponentteammembers(), duel);
  // A recycled cell may have shown an empty position before: both are set.
  fl::pages::setVisible(layer_, cell, fl::pages::numbered("mTeamNode", p), m != nullptr);
  fl::pages::setVisible(layer_, cell, fl::pages::numbered("mNoTeam", p), m == nullptr);
  if (!m) {
    // An empty position is cleared as fully as a filled one is drawn; otherwise the portrait,
    // result marks or score of the record the cell showed before would remain.
    drawCrew(layer_, cell, fl::pages::numbered("mPic", p), fl::pages::numbered("mFace", p), 0);
    fl::pages::setLabel(layer_, cell, fl::pages::numbered("mNoTeam", p), fl::pages::str(layer_, "@NoMember"));
    fl::pages::setVisible(layer_, cell, fl::pages::numbered("mWin", p), false);
    fl::pages::setVisible(layer_, cell, fl::pages::numbered("mLose", p), false);
    if (own) fl::pages::setLabel(layer_, cell, fl::pages::numbered("mIntegralNum", p), "");
    return;
  }
  fl::pages::setLabel(layer_, cell, fl::pages::numbered("mContributionNum", p), std::to_string(m->score()));
  fl::pages::setLabel(layer_, cell, fl::pages::numbered("mWorthNum", p), std::to_string(m->value()));
  fl::competitions::drawName(layer_, cell, fl::pages::numbered("mName", p), m->name(), name_);
  drawCrew(layer_, cell, fl::pages::numbered("mPic", p), fl::pages::numbered("mFace", p), m->iconid());
  if (own) {
    // Personal score changes are read for the own side only. A list that ends before this duel
    // leaves the label blank, not "0".
    const std::optional<std::int32_t> add = entry(r.personalscoreadd(), duel);
    fl::pages::setLabel(layer_, cell, fl::pages::numbered("mIntegralNum", p), add ? signedText(*add) : "");
  }
  const std::optional<std::int32_t> winner = entry(r.winnerids(), duel);
  // A duel without a winner entry counts as not won, so the lose mark is shown for both sides.
  const bool won = winner && *winner == m->playerid();
  fl::pages::setVisible(layer_, cell, fl::pages::numbered("mWin", p), won);
  fl::pages::setVisible(layer_, cell, fl::pages::numbered("mLose", p), !won);
}

void PK3v3MatchRecordPage::getPlayback(int row, int duel) {
  const pb::OPBattleFightInfo* r = record(row);
  if (!r || !rootContainer_) return;
  const std::optional<std::int32_t> id = entry(r->vsidentifys(), duel);
  // A missing or negative id ends here whatever state the button is in, so neither the fight type
  // nor the hold is touched.
  if (!id || *id < 0) return;
  // Set before the request, so that the type is already in place when the battle arrives.
  layer_.host().fightPage().setFightType(host::FightPage::FT_Playback);
  replay_.request(answers_, rootContainer_, *id);
}

void PK3v3MatchRecordPage::showTeamInfo(int row, int position) {
  const pb::OPBattleFightInfo* r = record(row);
  if (!r) return;
  const pb::OPTeamMember* m =
      position <= 3 ? memberAt(r->myteammembers(), position) : memberAt(r->opponentteammembers(), position - 3);
  // A tap on an empty position does nothing, and the blackboard stays as it was.
  if (!m) return;
  if (fl::Common* common = layer_.module<fl::Common>())
    common->setBlackBoardVariable(host::Value("ViewTeamPageKey"), host::Value("ViewTeamPage"));
  // Taken out first because m points into the held records; the request then needs only the
  // number.
  const std::int32_t id = m->playerid();
  fl::pages::ask<pb::OPBattleInfo>(layer_, answers_, OP_pb::OPCODE_3V3_BATTLE_INFO_RET_S, OP_pb::OPCODE_3V3_BATTLE_INFO_C, true,
                                   [&](pb::OPBattleInfo& m2) { m2.set_playerid(id); });
}

}  // namespace competitions
