/*
 * Plays one of two showings on the same page: a box opening, or the reveal of one reward. onOpen
 * stores the parameters and onEnter picks the timeline from them. The opening plays Timeline1 with
 * touches blocked and closes by itself; the reveal goes from Timeline2 to Timeline3 and stays
 * until it is confirmed. Leaving the page runs the opener's callback, which carries the flow on to
 * a result page or to the next reward slot.
 */
#include "pets/growth/PetTreasureBoxAnimation.h"

#include "framework/pages/PageKit.h"
#include "host/ServerDateManager.h"
#include "host/TableRows.h"

namespace pets {

namespace fp = fl::pages;

PetTreasureBoxAnimation::PetTreasureBoxAnimation(fl::FeatureLayer& layer) : layer_(layer) {
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::create(layer_, kName, std::move(o));
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer&) { onExit(); })
      .animationDone([this](host::PageContainer& c) { onAnimationDone(c); });
  page_->presses().confirm("onConfirm", [this] { close(); });
}

// The parameters are stored first because onEnter reads them. When the page is not showing yet,
// its own enter event draws it; when it is, the callback of the showing replaced is dropped
// without running.
void PetTreasureBoxAnimation::onOpen(const Opening& o, host::PageContainer* shown) {
  aniData.initParameters(o.open, o.done, o.data, o.index);
  if (!shown) return;
  // A reveal after an opening frees the touches the opening blocked.
  touch_.lift(layer_);
  onEnter(*shown);
}

// The name is recorded before the timeline starts, so that onAnimationDone can tell the end of the
// current one from that of an earlier one.
void PetTreasureBoxAnimation::play(host::PageContainer& c, const char* timeline) {
  aniData.curAniName = timeline;
  c.runAnimation(timeline);
}

void PetTreasureBoxAnimation::onEnter(host::PageContainer& c) {
  auto* box = layer_.module<PetTreasureBoxPage>();
  const int boxID = box && box->state ? box->state->boxID : 0;
  fp::setSprite(layer_, c, "mPetChestPic", boxID == 1 ? "u_PetChestBG3.png" : "u_PetChestBG4.png");
  // Returns before the reward data is looked at, since the box page opens this showing with no
  // data and no index.
  if (aniData.openBoxAni) {
    touch_.block(layer_);
    return play(c, "Timeline1");
  }
  const auto& data = aniData.PetTreasureBoxData;
  if (!data || !data->reward) return;
  const std::vector<BoxReward>& rewards = *data->reward;
  // The index starts at 1 and is checked before it becomes a vector position: with ten rewards, 10
  // reads element 9, while 0 or 11 is logged and no timeline starts.
  if (!aniData.rewardIndex || *aniData.rewardIndex < 1 ||
      static_cast<std::size_t>(*aniData.rewardIndex) > rewards.size()) {
    layer_.log("reward index error");
    return;
  }
  const BoxReward& r = rewards[static_cast<std::size_t>(*aniData.rewardIndex - 1)];
  host::Host& h = layer_.host();
  if (auto res = h.resources().getResInfoByTypeAndId(r.itemtype(), r.itemid(), r.count())) {
    fp::setLabel(layer_, c, "mPicName", res->name());
    fp::setSprite(layer_, c, "mPicQuality", h.settings().getSetting("ImageFileQuality" + std::to_string(res->quality())));
  }
  if (const host::TableItem* row = host::getPetItemByID(h.tableManagers(), r.itemid()))
    fp::setSprite(layer_, c, "mPetPic", row->bodypic());
  play(c, "Timeline2");
}

// Both names must agree, so a late end of Timeline1 cannot close a reveal that has replaced the
// opening. The end of Timeline3 matches neither case, which leaves the reveal standing.
void PetTreasureBoxAnimation::onAnimationDone(host::PageContainer& c) {
  const std::string done = c.getField("animationName").asString();
  if (done == "Timeline1" && aniData.curAniName == "Timeline1") return close();
  if (done == "Timeline2" && aniData.curAniName == "Timeline2") play(c, "Timeline3");
}

// The callback is not run here: the pop is posted, and onExit runs it once the page is really
// left.
void PetTreasureBoxAnimation::close() {
  fp::postPopPage(layer_, kName);
  touch_.lift(layer_);
}

void PetTreasureBoxAnimation::onExit() {
  // Leaving by any way lifts the block the opening put up.
  touch_.lift(layer_);
  if (aniData.AniDoneCallback) {
    // The callback may start the next showing, which sets its own.
    auto done = aniData.AniDoneCallback;
    // Runs from the local copy because a new showing assigns AniDoneCallback, which would destroy
    // the function while it is still executing.
    done();
  }
}

}  // namespace pets
