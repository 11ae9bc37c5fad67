/*
 * Runs a number lottery page and its history popup: the player fills slots with balls, bets on
 * them, waits out a countdown and sees the drawn numbers and winners. Entering the page asks the
 * server for the lottery's state; the take methods store what an answer says in info, and the show
 * and set methods then draw from it. A state with time left starts the countdown, whose end asks
 * for the result, while poll repeats that request after an answer that had no result yet. The
 * picks and SelectNum hold the player's choice and must change together. The popup gets its rows
 * and titles handed over when it opens and asks the server for nothing.
 */
#include "events/draws/Lotto.h"

#include <algorithm>
#include <sstream>

#include "Lotto_pb.pb.h"
#include "OP_pb.pb.h"
#include "events/ActivityPage.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Main.h"
#include "framework/runtime/Packets.h"
#include "host/ResourceSummaries.h"

namespace events {

namespace {
namespace pb = Lotto_pb;

// Bounds both the button names declared for presses and the shape taken from the server, so
// ballButton needs no third digit.
constexpr int kMaxButtons = 99;
// How many numbers a history cell drew last.
constexpr const char* kDrawnNumbers = "drawnNumbers";

// Unlike the button names, the image number is not padded: 7 gives u_BigLottoNum7.png.
std::string numberImage(int n) { return "mainScene/u_BigLottoNum" + std::to_string(n) + ".png"; }

// Copies the numbers out, so the result outlives the message it came from.
std::vector<int> numbersOf(const pb::BetInfoList& b) { return {b.num().begin(), b.num().end()}; }
}  // namespace

// --- history popup

LottoPastPage::LottoPastPage(fl::FeatureLayer& layer) : layer_(layer), presses_(layer, kName) {
  // The popup's only button leaves it: it takes no choice.
  presses_.close("onConfirm", [this] { fl::pages::postPopPage(layer_, kName); });
  defineCreationHook(layer_, kName, "luaCreat_LottoPastPage", guard_.wrap(presses_.routed(lifeCycle())));
}

fl::LifeCycle LottoPastPage::lifeCycle() {
  // These events are only logged, by name.
  const auto logEvent = [this](host::PageContainer&, const std::string& event) { layer_.log("LottoPastPage." + event); };
  return fl::LifeCycle()
      .init(logEvent)
      .unload(logEvent)
      .message(logEvent)
      .packet(logEvent)
      .load([](host::PageContainer& c) { c.loadCcbiFile("BigLottoPopUp.ccbi"); })
      .enter([this](host::PageContainer& c) { draw(c); })
      .exit([this] { list_.destroy(); });
}

// The popup may already be on screen when it is opened again: then it is redrawn at once.
// Otherwise the new input waits for the enter event, which draws it.
void LottoPastPage::onOpen(const Opening& opening, host::PageContainer* shown) {
  input_ = opening;
  if (shown) draw(*shown);
}

void LottoPastPage::draw(host::PageContainer& c) {
  fl::pages::setLabel(layer_, c, "mBLTitle", input_.title);
  if (!list_.make(layer_.host(), c, "mPopUpScrollView")) return layer_.log("LottoPastPage: the layout has no list");
  // The first id at the bottom: the latest draw or bet on top.
  list_.build(layer_.host(), input_.orderIds, "BiglottoPopUpContent.ccbi",
              guard_.wrap([this](const std::string& e, host::PageContainer& cell) { onRow(e, cell); }));
}

// Fills one history row. The row id is a period id or a bet's place counted from 1, whichever
// openHistory put in orderIds, and it is the key into content.
void LottoPastPage::onRow(const std::string& event, host::PageContainer& cell) {
  if (event != "luaRefreshItemView") return;
  const auto id = cellRow(cell);
  if (!id) return;
  const auto it = input_.content.find(*id);
  std::size_t count = 0;
  // A period can be listed without numbers, as takeLottoInfo pairs ids and numbers by position.
  // Its row keeps count at 0, so every number left on the cell is cleared and just the caption
  // shows.
  if (it == input_.content.end()) {
    layer_.log("LottoPastPage: no numbers for row " + std::to_string(*id));
  } else {
    count = it->second.size();
    for (std::size_t i = 0; i < count; ++i)
      fl::pages::setSprite(layer_, cell, "mTheFirstNum" + std::to_string(i + 1), numberImage(it->second[i]));
  }
  // Numbers a longer row left on this cell go.
  const std::size_t before = fl::toInteger<std::size_t>(cell.getField(kDrawnNumbers)).value_or(0);
  // If the cell last drew 5 numbers and this row has 3, i runs over 3 and 4 and blanks
  // mTheFirstNum4 and mTheFirstNum5.
  for (std::size_t i = count; i < before; ++i) fl::pages::setSprite(layer_, cell, "mTheFirstNum" + std::to_string(i + 1), "");
  // Stored even when it is 0, so that the next row drawn on this cell knows how many sprites it
  // has to clear.
  cell.setField(kDrawnNumbers, host::Value(static_cast<double>(count)));
  fl::pages::setLabel(layer_, cell, "mTheFirstTex", replaceAll(input_.subTitle, "#v1#", std::to_string(*id)));
}

// --- the lottery

LottoPage::LottoPage(fl::FeatureLayer& layer) : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  declareAnswers();
  declarePresses();
  fl::pages::defineCreationHook(layer_, answers_, "luaCreat_LottoPage", guard_.wrap(presses_.routed(lifeCycle())));
  layer_.host().registerScriptPage(LottoPastPage::kName);
}

