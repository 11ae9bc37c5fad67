/*
 * Lets the player turn a chosen skill into the one a table row pairs with it. On enter the choice
 * confirmed in SkillSelect is copied into flags_.sourceSkill, and refreshPage derives
 * evolutionIndex and flags_.finalSkill from it; onUpgrade relies on both and sends the request.
 * The answer passes the records handler first and then onEvolutionAnswer, which for a returned
 * skill starts the evolution timeline and blocks touches until onAnimationDone. Snapshots and
 * status live in the shared SkillEvolutionFlags, while the parsed rows stay in costConfig.
 */
#include "crew/growth/SkillEvolution.h"

#include <cmath>

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "framework/common/OutsideNumbers.h"
#include "crew/growth/SkillSelect.h"
#include "framework/common/Common.h"
#include "framework/common/DropManager.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/Requests.h"
#include "host/ServerDateManager.h"

namespace crew {

namespace pb = SkillEvolution_pb;

namespace {
constexpr const char* kSkillTable = "SkillTableManager";
constexpr host::Color3B kWhite{255, 255, 255};
constexpr host::Color3B kRed{255, 0, 0};
// These name lists serve only to show and hide whole panels at once; drawSide and drawCost fill
// the nodes. A node added to a panel belongs in its list too, or it stays visible in the empty
// state.
constexpr const char* kChosenPanel[] = {"mSkillName1", "mSkillLevel1", "mBannerNum1", "mSkillPic01",
                                        "mLevelPic1",  "mSkillQuality1", "mBuffPic1"};
constexpr const char* kTargetPanel[] = {"mSkillName2", "mSkillLevel2", "mBannerNum2", "mSkillPic02",
                                        "mLevelPic2",  "mSkillQuality2", "mBuffPic2"};
constexpr const char* kCostPanel[] = {"mItemposter1", "mItemposter2", "mFrame1",    "mFrame2",
                                      "mGoodsName1",  "mGoodsName2",  "mGoodsNum1", "mGoodsNum2"};

fl::CommonPage::Options pageOptions() {
  fl::CommonPage::Options o;
  o.ccbiFile = SkillEvolution::kLayout;
  return o;
}

// An item the player has no record of counts as 0, so callers can compare and print without a null
// check.
std::int64_t held(host::ServerDateManager& data, int itemId) {
  const host::ToolInfo* t = data.getUserToolInfoByItemId(itemId);
  return t ? t->count() : 0;
}
// One side of the evolution, "1" the chosen skill and "2" what it becomes,
// shown at the chosen skill's level.
void drawSide(fl::FeatureLayer& layer, host::PageContainer& c, const std::string& side, const SkillSnapshot& skill,
              int level) {
  // The level comes as its own argument, so both sides show the same one whatever the snapshot
  // holds.
  fl::pages::setLabel(layer, c, "mSkillName" + side, skill.name);
  fl::pages::setLabel(layer, c, "mSkillLevel" + side, std::to_string(level));
  fl::pages::setLabel(layer, c, "mBannerNum" + side, skill.quantityString);
  fl::pages::setSprite(layer, c, "mSkillPic0" + side, skill.iconPic);
  fl::pages::setSprite(layer, c, "mSkillQuality" + side, skill.qualityImage);
  fl::pages::setSprite(layer, c, "mBuffPic" + side, skill.atkTypePic);
}

}  // namespace

// Percent example: 0.1 growing by 0.0125 is 0.125 at level 3, which gives 1250, then 12.5, and the
// outer floor leaves 12%. Whole example: 10 growing by 2.1 is 18.4 at level 5 and becomes 19.
// Level 1 gives the initial quantity itself.
std::string evolutionQuantityString(int type, double initQuantity, double initGrowthRate, int level) {
  const double q = initQuantity + (level - 1) * initGrowthRate;
  if (!std::isfinite(q)) return "0";
  if (type >= 3) return fl::numberToText(std::floor(std::ceil(q * 10000 - 0.0001) / 100)) + "%";
  // For q = 0 the ceil gives a negative zero, which fabs turns into a plain 0; it also drops the
  // sign of a negative value.
  return fl::numberToText(std::fabs(std::ceil(q - 0.0001)));
}

SkillEvolution::SkillEvolution(fl::FeatureLayer& layer)
    : layer_(layer),
      flags_(layer.required<SkillEvolutionFlags>()),
      page_(fl::CommonPage::create(layer, kName, pageOptions())) {
  // The page has no choice of its own: onEnter takes it from this module's list, and
  // onQualityFrame fills that list.
  layer_.require(SkillSelect::kName);
  fl::pages::defineOwnCreationHook(layer_, *page_, "OnCreat_SkillEvolution");
  page_->lifeCycle()
      .load([this](host::PageContainer& c) { onLoad(c); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); });
  page_->answers()
      // The help is kept for the module's life: what it shows is the help
      // page, opened later by the button.
      .on<pb::OPGetHelpInfoRet>(OP_pb::OPCODE_GET_SKILL_EVOLUTION_HELP_RET_S, [](const auto&) {})
      .records([this](const pb::OPGetHelpInfoRet& m) { flags_.helpInfo = m.helpinfo(); })
      .on<pb::OPDoEvolutionRet>(OP_pb::OPCODE_DO_SKILL_EVOLUTION_RET_S,
                                [this](host::PageContainer& c, const auto& m) { onEvolutionAnswer(c, m); })
      // The spent items' counts and the new skill, once, whichever page stands.
      .records([this](const pb::OPDoEvolutionRet& m) {
        fl::DropManager* drops = layer_.module<fl::DropManager>();
        if (!drops) return;
        for (const auto& t : m.toolinfo()) drops->gotTool(t);
        if (m.has_skillinfo()) drops->gotSkill(m.skillinfo());
      });
  page_->lifeCycle().animationDone([this](host::PageContainer& c) { onAnimationDone(c); });
  page_->presses()
      .on("onQualityFrame", [this] { onQualityFrame(); })
      .on("onUpgrade", [this](host::PageContainer& c) { onUpgrade(c); })
      .on("onDisassemble", [this] { onDisassemble(); })
      .on("onHelp", [this] { onHelp(); });
}

