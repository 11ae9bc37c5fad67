/*
 * Lets the player pick a receiving pet and a pet to be swallowed, then asks the server for the
 * inheritance. A choose press stores in data.chooseType which slot is being filled and leaves for
 * the chooser; the next entry uses that number to put the choice in its slot. An answer has two
 * handlers: one updates the player's pets from the ids in its request, the other refreshes the
 * page and plays the animation. The two ids in data outlive a trip to the chooser, so ownership is
 * tested again before cards are drawn and before a request is sent.
 */
#include "pets/growth/PetInheritPage.h"

#include <algorithm>
#include <utility>

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "PetUpLevel_pb.pb.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/DecisionPage.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/PetUtility.h"
#include "framework/pages/RefreshTitleInfo.h"
#include "framework/runtime/GeneralPacketHandler.h"
#include "pets/PetCard.h"
#include "pets/PetChoosePage.h"
#include "pets/PetHelpPage.h"
#include "pets/PetTables.h"
#include "pets/PetTeamPageUtility.h"
#include "host/ServerDateManager.h"

namespace pets {

namespace fp = fl::pages;

PetInheritPage::PetInheritPage(fl::FeatureLayer& layer) : layer_(layer) {
  for (const char* m : {PetChoosePage::kName, PetHelpPage::kName, PetTables::kName, PetCard::kName,
                        PetTeamPageUtility::kName})
    layer_.require(m);
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::create(layer_, kName, std::move(o));
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); });
  page_->answers()
      .on<PetUpLevel_pb::OPPetUpLevelRet>(
          OP_pb::OPCODE_PET_SWALLOW_S_RET,
          [this](host::PageContainer& c, const PetUpLevel_pb::OPPetUpLevelRet&,
                 const PetUpLevel_pb::OPPetUpLevel* asked) { onInherited(c, asked); })
      // The pets are those the request named, whichever visit sent it and
      // whatever the page holds now; an answer that pays no request names none.
      .records([this](const PetUpLevel_pb::OPPetUpLevelRet& m, const PetUpLevel_pb::OPPetUpLevel& asked) {
        recordInherited(m, asked);
      });
  page_->presses()
      .on("onClick2", [this] { onChooseInherit(); })
      .on("onClick3", [this] { onChooseSwallowed(); })
      .on("onInherit1", [this] { onInherit(); })
      .on("onHelp", [this] { showPetHelp(layer_, kName, &PetTables::PetHelpInheritTable); })
      .close("onBack", [this] { fp::postChangePage(layer_, "PetListPage"); });
  // For openers that reach the block by name.
  layer_.setHook("PetInheritData.inheritPetID", [this](const host::Args& a) -> host::Value {
    // An argument that does not convert to an integer empties the slot instead of keeping the
    // earlier pet.
    data.inheritPetID = fl::toInteger<std::int64_t>(fp::arg(a, 0));
    return {};
  });
}

// Looks the id up in the player's current pets, so an id remembered from before turns false once
// that pet is gone. An empty id is false without a lookup.
bool PetInheritPage::owned(const std::optional<std::int64_t>& id) {
  return id && layer_.host().serverData().pets().byId(*id);
}

// Projects the level the receiver would reach with the other pet's exp added and compares it with
// the cap for its quality: with a cap of 60, a projected 60 is true and 59 is false. A missing
// view of either pet gives false, which makes onInherit send without asking.
bool PetInheritPage::reachesCap(std::int64_t inheritId, std::int64_t swallowedId) {
  auto pet = layer_.host().petViews().pet(inheritId);
  auto swallowed = layer_.host().petViews().pet(swallowedId);
  if (!pet || !swallowed) return false;
  return PetCard::canGetUpgradeLevel(*pet, static_cast<double>(swallowed->exp)) >= PetCard::levelCap(pet->quality);
}

