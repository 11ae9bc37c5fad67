/*
 * Runs the page where a chosen pet gains evolution exp by swallowing other pets. The chosen pet
 * and the feed live in data; the two choosers are opened with a copy of them, and onEnter takes a
 * confirmed choice back, using chooseType to know which chooser was opened. onYes checks the
 * choice and send makes the request. The answer is handled in two steps: recordEvolved writes the
 * new exp to the pet store and notes whether the level rose, then onEvolved empties the feed,
 * redraws and plays the level-up animation. Drawing reads the pet store each time, so the store
 * has to be updated first.
 */
#include "pets/growth/PetEvolutionPage.h"

#include <algorithm>
#include <utility>

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "PetEvolution_pb.pb.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/DecisionPage.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/PetUtility.h"
#include "framework/pages/RefreshTitleInfo.h"
#include "framework/runtime/GeneralPacketHandler.h"
#include "framework/runtime/Packets.h"
#include "pets/PetCard.h"
#include "pets/PetChoosePage.h"
#include "pets/PetHelpPage.h"
#include "pets/PetTables.h"
#include "pets/growth/PetEvolutionChoose.h"
#include "host/ServerDateManager.h"

namespace pets {

namespace fp = fl::pages;

PetEvolutionPage::PetEvolutionPage(fl::FeatureLayer& layer) : layer_(layer) {
  for (const char* m : {PetChoosePage::kName, PetEvolutionChoosePage::kName, PetHelpPage::kName, PetTables::kName,
                        PetCard::kName})
    layer_.require(m);
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::create(layer_, kName, std::move(o));
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); });
  // onEvolved relies on the records handler having run first for the same answer, because the
  // level rise it plays is worked out there.
  page_->answers()
      .on<PetEvolution_pb::OPEvolutionRet>(
          OP_pb::OPCODE_PET_EVOLUTION_S,
          [this](host::PageContainer& c, const PetEvolution_pb::OPEvolutionRet&,
                 const PetEvolution_pb::OPPetEvolution* asked) { onEvolved(c, asked); })
      // The pet evolved is the one the request named, whichever visit sent
      // it; an answer that pays no request is no pet's exp.
      .records([this](const PetEvolution_pb::OPEvolutionRet& m, const PetEvolution_pb::OPPetEvolution& asked) {
        recordEvolved(m, asked);
      });
  page_->presses()
      .on("onClick", [this] { onChoosePet(); })
      .numbered("onClick", 1, kSlots, [this](int) { onChooseFeed(); })
      .on("onQuickAdd", [this] { onQuickAdd(); })
      .on("onYes", [this] { onYes(); })
      .on("onHelp", [this] { showPetHelp(layer_, kName, &PetTables::PetHelpEvolutionTable); })
      .close("onBack", [this] {
        // Closing forgets the pet as well as the feed, while a plain exit keeps the chosen pet so
        // that it survives a trip to a chooser.
        data.chosenPet.reset();
        data.petIDs.emplace();
        fp::postChangePage(layer_, "PetListPage");
      });
  // For openers that reach the block by name.
  layer_.setHook("PetEvolutionData.chosenPet", [this](const host::Args& a) -> host::Value {
    // An argument that is no integer leaves chosenPet unset, the same state as having no pet
    // chosen.
    data.chosenPet = fl::toInteger<std::int64_t>(fp::arg(a, 0));
    return {};
  });
}

// chosenPet may name a pet that has since left the store. Drawing and sending go through this
// check, so such a pet is treated as no choice, though the stored id itself is not cleared.
std::optional<std::int64_t> PetEvolutionPage::ownedChosen() {
  if (data.chosenPet && layer_.host().serverData().pets().byId(*data.chosenPet)) return data.chosenPet;
  return std::nullopt;
}

