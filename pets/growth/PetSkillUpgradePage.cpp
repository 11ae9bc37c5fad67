/*
 * Upgrades one target skill by consuming others, picked by hand or by quick fill. Target and
 * materials live on the shared board through PetSkillUpgradeBoard, which is how this page, the
 * chooser and the result page pass them on. onUpgrade() checks the silver, saves the old values
 * and may ask for confirmation before send(). The answer is recorded by recordUpgraded(), and a
 * separate handler opens the result page.
 */
#include "pets/growth/PetSkillUpgradePage.h"

#include <algorithm>

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "PetUpgradeSkill_pb.pb.h"
#include "framework/common/Common.h"
#include "framework/common/DropManager.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/DecisionPage.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/PetUtility.h"
#include "framework/pages/RefreshTitleInfo.h"
#include "pets/growth/PetSkillUpChoosePage.h"
#include "pets/growth/PetSkillUpGradeResultPage.h"
#include "host/ServerDateManager.h"

namespace pets {

namespace fp = fl::pages;

// --- the board

std::int64_t PetSkillUpgradeBoard::target() const {
  // A missing field reads as 0, which the pages use for "no target".
  return fl::toInteger<std::int64_t>(layer_.host().board().getField("UpgradePetSkill")).value_or(0);
}

// Stored as a double, which holds whole numbers exactly up to 2^53.
void PetSkillUpgradeBoard::setTarget(std::int64_t id) {
  layer_.host().board().setField("UpgradePetSkill", host::Value(static_cast<double>(id)));
}

std::string PetSkillUpgradeBoard::returnPage() const {
  return fp::textArg(layer_.host().board().getField("jumpPetSkillPageName")).value_or("");
}

// Returns the ids that still have a record, in board order. The board itself is not changed, so
// its own count can be higher than the size of this list.
PetIds PetSkillUpgradeBoard::materials() const {
  host::BlackBoard& board = layer_.host().board();
  PetIds out;
  const int n = board.getPetSkillConsumeNum();
  for (int i = 0; i < n; ++i)
    if (const std::int64_t id = board.getPetSkillConsume(i); layer_.host().serverData().petSkills().byId(id))
      out.push_back(id);
  return out;
}

void PetSkillUpgradeBoard::setMaterials(const PetIds& ids) {
  host::BlackBoard& board = layer_.host().board();
  // Cleared first because the new set replaces the old one; without it the ids would pile up.
  board.resetPetSkillConsume();
  for (std::int64_t id : ids) board.addPetSkillConsume(id);
}

void PetSkillUpgradeBoard::clearBefore() {
  host::BlackBoard& board = layer_.host().board();
  board.setField("PetSkillUpgradeBeforeLV", host::Value(0.0));
  board.setField("PetSkillUpgradeBeforeQuantityA", host::Value(std::string()));
  board.setField("PetSkillUpgradeBeforeQuantityB", host::Value(std::string()));
}

// Shared by the upgrade page and the result page. Sprites the layout lacks are skipped, and the
// second banner shows for a skill with a second attribute type.
void drawUpgradeSkill(fl::FeatureLayer& layer, host::PageContainer& c, const host::PetSkill& skill) {
  if (host::Sprite* icon = c.getVarSprite("mSkillPic")) {
    icon->setTexture(skill.iconPic);
    icon->setScale(1.0f);
  }
  if (host::Sprite* frame = c.getVarSprite("mQualityFrame")) {
    frame->setTexture(skill.frameNormal);
    frame->setColor(skill.frameColor);
  }
  fp::setVisible(layer, c, "mBannerNode2", skill.attriTypeB != 0);
  fp::setLabel(layer, c, "mSkillName", skill.name);
  fp::setLabel(layer, c, "mSkillLevel", std::to_string(skill.level));
  fp::setLabel(layer, c, "mBannerNum1", skill.quantityStrA);
  fp::setLabel(layer, c, "mBannerNum2", skill.quantityStrB);
  fp::setSprite(layer, c, "mSkillQuality", skill.qualityImageFile);
  fp::setSprite(layer, c, "mBanner1", skill.attriAIcon);
  fp::setSprite(layer, c, "mBanner2", skill.attriBIcon);
}

// --- the page

PetSkillUpgradePage::PetSkillUpgradePage(fl::FeatureLayer& layer) : layer_(layer), board_(layer) {
  for (const char* m : {PetSkillUpChoosePage::kName, PetSkillUpGradeResultPage::kName}) layer_.require(m);
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::create(layer_, kName, std::move(o));
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); });
  page_->answers()
      .on<PetUpgradeSkill_pb::OPPetUpgradeSkillRet>(
          OP_pb::OPCODE_PET_SKILL_SWALLOW_S_RET,
          [this](const PetUpgradeSkill_pb::OPPetUpgradeSkillRet&) {
            fp::postChangePage(layer_, PetSkillUpGradeResultPage::kName);
          })
      // The skill, the silver and the line-up an upgrade leaves are the
      // player's once, whichever visit asked; the result page is the asking visit's.
      .records([this](const PetUpgradeSkill_pb::OPPetUpgradeSkillRet& m) { recordUpgraded(m); })
      // The skill it carries is the target its request named.
      .names([](const PetUpgradeSkill_pb::OPPetUpgradeSkillRet& m, const PetUpgradeSkill_pb::OPPetUpgradeSkill& asked) {
        // With 42 asked for, an answer carrying skill 43 does not match, while one that carries no
        // skill or no id is accepted.
        return !m.has_skill() || !m.skill().has_id() || m.skill().id() == asked.id();
      });
  page_->presses()
      .on("onChooseSkill",
          [this] {
            // Tells onExit() to keep the target, which is needed again when the chooser returns.
            info.changePageState = 1;
            fp::postChangePage(layer_, PetSkillUpChoosePage::kName);
          })
      .on("onQuickUpSkill", [this] { onQuickUpSkill(); })
      .close("onQuit",
             [this] {
               board_.setTarget(0);
               layer_.host().board().resetPetSkillConsume();
               fp::postChangePage(layer_, board_.returnPage());
             })
      .on("onUpgrade", [this] { onUpgrade(); });
}

