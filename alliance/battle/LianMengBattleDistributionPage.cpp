/*
 * Shows how members are spread over the strongholds and lets an officer send one to another
 * stronghold. An entry or a permitted refresh sends a request; its answer replaces the stored
 * distribution and members, and the redraw selects a stronghold, whose members become the rows. A
 * row's button opens the popup with the member, the distribution and the current stronghold. The
 * popup uses one slot mapping for both drawing and sending, so a slot's label and its target
 * agree.
 */
#include "alliance/battle/LianMengBattleDistributionPage.h"

#include "OP_League_pb.pb.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"

namespace alliance {

namespace {

constexpr const char* kDrawnMember = "drawnMemberId";
constexpr const char* kList = "mSV";
// The popup's stronghold buttons.
constexpr int kDispatchSlots = 9;

}  // namespace

// Maps a popup slot, counted from 1, to a position in list, leaving out the chosen stronghold.
// With indexes 2, 5, 7 and 5 chosen, slot 1 gives position 0, slot 2 gives position 2 and slot 3
// gives none. If chosen is not in the list nothing is left out, and slot 2 gives position 1.
std::optional<std::size_t> dispatchTarget(const std::vector<LeagueStruct_battle_pb::StrongHoldDistribution>& list,
                                          int chosen, int slot) {
  // Must come before the cast below: slot 0 would turn into -1 and wrap to a huge unsigned
  // position.
  if (slot < 1) return std::nullopt;
  std::optional<std::size_t> skipped;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].index() == chosen) {
      skipped = i;
      break;
    }
  std::size_t at = static_cast<std::size_t>(slot - 1);
  if (skipped && at >= *skipped) ++at;
  if (at >= list.size()) return std::nullopt;
  return at;
}

// --- the page

LianMengBattleDistributionPage::LianMengBattleDistributionPage(fl::FeatureLayer& layer) : BattlePage(layer, kName) {
  // The distribution as the server has it now: the page that stands draws
  // it, whichever of its visits asked (every entry asks).
  answers_
      .on<LeagueStruct_battle_pb::OPLianMengDistributionRet>(
          OP_League_pb::OPCODE_LIANMENG_DISTRIBUTIONRET_S,
          [this](host::PageContainer& c, const auto& answer) { onAnswer(c, answer); })
      .takenWhenever();
  // A setting that does not read as a number gives a cooldown of 0.
  coolDown_ = fl::toNumber(layer_.host().settings().getSetting("LMDistributionTime")).value_or(0);
  presses_
      .on("onFreeRefresh",
          [this](host::PageContainer& c) {
            LianMeng* m = layer_.module<LianMeng>();
            // The execute step leaves mFreeRefresh untouched for players who are not officers, so
            // their taps have to be turned down here.
            if (!m || !m->isOfficer()) {
              layer_.host().messageBox().Msg_Box_Lan("@LMCanNotRefresh");
              return;
            }
            // The button's state is only as fresh as the last execute step, so the time left is
            // checked again at the press.
            if (layer_.host().timers().getTimeLeft(kTimer) <= 0) request(c);
          })
      .on("mLMBattle",
          [this] {
            if (LianMeng* m = layer_.module<LianMeng>()) m->InBattleResultPage = true;
            fl::pages::changePageNow(layer_, "LianMengBattleResaultNewPage");
          })
      .numbered("mLMBFCMenu", 1, STRONGHOLDNUM, [this](host::PageContainer& c, int k) { select(c, k); })
      .row(kList, "onLMBFCPopUp", [this](host::PageContainer& cell) { onDispatch(cell); })
      // Buttons of the layout that do nothing here.
      .on("onConfirm", [] {})
      .row(kList, "onTDGCDraw", [] {});
  defineCreationHook(lifeCycle());
}

const std::vector<LeagueStruct_battle_pb::StrongHoldMemberSingle>& LianMengBattleDistributionPage::chosenMembers()
    const {
  return listed_;
}

