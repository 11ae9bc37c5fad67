/*
 * Shows the reward of a single open with the current cost of opening the same box again, and holds
 * the open-again action shared by both result pages. On entry it draws from the box page's state
 * and leaves a callback there, through which the box page can have the cost redrawn; the exit
 * handler takes it back. When the first reward is a pet, its reveal is opened over the page.
 */
#include "pets/growth/PetTreBoxOpenOnePage.h"

#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "host/ResourceSummaries.h"
#include "pets/growth/PetTreasureBoxAnimation.h"
#include "pets/growth/PetTreasureBoxPage.h"

namespace pets {

namespace fp = fl::pages;

namespace {
constexpr int kPetType = 62;
}

// Box and count come from the state, so a result of ten opens asks for ten again and a single one
// for one. Without the state nothing is sent, but the result page is closed all the same; an
// answered open leads to a newly pushed result page.
void openBoxAgain(fl::FeatureLayer& layer, const char* resultPage) {
  // The open goes while the result page that asked for it is still open.
  auto* box = layer.module<PetTreasureBoxPage>();
  if (box && box->state)
    box->OpenTreaureBox(box->state->boxID, box->state->count);
  else
    layer.log(std::string(resultPage) + ": the box page is gone; nothing to open again");
  fl::pages::popPageNow(layer, resultPage);
}

PetTreBoxOpenOnePage::PetTreBoxOpenOnePage(fl::FeatureLayer& layer) : layer_(layer) {
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::create(layer_, kName, std::move(o));
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer&) {
        // The callback holds this page's pointer, so it is withdrawn when the page is left. The
        // box page drops its state on its own exit, hence the check that it still exists.
        if (auto* box = layer_.module<PetTreasureBoxPage>(); box && box->state) box->state->fillCostinfo = nullptr;
        container_ = nullptr;
      });
  page_->presses()
      .on("onFruitList", [this] { openBoxAgain(layer_, kName); })
      .close("onContinue", [this] { fl::pages::popPageNow(layer_, kName); });
}

// The callback is set before the first fill, so later changes to the cool-down use the same
// drawing as the entry does.
void PetTreBoxOpenOnePage::onEnter(host::PageContainer& c) {
  container_ = &c;
  drawReward(c);
  auto* box = layer_.module<PetTreasureBoxPage>();
  if (!box || !box->state) return;
  box->state->fillCostinfo = [this] { fillCostinfo(); };
  fillCostinfo();
  const auto& reward = box->state->reward;
  if (!reward || reward->empty()) return;
  // The first reward alone decides whether a reveal follows, and index 1 below names that same
  // reward.
  if (layer_.host().resources().getResMainType(reward->front().itemtype()) != kPetType) return;
  // Posted: a page pushed while this one is still being entered would end up beneath it.
  fp::open<PetTreasureBoxAnimation>(layer_, {.open = false, .done = nullptr, .data = box->state, .index = 1});
}