// Depends on costConfig, which the first enter fills; before that, or when the table could not be
// read, it turns down every skill.
bool SkillEvolution::skillFilter(const host::SkillInfo& skill) const {
  const host::TableItem* kind = layer_.host().tableManagers().find(kSkillTable, skill.itemid());
  if (!kind || kind->quality() != 1) return false;
  for (const SkillEvolutionRow& row : costConfig)
    if (row.sourceSkill == skill.itemid()) return true;
  return false;
}

// --- life cycle

void SkillEvolution::onLoad(host::PageContainer& c) {
  c.loadCcbiFile(kLayout);
  if (host::Label* d = c.getVarLabelBMFont("mDescription")) {
    d->setVisible(false);
    fl::pages::setLabel(layer_, c, "mDescription", "");
  }
}

void SkillEvolution::onEnter(host::PageContainer& c) {
  host::Host& h = layer_.host();
  if (fl::Common* common = layer_.module<fl::Common>()) {
    common->getBlackBoardVariable(host::Value("CurrFruitPosition"), true);
    common->getBlackBoardVariable(host::Value("ChangeFromCabin"), true);
  }
  // The rows are parsed before anything below draws, since both onInitParam and refreshPage read
  // costConfig.
  if (flags_.isFirstEnter) {
    getCostInfoFromConfig();
    flags_.isFirstEnter = false;
  }
  fl::pages::ask<pb::OPGetHelpInfo>(layer_, page_->answers(), OP_pb::OPCODE_GET_SKILL_EVOLUTION_HELP_RET_S,
                                    OP_pb::OPCODE_GET_SKILL_EVOLUTION_HELP_C, true,
                                    [](auto& help) { help.set_version(1); });
  onInitParam(c);
  runTimeline(c, SkillEvolutionFlags::animationRespire);
  SkillSelect* picker = layer_.module<SkillSelect>();
  flags_.selectedSkillId = picker ? picker->list.selectedConfirmId : 0;
  // A confirmed skill the host no longer knows is dropped here and in the picker as well,
  // otherwise the picker would hand back the same stale id on the next enter.
  if (flags_.selectedSkillId != 0 && !h.crewViews().skill(flags_.selectedSkillId)) {
    flags_.selectedSkillId = 0;
    if (picker) picker->list.selectedConfirmId = 0;
  }
  // With id 0 this empties sourceSkill, and refreshPage then falls back to the empty state.
  flags_.sourceSkill = transformSkill(flags_.selectedSkillId);
  refreshPage(c);
}