fl::LifeCycle LianMengBattleDistributionPage::lifeCycle() {
  // The list lives on the layout's scroll view, which need not outlast the page.
  auto drop = [this] {
    // Runs at exit and again at unload, so each of these calls has to bear being repeated. The
    // enter step makes a new list when this has destroyed the old one.
    list_.destroy();
    listed_.clear();
    marked_.reset();
  };
  return fl::LifeCycle()
      .load([this](host::PageContainer& c) {
        c.loadCcbiFile(kLayout);
        if (!list_.make(layer_.host(), c, kList)) layer_.log(std::string(kName) + ": no mSV; the members are not listed");
      })
      .enter([this](host::PageContainer& c) {
        // A reloaded layout gets a list of its own; the old view is gone with it.
        if (!list_.exists() && !list_.make(layer_.host(), c, kList))
          layer_.log(std::string(kName) + ": no mSV; the members are not listed");
        // Entry asks whatever the cooldown timer says; only the refresh button waits for it.
        request(c);
      })
      .execute([this](host::PageContainer& c) {
        LianMeng* m = layer_.module<LianMeng>();
        if (m && m->isOfficer())
          fl::pages::setEnabled(layer_, c, "mFreeRefresh", layer_.host().timers().getTimeLeft(kTimer) <= 0);
      })
      .exit(drop)
      .unload(drop);
}

void LianMengBattleDistributionPage::request(host::PageContainer& c) {
  LeagueStruct_battle_pb::OPLianMengDistribution r;
  r.set_version(1);
  // A refresh while the last list is on its way sends nothing.
  if (!fl::pages::ask(layer_, answers_, c, OP_League_pb::OPCODE_LIANMENG_DISTRIBUTIONRET_S,
                      OP_League_pb::OPCODE_LIANMENG_DISTRIBUTION_C, r, true))
    return;
  // Reached only when ask reports success, so a request that was held back does not restart the
  // cooldown. A request made on entry starts it too.
  layer_.host().timers().createTimeCalcultor(kTimer, coolDown_);
}

void LianMengBattleDistributionPage::onAnswer(host::PageContainer& c,
                                              const LeagueStruct_battle_pb::OPLianMengDistributionRet& answer) {
  // Both containers are replaced whole, so a stronghold absent from this answer keeps no old
  // members. If an index occurs twice in strongholdmember, the later entry wins.
  strongHoldDistribution.assign(answer.strongholddistribution().begin(), answer.strongholddistribution().end());
  strongHoldMember.clear();
  for (const auto& hold : answer.strongholdmember()) strongHoldMember[hold.index()] = hold;
  redraw(c);
}

void LianMengBattleDistributionPage::redraw(host::PageContainer& c) {
  // select hides only the mark named by marked_, so every mark is hidden here and marked_ is
  // emptied to match.
  for (int k = 1; k <= STRONGHOLDNUM; ++k) visible(c, "mSelectedPic" + std::to_string(k), false);
  marked_.reset();
  bool selected = false;
  const std::string person = fl::pages::str(layer_, "@LMPerson");
  const std::string score = fl::pages::str(layer_, "@LMScore");
  for (std::size_t i = 0; i < strongHoldDistribution.size() && i < STRONGHOLDNUM; ++i) {
    const auto& e = strongHoldDistribution[i];
    // The first stronghold with own members is selected, whatever the player had picked before:
    // own counts of 0, 4 and 2 select the second entry.
    if (!selected && e.ownermembernum() != 0) {
      select(c, e.index());
      selected = true;
    }
    // Node names follow the entry's own index, not its position: an entry with index 5 fills
    // mOwnScoreSH5 even when it comes first in the list.
    const std::string k = std::to_string(e.index());
    label(c, "mOwnMemberNumSH" + k, std::to_string(e.ownermembernum()) + person);
    label(c, "mEnemyMemberNumSH" + k, std::to_string(e.enemymembernum()) + person);
    label(c, "mOwnScoreSH" + k, std::to_string(e.ownerscore()) + score);
    label(c, "mEnemyScoreSH" + k, std::to_string(e.enemyscore()) + score);
    visible(c, "mLMCover" + k, false);
  }
  // No stronghold with own members: the old rows would stand for members of
  // an earlier answer.
  if (!selected) {
    listed_.clear();
    list_.clear();
  }
}