void PetInheritPage::onEnter(host::PageContainer& c) {
  container_ = &c;
  auto* chooser = layer_.module<PetChoosePage>();
  // Reading the number also zeroes it, so a trip is used up by one entry. Left nonzero, it would
  // make the next onExit keep both pets.
  const int chooseType = std::exchange(data.chooseType, 0);
  if (chooseType != 0 && !(chooser && chooser->takeReturn(kName))) {
    // The chooser was left by the host's navigation: nothing comes back. The
    // pet to swallow that the earlier visit kept for the trip goes, as a
    // plain exit would have dropped it; the inheriting pet is the opener's.
    data.swallowedID.reset();
  } else if (chooseType == 1) {
    // This branch is reached only with a chooser whose takeReturn succeeded, so the pointer needs
    // no further test. The choice is copied out before the chooser's parameters are set anew.
    data.inheritPetID = chooser->block.selPetID;
    chooser->initParameters();
    // One pet cannot fill both slots, and the newer choice wins: if pet 7 was to be swallowed and
    // is now chosen to inherit, the swallowed slot empties. The other branch does the reverse.
    if (data.swallowedID == data.inheritPetID) data.swallowedID.reset();
  } else if (chooseType == 2) {
    data.swallowedID = chooser->block.selPetID;
    chooser->initParameters();
    if (data.inheritPetID == data.swallowedID) data.inheritPetID.reset();
  }
  // The containers are made anew on each entry and dropped in onExit. Each one is tested before
  // use, so a missing holder or container costs only its own part of the page.
  before_ = layer_.host().createContainer(PetCard::kLayout);
  after_ = layer_.host().createContainer(PetCard::kLayout);
  ani_ = layer_.host().createContainer(kAnimLayout);
  if (host::Node* holder = c.getVarNode("mPetCardBefore"); holder && before_) holder->addChild(before_->asNode());
  if (host::Node* holder = c.getVarNode("mPetCardAfter"); holder && after_) holder->addChild(after_->asNode());
  if (host::Node* holder = c.getVarNode("mEvolutionAnim"); holder && ani_) holder->addChild(ani_->asNode());
  // The pet may have left the roster since it was chosen. A receiver that is gone keeps its id
  // here, but draw hides its card and onInherit refuses it.
  if (!owned(data.swallowedID)) data.swallowedID.reset();
  draw(c);
}

void PetInheritPage::onExit(host::PageContainer& c) {
  // The cards and the animation are detached from the page's nodes before the pointers to them are
  // released.
  for (const char* holder : {"mPetCardBefore", "mPetCardAfter", "mEvolutionAnim"})
    if (host::Node* n = c.getVarNode(holder)) n->removeAllChildren();
  before_.reset();
  after_.reset();
  ani_.reset();
  // From here on a late answer still updates the pets but finds no page to redraw.
  container_ = nullptr;
  // The two pets survive only a trip to the chooser.
  if (data.chooseType == 0) {
    data.inheritPetID.reset();
    data.swallowedID.reset();
  }
}

