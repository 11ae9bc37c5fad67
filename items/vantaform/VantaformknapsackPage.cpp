/*
 * Lists the owned items in a scroll view and sends a tapped row to the item's info page or to the
 * star upgrade. Entering sorts the records and keeps just their ids in rows_; the refresh event
 * then draws a cell from the id at its position and notes that id on the cell for later taps.
 * Drawing and upgrading look the item up afresh by id, so an item that has gone since is noticed.
 * The board carries the return page and the chosen item to the upgrade page.
 */
#include "items/vantaform/VantaformknapsackPage.h"

#include <algorithm>
#include <cmath>

#include "host/Records.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "items/vantaform/VantaformUntil.h"
#include "host/ServerDateManager.h"

namespace items {

namespace {
// Has to be spelled like VantaformUpgradePage::kReturnKey, since that page reads this key to find
// its way back.
constexpr const char* kReturnKey = "JumpVantaformFromPage";
}  // namespace

VantaformknapsackPage::VantaformknapsackPage(fl::FeatureLayer& layer) : layer_(layer) {
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::create(layer, kName, std::move(o));
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); });
  // A row acts on the item it drew; a cell that drew none ignores the tap.
  page_->presses()
      .close("onDisassemble",
             [this] {
               // Closing goes to the practice and does not consult the return key, which names
               // this page itself.
               if (VantaformManager* manager = layer_.module<VantaformManager>()) manager->backToPractice();
             })
      .row(kScrollView, "onShowFruitInfo",
           [this](host::PageContainer& cell) {
             if (const auto id = drawnVantaform(cell)) layer_.host().vantaformServices().showVantaformPage(*id, false, false);
           })
      .row(kScrollView, "onUpgrade", [this](host::PageContainer& cell) {
        if (const auto id = drawnVantaform(cell)) upgrade(*id);
      });
}

void VantaformknapsackPage::onEnter(host::PageContainer& c) {
  layer_.host().board().setVarible(kReturnKey, kName);
  VantaformManager* manager = layer_.module<VantaformManager>();
  fl::Common* common = layer_.module<fl::Common>();
  if (!manager || !common) return;
  // The record pointers are used only inside this function; what outlives it is the list of ids.
  auto records = manager->getAllVantaformInfo();
  manager->drawPlayerHeader(c);
  fl::pages::setLabel(layer_, c, "mTabText1", fl::pages::str(layer_, "@Return"));
  fl::pages::setLabel(layer_, c, "mTabText2", fl::pages::str(layer_, "@VantaformknapsackText"));
  fl::pages::setLabel(layer_, c, "mTabText3", fl::pages::str(layer_, "@Vantaform"));
  // std::sort needs a strict order, so two equal items must answer false both ways.
  std::sort(records.begin(), records.end(), [manager](const host::VantaformInfo* a, const host::VantaformInfo* b) {
    return manager->sortVantaformInfoByDesc(a, b);
  });
  // Filled before buildItems, which takes the row count from it and whose refresh callback reads
  // the ids from it.
  rows_.clear();
  for (const host::VantaformInfo* r : records) rows_.push_back(r->id());
  common->initScrollView(&c, kScrollView, 6, 6);
  common->buildItems(&c, static_cast<int>(rows_.size()), kRowLayout,
                     page_->presses().rows(kScrollView, [this](const std::string& event, host::PageContainer& cell) {
                       // Other events of the row are not drawing requests and pass without effect.
                       if (event != "luaRefreshItemView") return;
                       if (const auto id = noteShownVantaform(cell, rows_)) drawRow(cell, *id);
                     }));
}

// The cells are cleared before the scroll view is deleted. With rows_ empty, a refresh that still
// comes finds no item and clears the cell's note.
void VantaformknapsackPage::onExit(host::PageContainer& c) {
  if (fl::Common* common = layer_.module<fl::Common>()) {
    common->clearScrollView(&c);
    common->deleteScrollView(&c);
  }
  rows_.clear();
}

