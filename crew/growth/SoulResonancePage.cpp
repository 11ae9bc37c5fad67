/*
 * Shows a host crew member beside its bound doll, trains the host's resonance for a tool cost and
 * presents the result. Entering resolves the pair from the id on the board and stores it in
 * benzunId and muouId, which the button handlers rely on. Training sends a request; its answer
 * updates the stored records and redraws the page, followed by a toast for a single training or
 * the quick page for a batch. The doll slot passes the current doll to the selection page. Touch
 * blocks are counted, and leaving the page resets them together with the pending delays.
 */
#include "crew/growth/SoulResonancePage.h"

#include "crew/growth/ResonanceQuickPage.h"
#include "crew/growth/SoulResonanceSelectPage.h"

#include <algorithm>
#include <cmath>

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "framework/common/OutsideNumbers.h"
#include "framework/common/Common.h"
#include "framework/common/DropManager.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/Requests.h"
#include "host/ServerDateManager.h"

namespace crew {

namespace pb = ParasiticDoll_pb;

namespace {
constexpr host::Color3B kWhite{255, 255, 255};
constexpr host::Color3B kRed{255, 0, 0};

fl::CommonPage::Options pageOptions() {
  fl::CommonPage::Options o;
  o.ccbiFile = SoulResonancePage::kLayout;
  return o;
}

}  // namespace

// Both a missing board entry and one that does not read as an integer give 0, which callers treat
// as nobody named.
std::int64_t SoulResonancePage::namedCrew(host::BlackBoard& board) {
  if (!board.hasVarible(SoulResonancePage::kDiscipleKey)) return 0;
  return fl::toInteger<std::int64_t>(board.getVarible(SoulResonancePage::kDiscipleKey)).value_or(0);
}

namespace {

// Host and doll of the named crew member: a doll's host, else itself.
struct Pair {
  std::int64_t host = 0, doll = 0;
};
// Either end of a bound pair leads to the same result: if 12 is the host of doll 40, naming 12 or
// 40 gives {12, 40}. An unbound or unknown id becomes a host with doll 0.
Pair pairOf(host::ServerDateManager& data, std::int64_t named) {
  const host::DiscipleInfo* x = data.getUserDiscipleInfoByID(named);
  if (x && x->dollid() != 0) return {named, x->dollid()};
  if (x && x->hostid() != 0) return {x->hostid(), named};
  return {named, 0};
}

// The doll's share is a percentage rounded down: 1250 at a bonus of 7.5 is 93.75 and gives 93.
std::int64_t share(std::int64_t value, double bonus) {
  return fl::toIntegerClamped<std::int64_t>(std::floor(static_cast<double>(value) * bonus / 100));
}
}  // namespace

// Measures progress inside the current level, not from zero. If level 3 starts at 300 and level 4
// at 500, then 420 exp gives a span of 200, 120 done and a scale of 0.6.
ResonanceBar resonanceBar(const host::ParasiticManager& levels, std::int64_t exp) {
  const int top = levels.getTotalNum();
  const std::int64_t most = levels.getUpgradeExpByLevel(top);
  // Experience beyond the last threshold is cut to it, so the numbers under the bar cannot pass
  // the span.
  const std::int64_t e = std::min(exp, most);
  // At the top level there is no next one, so the bar keeps showing the last step, from top - 1 to
  // top, and is full.
  const int next = std::min(levels.getLevelByExp(e) + 1, top);
  const std::int64_t hi = levels.getUpgradeExpByLevel(next), lo = levels.getUpgradeExpByLevel(next - 1);
  ResonanceBar bar;
  bar.span = hi - lo;
  // Equal thresholds draw a full bar rather than divide by nothing.
  if (bar.span <= 0) {
    bar.scale = 1;
    bar.done = bar.span;
    return bar;
  }
  bar.done = std::clamp<std::int64_t>(e - lo, 0, bar.span);
  bar.scale = static_cast<double>(bar.done) / static_cast<double>(bar.span);
  return bar;
}

// --- the resonance page

SoulResonancePage::SoulResonancePage(fl::FeatureLayer& layer)
    : layer_(layer), page_(fl::CommonPage::create(layer, kName, pageOptions())) {
  layer_.host().registerScriptPage(ResonanceQuickPage::kName);
  page_->lifeCycle()
      .load([this](host::PageContainer& c) { onLoad(c); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); });
  page_->answers()
      .on<pb::OPParasiticUpgradeRet>(OP_pb::OPCODE_PARASITIC_UPDATE_S,
                                     [this](host::PageContainer& c, const auto& m) { onTrained(c, m); })
      // The host's record and the tools spent, once, whichever page stands.
      .records([this](const pb::OPParasiticUpgradeRet& m) {
        if (fl::DropManager* drops = layer_.module<fl::DropManager>()) {
          drops->gotDisciple(m.discipleinfo());
          for (const auto& t : m.toolinfo()) drops->gotTool(t);
        }
      });
  page_->presses()
      .on("onResonanceBtn", [this](host::PageContainer& c) { train(c, false); })
      .on("onResonanceTenBtn", [this](host::PageContainer& c) { train(c, true); })
      .on("onClickBtn2", [this](host::PageContainer& c) { onDollSlot(c); })
      .on("onIcoBtn", [this] { layer_.host().propInfoPage().showPropInfoPage(cost().toolId, 2, false); })
      .on("onHelpBtn", [this] { onHelp(); })
      .close("onQuitBtn", [this] {
        layer_.host().board().setField("DisciplePageTab", host::Value(3));
        fl::pages::postChangePage(layer_, "DisciplePage");
      });
}