void PetEvolutionPage::onEnter(host::PageContainer& c) {
  container_ = &c;
  // Only a chooser's own confirm hands its choice over: after a chooser left
  // by the host's navigation the page keeps the opener's pet and no feed.
  const int chooseType = std::exchange(data.chooseType, 0);
  if (chooseType == 1) {
    auto* chooser = layer_.module<PetChoosePage>();
    if (chooser && chooser->takeReturn(kName)) {
      // The choice is copied out before the chooser's parameters are set again.
      data.chosenPet = chooser->block.selPetID;
      chooser->initParameters();
    }
  } else if (chooseType == 2) {
    auto* chooser = layer_.module<PetEvolutionChoosePage>();
    if (chooser && chooser->takeReturn(kName)) data.petIDs = chooser->block.selPetIDs;
  }
  draw(c);
  ani_ = layer_.host().createContainer(kAnimLayout);
  raiseEffect_ = layer_.host().createContainer(kEffectLayout);
  if (host::Node* holder = c.getVarNode("mEvolutionAnim"); holder && ani_) holder->addChild(ani_->asNode());
  if (host::Node* holder = c.getVarNode("mEffect"); holder && raiseEffect_) holder->addChild(raiseEffect_->asNode());
  if (auto* general = layer_.module<fl::GeneralPacketHandler>()) general->petTrial().sendGetTrialInfoPacket();
}

// The feed is emptied on every exit, even on the way to the feed chooser. It survives that trip
// because onChooseFeed has already copied it into the chooser's block, from which onEnter takes it
// after a confirm. Going to the pet chooser therefore drops the feed and keeps only the pet.
void PetEvolutionPage::onExit(host::PageContainer& c) {
  data.petIDs.emplace();
  if (host::Node* holder = c.getVarNode("mEvolutionAnim")) holder->removeAllChildren();
  if (host::Node* holder = c.getVarNode("mEffect")) holder->removeAllChildren();
  ani_.reset();
  raiseEffect_.reset();
  spine_.reset();
  container_ = nullptr;
}

// Redraws the whole page, including a new skeleton and the feed slots. drawValues is the lighter
// variant that touches only the card and the exp line.
void PetEvolutionPage::draw(host::PageContainer& c) {
  if (auto* title = layer_.module<fl::RefreshTitleInfo>()) title->showSimpleTitle(c);
  const auto chosen = ownedChosen();
  host::Node* holder = c.getVarNode("mPetCard");
  if (chosen) {
    if (auto* card = layer_.module<PetCard>()) card->refresh(c, *chosen, false, std::nullopt, false);
    auto* util = layer_.module<fl::PetUtility>();
    const int itemId = util ? util->Global_GetPetItemIDfromID(*chosen) : 0;
    const host::TableItem* row = host::getPetItemByID(layer_.host().tableManagers(), itemId);
    // The old skeleton's node is taken off the card before its handle is released.
    if (holder) holder->removeAllChildren();
    spine_.reset();
    // Without a table row or a skeleton name spine_ stays empty; the card is still shown, with a
    // blank name if the row is missing, and playLevelUp skips the skeleton steps.
    if (!row || row->spineanimation().empty()) {
      layer_.log("PetEvolutionPage: pet " + std::to_string(*chosen) + " has no skeleton in the pet table");
    } else if ((spine_ = layer_.host().spines().create("spine/pet/" + row->spineanimation(), row->spineanimation()))) {
      spine_->node()->setScale(1.3f);
      if (holder) holder->addChild(spine_->node());
      spine_->runAnimation(1, "respire", -1);
    }
    fp::setVisible(layer_, c, "mPetCard", true);
    fp::setLabel(layer_, c, "mPetName", row ? row->name() : "");
    fp::setVisible(layer_, c, "mLVNode", true);
  } else {
    fp::setVisible(layer_, c, "mPetCard", false);
    fp::setVisible(layer_, c, "mLVNode", false);
  }
  fp::setLabel(layer_, c, "mQuickAdd", fp::str(layer_, "@PetEvolutionQuick"));
  fp::setLabel(layer_, c, "mYes", fp::str(layer_, "@PetEvolutionTrain"));
  fp::setLabel(layer_, c, "mBack", fp::str(layer_, "@Back"));

  const PetIds feed = data.petIDs.value_or(PetIds{});
  for (int n = 1; n <= kSlots; ++n) {
    // Slots count from 1 and the feed from 0. With two fed pets, slots 1 and 2 show feed[0] and
    // feed[1] and the others the default icon. A fed pet without a view also gets the default
    // icon.
    const std::optional<host::Pet> pet =
        n <= static_cast<int>(feed.size()) ? layer_.host().petViews().pet(feed[n - 1]) : std::nullopt;
    host::Sprite* icon = c.getVarSprite(fp::numbered("mGoods", n));
    if (pet) {
      if (icon) {
        icon->setTexture(pet->iconPic);
        icon->setScale(0.95f);
      }
      fp::setMenuImages(c, fp::numbered("mClick", n), pet->frameNormal, pet->frameSelected);
    } else {
      if (icon) {
        icon->setTexture(layer_.host().settings().getSetting("DefaultIcon_ImageFile"));
        icon->setScale(0.95f);
      }
      fp::setMenuImages(c, fp::numbered("mClick", n), "mainScene/u_icobg02.png", "mainScene/u_icobg02.png");
    }
  }
  drawExp(c, feedExp());
}