// Serves both the numbered buttons and redraw. It moves the mark, records the number that is later
// handed to the popup, and rebuilds the rows from the stored answer without a new request.
void LianMengBattleDistributionPage::select(host::PageContainer& c, int number) {
  if (marked_) visible(c, "mSelectedPic" + std::to_string(*marked_), false);
  visible(c, "mSelectedPic" + std::to_string(number), true);
  marked_ = number;
  LianMengCurItem = number;
  fl::pages::setSprite(layer_, c, "mPlaceNames",
                       layer_.host().settings().getSetting("LMPlacePic" + std::to_string(number)));
  auto it = strongHoldMember.find(number);
  // listed_ has to be filled before the list is built, because cells look their member up in it. A
  // number with no stored members leaves it empty and the list without rows.
  listed_.clear();
  if (it != strongHoldMember.end())
    listed_.assign(it->second.strongholdmembersingle().begin(), it->second.strongholdmembersingle().end());
  list_.clear();
  std::vector<int> rows;
  // Row ids start at 1, so id 3 stands for listed_[2]; onCell takes the 1 off again.
  for (std::size_t i = 0; i < listed_.size(); ++i) rows.push_back(static_cast<int>(i) + 1);
  list_.build(layer_.host(), rows, kCell,
              guard_.wrap(presses_.rows(kList, [this](const std::string& event, host::PageContainer& cell) {
                onCell(event, cell);
              })));
}

void LianMengBattleDistributionPage::onCell(const std::string& event, host::PageContainer& cell) {
  if (event != "luaRefreshItemView") return;
  const host::CCReViSvItemData* row = cell.getItemDate();
  // The test against 1 is needed beside the upper bound: an id of 0 would pass that bound and then
  // index before the start of listed_.
  const bool has = row && row->mID >= 1 && static_cast<std::size_t>(row->mID) <= listed_.size();
  if (!has) {
    // A row past the list draws empty and does nothing when tapped.
    label(cell, "mPlayerName", "");
    // Emptying the field keeps onDispatch from acting on a member id left by an earlier draw of
    // the same cell.
    cell.setField(kDrawnMember, host::Value());
    return;
  }
  const auto& member = listed_[static_cast<std::size_t>(row->mID - 1)];
  label(cell, "mPlayerName", member.name());
  // Without a view the name still draws and mMem keeps the picture it had.
  if (auto v = layer_.host().crewViews().disciple(member.discipleid(), true))
    fl::pages::setSprite(layer_, cell, "mMem", v->iconPic);
  // The member's id is stored rather than the row number, because listed_ can be replaced between
  // the draw and the tap; onDispatch then looks for this id in the current list.
  cell.setField(kDrawnMember, host::Value(member.memberid()));
}

void LianMengBattleDistributionPage::onDispatch(host::PageContainer& cell) {
  LianMeng* m = model();
  if (!m) return;
  host::Host& h = layer_.host();
  if (!m->isOfficer()) {
    h.messageBox().Msg_Box_Lan("@LMCanNotDistri");
    return;
  }
  // A single stronghold leaves no target once the current one is taken out, so the popup is not
  // opened.
  if (strongHoldDistribution.size() == 1) {
    h.messageBox().Msg_Box_Lan("@NoPlaceToDistribute");
    return;
  }
  // The member the cell drew, if it is still listed.
  auto id = fl::toInteger<int>(cell.getField(kDrawnMember));
  if (!id) return;
  bool listed = false;
  for (const auto& member : listed_) listed = listed || member.memberid() == *id;
  if (!listed) return;
  LMDistributionMemberId = *id;
  fl::pages::openNow<LianMengBattleDistributionPopup>(layer_,
                                                      {LMDistributionMemberId, strongHoldDistribution, LianMengCurItem});
}

