/*
 * Lists the player's pet skills in sorted order and routes the presses on each row. Entering the
 * page collects the ids from the server data, sorts them and builds the rows; each row then looks
 * its skill up again by id when it is drawn. The order is therefore fixed until the next visit,
 * while a redrawn row shows the skill's current values.
 */
#include "pets/roster/PetSkillPage.h"

#include <algorithm>

#include "host/Records.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/PetUtility.h"
#include "framework/pages/RefreshTitleInfo.h"
#include "pets/PetGrowthData.h"
#include "pets/PetSkillCard.h"
#include "pets/PetSkillInfoPage.h"
#include "host/ServerDateManager.h"

namespace pets {

namespace fp = fl::pages;

namespace {
// The row presses bound in the constructor and the list built on entering must use the same name,
// or the presses would not belong to these rows.
constexpr const char* kList = "mSkillContent";
}  // namespace

PetSkillPage::PetSkillPage(fl::FeatureLayer& layer) : layer_(layer) {
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::create(layer_, kName, std::move(o));
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer&) { list_.destroy(); });
  page_->presses()
      .on("onDisassemble", [this] { fp::postChangePage(layer_, "PetSkillSellPage"); })
      // Bound by the layout; this page gives them nothing to do.
      .on("onConfirm", [] {})
      .on("onOrderByDesc", [] {})
      .row(kList, "onOprButton_1",
           [this](host::PageContainer& cell) {
             auto id = fl::pages::shownId(cell);
             if (!id) return;
             // A maxed skill's button is disabled; a press that still arrives is ignored.
             if (host::MenuItemImage* b = cell.getVarMenuItemImage("mOprButton1"); b && !b->isEnabled()) return;
             // The upgrade is told its skill, and this page's name, before the change to its page
             // is posted.
             startPetSkillUpgrade(layer_, *id, kName);
             fp::postChangePage(layer_, "PetSkillUpgradePage");
           })
      .row(kList, "onShowMemberInfo", [this](host::PageContainer& cell) {
        auto id = fl::pages::shownId(cell);
        if (!id) return;
        fp::open<PetSkillInfoPage>(layer_, PetSkillInfoPage::showing(*id, false, kName));
      });
}

void PetSkillPage::onEnter(host::PageContainer& c) {
  list_.make(layer_, c, kList, 4, 4);
  std::vector<std::int64_t> ids;
  auto& skills = layer_.host().serverData().petSkills();
  for (int i = 0; i < skills.count(); ++i) ids.push_back(skills.byIndex(i)->id());
  // A stable sort keeps skills that compare equal in server order. Without the utility module the
  // ids stay unsorted and the list is still built.
  if (auto* util = layer_.module<fl::PetUtility>())
    std::stable_sort(ids.begin(), ids.end(), [util](std::int64_t a, std::int64_t b) {
      return util->sortPetSkillByQualityAndLevelAndEquiped(a, b);
    });
  list_.buildIds(layer_, "pet list", ids, kCellLayout,
                 guard_.wrap(page_->presses().rows(kList, [this](const std::string& ev, host::PageContainer& cell) {
                   // Of the events passed on here, the refresh event alone draws the row; others
                   // are ignored.
                   if (ev == "luaRefreshItemView") drawRow(cell);
                 })));
  if (auto* title = layer_.module<fl::RefreshTitleInfo>()) title->showSimpleTitle(c);
  fp::setLabel(layer_, c, "mTabText3", fp::str(layer_, "@PetSkill"));
  fp::setLabel(layer_, c, "mTabText1", fp::str(layer_, "@Sell"));
  fp::setLabel(layer_, c, "mTabText2", fp::str(layer_, "@PetSPNotice"));
}

void PetSkillPage::drawRow(host::PageContainer& cell) {
  auto id = fl::pages::shownId(cell);
  if (!id) return;
  // The id was taken when the list was built, so the skill may no longer be found; the row is then
  // logged and left as it is.
  if (auto skill = layer_.host().petViews().petSkill(*id))
    drawPetSkillRow(layer_, cell, *skill);
  else
    layer_.log("PetSkillPage: no pet skill " + std::to_string(*id) + "; the row is not drawn");
}

}  // namespace pets