// Rebuilds the whole page from data and the player's records, so it can be called after any change
// to either.
void PetInheritPage::draw(host::PageContainer& c) {
  if (auto* title = layer_.module<fl::RefreshTitleInfo>()) title->showSimpleTitle(c);
  // The player may have no record of the tool, which shows as a count of 0; the icon, name and
  // description come from the table row and are blank without one.
  const host::ToolInfo* tool = layer_.host().serverData().getUserToolInfoByItemId(data.toolID);
  const host::TableItem* row = layer_.host().tableManagers().find("ToolTableManager", data.toolID);
  fp::setSprite(layer_, c, "mGoods1", row ? row->iconpic() : "");
  fp::setLabel(layer_, c, "mGoodsNum1", std::to_string(tool ? tool->count() : 0));
  fp::setLabel(layer_, c, "mGoodsName1", row ? row->name() : "");
  const int width = fp::settingNumber(layer_, "PetInheritItemDescribeWidth").value_or(0);
  fp::setLabel(layer_, c, "mGoodsInfo1", row ? fp::autoReturn(layer_, row->describe(), width) : "");
  fp::setLabel(layer_, c, "mInherit1", fp::str(layer_, "@MPFeed"));
  fp::setLabel(layer_, c, "mBack", fp::str(layer_, "@Back"));
  fp::setLabel(layer_, c, "mPetPrompt", fp::str(layer_, "@PetInheritNotice"));

  auto* card = layer_.module<PetCard>();
  const bool hasSwallowed = owned(data.swallowedID);
  if (!owned(data.inheritPetID)) {
    fp::setVisible(layer_, c, "mPetCardBefore", false);
  } else {
    fp::setVisible(layer_, c, "mPetCardBefore", true);
    // Stays empty unless a swallowed pet is owned and has a view; the receiver's card then gets no
    // added exp to preview.
    std::optional<double> extra;
    if (hasSwallowed)
      if (auto swallowed = layer_.host().petViews().pet(*data.swallowedID))
        extra = static_cast<double>(swallowed->exp);
    if (card && before_) card->refresh(*before_, *data.inheritPetID, false, extra, false);
  }
  // The second card and the prompt take turns: exactly one of them is shown, depending on whether
  // there is a pet to swallow.
  fp::setVisible(layer_, c, "mPetCardAfter", hasSwallowed);
  fp::setVisible(layer_, c, "mPetPrompt", !hasSwallowed);
  if (hasSwallowed && card && after_) card->refresh(*after_, *data.swallowedID, false, std::nullopt, false);
}

void PetInheritPage::onChooseInherit() {
  // Set before the page change, because onExit reads it to decide whether the two pets are kept.
  data.chooseType = 1;
  PetIds banned;
  auto* util = layer_.module<fl::PetUtility>();
  host::RecordStore<host::PetInfo>& roster = layer_.host().serverData().pets();
  for (int i = 0; i < roster.count(); ++i) {
    const host::PetInfo* p = roster.byIndex(i);
    if (!p) continue;
    auto view = layer_.host().petViews().pet(p->id());
    // Pets over the level limit cannot be chosen to receive. Without a view the quality is passed
    // as unknown and the level is still checked.
    if (util && util->isPetLevelOverLimit(p->level(), view ? std::optional<int>(view->quality) : std::nullopt))
      banned.push_back(p->id());
  }
  // The pet in the other slot is banned too, so the chooser is told not to offer the same pet for
  // both.
  if (data.swallowedID) banned.push_back(*data.swallowedID);
  if (auto* chooser = layer_.module<PetChoosePage>()) {
    PetComparator sort;
    if (util) sort = [util](std::int64_t a, std::int64_t b) { return util->sortPetByQualityAndLevelAndInBattle_Up(a, b); };
    std::optional<PetIds> marked;
    // The current receiver is handed over as the marked pet, so the chooser knows the standing
    // choice.
    if (data.inheritPetID) marked = PetIds{*data.inheritPetID};
    chooser->initParameters(std::nullopt, sort, banned, kName, marked);
  }
  fp::postChangePage(layer_, PetChoosePage::kName);
}

// Works like onChooseInherit but bans more: pets at level 1 or below, pets in a trial, pets in
// battle and the receiver. A level 2 pet that is in none of those groups stays available. A pet
// may enter the list twice, for example at level 1 and in battle.
void PetInheritPage::onChooseSwallowed() {
  data.chooseType = 2;
  PetIds banned;
  auto* general = layer_.module<fl::GeneralPacketHandler>();
  host::RecordStore<host::PetInfo>& roster = layer_.host().serverData().pets();
  for (int i = 0; i < roster.count(); ++i) {
    const host::PetInfo* p = roster.byIndex(i);
    if (p && (p->level() <= 1 || (general && general->petTrial().isPetIntrial(p->id())))) banned.push_back(p->id());
  }
  if (auto* team = layer_.module<PetTeamPageUtility>())
    for (std::int64_t id : team->getInbattlePets()) banned.push_back(id);
  if (data.inheritPetID) banned.push_back(*data.inheritPetID);
  if (auto* chooser = layer_.module<PetChoosePage>()) {
    auto* util = layer_.module<fl::PetUtility>();
    PetComparator sort;
    if (util) sort = [util](std::int64_t a, std::int64_t b) { return util->sortPetByQualityAndLevel_Up(a, b); };
    std::optional<PetIds> marked;
    if (data.swallowedID) marked = PetIds{*data.swallowedID};
    chooser->initParameters(std::nullopt, sort, banned, kName, marked);
  }
  fp::postChangePage(layer_, PetChoosePage::kName);
}

