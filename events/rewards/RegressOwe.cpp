/*
 * Lists gift bags, sends a claim for the bag tapped and counts down the time the server gave. Both
 * answers carry the whole event record: their recorders store it in bags_ and lefttime_, and the
 * page handlers then redraw the list and restart the countdown from those fields. The countdown
 * runs as a named update handler, removed when the time is up or the page exits. Cells remember
 * the id of the bag they drew, and presses look that id up again in the current bags.
 */
#include "events/rewards/RegressOwe.h"

#include "OP_pb.pb.h"
#include "framework/common/DropManager.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/RowList.h"
#include "framework/runtime/Main.h"
#include "framework/runtime/Packets.h"
#include "host/ServerDateManager.h"
#include "host/TableRows.h"

namespace events {

namespace {
namespace pb = RegressOwe_pb;
// Cell field holding the id of the bag drawn there; drawCell writes it and drawnBag reads it back.
constexpr const char* kDrawnBag = "bagId";
constexpr const char* kList = "mPlayerRecallSV";
}  // namespace

RegressOwe::RegressOwe(fl::FeatureLayer& layer) : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  declareAnswers();
  presses_
      .row(kList, "onDrawBtn",
           [this](host::PageContainer& cell) {
             // The record may have been replaced since the cell was drawn; a bag that is no longer
             // held gives null and the tap does nothing.
             const pb::OweRewardInfo* bag = drawnBag(cell);
             if (!bag) return;
             pb::OPGetOweReward m;
             m.set_version(1);
             m.set_rewardid(bag->id());
             // A bag's claim on its way holds back that bag's taps only.
             fl::pages::askFor(layer_, answers_, fl::pages::rowKey(bag->id()), OP_pb::OPCODE_GET_OWE_REWARD_RET_S,
                               OP_pb::OPCODE_GET_OWE_REWARD_C, m, true);
           })
      .row(kList, "onFrame1", [this](host::PageContainer& cell) {
        if (const pb::OweRewardInfo* bag = drawnBag(cell)) onFrame(*bag);
      });
  fl::pages::defineCreationHook(layer_, answers_, "luaCreat_RegressOwe", guard_.wrap(presses_.routed(lifeCycle())));
}

fl::LifeCycle RegressOwe::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile("PlayerRecall.ccbi"); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .init([] {})
      .execute([] {})
      .message([] {})
      .unexpected(layer_, "unExpected eventName : ");
}

void RegressOwe::onEnter(host::PageContainer& c) {
  tag_ = c.getTag();
  page_ = &c;
  if (fl::Common* common = layer_.module<fl::Common>()) common->initScrollView(&c, kList, 5, 5);
  pb::OPGetRegressOweInfo m;
  m.set_version(1);
  fl::pages::ask(layer_, answers_, c, OP_pb::OPCODE_GET_REGRESS_OWE_INFO_RET_S, OP_pb::OPCODE_GET_REGRESS_OWE_INFO_C, m, true);
  // Bags held from an earlier visit are shown at once, while the request is under way; the answer
  // redraws them.
  refreshList(c);
}

void RegressOwe::onExit(host::PageContainer& c) {
  // There is a handler to remove only if restartCountdown has registered one.
  if (countdownNamed_)
    if (fl::Main* main = layer_.module<fl::Main>()) main->RemoveUpdateHandler(kTimer);
  if (fl::Common* common = layer_.module<fl::Common>()) common->deleteScrollView(&c);
  if (page_ == &c) page_ = nullptr;
}

void RegressOwe::takeRecord(const pb::OPGetRegressOweInfoRet& info) {
  version_ = info.version();
  // All three fields are replaced together. Assigning bags_ invalidates pointers got from bagById,
  // so a bag pointer must not be kept beyond the press that fetched it.
  lefttime_ = info.lefttime();
  bags_.assign(info.owerewardinfo().begin(), info.owerewardinfo().end());
}

