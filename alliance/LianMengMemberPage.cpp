/*
 * Shows and changes one shared list, the model's LeaguaMemberInfoList, which enterSteps sorts in
 * place and the rows read from its end. A tap on a row sets the selection that transfer and
 * dismissal act on. Each change runs from its button through confirmThenSend to a server request.
 * Where an answer changes the model, a records handler does that, while a page handler reports the
 * outcome and then either rebuilds the rows or goes to the main page. The row numbers are only
 * good while rows_ equals the length of the model's list.
 */
#include "alliance/LianMengMemberPage.h"

#include <algorithm>
#include <tuple>

#include "LeagueStruct_ext_pb.pb.h"
#include "OP_League_pb.pb.h"
#include "alliance/AllianceList.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"

namespace alliance {

namespace op = OP_League_pb;

namespace {
constexpr const char* kList = "mLMMemTable";
}  // namespace

// std::tie looks at a later field only when the earlier ones are equal: grade 3 level 10 sorts
// before grade 3 level 12, and both sort before grade 4 level 1. Shown from the end of the list,
// the grade 4 entry comes first.
void sortMembers(std::vector<MemberEntry>& members) {
  std::stable_sort(members.begin(), members.end(), [](const MemberEntry& a, const MemberEntry& b) {
    return std::tie(a.playerGrade, a.playerLevel, a.playerContribution, a.playerID) <
           std::tie(b.playerGrade, b.playerLevel, b.playerContribution, b.playerID);
  });
}

// Keeps the order of the answer; the sorting is left to enterSteps. An empty answer list gives an
// empty vector, which then replaces the held members.
std::vector<MemberEntry> membersOf(const google::protobuf::RepeatedPtrField<LeagueStruct_pb::LeaguaMemberInfo>& list) {
  std::vector<MemberEntry> out;
  for (const auto& r : list)
    out.push_back(MemberEntry{r.playerid(), r.playername(), r.playerlevel(), r.playergrade(), r.playercontribution(),
                              r.playerkillcount()});
  return out;
}

LianMengMemberPage::LianMengMemberPage(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  layer_.require(LianMeng::kName);
  // Each answer is registered by its confirmed change just before it is sent.
  // What the changes' answers give of the members and grades is kept
  // whether or not the page still stands.
  answers_
      .onceAsked<LeagueStruct_pb::OPTransferLeaguaOwnerRet>(
          op::OPCODE_TRANSFER_LEAGUAOWNERRET_S, [this](host::PageContainer& c, const auto& a) { onTransferred(c, a); })
      .records([this](const LeagueStruct_pb::OPTransferLeaguaOwnerRet& a) {
        LianMeng* m = model();
        if (!m) return;
        m->LeaguaMemberInfoList = membersOf(a._memberinfolist());
        // The grade is taken only when the answer carries one. An absent field would read as its
        // default and overwrite the grade that decides which buttons the viewer gets.
        if (a.has_playergrade()) m->LeaguaBaseInfo.playerGrade = a.playergrade();
        // The cool time is reset only on success, while the member list above is replaced on every
        // status.
        if (a.status() == 1) m->LeaguaBaseInfo.transLeaderCoolTime = 0;
      })
      .onceAsked<LeagueStruct_pb::OPFireLeaguaMemberRet>(
          op::OPCODE_FIRE_LEAGUA_MEMBERRET_S, [this](host::PageContainer& c, const auto& a) { onFired(c, a); })
      .records([this](const LeagueStruct_pb::OPFireLeaguaMemberRet& a) {
        // The list comes whatever the status.
        if (LianMeng* m = model()) m->LeaguaMemberInfoList = membersOf(a._memberinfolist());
      })
      .onceAsked<LeagueStruct_ext_pb::OPDisbandLeaguaRet>(op::OPCODE_DISBAND_LEAGUARET_S,
                                                          [this](const auto& a) { onDisband(a); })
      .records([this](const LeagueStruct_ext_pb::OPDisbandLeaguaRet& a) {
        // Only a successful disbanding resets the alliance data; on a refusal the alliance still
        // stands and its data is kept.
        if (LianMeng* m = model(); m && a.status() == 1) m->initLianMengServerData();
      })
      .onceAsked<LeagueStruct_ext_pb::OPQuitLeaguaRet>(op::OPCODE_QUIT_LEAGUARET_S,
                                                       [this](const auto& a) { onQuit(a); })
      .onceAsked<LeagueStruct_pb::OPUpgradeLeaguaMemberRet>(
          op::OPCODE_UPGRADE_LEAGUA_MEMBERRET_S, [this](host::PageContainer& c, const auto& a) { onPromoted(c, a); })
      .records([this](const LeagueStruct_pb::OPUpgradeLeaguaMemberRet& a) {
        LianMeng* m = model();
        if (!m) return;
        if (a.has_playergrade()) m->LeaguaBaseInfo.playerGrade = a.playergrade();
        // Unlike the answers to a transfer or a dismissal, this one replaces the list only on
        // status 1; otherwise the held members stay.
        if (a.status() == 1) m->LeaguaMemberInfoList = membersOf(a._memberinfolist());
      });
  // The way back and the weekly rank ask the model and the main page's
  // receivers; the table keeps what a tap has on its way.
  readsAllianceInfo(answers_);
  readsMemberList(answers_);
  presses_.on("onTransfer", [this] { onTransfer(); })
      .on("onKickedout", [this] { onKickedout(); })
      .on("onFound", [this] { onFound(); })
      .on("onPromote", [this] { onPromote(); })
      .close("onBack",
             [this] {
               if (LianMeng* m = model()) m->LianMeng_gotoMainPage(&answers_);
             })
      .on("onmMenWeekRank", [this] { onWeekRank(); })
      .row(kList, "onLMMem", [this](host::PageContainer& cell) {
        // A cell that no longer matches a member of the held list gives null, and the tap does
        // nothing.
        if (const MemberEntry* e = rowMember(cell)) onSelect(cell, *e);
      });
  fl::pages::defineQuietCreationHook(
      layer_, answers_,
      guard_.wrap(presses_.routed(lifeCycle())));
}

LianMeng* LianMengMemberPage::model() {
  return fl::pages::need<LianMeng>(layer_, kName);
}

// Gives 0 without the model. That equals neither 3 nor 4, so the paths kept for the leader stay
// shut.
int LianMengMemberPage::viewerGrade() {
  const LianMeng* m = model();
  return m ? m->LeaguaBaseInfo.playerGrade : 0;
}

// --- events

fl::LifeCycle LianMengMemberPage::lifeCycle() {
  return fl::LifeCycle()
      .load([this](host::PageContainer& c) {
        c.loadCcbiFile(kLayout);
        list_.make(layer_, c, kList, 6, 6);
      })
      .enter([this](host::PageContainer& c) {
        // Set before the rows are built and cleared on exit. A dialog answered after the exit
        // therefore passes null as the page, not a pointer to a page that has been left.
        page_ = &c;
        enterSteps(c);
      })
      .execute([this](host::PageContainer& c) { onExecute(c); })
      .exit([this] {
        list_.destroy();
        rows_ = 0;
        // The selection holds its cell weakly, so clearing it after the list is destroyed touches
        // the toggle only if something else still keeps the cell alive.
        clearSelection();
        page_ = nullptr;
      });
}

// Runs on entry and again after the answer to a promotion, a dismissal or a transfer, so it must
// set everything that depends on the grade or the member count in both directions.
void LianMengMemberPage::enterSteps(host::PageContainer& c) {
  LianMeng* m = model();
  if (!m) return;
  fl::pages::setLabel(layer_, c, "mLMMemRank", fl::pages::langString(layer_, "@ContributionRank"));

  // The selection goes first, while its cell can still be in the list and have its toggle switched
  // off.
  clearSelection();
  list_.clear();
  // Sorting moves the entries inside the model's own vector, so it has to come before the rows are
  // built. A MemberEntry pointer taken earlier may point at another member afterwards.
  sortMembers(m->LeaguaMemberInfoList);
  rows_ = static_cast<int>(m->LeaguaMemberInfoList.size());
  list_.buildNumbered(layer_.host(), rows_, kCell,
                      guard_.wrap(presses_.rows(kList, [this](const std::string& ev, host::PageContainer& cell) {
                        onCell(ev, cell);
                      })));

  const int grade = m->LeaguaBaseInfo.playerGrade;
  const bool leader = grade == 4;
  if (leader) {
    fl::pages::setVisible(layer_, c, "mLMMemExit", false);
    fl::pages::setVisible(layer_, c, "mFound", false);
    // The same button disbands when the leader is the only member and dismisses otherwise;
    // onKickedout makes the same choice from the length of the list.
    fl::pages::setLabel(layer_, c, "mLMDisband",
                        fl::pages::langString(layer_, rows_ == 1 ? "@DisbandLeagua" : "@LMKickedout"));
  } else {
    fl::pages::setVisible(layer_, c, "mLMMemExit", true);
    fl::pages::setLabel(layer_, c, "mLMMemExit", fl::pages::langString(layer_, "@QuitLeagua"));
    fl::pages::setVisible(layer_, c, "mFound", true);
  }
  fl::pages::setVisible(layer_, c, "mTransferNode", leader);
  fl::pages::setVisible(layer_, c, "mKickdoutNode", leader);
  // A member promoted to grade 3, or a leader who handed over, sees the
  // button of his new grade at once.
  fl::pages::setEnabled(layer_, c, "mPromote", grade != 3 && grade != 4);
}

void LianMengMemberPage::onExecute(host::PageContainer& c) {
  // The transfer button is shown to grade 4 only, so nobody else needs its countdown.
  if (viewerGrade() != 4) return;
  host::TimeCalculator& timers = layer_.host().timers();
  // Without the timer the caption is left as it is, and onTransfer refuses as well.
  if (!timers.hasKey(kTransferTimer)) return;
  const std::int64_t left = fl::toIntegerClamped<std::int64_t>(timers.getTimeLeft(kTransferTimer), 0);
  // With 90 seconds left the button shows the formatted time; at 0 it shows its normal caption
  // again.
  fl::pages::setLabel(layer_, c, "mLMTransfer",
                      left > 0 ? layer_.host().maths().formatSecondsToTime(left)
                               : fl::pages::langString(layer_, "@LMTransfer"));
}

// --- rows and selection

const MemberEntry* LianMengMemberPage::rowMember(const host::PageContainer& cell) {
  LianMeng* m = model();
  auto row = fl::pages::shownRow(cell, rows_);
  // An answer can replace the list while the old rows still stand. Comparing the lengths keeps the
  // index below in range.
  if (!m || !row || rows_ != static_cast<int>(m->LeaguaMemberInfoList.size())) return nullptr;
  // Row 1 is the top, the last entry.
  return &m->LeaguaMemberInfoList[static_cast<std::size_t>(rows_ - *row)];
}

void LianMengMemberPage::onCell(const std::string& event, host::PageContainer& cell) {
  if (event != "luaRefreshItemView") return;
  const MemberEntry* row = rowMember(cell);
  if (!row) return;
  const MemberEntry& e = *row;
  fl::pages::setTTFLabel(layer_, cell, "mname", e.playerName);
  fl::pages::setLabel(layer_, cell, "mmpLevel", std::to_string(e.playerLevel));
  drawGradeBanner(layer_, cell, "mLMMJobs", e.playerGrade);
  fl::pages::setLabel(layer_, cell, "mContribute", std::to_string(e.playerContribution));
  fl::pages::setLabel(layer_, cell, "mkills", std::to_string(e.playerKillCount));
  // The toggle is reset on every refresh because the cell may have shown a selected member before.
  // Only the leader can tap it, since only he can act on a selection.
  if (host::MenuItemImage* toggle = cell.getVarMenuItemImage("mLMMem")) {
    toggle->unselected();
    toggle->setEnabled(viewerGrade() == 4);
  }
  // The selected cell now shows another member: the selection goes.
  if (mCurSellectedContent && mCurSellectedContent->cell.lock().get() == &cell) mCurSellectedContent.reset();
}

void LianMengMemberPage::onSelect(host::PageContainer& cell, const MemberEntry& e) {
  host::MenuItemImage* toggle = cell.getVarMenuItemImage("mLMMem");
  if (viewerGrade() != 4) return;
  // This must be read before clearSelection empties the selection. It makes a second tap on the
  // same cell deselect it.
  const bool wasSelected = mCurSellectedContent && mCurSellectedContent->cell.lock().get() == &cell;
  clearSelection();
  if (wasSelected) return;
  // The handler gets a plain reference, but the selection needs a weak pointer, so the owning
  // pointer is looked up among the list's cells. A cell not found there leaves nothing selected.
  for (const auto& live : list_.cells())
    if (live.get() == &cell) mCurSellectedContent = Selection{live, e.playerID};
  if (mCurSellectedContent && toggle) toggle->selected();
}

// The cell may be gone already; then only the selection itself is dropped.
void LianMengMemberPage::clearSelection() {
  if (mCurSellectedContent)
    if (auto cell = mCurSellectedContent->cell.lock())
      if (host::MenuItemImage* toggle = cell->getVarMenuItemImage("mLMMem")) toggle->unselected();
  mCurSellectedContent.reset();
}

// Looks the member up by id, not by row, so a sorted or replaced list still gives the right one. A
// member who is no longer in the list gives null, and the callers treat that as no selection.
const MemberEntry* LianMengMemberPage::selectedMember() const {
  if (!mCurSellectedContent) return nullptr;
  const LianMeng* m = layer_.module<LianMeng>();
  if (!m) return nullptr;
  for (const auto& e : m->LeaguaMemberInfoList)
    if (e.playerID == mCurSellectedContent->playerID) return &e;
  return nullptr;
}

// --- the changes

void LianMengMemberPage::confirmThenSend(const std::string& text, const std::string& title, int answerOpcode,
                                         int opcode, std::shared_ptr<const google::protobuf::Message> request) {
  // The request moves into the closure and lives as long as the dialog holds the callback. page_
  // is read when the player answers, not when the dialog opens.
  auto onAnswer = guard_.wrap([this, answerOpcode, opcode, request = std::move(request)](bool yes) {
    if (!yes) return;
    // A dialog answered after the page left is owed all the same: its
    // answer's records come whichever page stands.
    fl::pages::ask(layer_, answers_, page_, answerOpcode, opcode, request, true);
  });
  host::Function callback = [onAnswer](const host::Args& a) -> host::Value {
    // The dialog's first argument is the player's choice; a truthy value means yes.
    onAnswer(fl::pages::arg(a, 0).truthy());
    return {};
  };
  host::Args args{host::Value(text), host::Value(callback)};
  // The title is an optional third argument, so an empty one is left out instead of passed as an
  // empty text.
  if (!title.empty()) args.push_back(host::Value(title));
  // Sending happens only in the callback, so without the dialog nothing reaches the server and
  // only the log line remains.
  if (!layer_.callHook("ShowDecisionPage", args)) layer_.log("LianMengMemberPage: ShowDecisionPage is not built");
}

void LianMengMemberPage::onTransfer() {
  host::MessageBoxPage& box = layer_.host().messageBox();
  host::TimeCalculator& timers = layer_.host().timers();
  // A transfer needs a timer that exists and has run down: no timer or 1 second left is refused, 0
  // goes on. This is tested before the selection, so during the wait the player hears of the cool
  // time first.
  if (!timers.hasKey(kTransferTimer) || timers.getTimeLeft(kTransferTimer) > 0) {
    box.Msg_Box_Lan("@LianMengMember_TransferInCD");
    return;
  }
  const MemberEntry* e = selectedMember();
  if (!e) {
    box.Msg_Box_Lan("@LianMengMember_SellectMember");
    return;
  }
  if (e->playerGrade == 4) {
    box.Msg_Box_Lan("@LianMengMember_TransferLeaderFaild");
    return;
  }
  auto request = std::make_shared<LeagueStruct_pb::OPTransferLeaguaOwner>();
  // The id is fixed here, before the dialog opens. Changing the selection while it is open does
  // not change whom the request names.
  request->set_playerid(e->playerID);
  confirmThenSend("@TransferOwnerText", "@TransferOwner", op::OPCODE_TRANSFER_LEAGUAOWNERRET_S,
                  op::OPCODE_TRANSFER_LEAGUAOWNER_C, std::move(request));
}

void LianMengMemberPage::onKickedout() {
  LianMeng* m = model();
  if (!m || m->LeaguaMemberInfoList.empty()) return;
  // A leader who is alone has nobody to dismiss, so the button disbands without asking for a
  // selection. An empty list, ruled out above, does nothing.
  if (m->LeaguaMemberInfoList.size() == 1) {
    confirmThenSend("@DisbandLeaguaText", "@DisbandLeagua", op::OPCODE_DISBAND_LEAGUARET_S,
                    op::OPCODE_DISBAND_LEAGUA_C, disbandRequest());
    return;
  }
  const MemberEntry* e = selectedMember();
  if (!e) {
    layer_.host().messageBox().Msg_Box_Lan("@LianMengMember_SellectMember");
    return;
  }
  // The leader's own row can be selected like any other, so it has to be refused here.
  if (e->playerGrade == 4) {
    layer_.host().messageBox().Msg_Box_Lan("@LianMengMember_FireLeaderFaild");
    return;
  }
  auto request = std::make_shared<LeagueStruct_pb::OPFireLeaguaMember>();
  request->set_playerid(e->playerID);
  confirmThenSend("@LianMengMember_Fire", "", op::OPCODE_FIRE_LEAGUA_MEMBERRET_S, op::OPCODE_FIRE_LEAGUA_MEMBER_C,
                  std::move(request));
}

void LianMengMemberPage::onFound() {
  // The grade is read at the tap: grade 4 asks to disband, every other grade asks to quit.
  // enterSteps hides this button from the leader.
  if (viewerGrade() == 4) {
    confirmThenSend("@LianMengMember_Disband", "", op::OPCODE_DISBAND_LEAGUARET_S, op::OPCODE_DISBAND_LEAGUA_C,
                    disbandRequest());
    return;
  }
  auto request = std::make_shared<LeagueStruct_ext_pb::OPQuitLeagua>();
  request->set_version(1);
  confirmThenSend("@LianMengMember_Quit", "", op::OPCODE_QUIT_LEAGUARET_S, op::OPCODE_QUIT_LEAGUA_C,
                  std::move(request));
}

void LianMengMemberPage::onPromote() {
  const int grade = viewerGrade();
  // The same two grades for which enterSteps disables the button.
  if (grade == 3 || grade == 4) {
    layer_.host().messageBox().Msg_Box_Lan("@PromoteEnough");
    return;
  }
  // The request names nobody: the viewer asks for himself.
  auto request = std::make_shared<LeagueStruct_pb::OPUpgradeLeaguaMember>();
  request->set_version(1);
  confirmThenSend("@LianMengMember_Promote", "", op::OPCODE_UPGRADE_LEAGUA_MEMBERRET_S,
                  op::OPCODE_UPGRADE_LEAGUA_MEMBER_C, std::move(request));
}

void LianMengMemberPage::onWeekRank() {
  if (LianMeng* m = model()) m->openWeekRank(false, answers_);
}

// Shared by onKickedout and onFound, so both ways to disband send the same request.
std::shared_ptr<const google::protobuf::Message> LianMengMemberPage::disbandRequest() {
  auto request = std::make_shared<LeagueStruct_ext_pb::OPDisbandLeagua>();
  request->set_version(1);
  return request;
}

// --- answers

void LianMengMemberPage::onDisband(const LeagueStruct_ext_pb::OPDisbandLeaguaRet& a) {
  LianMeng* m = model();
  if (!m) return;
  host::MessageBoxPage& box = layer_.host().messageBox();
  switch (a.status()) {
    case 1:
      m->LianMeng_gotoMainPage(&answers_);
      break;
    case 2:
      box.Msg_Box_Lan("@LianMengMember_DisbandFaild");
      break;
    case 3:
      box.Msg_Box_Lan("@LianMengMember_DisbandFaildDueToPower");
      break;
    case 4:
      box.Msg_Box_Lan("@LianMengMember_DisbandFaildDueToBattle");
      break;
    case 5:
      box.Msg_Box_Lan("@LianMengMember_DisbandFaildDueToAuction");
      break;
    case 6:
      box.Msg_Box_Lan("@LianMengMember_DisbandFaildDueToMulti");
      break;
    default:
      break;
  }
}

// This answer has no records handler, so quitting changes nothing in the model here; success only
// goes to the main page. Every other status gives the same message.
void LianMengMemberPage::onQuit(const LeagueStruct_ext_pb::OPQuitLeaguaRet& a) {
  LianMeng* m = model();
  if (!m) return;
  if (a.status() == 1)
    m->LianMeng_gotoMainPage(&answers_);
  else
    layer_.host().messageBox().Msg_Box_Lan("@LianMengMember_QuitFaild");
}

void LianMengMemberPage::onPromoted(host::PageContainer& c, const LeagueStruct_pb::OPUpgradeLeaguaMemberRet& a) {
  LianMeng* m = model();
  if (!m) return;
  host::MessageBoxPage& box = layer_.host().messageBox();
  if (a.status() == 1) {
    box.Msg_Box_Lan("@LianMengMember_UpgradeSuccess");
  } else {
    box.Msg_Box_Lan("@LianMengMember_UpgradeFaild");
  }
  // Rebuilt on failure too, because a refused promotion can still carry a new grade, and the
  // buttons depend on it.
  enterSteps(c);
}

void LianMengMemberPage::onFired(host::PageContainer& c, const LeagueStruct_pb::OPFireLeaguaMemberRet& a) {
  LianMeng* m = model();
  if (!m) return;
  host::MessageBoxPage& box = layer_.host().messageBox();
  switch (a.status()) {
    case 1:
      box.Msg_Box_Lan("@LianMengMember_FireSuccess");
      break;
    case 2:
      box.Msg_Box_Lan("@LianMengMember_FireFaild_DataError");
      break;
    case 3:
      box.Msg_Box_Lan("@LianMengMember_FireFaild_NoPower");
      break;
    default:
      break;
  }
  // The list was replaced whatever the status, so the rows are rebuilt even after a refusal;
  // otherwise rows_ could differ from the new length and rowMember would turn the cells away.
  enterSteps(c);
}

void LianMengMemberPage::onTransferred(host::PageContainer& c, const LeagueStruct_pb::OPTransferLeaguaOwnerRet& a) {
  LianMeng* m = model();
  if (!m) return;
  host::MessageBoxPage& box = layer_.host().messageBox();
  switch (a.status()) {
    case 1:
      box.Msg_Box_Lan("@LianMengMember_TransferSuccess");
      break;
    case 2:
      box.Msg_Box_Lan("@LianMengMember_TransferFaild_DataError");
      break;
    case 3:
      box.Msg_Box_Lan("@LianMengMember_TransferFaild_NoPower");
      break;
    default:
      break;
  }
  // After a successful transfer the viewer's grade may no longer be 4. The rebuild then hides the
  // transfer and dismissal buttons and shows the one for quitting.
  enterSteps(c);
}

}  // namespace alliance
