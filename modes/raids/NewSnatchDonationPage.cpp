/*
 * Shows the three donation packs from the war manager's basic info and sends the player's choice
 * to the server. Entering the popup draws the labels and stores each pack's gain as text. A
 * donation that goes out records its pack number and sets a blackboard key. The answer goes to the
 * manager, the reward push picks the stored gain for its message, and closing the reward list then
 * closes this popup if the key is set. Packs count from 1 in handlers, node names and the request,
 * but from 0 in the message list and gains_.
 */
#include "modes/raids/NewSnatchDonationPage.h"

#include "UserRewards_pb.pb.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "host/ResourceSummaries.h"
#include "modes/raids/NewSnatchDataManager.h"
#include "modes/raids/SnatchPageKit.h"

namespace modes {

namespace {

std::string num(double n) { return fl::numberToText(n); }

// A column the row lacks gives an empty text instead of an error.
std::string cell(const fl::ConfigRow& row, const char* field) {
  auto it = row.find(field);
  return it == row.end() ? std::string{} : it->second;
}

}  // namespace

// The press and answer handlers are bound once here and capture this, so the module must outlive
// their use.
NewSnatchDonationPage::NewSnatchDonationPage(fl::FeatureLayer& layer)
    : layer_(layer), manager_(layer.required<NewSnatchDataManager>()) {
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::createSub(layer_, nullptr, kName, std::move(o));
  kit::routePopup(layer_, *page_, kName,
                  {[this](host::PageContainer& c) { onEnter(c); }, [this](host::PageContainer& c) { onExit(c); },
                   [this](host::PageContainer& c) { onReceiveMessage(c); }});
  declareAnswers();
  page_->presses()
      .numbered("onDonate", 1, 3, [this](int pack) { donate(pack); })
      .numbered("onBtn", 1, 3, [this](int pack) { preview(pack); });
  takeTable();
}

void NewSnatchDonationPage::takeTable() {
  auto* config = kit::configManager(layer_);
  const fl::ConfigTable* table = config ? config->getSnatchMineLevelConfig() : nullptr;
  // Cleared before the table is checked: a missing table leaves the list empty, and nextLevel
  // tries the load again at its next call.
  levels_.clear();
  if (!table) return;
  for (const auto& [key, row] : *table) levels_.emplace_back(cell(row, "mineLevel"), cell(row, "rate"));
}

// The next level is the row that follows in file order, not the level plus one. With rows (1, 5)
// and (2, 8), level 1 gives "2" and "8"; level 2, the last row, gives the maximum-level text and
// its own rate "8".
std::optional<NewSnatchDonationPage::NextLevel> NewSnatchDonationPage::nextLevel(double mineLevel) {
  if (levels_.empty()) takeTable();
  for (std::size_t i = 0; i < levels_.size(); ++i) {
    if (fl::toNumber(levels_[i].first) != mineLevel) continue;
    if (i + 1 == levels_.size()) return NextLevel{fl::pages::str(layer_, "@NewSnatchMaxLevel"), levels_[i].second};
    return NextLevel{levels_[i + 1].first, levels_[i + 1].second};
  }
  return std::nullopt;
}

void NewSnatchDonationPage::onEnter(host::PageContainer& c) {
  // Without this registration the pop of the reward list would not reach onReceiveMessage; onExit
  // takes it back.
  c.registerMessage(host::MSG_MAINFRAME_POPPAGE);
  draw(c);
}

void NewSnatchDonationPage::onExit(host::PageContainer& c) {
  c.removeMessage(host::MSG_MAINFRAME_POPPAGE);
}

void NewSnatchDonationPage::draw(host::PageContainer& c) {
  const auto& info = manager_.getBasicInfo();
  fl::pages::setLabel(layer_, c, "mBuffCurrNum", num(info.minelevel()));
  fl::pages::setLabel(layer_, c, "mEarnings1", "+" + num(info.extravalue()));
  fl::pages::setLabel(layer_, c, "mScore", num(info.fightpoint()));
  if (auto next = nextLevel(info.minelevel())) {
    fl::pages::setLabel(layer_, c, "mNextLevelNum", next->level);
    fl::pages::setLabel(layer_, c, "mEarnings2", "+" + next->rate);
  } else {
    // The two next-level labels keep whatever text they had in this case.
    layer_.log("NewSnatchDonationPage: mine level " + num(info.minelevel()) + " is not in NewSnatchMineLevel.txt");
  }
  for (int i = 1; i <= 3; ++i) drawPack(c, i);
}

void NewSnatchDonationPage::drawPack(host::PageContainer& c, int pack) {
  const auto& info = manager_.getBasicInfo();
  const std::string k = std::to_string(pack);
  // Dropped first, so that a pack which returns early below has no gain left from an earlier
  // entry, and the reward push shows no message for it.
  gains_[static_cast<std::size_t>(pack - 1)].reset();
  // An unset protobuf number reads as 0, which here means not yet donated. The presence test keeps
  // the buttons disabled until the server has sent the field.
  const bool mayDonate = info.has_hasdonate() && info.hasdonate() == 0;
  if (pack > info.giveitems_size()) {
    layer_.log("NewSnatchDonationPage: the basic info holds no pack " + k);
    fl::pages::setEnabled(layer_, c, "mDonationBtn" + k, false);
    return;
  }
  const auto& give = info.giveitems(pack - 1);
  fl::pages::setEnabled(layer_, c, "mDonationBtn" + k, mayDonate);
  fl::pages::setLabel(layer_, c, "mProgress" + k, "+" + num(give.progressgain()));
  fl::pages::setLabel(layer_, c, "mMoney" + k, num(static_cast<double>(give.costitem().count())));
  // Button, progress and price are already set here, so a pack without rewards can still be
  // donated; it just stores no gain.
  if (give.rewardsitem_size() == 0) {
    layer_.log("NewSnatchDonationPage: pack " + k + " has no rewards");
    return;
  }
  auto* common = layer_.module<fl::Common>();
  auto lookup = [this](const auto& r) {
    return layer_.host().resources().getResInfoByTypeAndId(r.itemtype(), r.itemid(), r.count());
  };
  const auto first = lookup(give.rewardsitem(0));
  Gain gain{num(give.progressgain()), "", std::nullopt};
  if (first) {
    if (host::Sprite* pic = c.getVarSprite("mPic" + k)) pic->setTexture(first->icon());
    if (common) common->setQualityColor(c.getVarMenuItemImage("mBtn" + k), host::Value(first->quality()));
    fl::pages::setLabel(layer_, c, "mMaterial" + k, first->name());
    fl::pages::setLabel(layer_, c, "mMaterialNum" + k, "+" + num(static_cast<double>(first->count())));
    gain.first = first->name() + " +" + num(static_cast<double>(first->count()));
  }
  // Only the first two rewards have labels; the preview passes on the full list.
  const auto second = give.rewardsitem_size() > 1 ? lookup(give.rewardsitem(1)) : std::nullopt;
  fl::Common::setNodeVisible(c.getVarLabelBMFont("mMaterialB" + k), second.has_value());
  fl::Common::setNodeVisible(c.getVarLabelBMFont("mMaterialNumB" + k), second.has_value());
  if (second) {
    fl::pages::setLabel(layer_, c, "mMaterialB" + k, second->name());
    fl::pages::setLabel(layer_, c, "mMaterialNumB" + k, "+" + num(static_cast<double>(second->count())));
    gain.second = second->name() + " +" + num(static_cast<double>(second->count()));
  }
  gains_[static_cast<std::size_t>(pack - 1)] = std::move(gain);
}

void NewSnatchDonationPage::donate(int pack) {
  if (pack < 1 || pack > 3) return;
  // The request names the pack by its place, not by the pack's own id. A
  // second tap while a donation is on its way gives nothing more.
  NewSnatchWar_pb::OPGive m;
  m.set_id(pack);
  // When the request is not sent, the last pack and the key stay as they were.
  if (!fl::pages::ask(layer_, page_->answers(), NewSnatchDataManager::OPCODE_NEW_SNATCH_GIVE_S,
                      NewSnatchDataManager::OPCODE_NEW_SNATCH_GIVE_C, m, true))
    return;
  lastDonated_ = pack;
  // Tells onReceiveMessage that the next reward list to close belongs to a donation. A preview
  // does not set it, so looking at a pack leaves this popup open.
  if (auto* common = layer_.module<fl::Common>()) common->setBlackBoardVariable(kDonationKey, "1");
}

void NewSnatchDonationPage::preview(int pack) {
  const auto& info = manager_.getBasicInfo();
  auto* common = layer_.module<fl::Common>();
  if (pack < 1 || pack > info.giveitems_size() || !common) {
    layer_.log("NewSnatchDonationPage: no pack " + std::to_string(pack) + " to preview");
    return;
  }
  // The list's contents must be prepared before the page opens, as the opening call is given none.
  common->prepareRewardPage2(fl::Common::rewardItems(info.giveitems(pack - 1).rewardsitem()), "@RewardTitle",
                             "@GiftPackPreviewText");
  fl::pages::openRewardList(layer_);
}

void NewSnatchDonationPage::declareAnswers() {
  page_
      ->answers()
      // The war's state keeper takes the donation's answer, once, even when
      // the popup has gone before it.
      .on<NewSnatchWar_pb::OPSnatchBasicInfoRet>(NewSnatchDataManager::OPCODE_NEW_SNATCH_GIVE_S,
                                                 [](const NewSnatchWar_pb::OPSnatchBasicInfoRet&) {})
      .records([this](const NewSnatchWar_pb::OPSnatchBasicInfoRet& m, const NewSnatchWar_pb::OPGive&) {
        manager_.takeBasicInfoAnswer(NewSnatchDataManager::OPCODE_NEW_SNATCH_GIVE_S, m);
      })
      .on<UserRewards_pb::OPUserRewardRet>(
          NewSnatchDataManager::OPCODE_GOT_REWARDS, [this](const UserRewards_pb::OPUserRewardRet& m) {
            if (!kit::listRewardPush(layer_, m)) return;
            if (lastDonated_ < 1 || lastDonated_ > 3) return;
            // The gain is the text stored when the popup was drawn, so the basic info merged from
            // the answer does not alter it. Pack 2 reads slot 1.
            const auto& gain = gains_[static_cast<std::size_t>(lastDonated_ - 1)];
            if (!gain) return;
            layer_.host().messageBox().Msg_Box(
                gain->second
                    ? fl::pages::langString(layer_, "@DonateGain2", {gain->progress, gain->first, *gain->second})
                    : fl::pages::langString(layer_, "@DonateGain1", {gain->progress, gain->first}));
          });
}

void NewSnatchDonationPage::onReceiveMessage(host::PageContainer& c) {
  // Other pages' pops are turned away before the key is read.
  if (fl::pages::poppedPage(c) != "GoodsShowListPage") return;
  auto* common = layer_.module<fl::Common>();
  if (common && common->getBlackBoardVariable(kDonationKey, true) == "1") fl::pages::postPopPage(layer_, kName);
}

}  // namespace modes