void SkillEvolution::onExit(host::PageContainer&) {
  // An evolution left before its animation ends must not keep touches blocked.
  touchBlock_.lift(layer_);
}

// The name is remembered because onAnimationDone receives just the container and has to tell which
// timeline ended.
void SkillEvolution::runTimeline(host::PageContainer& c, const char* timeline) {
  c.runAnimation(timeline);
  flags_.animationStatus = timeline;
}

// Columns 0 and 1 hold the source and target skill, column 2 a cost list of type:itemId:count
// entries parted by commas. For instance "1:7:20,1:8:5" becomes two costs, 20 of item 7 and 5 of
// item 8.
void SkillEvolution::getCostInfoFromConfig() {
  costConfig.clear();
  const host::TableReader* reader = layer_.host().tables().getTableReader(kTable);
  if (!reader) {
    layer_.log(std::string("SkillEvolution: ") + kTable + " cannot be read; nothing evolves");
    return;
  }
  const host::ResManager& res = layer_.host().resources();
  for (int i = 1; i < reader->getLineCount(); ++i) {
    SkillEvolutionRow row;
    auto source = fl::toInteger<int>(reader->getData(i, 0));
    auto target = fl::toInteger<int>(reader->getData(i, 1));
    if (!source || !target) {
      layer_.log(std::string(kTable) + ": row " + std::to_string(i) + " names no source or target skill; skipped");
      continue;
    }
    row.sourceSkill = *source;
    row.targetSkill = *target;
    row.needToolStr = fl::Split(reader->getData(i, 2), ",");
    for (const std::string& entry : row.needToolStr) {
      auto parts = fl::Split(entry, ":");
      SkillEvolutionCost cost;
      // A shorter entry is still pushed below, starting from zeros, so needTool keeps the same
      // positions as needToolStr.
      if (parts.size() >= 3) {
        cost.type = fl::toInteger<int>(parts[0]).value_or(0);
        cost.itemId = fl::toInteger<int>(parts[1]).value_or(0);
        cost.count = fl::toInteger<std::int64_t>(parts[2]).value_or(0);
      }
      // The lookup's count replaces the parsed one. When it finds nothing, the parsed count stays
      // in force while name and icon remain empty.
      if (auto info = res.getResInfoByTypeAndId(cost.type, cost.itemId, cost.count)) {
        cost.name = info->name();
        cost.icon = info->icon();
        cost.quality = info->quality();
        cost.count = info->count();
      }
      row.needTool.push_back(std::move(cost));
    }
    // Skipped rows leave no gap: if table row 2 is dropped, row 3 sits at index 1. A position in
    // costConfig is therefore not a table row number.
    costConfig.push_back(std::move(row));
  }
}