// Spares valuable skills: a candidate has level 1 or less and a quality other than 1 and 5. None
// of these meets the conditions in onUpgrade() that call for a confirmation, so a set made by
// quick fill alone is sent without a question.
bool PetSkillUpgradePage::allowForQuickFill(std::int64_t id) {
  if (id == board_.target()) return false;
  auto skill = layer_.host().petViews().petSkill(id);
  return skill && !skill->isInBattle && skill->level <= 1 && skill->quality != 5 && skill->quality != 1;
}

// The sort is stable, so equal skills keep their record order. Without PetUtility the list stays
// in record order. onQuickUpSkill() reads the result from the back.
PetIds PetSkillUpgradePage::quickFillSkills() {
  PetIds out;
  host::RecordStore<host::PetSkillInfo>& store = layer_.host().serverData().petSkills();
  for (int i = 0; i < store.count(); ++i)
    if (const host::PetSkillInfo* r = store.byIndex(i); r && allowForQuickFill(r->id())) out.push_back(r->id());
  if (auto* util = layer_.module<fl::PetUtility>())
    std::stable_sort(out.begin(), out.end(),
                     [util](std::int64_t a, std::int64_t b) { return util->sortPetSkillByQualityAndLevel_Up(a, b); });
  return out;
}

// Used by the chooser for picking by hand, so it is looser than quick fill: carried skills and the
// target are barred, while high quality is allowed.
PetIds PetSkillUpgradePage::excludeSkills() {
  PetIds out;
  host::RecordStore<host::PetSkillInfo>& store = layer_.host().serverData().petSkills();
  for (int i = 0; i < store.count(); ++i)
    if (const host::PetSkillInfo* r = store.byIndex(i))
      if (auto skill = layer_.host().petViews().petSkill(r->id()); skill && skill->isPetSkillCarriedBy)
        out.push_back(r->id());
  out.push_back(board_.target());
  return out;
}