// The setting is read as tool id, comma, amount: "1203,5" means 5 of tool 1203. A missing or
// unreadable part stays 0, and train refuses a zero amount. The held count is fetched anew on each
// call, so a redraw after training sees the tools already spent.
ResonanceCost SoulResonancePage::cost() {
  ResonanceCost c;
  const auto parts = fl::Split(layer_.host().settings().getSetting("ResonanceIdAndCount"), ",");
  if (!parts.empty()) c.toolId = fl::toInteger<int>(parts[0]).value_or(0);
  if (parts.size() > 1) c.perTraining = fl::toInteger<std::int64_t>(parts[1]).value_or(0);
  if (fl::Common* common = layer_.module<fl::Common>()) c.held = common->getToolsCount(c.toolId);
  return c;
}

// Blocks nest. With two outstanding, the first release leaves the screen blocked and the second
// lifts it.
void SoulResonancePage::blockTouch() {
  touchBlock_.block(layer_);
  ++blocks_;
}

void SoulResonancePage::releaseTouch() {
  // A release without a matching block is ignored, which keeps the count from going negative.
  if (blocks_ == 0) return;
  --blocks_;
  if (blocks_ == 0) touchBlock_.lift(layer_);
}

// The delay runs as an action on the page's root node, so onExit can cancel it by stopping that
// node's actions; callbacks capture the container by reference and depend on this. Without a root
// node the callback runs at once, inside the call.
void SoulResonancePage::after(host::PageContainer& c, double seconds, std::function<void()> fn) {
  std::shared_ptr<host::Node> root = c.asNode();
  if (!root) return fn();
  root->runAction(host::Action::sequence({host::Action::delay(seconds), host::Action::callFunc(std::move(fn))}));
}

// --- life cycle

void SoulResonancePage::onLoad(host::PageContainer& c) {
  c.loadCcbiFile(kLayout);
  if (host::Sprite* bar = c.getVarSprite("mEXP")) {
    width = bar->getContentSize().width;
    height = bar->getContentSize().height;
  }
}

void SoulResonancePage::onEnter(host::PageContainer& c) {
  host::Host& h = layer_.host();
  const host::UserBasicInfo& me = h.serverData().getUserBasicInfo();
  fl::pages::setTTFLabel(layer_, c, "mPlayerName", me.name());
  fl::pages::setLabel(layer_, c, "mPlayerLv", std::to_string(me.level()));
  fl::pages::setLabel(layer_, c, "mGold", std::to_string(me.goldcoins()));
  fl::pages::setLabel(layer_, c, "mCoin", me.silvercoins());
  fl::pages::setLabel(layer_, c, "mResonanceText", fl::pages::str(layer_, "@PracticeOnce"));
  fl::pages::setLabel(layer_, c, "mResonanceTenText", fl::pages::str(layer_, "@PracticeTen"));
  // Draw first: this sets muouId, which onExit had cleared and the next line tests.
  drawHostAndDoll(c);
  if (muouId != 0) c.runAnimation("Timeline1");
  // The selection page leaves this key when a doll was confirmed.
  if (h.board().hasVarible(kAnimationKey)) {
    blockTouch();
    c.runAnimation("Timeline1");
    // The second delay starts inside the first, so Timeline3 begins at 0.5 seconds and touch
    // returns at 2.5 seconds.
    after(c, 0.5, [this, &c] {
      c.runAnimation("Timeline3");
      after(c, 2.0, [this] { releaseTouch(); });
    });
  }
  isClickResonance = false;
}

