/*
 * Lets one of five totems be picked for the battle and sends the choice to the server. A totem
 * button stores a building key and opens the popup with it; the popup draws that totem and, when
 * confirmed, closes itself and sends the join request. Closing the first page without a choice
 * goes through a yes/no question before the map page is shown again.
 */
#include "alliance/battle/LianMengBattleTotemUsePage.h"

#include "alliance/battle/LianMengBattlePage.h"
#include "framework/pages/PageKit.h"

namespace alliance {

namespace {
// Number of totem buttons in the layout; the press handlers and both loops in onEnter depend on
// it.
constexpr int kTotems = 5;
}  // namespace

LianMengBattleTotemUsePage::LianMengBattleTotemUsePage(fl::FeatureLayer& layer) : BattlePage(layer, kName) {
  layer_.require(LianMengBattlePage::kName);
  presses_.close("onClose", [this] { onDecline(); }).numbered("onLMTotem", 1, kTotems, [this](int k) {
    // Buttons count from 1 and keys from 4: button 1 opens the popup with key 4, which is sent as
    // building index 3, and button 5 gives key 8 and index 7.
    LianMengChooseTotemID = k + 3;
    fl::pages::openNow<LianMengBattleTotemUsePopupPage>(layer_, {LianMengChooseTotemID});
  });
  backToMainPage();
  defineCreationHook(lifeCycle());
}

fl::LifeCycle LianMengBattleTotemUsePage::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .execute([this](host::PageContainer& c) {
        label(c, "mSelectTime", battleClock(layer_.host().timers().getTimeLeft("LianMengBattleCD")));
        // Runs each frame while the page is shown, next to the clock of the same stage.
        if (LianMeng* m = model()) m->rerequestAtStageEnd();
      });
}

// The marks and blood nodes are hidden before the model is checked, so they are hidden without a
// model too.
void LianMengBattleTotemUsePage::onEnter(host::PageContainer& c) {
  for (int i = 1; i <= kTotems; ++i) visible(c, "mLMTDestroy" + std::to_string(i), false);
  for (const char* name : {"mBloodJin", "mBloodTu", "mBloodMu", "mBloodHuo", "mBloodShui"}) visible(c, name, false);
  LianMeng* m = model();
  if (!m) return;
  const auto& totems = m->LianmengBattleInfo.buildingInfo;
  for (int i = 1; i <= kTotems; ++i) {
    const std::string n = std::to_string(i);
    if (static_cast<std::size_t>(i) > totems.size()) {
      // A totem the answer does not list cannot be chosen.
      fl::pages::setEnabled(layer_, c, "mLMTotem" + n, false);
      label(c, "mTotemLV" + n, "");
      continue;
    }
    const auto& totem = totems[static_cast<std::size_t>(i - 1)];
    // Health 1 enables the button and 0 disables it; with another value the button keeps the state
    // it had.
    if (totem.buildinghealth() == 1 || totem.buildinghealth() == 0)
      fl::pages::setEnabled(layer_, c, "mLMTotem" + n, totem.buildinghealth() == 1);
    label(c, "mTotemLV" + n, fl::pages::langString(layer_, "@LMBattleBuildingLV", {host::Value(totem.buildinglevel())}));
  }
  visible(c, "mClose", true);
}

// Nothing is left at once: the page changes only when the question is answered with yes.
void LianMengBattleTotemUsePage::onDecline() {
  host::Value decide = host::Function([this](const host::Args& args) -> host::Value {
    // Anything but a boolean true as first argument counts as no and leaves the player on this
    // page.
    if (args.empty() || !args[0].isBool() || !args[0].asBool()) return {};
    if (auto* map = layer_.module<LianMengBattlePage>()) map->LianMengTotemUseFlag = true;
    fl::pages::changePageNow(layer_, "LianMengBattlePage");
    return {};
  });
  if (!layer_.callHook("ShowDecisionPage", {host::Value("@LianMengMemberNotChooseTotem"), decide, host::Value("")}))
    layer_.log(std::string(kName) + ": ShowDecisionPage is not built");
}

LianMengBattleTotemUsePopupPage::LianMengBattleTotemUsePopupPage(fl::FeatureLayer& layer) : BattlePage(layer, kName) {
  layer_.require(LianMengBattleTotemUsePage::kName);
  auto pop = [this] { fl::pages::popPageNow(layer_, kName); };
  presses_
      .confirm("onConfirm",
               [this] {
                 // Copied before the pop, so the request does not read the member after the popup
                 // has closed.
                 const int key = key_;
                 fl::pages::popPageNow(layer_, kName);
                 if (LianMeng* m = model())
                   m->sendJoinBattle(
                       [key](LeagueStruct_battle_pb::OPLianMengJoinBattle& r) { r.set_buildingindex(key - 1); });
               })
      .close("onClose", pop)
      .close("onCancle", pop);
  defineCreationHook(lifeCycle());
}

// The popup may open before its container exists. The key is then only stored, and the enter step
// draws it.
void LianMengBattleTotemUsePopupPage::onOpen(const Opening& opening, host::PageContainer* shown) {
  key_ = opening.key;
  if (shown) drawTotem(*shown);
}

fl::LifeCycle LianMengBattleTotemUsePopupPage::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) { drawTotem(c); });
}

void LianMengBattleTotemUsePopupPage::drawTotem(host::PageContainer& c) {
  LianMeng* m = model();
  if (!m) return;
  // Looked up with find, so an unknown key adds no entry to the map; it is logged and the picture
  // stays as it was.
  auto it = m->LianMengBuildings.find(key_);
  if (it != m->LianMengBuildings.end())
    fl::pages::setSprite(layer_, c, "mTotemPic", it->second.buildingIcon);
  else
    layer_.log(std::string(kName) + ": no building " + std::to_string(key_));
}

}  // namespace alliance