void VantaformknapsackPage::drawRow(host::PageContainer& cell, std::int64_t id) {
  const auto v = layer_.host().vantaformServices().vantaform(id);
  VantaformManager* manager = layer_.module<VantaformManager>();
  // A reused cell is drawn whole: every property node is set or hidden, and a
  // row whose item has gone shows nothing of the item the cell drew before.
  constexpr std::size_t kPropertyRows = 3;
  if (!v || !manager) {
    layer_.log(std::string(kName) + ": item " + std::to_string(id) + " is not held; its row stays blank");
    for (const char* label : {"mCoreName", "mValue", "mCarriedBy"}) fl::pages::setLabel(layer_, cell, label, "");
    fl::pages::setVisible(layer_, cell, "mMPInBattlePic", false);
    for (std::size_t i = 1; i <= kPropertyRows; ++i) {
      fl::pages::setVisible(layer_, cell, "mNatureNode" + std::to_string(i), false);
      fl::pages::setVisible(layer_, cell, "mStar" + std::to_string(i), false);
    }
    return;
  }
  fl::pages::setLabel(layer_, cell, "mCoreName", v->name);
  // The fraction is cut off by rounding down, so 12.9 shows as 12; a value that cannot be turned
  // into an integer shows as 0.
  fl::pages::setLabel(layer_, cell, "mValue", std::to_string(fl::toInteger<std::int64_t>(std::floor(v->value)).value_or(0)));
  fl::pages::setLabel(layer_, cell, "mUpgradeText", fl::pages::str(layer_, "@VantaformUpgradeStar"));
  fl::pages::setVisible(layer_, cell, "mMPInBattlePic", v->isInBattle);
  // The label is hidden for an item not in battle, so a carrier's name left from an earlier item
  // on this cell is not seen.
  fl::pages::setVisible(layer_, cell, "mCarriedBy", v->isInBattle);
  if (v->isInBattle) fl::pages::setLabel(layer_, cell, "mCarriedBy", manager->carriedByText(v->carriedBy));
  fl::pages::setSprite(layer_, cell, "mEquipQuality", v->qualityImage);
  fl::pages::setSprite(layer_, cell, "mFruitPic", v->iconPic);
  for (std::size_t i = 0; i < kPropertyRows; ++i) {
    const std::string k = std::to_string(i + 1);
    // The size test has to come first, as it guards the index. An item with two properties hides
    // the third node, and a property of type 0 is hidden as well.
    const bool shown = i < v->props.size() && v->props[i].type != 0;
    fl::pages::setVisible(layer_, cell, "mNatureNode" + k, shown);
    if (!shown) continue;
    const host::VantaformProp& p = v->props[i];
    fl::pages::setSprite(layer_, cell, "mNature" + k, p.icon);
    fl::pages::setLabel(layer_, cell, "mNatureNum" + k, fl::numberToText(p.value));
  }
  fl::pages::setMenuImages(cell, "mFace", v->frameNormal, v->frameSelected);
  manager->drawStars(cell, "mStar", v->starLevel);
}

void VantaformknapsackPage::upgrade(std::int64_t id) {
  host::Host& h = layer_.host();
  // Written again although onEnter set it, because the upgrade page deletes the key when it is
  // left.
  h.board().setVarible(kReturnKey, kName);
  const auto v = h.vantaformServices().vantaform(id);
  if (!v) return;
  // Without a readable top level no item counts as topped out; the upgrade
  // page's own check still stops a full item.
  const std::optional<int> top = fl::pages::settingNumber(layer_, "VantaformMaxLevel");
  // With a top level of 9, an item at star 8 goes on and one at star 9 gets the message.
  if (top && v->starLevel >= *top) return h.messageBox().Msg_Box_Lan("@error_2032");
  // The id travels as text and must be on the board before the page change, as
  // VantaformUpgradePage reads it on entry and asks for nothing without it.
  h.board().setVarible("UpgradeVantaformId", std::to_string(id));
  fl::pages::postChangePage(layer_, "VantaformUpgradePage");
}

}  // namespace items