void SoulResonancePage::onExit(host::PageContainer& c) {
  host::Host& h = layer_.host();
  // Removing the key here keeps the binding animation from playing again on a later visit that did
  // not come from a confirmed doll.
  h.board().delVarible(kAnimationKey);
  // Pending delays die with the page; so does any touch block they would lift.
  if (std::shared_ptr<host::Node> root = c.asNode()) root->stopAllActions();
  // The count is set to zero directly, because the callbacks that would have lowered it have just
  // been stopped.
  blocks_ = 0;
  touchBlock_.lift(layer_);
  practiceOne = false;
  muouId = 0;
  benzunId = 0;
  addtion = 0;
  isClickResonance = false;
}

// --- drawing

void SoulResonancePage::drawHostAndDoll(host::PageContainer& c) {
  host::Host& h = layer_.host();
  host::ServerDateManager& data = h.serverData();
  const host::ParasiticManager& levels = h.parasiticManager();
  // The board may name the doll, so the pair is resolved first and the experience is read from the
  // host, where training adds it.
  const Pair pair = pairOf(data, namedCrew(h.board()));
  const host::DiscipleInfo* hostRecord = data.getUserDiscipleInfoByID(pair.host);
  // Record and view are looked up separately. A missing view leaves name and picture blank, and a
  // missing record counts as 0 exp.
  const auto hostView = h.crewViews().disciple(pair.host);
  const std::int64_t exp = hostRecord ? hostRecord->parasiticexp() : 0;

  fl::pages::setLabel(layer_, c, "mPlayerName1", hostView ? hostView->name : std::string{});
  fl::pages::setSprite(layer_, c, "mMemberPic1", hostView ? hostView->iconPic : std::string{});
  fl::pages::setVisible(layer_, c, "mAddPic", false);
  const int level = levels.getLevelByExp(exp);
  const double bonus = levels.getAddtionByLevel(level);
  fl::pages::setLabel(layer_, c, "mLVNum", std::to_string(level));
  fl::pages::setLabel(layer_, c, "mPlusNum", fl::numberToText(bonus) + "%");
  // train sends this id and onTrained checks it against the cap, so it must be the host even when
  // the doll was named.
  benzunId = pair.host;
  addtion = bonus;

  const host::DiscipleInfo* doll = pair.doll ? data.getUserDiscipleInfoByID(pair.doll) : nullptr;
  const auto dollView = doll ? h.crewViews().disciple(pair.doll) : std::nullopt;
  // A doll id whose record cannot be found is treated as an empty slot, so the slot press will not
  // pass it on.
  muouId = doll ? pair.doll : 0;
  // The four figures are the doll's own values scaled by the host's bonus; with no doll they show
  // 0.
  fl::pages::setLabel(layer_, c, "mGongNum", std::to_string(doll ? share(doll->attack(), bonus) : 0));
  fl::pages::setLabel(layer_, c, "mFangNum", std::to_string(doll ? share(doll->defence(), bonus) : 0));
  fl::pages::setLabel(layer_, c, "mTiNum", std::to_string(doll ? share(doll->health(), bonus) : 0));
  fl::pages::setLabel(layer_, c, "mYiNum", std::to_string(doll ? share(doll->rp(), bonus) : 0));
  fl::pages::setVisible(layer_, c, "mPic", !doll);
  fl::pages::setVisible(layer_, c, "mPlayerName2", doll != nullptr);
  fl::pages::setVisible(layer_, c, "mMemberPic2", doll != nullptr);
  if (doll) {
    fl::pages::setLabel(layer_, c, "mPlayerName2", dollView ? dollView->name : std::string{});
    fl::pages::setSprite(layer_, c, "mMemberPic2", dollView ? dollView->iconPic : std::string{});
    if (host::Node* pic = c.getVarNode("mMemberPic2")) pic->setScale(1.5f);
    fl::pages::setSprite(layer_, c, "mAddPicB", h.settings().getSetting("ResonanceBackGround"));
  }

  if (hostView) drawFates(c, *hostView);

  const ResonanceCost tools = cost();
  // Shown as cost/held: a cost of 5 with 3 held reads 5/3 and turns red.
  fl::pages::setLabel(layer_, c, "mConsumeNum", std::to_string(tools.perTraining) + "/" + std::to_string(tools.held));
  if (host::Label* l = c.getVarLabelBMFont("mConsumeNum")) l->setColor(tools.held < tools.perTraining ? kRed : kWhite);

  const ResonanceBar bar = resonanceBar(levels, exp);
  if (host::Node* sprite = c.getVarNode("mEXP")) sprite->setScaleX(static_cast<float>(bar.scale));
  fl::pages::setLabel(layer_, c, "mExpNum", std::to_string(bar.done) + "/" + std::to_string(bar.span));
}

