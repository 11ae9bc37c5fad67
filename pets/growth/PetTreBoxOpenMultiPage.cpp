/*
 * Shows up to ten rewards as slots that are filled while still hidden and then uncovered one after
 * another. On entry the rewards are read from the state shared by the box page, and the first slot
 * is handled. handle and reveal then drive each other: handle either reveals its slot at once or
 * opens the pet animation, whose done callback reveals it, and reveal schedules handle for the
 * next position. The chain stops when the page is left or the shared state is gone.
 */
#include "pets/growth/PetTreBoxOpenMultiPage.h"

#include <algorithm>
#include <cstdio>

#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/PetUtility.h"
#include "host/ResourceSummaries.h"
#include "pets/growth/PetTreBoxOpenOnePage.h"
#include "pets/growth/PetTreasureBoxAnimation.h"
#include "pets/growth/PetTreasureBoxPage.h"

namespace pets {

namespace fp = fl::pages;

namespace {
constexpr int kPetType = 62;

// Two digits with a leading zero: slot 3 of "mReward" is "mReward03" and slot 10 is "mReward10".
std::string slotName(const char* prefix, int slot) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%s%02d", prefix, slot);
  return buf;
}
}  // namespace

PetTreBoxOpenMultiPage::PetTreBoxOpenMultiPage(fl::FeatureLayer& layer) : layer_(layer) {
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::create(layer_, kName, std::move(o));
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); });
  page_->presses()
      .on("onFruitList", [this] { openBoxAgain(layer_, kName); })
      .close("onContinue", [this] { fl::pages::popPageNow(layer_, kName); });
}

void PetTreBoxOpenMultiPage::setSlotVisible(host::PageContainer& c, int slot, bool on) {
  for (const char* p : {"mReward", "mFruitPic", "mFruitName", "mFruitNumber"})
    fp::setVisible(layer_, c, slotName(p, slot), on);
}

// Clears what an earlier showing left before reading anything. Each early return leaves the slots
// hidden and shownRewards_ at 0, so no reveal chain starts.
void PetTreBoxOpenMultiPage::onEnter(host::PageContainer& c) {
  container_ = &c;
  shownRewards_ = 0;
  petKinds_.clear();
  revealed_.clear();
  for (int k = 1; k <= kSlots; ++k) setSlotVisible(c, k, false);
  auto* box = layer_.module<PetTreasureBoxPage>();
  if (!box || !box->state) return;
  // Drawn before the check on rewards, so the price of another ten opens stands even when no
  // rewards came.
  fp::setLabel(layer_, c, "mPrice", fl::numberToText(box->prices(box->state->boxID).tenPrice));
  if (!box->state->reward) return;
  const std::vector<BoxReward>& rewards = *box->state->reward;
  if (rewards.size() > static_cast<std::size_t>(kSlots))
    layer_.log("PetTreBoxOpenMultiPage: " + std::to_string(rewards.size()) + " rewards; the first ten are shown");
  // Twelve rewards give 10 and three give 3, with slots 4 to 10 left hidden. An empty list gives
  // 0, and handle(1) then returns at once because 1 is past the end.
  shownRewards_ = static_cast<int>(std::min(rewards.size(), static_cast<std::size_t>(kSlots)));
  host::Host& h = layer_.host();
  fl::Common* common = layer_.module<fl::Common>();
  for (int k = 1; k <= shownRewards_; ++k) {
    const BoxReward& r = rewards[static_cast<std::size_t>(k - 1)];
    // Without display data the slot is still filled, with quality 0, no picture and no name, so
    // the positions keep matching the reward list.
    auto res = h.resources().getResInfoByTypeAndId(r.itemtype(), r.itemid(), r.count());
    if (common)
      common->setFrameQuality(c.getVarMenuItemImage(slotName("mReward", k)),
                              host::Value(static_cast<double>(res ? res->quality() : 0)));
    fp::setSprite(layer_, c, slotName("mFruitPic", k), res ? res->icon() : "");
    if (host::Node* pic = c.getVarNode(slotName("mFruitPic", k))) pic->setScale(1.2f);
    fp::setLabel(layer_, c, slotName("mFruitName", k), res ? res->name() : "");
    fp::setLabel(layer_, c, slotName("mFruitNumber", k), std::to_string(r.count()));
  }
  // Two passes: this one enters each pet's item id with 0, the next adds one for each shown reward
  // with that id. Pets 7, 9, 7 give 7 -> 2 and 9 -> 1. The counts must be complete before
  // handle(1), which compares them with what the player owns.
  for (int k = 0; k < shownRewards_; ++k)
    if (h.resources().getResMainType(rewards[static_cast<std::size_t>(k)].itemtype()) == kPetType)
      petKinds_[rewards[static_cast<std::size_t>(k)].itemid()] = 0;
  for (auto& [item, n] : petKinds_)
    for (int k = 0; k < shownRewards_; ++k)
      if (rewards[static_cast<std::size_t>(k)].itemid() == item) ++n;
  handle(1);
}

// The wait for the next slot runs as an action on this page's node, so stopping the actions ends
// the chain. An animation callback that still arrives finds container_ null and does nothing.
void PetTreBoxOpenMultiPage::onExit(host::PageContainer& c) {
  if (std::shared_ptr<host::Node> n = c.asNode()) n->stopAllActions();
  container_ = nullptr;
}

// With two of pet 7 in this open and two owned, the first of them is revealed by the animation and
// the second appears directly, because revealed_ already holds 7. With three owned, one was there
// before and neither is animated.
void PetTreBoxOpenMultiPage::handle(int position) {
  if (!container_ || position > shownRewards_) return;
  auto* box = layer_.module<PetTreasureBoxPage>();
  if (!box || !box->state || !box->state->reward) return;
  const BoxReward& r = (*box->state->reward)[static_cast<std::size_t>(position - 1)];
  auto* util = layer_.module<fl::PetUtility>();
  const bool pet = layer_.host().resources().getResMainType(r.itemtype()) == kPetType;
  // A kind is new when everything the player owns of it came in this open.
  const bool newKind = pet && util && petKinds_.count(r.itemid()) &&
                       util->getPetCountsByItemID(r.itemid()) == petKinds_[r.itemid()] && !revealed_.count(r.itemid());
  auto* animation = layer_.module<PetTreasureBoxAnimation>();
  // A missing animation module must not stall the chain, so the slot then appears like that of an
  // ordinary reward.
  if (!newKind || !animation) return reveal(position);
  // Marked before the animation opens, so later slots with the same pet skip it.
  revealed_.insert(r.itemid());
  // Posted: the first reveal comes while this page is still being entered,
  // and a page pushed then would end up beneath it.
  fp::open<PetTreasureBoxAnimation>(layer_, {.open = false,
                                             .done = guard_.wrap([this, position] { reveal(position); }),
                                             .data = box->state,
                                             .index = position});
}

void PetTreBoxOpenMultiPage::reveal(int position) {
  if (!container_) return;
  setSlotVisible(*container_, position, true);
  if (position >= shownRewards_) return;
  // Copied into the delayed call, which runs after this method has returned. The last slot
  // schedules nothing, which ends the chain.
  const int next = position + 1;
  if (std::shared_ptr<host::Node> n = container_->asNode())
    n->runAction(host::Action::sequence(
        {host::Action::delay(kSlotDelay), host::Action::callFunc(guard_.wrap([this, next] { handle(next); }))}));
}

}  // namespace pets