// Each reward is drawn into the same controls. Its main type picks the source of the picture: 62
// and 63 use the pet view, 64 the pet skill view, and others the icon from the general display
// data.
void PetTreBoxOpenOnePage::drawReward(host::PageContainer& c) {
  auto* box = layer_.module<PetTreasureBoxPage>();
  if (!box || !box->state || !box->state->reward) {
    layer_.log("PetTreBoxOpenOnePage: no rewards came for this open; none shown");
    return;
  }
  host::Host& h = layer_.host();
  // One display: with several entries the last stays shown.
  for (const BoxReward& r : *box->state->reward) {
    auto res = h.resources().getResInfoByTypeAndId(r.itemtype(), r.itemid(), r.count());
    // An entry without display data is skipped, so what an earlier entry drew stays in place.
    if (!res) {
      layer_.log("PetTreBoxOpenOnePage: no display data for " + std::to_string(r.itemtype()) + ":" +
                 std::to_string(r.itemid()));
      continue;
    }
    const int main = h.resources().getResMainType(r.itemtype());
    if (main == 62 || main == 63) {
      auto pet = h.petViews().pet(r.itemid(), true);
      fp::setSprite(layer_, c, "mFruitPic", pet ? pet->bodyPic : "");
      fp::setLabel(layer_, c, "mSkillLV", pet ? std::to_string(pet->level) : "");
      fp::setVisible(layer_, c, "mSkillNature", false);
    } else if (main == 64) {
      auto skill = h.petViews().petSkill(r.itemid(), true);
      fp::setSprite(layer_, c, "mFruitPic", skill ? skill->bodyPic : "");
      fp::setVisible(layer_, c, "mSkillNature", true);
      fp::setSprite(layer_, c, "mNature", skill ? skill->attriAIcon : "");
      // The second attribute's node is shown when attriTypeB is not 0. A missing skill counts as
      // having none, which also keeps the pointer from being read on the next line.
      const bool second = skill && skill->attriTypeB != 0;
      if (second) fp::setSprite(layer_, c, "mNature2", skill->attriBIcon);
      fp::setVisible(layer_, c, "mNatureNode2", second);
      fp::setLabel(layer_, c, "mSkillLV", skill ? std::to_string(skill->level) : "");
      fp::setLabel(layer_, c, "mNatureNum", skill ? skill->quantityStrA : "");
      fp::setLabel(layer_, c, "mNatureNum2", skill ? skill->quantityStrB : "");
    } else {
      fp::setSprite(layer_, c, "mFruitPic", res->icon());
    }
    fp::setLabel(layer_, c, "mFruitNameTex", "[" + res->name() + "]");
    fp::setLabel(layer_, c, "mNumberText",
                 fp::langString(layer_, "@GetCount", {host::Value(static_cast<double>(r.count()))}));
    // Main types 31, 32, 62 and 63 are drawn at nearly their own size, while the pictures of other
    // types are enlarged to about double.
    const bool card = main == 31 || main == 32 || main == 62 || main == 63;
    if (host::Node* pic = c.getVarNode("mFruitPic")) pic->setScale(card ? 0.95f : 1.99f);
    // The quality number ends the settings key: quality 3 reads "ImageFileQuality3" and
    // "MemBgImageFileQuality3".
    const std::string q = std::to_string(res->quality());
    fp::setSprite(layer_, c, "mQualityPic", h.settings().getSetting("ImageFileQuality" + q));
    fp::setSprite(layer_, c, "mQualitybg", h.settings().getSetting("MemBgImageFileQuality" + q));
  }
}

// Called on entry and again through the state's callback, so it checks the container and the state
// each time instead of relying on the entry.
void PetTreBoxOpenOnePage::fillCostinfo() {
  auto* box = layer_.module<PetTreasureBoxPage>();
  if (!container_ || !box || !box->state) return;
  host::PageContainer& c = *container_;
  const PetTreasureBoxData& s = *box->state;
  const int id = s.boxID;
  // Box numbers start at 1 while boxInfo starts at 0, so box 2 is boxInfo[1]. inCD is indexed by
  // the box number itself.
  const bool known = id >= 1 && static_cast<std::size_t>(id) <= s.boxInfo.size();
  // An open costs when no free ones are left or the box is cooling down. Three left and no
  // cool-down is free; three left during a cool-down costs, and so does none left.
  const bool pays = (known && s.boxInfo[static_cast<std::size_t>(id - 1)].resttime() == 0) ||
                    (id >= 1 && id <= PetTreasureBoxPage::kBoxes && s.inCD[static_cast<std::size_t>(id)]);
  if (pays) {
    fp::setLabel(layer_, c, "mPrice", fl::numberToText(box->prices(id).onePrice));
    fp::setVisible(layer_, c, "mBanner", true);
    fp::setSprite(layer_, c, "mBanner", "mainScene/u_banner01.png");
  } else {
    fp::setVisible(layer_, c, "mBanner", false);
    fp::setLabel(layer_, c, "mPrice", fp::str(layer_, "@ForNocharge"));
  }
}

}  // namespace pets
