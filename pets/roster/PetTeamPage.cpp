/*
 * Shows the player's battle positions as a sliding carousel and sends the requests that unlock a
 * position, place a pet or skill, or choose the fighting pet. data.curBattlePosition ties the
 * parts together: the carousel lays its views out around it, the requests carry it, and it moves
 * on only once a slide has ended. Answers take one path: applyBattle() hands the records to the
 * DropManager, then rebuild() draws the page again from the server data. The choosers are separate
 * pages that call back into putPet() and putSkill(), so the position has to survive the page's
 * exit and re-entry.
 */
#include "pets/roster/PetTeamPage.h"

#include <algorithm>

#include "ChangePetSkill_pb.pb.h"
#include "ChangePet_pb.pb.h"
#include "host/Records.h"
#include "OP_pb.pb.h"
#include "PetBattleArray_pb.pb.h"
#include "PetBattleUnlock_pb.pb.h"
#include "PetOnBattle_pb.pb.h"
#include "framework/common/DropManager.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/DecisionPage.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/PetUtility.h"
#include "framework/pages/RefreshTitleInfo.h"
#include "framework/runtime/Packets.h"
#include "pets/PetChoosePage.h"
#include "pets/PetChooseSkillPage.h"
#include "pets/PetInfoPage.h"
#include "pets/PetSkillInfoPage.h"
#include "pets/PetSoulSkillInfoPage.h"
#include "pets/PetTables.h"
#include "host/ServerDateManager.h"