// The checks run in order and stop at the first failure, so the player sees one message at a time:
// first the pets, then the tool.
void PetInheritPage::onInherit() {
  // A pet the player no longer owns counts as none.
  if (!owned(data.inheritPetID) || !owned(data.swallowedID)) {
    layer_.host().messageBox().Msg_Box_Lan("@PetEvolutionError5");
    return;
  }
  const host::ToolInfo* tool = layer_.host().serverData().getUserToolInfoByItemId(data.toolID);
  if (!tool || tool->count() <= 0) {
    layer_.host().messageBox().Msg_Box_Lan("@PetInheritError1");
    return;
  }
  // Below the cap the request goes out at once; only an inheritance that reaches it asks the
  // player first.
  if (!reachesCap(*data.inheritPetID, *data.swallowedID)) return send();
  if (auto* decision = layer_.module<fl::DecisionPage>())
    decision->show("@PetInheritDecision", guard_.wrap([this](bool yes) {
      // Any answer but yes drops the matter. The pets may have changed while the question was
      // open, which is why send tests both again.
      if (yes) send();
    }),
                   "@WarmlyTip");
}

void PetInheritPage::send() {
  if (!owned(data.inheritPetID) || !owned(data.swallowedID)) return;
  // The request's ids are 32 bits wide while the page holds 64. An id such as 3000000000 does not
  // fit, so nothing is sent and the log says so.
  auto id = fl::toInteger<std::int32_t>(static_cast<double>(*data.inheritPetID));
  auto swallowed = fl::toInteger<std::int32_t>(static_cast<double>(*data.swallowedID));
  if (!id || !swallowed) {
    layer_.log("PetInheritPage: a pet id does not fit the request");
    return;
  }
  PetUpLevel_pb::OPPetUpLevel request;
  request.set_version(1);
  request.set_id(*id);
  request.set_toolid(data.toolID);
  request.set_swallowuseid(*swallowed);
  // Sent through the page's own answers(), where the two answer handlers are registered that get
  // this request back as asked.
  fl::pages::ask(layer_, page_->answers(), OP_pb::OPCODE_PET_SWALLOW_S_RET, OP_pb::OPCODE_PET_SWALLOW_C, request, true);
}

void PetInheritPage::recordInherited(const PetUpLevel_pb::OPPetUpLevelRet& m,
                                     const PetUpLevel_pb::OPPetUpLevel& asked) {
  // The receiver may be gone by now; its update is then skipped, but the swallowed pet is still
  // removed.
  if (host::PetInfo* record = layer_.host().serverData().pets().byId(asked.id())) {
    // An answer cut short of a field leaves that value as it was.
    if (m.has_petexp()) record->set_exp(m.petexp());
    if (m.has_petlevel()) record->set_level(m.petlevel());
  }
  layer_.host().serverData().removePetInfoById(asked.swallowuseid());
  // A pet that is gone is no longer the one to swallow, on any visit.
  if (data.swallowedID == asked.swallowuseid()) data.swallowedID.reset();
  // Set only between onEnter and onExit, so an answer that arrives while the page is closed
  // changes the records without drawing.
  if (container_) draw(*container_);
}

void PetInheritPage::onInherited(host::PageContainer& c, const PetUpLevel_pb::OPPetUpLevel* asked) {
  if (!asked) {
    layer_.log("PetInheritPage: an inheritance answer that answers no request names no pets; it changes nothing");
    return;
  }
  // The slot is emptied before the redraw, so the second card gives way to the prompt while the
  // receiver stays chosen.
  data.swallowedID.reset();
  draw(c);
  if (ani_) ani_->runAnimation("Timeline1");
}

}  // namespace pets
