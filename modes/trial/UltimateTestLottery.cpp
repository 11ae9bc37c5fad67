/*
 * Runs the card pick from showing to closing. Entering turns the reward string that UltimateTest
 * stored for the fought level into candidates; a tap then reads the reward actually won from the
 * trial page's bossReward, draws it on the tapped card and deals the leftover candidates to the
 * others. The tap decides only where the prize appears, not what it is. Closing is refused until a
 * pick has been made.
 */
#include "modes/trial/UltimateTestLottery.h"

#include "framework/common/Common.h"
#include "framework/pages/PageKit.h"
#include "host/ResourceSummaries.h"
#include "modes/trial/UltimateTest.h"

namespace modes {

namespace {

constexpr float kCrewScaleFactor = 2.5f;

}  // namespace

UltimateTestLottery::UltimateTestLottery(fl::FeatureLayer& layer) : layer_(layer) {
  presses_.close("onClose", [this] { close(); })
      .numbered("onOpen", 1, kCards, [this](host::PageContainer& c, int card) { pick(c, card); });
  fl::pages::defineQuietCreationHook(layer_, kName, guard_.wrap(presses_.routed(lifeCycle())));
}

fl::LifeCycle UltimateTestLottery::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this] { onEnter(); })
      .init([] {})
      .execute([] {})
      .on("luaUnload", [] {})
      .unload([] {})
      .exit([] {})
      .animationDone([] {})
      .packet([] {})
      .unexpected(layer_, "unExpected eventName : ");
}

void UltimateTestLottery::onEnter() {
  // Built afresh on every showing, so candidates never pile up.
  candidates_.clear();
  const std::string items = UltimateTestLotteryObj.careerInfo.rewardItems.value_or("");
  for (const auto& e : UltimateTest::rewardEntries(items, kCards))
    if (e) candidates_.push_back({e->type, e->itemId, e->count});
  // Every showing must earn its own pick before close lets the player out.
  picked_ = false;
}

void UltimateTestLottery::pick(host::PageContainer& c, int card) {
  // The prize comes from the reward push held by the trial page; without one the tap does nothing
  // and does not count as a pick.
  const UltimateTest* trial = layer_.module<UltimateTest>();
  if (!trial || trial->currentChapterAndLevelStatus.bossReward.empty()) return;
  const fl::RewardItem& won = trial->currentChapterAndLevelStatus.bossReward.front();
  pickedPosition_ = card;
  picked_ = true;
  drawResource(c, {won.itemType, won.itemId, won.count}, card);
  // Removes one match only, so the prize is not shown twice by mistake, while a genuine duplicate
  // among the candidates stays.
  for (auto it = candidates_.begin(); it != candidates_.end(); ++it)
    if (it->type == won.itemType && it->itemId == won.itemId && it->count == won.count) {
      candidates_.erase(it);
      break;
    }
  std::vector<Candidate> shuffled;
  host::RandomSource& random = layer_.host().random();
  while (!candidates_.empty()) {
    // Drawing at random and erasing the drawn one uses each candidate exactly once.
    const int at = random.uniform(0, static_cast<int>(candidates_.size()) - 1);
    shuffled.push_back(candidates_[static_cast<std::size_t>(at)]);
    candidates_.erase(candidates_.begin() + at);
  }
  // Every card but the picked one shows another candidate; eleven at most.
  for (std::size_t i = 0; i < shuffled.size() && i + 1 < static_cast<std::size_t>(kCards); ++i) {
    // Steps over the picked card: with card 5 picked, 4 goes to card 4, 5 to card 6 and 11 to card
    // 12.
    const int index = static_cast<int>(i) + 1;
    drawResource(c, shuffled[i], index < card ? index : index + 1);
  }
  c.runAnimation(std::to_string(card));
}

void UltimateTestLottery::drawResource(host::PageContainer& c, const Candidate& r, int card) {
  host::Host& host = layer_.host();
  const std::string n = std::to_string(card);
  const auto res = host.resources().getResInfoByTypeAndId(r.type, r.itemId, r.count);
  if (!res) {
    layer_.log("UltimateTestLottery: no resource " + std::to_string(r.type) + ":" + std::to_string(r.itemId));
    return;
  }
  fl::pages::setVisible(layer_, c, "mYing" + n, r.type == 32);
  int quality = res->quality();
  if (host::Sprite* icon = c.getVarSprite("mItem" + n)) {
    icon->setTexture(res->icon());
    // Kept from the first icon, before any scaling. Measuring again on an enlarged icon would
    // multiply the factor: 0.4 becomes 1.0, then 2.5.
    if (!baseScale_) baseScale_ = icon->getScale();
    const bool crew = r.type == 31 || r.type == 32 || r.type == 32001;
    icon->setScale(crew ? *baseScale_ * kCrewScaleFactor : *baseScale_);
  }
  if (r.type == 10 || r.type == 60) quality = 4;
  if (quality < 1 || quality > 4) quality = 4;
  if (fl::Common* helpers = layer_.module<fl::Common>())
    helpers->setQualityColor(c.getVarNode("mFrame" + n), host::Value(quality));
}

void UltimateTestLottery::close() {
  if (picked_) return fl::pages::postHideCover(layer_, kName);
  layer_.host().messageBox().Msg_Box(fl::pages::str(layer_, "@UltimateCloseAfterBefore"));
}

}  // namespace modes