namespace pets {

namespace fp = fl::pages;

namespace {

// Each position gets one outer view of this layout; the lock and empty layouts below, or a pet's
// skeleton, go inside its mPetInfo1 node.
constexpr const char* kViewLayout = "PetTeamPageInfo.ccbi";
constexpr const char* kLockLayout = "PetTeamPageLock.ccbi";
constexpr const char* kEmptyLayout = "PetTeamPageEmpty.ccbi";

}  // namespace

// --- the carousel

void PetTeamPageContent::initCallBackFunc(std::function<void()> contentBtnClicked, std::function<void()> leftMoveEnd,
                                          std::function<void()> rightMoveEnd, std::function<void()> moveStart) {
  clicked_ = std::move(contentBtnClicked);
  leftEnd_ = std::move(leftMoveEnd);
  rightEnd_ = std::move(rightMoveEnd);
  moveStart_ = std::move(moveStart);
}

int PetTeamPageContent::getMaxPosIndex() const {
  // This is the last index, not a count. Records fill positions 0 to count - 1, so index count is
  // the first locked position, shown until kMaxPosIndex caps it. With two records and a higher cap
  // the result is 2: views 0 and 1 are unlocked and view 2 is locked.
  return std::min(layer_.host().serverData().petBattles().count(), kMaxPosIndex);
}

void PetTeamPageContent::stop() {
  for (auto& v : contents_)
    if (v.view) v.view->asNode()->stopAllActions();
  // A new build number makes the end callback of an earlier slide return without effect, should it
  // still run after this.
  ++build_;
  // The end callback that would have cleared this no longer counts, and slide() refuses to start
  // while it is set.
  sliding_ = false;
}

void PetTeamPageContent::buildAllContents(host::PageContainer& page, const PetTeamData& d,
                                          const fl::Presses& presses) {
  // Running slides refer to contents_ by index, so they are ended before the list is emptied. The
  // old nodes are taken off the holder by rebuild() before it calls this.
  stop();
  contents_.clear();
  host::Node* holder = page.getVarNode(kHolder);
  if (!holder) layer_.log("PetTeamPage: the layout has no mPetInfo; the carousel is not shown");
  const int unlocked = layer_.host().serverData().petBattles().count();
  auto* tables = layer_.module<PetTables>();
  auto* util = layer_.module<fl::PetUtility>();
  // The bound is inclusive because getMaxPosIndex() returns an index.
  for (int p = 0; p <= getMaxPosIndex(); ++p) {
    PetTeamContent v;
    v.position = p;
    v.view = layer_.host().createContainer(kViewLayout);
    if (!v.view) continue;
    // Clicks inside a view are routed under kHolder, the same name the page's constructor uses to
    // bind onClick to content_.click().
    v.view->registerFunctionHandler(guard_.wrap(presses.rows(kHolder, {})));
    // Views stand side by side around the position on show: with position 1 current, view 0 is at
    // -kSpacing, view 1 at 0 and view 2 at +kSpacing.
    v.view->asNode()->setPosition({static_cast<float>(p - d.curBattlePosition) * kSpacing, 0});
    if (holder) holder->addChild(v.view->asNode());
    host::Node* inner = v.view->getVarNode("mPetInfo1");
    const host::PetBattleInfo* r = layer_.host().serverData().getPetBattleInfoByIndex(p);
    // Locked is tested first, since a position at or beyond the record count has no record to look
    // at.
    if (p >= unlocked) {
      v.kind = PetTeamContent::Kind::Locked;
      v.content = layer_.host().createContainer(kLockLayout);
      // The price stays empty when the table, the row or a whole number is missing, and the label
      // then shows 0.
      std::optional<std::int64_t> consume;
      if (tables)
        if (const auto* row = tables->PetBattleArrayUnlockTable.find(p)) consume = fl::toInteger<std::int64_t>(row->consume);
      if (v.content) {
        if (inner) inner->addChild(v.content->asNode());
        fp::setLabel(layer_, *v.content, "mContent",
                     fp::langString(layer_, "@UnlockConsumePX", {host::Value(static_cast<double>(consume.value_or(0)))}));
      }
    } else if (r && r->petid() > 0) {
      v.kind = PetTeamContent::Kind::Pet;
      // The record holds the id of the player's own pet, while the skeleton is named in the pet
      // table, which is looked up by item id.
      const int itemId = util ? util->Global_GetPetItemIDfromID(r->petid()) : 0;
      const host::TableItem* row = host::getPetItemByID(layer_.host().tableManagers(), itemId);
      if (!row || row->spineanimation().empty()) {
        // The view is still added below without a spine, so the carousel keeps a place for this
        // position.
        layer_.log("PetTeamPage: pet " + std::to_string(r->petid()) + " has no skeleton in the pet table");
      } else if ((v.spine = layer_.host().spines().create("spine/pet/" + row->spineanimation(), row->spineanimation()))) {
        v.spineNode = v.spine->node().get();
        if (inner) inner->addChild(v.spine->node());
        v.spine->runAnimation(1, "respire", -1);
      }
    } else {
      v.kind = PetTeamContent::Kind::Empty;
      v.content = layer_.host().createContainer(kEmptyLayout);
      if (v.content) {
        if (inner) inner->addChild(v.content->asNode());
        fp::setLabel(layer_, *v.content, "mContent", fp::str(layer_, "@ClickPutPet"));
      }
    }
    contents_.push_back(std::move(v));
  }
}

void PetTeamPageContent::runOn(PetTeamContent& v, const char* animation, std::optional<float> facing) {
  // Locked and empty views, and pets without a skeleton, have no spine; returning here spares
  // slide() from testing for them.
  if (!v.spine) return;
  v.spine->stopAllAnimations();
  // The horizontal scale turns the pet to face its way. Without a facing the last one stays, so a
  // pet that stops running does not turn round.
  if (facing && v.spineNode) v.spineNode->setScaleX(*facing);
  v.spine->runAnimation(1, animation, -1);
}

// Puts the views at their resting places before a slide, then moves the one view that has to come
// in across the wrap.
void PetTeamPageContent::resetContentsPosition(const PetTeamData& d, bool moveLeft) {
  const int n = static_cast<int>(contents_.size());
  const int c = d.curBattlePosition;
  for (int k = 0; k < n; ++k)
    if (contents_[k].view) contents_[k].view->asNode()->setPosition({static_cast<float>(k - c) * kSpacing, 0});
  // A single view has no neighbour to bring in, and front and back would be the same view.
  if (n < 2) return;
  // The view that comes in across the wrap waits on the side it comes from.
  if (moveLeft && c == n - 1 && contents_.front().view) contents_.front().view->asNode()->setPosition({kSpacing, 0});
  // The mirror case: with three views and position 0 on show, the last view would rest at 2 *
  // kSpacing; at -kSpacing a slide to the right brings it to the middle.
  if (!moveLeft && c == 0 && contents_.back().view) contents_.back().view->asNode()->setPosition({-kSpacing, 0});
}

// Left and right name the way the views travel, not the arrow pressed; PetTeamPage connects the
// arrows the other way round.
void PetTeamPageContent::onLeftBtnClicked(const PetTeamData& d) { slide(d, true); }
void PetTeamPageContent::onRightBtnClicked(const PetTeamData& d) { slide(d, false); }

void PetTeamPageContent::slide(const PetTeamData& d, bool moveLeft) {
  const int n = static_cast<int>(contents_.size());
  // A team without an unlocked position has its one locked view only; a
  // slide would carry it off the screen with nothing to bring in.
  if (n < 2 || sliding_) return;
  // The wrap-around neighbour must be in place before the moves start, because they shift the
  // views by a distance and not to a target.
  resetContentsPosition(d, moveLeft);
  // The position comes from the page, so it is clamped to the views that exist before it serves as
  // an index.
  const int c = std::clamp(d.curBattlePosition, 0, n - 1);
  shown_ = c;
  // Adding n - 1 instead of subtracting 1 keeps the remainder from going negative: with three
  // views and c = 0, a move to the right brings in (0 + 2) % 3 = 2.
  incoming_ = moveLeft ? (c + 1) % n : (c + n - 1) % n;
  sliding_ = true;
  // The page hides the pet's name and turns its buttons off here, before anything moves.
  if (moveStart_) moveStart_();
  const float facing = moveLeft ? -1.0f : 1.0f;
  runOn(contents_[shown_], "run", facing);
  // The leaving and the arriving pet run at the same time and face the way they travel.
  if (incoming_ != shown_) runOn(contents_[incoming_], "run", facing);
  const host::Point by{moveLeft ? -kSpacing : kSpacing, 0};
  // The callback compares this copy with build_, which stop() raises, to learn whether its slide
  // is still the current one.
  const std::uint64_t build = build_;
  for (int k = 0; k < n; ++k) {
    if (!contents_[k].view) continue;
    // Each view moves by the same distance in the same time, so the gaps between them hold.
    host::Action move = host::Action::moveBy(kSlideSeconds, by);
    if (k == n - 1) {
      // The last view's move ends the slide.
      move = host::Action::sequence({move, host::Action::callFunc(guard_.wrap([this, build, moveLeft] {
        // The views this slide indexed may have been replaced by a rebuild, and the position must
        // not advance for a slide that was cut short.
        if (build != build_) return;
        // Cleared before the end handler runs, so that the page is told of the end when the
        // carousel can already slide again.
        sliding_ = false;
        runOn(contents_[shown_], "respire", std::nullopt);
        if (incoming_ != shown_) runOn(contents_[incoming_], "respire", std::nullopt);
        // Either handler may be unset; the chosen one moves the page's position on by one, as the
        // carousel itself does not change it.
        if (moveLeft ? leftEnd_ : rightEnd_) (moveLeft ? leftEnd_ : rightEnd_)();
      }))});
    }
    contents_[k].view->asNode()->runAction(move);
  }
}

// --- the page

PetTeamPage::PetTeamPage(fl::FeatureLayer& layer) : layer_(layer), content_(layer) {
  // These modules are fetched by name later in the page's handlers, so they are required up front.
  layer_.require(PetTables::kName);
  layer_.require(PetTeamPageUtility::kName);
  layer_.require(PetChoosePage::kName);
  layer_.require(PetChooseSkillPage::kName);
  layer_.require(PetInfoPage::kName);
  layer_.require(PetSkillInfoPage::kName);
  layer_.require(PetSoulSkillInfoPage::kName);
  layer_.host().registerScriptPage("PetTeamInfoSingle");
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::create(layer_, kName, std::move(o));
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); });
  // Bytes that do not parse change nothing, the carousel included. Each
  // answer's line-up is the player's once, whichever visit asked; the page
  // rebuilds when it stands.
  page_->answers()
      .on<PetBattleArray_pb::OPPetBattleArrayRet>(OP_pb::OPCODE_PET_BATTLE_INFO_S_RET,
                                                  [](const PetBattleArray_pb::OPPetBattleArrayRet&) {})
      .records([this](const PetBattleArray_pb::OPPetBattleArrayRet& m) {
        // The records go in before the rebuild, which reads the server data and not the message.
        // The same order holds for the other answers below.
        applyBattle(fl::rewardList(m.petbattle()));
        rebuild();
      })
      .on<ChangePet_pb::OPChangePetRet>(OP_pb::OPCODE_PET_BATTLE_CHANGE_S_RET,
                                        [](const ChangePet_pb::OPChangePetRet&) {})
      .records([this](const ChangePet_pb::OPChangePetRet& m) {
        applyBattle(fl::rewardList(m.battle()));
        rebuild();
      })
      .on<ChangePetSkill_pb::OPChangePetSkillRet>(OP_pb::OPCODE_PET_SKILL_CHANGE_S_RET,
                                                  [](const ChangePetSkill_pb::OPChangePetSkillRet&) {})
      .records([this](const ChangePetSkill_pb::OPChangePetSkillRet& m) {
        // This answer also brings skill records, which are handed over together with the line-up
        // so that one rebuild shows both.
        applyBattle(fl::rewardList(m.battle()), fl::rewardList(m.skill()));
        rebuild();
      })
      .on<PetBattleUnlock_pb::OPPetBattleUnlockRet>(
          OP_pb::OPCODE_PET_BATTLE_UNLOCK_S_RET,
          [this](host::PageContainer& c, const PetBattleUnlock_pb::OPPetBattleUnlockRet&) {
            // The title is drawn into the page's container, so it is refreshed in this handler,
            // which receives one, and not in the records handler.
            if (auto* title = layer_.module<fl::RefreshTitleInfo>()) title->showTitle(c);
          })
      .records([this](const PetBattleUnlock_pb::OPPetBattleUnlockRet& m) {
        applyBattle(fl::rewardList(m.battle()));
        rebuild();
      })
      .on<PetOnBattle_pb::OPPetOnRet>(OP_pb::OPCODE_PET_ON_BATTLE_S_RET, [](const PetOnBattle_pb::OPPetOnRet&) {})
      .records([this](const PetOnBattle_pb::OPPetOnRet& m) {
        applyBattle(fl::rewardList(m.petbattlearray().petbattle()));
        rebuild();
      });
  // The skill slots arrive as onClick1 to onClick4 and pass their number from 1. The plain onClick
  // under kHolder is a different press, that of a carousel view.
  page_->presses()
      .on("onPlayerInfo", [this] { fp::pushPageNow(layer_, "PlayerInfPage"); })
      .on("onClickLeft", [this] { onClickLeft(); })
      .on("onClickRight", [this] { onClickRight(); })
      .on("onFateBtn", [this] { PetOnBattle(); })
      .on("onAddPet", [this] { showChoosePetPage(); })
      .on("onSoulSkillBtn", [this] { onSoulSkillBtn(); })
      .on("onAllNatureBtn", [this] { onAllNatureBtn(); })
      .numbered("onClick", 1, 4, [this](int i) { onSkillSlot(i); })
      .under(PetTeamPageContent::kHolder, "onClick", [this] { content_.click(); });
}

