/*
 * Lets the player pick one of three forces for the current point, previews what that force would
 * earn and sends the take. The data manager holds the point, the mine and the forces; this class
 * keeps just the chosen force's number in currentCheck, with 0 for none, and takeAnswered_. Force
 * numbers run from 1, and force() turns them into entries or nullptr, so the drawing code copes
 * with a short list. A take goes out through sendTake, and its answer reaches the manager through
 * declareTakeAnswer.
 */
#include "modes/raids/SnatchPointPage.h"

#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Packets.h"
#include "modes/raids/NewSnatchDataManager.h"
#include "modes/raids/SnatchPageKit.h"

namespace modes {

int SnatchPointPage::defaultForce(const google::protobuf::RepeatedPtrField<NewSnatchWar_pb::TakenInfo>& forces) {
  // A mineid of -1 marks a force stationed nowhere. Stations 2, -1, -1 give force 2; with no free
  // force, or an empty list, the result is 1, and force() still answers nullptr when that entry
  // does not exist.
  for (int k = 1; k <= std::min(3, forces.size()); ++k)
    if (forces[k - 1].mineid() == -1) return k;
  return 1;
}

const NewSnatchWar_pb::TakenInfo* SnatchPointPage::force(int k) const {
  const auto& forces = manager_.getSelfMineInfos();
  return k >= 1 && k <= forces.size() ? &forces[k - 1] : nullptr;
}

void SnatchPointPage::loadTexts(host::PageContainer& c, float bannerScale, bool enemyColumn) {
  const auto* point = manager_.getCurrentResourceInfo();
  const auto& mine = manager_.getCurrentMineInfo();
  if (point && mine)
    fl::pages::setLabel(layer_, c, "mOreTypesText", kit::pointName(layer_, mine->id(), point->id()));
  else
    layer_.log("SnatchPointPage: no current point to name");
  fl::pages::setLabel(layer_, c, "mRemark", fl::pages::str(layer_, "@NewSnatchOccupyRemark"));
  for (int k = 1; k <= 3; ++k) {
    const auto* f = force(k);
    // A force the manager has no data for keeps the labels it had.
    if (!f) continue;
    const std::string rate = fl::numberToText(f->rate()) + "%";
    fl::pages::setLabel(layer_, c, "mPercentage" + std::to_string(k), rate);
    if (enemyColumn) fl::pages::setLabel(layer_, c, "mPercentageE" + std::to_string(k), rate);
  }
  for (int i = 1; i <= 2; ++i) {
    const std::string name = "mContentBanner" + std::to_string(i);
    fl::pages::setSprite(layer_, c, name, manager_.getBasicRewardIconByIndex(i));
    if (host::Sprite* s = c.getVarSprite(name)) s->setScale(bannerScale);
  }
}

void SnatchPointPage::selectDefaultRate() { currentCheck = defaultForce(manager_.getSelfMineInfos()); }

void SnatchPointPage::onSelectBattleRate(host::PageContainer& c, int k) {
  if (k < 1 || k > 3) return;
  // With force 2 chosen, tapping 2 gives 0 and tapping 3 gives 3.
  currentCheck = toggled(currentCheck, k);
  updateSelectInfo(c);
}

void SnatchPointPage::updateSelectInfo(host::PageContainer& c) {
  // A cleared choice is 0, for which force() returns nullptr, so it takes the same branch as a
  // missing force.
  const auto* f = force(currentCheck);
  if (!f) {
    const std::string empty = fl::pages::str(layer_, "@NewSnatchEarnEmpty");
    fl::pages::setLabel(layer_, c, "mEarningsRemark", "(" + empty + ")");
    for (const char* name : {"mEarningsContent", "mEarningsContent1", "mEarningsContent2"})
      fl::pages::setLabel(layer_, c, name, empty);
  } else {
    const auto& info = manager_.getBasicInfo();
    fl::pages::setLabel(layer_, c, "mEarningsRemark",
                        "(" + fl::pages::langString(layer_, "@NewSnatchEarnRemark", {host::Value(f->rate())}) + ")");
    fl::pages::setLabel(layer_, c, "mEarningsContent",
                        fl::pages::langString(layer_, "@NewSnatchEarn", {host::Value(info.accountinterval())}) + ": ");
    for (int i = 1; i <= 2; ++i)
      fl::pages::setLabel(layer_, c, "mEarningsContent" + std::to_string(i),
                          fl::numberToText(manager_.getEarningDesc(i, f->rate())));
  }
  // All three buttons are set again, so the previous choice loses its mark.
  for (int k = 1; k <= 3; ++k)
    if (host::MenuItemImage* b = c.getVarMenuItemImage("mSelectionBtn" + std::to_string(k)))
      b->setNormalImage(k == currentCheck ? kChecked : kUnchecked);
}

void SnatchPointPage::refreshSelfMinesInfo(host::PageContainer& c) {
  for (int k = 1; k <= 3; ++k) {
    const auto* f = force(k);
    // An idle or missing force gets an empty name, which wipes a station shown before.
    fl::pages::setLabel(layer_, c, "mMineName" + std::to_string(k),
                        f && f->mineid() != -1 ? kit::pointName(layer_, f->mineid(), f->resourceid()) : "");
  }
}

bool SnatchPointPage::sendTake(const fl::Answers& answers, int ownerId) {
  const auto* point = manager_.getCurrentResourceInfo();
  const auto& mine = manager_.getCurrentMineInfo();
  if (!point || !mine) {
    layer_.log("SnatchPointPage: no current point to take; nothing is sent");
    return false;
  }
  NewSnatchWar_pb::OPTake m;
  m.set_mineid(mine->id());
  m.set_resourceid(point->id());
  // This field carries the force's number, not its percentage.
  m.set_battlerate(currentCheck);
  m.set_ownnerid(ownerId);
  if (!fl::pages::ask(layer_, answers, NewSnatchDataManager::OPCODE_NEW_SNATCH_TAKE_S,
                      NewSnatchDataManager::OPCODE_NEW_SNATCH_TAKE_C, m, true))
    return false;
  // Written only after the request went out, so a refused one leaves no mark on the board.
  kit::setBoard(layer_, NewSnatchDataManager::kIgnorePageKey, "true");
  return true;
}

void SnatchPointPage::declareTakeAnswer(fl::Answers& answers) {
  // The take's outcome is the war's state keeper's once, even when the
  // popup has gone before it; the popup shows it on what the keeper posts.
  answers.on<NewSnatchWar_pb::OPTakeRet>(NewSnatchDataManager::OPCODE_NEW_SNATCH_TAKE_S,
                                         [this](const NewSnatchWar_pb::OPTakeRet&) { takeAnswered_ = true; })
      .records([this](const NewSnatchWar_pb::OPTakeRet& m, const NewSnatchWar_pb::OPTake& asked) {
        manager_.takeTaken(m, &asked);
      });
}

}  // namespace modes