// Each fed pet gives its swallow exp plus the evolution exp it has gathered itself: pets with 100
// + 40 and 100 + 0 give 240. Only as many pets as there are slots are counted, and a pet without a
// view adds nothing.
std::int64_t PetEvolutionPage::feedExp() {
  std::int64_t sum = 0;
  const PetIds feed = data.petIDs.value_or(PetIds{});
  for (std::size_t n = 0; n < feed.size() && n < static_cast<std::size_t>(kSlots); ++n)
    if (auto pet = layer_.host().petViews().pet(feed[n])) sum += pet->evolutionSwallowExp + pet->evolutionExp;
  return sum;
}

void PetEvolutionPage::drawValues(host::PageContainer& c) {
  if (const auto chosen = ownedChosen())
    if (auto* card = layer_.module<PetCard>()) card->refresh(c, *chosen, false, std::nullopt, false);
  drawExp(c, feedExp());
}

// Has three outcomes: an empty bar and no number without a pet, a full bar and the "full" text at
// the highest level, and otherwise the bar with the three-part line.
void PetEvolutionPage::drawExp(host::PageContainer& c, std::int64_t feedExp) {
  host::Node* bar = c.getVarNode("mExp");
  const auto chosen = ownedChosen();
  auto pet = chosen ? layer_.host().petViews().pet(*chosen) : std::nullopt;
  if (!pet) {
    if (bar) bar->setScaleX(0);
    fp::setLabel(layer_, c, "mExpNumber", "");
    return;
  }
  if (pet->evolutionLevel >= EVOLUTION_MAX_LEVEL) {
    if (bar) bar->setScaleX(1);
    fp::setLabel(layer_, c, "mExpNumber", fp::str(layer_, "@LevelFull"));
    fp::setVisible(layer_, c, "mExpNumberNode", false);
    return;
  }
  // Undoes the hiding done for a pet at the highest level, since the same page may next show a pet
  // that can still grow.
  fp::setVisible(layer_, c, "mExpNumberNode", true);
  double scale = 0;
  // feedExp is not passed in here, so the pending feed appears only in the numbers and does not
  // move the bar.
  if (auto* util = layer_.module<fl::PetUtility>()) scale = util->getPetEvolutionInfo(*chosen, 0).fraction;
  if (bar) bar->setScaleX(static_cast<float>(scale));
  fp::setLabel(layer_, c, "mExpNumber", "");
  // A pet with 120 exp, a feed worth 240 and a need of 500 reads "120 +", "240", "/ 500".
  fp::setLabel(layer_, c, "mExpNumber2", std::to_string(pet->evolutionExp) + " +");
  fp::setLabel(layer_, c, "mExpNumber3", std::to_string(feedExp));
  fp::setLabel(layer_, c, "mExpNumber4", "/ " + std::to_string(pet->expNextEvolution));
  // One line, E + S / N, centred on S.
  host::Node* mid = c.getVarNode("mExpNumber3");
  host::Node* left = c.getVarNode("mExpNumber2");
  host::Node* right = c.getVarNode("mExpNumber4");
  if (mid && left && right) {
    // Measured after the middle text is set, because its width depends on the digits. With the
    // middle anchored at its centre, x 200, width 60 and scale 0.5, half is 15: the left part ends
    // at 185 and the right part starts at 215.
    const host::Point at = mid->getPosition();
    const float half = mid->getContentSize().width * mid->getScaleX() / 2;
    left->setAnchorPoint({1, 0.5f});
    left->setPosition({at.x - half, at.y});
    right->setAnchorPoint({0, 0.5f});
    right->setPosition({at.x + half, at.y});
  }
}