// --- the popup

LianMengBattleDistributionPopup::LianMengBattleDistributionPopup(fl::FeatureLayer& layer) : BattlePage(layer, kName) {
  layer_.require(LianMengBattleDistributionPage::kName);
  answers_.on<LeagueStruct_battle_pb::OPLianMengSendDispatchRet>(OP_League_pb::OPCODE_LIANMENG_SEND_DISPATCHRET_V,
                                                                 [this](const auto&) {
                                                                   layer_.host().messageBox().Msg_Box_Lan("@SendSuc");
                                                                   fl::pages::popPageNow(layer_, kName);
                                                                 });
  // onChooseKD sends slot 1, the same as the first of the numbered buttons.
  presses_.on("onChooseKD", [this] { send(1); })
      .numbered("onChooseStrongHold", 1, kDispatchSlots, [this](int k) { send(k); })
      .close("onClose", [this] { fl::pages::popPageNow(layer_, kName); })
      // Buttons of the layout that do nothing here.
      .on("onConfirm", [] {});
  defineCreationHook(lifeCycle());
}

void LianMengBattleDistributionPopup::onOpen(const Opening& opening, host::PageContainer* shown) {
  // Stored before drawing, since layOut reads opening_. When shown is null nothing is drawn here,
  // and the enter step draws from the stored value.
  opening_ = opening;
  if (shown) layOut(*shown);
}

fl::LifeCycle LianMengBattleDistributionPopup::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) { layOut(c); });
}

void LianMengBattleDistributionPopup::layOut(host::PageContainer& c) {
  LianMeng* m = model();
  if (!m) return;
  const std::size_t holds = m->LianmengBattleInfo.strongHold.size();
  // Turns off as many slots as the battle has strongholds, at most 9; the loop below turns on
  // those with a target. With 6 strongholds, slots 1 to 6 are reset.
  for (std::size_t j = 1; j <= holds && j <= kDispatchSlots; ++j) {
    visible(c, "mSHWE" + std::to_string(j), false);
    fl::pages::setEnabled(layer_, c, "mCSH" + std::to_string(j), false);
  }
  const std::string name = fl::pages::str(layer_, "@StrongHoldWithoutEnter");
  for (int k = 1; k <= kDispatchSlots; ++k) {
    auto at = dispatchTarget(opening_.holds, opening_.chosen, k);
    // Targets fill the slots without gaps, so the first slot without one ends the loop: with three
    // strongholds, one of them chosen, slots 1 and 2 are shown.
    if (!at) break;
    const std::string slot = std::to_string(k);
    label(c, "mSHWE" + slot, name + std::to_string(opening_.holds[*at].index()));
    visible(c, "mSHWE" + slot, true);
    fl::pages::setEnabled(layer_, c, "mCSH" + slot, true);
  }
}

void LianMengBattleDistributionPopup::send(int slot) {
  // Resolves the slot against the same opening_ that layOut drew from; a slot past the last target
  // sends nothing.
  auto at = dispatchTarget(opening_.holds, opening_.chosen, slot);
  if (!at) return;
  // The message carries the stronghold's index, not its position in holds: position 2 in a list of
  // 2, 5, 7 sends 7.
  const int target = opening_.holds[*at].index();
  const int member = opening_.memberId;
  // One dispatch on its way at a time: its answer closes the popup.
  fl::pages::ask<LeagueStruct_battle_pb::OPLianMengSendDispatch>(
      layer_, answers_, OP_League_pb::OPCODE_LIANMENG_SEND_DISPATCHRET_V, OP_League_pb::OPCODE_LIANMENG_SEND_DISPATCH_C,
      true, [&](auto& r) {
        r.set_version(1);
        r.set_strongholdid(target);
        r.set_memberid(member);
      });
}

}  // namespace alliance