// Every press but the help button goes through stateHeld, because bets, picks and history have no
// meaning before the server has described the lottery. Help checks for its own text instead.
void LottoPage::declarePresses() {
  // The ball and slot buttons are named by two digits ("onLottoNum07").
  const auto numClick = [this](host::PageContainer& c, int index) {
    if (stateHeld((index < 10 ? "onLottoNum0" : "onLottoNum") + std::to_string(index))) onNumClick(c, index);
  };
  presses_
      .on("onHelp",
          [this] {
            // takeLottoInfo fills this text when an answer carries one; an answer without it
            // leaves the held text alone.
            if (!adventureInfo.contentHelpTitle) return layer_.log("LottoPage: no help text yet");
            if (fl::Common* common = layer_.module<fl::Common>()) common->goHelpPage(*adventureInfo.contentHelpTitle);
          })
      .on("onRandom",
          [this] {
            if (!stateHeld("onRandom")) return;
            pb::OPRandom m;
            m.set_version(adventureInfo.version);
            m.set_adventureid(adventureInfo.adventureId);
            fl::pages::ask(layer_, answers_, OP_pb::OPCODE_LOTTO_RANDOMRET_S, OP_pb::OPCODE_LOTTO_RANDOM_C, m, true);
          })
      .on("onConfirm",
          [this] {
            if (stateHeld("onConfirm")) onBet();
          })
      .on("onBeforeBtn",
          [this] {
            if (stateHeld("onBeforeBtn")) openHistory(true);
          })
      .on("onBetBtn",
          [this] {
            if (stateHeld("onBetBtn")) openHistory(false);
          });
  // All 99 names are declared up front because the count of balls is known only after the first
  // state. onNumClick decides later whether an index is a ball, a slot or neither.
  presses_.numberedTwoDigits("onLottoNum", 1, kMaxButtons, numClick);
}

// Tells whether takeLottoInfo has filled info at least once, and logs the press that came too
// early.
bool LottoPage::stateHeld(const std::string& press) {
  if (!hasState_) layer_.log("LottoPage: " + press + " before the first state");
  return hasState_;
}

// Names ball and slot buttons alike, padded to two digits: 7 gives mLottoNum07 and 12 gives
// mLottoNum12. Slots use the numbers just after the last ball.
std::string LottoPage::ballButton(int n) { return (n < 10 ? "mLottoNum0" : "mLottoNum") + std::to_string(n); }