void PetTeamPage::onEnter(host::PageContainer& c) {
  container_ = &c;
  // Back from a chooser's own confirm the position on show stays; a chooser
  // left by the host's navigation returns nothing, and the page opens as
  // from anywhere.
  bool returned = false;
  if (data.enterFromSellecingPage) {
    auto* pets = layer_.module<PetChoosePage>();
    auto* skills = layer_.module<PetChooseSkillPage>();
    // Both results are taken into variables before they are combined; calling takeReturn() inside
    // the || would skip the second call whenever the first returned true.
    const bool pet = pets && pets->takeReturn(kName);
    const bool skill = skills && skills->takeReturn(kName);
    returned = pet || skill;
  }
  // Cleared on each entry, so the next one counts as a return only if a chooser is opened again
  // from here.
  data.enterFromSellecingPage = false;
  // This has to be settled before the leftover choices below are sent, since putPet() and
  // putSkill() read the position from data.
  if (!returned) data.curBattlePosition = 0;
  content_.initCallBackFunc([this] { clickedCallBack(); }, [this] { onMoveEnd(true); }, [this] { onMoveEnd(false); },
                            [this] { onMoveStart(); });
  if (auto* title = layer_.module<fl::RefreshTitleInfo>()) title->showTitle(c);
  // A choice left in a chooser's block (a chooser without its confirm
  // request) is placed now.
  if (auto* skills = layer_.module<PetChooseSkillPage>()) {
    // The choice is copied out and sent before initParameters() sets the chooser up again.
    data.selPetSkillID = skills->block.selPetSkillID;
    if (data.selPetSkillID) {
      putSkill(*data.selPetSkillID);
      skills->initParameters();
    }
  }
  if (auto* pets = layer_.module<PetChoosePage>()) {
    selPetID = pets->block.selPetID;
    if (selPetID) {
      putPet(*selPetID);
      pets->initParameters();
    }
  }
  rebuild();
  // Comes after the position is final, since the music belongs to the pet on show.
  playPositionMusic();
}