// Copies the host's view into a snapshot the page may alter, as refreshPage does with level and
// value. The id is normally that of a single skill; byItemId makes it a kind from the table, which
// is how the evolution target is found. Id 0 and an unknown skill both give nullopt.
std::optional<SkillSnapshot> SkillEvolution::transformSkill(std::int64_t id, bool byItemId) {
  if (id == 0) return std::nullopt;
  auto v = layer_.host().crewViews().skill(id, byItemId);
  if (!v) return std::nullopt;
  SkillSnapshot s;
  s.id = v->id;
  s.itemID = v->itemID;
  s.name = v->name;
  s.level = v->level;
  s.quantityString = v->quantityStr;
  s.iconPic = v->iconPic;
  s.quality = v->quality;
  s.qualityImage = v->qualityImage;
  s.atkTypePic = v->atkTypePic;
  // Type, starting value and growth come from the skill table, not from the view. A kind missing
  // there leaves the snapshot's defaults in these fields.
  if (const host::TableItem* kind = layer_.host().tableManagers().find(kSkillTable, v->itemID)) {
    s.type = kind->type();
    s.initQuantity = kind->initquantity();
    s.initGrowthRate = kind->initgrowthrate();
  }
  return s;
}

// --- drawing

void SkillEvolution::drawCost(host::PageContainer& c, const SkillEvolutionRow& row, bool withNeed) {
  host::ServerDateManager& data = layer_.host().serverData();
  fl::Common* common = layer_.module<fl::Common>();
  // The layout has two cost slots, so a third cost is not drawn; a row with one cost fills the
  // first slot alone.
  for (std::size_t k = 0; k < 2 && k < row.needTool.size(); ++k) {
    const SkillEvolutionCost& cost = row.needTool[k];
    const std::string n = std::to_string(k + 1);
    fl::pages::setSprite(layer_, c, "mItemposter" + n, cost.icon);
    if (withNeed && common) common->setFrameQuality(c.getVarMenuItemImage("mFrame" + n), host::Value(cost.quality));
    fl::pages::setLabel(layer_, c, "mGoodsName" + n, cost.name);
    const std::int64_t have = held(data, cost.itemId);
    // Without a need the slot is a mere preview: 5 held reads 5/0 in white. With a need of 20 the
    // same stock reads 5/20 in red.
    const std::int64_t need = withNeed ? cost.count : 0;
    fl::pages::setLabel(layer_, c, "mGoodsNum" + n, std::to_string(have) + "/" + std::to_string(need));
    if (host::Label* l = c.getVarLabelBMFont("mGoodsNum" + n)) l->setColor(!withNeed || have >= need ? kWhite : kRed);
  }
}

// The empty state, used on enter, when no skill is chosen and after a successful evolution. The
// first row's items stand in as a preview of the costs; with no rows at all the cost panel is
// hidden.
void SkillEvolution::onInitParam(host::PageContainer& c) {
  fl::pages::setVisible(layer_, c, "mSkillNameNode", false);
  for (const char* n : kChosenPanel) fl::pages::setVisible(layer_, c, n, false);
  for (const char* n : kTargetPanel) fl::pages::setVisible(layer_, c, n, false);
  fl::pages::setVisible(layer_, c, "mAddSkill", true);
  for (const char* n : kCostPanel) fl::pages::setVisible(layer_, c, n, !costConfig.empty());
  if (!costConfig.empty()) drawCost(c, costConfig.front(), false);
}