fl::LifeCycle LottoPage::lifeCycle() {
  // These events are only logged, by name.
  const auto logEvent = [this](host::PageContainer&, const std::string& event) { layer_.log("LottoPage." + event); };
  return fl::LifeCycle()
      .init(logEvent)
      .unload(logEvent)
      .message(logEvent)
      .load([](host::PageContainer& c) { c.loadCcbiFile("BigLotto.ccbi"); })
      .enter([this](host::PageContainer& c) {
        // The flag is lowered while a state request is open, so entering again does not send a
        // second one. showLottoInfo raises it when the answer is shown, and exit raises it if none
        // came.
        if (!isNeedRefresh) return;
        isNeedRefresh = false;
        fl::pages::setVisible(layer_, c, "mBLNode1", false);
        // The id is part of each key, so the stored texts and the countdown of one adventure do
        // not overwrite those of another.
        const std::string id = std::to_string(adventureInfo.adventureId);
        helpKey_ = "AdventureHelp_" + id;
        headKey_ = "AdventureHead_" + id;
        tailKey_ = "AdventureTail_" + id;
        timerKey_ = "AdventureCodeTime_" + id;
        // onTimer and takeLottoBet are handed no container and draw through this pointer. It is
        // valid from enter to exit, so both test it first.
        page_ = &c;
        pb::OPLotto m;
        m.set_version(adventureInfo.version);
        m.set_adventureid(adventureInfo.adventureId);
        m.set_bneedupdate(adventureInfo.bNeedUpdate);
        fl::pages::ask(layer_, answers_, c, OP_pb::OPCODE_LOTTO_INFORET_S, OP_pb::OPCODE_LOTTO_INFO_C, m, true);
      })
      .execute([this] { poll(); })
      .exit([this] {
        // Without this the handler would go on ticking for a page that is gone. Entering again
        // registers it anew once a state with time left arrives.
        if (fl::Main* main = layer_.module<fl::Main>()) main->RemoveUpdateHandler(timerKey_);
        // A state request this exit left unanswered is given up.
        isNeedRefresh = true;
        winners_.destroy();
        page_ = nullptr;
      })
      // An event the page does not name passes without a word.
      .silent();
}

// Each show step reads info as its record step left it, so recording has to come first. The random
// answer has no record step: its numbers go straight into the slots and are not kept anywhere
// else.
void LottoPage::declareAnswers() {
  // What an answer says of the lottery is the module's, and the gold and
  // totals it carries the player's: taken once as it comes, whichever visit
  // asked. The screen follows on the visit that asked.
  answers_
      .on<pb::OPLottoRet>(OP_pb::OPCODE_LOTTO_INFORET_S,
                          [this](host::PageContainer& c, const pb::OPLottoRet&) { showLottoInfo(c); })
      .records([this](const pb::OPLottoRet& m) { takeLottoInfo(m); })
      .on<pb::OPLottoResultRet>(OP_pb::OPCODE_LOTTO_REWARDRET_S,
                                [this](host::PageContainer& c, const pb::OPLottoResultRet& m) { setLottoResult(c, m); })
      .records([this](const pb::OPLottoResultRet& m) { takeLottoResult(m); })
      .on<pb::OPLottoBetRet>(OP_pb::OPCODE_LOTTO_BETRET_S,
                             [this](host::PageContainer& c, const pb::OPLottoBetRet& m, const pb::OPLottoBet* asked) {
                               setLottoBetResult(c, m, asked);
                             })
      .records([this](const pb::OPLottoBetRet& m, const pb::OPLottoBet& asked) { takeLottoBet(m, asked); })
      .on<pb::OPRandomRet>(OP_pb::OPCODE_LOTTO_RANDOMRET_S,
                           [this](host::PageContainer& c, const pb::OPRandomRet& m) { setBetInfo(c, m); });
}

void LottoPage::requestResult() {
  // While this status stands, poll sends nothing; an answer with status 0 turns it to
  // requestFailed and so allows another try.
  requestStatus = RequestType::requesting;
  pb::OPLottoResult m;
  m.set_version(adventureInfo.version);
  m.set_adventureid(adventureInfo.adventureId);
  fl::pages::ask(layer_, answers_, OP_pb::OPCODE_LOTTO_REWARDRET_S, OP_pb::OPCODE_LOTTO_REWARD_C, m, true);
}