void PetTeamPage::onExit(host::PageContainer&) {
  // A slide must not move the position while the page is away at a chooser.
  content_.stop();
  layer_.host().sound().playGeneralMusic();
  // With no container, rebuild() does nothing; answers that arrive while the page is away still
  // update the records, and the next entry draws them.
  container_ = nullptr;
}

void PetTeamPage::rebuild() {
  if (!container_) return;
  host::PageContainer& c = *container_;
  // The old views leave the scene before buildAllContents() drops the containers they belong to.
  if (host::Node* holder = c.getVarNode(PetTeamPageContent::kHolder)) holder->removeAllChildren();
  auto* util = layer_.module<PetTeamPageUtility>();
  // A rebuild can cut a slide short, and then onMoveEnd() never comes to undo what onMoveStart()
  // disabled. The refreshPage() call below follows this one, as it may turn the fighting-pet
  // button off again.
  if (util) util->setClickBtnEnabled(c, true);
  content_.buildAllContents(c, data, page_->presses());
  if (util) util->refreshPage(c, data);
}

void PetTeamPage::playPositionMusic() {
  // The general music is the fallback for a locked or empty position and for a pet without a sound
  // in the table.
  std::string music = kGeneralMusic;
  const host::PetBattleInfo* r = layer_.host().serverData().getPetBattleInfoByIndex(data.curBattlePosition);
  if (r && r->petid() > 0) {
    auto* util = layer_.module<fl::PetUtility>();
    const int itemId = util ? util->Global_GetPetItemIDfromID(r->petid()) : 0;
    const host::TableItem* row = host::getPetItemByID(layer_.host().tableManagers(), itemId);
    if (row && !row->soundurl().empty())
      music = row->soundurl();
    else
      layer_.log("PetTeamPage: pet " + std::to_string(r->petid()) + " has no music in the pet table");
  }
  layer_.host().sound().playMusic(music);
}