void RegressOwe::declareAnswers() {
  // The event record outlives the visit and a claim's reward is the
  // player's: taken once, whichever page stands.
  answers_
      .on<pb::OPGetRegressOweInfoRet>(OP_pb::OPCODE_GET_REGRESS_OWE_INFO_RET_S,
                                      [this](host::PageContainer& c, const pb::OPGetRegressOweInfoRet&) {
                                        // Neither call reads the message: they draw from the
                                        // fields takeRecord fills, so the recorder's work has to
                                        // come first.
                                        refreshList(c);
                                        restartCountdown();
                                      })
      .records([this](const pb::OPGetRegressOweInfoRet& m) { takeRecord(m); });
  answers_
      .on<pb::OPGetOweRewardRet>(
          OP_pb::OPCODE_GET_OWE_REWARD_RET_S, [this](host::PageContainer& c, const pb::OPGetOweRewardRet& m) {
            const int status = m.status();
            const bool refused = status == LV_DISCONTENT || status == TIME_DISCONTENT;
            // Statuses 1, 2 and 3 give a message, but only 2 and 3 refuse the bag. A status of 1
            // with a reward therefore shows both the message and the reward list.
            if (refused || status == 1) layer_.host().messageBox().Msg_Box_Lan(keyWithCode("@RGORewardResult", status));
            if (!refused && m.userreward_size() > 0) {
              // The reward page is filled before it is opened. Only the first userreward entry is
              // shown, the same one the recorder applies.
              if (fl::Common* common = layer_.module<fl::Common>())
                common->prepareRewardPage2(fl::Common::rewardItems(m.userreward(0).reward()), "@RewardTitle",
                                           "@RewardMsgContent");
              fl::pages::openRewardListNow(layer_);
            }
            // Done after a refusal too, because that answer also brings a new record.
            refreshList(c);
            restartCountdown();
          })
      .records([this](const pb::OPGetOweRewardRet& m) {
        // Taken before the status is looked at, so a refused claim still updates the bags and the
        // time left.
        takeRecord(m.info());
        const int status = m.status();
        if (status == LV_DISCONTENT || status == TIME_DISCONTENT) return;
        if (m.userreward_size() == 0) {
          // Nothing to apply and nothing to show; the bags and the countdown are still taken.
          layer_.log("RegressOwe: claim result " + std::to_string(status) + " carries no reward");
          return;
        }
        const auto& reward = m.userreward(0);
        if (fl::DropManager* drops = layer_.module<fl::DropManager>()) {
              // The record holds pointers into the answer, not copies, so it must be handed over
              // while the message is alive, as it is within this block.
              fl::RewardRecord rec;
              auto list = [&rec](const char* name, const auto& field) {
                auto& out = rec.lists[name];
                for (const auto& r : field) out.push_back(&r);
              };
              list("discipleInfo", reward.discipleinfo());
              list("soulInfo", reward.soulinfo());
              list("toolInfo", reward.toolinfo());
              list("equipInfo", reward.equipinfo());
              list("skillInfo", reward.skillinfo());
              list("skillBookPartItem", reward.skillbookpartitem());
              // Gold and silver are set only when the answer carries them, so a missing amount is
              // not mistaken for a total of 0.
              if (reward.has_gold()) rec.gold = reward.gold();
              if (reward.has_silver()) rec.silver = reward.silver();
              drops->gotRewards(rec);
        }
      });
}

void RegressOwe::refreshList(host::PageContainer& c) {
  fl::Common* common = layer_.module<fl::Common>();
  if (!common) return;
  // buildItems is given the full bag count each time, so the old rows have to go first.
  common->clearScrollView(&c);
  common->buildItems(&c, static_cast<int>(bags_.size()), "PlayerRecallContent.ccbi",
                     guard_.wrap(presses_.rows(kList, [this](const std::string& ev, host::PageContainer& cell) {
                       if (ev == "luaRefreshItemView") drawCell(cell);
                     })));
  if (host::CCReViScrollViewFacade* f = c.getFacadeField("m_pScrollViewFacade"))
    layer_.host().scriptMath().setSwallowsTouches(f->scrollView());
}

