/*
 * Computes ten attribute sums from the team's battle records and draws them in three popups. Each
 * popup's enter handler calls its own getProperties() and writes the result to labels, so the
 * numbers are taken afresh at each opening. The sums share one index order, that of
 * kAttributeLabels, on which add(), drawSums() and the lookup in PetTeamProperties depend.
 * PetTeamInfoSingle also fills its info member while summing, and its drawing and its picture
 * button read that member afterwards.
 */
#include "pets/roster/PetTeamInfoPages.h"

#include <cmath>

#include "host/Records.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "pets/PetInfoPage.h"
#include "pets/roster/PetTeamPage.h"
#include "pets/PetTeamPageUtility.h"
#include "host/ServerDateManager.h"

namespace pets {

namespace fp = fl::pages;

namespace {

constexpr int kPositions = 4;

// The record's ten attributes, each times the factor, added to the sums.
void add(AttributeSums& sums, const host::PetBattleInfo& r, double factor) {
  for (std::size_t i = 0; i < sums.size(); ++i) sums[i] += fightAttrById(r, kAttributeLabels[i].attribute) * factor;
}

// Two lookups: the id names one of the player's own pets, whose itemID then leads to the row of
// the pet table. Null comes back when the player's pets lack the id, so callers test the result
// before reading the row.
const host::TableItem* kindRow(fl::FeatureLayer& layer, std::int64_t petId) {
  auto pet = layer.host().petViews().pet(petId);
  return pet ? host::getPetItemByID(layer.host().tableManagers(), pet->itemID) : nullptr;
}

}  // namespace

std::string rounded(double v) {
  // floor goes towards minus infinity, so 12.9 gives "12" and -0.5 gives "-1". A value that
  // toInteger cannot convert is shown as "0".
  auto n = fl::toInteger<std::int64_t>(std::floor(v));
  return n ? std::to_string(*n) : "0";
}

void drawSums(fl::FeatureLayer& layer, host::PageContainer& c, const AttributeSums& sums) {
  for (std::size_t i = 0; i < sums.size(); ++i) fp::setLabel(layer, c, kAttributeLabels[i].label, rounded(sums[i]));
}

PetTeamInfoSingle::PetTeamInfoSingle(fl::FeatureLayer& layer) : layer_(layer) {
  layer_.require(PetInfoPage::kName);
  layer_.host().registerScriptPage(PetTeamInfoTotal::kName);
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::create(layer_, kName, std::move(o));
  // getProperties() is evaluated as an argument, before refreshPage() starts, and that order
  // matters: refreshPage() reads the name, picture, quality and percentage that getProperties()
  // puts in info.
  page_->lifeCycle().enter([this](host::PageContainer& c) { refreshPage(c, getProperties()); });
  const auto close = [this] { fl::pages::popPageNow(layer_, kName); };
  page_->presses()
      .on("onPicBtn",
          [this](host::PageContainer& c) {
            fp::open<PetInfoPage>(layer_, PetInfoPage::showing(info.mPetItemId, true));
            if (auto* common = layer_.module<fl::Common>())
              common->setQualityColor(c.getVarMenuItemImage("mPicBtn"),
                                      host::Value(static_cast<double>(info.mPetQuality)));
          })
      .close("onClose", close)
      .close("onCloseBtn", close)
      .on("onView", [this] {
        // Asked for while the popup is still open; the host opens it once this
        // popup has gone.
        fp::postPushPage(layer_, PetTeamInfoTotal::kName);
        fl::pages::popPageNow(layer_, kName);
      });
}

AttributeSums PetTeamInfoSingle::getProperties() {
  AttributeSums sums{};
  auto& data = layer_.host().serverData();
  const PetTeamPage* team = layer_.module<PetTeamPage>();
  // The position on show belongs to the team page, so it is read from there; position 0 stands in
  // when that module is absent.
  const int shown = team ? team->data.curBattlePosition : 0;
  if (const host::PetBattleInfo* r = data.getPetBattleInfo(shown); r && r->petid() > 0) {
    if (const host::TableItem* row = kindRow(layer_, r->petid())) {
      info.mPetItemId = row->id();
      info.mPetPic = row->iconpic();
      info.mPetQuality = row->quality();
      info.mPetName = row->name();
    }
  } else {
    // The team page opens this popup only for a position with a pet.
    layer_.log("PetTeamInfoSingle: position " + std::to_string(shown) + " holds no pet");
  }
  for (int i = 0; i < kPositions; ++i) {
    const host::PetBattleInfo* r = data.getPetBattleInfoByIndex(i);
    if (!r || r->petid() == 0) continue;
    const host::TableItem* row = kindRow(layer_, r->petid());
    double factor = 0;
    // A record whose pet has another name, no fate or no row in the fate table keeps factor 0 and
    // so adds nothing to the sums.
    if (row && row->name() == info.mPetName && row->yuanfens_size() > 0) {
      if (const host::TableItem* fate = host::getFateItemByID(layer_.host().tableManagers(), row->yuanfens(0))) {
        info.increValue = fate->increvalue();
        // increValue is a percentage held as a double, so the division keeps fractions: with 15,
        // an attribute of 200 adds 30.
        factor = info.increValue / 100;
      }
    }
    add(sums, *r, factor);
  }
  return sums;
}

void PetTeamInfoSingle::refreshPage(host::PageContainer& c, const AttributeSums& sums) {
  fp::setLabel(layer_, c, "mTitle", fp::str(layer_, "@PetTeamInfoSingleTitle"));
  drawSums(layer_, c, sums);
  fp::setSprite(layer_, c, "mPic", info.mPetPic);
  auto* common = layer_.module<fl::Common>();
  const host::Value quality(static_cast<double>(info.mPetQuality));
  if (host::MenuItemImage* b = c.getVarMenuItemImage("mPicBtn")) {
    b->setSelectedImage("mainScene/u_icobg02.png");
    if (common) common->setQualityColor(b, quality);
  }
  fp::setLabel(layer_, c, "mName", info.mPetName);
  fp::setLabel(layer_, c, "mExplian1", fp::str(layer_, "@Explian1"));
  fp::setLabel(layer_, c, "mExplian2", fp::langString(layer_, "@Explian2", {host::Value(info.increValue)}));
}

PetTeamInfoTotal::PetTeamInfoTotal(fl::FeatureLayer& layer) : layer_(layer) {
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::create(layer_, kName, std::move(o));
  page_->lifeCycle().enter([this](host::PageContainer& c) {
    fp::setLabel(layer_, c, "mTitle", fp::str(layer_, "@PetTeamInfoTotalTitle"));
    drawSums(layer_, c, getProperties());
  });
  page_->presses().close("onClose", [this] { fl::pages::popPageNow(layer_, kName); });
}

AttributeSums PetTeamInfoTotal::getProperties() {
  AttributeSums sums{};
  // Factor 1 takes the attributes whole, unlike the fate share in PetTeamInfoSingle.
  for (int i = 0; i < kPositions; ++i)
    if (const host::PetBattleInfo* r = layer_.host().serverData().getPetBattleInfoByIndex(i); r && r->petid() != 0)
      add(sums, *r, 1);
  return sums;
}

PetTeamProperties::PetTeamProperties(fl::FeatureLayer& layer) : layer_(layer) {
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::create(layer_, kName, std::move(o));
  page_->lifeCycle().enter([this](host::PageContainer& c) {
    // Attack, defence, blood, will, hit, dodge, crit, toughness, parry, anti-parry.
    static constexpr int kOrder[] = {ATTACK, DEFENCE, BLOOD, WILL, HIT, MISS, CRIT, TOUGHNESS, BLOCK, ANTIBLOCK};
    const AttributeSums sums = getProperties();
    // The layout's labels are numbered by kOrder while sums follows kAttributeLabels, so each
    // label searches for the sum of its attribute: mNatureNum0 gets the sum for ATTACK, wherever
    // that stands in the array. An attribute missing from kAttributeLabels would leave its label
    // untouched.
    for (int i = 0; i < 10; ++i)
      for (std::size_t k = 0; k < sums.size(); ++k)
        if (kAttributeLabels[k].attribute == kOrder[i])
          fp::setLabel(layer_, c, "mNatureNum" + std::to_string(i), rounded(sums[k]));
  });
  page_->presses().close("onClose", [this] { fl::pages::popPageNow(layer_, kName); });
}

AttributeSums PetTeamProperties::getProperties() {
  AttributeSums sums{};
  for (int i = 0; i < kPositions; ++i)
    if (const host::PetBattleInfo* r = layer_.host().serverData().getPetBattleInfoByIndex(i)) add(sums, *r, 1);
  return sums;
}

}  // namespace pets