// Redraws everything from sourceSkill and works out evolutionIndex and finalSkill on the way, so
// it must run after each change of sourceSkill and before onUpgrade relies on them.
void SkillEvolution::refreshPage(host::PageContainer& c) {
  // The row is searched for anew: a choice no row names has no target and no cost.
  evolutionIndex = 0;
  flags_.finalSkill.reset();
  if (!flags_.sourceSkill) return onInitParam(c);
  const SkillSnapshot& source = *flags_.sourceSkill;
  fl::pages::setVisible(layer_, c, "mSkillNameNode", true);
  for (const char* n : kChosenPanel) fl::pages::setVisible(layer_, c, n, true);
  fl::pages::setVisible(layer_, c, "mAddSkill", false);
  drawSide(layer_, c, "1", source, source.level);

  for (std::size_t i = 0; i < costConfig.size(); ++i)
    if (costConfig[i].sourceSkill == source.itemID) {
      // Kept counting from 1 so that 0 can mean no row: a match at costConfig[2] stores 3, and
      // readers subtract 1. The loop goes on after a match, so of two rows with the same source
      // the later one counts.
      evolutionIndex = i + 1;
      flags_.finalSkill = transformSkill(costConfig[i].targetSkill, true);
      if (flags_.finalSkill) flags_.finalSkill->level = source.level;
    }
  const bool known = evolutionIndex != 0;
  // A row may match while its target cannot be looked up; then the costs are shown and the target
  // side stays hidden.
  for (const char* n : kTargetPanel) fl::pages::setVisible(layer_, c, n, known && flags_.finalSkill);
  for (const char* n : kCostPanel) fl::pages::setVisible(layer_, c, n, known);
  if (flags_.finalSkill) {
    SkillSnapshot& target = *flags_.finalSkill;
    // The text from the lookup need not belong to the source's level, so it is worked out again
    // for that level.
    target.quantityString = evolutionQuantityString(target.type, target.initQuantity, target.initGrowthRate, source.level);
    drawSide(layer_, c, "2", target, source.level);
  }
  if (known) drawCost(c, costConfig[evolutionIndex - 1], true);
}

// --- presses

void SkillEvolution::onQualityFrame() {
  SkillSelect* picker = fl::pages::need<SkillSelect>(layer_, kName);
  if (!picker) return;
  // The target is derived again by refreshPage when this page is next entered.
  flags_.finalSkill.reset();
  // The list's present sort direction is passed back in, so filling it anew keeps the order the
  // player had.
  picker->list.setList(allSkills(layer_.host().serverData()),
                       [this](const host::SkillInfo& s) { return host::Value(skillFilter(s)); },
                       &SkillList::sortByQualityAndLevel, picker->list.sortDesc);
  // The visit marks the skill this page holds, nothing an earlier visit marked.
  picker->list.selectedId = flags_.selectedSkillId;
  fl::pages::postChangePage(layer_, SkillSelect::kName);
}

// Checks the choice, the row, the stock and the id in turn, and sends only when all pass. Nothing
// is deducted here; the counts change through the records of the answer.
void SkillEvolution::onUpgrade(host::PageContainer&) {
  host::Host& h = layer_.host();
  host::MessageBoxPage& box = h.messageBox();
  // Both are tested because onAnimationDone zeroes the id after a success but leaves the source
  // snapshot in place.
  if (flags_.selectedSkillId == 0 || !flags_.sourceSkill) return box.Msg_Box_Lan("@PleaseChooseSkill");
  if (evolutionIndex == 0) {
    layer_.log("SkillEvolution: no row evolves skill " + std::to_string(flags_.sourceSkill->itemID));
    return;
  }
  const SkillEvolutionRow& row = costConfig[evolutionIndex - 1];
  for (std::size_t k = 0; k < 2 && k < row.needTool.size(); ++k) {
    const SkillEvolutionCost& cost = row.needTool[k];
    // Holding exactly the need is enough: 20 of 20 passes, 19 of 20 does not. The first item that
    // falls short is named and ends the check.
    if (cost.count > held(h.serverData(), cost.itemId))
      return box.Msg_Box(fl::pages::langString(layer_, "@NeedTools", {host::Value(cost.name)}));
  }
  // Snapshot ids are 64 bits wide and the request's field 32, so an id that does not fit stops the
  // request instead of being cut to another skill's id.
  const auto skillId = fl::fittingId<std::int32_t>(layer_, kName, "skill", flags_.sourceSkill->id);
  if (!skillId) return;
  pb::OPDoEvolution m;
  m.set_skillid(*skillId);
  fl::pages::ask(layer_, page_->answers(), OP_pb::OPCODE_DO_SKILL_EVOLUTION_RET_S, OP_pb::OPCODE_DO_SKILL_EVOLUTION_C,
                 m, true);
}