// Replaces the held state with the server's, without touching the screen. The picks keep their
// earlier shape until emptyPicks runs from refreshPage.
void LottoPage::takeLottoInfo(const pb::OPLottoRet& m) {
  host::Host& h = layer_.host();
  host::UserDefaults& store = h.userDefaults();
  bool stored = false;
  // Takes a text only when the answer carries it, both into memory and into the user defaults. An
  // absent field therefore does not wipe the text held from an earlier answer.
  const auto keep = [&](bool has, const std::string& text, std::optional<std::string>& held, const std::string& key) {
    if (!has) return;
    held = text;
    store.set(key, text);
    stored = true;
  };
  keep(m.has_contentheadtitle(), m.contentheadtitle(), adventureInfo.contentHeadTitle, headKey_);
  keep(m.has_contenttailtitle(), m.contenttailtitle(), adventureInfo.contentTailTitle, tailKey_);
  keep(m.has_help(), m.help(), adventureInfo.contentHelpTitle, helpKey_);
  // One flush covers up to three written texts, and none is made when nothing changed.
  if (stored) store.flush();
  // A new version's texts come with the request after the one that showed it.
  adventureInfo.bNeedUpdate = info.version != m.version() ? 1 : 0;
  // Must follow the comparison above, which needs the earlier version. Going from 3 to 4 sets
  // bNeedUpdate to 1, and the next answer, again 4, sets it back to 0. Assigned first, the two
  // would always be equal.
  info.version = m.version();

  info.betTime = m.bettime();
  info.totalTimes = m.totaltimes();
  // The buttons are named by two digits: balls and slots together fit in 99.
  info.ballNum = std::clamp(m.ballnum(), 0, kMaxButtons);
  // Balls come first and slots get what is left: 95 balls and 6 picks keep 95 and 4, while 120
  // balls keep 99 and leave no slot. Negative counts become 0.
  info.ballSelectNum = std::clamp(m.ballselectnum(), 0, kMaxButtons - info.ballNum);
  if (info.ballNum != m.ballnum() || info.ballSelectNum != m.ballselectnum())
    layer_.log("LottoPage: " + std::to_string(m.ballnum()) + " balls and " + std::to_string(m.ballselectnum()) +
               " picks do not fit the buttons; kept " + std::to_string(info.ballNum) + " and " +
               std::to_string(info.ballSelectNum));
  info.currentConsume = {m.currentconsume().consumetype(), m.currentconsume().consumeid(),
                         m.currentconsume().consumequantity()};
  info.rewardIdList.clear();
  for (const auto& tier : m.rewardidlist()) {
    auto& rewards = info.rewardIdList.emplace_back();
    for (const auto& r : tier.rewarditem()) {
      const auto res = h.resources().getResInfoByTypeAndId(r.type(), r.id(), r.quantity());
      if (!res) layer_.log("LottoPage: no resource " + std::to_string(r.type()) + ":" + std::to_string(r.id()));
      // An unknown resource keeps its quantity with an empty name, so the tier still lists it.
      rewards.emplace_back(res ? res->name() : std::string(), r.quantity());
    }
  }
  info.betInfoList.clear();
  for (const auto& b : m.betinfolist()) info.betInfoList.push_back(numbersOf(b));
  // All ids are kept here, even those the loop below finds no numbers for; their history rows
  // appear without numbers.
  info.periodIds.assign(m.periodids().begin(), m.periodids().end());
  // Paired by position: a period without numbers gets no entry.
  info.pastWinInfoList.clear();
  for (int i = 0; i < m.periodids_size() && i < m.pastwininfolist_size(); ++i)
    info.pastWinInfoList[m.periodids(i)] = numbersOf(m.pastwininfolist(i));
  // Raised once the shape, bets and history are in place, as it opens the presses that read them.
  hasState_ = true;
  info.coolTime = m.cooltime();
}

void LottoPage::showLottoInfo(host::PageContainer& c) {
  if (info.coolTime > 0) {
    // Comes before the handler is registered: onTimer reads a missing key as time run out and
    // would ask for the result at once.
    layer_.host().timers().createTimeCalcultor(timerKey_, info.coolTime);
    if (fl::Main* main = layer_.module<fl::Main>()) main->RegisterUpdateHandler(timerKey_, guard_.wrap([this] { onTimer(); }));
    fl::pages::setVisible(layer_, c, "mBLNode1", true);
  } else {
    // No time is left, so there is nothing to count down and the result is asked for right away.
    requestResult();
  }
  refreshPage(c);
  isNeedRefresh = true;
}

