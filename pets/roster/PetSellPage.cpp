/*
 * Keeps a list of ticked pets, offers the sellable ones through the shared pet chooser, and sends
 * the ticked ids as one sale request. Ticks live in two places, selPets and the chooser's marks,
 * and each handler that changes one brings the other in line or rebuilds the list. The answer is
 * handled in two steps: the records step sets the player's silver and notes the gain in sold_,
 * then the page step shows that gain and empties the ticks. The two silver functions at the top
 * also serve the skill sell page.
 */
#include "pets/roster/PetSellPage.h"

#include <algorithm>

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "PetSell_pb.pb.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/DecisionPage.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/PetUtility.h"
#include "framework/pages/RefreshTitleInfo.h"
#include "framework/runtime/GeneralPacketHandler.h"
#include "pets/PetTeamPageUtility.h"
#include "host/ServerDateManager.h"

namespace pets {

namespace fp = fl::pages;

SaleSilver recordSaleSilver(fl::FeatureLayer& layer, const void* request, std::optional<std::int64_t> total) {
  host::ScriptMathToLua& math = layer.host().scriptMath();
  const std::string text = total ? std::to_string(*total) : std::string();
  // The difference has to be taken before the total is stored. With 1000 silver and an answer of
  // 1500 it is 500; after modifySilverCoins the same total would be compared with itself. A
  // difference that does not read as a number counts as 0.
  const double gained = total ? fl::toNumber(math.getDifferenceToSilverCoins(text)).value_or(0) : 0;
  if (total) math.modifySilverCoins(text);
  // The request pointer serves as an identity to compare later; it is not read through.
  return {request, gained};
}

void showSaleSilver(fl::FeatureLayer& layer, const std::string& key, SaleSilver& recorded, const void* request) {
  // The gain is what this answer's records found before they set the total.
  const double gained = recorded.request == request ? recorded.gained : 0;
  // Emptied once the gain has been copied out, so one sale's gain cannot turn up in a later
  // message.
  recorded = {};
  layer.host().messageBox().Msg_Box(fp::langString(layer, key, {host::Value(gained)}));
}

namespace {
bool contains(const PetIds& ids, std::int64_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
}  // namespace

PetSellPage::PetSellPage(fl::FeatureLayer& layer) : layer_(layer) {
  layer_.require(PetTeamPageUtility::kName);
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::create(layer_, kName, std::move(o));
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); });
  page_->answers()
      .on<PetSell_pb::OPPetSellRet>(OP_pb::OPCODE_PET_SELL_S_RET,
                                    [this](host::PageContainer& c, const PetSell_pb::OPPetSellRet&,
                                           const PetSell_pb::OPPetSell* asked) { onSold(c, asked); })
      // The silver a sale leaves is the player's once, whichever visit asked.
      .records([this](const PetSell_pb::OPPetSellRet& m, const PetSell_pb::OPPetSell* asked) {
        // onSold reads sold_ for the same request, so this must have run before it.
        sold_ = recordSaleSilver(layer_, asked,
                                 m.has_silvercoins() ? std::optional<std::int64_t>(m.silvercoins()) : std::nullopt);
        // The title bar shows the silver.
        if (container_) drawTexts(*container_);
      });
  page_->presses()
      .on("onAKeyCheckButton", [this] { onOneKey(); })
      .confirm("onOK", [this] { onConfirm(); });
}

void PetSellPage::onEnter(host::PageContainer& c) {
  container_ = &c;
  list_.make(layer_, c, "mEquipSellContent", 4, 4);
  if (auto* builder = layer_.module<PetChoosePetUtility>())
    builder->setSelectFunction(guard_.wrap([this](host::PageContainer& cell) { onTick(cell); }));
  // Ticks survive a closed page, so they are checked against the current pets before buildList
  // hands them to the chooser.
  dropStaleTicks();
  buildList();
  drawTexts(c);
  if (auto* general = layer_.module<fl::GeneralPacketHandler>()) general->petTrial().sendGetTrialInfoPacket();
  // The toggle starts afresh on each visit although the ticks are kept: the first press after
  // reopening adds to them, it does not clear them.
  oneKeySelection = false;
}

void PetSellPage::onExit(host::PageContainer&) {
  list_.destroy();
  container_ = nullptr;
}

void PetSellPage::drawTexts(host::PageContainer& c) {
  if (auto* title = layer_.module<fl::RefreshTitleInfo>()) title->showSimpleTitle(c);
  fp::setLabel(layer_, c, "mEquiSell", fp::str(layer_, "@PetSell"));
  fp::setLabel(layer_, c, "mAKeyCheckText", fp::str(layer_, "@PetSellAKeyChoose"));
}