// Pets that must not be offered as feed: those in a trial, and the chosen pet, which would
// otherwise be able to swallow itself. Pets in the battle team are left out by the utility, not
// here.
PetIds PetEvolutionPage::trialAndChosen() {
  PetIds out;
  if (auto* general = layer_.module<fl::GeneralPacketHandler>()) out = general->petTrial().getPetIntrial();
  if (data.chosenPet) out.push_back(*data.chosenPet);
  return out;
}

// chooseType is set before the page change, as the next onEnter uses it to decide which chooser to
// ask.
void PetEvolutionPage::onChoosePet() {
  data.chooseType = 1;
  auto* chooser = layer_.module<PetChoosePage>();
  auto* util = layer_.module<fl::PetUtility>();
  if (chooser) {
    PetComparator sort;
    if (util) sort = [util](std::int64_t a, std::int64_t b) { return util->sortPetByQualityAndLevelAndInBattle_Up(a, b); };
    std::optional<PetIds> marked;
    if (data.chosenPet) marked = PetIds{*data.chosenPet};
    chooser->initParameters(std::nullopt, sort, data.petIDs.value_or(PetIds{}), kName, marked);
  }
  fp::postChangePage(layer_, PetChoosePage::kName);
}

// The same for every slot: the chooser edits the feed as a whole. Passing data.petIDs lets the
// pets already picked appear ticked.
void PetEvolutionPage::onChooseFeed() {
  data.chooseType = 2;
  auto* chooser = layer_.module<PetEvolutionChoosePage>();
  auto* utility = layer_.module<PetEvolutionChooseUtility>();
  if (chooser && utility)
    chooser->initParameters(
        data.petIDs,
        [utility](std::int64_t a, std::int64_t b) { return utility->sortPetByQualityAndLevel_Evolution(a, b); },
        trialAndChosen(), kName);
  fp::postChangePage(layer_, PetEvolutionChoosePage::kName);
}

// Replaces the current feed instead of filling its free slots, and may leave it empty, in which
// case the utility shows a message. No page is opened, so the result is drawn at once.
void PetEvolutionPage::onQuickAdd() {
  auto* chooser = layer_.module<PetEvolutionChoosePage>();
  auto* utility = layer_.module<PetEvolutionChooseUtility>();
  if (!chooser || !utility) return;
  const PetIds excluded = trialAndChosen();
  chooser->initParameters(
      std::nullopt, [utility](std::int64_t a, std::int64_t b) { return utility->sortPetByQualityAndLevel_Quick(a, b); },
      excluded, kName);
  data.petIDs = utility->quickAddEvolution(excluded);
  if (container_) draw(*container_);
}

void PetEvolutionPage::onYes() {
  if (!ownedChosen()) {
    layer_.host().messageBox().Msg_Box_Lan("@PetEvolutionError2");
    return;
  }
  // Fed pets the player no longer owns do not count.
  if (data.petIDs)
    std::erase_if(*data.petIDs, [this](std::int64_t id) { return !layer_.host().serverData().pets().byId(id); });
  // Tested after the removal above, so a feed whose pets are all gone counts as empty and gets the
  // same message.
  if (!data.petIDs || data.petIDs->empty()) {
    layer_.host().messageBox().Msg_Box_Lan("@PetEvolutionError1");
    return;
  }
  // Qualities 1 and 5 are the grades A and S. A single such pet is enough to ask the player first;
  // the quick add does not pick them, so only a feed chosen by hand normally leads here.
  bool precious = false;
  for (std::int64_t id : *data.petIDs)
    if (auto pet = layer_.host().petViews().pet(id); pet && (pet->quality == 1 || pet->quality == 5)) precious = true;
  if (!precious) return send();
  if (auto* decision = layer_.module<fl::DecisionPage>())
    decision->show(fp::str(layer_, "@PetConsumeTips"), guard_.wrap([this](bool yes) {
      if (yes) send();
    }));
}