// The slot must be empty and inside picks, otherwise SelectNum would count it twice. onNumClick
// looks for an empty slot and setBetInfo empties them all before calling. The ball's button is
// disabled until emptySlot or emptyPicks frees it.
void LottoPage::fillSlot(host::PageContainer& c, std::size_t slot, int ball) {
  picks[slot] = ball;
  ++SelectNum;
  const std::string k = std::to_string(slot + 1);
  fl::pages::setEnabled(layer_, c, ballButton(ball), false);
  slotImage(c, slot, "LottoNumBG03");
  fl::pages::setVisible(layer_, c, "mChooseBetNum" + k, true);
  fl::pages::setSprite(layer_, c, "mChooseBetNum" + k, numberImage(ball));
}

// Also works on a slot that holds nothing: the count and the ball buttons stay as they are, and
// just the slot's pictures are reset. emptyPicks relies on this to draw new slots.
void LottoPage::emptySlot(host::PageContainer& c, std::size_t slot) {
  const std::string k = std::to_string(slot + 1);
  if (picks[slot]) {
    fl::pages::setEnabled(layer_, c, ballButton(*picks[slot]), true);
    picks[slot].reset();
    --SelectNum;
  }
  fl::pages::setVisible(layer_, c, "mChooseBetNum" + k, false);
  slotImage(c, slot, "LottoNumBG02");
}

// With 35 balls, slot 0 is button 36, mLottoNum36. The result depends on info.ballNum, so the
// slots must be redrawn when that changes.
void LottoPage::slotImage(host::PageContainer& c, std::size_t slot, const char* setting) {
  // The slot buttons follow the ball buttons.
  if (host::MenuItemImage* b = c.getVarMenuItemImage(ballButton(info.ballNum + static_cast<int>(slot) + 1)))
    b->setNormalImage(layer_.host().settings().find(setting).value_or(""));
}

void LottoPage::emptyPicks(host::PageContainer& c) {
  // The held picks may be of an earlier shape: their balls are freed first.
  for (const auto& p : picks)
    if (p) fl::pages::setEnabled(layer_, c, ballButton(*p), true);
  // Resizes the picks to the current number of slots and forgets the balls, which is why the loop
  // above has to free their buttons first. As every slot is now empty, emptySlot would not lower
  // SelectNum, so it is zeroed directly.
  picks.assign(static_cast<std::size_t>(info.ballSelectNum), std::nullopt);
  SelectNum = 0;
  for (std::size_t k = 0; k < picks.size(); ++k) emptySlot(c, k);
}

void LottoPage::drawPrice(host::PageContainer& c) {
  fl::pages::setLabel(layer_, c, "mBLLabel2",
                      fl::pages::langString(layer_, "@LottoConsumeContent", {host::Value(info.currentConsume.consumeQuantity)}));
}

void LottoPage::drawBetCount(host::PageContainer& c) {
  fl::pages::setLabel(layer_, c, "mBLBetNum1",
                      fl::pages::langString(layer_, "@LottoBetNum", {host::Value(std::to_string(info.betTime) + "/" +
                                                                                 std::to_string(info.totalTimes))}));
}

// Tiers run from all numbers right downwards: with 5 slots, tier 0 is captioned with 5 and tier 1
// with 4. Each tier ends its own line.
std::string LottoPage::prizeText() {
  std::string text;
  for (std::size_t t = 0; t < info.rewardIdList.size(); ++t) {
    text += fl::pages::langString(layer_, "@LottoPieceAwardContent",
                                  {host::Value(info.ballSelectNum - static_cast<int>(t))});
    for (const auto& [name, quantity] : info.rewardIdList[t]) text += std::to_string(quantity) + name + "  ";
    text += "\n";
  }
  return text;
}

void LottoPage::refreshPage(host::PageContainer& c) {
  // The result node is hidden while a countdown runs. With no time left it is not touched here,
  // and refreshResultPage shows it when a result arrives.
  if (info.coolTime > 0) fl::pages::setVisible(layer_, c, "mBLNode2", false);
  fl::pages::setLabel(layer_, c, "mClickToSelectTheThree",
                      fl::pages::langString(layer_, "@LottoCanSelectCount", {host::Value(info.ballSelectNum)}));
  drawPrice(c);
  drawBetCount(c);
  fl::pages::setLabel(layer_, c, "mBLLabel1", prizeText());
  // Whatever the player had picked is dropped with each new state, since the number of balls or
  // slots may have changed.
  emptyPicks(c);
}