// The left arrow goes to the previous position, which enters from the left, so the views travel
// right. From position 2 this slides right and onMoveEnd(false) makes it 1.
void PetTeamPage::onClickLeft() { content_.onRightBtnClicked(data); }
void PetTeamPage::onClickRight() { content_.onLeftBtnClicked(data); }

void PetTeamPage::onMoveStart() {
  if (!container_) return;
  // The name and the soul skill belong to the pet that is leaving, so they are hidden while the
  // views move.
  fp::setVisible(layer_, *container_, "mPetNameNode", false);
  fp::setVisible(layer_, *container_, "mSoulSkillNode", false);
  layer_.host().sound().playMusic(kMoveMusic);
  // Off until onMoveEnd(), or until a rebuild that interrupts the slide.
  if (auto* util = layer_.module<PetTeamPageUtility>()) util->setClickBtnEnabled(*container_, false);
}

void PetTeamPage::onMoveEnd(bool movedLeft) {
  // The wrap has to agree with incoming_ in slide(), or the page would describe another position
  // than the one in the middle. With max 3, a left move from 3 gives 0 and a right move from 0
  // gives 3.
  const int max = content_.getMaxPosIndex();
  if (movedLeft)
    data.curBattlePosition = data.curBattlePosition + 1 > max ? 0 : data.curBattlePosition + 1;
  else
    data.curBattlePosition = data.curBattlePosition - 1 < 0 ? max : data.curBattlePosition - 1;
  if (container_)
    if (auto* util = layer_.module<PetTeamPageUtility>()) {
      util->setClickBtnEnabled(*container_, true);
      // The redraw enables the fighting-pet button only for a position with a pet.
      util->refreshPage(*container_, data);
    }
  playPositionMusic();
}

