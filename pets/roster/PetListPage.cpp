/*
 * Shows the player's pets, pet souls, pet skills and skill fragments as four tabs over one list,
 * and turns row presses into page changes or requests. data.mCurTabIndex steers it all: rebuild()
 * gathers and sorts the ids for that tab, drawRow() draws a cell from its id, and onRowPress()
 * picks the action. The constructor wires buttons, rows and server answers once; onEnter() then
 * binds the page container and makes the list, which must exist before rows can be built, and
 * onExit() lets both go.
 */
#include "pets/roster/PetListPage.h"

#include <algorithm>

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "PetRecruit_pb.pb.h"
#include "framework/common/DropManager.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/PetUtility.h"
#include "pets/PetGrowthData.h"
#include "pets/PetInfoPage.h"
#include "pets/PetSkillCard.h"
#include "pets/PetSkillInfoPage.h"
#include "pets/PetSoulInfoPage.h"
#include "pets/PetTeamPageUtility.h"
#include "pets/roster/PetRecruitResultPage.h"
#include "host/ServerDateManager.h"

namespace pets {

namespace fp = fl::pages;

namespace {
// Indexed by tab minus one, so the order must match the tab numbers used in the constructor: tab 4
// takes PetChipContent.ccbi.
constexpr const char* kCellLayouts[] = {"PetMembersContent.ccbi", "PetMembersChipContent.ccbi", "PetSkillContent.ccbi",
                                        "PetChipContent.ccbi"};
// Making the list, building its rows and routing their presses all go by this name, so they must
// agree on it.
constexpr const char* kList = "mContent";
}  // namespace

// Raw quality numbers do not sort by worth: 5 is best, then 1 down to 4. The rank turns that into
// a larger-is-better number, so quality 1 gets 4 and quality 4 gets 1; an unknown quality gets 0
// and sorts last.
int PetListPage::qualityRank(int quality) {
  switch (quality) {
    case 5: return 5;
    case 1: return 4;
    case 2: return 3;
    case 3: return 2;
    case 4: return 1;
    default: return 0;
  }
}

PetListPage::PetListPage(fl::FeatureLayer& layer) : layer_(layer) {
  layer_.require("PetTeamPageUtility");
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::create(layer_, kName, std::move(o));
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .message([this](host::PageContainer& c) { onReceiveMessage(c); });
  page_->answers()
      .on<PetRecruit_pb::OPRecruitPetRet>(OP_pb::OPCODE_RECRUIT_PETRET_S_RET,
                                          [this](const PetRecruit_pb::OPRecruitPetRet& m) {
                                            // The result page gets the recruited pet's item id
                                            // before the change to it is posted, so the id is in
                                            // place when the page opens.
                                            if (auto* result = layer_.module<PetRecruitResultPage>())
                                              result->data.initParameters(m.pet().itemid());
                                            fp::postChangePage(layer_, PetRecruitResultPage::kName);
                                          })
      // The costs are kept past the roster's visits: an answer to an earlier
      // visit's request keeps them too.
      .on<PetSkillScrapBuild_pb::OPPetSkillScrapInfoRet>(OP_pb::OPCODE_PET_SKILL_SCRAP_INFO_S,
                                                         [](const PetSkillScrapBuild_pb::OPPetSkillScrapInfoRet&) {})
      .records([this](const PetSkillScrapBuild_pb::OPPetSkillScrapInfoRet& m) { onScrapInfo(m); })
      // Any answer, even one that does not parse, ends the synthesis under way.
      .on<PetSkillScrapBuild_pb::OPPetSkillScrapBuildRet>(
          OP_pb::OPCODE_PET_SKILL_SCRAP_BUILD_S,
          [this](const PetSkillScrapBuild_pb::OPPetSkillScrapBuildRet& m) { onScrapBuild(m); })
      // The built skill is the player's once, whichever visit asked.
      .records([this](const PetSkillScrapBuild_pb::OPPetSkillScrapBuildRet& m) {
        // A refused or empty answer adds nothing; petskill(0) below needs at least one entry.
        if (m.status() == 0 || m.petskill_size() == 0) return;
        if (auto* drops = layer_.module<fl::DropManager>()) drops->gotPetSkill(m.petskill(0));
      });
  // The number given to onTab() is what tabIds(), drawRow(), onRowPress() and kCellLayouts go by;
  // a new tab has to be added to all of them.
  page_->presses()
      .on("onToggleMemberButton", [this](host::PageContainer& c) { onTab(c, 1); })
      .on("onToggleSoulButton", [this](host::PageContainer& c) { onTab(c, 2); })
      .on("onPetSkillButton", [this](host::PageContainer& c) { onTab(c, 3); })
      .on("onChipButton", [this](host::PageContainer& c) { onTab(c, 4); })
      .on("onMembersOn", [this] { onSell(); })
      .row(kList, "onOprButton_1", [this](host::PageContainer& cell) { onRowPress(cell, RowPress::First); })
      .row(kList, "onOprButton_2", [this](host::PageContainer& cell) { onRowPress(cell, RowPress::Second); })
      .row(kList, "onShowMemberInfo", [this](host::PageContainer& cell) { onRowPress(cell, RowPress::Info); });
  layer_.host().registerScriptPage("PetSkillScrapBuild");
  layer_.host().registerScriptPage("PetSkillScrapInfoPage");
}

// --- life cycle

void PetListPage::onEnter(host::PageContainer& c) {
  // Set before rebuild(), which does nothing without a container.
  container_ = &c;
  // Lets onReceiveMessage() hear of closed pages; onExit() removes it again.
  c.registerMessage(host::MSG_MAINFRAME_POPPAGE);
  // The rows are drawn below without waiting for the answer; onScrapInfo() rebuilds the fragment
  // tab when the costs come.
  sendScrapInfo();
  list_.make(layer_, c, kList, 4, 4);
  rebuild();
}

void PetListPage::onExit(host::PageContainer& c) {
  c.removeMessage(host::MSG_MAINFRAME_POPPAGE);
  list_.destroy();
  // A cost answer may still be recorded after the page is left; with no container, the rebuild()
  // it calls returns at once.
  container_ = nullptr;
  // Lets the next good answer replace the costs; the old ones stay in use until then.
  needInitQuanlityParam = true;
}

void PetListPage::rebuild() {
  if (!container_) return;
  list_.clear();
  // Keeps the index into kCellLayouts in range: a stored tab of 9 becomes 4 and uses the last
  // entry.
  const int tab = std::clamp(data.mCurTabIndex, 1, 4);
  if (list_.exists())
    list_.buildIds(layer_, "pet list", tabIds(tab), kCellLayouts[tab - 1],
                   guard_.wrap(page_->presses().rows(kList, [this](const std::string& ev, host::PageContainer& cell) {
                     if (ev == "luaRefreshItemView") drawRow(cell);
                   })));
  // Runs even when there is no list to fill, so the labels and tab buttons still follow the tab.
  refreshPage(*container_);
}

// Updates the labels and buttons around the list and leaves the rows alone, which is why onTab()
// can call it by itself.
void PetListPage::refreshPage(host::PageContainer& c) {
  const host::UserBasicInfo& basic = layer_.host().serverData().getUserBasicInfo();
  const int tab = data.mCurTabIndex;
  fp::setLabel(layer_, c, "mPlayerName", basic.name());
  fp::setLabel(layer_, c, "mPlayerLv", std::to_string(basic.level()));
  fp::setLabel(layer_, c, "mGold", std::to_string(basic.goldcoins()));
  fp::setLabel(layer_, c, "mCoin", basic.silvercoins());
  fp::setLabel(layer_, c, "mTabName_1", fp::str(layer_, "@Pet"));
  // Selling is offered on the pet and skill tabs; souls and fragments hide the node.
  fp::setVisible(layer_, c, "mNodeSale", tab == 1 || tab == 3);
  fp::setLabel(layer_, c, "mMembersOnText", fp::str(layer_, tab == 3 ? "@Sell" : "@PetSell"));
  if (tab == 3) fp::setLabel(layer_, c, "mTabText2", fp::str(layer_, "@PetSPNotice"));
  // costPrompt() is empty until a cost is known, and the label is then shown without text.
  if (tab == 4) fp::setLabel(layer_, c, "mTabText2", costPrompt());
  fp::setVisible(layer_, c, "mTabText2", tab == 3 || tab == 4);
  // Sets the buttons both ways, so that the one for the tab just left does not stay selected.
  for (int i = 1; i <= 4; ++i)
    if (host::MenuItemImage* b = c.getVarMenuItemImage("mTab_" + std::to_string(i))) {
      if (i == tab)
        b->selected();
      else
        b->unselected();
    }
}

void PetListPage::onTab(host::PageContainer& c, int tab) {
  // Pressing the open tab again keeps the rows as they are and just sets the labels and buttons
  // again.
  if (data.mCurTabIndex == tab) return refreshPage(c);
  data.mCurTabIndex = tab;
  rebuild();
}

void PetListPage::onSell() { fp::postChangePage(layer_, data.mCurTabIndex == 3 ? "PetSkillSellPage" : "PetSellPage"); }

// Coming back from a synthesis redraws the list, as stacks may have been used up or changed place;
// closing other pages leaves it alone.
void PetListPage::onReceiveMessage(host::PageContainer& c) {
  if (fp::poppedPage(c) == "PetSkillScrapBuild") rebuild();
}

// --- orders

bool PetListPage::sortPetByQualityAndLevel_PetList(std::int64_t a, std::int64_t b) {
  auto* team = layer_.module<PetTeamPageUtility>();
  // Team members go first, then pets marked as in battle, then the better quality and the higher
  // level. Pets alike in all four compare equal, and an id without a pet is treated as a
  // default-made one.
  const bool fa = team && team->isPetOnBattle(a), fb = team && team->isPetOnBattle(b);
  if (fa != fb) return fa;
  host::PetViews& views = layer_.host().petViews();
  const host::Pet pa = views.pet(a).value_or(host::Pet{}), pb = views.pet(b).value_or(host::Pet{});
  if (pa.isInBattle != pb.isInBattle) return pa.isInBattle;
  const int ra = qualityRank(pa.quality), rb = qualityRank(pb.quality);
  if (ra != rb) return ra > rb;
  return pa.level > pb.level;
}

// Compares by rank alone; souls of one quality count as equal, and the stable sort in tabIds()
// keeps those in store order.
bool PetListPage::sortPetSoulByQuality_PetList(std::int64_t a, std::int64_t b) {
  host::PetViews& views = layer_.host().petViews();
  const int qa = views.petSoul(a).value_or(host::PetSoul{}).quality;
  const int qb = views.petSoul(b).value_or(host::PetSoul{}).quality;
  return qualityRank(qa) > qualityRank(qb);
}

// Collects the ids a tab lists, in display order. They come from a different store for each tab,
// so an id means something only together with the tab it was collected for.
std::vector<std::int64_t> PetListPage::tabIds(int tab) {
  host::ServerDateManager& store = layer_.host().serverData();
  std::vector<std::int64_t> ids;
  switch (tab) {
    case 1: {
      for (int i = 0; i < store.pets().count(); ++i) ids.push_back(store.pets().byIndex(i)->id());
      // Without the module the pets stay in store order; the skill tab does the same.
      if (auto* util = layer_.module<fl::PetUtility>())
        std::stable_sort(ids.begin(), ids.end(), [util](std::int64_t a, std::int64_t b) {
          return util->sortPetByQualityAndLevelAndInBattle_Up(a, b);
        });
      break;
    }
    case 2: {
      // Souls with none left are skipped, as are empty fragment stacks further down.
      for (int i = 0; i < store.petSouls().count(); ++i)
        if (const host::PetSoulInfo* s = store.petSouls().byIndex(i); s->count() > 0) ids.push_back(s->id());
      std::stable_sort(ids.begin(), ids.end(),
                       [this](std::int64_t a, std::int64_t b) { return sortPetSoulByQuality_PetList(a, b); });
      break;
    }
    case 3: {
      for (int i = 0; i < store.petSkills().count(); ++i) ids.push_back(store.petSkills().byIndex(i)->id());
      if (auto* util = layer_.module<fl::PetUtility>())
        std::stable_sort(ids.begin(), ids.end(), [util](std::int64_t a, std::int64_t b) {
          return util->sortPetSkillByQualityAndLevelAndEquiped(a, b);
        });
      break;
    }
    default: {
      for (int i = 0; i < store.getPetSkillScrapInfoTotalNum(); ++i)
        if (const host::PetSkillScrapInfo* s = store.getPetSkillScrapInfoByIndex(i); s->count() != 0)
          ids.push_back(s->id());
      // The comparator looks up stack, table row and cost as it goes, so neither the store nor the
      // costs may change during the sort.
      std::stable_sort(ids.begin(), ids.end(), [this](std::int64_t a, std::int64_t b) {
        return sortSkillScrapByCountAndQualityAndItemId(a, b);
      });
      break;
    }
  }
  return ids;
}

// --- rows

void PetListPage::drawRow(host::PageContainer& cell) {
  auto id = fl::pages::shownId(cell);
  if (!id) return;
  // The same number can be a pet on one tab and a soul on another, so the tab decides where the id
  // is looked up. onRowPress() must split the tabs the same way.
  switch (data.mCurTabIndex) {
    case 1: drawPet(cell, *id); break;
    case 2: drawSoul(cell, *id); break;
    case 3:
      if (auto skill = layer_.host().petViews().petSkill(*id))
        drawPetSkillRow(layer_, cell, *skill);
      else
        layer_.log("PetListPage: no pet skill " + std::to_string(*id) + "; the row is not drawn");
      break;
    default: drawScrap(cell, *id); break;
  }
}

void PetListPage::onRowPress(host::PageContainer& cell, RowPress press) {
  auto id = fl::pages::shownId(cell);
  if (!id) return;
  switch (data.mCurTabIndex) {
    case 1: petButton(press, *id); break;
    case 2: soulButton(press, *id, cell); break;
    case 3: skillButton(press, *id, cell); break;
    default: scrapButton(press, *id); break;
  }
}

void PetListPage::drawPet(host::PageContainer& cell, std::int64_t id) {
  auto pet = layer_.host().petViews().pet(id);
  if (!pet) {
    layer_.log("PetListPage: no pet " + std::to_string(id) + "; the row is not drawn");
    return;
  }
  fp::setSprite(layer_, cell, "mHeadPic", pet->iconPic);
  fp::setMenuImages(cell, "mFace", pet->frameNormal, pet->frameSelected);
  fp::setLabel(layer_, cell, "mMPName", pet->name);
  fp::setSprite(layer_, cell, "mMemQualityPic", pet->qualityImageFile);
  fp::setLabel(layer_, cell, "mMPLevel", std::to_string(pet->level));
  // The picture is set just for a pet in battle, but visibility is set both ways so that it is
  // hidden for the others.
  if (pet->isInBattle) fp::setSprite(layer_, cell, "mMPInBattlePic", layer_.host().settings().getSetting("Flag_InBattle"));
  fp::setVisible(layer_, cell, "mMPInBattlePic", pet->isInBattle);
  fp::setLabel(layer_, cell, "mOprName_2", fp::str(layer_, "@PetEvolution"));
  fp::setLabel(layer_, cell, "mEvolutionLVNum", std::to_string(pet->evolutionLevel));
}

void PetListPage::drawSoul(host::PageContainer& cell, std::int64_t id) {
  auto soul = layer_.host().petViews().petSoul(id);
  if (!soul) {
    layer_.log("PetListPage: no pet soul " + std::to_string(id) + "; the row is not drawn");
    return;
  }
  host::Frames& frames = layer_.host().frames();
  fp::setSprite(layer_, cell, "mHeadPic", soul->iconPic);
  fp::setMenuImages(cell, "mFace", frames.getFrameNormalSpirte(soul->quality), frames.getFrameSelectedSpirte(soul->quality));
  fp::setLabel(layer_, cell, "mMPName", soul->name);
  fp::setSprite(layer_, cell, "mMemQualityPic", frames.getQualityImageFile(soul->quality));
  fp::setLabel(layer_, cell, "mMPLevel", std::to_string(soul->count));
  // A recruitable soul shows one of two things: with gapNum 3, the text in numText; with gapNum 0
  // or below, the recruit button. One that cannot be recruited shows neither.
  const bool missing = soul->canRecruit && soul->gapNum > 0;
  if (missing) fp::setLabel(layer_, cell, "mChipText", soul->numText);
  fp::setVisible(layer_, cell, "mChipText", missing);
  fp::setVisible(layer_, cell, "mMPInBattlePic", false);
  const bool full = soul->canRecruit && soul->gapNum <= 0;
  if (full) {
    if (host::MenuItemImage* b = cell.getVarMenuItemImage("mOprButton1"))
      b->setNormalImage(layer_.host().settings().getSetting("DiscipleSoulRecruitBtn"));
    fp::setLabel(layer_, cell, "mOprName_1", soul->oprText);
  }
  fp::setVisible(layer_, cell, "mOprButton1", full);
  fp::setVisible(layer_, cell, "mOprName_1", full);
}

void PetListPage::petButton(RowPress press, std::int64_t id) {
  if (press == RowPress::First) {
    auto pet = layer_.host().petViews().pet(id);
    if (!pet) return;
    // The level limit for inheriting grows with the player's level: at player level 20 it is 80
    // for quality 5 and 60 for the rest. A pet exactly at the limit is refused too, so a quality 1
    // pet at level 60 gets the message.
    const int cap = (pet->quality == 5 ? 4 : 3) * layer_.host().serverData().getUserBasicInfo().level();
    if (cap <= pet->level) {
      layer_.host().messageBox().Msg_Box_Lan(pet->quality == 5 ? "@CannotJoinInheritSPet" : "@CannotJoinInherit");
      return;
    }
    // The pet is stored before the page change is posted, so the choice is already there when the
    // page opens. The evolution branch keeps the same order.
    setInheritPetID(layer_, id);
    fp::postChangePage(layer_, "PetInheritPage");
  } else if (press == RowPress::Second) {
    setEvolutionPet(layer_, id);
    fp::postChangePage(layer_, "PetEvolutionPage");
  } else if (press == RowPress::Info) {
    fp::open<PetInfoPage>(layer_, PetInfoPage::changing(
                                      id, false,
                                      [this](std::int64_t petId) {
                                        // Uses the id the info page hands back, not the one it was
                                        // opened with.
                                        setEvolutionPet(layer_, petId);
                                        fp::postChangePage(layer_, "PetEvolutionPage");
                                      },
                                      "@PetEvolutionTrain"));
  }
}

void PetListPage::soulButton(RowPress press, std::int64_t id, host::PageContainer&) {
  auto soul = layer_.host().petViews().petSoul(id);
  if (!soul) return;
  if (press == RowPress::First) {
    // drawSoul() hides the button for such a soul; a press that comes anyway is dropped here.
    if (!soul->canRecruit) return;
    // The request carries the soul's item id, not the row's id. Its answer goes to the handler set
    // in the constructor, which opens the result page.
    fl::pages::ask<PetRecruit_pb::OPRecruitPet>(layer_, page_->answers(), OP_pb::OPCODE_RECRUIT_PETRET_S_RET,
                                                OP_pb::OPCODE_RECRUIT_PET_C, true,
                                                [&](PetRecruit_pb::OPRecruitPet& m) { m.set_id(soul->itemID); });
  } else if (press == RowPress::Info) {
    fp::open<PetSoulInfoPage>(layer_, {.petID = soul->itemID});
  }
}

void PetListPage::skillButton(RowPress press, std::int64_t id, host::PageContainer& cell) {
  if (press == RowPress::First) {
    // A maxed skill's button is disabled; a press that still arrives is ignored.
    if (host::MenuItemImage* b = cell.getVarMenuItemImage("mOprButton1"); b && !b->isEnabled()) return;
    // The upgrade is set up with the skill's id and this page's name before the change is posted.
    startPetSkillUpgrade(layer_, id, kName);
    fp::postChangePage(layer_, "PetSkillUpgradePage");
  } else if (press == RowPress::Info) {
    fp::open<PetSkillInfoPage>(layer_, PetSkillInfoPage::showing(id, false, kName));
  }
}

}  // namespace pets
