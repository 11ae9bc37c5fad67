/*
 * Keeps the practice page in step with the server: entering asks for the pending items, and the
 * answer fills the fields and draws one cell per item into the numbered places. A timer counts
 * down to the next item; when it runs out, when the day changes, and after a successful collect or
 * speed-up, the page asks again. Button presses change no state themselves, they send requests
 * whose answers do. Two counts, one in the page and one on the board, decide which cells are built
 * anew and with which animation. redraw reads vantaStepInfos without a test, so it must follow an
 * answer that set it.
 */
#include "items/vantaform/VantaformPracticePage.h"

#include <algorithm>

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/BuyCountPage.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/Requests.h"
#include "items/vantaform/VantaformUntil.h"
#include "host/ServerDateManager.h"

namespace items {

namespace pb = UserVantaformMoves_pb;

namespace {
fl::CommonPage::Options pageOptions() {
  fl::CommonPage::Options o;
  o.ccbiFile = VantaformPracticePage::kLayout;
  return o;
}

// Place numbers start at 1. The name serves twice: as the scene node that holds the cell and as
// the key that joins a cell to its press handler.
std::string placeName(int i) { return "mSixNode" + std::to_string(i); }
}  // namespace

VantaformPracticePage::VantaformPracticePage(fl::FeatureLayer& layer)
    : layer_(layer), page_(fl::CommonPage::create(layer, kName, pageOptions())) {
  for (const char* page : {"VantaformknapsackPage", "VantaformDecmposePage"}) layer.host().registerScriptPage(page);
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .execute([this](host::PageContainer& c) { onExecute(c); });
  page_->answers()
      .on<pb::OPVantastepPracticeInfoRet>(
          OP_pb::OPCODE_VANTASTEP_PRACTICE_INFO_S,
          [this](host::PageContainer& c, const pb::OPVantastepPracticeInfoRet& m) { onInfo(c, m); })
      .on<pb::OPVantastepReceiveRet>(
          OP_pb::OPCODE_VANTASTEP_RECEIVE_S,
          [this](host::PageContainer& c, const pb::OPVantastepReceiveRet& m) { onCollected(c, m); })
      // Collected, the places are empty: none of them was seen, whichever page stands.
      .records([this](const pb::OPVantastepReceiveRet& m) {
        if (m.success()) layer_.host().board().delVarible(kSeenKey);
      })
      .on<pb::OPVantastepSpeedUpRet>(OP_pb::OPCODE_VANTASTEP_SPEEDUP_S,
                                     [this](const pb::OPVantastepSpeedUpRet& m) { onSpedUp(m); })
      // An answer without the total leaves the player's gold as it was.
      .records([this](const pb::OPVantastepSpeedUpRet& m) {
        if (m.has_playergold()) layer_.host().serverData().getUserBasicInfo().set_goldcoins(m.playergold());
      });
  page_->presses()
      .on("onCollectBtn", [this] { onCollect(); })
      .on("onGetBtn", [this] { onSpeedUp(); })
      .on("onSixKnapsackBtn", [this] { fl::pages::postChangePage(layer_, "VantaformknapsackPage"); })
      .on("onSixDecmposeBtn", [this] { fl::pages::postChangePage(layer_, "VantaformDecmposePage"); })
      // The page's own place buttons do nothing; the cells in the places show their items.
      .numbered("onSixBtn", 1, kPlaces, [](int) {});
  // Registers the cell press under the same place name that redraw passes to rows() when it builds
  // the cell; if the two names differed, the tap would not reach onCell.
  for (int i = 1; i <= kPlaces; ++i)
    page_->presses().under(placeName(i), "onSixBtn1", [this](host::PageContainer& cell) { onCell(cell); });
}

// --- life cycle

void VantaformPracticePage::onEnter(host::PageContainer& c) {
  // The moment onExecute measures the day change against.
  serverTime = layer_.host().gamePrecedure().getServerTime();
  // Places stay hidden until the answer arrives; redraw shows those that hold an item.
  for (int i = 1; i <= kPlaces; ++i) fl::pages::setVisible(layer_, c, placeName(i), false);
  fl::pages::setLabel(layer_, c, "mPracticeText", "");
  fl::pages::setLabel(layer_, c, "mPractice", "");
  fl::pages::setLabel(layer_, c, "mCollectBtnText", fl::pages::str(layer_, "@VantaformGet"));
  fl::pages::setLabel(layer_, c, "mDecmposeText", fl::pages::str(layer_, "@VantaformDecmpose"));
  fl::pages::setLabel(layer_, c, "onSixKnapsackText", fl::pages::str(layer_, "@VantaformKnasack"));
  fl::pages::setLabel(layer_, c, "mGetText", fl::pages::str(layer_, "@VantaformOneKeyGet"));
  requestInfo();
}

// Drops what belongs to this visit. The count under kSeenKey is left on the board on purpose of
// the next entry, where redraw uses it to tell items already seen from new ones.
void VantaformPracticePage::onExit(host::PageContainer& c) {
  vantaStepInfos.reset();
  layer_.host().timers().removeTimeCalcultor(kTimer);
  needGold = 0;
  lastLoginVantaformCount = 0;
  clearPlaces(c);
}

// Runs repeatedly while the page stands, so each branch that sends a request first changes the
// state that led into it; otherwise the same request would go out on every pass.
void VantaformPracticePage::onExecute(host::PageContainer& c) {
  host::TimeCalculator& timers = layer_.host().timers();
  if (timers.hasKey(kTimer)) {
    double left = timers.getTimeLeft(kTimer);
    if (left <= 0) {
      // A late pass can find the time below zero; the label then shows zero, not a negative time.
      // Removing the timer makes hasKey fail on the next pass, so the end of the countdown asks
      // once.
      left = 0;
      timers.removeTimeCalcultor(kTimer);
      requestInfo();
    }
    const auto seconds = fl::toIntegerClamped<std::int64_t>(left, 0);
    fl::pages::setLabel(layer_, c, "mPractice", layer_.host().maths().formatSecondsToTime(seconds));
  }
  fl::Common* common = layer_.module<fl::Common>();
  if (common && common->isCrossDay(serverTime)) {
    // Moving the reference time to now ends the day-change condition before the request is sent.
    serverTime = layer_.host().gamePrecedure().getServerTime();
    requestInfo();
  }
}

void VantaformPracticePage::requestInfo() {
  fl::pages::ask<pb::OPVantastepPracticeInfo>(layer_, page_->answers(), OP_pb::OPCODE_VANTASTEP_PRACTICE_INFO_S,
                                              OP_pb::OPCODE_VANTASTEP_PRACTICE_INFO_C, true,
                                              [](pb::OPVantastepPracticeInfo& m) { m.set_version(1); });
}

// --- presses

void VantaformPracticePage::onCollect() {
  // Before the first answer, after a collect and with an empty list there is nothing to collect:
  // the player gets a message and no request is sent.
  if (!vantaStepInfos || vantaStepInfos->empty()) return layer_.host().messageBox().Msg_Box_Lan("@VantaformIsNull");
  fl::pages::ask<pb::OPVantastepReceive>(layer_, page_->answers(), OP_pb::OPCODE_VANTASTEP_RECEIVE_S,
                                         OP_pb::OPCODE_VANTASTEP_RECEIVE_C, true,
                                         [](pb::OPVantastepReceive& m) { m.set_version(1); });
}

// Takes the smallest of four bounds: speed-ups left, kMaxBuy, what the gold pays for and the free
// room. With limit 20, 15 used, 900 gold at 250 each and 498 items owned, the bounds are 5, 10, 3
// and 2, so the result is 2.
int VantaformPracticePage::largestSpeedUp() const {
  host::Host& h = layer_.host();
  const std::int64_t gold = h.serverData().getUserBasicInfo().goldcoins();
  const std::int64_t owned = h.serverData().getVantaformInfoSize();
  // Widened before the subtraction, so extreme values from the server cannot overflow an int.
  std::int64_t most = std::min<std::int64_t>(static_cast<std::int64_t>(speedLimit) - speedTimes, kMaxBuy);
  // A free speed-up sets no gold bound (and no division by zero).
  if (needGold > 0) most = std::min(most, gold / needGold);
  most = std::min(most, kMaxOwned - owned);
  // Owning more than kMaxOwned, or having used more than the limit, makes the bound negative; it
  // is raised to 0. The cast is exact because kMaxBuy already caps the value.
  return static_cast<int>(std::max<std::int64_t>(most, 0));
}

// Each refusal has its own message, and the first that applies wins: limit, gold, then room. Past
// all three tests every bound in largestSpeedUp is at least 1, so the picker opens with something
// to buy.
void VantaformPracticePage::onSpeedUp() {
  host::Host& h = layer_.host();
  if (speedTimes >= speedLimit) return h.messageBox().Msg_Box_Lan("@VantaformGetLimit");
  if (h.serverData().getUserBasicInfo().goldcoins() < needGold) return h.messageBox().Msg_Box_Lan("@BUYNotEnoughRMB");
  if (h.serverData().getVantaformInfoSize() >= kMaxOwned) return h.messageBox().Msg_Box_Lan("@error_2034");
  fl::BuyCountPage* picker = fl::pages::need<fl::BuyCountPage>(layer_, kName);
  if (!picker) return;
  picker->popup(host::Value(needGold), host::Value(largestSpeedUp()),
                [this](double count) {
                  // The picker hands back a double. A count that is no integer or is below 1 sends
                  // nothing.
                  const auto n = fl::toInteger<int>(count);
                  if (!n || *n < 1) return;
                  fl::pages::ask<pb::OPVantastepSpeedUp>(layer_, page_->answers(), OP_pb::OPCODE_VANTASTEP_SPEEDUP_S,
                                                         OP_pb::OPCODE_VANTASTEP_SPEEDUP_C, true,
                                                         [n](pb::OPVantastepSpeedUp& m) {
                                                           m.set_version(1);
                                                           m.set_buycount(*n);
                                                         });
                },
                fl::pages::str(layer_, "@Vantaform"), fl::pages::str(layer_, "@VantaformCount"), host::Value(1),
                host::Value(9), std::string(), true);
}

void VantaformPracticePage::onCell(host::PageContainer& cell) {
  int place = 1;
  // The cell is found by address, since mSixNode holds the very containers on screen. Place
  // numbers start at 1, so place 3 reads index 2 of the pending list.
  for (const auto& [i, shown] : mSixNode)
    if (shown.get() == &cell) place = i;
  // A tap can come when no list is held or when it is shorter than the place number; it is then
  // ignored and nothing is read past the end.
  if (!vantaStepInfos || place > static_cast<int>(vantaStepInfos->size())) return;
  layer_.host().board().setVarible("JumpVantaformFromPage", "AdventurePage");
  layer_.host().vantaformServices().showVantaformPage((*vantaStepInfos)[static_cast<std::size_t>(place - 1)], true,
                                                      false);
}

// --- answers

void VantaformPracticePage::onInfo(host::PageContainer& c, const pb::OPVantastepPracticeInfoRet& m) {
  // Builds the whole list first and then replaces the old one, so vantaStepInfos holds a value,
  // even if an empty list, before redraw reads it.
  std::vector<int> pending;
  for (const pb::VantaformInfo& item : m.vantastepinfo()) pending.push_back(item.itemid());
  vantaStepInfos = std::move(pending);
  needGold = m.needgold();
  speedTimes = m.speedtimes();
  speedLimit = m.speedlimit();
  host::TimeCalculator& timers = layer_.host().timers();
  if (m.lefttime() > 0) {
    // A running countdown is replaced by the server's newer time, not left beside it.
    if (timers.hasKey(kTimer)) timers.removeTimeCalcultor(kTimer);
    timers.createTimeCalcultor(kTimer, m.lefttime());
    redraw(c, false);
  } else {
    redraw(c, true);
  }
}

// Turns reward ids into reward entries. The ids name owned items, so each is looked up in the
// server data for its table item id, and the type code comes from that item's quality. An id not
// found there gets no entry. It is a template so that it does not depend on the container type of
// the ids.
template <class Ids>
void VantaformPracticePage::showObtained(const Ids& ids) {
  VantaformManager* manager = layer_.module<VantaformManager>();
  fl::Common* common = layer_.module<fl::Common>();
  if (!manager || !common) return;
  host::ServerDateManager& data = layer_.host().serverData();
  std::vector<fl::RewardItem> entries;
  for (const auto id : ids)
    if (const host::VantaformInfo* r = data.getVantaformInfoById(id))
      entries.push_back({manager->getTypeByItemId(r->itemid()), r->itemid(), 1});
  common->showRewardPage(entries, "@RewardTitle", "@RewardMsgContent");
}

// The places are emptied and the shown count set to 0 before asking again, so the next redraw
// builds every cell anew. An unsuccessful answer leaves the page as it was.
void VantaformPracticePage::onCollected(host::PageContainer& c, const pb::OPVantastepReceiveRet& m) {
  if (!m.success()) return;
  vantaStepInfos.reset();
  clearPlaces(c);
  lastLoginVantaformCount = 0;
  layer_.host().messageBox().Msg_Box_Lan("@VantaformReceiveSuccess");
  showObtained(m.rewardids());
  requestInfo();
}

// The pending cells and their count stay, because a speed-up does not collect them; redraw then
// only adds or removes the difference. Without rewards nothing is shown or asked.
void VantaformPracticePage::onSpedUp(const pb::OPVantastepSpeedUpRet& m) {
  if (m.rewardids_size() > 0) {
    showObtained(m.rewardids());
    requestInfo();
  }
}

// --- places

void VantaformPracticePage::clearPlaces(host::PageContainer& c) {
  // Cells are taken out of the scene before the map lets go of them; the second loop then empties
  // the place nodes of anything still attached.
  for (auto& [i, cell] : mSixNode)
    if (cell) cell->asNode()->removeFromParent();
  mSixNode.clear();
  for (int i = 1; i <= kPlaces; ++i)
    if (host::Node* place = c.getVarNode(placeName(i))) place->removeAllChildren();
}

void VantaformPracticePage::redraw(host::PageContainer& c, bool full) {
  fl::pages::setLabel(layer_, c, "mTimeText", std::to_string(speedTimes) + "/" + std::to_string(speedLimit));
  if (full) {
    fl::pages::setLabel(layer_, c, "mPracticeText", fl::pages::str(layer_, "@VantaformIsFull"));
    fl::pages::setLabel(layer_, c, "mPractice", "");
  } else {
    fl::pages::setLabel(layer_, c, "mPracticeText", fl::pages::str(layer_, "@VantaformLeftGetTime"));
  }
  host::BlackBoard& board = layer_.host().board();
  // An absent or unreadable count reads as 0, so every item is treated as new.
  const int seen = board.hasVarible(kSeenKey) ? fl::toInteger<int>(board.getVarible(kSeenKey)).value_or(0) : 0;
  const int shown = lastLoginVantaformCount;
  // Bound without a test: onInfo, the one caller, has just set the list.
  const std::vector<int>& pending = *vantaStepInfos;
  const int count = static_cast<int>(pending.size());
  for (int i = 1; i <= kPlaces; ++i) {
    host::Node* place = c.getVarNode(placeName(i));
    // Places past the end of the list lose their cell and are hidden, which covers a list that
    // became shorter.
    if (i > count) {
      if (auto it = mSixNode.find(i); it != mSixNode.end()) {
        if (it->second) it->second->asNode()->removeFromParent();
        mSixNode.erase(it);
      }
      if (place) place->setVisible(false);
      continue;
    }
    // A cell already on screen is not animated again.
    if (shown > 0 && i <= shown && mSixNode.count(i)) continue;
    // On the first draw of a visit, items counted before use Timeline2 and later ones Timeline1.
    // With 2 seen and 3 pending, places 1 and 2 get Timeline2 and place 3 Timeline1. If the list
    // grows to 4 while the page stands, only place 4 is built, with Timeline1.
    const char* timeline = shown == 0 && seen > 0 && i <= seen ? "Timeline2" : "Timeline1";
    // The old cell leaves the scene before the map entry is overwritten below; otherwise both
    // would hang in the place.
    if (auto it = mSixNode.find(i); it != mSixNode.end() && it->second) it->second->asNode()->removeFromParent();
    auto cell = layer_.host().createContainer(kCellLayout);
    cell->registerFunctionHandler(page_->presses().rows(placeName(i), {}));
    // The pending list holds table item ids, not ids of owned items; the second argument goes with
    // that kind of id.
    const auto v = layer_.host().vantaformServices().vantaform(pending[static_cast<std::size_t>(i - 1)], true);
    if (v) {
      fl::pages::setSprite(layer_, *cell, "mSixPic", v->iconPic);
      fl::pages::setMenuImages(*cell, "mSixBtn", v->frameNormal, v->frameSelected);
    } else {
      // An item without a table row still gets a cell, only without its pictures, so place numbers
      // stay in line with the list.
      layer_.log(std::string(kName) + ": pending item " + std::to_string(pending[static_cast<std::size_t>(i - 1)]) +
                 " has no table row");
    }
    if (place) {
      place->addChild(cell->asNode());
      place->setVisible(true);
    }
    cell->runAnimation(timeline);
    mSixNode[i] = std::move(cell);
  }
  // The page's count lasts until exit and tells which cells stand now; the board's copy outlives
  // the exit and tells the next visit what was seen.
  lastLoginVantaformCount = count;
  board.setVarible(kSeenKey, std::to_string(count));
}

}  // namespace items