std::optional<int> PetTeamPage::consumeOf(int position) {
  auto* tables = layer_.module<PetTables>();
  // An empty result covers a missing table, a missing row and a price that is no whole number; the
  // caller shows 0 for it.
  if (!tables) return std::nullopt;
  const auto* row = tables->PetBattleArrayUnlockTable.find(position);
  return row ? fl::toInteger<int>(row->consume) : std::nullopt;
}

void PetTeamPage::clickedCallBack() {
  auto* util = layer_.module<PetTeamPageUtility>();
  if (!util) return;
  // A click on the middle view has three outcomes: a locked position offers to unlock, a placed
  // pet opens its info page with a change button, and an empty position goes straight to the
  // chooser.
  if (util->isPetSlotLocked(data)) {
    // Copied so that the request unlocks the position named in the question, even if the page's
    // position changes before the player answers.
    const int position = data.curBattlePosition;
    const std::string text = fp::langString(
        layer_, "@UnlockPetSlotTips", {host::Value(static_cast<double>(consumeOf(position).value_or(0)))});
    if (auto* decision = layer_.module<fl::DecisionPage>())
      decision->show(text, guard_.wrap([this, position](bool yes) {
        if (!yes) return;
        fp::ask<PetBattleUnlock_pb::OPPetBattleUnlock>(
            layer_, page_->answers(), OP_pb::OPCODE_PET_BATTLE_UNLOCK_S_RET, OP_pb::OPCODE_PET_BATTLE_UNLOCK_C, true,
            [position](PetBattleUnlock_pb::OPPetBattleUnlock& m) { m.set_position(position); });
      }));
    return;
  }
  if (util->isPetSlotHasPet(data)) {
    fp::open<PetInfoPage>(layer_, PetInfoPage::changing(util->getCurEquipedPet(data), false,
                                                        guard_.wrap([this](std::int64_t) { showChoosePetPage(); }),
                                                        fp::str(layer_, "@ChangePet")));
    return;
  }
  showChoosePetPage();
}