void SoulResonancePage::drawFates(host::PageContainer& c, const host::DiscipleView& hostView) {
  host::Host& h = layer_.host();
  fl::Common* common = layer_.module<fl::Common>();
  // Fate states are looked up just for a host in battle or in the lineup. For others, named fates
  // get the inactive colour.
  const bool placed = hostView.isInBattle || h.crewViews().isInLineup(hostView.id);
  const auto fates = placed ? h.crewViews().lineupFates(hostView.id) : std::nullopt;
  for (int i = 0; i <= 5; ++i) {
    // Slots past the end of the host's fates count as 0, so a short list hides the remaining
    // labels.
    const int fate = i < static_cast<int>(hostView.yuanfens.size()) ? hostView.yuanfens[static_cast<std::size_t>(i)] : 0;
    const std::string name = i == 0 ? std::string("mActivationFate") : "mFateText" + std::to_string(i);
    host::Label* label = c.getVarLabelBMFont(name);
    if (!label) continue;
    // The two empty values differ: -1 leaves the label as it stands, while 0 hides it, except in
    // the first slot, which is left untouched.
    if (fate == -1) continue;
    if (fate == 0) {
      if (i != 0) label->setVisible(false);
      continue;
    }
    const host::TableItem* row = h.tableManagers().find("YuanfenTableManager", fate);
    fl::pages::setLabel(layer_, c, name, row ? row->name() : std::string{});
    bool active = false;
    if (fates)
      for (const auto& [id, status] : *fates)
        if (id == fate && status != 0) active = true;
    if (common) label->setColor(common->getColorFromSetting(active ? "Yuanfen_Activate" : "Yuanfen_Nonactivated"));
  }
}

// --- presses

void SoulResonancePage::train(host::PageContainer&, bool batch) {
  host::Host& h = layer_.host();
  // A single training also clears the batch latch, so a batch can be pressed again afterwards.
  if (!batch) isClickResonance = false;
  practiceOne = !batch;
  const host::DiscipleInfo* record = h.serverData().getUserDiscipleInfoByID(benzunId);
  if (!record) {
    layer_.log("SoulResonancePage: no crew member " + std::to_string(benzunId) + " to train");
    return;
  }
  // The cap is checked before the tools, so a host at full experience gets that message even when
  // tools are short.
  if (record->parasiticexp() >= h.parasiticManager().getMaxExp()) return h.messageBox().Msg_Box_Lan("@error_1166");
  const ResonanceCost tools = cost();
  // A cost of nothing would divide by zero below and train for free.
  if (tools.perTraining <= 0) {
    layer_.log("SoulResonancePage: ResonanceIdAndCount names no cost per training; nothing is trained");
    return;
  }
  if (tools.held < tools.perTraining) return h.messageBox().Msg_Box_Lan("@error_1165");
  std::int64_t count = 1;
  if (batch) {
    // The latch holds off further batch presses until the quick page's callback, a single
    // training, or entering or leaving the page clears it.
    if (isClickResonance) return;
    isClickResonance = true;
    // A batch takes what the tools allow, up to 10: 37 held at 5 each gives 7, and 80 held gives
    // 16, cut to 10. The check above guarantees at least 1.
    count = std::min<std::int64_t>(tools.held / tools.perTraining, 10);
  }
  // The message carries a 32-bit id, so one that does not fit stops the request here.
  const auto hostId = fl::fittingId<std::int32_t>(layer_, kName, "host", benzunId);
  if (!hostId) {
    // Nothing was sent, so no answer will open the quick page and release the latch; undo it here.
    if (batch) isClickResonance = false;
    return;
  }
  pb::OPParasiticUpgrade m;
  m.set_hostid(*hostId);
  m.set_count(static_cast<std::int32_t>(count));
  // One training on its way at a time; the button pressed last still
  // decides how its answer shows.
  fl::pages::ask(layer_, page_->answers(), OP_pb::OPCODE_PARASITIC_UPDATE_S, OP_pb::OPCODE_PARASITIC_UPDATE_C, m,
                 true);
}