void PetSkillUpgradePage::onEnter(host::PageContainer& c) {
  container_ = &c;
  info.changePageState = 0;
  if (auto* title = layer_.module<fl::RefreshTitleInfo>()) title->showSimpleTitle(c);
  draw(c);
}

void PetSkillUpgradePage::onExit(host::PageContainer&) {
  // Leaving without a flagged page change gives up the upgrade. The chooser and the result page
  // depend on the target still being there.
  if (info.changePageState == 0) board_.setTarget(0);
  container_ = nullptr;
}

// Draws from the board each time, so callers write the board first. Rate and price need both a
// target and at least one material; without materials the hint to select cards takes their place.
void PetSkillUpgradePage::draw(host::PageContainer& c) {
  auto target = layer_.host().petViews().petSkill(board_.target());
  if (target) drawUpgradeSkill(layer_, c, *target);
  const PetIds materials = board_.materials();
  const bool any = !materials.empty();
  for (const char* n : {"mRateLabel", "mRateValue", "mMoneyNeededLabel", "mMoneyNeeded", "mCoinPic"})
    fp::setVisible(layer_, c, n, any);
  fp::setVisible(layer_, c, "mSelectCard", !any);
  fp::setLabel(layer_, c, "mSelectCard", fp::str(layer_, "@SelectConsumeCard"));
  if (any && target) {
    fp::setLabel(layer_, c, "mRateValue", target->curUpgradeRatioString);
    fp::setLabel(layer_, c, "mMoneyNeeded", std::to_string(target->consumeMoneyNeeded));
  }
  host::VaribleManager& settings = layer_.host().settings();
  // Node names count from 1, the materials from 0. With two materials, n = 2 reads index 1, and n
  // = 3 falls through to the default icon and frame.
  for (int n = 1; n <= kMaxSkillMaterials; ++n) {
    const std::string pic = "mSkillPic" + std::to_string(n);
    const std::string frame = "mFrame" + std::to_string(n);
    auto skill = n <= static_cast<int>(materials.size())
                     ? layer_.host().petViews().petSkill(materials[static_cast<std::size_t>(n - 1)])
                     : std::nullopt;
    if (skill) {
      if (host::Sprite* s = c.getVarSprite(pic)) {
        s->setTexture(skill->iconPic);
        s->setScale(1.0f);
      }
      fp::setMenuImages(c, frame, skill->frameNormal, skill->frameSelected);
    } else {
      fp::setSprite(layer_, c, pic, settings.getSetting("DefaultIcon_ImageFile"));
      fp::setMenuImages(c, frame, settings.getSetting("FrameNormal_ImageFile"),
                        settings.getSetting("FrameSelected_ImageFile"));
    }
  }
  fp::setEnabled(layer_, c, "mUpgradeButton", any);
  // The button shows from the configured level on, that level included.
  const double open = fl::Common::stringToInt(settings.getSetting("OneKeySkillOpen"));
  const double level = static_cast<double>(layer_.host().serverData().getUserBasicInfo().level());
  fp::setVisible(layer_, c, "mQuickUpSkill", level >= open);
}

// Tops up what is already chosen instead of replacing it. With room for five and two materials
// picked, up to three candidates are added, and the search keeps an id from entering twice.
void PetSkillUpgradePage::onQuickUpSkill() {
  const PetIds candidates = quickFillSkills();
  PetIds set = board_.materials();
  // From the worst up: D before C before B.
  for (auto it = candidates.rbegin(); it != candidates.rend() && set.size() < kMaxSkillMaterials; ++it)
    if (std::find(set.begin(), set.end(), *it) == set.end()) set.push_back(*it);
  // Reached when there were no materials and no candidates. If some were already chosen and
  // nothing could be added, the same set is written back.
  if (set.empty()) {
    layer_.host().messageBox().Msg_Box_Lan("@oneKeySkillOpenNotEnough");
    return;
  }
  board_.setMaterials(set);
  if (container_) draw(*container_);
}