void PetSellPage::buildList() {
  auto* builder = layer_.module<PetChoosePetUtility>();
  auto* team = layer_.module<PetTeamPageUtility>();
  auto* util = layer_.module<fl::PetUtility>();
  auto* general = layer_.module<fl::GeneralPacketHandler>();
  if (!builder || !util) return;
  // Pets in the team and pets on trial are both left out of the list, the same two groups
  // dropStaleTicks and onOneKey reject.
  PetIds excluded = team ? team->getInbattlePets() : PetIds{};
  if (general)
    for (std::int64_t id : general->petTrial().getPetIntrial()) excluded.push_back(id);
  builder->initParameters([util](std::int64_t a, std::int64_t b) { return util->sortPetByQualityAndLevel_Down(a, b); },
                          excluded, selPets, std::nullopt);
  // The old rows go first, since the chooser then fills the same scroll view again.
  list_.clear();
  if (host::CCReViScrollViewFacade* f = list_.facade()) builder->buildItem(*f);
}

void PetSellPage::dropStaleTicks() {
  if (!selPets) return;
  auto* team = layer_.module<PetTeamPageUtility>();
  auto* general = layer_.module<fl::GeneralPacketHandler>();
  const PetIds inTeam = team ? team->getInbattlePets() : PetIds{};
  host::ServerDateManager& data = layer_.host().serverData();
  // A tick stays only while the pet still exists, is outside the team and is not on trial.
  std::erase_if(*selPets, [&](std::int64_t id) {
    return !data.pets().byId(id) || contains(inTeam, id) || (general && general->petTrial().isPetIntrial(id));
  });
}

// Flips one pet in both the chooser's marks and selPets. The cell is updated last, when the new
// mark is already in place.
void PetSellPage::onTick(host::PageContainer& cell) {
  auto id = fl::pages::shownId(cell);
  auto* builder = layer_.module<PetChoosePetUtility>();
  if (!id || !builder) return;
  if (builder->isMarked(*id)) {
    builder->setMarked(*id, false);
    selPets = fl::removeDataFromArr(*id, selPets ? &*selPets : nullptr);
  } else {
    builder->setMarked(*id, true);
    if (!selPets) selPets.emplace();
    selPets->push_back(*id);
  }
  builder->setSelect(cell);
}

// The first press adds to the ticks already there, skipping ids present so that none is listed
// twice; the next empties the whole list, ticks made by hand included. With pet 7 ticked by hand
// and pets 8 and 9 of quality 3, the presses give 7, 8, 9 and then nothing. The list is rebuilt
// because the chooser takes its marks from selPets there.
void PetSellPage::onOneKey() {
  auto* team = layer_.module<PetTeamPageUtility>();
  auto* general = layer_.module<fl::GeneralPacketHandler>();
  const PetIds inTeam = team ? team->getInbattlePets() : PetIds{};
  if (!selPets) selPets.emplace();
  auto& pets = layer_.host().serverData().pets();
  for (int i = 0; i < pets.count(); ++i) {
    const std::int64_t id = pets.byIndex(i)->id();
    auto pet = layer_.host().petViews().pet(id);
    if (!pet || pet->quality != 3 || contains(inTeam, id) || contains(*selPets, id)) continue;
    if (general && general->petTrial().isPetIntrial(id)) continue;
    selPets->push_back(id);
  }
  const bool clearing = oneKeySelection;
  oneKeySelection = !oneKeySelection;
  if (clearing) selPets->clear();
  buildList();
}

void PetSellPage::onConfirm() {
  // Team and trial can change while the page is open, so the ticks are checked again before they
  // count.
  dropStaleTicks();
  // With nothing ticked the OK button simply leads back to the roster.
  if (!selPets || selPets->empty()) {
    fp::postChangePage(layer_, "PetListPage");
    return;
  }
  bool precious = false;
  // One pet of quality 1 or 5 is enough to ask first: qualities 3, 4, 1 bring up the question, 3
  // and 4 alone are sent at once. Answering no sends nothing and leaves the ticks.
  for (std::int64_t id : *selPets)
    if (auto pet = layer_.host().petViews().pet(id); pet && (pet->quality == 1 || pet->quality == 5)) precious = true;
  if (!precious) return send();
  if (auto* decision = layer_.module<fl::DecisionPage>())
    decision->show(fp::str(layer_, "@PetSellTips"), guard_.wrap([this](bool yes) {
      if (yes) send();
    }));
}

void PetSellPage::send() {
  // Checked again because the question may be answered after the ticks have changed.
  if (!selPets || selPets->empty()) return;
  const PetIds ids = *selPets;
  fl::pages::ask<PetSell_pb::OPPetSell>(layer_, page_->answers(), OP_pb::OPCODE_PET_SELL_S_RET, OP_pb::OPCODE_PET_SELL_C,
                                        true, [&](PetSell_pb::OPPetSell& m) {
                                          // The message carries 32-bit ids; an id the conversion
                                          // gives no value for is left out.
                                          for (std::int64_t id : ids)
                                            if (auto n = fl::toInteger<std::int32_t>(static_cast<double>(id))) m.add_ids(*n);
                                        });
}

void PetSellPage::onSold(host::PageContainer& c, const PetSell_pb::OPPetSell* asked) {
  showSaleSilver(layer_, "@SellPetResult", sold_, asked);
  // Leaves an empty list, not an absent one, and must come before buildList so that the new rows
  // start without marks.
  selPets.emplace();
  drawTexts(c);
  buildList();
}

}  // namespace pets
