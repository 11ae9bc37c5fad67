/*
 * Shows the before and after cards of an upgrade on one animated page. The base class registers
 * the page and drives it: entering calls the subclass's setAllUIInformation() and starts the
 * timeline, and the end of the timeline posts the request to hide the cover. The subclasses fill
 * the two sides from parameters that the flow must set before the page is entered.
 */
#include "crew/upgrades/UpgradeAnimation.h"

#include "host/Records.h"
#include "crew/upgrades/UpgradeFlows.h"
#include "framework/pages/PageKit.h"
#include "host/ServerDateManager.h"

namespace crew {

namespace {
constexpr const char* kCrewTable = "DiscipleTableManager";
constexpr const char* kAwakenTable = "AwakenDiscipleTableManager";

std::string countText(const std::optional<int>& n) { return std::to_string(n.value_or(0)); }
}  // namespace

// The name and layout pointers are stored, not copied, so they must outlive the page; the
// subclasses pass constants. The hook is registered while the subclass is still being constructed,
// so the pure virtual setAllUIInformation() may run only later, from the enter event.
UpgradeAnimation::UpgradeAnimation(fl::FeatureLayer& layer, const char* name, const char* layout)
    : layer_(layer), name_(name), layout_(layout) {
  // The page has no buttons, so no press table: its events go to its life
  // cycle alone.
  fl::pages::defineCreationHook(
      layer_, name_, std::string("OnCreate_") + name_,
      guard_.wrap([this, life = lifeCycle()](const std::string& event, host::PageContainer& c) {
        life.handle(layer_, name_, event, c);
      }));
}

fl::LifeCycle UpgradeAnimation::lifeCycle() {
  return fl::LifeCycle()
      .load([this](host::PageContainer& c) { c.loadCcbiFile(layout_); })
      .enter([this](host::PageContainer& c) {
        // The cards are filled before the timeline starts, so it does not begin with the layout's
        // placeholder content.
        setAllUIInformation(c);
        c.runAnimation("Default Timeline");
      })
      .animationDone([this] { fl::pages::postHideCover(layer_, name_); })
      .init([] {})
      .execute([] {})
      .exit([] {})
      .unexpected(layer_, "unExpected eventName : ");
}

void UpgradeAnimation::drawCard(host::PageContainer& c, const host::TableItem* row, const char* name, const char* pic,
                                const char* background) {
  if (!row) return;
  fl::pages::setLabel(layer_, c, name, row->name());
  fl::pages::setSprite(layer_, c, pic, row->bodypic());
  // A quality without a background leaves the sprite as the layout has it.
  if (const std::string bg = qualityBackground(row->quality()); !bg.empty()) fl::pages::setSprite(layer_, c, background, bg);
}

// The before side takes its numbers from params because the player's record already holds the
// result by now; the flow has to save them before the answer is applied. The after side reads its
// level and rebirth count from that record.
void CardAnimation::setAllUIInformation(host::PageContainer& c) {
  host::Host& h = layer_.host();
  drawCard(c, h.tableManagers().find(kCrewTable, params.itemId), "mMemNameTex", "mMemPic", "mQualitybg");
  fl::pages::setLabel(layer_, c, "mMemLV", std::to_string(params.level));
  fl::pages::setLabel(layer_, c, "mBreakNum", std::to_string(params.upgradelevel));
  fl::pages::setLabel(layer_, c, "mRenascenceSubscriptNum", countText(params.rebirthCount));
  const host::TableItem* after = h.tableManagers().find(kCrewTable, params.afterItemId);
  drawCard(c, after, "mMemNameTex2", "mMemPic2", "mQualitybg2");
  // The after side shows the crew member as the answer has just written it;
  // with no such record the layout's own text stays.
  const host::DiscipleInfo* now = after ? h.serverData().getUserDiscipleInfoByItemID(params.afterItemId) : nullptr;
  if (!now) return;
  fl::pages::setLabel(layer_, c, "mMemLV2", std::to_string(now->level()));
  fl::pages::setLabel(layer_, c, "mRenascenceSubscriptNum2",
                      countText(now->has_rebirthcount() ? std::optional<int>(now->rebirthcount()) : std::nullopt));
}

void CrewAwakeningAnimation::setAllUIInformation(host::PageContainer& c) {
  // With either half unset nothing is drawn, yet the timeline still runs and the page closes as
  // usual.
  if (!animationDiscipleBeforeServer || !animationDiscipleAfterLocal) return;
  const AwakeningBefore& before = *animationDiscipleBeforeServer;
  const AwakeningAfter& after = *animationDiscipleAfterLocal;
  drawCard(c, layer_.host().tableManagers().find(kAwakenTable, before.itemid), "mMemNameTex", "mMemPic", "mQualitybg");
  fl::pages::setLabel(layer_, c, "mMemLV", std::to_string(before.level));
  fl::pages::setLabel(layer_, c, "mBreakNum", std::to_string(before.upgradelevel));
  const std::string rebirths = countText(before.rebirthCount);
  fl::pages::setLabel(layer_, c, "mRenascenceSubscriptNum", rebirths);
  fl::pages::setLabel(layer_, c, "mMemNameTex2", after.name);
  // The level after awakening is a fixed 1, while the rebirth count of the before side is repeated
  // unchanged.
  fl::pages::setLabel(layer_, c, "mMemLV2", "1");
  fl::pages::setSprite(layer_, c, "mMemPic2", after.bodyPic);
  fl::pages::setLabel(layer_, c, "mRenascenceSubscriptNum2", rebirths);
  if (const std::string bg = qualityBackground(after.quality); !bg.empty()) fl::pages::setSprite(layer_, c, "mQualitybg2", bg);
}

}  // namespace crew