void PetTeamPage::onSkillSlot(int i) {
  auto* util = layer_.module<PetTeamPageUtility>();
  if (!util) return;
  auto& box = layer_.host().messageBox();
  // The checks run from the outside in, so the message names the first obstacle: the position,
  // then the pet, then the slot's own lock.
  if (util->isPetSlotLocked(data)) return box.Msg_Box_Lan("@UnlockPetSlot");
  if (!util->isPetSlotHasPet(data)) return box.Msg_Box_Lan("@PutPetFirst");
  const auto lock = util->isSkillSlotLocked(data, i);
  if (lock.locked) {
    box.Msg_Box(fp::langString(layer_, "@SkillSlotLocked", {host::Value(static_cast<double>(lock.level.value_or(0)))}));
    return;
  }
  // Slots are numbered from 1 on the buttons and from 0 in the request, so slot 3 is stored as 2.
  // It is set before a chooser can open, because showChooseSkillPage() and putSkill() read it.
  data.selSkillPosition = i - 1;
  if (util->isSkillSlotHasSkill(data, i)) {
    fp::open<PetSkillInfoPage>(
        layer_, PetSkillInfoPage::changing(util->getEquipedSkill(data, i), false, kName,
                                           guard_.wrap([this](std::int64_t) { showChooseSkillPage(); }),
                                           fp::str(layer_, "@ChangeSkill")));
    return;
  }
  showChooseSkillPage();
}

void PetTeamPage::showChoosePetPage() {
  auto* chooser = layer_.module<PetChoosePage>();
  auto* util = layer_.module<fl::PetUtility>();
  auto* team = layer_.module<PetTeamPageUtility>();
  if (!chooser || !util || !team) return;
  // Set only after the module check, so that a chooser that cannot open leaves no sign of a visit.
  // onEnter() reads it to decide whether the position is kept.
  data.enterFromSellecingPage = true;
  // The pets already in battle go in the argument that showChooseSkillPage() uses for what is not
  // to be offered again. The opcode names the answer to putPet().
  chooser->initParameters(
      std::nullopt,
      [util](std::int64_t a, std::int64_t b) { return util->sortPetByQualityAndLevelAndInBattle_Up(a, b); },
      team->getInbattlePets(), kName, std::nullopt, guard_.wrap([this](std::int64_t id) { putPet(id); }),
      OP_pb::OPCODE_PET_BATTLE_CHANGE_S_RET);
  fp::postChangePage(layer_, PetChoosePage::kName);
}

void PetTeamPage::showChooseSkillPage() {
  auto* chooser = layer_.module<PetChooseSkillPage>();
  auto* util = layer_.module<fl::PetUtility>();
  auto* team = layer_.module<PetTeamPageUtility>();
  if (!chooser || !util || !team) return;
  data.enterFromSellecingPage = true;
  // The skill being replaced is not offered again.
  PetIds replaced;
  // getEquipedSkill() counts slots from 1, hence the + 1 on the stored position. An id of 0 or
  // less is not a skill and leaves the list empty.
  if (std::int64_t id = team->getEquipedSkill(data, data.selSkillPosition + 1); id > 0) replaced.push_back(id);
  chooser->initParameters(
      std::nullopt,
      [util](std::int64_t a, std::int64_t b) { return util->sortPetSkillByQualityAndLevelAndEquiped(a, b); }, replaced,
      kName, std::nullopt, guard_.wrap([this](std::int64_t id) { putSkill(id); }),
      OP_pb::OPCODE_PET_SKILL_CHANGE_S_RET);
  fp::postChangePage(layer_, PetChooseSkillPage::kName);
}