void SkillEvolution::onDisassemble() {
  host::Host& h = layer_.host();
  // A missing setting counts as not reached, so the low-level message appears then too; a level
  // equal to the setting opens the page.
  const auto level = fl::pages::settingNumber(layer_, "SkillDisassembleLevel");
  if (level && h.serverData().getUserBasicInfo().level() >= *level)
    return fl::pages::postChangePage(layer_, "SkillDisassembleChoosePage");
  h.messageBox().Msg_Box_Lan("@LianMengCreat_LowLevel");
}

void SkillEvolution::onHelp() {
  // Nothing to show before the first help answer.
  if (!flags_.helpInfo) return;
  if (fl::Common* common = layer_.module<fl::Common>()) common->goHelpPage(*flags_.helpInfo);
}

// --- answers

void SkillEvolution::onEvolutionAnswer(host::PageContainer& c, const pb::OPDoEvolutionRet& m) {
  host::Host& h = layer_.host();
  // Kept for onAnimationDone, which runs later without the message and resets the choice only for
  // status 1.
  flags_.status = m.status();
  // The records came first, so that the redraw below shows the spent items' counts.
  if (m.status() != 1) {
    refreshPage(c);
    h.messageBox().Msg_Box_Lan("@SkillEvolutionError" + std::to_string(m.status()));
  }
  if (m.has_skillinfo()) {
    // The message gives the id, and the full view is looked up from the host. If that finds
    // nothing, the result nodes are left as they are, yet the timeline below still runs.
    flags_.serverSkill = transformSkill(m.skillinfo().id());
    if (flags_.serverSkill && flags_.finalSkill && flags_.sourceSkill)
      flags_.finalSkill->quantityString =
          evolutionQuantityString(flags_.serverSkill->type, flags_.finalSkill->initQuantity,
                                  flags_.finalSkill->initGrowthRate, flags_.sourceSkill->level);
    if (flags_.serverSkill) {
      const SkillSnapshot& s = *flags_.serverSkill;
      // The nodes ending in 3 hold the evolved skill and are filled before the timeline starts.
      fl::pages::setLabel(layer_, c, "mSkillName3", s.name);
      fl::pages::setLabel(layer_, c, "mSkillLevel3", std::to_string(s.level));
      fl::pages::setSprite(layer_, c, "mSkillPic3", s.iconPic);
      fl::pages::setSprite(layer_, c, "mBuffPic3", s.atkTypePic);
      fl::pages::setSprite(layer_, c, "mSkillQuality3", s.qualityImage);
      fl::pages::setLabel(layer_, c, "mBannerNum3", s.quantityString);
    }
    // This also sets animationStatus, without which onAnimationDone would return early and not
    // lift the touch block set next.
    runTimeline(c, SkillEvolutionFlags::animationEvolution);
    touchBlock_.block(layer_);
  }
  h.sound().playEffect(kSound);
}

void SkillEvolution::onAnimationDone(host::PageContainer& c) {
  // The end of any other timeline must not reset the choice. The switch back to the idle timeline
  // below changes the status, so a second call stops here as well.
  if (flags_.animationStatus != SkillEvolutionFlags::animationEvolution) return;
  runTimeline(c, SkillEvolutionFlags::animationRespire);
  if (flags_.status == 1) {
    // The picker's ids are cleared with the page's own, since the next onEnter would otherwise
    // restore the old choice from selectedConfirmId.
    if (SkillSelect* picker = layer_.module<SkillSelect>()) {
      picker->list.selectedId = 0;
      picker->list.selectedConfirmId = 0;
    }
    flags_.selectedSkillId = 0;
    onInitParam(c);
  }
  touchBlock_.lift(layer_);
}

}  // namespace crew