// Checks the pet and the feed again, because the player may answer the confirmation some time
// after onYes made its own checks.
void PetEvolutionPage::send() {
  const auto chosen = ownedChosen();
  if (!chosen || !data.petIDs || data.petIDs->empty()) return;
  // The request carries 32-bit ids while the page keeps 64-bit ones. A chosen id such as
  // 3000000000 does not fit, so nothing is sent.
  auto id = fl::toInteger<std::int32_t>(static_cast<double>(*chosen));
  if (!id) {
    layer_.log("PetEvolutionPage: pet id " + std::to_string(*chosen) + " does not fit the request");
    return;
  }
  const PetIds feed = *data.petIDs;
  fl::pages::ask<PetEvolution_pb::OPPetEvolution>(layer_, page_->answers(), OP_pb::OPCODE_PET_EVOLUTION_S,
                                                  OP_pb::OPCODE_PET_EVOLUTION_C, true,
                                                  [&](PetEvolution_pb::OPPetEvolution& m) {
                                                    m.set_id(*id);
                                                    for (std::int64_t f : feed)
                                                      if (auto n = fl::toInteger<std::int32_t>(static_cast<double>(f)))
                                                        m.add_swallowedpetids(*n);
                                                  });
}

void PetEvolutionPage::recordEvolved(const PetEvolution_pb::OPEvolutionRet& m,
                                     const PetEvolution_pb::OPPetEvolution& asked) {
  // Set before the early returns below, so an answer without exp, or for a pet no longer owned,
  // counts as no rise. The request's address serves only to recognise the request in onEvolved.
  lastRise_ = {&asked, false};
  // An answer cut short of its exp leaves the pet's as it was.
  if (!m.has_evolutionexp()) return;
  // Taken before the store is written, as the rise is found by comparing the two views: level 2
  // before and 3 after is a rise, while more exp within level 2 is not.
  const auto before = layer_.host().petViews().pet(asked.id());
  host::PetInfo* record = layer_.host().serverData().pets().byId(asked.id());
  if (!record) return;
  record->set_evolutionexp(m.evolutionexp());
  const auto after = layer_.host().petViews().pet(asked.id());
  lastRise_.rose = before && after && before->evolutionLevel < after->evolutionLevel;
  // The pet shown may be the one evolved, by whichever visit asked.
  if (container_) drawValues(*container_);
}

void PetEvolutionPage::onEvolved(host::PageContainer& c, const PetEvolution_pb::OPPetEvolution* asked) {
  if (!asked) {
    layer_.log("PetEvolutionPage: an evolution answer that answers no request names no pet; it changes nothing");
    return;
  }
  // The address has to match as well, so a rise noted for one request is not played for the answer
  // to another. The note is then cleared, leaving no pointer to a finished request.
  const bool rose = lastRise_.request == asked && lastRise_.rose;
  lastRise_ = {};
  // Cleared before drawing, so the slots show the default icon and the pending exp reads 0.
  data.petIDs.reset();
  draw(c);
  // Played after draw, which replaces the skeleton; started earlier, the animation would run on
  // the one being removed.
  if (rose) playLevelUp(c);
}

void PetEvolutionPage::playLevelUp(host::PageContainer& c) {
  if (ani_) ani_->runAnimation("Timeline2");
  if (raiseEffect_) raiseEffect_->runAnimation("TimeLine1");
  host::Node* card = c.getVarNode("mPetCard");
  if (!card) return;
  // Each step looks up spine_ when it runs and does not hold the skeleton itself, so if the page
  // is left or redrawn during the half second, the step finds the current skeleton or none.
  auto play = [this](const char* animation) {
    return guard_.wrap([this, animation] {
      if (!spine_) return;
      spine_->stopAllAnimations();
      spine_->runAnimation(1, animation, -1);
    });
  };
  card->runAction(host::Action::sequence(
      {host::Action::callFunc(play("attack")), host::Action::delay(0.5), host::Action::callFunc(play("respire"))}));
}

}  // namespace pets
