/*
 * Shows one picked fruit: builds its card, fills up to six ability labels and draws the seeds that
 * came with it. The fruit id and seed map are read when the page enters, so set() has to be called
 * before the page is shown. The card object belongs to the page and lives from enter to exit. Both
 * the fruit-list and continue buttons hide the cover, the first also moving the page underneath to
 * the equipment page.
 */
#include "items/noxpod/PickedOneNoxpod.h"

#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"

namespace items {

namespace {
constexpr int kAbilityLabels = 6;
}  // namespace

void showFruitBag(fl::FeatureLayer& layer, const char* coverPage) {
  // Stored before the page change is posted, so the value is in place when EquipPage opens.
  layer.host().board().setVarible("SellEquip", "5");
  fl::pages::postHideCover(layer, coverPage);
  fl::pages::postChangePage(layer, "EquipPage");
}

PickedOneNoxpod::PickedOneNoxpod(fl::FeatureLayer& layer) : layer_(layer) {
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::create(layer, kName, std::move(o));
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer&) { card_.reset(); });
  page_->presses()
      .on("onFruitList", [this] { showFruitBag(layer_, kName); })
      .close("onContinue", [this] { fl::pages::postHideCover(layer_, kName); })
      // The cover leaves by its continue; its close does nothing.
      .on("onClose", [] {});
}

void PickedOneNoxpod::onEnter(host::PageContainer& c) {
  host::NoxpodServices& noxpods = layer_.host().noxpodServices();
  card_ = noxpods.newCard(fruitId);
  card_->init();
  if (host::Node* node = c.getVarNode("mFruitCard")) card_->addCardToNode(*node);
  card_->setCardVisible(true);

  const auto fruit = noxpods.noxpod(fruitId);
  // An unknown fruit is split as an empty string, so the loop finds no usable entry and hides the
  // labels.
  const std::vector<std::string> entries =
      fl::Split(fruit ? fruit->abilityNames : std::string(), "#");
  host::VaribleManager& settings = layer_.host().settings();
  host::StringConverter& strings = layer_.host().strings();
  for (int n = 1; n <= kAbilityLabels; ++n) {
    const std::string name = fl::pages::numbered("mYuanLable", n);
    host::Label* label = c.getVarLabelBMFont(name);
    if (!label) continue;
    const std::size_t i = static_cast<std::size_t>(n - 1);
    if (i >= entries.size() || entries[i].empty()) {
      label->setVisible(false);
      continue;
    }
    // An entry reads index_name: "3_Swift" shows Swift, and since 3 is odd it takes the
    // Yuanfen_Activate colour. An even or unreadable index takes the other colour, and an entry
    // without an underscore shows an empty label.
    const std::vector<std::string> parts = fl::Split(entries[i], "_");
    const auto index = fl::toInteger<std::int64_t>(parts[0]);
    label->setVisible(true);
    fl::pages::setLabel(layer_, c, name, parts.size() > 1 ? parts[1] : std::string());
    const bool odd = index && (*index % 2 != 0);
    label->setColor(strings.parseColor3B(settings.getSetting(odd ? "Yuanfen_Activate" : "Yuanfen_Nonactivated")));
  }
  drawSeedPanel(layer_, c, seedMap);
}

}  // namespace items
