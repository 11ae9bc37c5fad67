/*
 * Lists the login-day tiers and sends a claim when a row's button is pressed. Entering creates the
 * list view, loads the tier table if none is held and asks for the status; the answer derives the
 * tier states and builds the rows. Drawing and tapping both go through positionOf, which refuses a
 * cell until there is one state per tier. A claim leads to a new status request, so rows change
 * through that answer. The tiers outlive a visit, while the list view is deleted on exit.
 */
#include "events/rewards/AccumulationLogin.h"

#include "AccumulationLogin_pb.pb.h"
#include "OP_pb.pb.h"
#include "framework/common/DropManager.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/RowList.h"
#include "framework/runtime/Packets.h"
#include "host/ResourceSummaries.h"

namespace events {

namespace {
namespace pb = AccumulationLogin_pb;
constexpr const char* kTable = "AccumulationLoginConfig.txt";
constexpr const char* kList = "mTDGSv";
}  // namespace

AccumulationLogin::AccumulationLogin(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  // The answers are declared before the creation hook is defined, so they are in place when the
  // page's first entry sends its request.
  declareAnswers();
  presses_.row(kList, "onDraw", [this](host::PageContainer& cell) {
    const std::optional<int> position = positionOf(cell);
    if (!position) return;
    pb::OPAccumulationLoginGetReward m;
    m.set_version(1);
    // The position counts from 1 and serves as an index only; what goes to the server is the
    // tier's id from the table.
    m.set_id(AccumulationLoginRewards[static_cast<std::size_t>(*position - 1)].id);
    // A tier's claim on its way holds back that tier's taps only.
    fl::pages::askFor(layer_, answers_, fl::pages::rowKey(m.id()), OP_pb::OPCODE_ACCUMULATION_LOGIN_GET_REWARD_S,
                      OP_pb::OPCODE_ACCUMULATION_LOGIN_GET_REWARD_C, m, true);
  });
  fl::pages::defineCreationHook(layer_, answers_, std::string("OnCreat_") + kName,
                                guard_.wrap(presses_.routed(lifeCycle())));
}

fl::LifeCycle AccumulationLogin::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile("TeacherDayLogin.ccbi"); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) {
        layer_.log("AccumulationLogin.onExit");
        // The next entry makes a new list view.
        if (fl::Common* common = layer_.module<fl::Common>()) common->deleteScrollView(&c);
      })
      .unload([this] { layer_.log("AccumulationLogin.onUnLoad"); })
      .message([this] { layer_.log("AccumulationLogin.onGameMessage"); })
      // An event the page does not name passes without a word.
      .silent();
}

void AccumulationLogin::onEnter(host::PageContainer& c) {
  fl::Common* common = layer_.module<fl::Common>();
  // Exit deletes the list view, so an entry normally has to make one. The check keeps an entry
  // that still finds a view from making a second.
  if (common && !c.getFacadeField("m_pScrollViewFacade")) common->initScrollView(&c, kList, 6, 6);
  // The table is read when no tiers are held, then released, since the tiers are copied out of it.
  // If it is not there the list stays empty and the next entry tries again.
  if (AccumulationLoginRewards.empty()) {
    host::TableReaderManager& tables = layer_.host().tables();
    if (const host::TableReader* table = tables.getTableReader(kTable)) {
      AccumulationLoginRewards = readTierTable(layer_, *table, 1, false);
      tables.removeTableReader(kTable);
    } else {
      layer_.log(std::string("AccumulationLogin: no table ") + kTable);
    }
  }
  // Sent on every entry, even with the tiers already held, because the states may have changed
  // since the last visit.
  sendLoginInfo();
}

void AccumulationLogin::sendLoginInfo() {
  pb::OPAccumulationLoginInfo m;
  m.set_version(1);
  fl::pages::ask(layer_, answers_, OP_pb::OPCODE_ACCUMULATION_LOGIN_INFO_S, OP_pb::OPCODE_ACCUMULATION_LOGIN_INFO_C, m,
                 true);
}

void AccumulationLogin::declareAnswers() {
  answers_.on<pb::OPAccumulationLoginInfoRet>(
      OP_pb::OPCODE_ACCUMULATION_LOGIN_INFO_S, [this](host::PageContainer& c, const pb::OPAccumulationLoginInfoRet& m) {
        TierStatus status = readTierStatus(layer_, kName, m.loginstatus(), "c");
        // The states are built from the tier list, in its order, before the rows below are
        // requested: drawing a row needs both. They are stored even if the page cannot be drawn
        // for want of the common module.
        AccumulationStatusLogin = tierStates(AccumulationLoginRewards, status);
        fl::Common* common = layer_.module<fl::Common>();
        if (!common) return;
        common->clearScrollView(&c);
        common->buildItems(&c, static_cast<int>(AccumulationLoginRewards.size()), "TeacherDayLoginContent.ccbi",
                           guard_.wrap(presses_.rows(kList, [this](const std::string& ev, host::PageContainer& cell) {
                             if (ev != "luaRefreshItemView") return;
                             if (const std::optional<int> position = positionOf(cell)) drawCell(cell, *position);
                           })));
        // The touch setting is applied after the rows are built, and only if the page has a scroll
        // view.
        if (host::CCReViScrollViewFacade* f = c.getFacadeField("m_pScrollViewFacade"))
          layer_.host().scriptMath().setSwallowsTouches(f->scrollView());
      });
  // A claim's items and totals are the player's once, whichever page stands;
  // the visit that claimed asks for the tiers again and lists the reward.
  answers_
      .on<pb::OPAccumulationLoginGetRewardRet>(
          OP_pb::OPCODE_ACCUMULATION_LOGIN_GET_REWARD_S, [this](const pb::OPAccumulationLoginGetRewardRet& m) {
            // The button of the claimed tier is not changed here; the new status does that when it
            // rebuilds the rows.
            sendLoginInfo();
            showClaimedRewards(layer_, m.reward(), "@AccumulationLoginRewardTitle", "@AccumulationLoginRewardContent");
          })
      .records([this](const pb::OPAccumulationLoginGetRewardRet& m) { takeClaim(layer_, m); });
}