// Runs on each update while the countdown is registered. When it reaches 0 it stops itself and
// asks for the result, then still draws the label, so the last text shown is that of 0 and not of
// the tick before.
void LottoPage::onTimer() {
  host::TimeCalculator& timers = layer_.host().timers();
  info.coolTime = timers.hasKey(timerKey_) ? timers.getTimeLeft(timerKey_) : 0;
  if (info.coolTime <= 0) {
    info.coolTime = 0;
    // The handler removes itself while the tick runs it.
    if (fl::Main* main = layer_.module<fl::Main>()) main->RemoveUpdateHandler(timerKey_);
    if (page_) requestResult();
  }
  fl::Common* common = layer_.module<fl::Common>();
  if (page_ && common)
    fl::pages::setLabel(layer_, *page_, "mCD",
                        fl::pages::langString(layer_, "@LottoCoolTime", {host::Value(common->second2DateString(info.coolTime))}));
}

// Repeats the result request when three things hold: the last answer had no result, the countdown
// is over and REQUEST_DURATION_TIME has passed. setLottoResult zeroes the clock on such an answer,
// so the wait is counted from the answer and not from the request.
void LottoPage::poll() {
  durationTime += layer_.host().gamePrecedure().getFrameTime();
  if (durationTime < REQUEST_DURATION_TIME || info.coolTime > 0 || requestStatus != RequestType::requestFailed) return;
  durationTime -= REQUEST_DURATION_TIME;
  requestResult();
}

void LottoPage::takeLottoResult(const pb::OPLottoResultRet& m) {
  // Status 0 brings no result: the held numbers, winners and totals stay, and setLottoResult
  // arranges the next try.
  if (m.status() == 0) return;
  info.awardFigureInfo = numbersOf(m.betinfo());
  info.rewardNewsList.clear();
  for (const auto& w : m.rewardnewslist()) info.rewardNewsList.push_back({w.name(), w.guessrightnum()});
  if (m.has_periodid()) {
    // The same period may be answered more than once; comparing with the last id keeps it from
    // getting a second history row.
    if (info.periodIds.empty() || info.periodIds.back() != m.periodid()) info.periodIds.push_back(m.periodid());
    // Numbers already held for this period are left as they are, since try_emplace does not
    // overwrite.
    info.pastWinInfoList.try_emplace(m.periodid(), info.awardFigureInfo);
  }
  // Only totals the answer really carries are set, so an absent field is not passed on as a zero.
  PlayerTotals totals;
  if (m.has_power()) totals.power = m.power();
  if (m.has_vitality()) totals.vitality = m.vitality();
  if (m.has_exp()) totals.exp = m.exp();
  if (m.has_goldcoins()) totals.gold = m.goldcoins();
  if (m.has_silvercoins()) totals.silver = std::to_string(m.silvercoins());
  applyTotals(layer_, totals);
}

void LottoPage::setLottoResult(host::PageContainer& c, const pb::OPLottoResultRet& m) {
  if (m.status() == 0) {
    requestStatus = RequestType::requestFailed;
    durationTime = 0;
    return;
  }
  requestStatus = RequestType::success;
  refreshResultPage(c);
}

void LottoPage::refreshResultPage(host::PageContainer& c) {
  // The two nodes are swapped once; later results find this one visible and just refresh its
  // contents.
  if (host::Node* result = c.getVarNode("mBLNode2"); result && !result->isVisible()) {
    result->setVisible(true);
    fl::pages::setVisible(layer_, c, "mBLNode1", false);
  }
  for (std::size_t i = 0; i < info.awardFigureInfo.size(); ++i)
    fl::pages::setSprite(layer_, c, "mWinningNum" + std::to_string(i + 1), numberImage(info.awardFigureInfo[i]));
  if (!winners_.make(layer_.host(), c, "mContentScrollView")) return layer_.log("LottoPage: the layout has no winners list");
  // The first winner on top.
  std::vector<int> ids;
  // Row ids count from 1, so onWinnerRow takes 1 off to reach the entry.
  for (int i = 1; i <= static_cast<int>(info.rewardNewsList.size()); ++i) ids.push_back(i);
  winners_.buildTopFirst(layer_.host(), ids, "BigLottoTex.ccbi",
                 guard_.wrap([this](const std::string& e, host::PageContainer& cell) { onWinnerRow(e, cell); }));
  if (host::ScrollView* view = c.getVarScrollView("mContentScrollView")) layer_.host().scriptMath().setSwallowsTouches(view);
}