void PetSkillUpgradePage::onUpgrade() {
  // Set before the request because the answer's handler switches to the result page without
  // touching the flag, and onExit() would otherwise clear the target that page looks up.
  info.changePageState = 1;
  const std::int64_t targetId = board_.target();
  auto target = layer_.host().petViews().petSkill(targetId);
  // A material the player no longer owns counts as none.
  const PetIds materials = board_.materials();
  if (!target || materials.empty()) return;
  // The amount is converted to a number for the comparison; one that cannot be read counts as 0.
  const double silver = fl::toNumber(layer_.host().serverData().getUserBasicInfo().silvercoins()).value_or(0);
  if (silver < static_cast<double>(target->consumeMoneyNeeded)) {
    layer_.host().messageBox().Msg_Box_Lan("@SilverCoinsNotEnougth");
    return;
  }
  host::BlackBoard& board = layer_.host().board();
  // Saved before sending, since after the answer the skill view may already hold the new values
  // and the result page needs the old ones.
  board.setField("PetSkillUpgradeBeforeLV", host::Value(static_cast<double>(target->level)));
  board.setField("PetSkillUpgradeBeforeQuantityA", host::Value(target->quantityStrA));
  board.setField("PetSkillUpgradeBeforeQuantityB", host::Value(target->quantityStrB));
  // One valuable material is enough to ask first: quality 1 or 5 at any level, or quality 2 above
  // level 1. Quality 2 at level 1 goes through without a question, at level 2 it does not.
  bool good = false;
  for (std::int64_t id : materials)
    if (auto m = layer_.host().petViews().petSkill(id))
      good = good || m->quality == 1 || m->quality == 5 || (m->quality == 2 && m->level > 1);
  if (!good) return send(targetId, materials);
  // The answer may come after this function has returned, so the target and materials are captured
  // by value. What is sent is the set the player was asked about, even if the board has changed.
  // Without a DecisionPage nothing is sent.
  if (auto* decision = layer_.module<fl::DecisionPage>())
    decision->show("@UpgradeSkillConfirmMsg", guard_.wrap([this, targetId, materials](bool yes) {
      if (yes) send(targetId, materials);
    }));
}

// The request has 32-bit ids. A target that does not fit stops the request, while a material that
// does not fit is left out and the rest are sent.
void PetSkillUpgradePage::send(std::int64_t target, const PetIds& materials) {
  auto id = fl::toInteger<std::int32_t>(static_cast<double>(target));
  if (!id) {
    layer_.log("PetSkillUpgradePage: skill id " + std::to_string(target) + " does not fit the request");
    return;
  }
  fl::pages::ask<PetUpgradeSkill_pb::OPPetUpgradeSkill>(
      layer_, page_->answers(), OP_pb::OPCODE_PET_SKILL_SWALLOW_S_RET, OP_pb::OPCODE_PET_SKILL_SWALLOW_C, true,
      [&](PetUpgradeSkill_pb::OPPetUpgradeSkill& m) {
        m.set_id(*id);
        for (std::int64_t k : materials)
          if (auto n = fl::toInteger<std::int32_t>(static_cast<double>(k))) m.add_kid(*n);
      });
}

// Does not touch the page, so it can run after the page has closed. It hands the skill, the silver
// and the line-up to the DropManager in one record.
void PetSkillUpgradePage::recordUpgraded(const PetUpgradeSkill_pb::OPPetUpgradeSkillRet& m) {
  if (auto* drops = layer_.module<fl::DropManager>()) {
    fl::RewardRecord r;
    // The lists hold pointers into m, not copies, so the record must not outlive the message. It
    // is passed on within this call.
    r.lists["petSkillInfo"] = {&m.skill()};
    r.silver = std::to_string(m.silvercoins());
    std::vector<const google::protobuf::Message*> battle;
    for (const auto& slot : m.battle()) battle.push_back(&slot);
    r.lists["petBattle"] = std::move(battle);
    drops->gotRewards(r);
  }
}

}  // namespace pets