// Gives the cell's tier position, counted from 1. While the table is loaded but no status has
// arrived the two lists differ in length, and the cell is neither drawn nor claimable.
std::optional<int> AccumulationLogin::positionOf(const host::PageContainer& cell) const {
  const int n = static_cast<int>(AccumulationLoginRewards.size());
  const std::optional<int> row = fl::pages::shownRow(cell, n);
  if (!row || AccumulationStatusLogin.size() != AccumulationLoginRewards.size()) return std::nullopt;
  return positionOfRow(*row, n);
}

// Expects a position from positionOf: both lists are indexed with position - 1 without a further
// check.
void AccumulationLogin::drawCell(host::PageContainer& cell, int position) {
  const AccumulationTier& tier = AccumulationLoginRewards[static_cast<std::size_t>(position - 1)];
  const int state = AccumulationStatusLogin[static_cast<std::size_t>(position - 1)];
  host::Host& h = layer_.host();
  // Kept from the first cell drawn, before its icon is scaled. A later reading could meet an icon
  // already enlarged 2.5 times and enlarge it again.
  if (!curScale_) {
    host::Sprite* first = cell.getVarSprite("mTLCIcoPic1");
    curScale_ = first ? first->getScaleX() : 1.0f;
  }
  const auto rewards = tierRewards(tier.rewardContent, 3);
  for (int s = 1; s <= 3; ++s) {
    const std::string k = std::to_string(s);
    const auto& r = rewards[static_cast<std::size_t>(s - 1)];
    // An empty slot and a reward that has no summary both end as an empty res, which hides the
    // icon and the frame.
    auto res = r ? h.resources().getResInfoByTypeAndId(r->type, r->itemId, r->count) : std::nullopt;
    host::Sprite* icon = cell.getVarSprite("mTLCIcoPic" + k);
    host::MenuItemImage* frame = cell.getVarMenuItemImage("mTDLCQuality" + k);
    // A malformed entry hides its slot only.
    for (host::Node* node : {static_cast<host::Node*>(icon), static_cast<host::Node*>(frame)})
      fl::Common::setNodeVisible(node, res.has_value());
    if (!res) {
      // The name label is not among the nodes hidden above, so its text is cleared; otherwise a
      // cell drawn again would keep the former reward's name.
      fl::pages::setLabel(layer_, cell, "mTLCEqName" + k, "");
      continue;
    }
    const int type = res->type();
    if (icon) {
      icon->setTexture(res->icon());
      // Setting the scale for ordinary types too puts an icon back to normal size after it showed
      // a large one.
      icon->setScale(type == 31 || type == 32 || type == 32001 ? *curScale_ * 2.5f : *curScale_);
    }
    const int mainType = h.resources().getResMainType(type);
    int quality = mainType == 10 || mainType == 60 ? 4 : res->quality();
    // The frame lookups below receive a quality from 1 to 4. A summary with 0 or 7 is shown with
    // frame 4, as are main types 10 and 60.
    if (quality < 1 || quality > 4) quality = 4;
    if (frame) {
      // Both images are replaced together, so the frame keeps its quality while it is pressed.
      frame->setNormalImage(h.frames().getFrameNormalSpirte(quality));
      frame->setSelectedImage(h.frames().getFrameSelectedSpirte(quality));
    }
    fl::pages::setLabel(layer_, cell, "mTLCEqName" + k,
                        res->name() + "X" + fl::numberToText(static_cast<double>(res->count())));
  }
  fl::pages::setLabel(layer_, cell, "mDaysNum", fl::numberToText(tier.threshold));
  // The button works for a claimable tier alone; a claimed tier and one not reached yet are both
  // disabled.
  fl::pages::setEnabled(layer_, cell, "mTDLCDraw", state == kTierClaimable);
  // The text tells those two apart: a claimed tier says so, while one not reached keeps the
  // wording of a claimable one.
  fl::pages::setLabel(layer_, cell, "mTDLCDrawText",
                      h.language().getString(state == kTierClaimed ? "@AlreadyGetReward" : "@GetReward"));
}

}  // namespace events