// The chooser's confirm sends the put and waits for its answer itself; the
// page-independent handling writes the line-up it brings. A confirm again
// after a timeout must send again, so the put keeps no account here.
void PetTeamPage::putPet(std::int64_t petID) {
  // The request carries a 32-bit id. One beyond that range, such as 3000000000, is logged and
  // nothing is sent.
  auto id = fl::toInteger<std::int32_t>(static_cast<double>(petID));
  if (!id) return layer_.log("PetTeamPage: pet id " + std::to_string(petID) + " does not fit the request");
  // This is the position the chooser was opened for: onExit() stops the carousel, so no slide
  // moves it in the meantime.
  const int position = data.curBattlePosition;
  fp::send<ChangePet_pb::OPChangePet>(layer_, OP_pb::OPCODE_PET_BATTLE_CHANGE_C, true,
                                      [&](ChangePet_pb::OPChangePet& m) {
                                        m.set_position(position);
                                        m.set_petid(*id);
                                      });
}

void PetTeamPage::putSkill(std::int64_t skillID) {
  auto id = fl::toInteger<std::int32_t>(static_cast<double>(skillID));
  if (!id) return layer_.log("PetTeamPage: skill id " + std::to_string(skillID) + " does not fit the request");
  fp::send<ChangePetSkill_pb::OPChangePetSkill>(layer_, OP_pb::OPCODE_PET_SKILL_CHANGE_C, true,
                                                [&](ChangePetSkill_pb::OPChangePetSkill& m) {
                                                  m.set_newskillid(*id);
                                                  // The pet's position and the skill slot both count
                                                  // from 0 here, and together they say where the skill
                                                  // goes.
                                                  m.set_battleposition(data.curBattlePosition);
                                                  m.set_skillposition(data.selSkillPosition);
                                                });
}

void PetTeamPage::PetOnBattle() {
  auto* util = layer_.module<PetTeamPageUtility>();
  // Nothing is sent for a position without a pet or for the pet that is already the fighting one.
  if (!util || !util->isPetSlotHasPet(data) || util->isOnBattle(data)) return;
  const host::PetBattleInfo* r = layer_.host().serverData().getPetBattleInfoByIndex(data.curBattlePosition);
  // The request names the battle record by its own id, not by the id of the pet placed in it.
  auto id = r ? fl::toInteger<std::int32_t>(static_cast<double>(r->id())) : std::nullopt;
  if (!id) return;
  fp::ask<PetOnBattle_pb::OPPetOn>(layer_, page_->answers(), OP_pb::OPCODE_PET_ON_BATTLE_S_RET,
                                   OP_pb::OPCODE_PET_ON_BATTLE_C, true,
                                   [&](PetOnBattle_pb::OPPetOn& m) { m.set_battleid(*id); });
}

void PetTeamPage::onSoulSkillBtn() {
  auto* util = layer_.module<PetTeamPageUtility>();
  if (!util || !util->isPetSlotHasPet(data)) return;
  fp::open<PetSoulSkillInfoPage>(layer_, PetSoulSkillInfoPage::showing(util->getCurEquipedPet(data), false));
}

void PetTeamPage::onAllNatureBtn() {
  // With a pet on show the popup about that pet opens, otherwise the team total. No position is
  // passed on, as PetTeamInfoSingle reads it from this page's data.
  const host::PetBattleInfo* r = layer_.host().serverData().getPetBattleInfo(data.curBattlePosition);
  fp::postPushPage(layer_, r && r->petid() != 0 ? "PetTeamInfoSingle" : "PetTeamInfoTotal");
}

void PetTeamPage::applyBattle(std::vector<const google::protobuf::Message*> battle,
                              std::vector<const google::protobuf::Message*> skills) {
  auto* drops = layer_.module<fl::DropManager>();
  if (!drops) return;
  fl::RewardRecord r;
  // The lists hold pointers into the answer, so gotRewards() is called at once, while the handler
  // still has the message.
  r.lists["petBattle"] = std::move(battle);
  // The skill list is entered only when there are records in it, so answers without skills hand
  // over the line-up alone.
  if (!skills.empty()) r.lists["petSkillInfo"] = std::move(skills);
  drops->gotRewards(r);
}

}  // namespace pets
