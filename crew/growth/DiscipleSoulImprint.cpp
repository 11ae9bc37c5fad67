/*
 * Runs the page where the player spends imprint tools on a crew member for that member's souls.
 * pageInfo keeps the chosen card, its quality and the tool count, while the number to imprint
 * lives in the mNum label: imprintNum writes it and onImprint reads it back. onChooseDisciple
 * leaves for the crew picker with a ticket, and the next onEnter uses that ticket to take over a
 * confirmed choice. A successful answer to either request ends in refreshPage, which recounts the
 * tools and sets the number back to 1. onExecute watches the timers that onInfo starts.
 */
#include "crew/growth/DiscipleSoulImprint.h"

#include <algorithm>

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "UserRewards_pb.pb.h"
#include "framework/common/OutsideNumbers.h"
#include "crew/growth/DiscipleSelect.h"
#include "framework/common/Common.h"
#include "framework/common/DropManager.h"
#include "framework/common/LuaCompat.h"
#include "framework/common/PageManager.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/Requests.h"
#include "framework/runtime/Packets.h"
#include "host/ServerDateManager.h"

namespace crew {

namespace pb = DiscipleSoulImprint_pb;

namespace {
constexpr const char* kDiscipleTable = "DiscipleTableManager";
constexpr const char* kToolTable = "ToolTableManager";

fl::CommonPage::Options pageOptions() {
  fl::CommonPage::Options o;
  o.ccbiFile = DiscipleSoulImprint::kLayout;
  return o;
}

// The count a label shows; 0 when it shows no whole number.
std::int64_t shownCount(host::PageContainer& c, const std::string& name) {
  host::Label* l = c.getVarLabelBMFont(name);
  return l ? fl::toInteger<std::int64_t>(l->getString()).value_or(0) : 0;
}
}  // namespace

DiscipleSoulImprint::DiscipleSoulImprint(fl::FeatureLayer& layer)
    : layer_(layer), page_(fl::CommonPage::create(layer, kName, pageOptions())) {
  // The picker has to be in the layer before the page runs, since onEnter and onChooseDisciple
  // look it up there.
  layer_.require(DiscipleSelect::kName);
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .execute([this](host::PageContainer& c) { onExecute(c); });
  page_->answers()
      .on<pb::OPDiscipleSoulImprintInfoRet>(OP_pb::OPCODE_DISCIPLESOUL_IMPRINTINFO_S,
                                            [this](host::PageContainer& c, const auto& m) { onInfo(c, m); })
      // The imprint on its way ends with the answer, whether or not it parses.
      .on<pb::OPImprintDiscipleSoulRet>(OP_pb::OPCODE_IMPRINT_DISCIPLESOUL_S,
                                        [this](host::PageContainer& c, const pb::OPImprintDiscipleSoulRet& m) {
                                          onImprinted(c, m);
                                        })
      // The answer's tool records make the count read on the page current,
      // whichever of this answer and the reward push comes first.
      .records([this](const pb::OPImprintDiscipleSoulRet& m) {
        // Status 0 means the server refused, so its tool records are not applied to the player's
        // counts.
        if (m.status() == 0) return;
        if (fl::DropManager* drops = layer_.module<fl::DropManager>())
          for (const auto& t : m.toolinfo()) drops->gotTool(t);
      })
      .on<UserRewards_pb::OPUserRewardRet>(OP_pb::OPCODE_GOT_REWARDS, [this](const auto& m) { onRewards(m); });
  page_->presses()
      .on("onHelp", [this] { fl::pages::showTableHelp(layer_, "SoulImprintHelp", "@Explaination"); })
      .on("onImprintBtn", [this](host::PageContainer& c) { onImprint(c); })
      .on("onPicBtn1", [this] { onChooseDisciple(); })
      .on("onPicBtn2",
          [this] {
            if (fl::Common* common = layer_.module<fl::Common>()) common->showResInfo(toolTYPE, ImprintToolItemID);
          })
      .on("onPicBtn3",
          [this] {
            // With no member chosen there is no soul to describe. The soul is looked up under the
            // same item id as its crew card.
            if (pageInfo.discipleId == 0) return;
            if (fl::Common* common = layer_.module<fl::Common>()) common->showResInfo(soulTYPE, pageInfo.discipleId);
          })
      // The count buttons, left to right: down ten, down one, up one, up ten.
      .numbered("onAddBtn", 1, 4, [this](host::PageContainer& c, int n) {
        // Buttons are numbered from 1 and the array from 0, so button 3 reads kSteps[2] and adds
        // 1.
        constexpr int kSteps[] = {-10, -1, 1, 10};
        imprintNum(c, kSteps[n - 1]);
      });
}

// Souls gained per tool used. Only qualities 5 and 1 give any, the same two the picker's filter
// lets through, and showDiscipleAndSoul must have set the quality first.
int DiscipleSoulImprint::toSoulNum() const {
  if (pageInfo.discipleQuality == 5) return discipleS;
  if (pageInfo.discipleQuality == 1) return discipleA;
  return 0;
}

std::int64_t DiscipleSoulImprint::getImprintToolCount() {
  const host::ToolInfo* tool = layer_.host().serverData().getUserToolInfoByItemId(ImprintToolItemID);
  // A player without a record of the tool owns none, so a missing record counts as 0.
  return tool ? tool->count() : 0;
}

// --- life cycle

void DiscipleSoulImprint::onEnter(host::PageContainer& c) {
  host::Host& h = layer_.host();
  // Read before anything is drawn, because showDiscipleAndSoul clamps the number to this count.
  pageInfo.userImprintCount = getImprintToolCount();
  fl::pages::setEnabled(layer_, c, "mImprintBtn", pageInfo.userImprintCount != 0);
  // The crew and soul parts start hidden and are shown again only once a member is known.
  for (const char* n : {"mPicBtnNode1", "mPicBtnNode3", "mScying", "mTextNode3"}) fl::pages::setVisible(layer_, c, n, false);

  DiscipleSelect* picker = layer_.module<DiscipleSelect>();
  host::ServerDateManager& data = h.serverData();
  const auto owned = [&](int itemId) { return itemId != 0 && data.getUserDiscipleInfoByItemID(itemId) != nullptr; };
  // A card the player no longer owns is dropped from both the picker and this page, so neither
  // goes on offering it.
  if (picker && !owned(picker->list.selected.value_or(0))) picker->list.selected = 0;
  if (!owned(pageInfo.discipleId)) pageInfo.discipleId = 0;

  if (pageInfo.isSelecting) {
    // Only a visit this page opened and the player confirmed changes the
    // choice; a visit left another way keeps the one held.
    if (picker && picker->list.confirmedFor(pickerTicket_)) pageInfo.discipleId = picker->list.selected.value_or(0);
    // When still no member is held, isSelecting and the ticket stay as they are; choosing again
    // replaces the ticket.
    if (pageInfo.discipleId != 0) {
      showDiscipleAndSoul(c);
      pageInfo.isSelecting = false;
      pickerTicket_ = 0;
    }
  } else if (pageInfo.discipleId != 0) {
    showDiscipleAndSoul(c);
  }

  fl::pages::setLabel(layer_, c, "mBText1", fl::pages::str(layer_, "@ChooseMem"));
  fl::pages::setLabel(layer_, c, "mBText2", fl::pages::str(layer_, "@ImprintTool"));
  fl::pages::setLabel(layer_, c, "mBText3", fl::pages::str(layer_, "@DiscipleSoul"));
  fl::pages::setLabel(layer_, c, "mImprintText", fl::pages::str(layer_, "@Imprint"));
  fl::pages::setLabel(layer_, c, "mNum", "1");
  showImprintTool(c);
  // The answer supplies the end times and refreshes the counts, so until it arrives the page shows
  // what the client already holds.
  sendInfoRequest(c);
}

void DiscipleSoulImprint::onExit(host::PageContainer&) {
  // Removing both timers keeps an end time of this visit from acting on the next one before its
  // own answer has come.
  host::TimeCalculator& timers = layer_.host().timers();
  timers.removeTimeCalcultor(SoulImprintLeftTimeKey);
  timers.removeTimeCalcultor(SoulImprintLeftShowTimeKey);
}

void DiscipleSoulImprint::onExecute(host::PageContainer& c) {
  fl::Common* common = layer_.module<fl::Common>();
  if (!common) return;
  common->updateTimeWithKeyAndFormatFunc(&c, SoulImprintLeftTimeKey, "mCountDown",
                                         [common](double s) { return common->secondToDateXXYY(s); });
  host::TimeCalculator& timers = layer_.host().timers();
  // The key is checked first because no timer exists until the info answer arrives, and a page
  // still waiting for it must not be removed.
  if (timers.hasKey(SoulImprintLeftShowTimeKey) && timers.getTimeLeft(SoulImprintLeftShowTimeKey) <= 0) {
    // Asked once: the hub drops the entry and the page with it.
    timers.removeTimeCalcultor(SoulImprintLeftShowTimeKey);
    if (fl::PageManager* pm = layer_.module<fl::PageManager>()) pm->removeAdventure(host::Value(c.getTag()));
  }
}

void DiscipleSoulImprint::sendInfoRequest(host::PageContainer&) {
  pb::OPDiscipleSoulImprintInfo m;
  m.set_version(1);
  // The last argument leaves the wait flag off, as for the imprint request.
  fl::pages::ask(layer_, page_->answers(), OP_pb::OPCODE_DISCIPLESOUL_IMPRINTINFO_S, OP_pb::OPCODE_DISCIPLESOUL_IMPRINTINFO_C,
                 m, false);
}

// --- presses

void DiscipleSoulImprint::onChooseDisciple() {
  // Order matters below: setList clears the picker's old choice, so open must follow it to hand
  // over the member held here.
  DiscipleSelect* picker = fl::pages::need<DiscipleSelect>(layer_, kName);
  if (!picker) return;
  host::Host& h = layer_.host();
  const host::TableManagers& tables = h.tableManagers();
  picker->list.setList(allCrew(h.serverData()), [&tables](const PickRow& row) {
    // Only table kinds of quality 1 or 5 pass; a row without an item id or a table entry fails.
    // The filter runs inside setList and is not stored, so capturing the tables by reference is
    // enough.
    const host::TableItem* kind = row.itemid != 0 ? tables.find(kDiscipleTable, row.itemid) : nullptr;
    return host::Value(kind && (kind->quality() == 1 || kind->quality() == 5));
  });
  // Tells the next onEnter that the player is coming back from the picker and that the ticket
  // should be looked at.
  pageInfo.isSelecting = true;
  picker->status.markPrevPage("AdventurePage", "@ChooseMem");
  // The page holds its crew member by card.
  pickerTicket_ = picker->list.open({pageInfo.discipleId});
  fl::pages::postChangePage(layer_, DiscipleSelect::kName);
}

void DiscipleSoulImprint::imprintNum(host::PageContainer& c, int step) {
  host::MessageBoxPage& box = layer_.host().messageBox();
  if (pageInfo.discipleId == 0) {
    // Lacking tools is reported ahead of lacking a member, the same order onImprint uses.
    box.Msg_Box_Lan(pageInfo.userImprintCount == 0 ? "@ImprintToolNotEnough" : "@ImprintNotDisciple");
    return;
  }
  // The label is the only place the number is kept, so each step starts from what it shows; text
  // that is no whole number counts as 0.
  const std::int64_t before = shownCount(c, "mNum");
  std::int64_t count = before + step;
  if (count > pageInfo.userImprintCount) {
    count = pageInfo.userImprintCount;
    // The message appears only if the number was already at the limit. With 7 tools, 5 plus 10
    // becomes 7 silently, and a further plus 1 stays at 7 and reports it.
    if (before >= pageInfo.userImprintCount) box.Msg_Box_Lan("@ImprintToolNotEnough");
  }
  // The lower bound comes last and wins: 3 minus 10 gives 1, and with 0 tools the label still
  // reads 1, which onImprint refuses by the tool count.
  count = std::max<std::int64_t>(count, 1);
  fl::pages::setLabel(layer_, c, "mNum", std::to_string(count));
  fl::pages::setLabel(layer_, c, "mText2", std::to_string(count) + "/" + std::to_string(pageInfo.userImprintCount));
  // The souls to be gained: the number times the yield per tool, so it is 0 for a quality that
  // yields none.
  fl::pages::setLabel(layer_, c, "mText3", std::to_string(count * toSoulNum()));
}

void DiscipleSoulImprint::onImprint(host::PageContainer& c) {
  // An imprint on its way refuses the tap silently, before the checks that
  // would answer with a message: the request goes without the wait flag, so
  // a second tap meanwhile would spend the tools twice.
  if (page_->answers().tapsRequestOnItsWay(OP_pb::OPCODE_IMPRINT_DISCIPLESOUL_S)) return;
  host::MessageBoxPage& box = layer_.host().messageBox();
  if (pageInfo.userImprintCount == 0) return box.Msg_Box_Lan("@ImprintToolNotEnough");
  if (pageInfo.discipleId == 0) return box.Msg_Box_Lan("@ImprintNotDisciple");
  // The page knows only the card, while the request needs a server id, so the record is looked up
  // at the tap; it may have gone since the page was entered.
  const host::DiscipleInfo* crew = layer_.host().serverData().getUserDiscipleInfoByItemID(pageInfo.discipleId);
  if (!crew) return box.Msg_Box_Lan("@ImprintNotDisciple");
  // Server ids and counts are 64-bit here but the message takes 32 bits. A value that does not fit
  // sends no request instead of a cut-off number.
  const auto crewId = fl::fittingId<std::int32_t>(layer_, kName, "crew member", crew->id());
  const auto count = fl::fittingId<std::int32_t>(layer_, kName, "imprint count", shownCount(c, "mNum"));
  if (!crewId || !count) return;
  pb::OPImprintDiscipleSoul m;
  m.set_discipleid(*crewId);
  m.set_imprintcount(*count);
  fl::pages::ask(layer_, page_->answers(), c, OP_pb::OPCODE_IMPRINT_DISCIPLESOUL_S,
                 OP_pb::OPCODE_IMPRINT_DISCIPLESOUL_C, m, false);
}

// --- drawing

void DiscipleSoulImprint::showDiscipleAndSoul(host::PageContainer& c) {
  fl::Common* common = layer_.module<fl::Common>();
  const host::TableItem* kind = layer_.host().tableManagers().find(kDiscipleTable, pageInfo.discipleId);
  // Set before imprintNum runs at the end, which multiplies by toSoulNum and so depends on this
  // quality. A card missing from the table gets quality 0 and an empty icon.
  pageInfo.discipleQuality = kind ? kind->quality() : 0;
  const std::string icon = kind ? kind->iconpic() : std::string{};
  // The crew member and its soul share one picture, and below they share the frame colour too.
  for (const char* pic : {"mPic1", "mPic3"}) fl::pages::setSprite(layer_, c, pic, icon);
  if (common)
    for (const char* frame : {"mPicBtn1", "mPicBtn3"})
      common->setQualityColor(c.getVarNode(frame), host::Value(pageInfo.discipleQuality));
  for (const char* n : {"mPicBtnNode1", "mPicBtnNode3", "mTextNode3", "mScying"}) fl::pages::setVisible(layer_, c, n, true);
  // Step 0 clamps the count to the tools owned and redraws the three numbers.
  imprintNum(c, 0);
}

void DiscipleSoulImprint::showImprintTool(host::PageContainer& c) {
  const host::TableItem* tool = layer_.host().tableManagers().find(kToolTable, ImprintToolItemID);
  fl::pages::setSprite(layer_, c, "mPic2", tool ? tool->iconpic() : std::string{});
  if (host::Node* pic = c.getVarNode("mPic2")) pic->setScale(0.28f);
  // A tool missing from the table is still drawn, with an empty picture and the colour of quality
  // 0.
  if (fl::Common* common = layer_.module<fl::Common>())
    common->setQualityColor(c.getVarNode("mPicBtn2"), host::Value(tool ? tool->quality() : 0));
  fl::pages::setVisible(layer_, c, "mPicBtnNode2", true);
  fl::pages::setVisible(layer_, c, "mTextNode2", true);
}

// Sets the three labels for a single imprint: with 7 tools left they read 1, 1/7 and the yield of
// one tool. The total relies on the quality from the last showDiscipleAndSoul.
void DiscipleSoulImprint::refreshPage(host::PageContainer& c) {
  pageInfo.userImprintCount = getImprintToolCount();
  fl::pages::setLabel(layer_, c, "mText2", "1/" + std::to_string(pageInfo.userImprintCount));
  fl::pages::setLabel(layer_, c, "mText3", std::to_string(toSoulNum()));
  fl::pages::setLabel(layer_, c, "mNum", "1");
  if (pageInfo.userImprintCount == 0) fl::pages::setEnabled(layer_, c, "mImprintBtn", false);
}

// --- answers

void DiscipleSoulImprint::onInfo(host::PageContainer& c, const pb::OPDiscipleSoulImprintInfoRet& m) {
  // On status 0 no timers are created, so onExecute finds no show-time key and leaves the page
  // standing.
  if (m.status() == 0) {
    layer_.log("error to get data DiscipleSoulImprint.getSoulImprintInfoRet");
    return;
  }
  host::TimeCalculator& timers = layer_.host().timers();
  timers.createTimeCalcultor(SoulImprintLeftTimeKey, fl::toNumber(m.lefttime()).value_or(0));
  // Text that is no number counts as 0 seconds, which onExecute takes as run out and answers by
  // removing the page.
  timers.createTimeCalcultor(SoulImprintLeftShowTimeKey, fl::toNumber(m.leftshowendtime()).value_or(0));
  refreshPage(c);
}

void DiscipleSoulImprint::onImprinted(host::PageContainer& c, const pb::OPImprintDiscipleSoulRet& m) {
  // A refused imprint changes nothing on the page, so the chosen number stays for another try.
  if (m.status() == 0) {
    layer_.log("error to get data DiscipleSoulImprint.imprintSoulRet");
    return;
  }
  for (const char* n : {"mPicBtnNode1", "mPicBtnNode3", "mTextNode3", "mScying"}) fl::pages::setVisible(layer_, c, n, true);
  // The recount reads the player's tool record, which this answer's own tool records have brought
  // up to date.
  refreshPage(c);
}

void DiscipleSoulImprint::onRewards(const UserRewards_pb::OPUserRewardRet& m) {
  fl::Common* common = layer_.module<fl::Common>();
  if (!common) return;
  // The reward page shows what was prepared last, so its contents are set before it is opened.
  common->prepareRewardPage2(fl::Common::rewardItems(m.reward()), "@RewardTitle", "@RewardMsgContent");
  fl::pages::openRewardListNow(layer_);
}

}  // namespace crew