void SoulResonancePage::onDollSlot(host::PageContainer& c) {
  // A second finger in the frame the block went up: the block would have
  // taken it, so one change of page is on its way.
  if (blocks_ > 0) return;
  blockTouch();
  const auto open = [this](std::int64_t doll) {
    // The selection page must know the current doll before it is entered, since it sorts and marks
    // its rows by it.
    if (SoulResonanceSelectPage* select = layer_.module<SoulResonanceSelectPage>()) select->initSoulResonanceSelectData(doll);
    fl::pages::postChangePage(layer_, SoulResonanceSelectPage::kName);
  };
  if (muouId != 0) {
    c.runAnimation("Timeline2");
    // Copied now, so the delayed call does not depend on muouId, which onExit resets.
    const std::int64_t doll = muouId;
    after(c, 0.5, [this, open, doll] {
      releaseTouch();
      open(doll);
    });
    return;
  }
  // An empty slot has no animation to wait for, so the block goes up and down within this call.
  // Doll 0 tells the selection page that nothing is bound yet.
  releaseTouch();
  open(0);
}

void SoulResonancePage::onHelp() {
  host::Host& h = layer_.host();
  // The table is read on the first press and kept. If it gave no rows, the next press tries again.
  if (helpList.empty()) {
    if (const host::TableReader* reader = h.tables().getTableReader(kHelpTable)) {
      for (int i = 1; i < reader->getLineCount(); ++i)
        if (auto index = fl::toInteger<int>(reader->getData(i, 0))) helpList.try_emplace(*index, reader->getData(i, 1));
      h.tables().removeTableReader(kHelpTable);
    }
  }
  auto row = helpList.find(1);
  if (row == helpList.end()) {
    layer_.log(std::string("SoulResonancePage: ") + kHelpTable + " has no help row 1");
    return;
  }
  if (fl::Common* common = layer_.module<fl::Common>()) common->goHelpPage(fl::pages::str(layer_, row->second));
}

// --- answers

void SoulResonancePage::onTrained(host::PageContainer& c, const pb::OPParasiticUpgradeRet& m) {
  host::Host& h = layer_.host();
  // Redraw before either kind of result, since level, bar, shares and tool count may all have
  // changed.
  drawHostAndDoll(c);
  if (practiceOne) {
    // An answer without multipliers has nothing to announce; the redraw is enough.
    if (m.multiple_size() == 0) return;
    struct Toast {
      int multiple;
      const char* key;
      host::Color3B colour;
    };
    static constexpr Toast kToasts[] = {{1, "@OrdinaryExperience", {255, 255, 255}},
                                        {2, "@DoubleCrit", {0, 0, 255}},
                                        {4, "@FourfoldCrit", {238, 130, 238}},
                                        {10, "@TenCrit", {255, 165, 0}}};
    // A single training reads just the first multiplier. A value missing from the table, such as
    // 3, shows no message.
    for (const Toast& t : kToasts)
      if (t.multiple == m.multiple(0))
        h.messageBox().Msg_Box_Color(fl::pages::langString(layer_, t.key, {host::Value(m.addexp())}), t.colour);
    return;
  }
  const host::DiscipleInfo* record = h.serverData().getUserDiscipleInfoByID(benzunId);
  // Tells the quick page that the host has reached the experience cap, at which train would refuse
  // another round.
  const bool limit = record && record->parasiticexp() >= h.parasiticManager().getMaxExp();
  // The quick page gets all multipliers of the batch at once, with the exp and levels gained. The
  // batch latch stays set until its callback runs.
  fl::pages::openNow<ResonanceQuickPage>(layer_, {{m.multiple().begin(), m.multiple().end()},
                                                  m.addexp(),
                                                  m.addlevel(),
                                                  limit,
                                                  [this] { isClickResonance = false; }});
}

}  // namespace crew
