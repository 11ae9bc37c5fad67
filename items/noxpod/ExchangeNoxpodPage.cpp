/*
 * Runs the seed breeding page from the seed counts that DropManager keeps. The first entry asks
 * the server for the seed list; later entries build the rows from the stored counts at once.
 * Answers put their counts into DropManager, and buildList turns those into sorted rows. A row
 * leaves its seed id in its cell when drawn, and a tap reads the id back to breed or to show the
 * seed. A breed answer then opens the reward list with the new fruit.
 */
#include "items/noxpod/ExchangeNoxpodPage.h"

#include <algorithm>

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "framework/common/OutsideNumbers.h"
#include "framework/common/Common.h"
#include "framework/common/DropManager.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/Requests.h"
#include "framework/pages/RowList.h"
#include "host/ServerDateManager.h"

namespace items {

namespace pb = PickNoxpod_pb;

namespace {
// The cell field that ties a tap to a seed: onRefreshRow writes it and drawnSeed reads it, so a
// press needs no row position.
constexpr const char* kDrawnSeed = "drawnSeed";
constexpr int kFruitType = 80;
constexpr int kSeedType = 82;
}  // namespace

// Wires the page once. The callbacks hold a bare this, so the module has to live as long as the
// page can call them.
ExchangeNoxpodPage::ExchangeNoxpodPage(fl::FeatureLayer& layer) : layer_(layer) {
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::create(layer, kName, std::move(o));
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); });
  page_->answers()
      .on<pb::OPUserFruitSeedsRet>(OP_pb::OPCODE_USER_NOXPOD_SEED_INFO_RET_S,
                                   [this](const pb::OPUserFruitSeedsRet& m) { onSeedList(m); })
      // The page-independent handler may take the same answer after this
      // page: applied here too (counts replace, so twice is once) so the rows
      // show it.
      .records([this](const pb::OPUserFruitSeedsRet& m) {
        if (fl::DropManager* drops = layer_.module<fl::DropManager>())
          for (const pb::NoxpodSeed& seed : m.userfruitseeds()) drops->gotFruitSeed(seed);
      })
      // Any seed list that reaches the page, the server's own included, is
      // the page's list.
      .takenWhenever()
      .on<pb::OPBreedSeedRet>(OP_pb::OPCODE_BREED_SEED_RET_S, [this](const pb::OPBreedSeedRet& m) { onBred(m); })
      .records([this](const pb::OPBreedSeedRet& m) {
        // An answer without a seed count leaves the rows alone. With one, the stored count is
        // replaced and the rows are built anew, so a kind that fell to 0 disappears.
        if (!m.has_fruitseed()) return;
        if (fl::DropManager* drops = layer_.module<fl::DropManager>()) drops->gotFruitSeed(m.fruitseed());
        buildList();
      });
  page_->presses()
      .on("onFruit",
          [this] {
            // Set before the page change, so the value is already on the board when EquipPage
            // opens.
            layer_.host().board().setVarible("SellEquip", "5");
            fl::pages::postChangePage(layer_, "EquipPage");
          })
      .on("onPick", [this] { fl::pages::postChangePage(layer_, "AdventurePage"); })
      .close("onClose", [this] { fl::pages::postPopPage(layer_, kName); })
      // A row acts on the seed it drew; a cell that drew none ignores the tap.
      .row(kScrollView, "onCultivate",
           [this](host::PageContainer& cell) {
             if (const auto seedId = drawnSeed(cell)) breed(cell, *seedId);
           })
      .row(kScrollView, "onShowFruitInfo", [this](host::PageContainer& cell) {
        if (const auto seedId = drawnSeed(cell))
          if (fl::Common* common = layer_.module<fl::Common>()) common->showResInfo(kSeedType, *seedId);
      });
}

// --- life cycle