void LottoPage::onWinnerRow(const std::string& event, host::PageContainer& cell) {
  if (event != "luaRefreshItemView") return;
  const auto id = cellRow(cell);
  // takeLottoResult can replace the list with a shorter one, so an id from rows built earlier is
  // checked before it is used as an index.
  if (!id || *id < 1 || *id > static_cast<int>(info.rewardNewsList.size())) return;
  const Winner& w = info.rewardNewsList[static_cast<std::size_t>(*id - 1)];
  std::string line = fl::pages::langString(layer_, "@PersonRewardMessage", {host::Value(w.name), host::Value(w.guessRightNum)});
  // Without this setting the line is shown unwrapped.
  if (const auto width = fl::pages::settingNumber(layer_, "LottoLineCount"))
    line = layer_.host().maths().stringAutoReturnForLua(line, *width, 0);
  fl::pages::setLabel(layer_, cell, "mTheWinningPlayerTex", line);
}

// Indexes up to ballNum pick a ball, those above it free a slot. With 35 balls and 5 slots, 36
// frees the first slot if it is filled, and 41 gives k = 6 and is ignored.
void LottoPage::onNumClick(host::PageContainer& c, int index) {
  // With all slots full, further balls are ignored, but slot presses must still pass or the player
  // could not change a pick.
  if (SelectNum >= info.ballSelectNum && index <= info.ballNum) return;
  if (index > info.ballNum) {
    const int k = index - info.ballNum;
    if (k < 1 || k > static_cast<int>(picks.size()) || !picks[static_cast<std::size_t>(k - 1)]) return;
    return emptySlot(c, static_cast<std::size_t>(k - 1));
  }
  if (index < 1 || std::find(picks.begin(), picks.end(), index) != picks.end()) return;
  // The first gap is filled, not the end: with 4, empty, 9 held, pressing 12 puts it in the second
  // slot.
  const auto empty = std::find(picks.begin(), picks.end(), std::nullopt);
  if (empty == picks.end()) return;
  fillSlot(c, static_cast<std::size_t>(empty - picks.begin()), index);
}

// Checks what can be known here before asking: bets left, all slots filled, and time still on the
// countdown. The server decides again, and setLottoBetResult reports its refusal.
void LottoPage::onBet() {
  host::MessageBoxPage& box = layer_.host().messageBox();
  if (info.betTime >= info.totalTimes) return box.Msg_Box_Lan("@LottoHaveNoPower");
  if (SelectNum < info.ballSelectNum)
    return box.Msg_Box(fl::pages::langString(layer_, "@LottoEnoughBallNum", {host::Value(info.ballSelectNum)}));
  // Once the countdown is over the press does nothing and shows no message.
  if (info.coolTime <= 0) return;
  std::string numbers;
  // Joins the picks in slot order, such as 3,17,25. takeLottoBet splits this same text again to
  // record the bet.
  for (const auto& p : picks) numbers += (numbers.empty() ? "" : ",") + std::to_string(p.value_or(0));
  pb::OPLottoBet m;
  m.set_version(adventureInfo.version);
  m.set_betinfostring(numbers);
  m.set_adventureid(adventureInfo.adventureId);
  fl::pages::ask(layer_, answers_, OP_pb::OPCODE_LOTTO_BETRET_S, OP_pb::OPCODE_LOTTO_BET_C, m, true);
}

// Books an accepted bet: new cool time, price paid, next price, bet count and the numbers. Any
// other status changes nothing.
void LottoPage::takeLottoBet(const pb::OPLottoBetRet& m, const pb::OPLottoBet& asked) {
  if (m.betstatus() != 1) return;
  info.coolTime = m.cooltime();
  // Only a price in gold coins is taken off the player's gold here; a price of another kind is not
  // deducted by this method.
  if (m.consume().consumetype() == USER_PROPERTY && m.consume().consumeid() == USER_PROPERTY_GOLD_COINS) {
    addToGold(layer_, -static_cast<std::int64_t>(m.consume().consumequantity()));
  }
  info.currentConsume = {m.consumenext().consumetype(), m.consumenext().consumeid(), m.consumenext().consumequantity()};
  // A state taken since the bet went lists it already when it counts it.
  const bool listed = m.has_bettime() && static_cast<std::int64_t>(info.betInfoList.size()) >= m.bettime();
  info.betTime = m.bettime();
  // The bet is the numbers its request carried, whatever the slots hold now.
  if (!listed) {
    // With 2 bets listed and an answer counting 3, the bet is added. If a newer state already
    // brought 3, it is not, which keeps the history from showing it twice.
    std::vector<int> bet;
    std::istringstream numbers(asked.betinfostring());
    // A piece that is no number is recorded as 0, so the others keep their places.
    for (std::string n; std::getline(numbers, n, ',');) bet.push_back(fl::toInteger<int>(std::string_view(n)).value_or(0));
    info.betInfoList.push_back(std::move(bet));
  }
  // Answered once the page was left and opened again, the price and count
  // still show what the server now says.
  if (page_) {
    drawPrice(*page_);
    drawBetCount(*page_);
  }
}