void RegressOwe::restartCountdown() {
  layer_.host().timers().createTimeCalcultor(kTimer, lefttime_);
  // Starting from the full time delays the first label by a second. From 100, a step at 99.5 is
  // skipped because 100.5 > 100; the step at 99 passes and becomes the new mark.
  shown_ = lefttime_;
  fl::Main* main = layer_.module<fl::Main>();
  if (!main) return;
  main->RegisterUpdateHandler(kTimer, guard_.wrap([this] { countdownStep(); }));
  countdownNamed_ = true;
}

void RegressOwe::countdownStep() {
  const double t = layer_.host().timers().getTimeLeft(kTimer);
  if (t + 1 > shown_) return;
  shown_ = t;
  if (t <= 0) {
    // The handler goes first, so no further step can ask for the hub entry to be removed a second
    // time.
    if (fl::Main* main = layer_.module<fl::Main>()) main->RemoveUpdateHandler(kTimer);
    return removeFromHub(layer_, tag_);
  }
  // Dropping the hub entry above needs only the tag kept by onEnter; from here on there must be a
  // page to write to.
  if (!page_) return;
  if (fl::Common* common = layer_.module<fl::Common>())
    fl::pages::setLabel(layer_, *page_, "mPartyTimesNum", common->secondToDateXXYY(t));
}

const pb::OweRewardInfo* RegressOwe::bagById(int id) const {
  // Should two bags share an id, the first one in the server's order is found.
  for (const auto& b : bags_)
    if (b.id() == id) return &b;
  return nullptr;
}

void RegressOwe::drawCell(host::PageContainer& cell) {
  host::Host& h = layer_.host();
  auto row = fl::pages::shownRow(cell, static_cast<int>(bags_.size()));
  if (!row) return;
  const pb::OweRewardInfo& bag = bags_[static_cast<std::size_t>(*row - 1)];
  // The id is stored instead of the row, since a new record may put another bag in that row before
  // the press comes.
  cell.setField(kDrawnBag, host::Value(bag.id()));
  const auto res = h.resources().getResInfoByTypeAndId(bag.type(), bag.itemid(), bag.count());
  if (host::Sprite* icon = cell.getVarSprite("mItem1")) icon->setTexture(res ? res->icon() : std::string());
  fl::pages::setLabel(layer_, cell, "mPlayerRecallTex", bag.info());
  fl::pages::setLabel(layer_, cell, "mDrawTex", h.language().getString(keyWithCode("@ButtonStatus", bag.status())));
  // Status 1 is the only one that leaves the button open to taps.
  fl::pages::setEnabled(layer_, cell, "mDrawBtn", bag.status() == 1);
}

const pb::OweRewardInfo* RegressOwe::drawnBag(const host::PageContainer& cell) const {
  auto drawn = fl::toInteger<int>(cell.getField(kDrawnBag));
  return drawn ? bagById(*drawn) : nullptr;
}

void RegressOwe::onFrame(const pb::OweRewardInfo& bag) {
  host::Host& h = layer_.host();
  fl::Common* common = layer_.module<fl::Common>();
  if (!common) return;
  // Main type 60 may be a package with contents of its own. A tool row whose trimmed includestr is
  // neither empty nor "none" opens the gift package window; a missing row, an empty text or "none"
  // opens the plain item page. Other types go to showResInfo at the end.
  if (h.resources().getResMainType(bag.type()) == 60) {
    const host::TableItem* tool = h.tableManagers().find("ToolTableManager", bag.itemid());
    const std::string contents = tool ? fl::trim(tool->includestr()) : std::string{};
    if (contents.empty() || contents == "none") return h.propInfoPage().showPropInfoPage(bag.itemid(), 2, false);
    return common->showGiftPackageWithTitle(bag.itemid(), "@RegressOwe");
  }
  common->showResInfo(bag.type(), bag.itemid());
}

}  // namespace events