void ExchangeNoxpodPage::onEnter(host::PageContainer& c) {
  // Set before anything else, because buildList and breed do nothing while there is no container.
  container_ = &c;
  if (fl::Common* common = layer_.module<fl::Common>()) common->initScrollView(&c, kScrollView, 3, 3);
  // Only a seed list answer clears the flag, so an entry whose request was never answered is
  // followed by another that asks again. The request travels in the breed message type under the
  // seed-info opcode, with the same id 1 whatever the player owns.
  if (isFirstEnter) {
    fl::pages::ask<pb::OPBreedSeed>(layer_, page_->answers(), OP_pb::OPCODE_USER_NOXPOD_SEED_INFO_RET_S,
                                    OP_pb::OPCODE_USER_NOXPOD_SEED_INFO_C, true,
                                    [](pb::OPBreedSeed& m) { m.set_seedid(1); });
  } else {
    buildList();
  }
  host::UserBasicInfo& basic = layer_.host().serverData().getUserBasicInfo();
  fl::pages::setLabel(layer_, c, "mPlayerLv", std::to_string(basic.level()));
  fl::pages::setLabel(layer_, c, "mGold", std::to_string(basic.goldcoins()));
  fl::pages::setLabel(layer_, c, "mCoin", basic.silvercoins());
  fl::pages::setTTFLabel(layer_, c, "mPlayerName", basic.name());
}

void ExchangeNoxpodPage::onExit(host::PageContainer& c) {
  if (fl::Common* common = layer_.module<fl::Common>()) {
    // The cells are cleared before the view that holds them is deleted. With container_ null
    // afterwards, a late answer still updates the counts but builds no rows.
    common->clearScrollView(&c);
    common->deleteScrollView(&c);
  }
  rows_.clear();
  container_ = nullptr;
}

// --- answers

void ExchangeNoxpodPage::onSeedList(const pb::OPUserFruitSeedsRet&) {
  // The message is not read here: its counts reach DropManager through the records step of the
  // answer, and buildList takes them from there.
  isFirstEnter = false;
  buildList();
}

void ExchangeNoxpodPage::onBred(const pb::OPBreedSeedRet& m) {
  // The seed counts are the answer's records; it shows the bred fruit.
  if (!m.has_fruittype()) return;
  // A bred fruit without a table row is logged and still listed, with count 1 but no name, icon or
  // quality set, so the player sees that something was gained.
  fl::Common* common = layer_.module<fl::Common>();
  if (!common) return;
  const auto fruit = layer_.host().noxpodServices().noxpod(m.fruittype(), true);
  if (!fruit) layer_.log("ExchangeNoxpodPage: bred fruit " + std::to_string(m.fruittype()) + " has no table row");
  fl::GoodsEntry entry;
  entry.type = kFruitType;
  entry.count = 1;
  if (fruit) {
    entry.name = fruit->name;
    entry.icon = fruit->iconPic;
    entry.quality = fruit->quality;
  }
  // openRewardList gets nothing but the layer, so title, text and entries have to stand in these
  // shared fields before the call. Assigning the list drops the entries of an earlier reward.
  common->GoodsViewPage.mTitle = "@RewardTitle";
  common->GoodsViewPage.mMsgContent = "@RewardMsgContent";
  common->GoodsViewPage.mViewGoodsListInfo = {entry};
  fl::pages::openRewardList(layer_);
}

// --- rows

std::int64_t ExchangeNoxpodPage::owned(int seedId) {
  // A kind missing from the map counts as 0, as does every kind while DropManager is not loaded.
  fl::DropManager* drops = layer_.module<fl::DropManager>();
  if (!drops) return 0;
  auto it = drops->UserNoxpodSeedList.find(seedId);
  return it == drops->UserNoxpodSeedList.end() ? 0 : it->second;
}

// Rebuilds rows_ and the cells together. rows_ has to be complete and sorted before buildItems,
// since onRefreshRow finds a cell's seed by its position in it.
void ExchangeNoxpodPage::buildList() {
  fl::Common* common = layer_.module<fl::Common>();
  fl::DropManager* drops = layer_.module<fl::DropManager>();
  if (!container_ || !common || !drops) return;
  common->clearScrollView(container_);
  rows_.clear();
  for (const auto& [id, count] : drops->UserNoxpodSeedList) {
    if (count <= 0) continue;
    // Held to int's range the id would name another seed; such a kind is not offered.
    if (const auto seed = fl::fittingId<int>(layer_, kName, "seed", id)) rows_.push_back(*seed);
  }
  // Ascending ids keep the order of the remaining rows steady when a kind comes or goes.
  std::sort(rows_.begin(), rows_.end());
  common->buildItems(container_, static_cast<int>(rows_.size()), kRowLayout,
                     page_->presses().rows(kScrollView, [this](const std::string& event, host::PageContainer& cell) {
                       if (event == "luaRefreshItemView") onRefreshRow(cell);
                     }));
}