// Tells the player the outcome. Only status 1 goes on past the switch; 2 to 4 end with their
// message, and an unknown status ends silently.
void LottoPage::setLottoBetResult(host::PageContainer& c, const pb::OPLottoBetRet& m, const pb::OPLottoBet* asked) {
  host::MessageBoxPage& box = layer_.host().messageBox();
  switch (m.betstatus()) {
    case 1: break;
    case 2: return box.Msg_Box_Lan("@LottoDiamondNotEnough");
    case 3: return box.Msg_Box_Lan("@LottoHaveNoPower");
    case 4: return box.Msg_Box_Lan("@LottoRefresh");
    default: return;
  }
  if (!asked) return layer_.log("LottoPage: a bet answer no bet waits for; nothing is paid or recorded");
  box.Msg_Box_Lan("@LottoBetSuccess");
  if (info.coolTime > 0) {
    // Restarts the countdown from the cool time takeLottoBet has just stored.
    layer_.host().timers().createTimeCalcultor(timerKey_, info.coolTime);
    // The countdown must tick again if it had ended.
    if (fl::Main* main = layer_.module<fl::Main>()) main->RegisterUpdateHandler(timerKey_, guard_.wrap([this] { onTimer(); }));
  }
  drawPrice(c);
  drawBetCount(c);
  // Clearing the slots loses nothing, as the bet was recorded from its request.
  emptyPicks(c);
}

// The whole set is checked before any slot changes, so a refused set leaves the player's picks
// alone: 4, 9, 9 is refused at the second 9. A set shorter than the slots is accepted and leaves
// the rest empty.
void LottoPage::setBetInfo(host::PageContainer& c, const pb::OPRandomRet& m) {
  const auto& nums = m.betinfolist().num();
  std::vector<int> seen;
  for (int n : nums) {
    // A set that does not fit the slots, or names a ball twice or one the
    // lottery lacks, is not taken.
    if (nums.size() > static_cast<int>(picks.size()) || n < 1 || n > info.ballNum ||
        std::find(seen.begin(), seen.end(), n) != seen.end())
      return layer_.log("LottoPage: a random set that does not fit the lottery is ignored");
    seen.push_back(n);
  }
  // fillSlot needs empty slots, so the earlier picks go first.
  emptyPicks(c);
  for (std::size_t i = 0; i < seen.size(); ++i) fillSlot(c, i, seen[i]);
}

// Past draws are keyed by period id, the player's bets by their place. The popup works on its own
// copy, so answers that come while it is open do not change its rows.
void LottoPage::openHistory(bool pastDraws) {
  LottoPastPage::Opening in;
  if (pastDraws) {
    in.title = fl::pages::str(layer_, "@LottoPopTitle1");
    in.subTitle = fl::pages::str(layer_, "@LottoPopSubTitle1");
    in.content = info.pastWinInfoList;
    in.orderIds = info.periodIds;
  } else {
    in.title = fl::pages::str(layer_, "@LottoPopTitle2");
    in.subTitle = fl::pages::str(layer_, "@LottoPopSubTitle2");
    for (std::size_t i = 0; i < info.betInfoList.size(); ++i) {
      // Bets have no id of their own: the first in the list becomes row 1, the number its caption
      // shows.
      in.content[static_cast<int>(i) + 1] = info.betInfoList[i];
      in.orderIds.push_back(static_cast<int>(i) + 1);
    }
  }
  fl::pages::openNow<LottoPastPage>(layer_, std::move(in));
}

}  // namespace events