void ExchangeNoxpodPage::onRefreshRow(host::PageContainer& cell) {
  const std::optional<int> row = fl::pages::shownRow(cell, static_cast<int>(rows_.size()));
  if (!row) {
    // A cell without a row in the list loses its mark, or a tap on it would act on the seed it
    // showed before.
    cell.setField(kDrawnSeed, {});
    return;
  }
  // Shown positions count from 1 and the vector from 0: position 1 is rows_[0].
  const int seedId = rows_[static_cast<std::size_t>(*row - 1)];
  cell.setField(kDrawnSeed, host::Value(seedId));
  drawRow(cell, seedId);
}

std::optional<int> ExchangeNoxpodPage::drawnSeed(const host::PageContainer& cell) {
  return fl::toInteger<int>(cell.getField(kDrawnSeed));
}

// Draws owned against needed, and the button follows the same numbers: 12 owned at a cost of 10
// gives "12/10" and an enabled button, 3 owned gives "3/10" and a disabled one.
void ExchangeNoxpodPage::drawRow(host::PageContainer& cell, int seedId) {
  host::NoxpodServices& noxpods = layer_.host().noxpodServices();
  const auto row = noxpods.getSeedItemById(seedId);
  const std::int64_t have = owned(seedId);
  fl::pages::setVisible(layer_, cell, "mMergeTimesText", false);
  fl::pages::setVisible(layer_, cell, "mNature", false);
  if (!row) {
    // A kind the seed table does not know draws blank and cannot be bred.
    layer_.log("ExchangeNoxpodPage: seed " + std::to_string(seedId) + " has no seed table row; drawn blank");
    fl::pages::setLabel(layer_, cell, "mFruitName", "");
    // The cost is unknown here, so the text stops after the slash, as in "7/".
    fl::pages::setLabel(layer_, cell, "mFruitNum", std::to_string(have) + "/");
    fl::pages::setEnabled(layer_, cell, "mCultivate", false);
    return;
  }
  // The flag true looks the fruit up by table id, as the seed row names a kind and not an owned
  // fruit. If that kind is unknown, the name is the suffix alone.
  const auto fruit = noxpods.noxpod(row->fruitId, true);
  fl::pages::setLabel(layer_, cell, "mFruitName", (fruit ? fruit->name : std::string()) + row->nameSuf);
  fl::pages::setLabel(layer_, cell, "mFruitNum", std::to_string(have) + "/" + std::to_string(row->cost));
  fl::pages::setEnabled(layer_, cell, "mCultivate", have >= row->cost);
  if (fruit) {
    fl::pages::setSprite(layer_, cell, "mFruitPic", fruit->iconPic);
    fl::pages::setMenuImages(cell, "mFace", fruit->frameNormal, fruit->frameSelected);
    fl::pages::setSprite(layer_, cell, "mEquipQuality", fruit->qualityImage);
  }
  fl::pages::setSprite(layer_, cell, "mBannerSc", row->flagIcon);
}

void ExchangeNoxpodPage::breed(host::PageContainer&, int seedId) {
  const auto row = layer_.host().noxpodServices().getSeedItemById(seedId);
  if (!row) return;
  const std::int64_t have = owned(seedId);
  // Tested again at the tap, since the button shows only the state of the last drawing. The test
  // for 0 matters when the cost is 0: owning no seed still refuses.
  if (have <= 0 || have < row->cost) return layer_.host().messageBox().Msg_Box_Lan("@SeedNotEnough");
  // A page that left sends nothing.
  if (!container_) return;
  // One breed on its way at a time: the client changes no count before the
  // answer, so a second tap would ask to breed from the same seeds.
  fl::pages::ask<pb::OPBreedSeed>(layer_, page_->answers(), OP_pb::OPCODE_BREED_SEED_RET_S, OP_pb::OPCODE_BREED_SEED_C,
                                  true, [seedId](pb::OPBreedSeed& m) { m.set_seedid(seedId); });
}

}  // namespace items
